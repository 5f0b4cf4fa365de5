/*
 * Spells numbers and dates out in Indonesian words for printed reports. Terbilang pads a digit
 * string to fifteen places and reads it in five groups of three, from trillions down to units,
 * naming hundreds, tens and units for each group and then the group's scale word. TanggalTerbilang
 * splits a "dd-mm-yyyy" text and passes the day and year through Terbilang, with the month name
 * from a table in between. wholeDigits turns a raw amount into the plain whole-digit string
 * Terbilang accepts, rounding on the first decimal.
 */
#include "reports/Terbilang.h"

#include <QStringList>

namespace reports {
namespace {

// Indexed by value 0 to 19; entry 0 is empty so a zero digit adds no word, and 10 to 19 have their
// own single words.
const char* const kAngka[] = {"",          "Satu",      "Dua",        "Tiga",         "Empat",
                              "Lima",      "Enam",      "Tujuh",      "Delapan",      "Sembilan",
                              "Sepuluh",   "Sebelas",   "Duabelas",   "Tigabelas",    "Empatbelas",
                              "Limabelas", "Enambelas", "Tujuhbelas", "Delapanbelas", "Sembilanbelas"};

// Any index outside 0..19 gives the empty text rather than reading past the table.
QString AngkaTerbilang(int i)
{
    return (i >= 0 && i < 20) ? QString::fromLatin1(kAngka[i]) : QString();
}

// Scale words of the five groups of three digits, highest first.
const char* const kSkala[] = {" Triliun ", " Milyar ", " Juta ", " Ribu ", ""};
// Index of the thousands group in kSkala, the only group where a lone one is said "Seribu" instead
// of "Satu Ribu".
constexpr int kRibu = 3;

const char* const kBulan[] = {" Januari ", " Februari ", " Maret ",     " April ",   " Mei ",      " Juni ",
                              " Juli ",    " Agustus ",  " September ", " Oktober ", " November ", " Desember "};

} // namespace

// A single non-digit anywhere rejects the whole input; the empty text passes this loop and then
// pads to all zeros, giving the empty result.
QString Terbilang(const QString& digits)
{
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    QString s = digits;
    // Leading zeros are stripped only while the text is too long, so "0000000000000001234" (19
    // characters) still fits in fifteen places.
    while (s.size() > 15 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    if (s.size() > 15)
        return QString();
    const QString padded = QString(15 - s.size(), QLatin1Char('0')) + s;

    QString out;
    for (int g = 0; g < 5; ++g) {
        const QString grp = padded.mid(g * 3, 3);
        const int h = grp[0].digitValue();
        const int t = grp[1].digitValue();
        const int u = grp[2].digitValue();
        // For 1000 the padded text is "000000000001000": group 3 is "001", so "Seribu " is written
        // and the " Ribu " scale is skipped; the same holds for 1001000, which reads "Satu Juta
        // Seribu ".
        const bool seribu = g == kRibu && grp == QLatin1String("001");
        if (h == 1)
            out += QStringLiteral("Seratus ");
        else if (h > 1)
            out += AngkaTerbilang(h) + QStringLiteral(" Ratus ");
        // A tens digit of 1 reads the two digits as one word from the table, so "15" gives
        // "Limabelas" with no units word after it.
        if (t == 1)
            out += AngkaTerbilang(10 + u);
        else if (t > 1)
            out += AngkaTerbilang(t) + QStringLiteral(" Puluh ") + AngkaTerbilang(u);
        else if (u > 0)
            out += seribu ? QStringLiteral("Seribu ") : AngkaTerbilang(u);
        // Groups that are all zeros get no scale word, so 1000000 reads "Satu Juta " without "
        // Ribu ".
        if (grp.toInt() > 0 && !seribu)
            out += QString::fromLatin1(kSkala[g]);
    }
    return out;
}

QString TanggalTerbilang(const QString& date)
{
    const QStringList parts = date.trimmed().split(QLatin1Char('-'));
    const QString dd = parts.value(0);
    const QString mm = parts.value(1);
    const QString yyyy = parts.value(2);
    bool ok = false;
    const int month = mm.toInt(&ok);
    // The month must be exactly two digits from 01 to 12; otherwise no month name is written and
    // the text goes straight from " Bulan" to "Tahun ".
    const QString bulan =
        (ok && mm.size() == 2 && month >= 1 && month <= 12) ? QString::fromLatin1(kBulan[month - 1]) : QString();
    return QStringLiteral("Tanggal ") + Terbilang(dd) + QStringLiteral(" Bulan") + bulan + QStringLiteral("Tahun ")
           + Terbilang(yyyy);
}

QString wholeDigits(const QString& amount)
{
    const QString a = amount.trimmed();
    const int dot = a.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? a : a.left(dot);
    const QString frac = dot < 0 ? QString() : a.mid(dot + 1);
    if (whole.isEmpty())
        return QString();
    for (const QChar c : whole + frac)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    // Only the first decimal digit decides: "99.5" becomes "100" through the carry loop,
    // "1500000.49" stays "1500000"; a minus sign or thousands separator fails the digit check and
    // yields the empty text.
    if (!frac.isEmpty() && frac[0] >= QLatin1Char('5')) {
        // add one to the whole digits
        int i = whole.size() - 1;
        while (i >= 0 && whole[i] == QLatin1Char('9')) {
            whole[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            whole.prepend(QLatin1Char('1'));
        else
            whole[i] = QChar(whole[i].unicode() + 1);
    }
    // Leading zeros are dropped but one digit is kept, so "0.4" gives "0" and "007" gives "7".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return whole;
}

} // namespace reports
