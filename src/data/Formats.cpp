/*
 * Converts dates and numbers between QDate or double and the text forms the server and the user
 * see. Text bound for the server uses fixed date patterns and the C locale, so the machine's
 * locale never changes the separator. Amounts shown to the user use Indonesian grouping, and
 * readAmount parses that same style back, giving both a double and a canonical digit string for
 * the server.
 */
#include "data/Formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace Formats {

namespace {
QString iso(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

QString rangeStart(const QDate& d)
{
    return iso(d) + QStringLiteral(" 00:00:01");
}
QString rangeEnd(const QDate& d)
{
    return iso(d) + QStringLiteral(" 23:59:59");
}
QString recordDate(const QDate& d)
{
    return iso(d) + QStringLiteral(" 01:01:01");
}
QString plainDate(const QDate& d)
{
    return iso(d);
}
QString displayDate(const QDate& d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString number(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

double toNumber(const QString& text, bool* ok)
{
    // Blanks around the number are dropped before it is read.
    return QLocale::c().toDouble(text.trimmed(), ok);
}

Amount readAmount(const QString& text, int maxWholeDigits, int maxDecimals)
{
    Amount a;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return a;
    // whole part: plain digits, or 1-3 digits then groups of ".ddd";
    // decimals after ",", or after a single "." when one or two digits follow.
    static const QRegularExpression groupedForm(QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]+))?$"));
    // "2.5" fills the third capture. "2.500" never reaches this form, because the grouped form
    // reads it as 2500. "2.5000" matches neither form and is Malformed.
    static const QRegularExpression plainForm(QStringLiteral("^([0-9]+)(?:,([0-9]+)|\\.([0-9]{1,2}))?$"));
    QString whole, decimals;
    if (const auto m = groupedForm.match(t); m.hasMatch()) {
        whole = m.captured(1).remove(QLatin1Char('.'));
        decimals = m.captured(2);
    } else if (const auto p = plainForm.match(t); p.hasMatch()) {
        whole = p.captured(1);
        decimals = p.hasCaptured(2) ? p.captured(2) : p.captured(3);
    } else {
        a.status = Amount::Status::Malformed;
        return a;
    }
    // Leading zeros are dropped before the digits are counted, keeping one digit: "007" counts as
    // one digit, and "0" stays.
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    // Trailing decimal zeros do not count: "2,50" gives canonical "2.5", and readWhole("3,00") is
    // Ok with the value 3.
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (whole.size() > maxWholeDigits || decimals.size() > maxDecimals) {
        // Too many whole digits always gives TooLarge. Otherwise, extra decimals give NotWhole
        // when no decimals are allowed (readWhole("2,5")) and Malformed when some are ("1,234"
        // with the limit at 2).
        a.status = decimals.size() > maxDecimals && whole.size() <= maxWholeDigits
                       ? (maxDecimals == 0 ? Amount::Status::NotWhole : Amount::Status::Malformed)
                       : Amount::Status::TooLarge;
        return a;
    }
    a.canonical = decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals;
    a.value = QLocale::c().toDouble(a.canonical);
    a.status = Amount::Status::Ok;
    return a;
}

Amount readWhole(const QString& text, int maxDigits)
{
    return readAmount(text, maxDigits, 0);
}

QString grouped(double value, int maxDecimals)
{
    QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    // The default options keep the group separator on, so 1200 shows as "1.200".
    id.setNumberOptions(QLocale::DefaultNumberOptions);
    QString s = id.toString(value, 'f', maxDecimals);
    if (maxDecimals > 0) {
        const QChar comma = QLatin1Char(',');
        if (s.contains(comma)) {
            // Zeros are stripped only after a comma, so the grouping dots of "1.200" stay. For
            // example, 2.5 gives "2,50" and then "2,5", while 3.0 gives "3,00" and then "3".
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(comma))
                s.chop(1);
        }
    }
    return s;
}

QString groupedWhole(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^(-?)0*([0-9]+)(?:\\.0*)?$"));
    const auto m = whole.match(text.trimmed());
    // Text that is not a plain whole number ("12.5") is read as a double and shown rounded to no
    // decimals.
    if (!m.hasMatch())
        return grouped(QLocale::c().toDouble(text.trimmed()), 0);
    QString digits = m.captured(2);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    // The sign of a zero is dropped, so "-0" and "-000.0" both give "0".
    return (digits == u"0" ? QString() : m.captured(1)) + digits;
}

QString rupiah(double value)
{
    QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    return QStringLiteral("Rp ") + id.toString(value, 'f', 2);
}

} // namespace Formats
