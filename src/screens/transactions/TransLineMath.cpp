/*
 * Standalone helpers of the line editors with no shared state: each parses or formats one value,
 * and the two parsers signal unreadable input with std::nullopt instead of a default number.
 */
#include "screens/transactions/TransLineMath.h"

#include "data/Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace TransLineMath {

std::optional<Attribution> attribution(const QString& hargaFaktur, const QString& persen)
{
    bool ok1 = false, ok2 = false;
    const double harga = Formats::toNumber(hargaFaktur, &ok1);
    const double p = Formats::toNumber(persen, &ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    // Rounded to a millionth first, so that a product such as 1000 x 1.1 / 100
    // (11.000000000000002 in binary) is not pushed up to the next whole number.
    const double exact = std::round(harga * p / 100.0 * 1e6) / 1e6;
    Attribution a;
    // Rounded up to a whole number after the millionth rounding: 1000 at 1.25 percent gives 12.5,
    // so nilai is 13 and perolehan is 1013.
    a.nilai = qint64(std::ceil(exact));
    a.perolehan = harga + double(a.nilai);
    return a;
}

QString generalNumber(double v)
{
    // The C locale keeps "." as the decimal separator whatever the system locale is, and
    // FloatingPointShortest with 'f' prints 1013.0 as "1013" and 12.5 as "12.5".
    return QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest);
}

QString expiryToServer(const QString& masked)
{
    // Fixed positions: day at 0-1, month at 3-4, year at 6-9. Nothing is validated, and a shorter
    // text yields shorter or empty pieces.
    return masked.mid(6, 4) + QLatin1Char('-') + masked.mid(3, 2) + QLatin1Char('-') + masked.mid(0, 2);
}

std::optional<qint64> wholeNumber(const QString& shown)
{
    QString t = shown.trimmed();
    // Every dot is removed wherever it stands, so "1.2.3" reads as 123, while a comma as in "12,5"
    // fails the pattern.
    t.remove(QLatin1Char('.'));
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // toLongLong fails on values beyond the qint64 range, which also gives nullopt.
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace TransLineMath
