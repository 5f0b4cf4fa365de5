/*
 * Provides month helpers for the request screens: the Indonesian month names, a combo box filled
 * with them, and a period key built from a year and a month index.
 */
#include "screens/requests/RequestsUi.h"

#include <QComboBox>
#include <QDate>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace requests_ui {

const QStringList& bulan()
{
    static const QStringList names{u"Januari"_s,   u"Februari"_s, u"Maret"_s,    u"April"_s,
                                   u"Mei"_s,       u"Juni"_s,     u"Juli"_s,     u"Agustus"_s,
                                   u"September"_s, u"Oktober"_s,  u"November"_s, u"Desember"_s};
    return names;
}

void fillBulan(QComboBox* box)
{
    box->clear();
    box->addItems(bulan());
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    // Turns the current month, 1 to 12, into a list index from 0 to 11.
    box->setCurrentIndex(QDate::currentDate().month() - 1);
}

std::optional<QString> periodeKey(const QString& year, int monthIndex)
{
    static const QRegularExpression fourDigits(u"^[0-9]{4}$"_s);
    if (!fourDigits.match(year).hasMatch() || monthIndex < 0 || monthIndex > 11)
        return std::nullopt;
    // Year "2031" with index 2 gives "203103": the month is index plus one, padded to two digits.
    return year + QString::number(monthIndex + 1).rightJustified(2, u'0');
}

} // namespace requests_ui
