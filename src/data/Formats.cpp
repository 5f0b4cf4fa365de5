#include "data/Formats.h"

#include <QLocale>

namespace Formats {

namespace {
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}

QString rangeStart(const QDate& d) { return iso(d) + QStringLiteral(" 00:00:01"); }
QString rangeEnd(const QDate& d) { return iso(d) + QStringLiteral(" 23:59:59"); }
QString recordDate(const QDate& d) { return iso(d) + QStringLiteral(" 01:01:01"); }
QString plainDate(const QDate& d) { return iso(d); }
QString displayDate(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

QString number(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

double toNumber(const QString& text, bool* ok)
{
    return QLocale::c().toDouble(text.trimmed(), ok);
}

} // namespace Formats
