/*
 * Turns the text a barcode scanner or a person sends into a Scan, or into a message in Indonesian
 * saying what is wrong. parse() trims the input, checks any symbology identifier, and reads bare
 * 8, 12, 13 or 14 digits as a GTIN. Anything else goes to the parenthesised reader when it starts
 * with "(", and to the raw element-string reader otherwise. Both readers look up each AI with
 * findAi() and pass its value to take(), which checks it and stores it in the shared Scan. The
 * first error ends the reading and parse() empties the scan, so a caller never gets part of a
 * code.
 */
#include "base/Gs1Scan.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace gs1 {

namespace {

// The symbology identifiers that are stripped; parse refuses any other text that starts with "]".
const QStringList kPrefixes{u"]d2"_s, u"]Q3"_s, u"]C1"_s};

// What an AI holds: a fixed number of digits, or up to `length` characters
// of the GS1 character set ending at a group separator.
struct Ai {
    QString code;
    bool fixed;
    int length;
    QString what; // for messages
};

// Built once on first use and never changed, so the pointers findAi hands out stay valid for the
// whole process.
const QList<Ai>& knownAis()
{
    static const QList<Ai> ais{
        {u"01"_s, true, 14, u"GTIN (01)"_s},
        {u"10"_s, false, 20, u"Kode batch (10)"_s},
        {u"11"_s, true, 6, u"Tanggal produksi (11)"_s},
        {u"15"_s, true, 6, u"Tanggal baik digunakan (15)"_s},
        {u"17"_s, true, 6, u"Tanggal kadaluarsa (17)"_s},
        {u"21"_s, false, 20, u"Nomor seri (21)"_s},
        {u"90"_s, false, 30, u"Nomor izin edar (90)"_s},
    };
    return ais;
}

const Ai* findAi(const QString& code)
{
    for (const Ai& ai : knownAis())
        if (ai.code == code)
            return &ai;
    // AIs 91 to 99, each up to 90 characters of the GS1 set; they are kept static for the same
    // reason as the known list.
    static const QList<Ai> internal = [] {
        QList<Ai> out;
        for (int n = 91; n <= 99; ++n)
            out.append({QString::number(n), false, 90, u"Informasi internal ("_s + QString::number(n) + u")"_s});
        return out;
    }();
    for (const Ai& ai : internal)
        if (ai.code == code)
            return &ai;
    return nullptr;
}

// An empty text is not all digits, so an empty or one-character AI code can never match.
bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// The 82 characters a GS1 alphanumeric field may hold.
bool gs1Character(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII letters, digits and the listed punctuation pass; a space does not, and neither
    // does any accented letter.
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    return QStringView(u"!\"%&'()*+,-./:;<=>?_").contains(c);
}

// The year of YY: within 49 years ahead of or 50 behind today's year.
int fullYear(int yy, const QDate& today)
{
    // With today in 2025: yy 27 gives diff 2 and 2027; yy 80 gives diff 55 and 1980; yy 74 gives
    // diff 49 and 2074.
    const int current = today.year() % 100;
    const int century = today.year() - current;
    const int diff = yy - current;
    if (diff >= 51)
        return century - 100 + yy;
    if (diff <= -50)
        return century + 100 + yy;
    return century + yy;
}

// Expects six digits, which take has already checked for fixed fields; the month is tested first
// because a date needs a valid month.
QString validDate(const QString& yymmdd, const QString& what, const QDate& today, QDate* out)
{
    const int yy = yymmdd.left(2).toInt();
    const int mm = yymmdd.mid(2, 2).toInt();
    const int dd = yymmdd.mid(4, 2).toInt();
    if (mm < 1 || mm > 12)
        return what + u" tidak valid: bulan "_s + yymmdd.mid(2, 2) + u" tidak ada."_s;
    const int year = fullYear(yy, today);
    const QDate first(year, mm, 1);
    // Day 00 means the last day of the month: "270200" read in 2025 gives 2027-02-28.
    if (dd == 0) {
        *out = QDate(year, mm, first.daysInMonth());
        return {};
    }
    if (dd > first.daysInMonth())
        return what + u" tidak valid: tanggal "_s + yymmdd.mid(4, 2) + u" tidak ada di bulan "_s + yymmdd.mid(2, 2)
               + u"/"_s + QString::number(year) + u"."_s;
    *out = QDate(year, mm, dd);
    return {};
}

// Checks one field and keeps what the scan reports.
QString take(const Ai& ai, const QString& value, const QDate& today, Scan& scan)
{
    if (value.isEmpty())
        return ai.what + u" kosong."_s;
    if (ai.fixed) {
        if (value.size() != ai.length || !allDigits(value))
            return ai.what + u" harus "_s + QString::number(ai.length) + u" digit angka, tertulis \""_s + value
                   + u"\"."_s;
    } else {
        if (value.size() > ai.length)
            return ai.what + u" lebih dari "_s + QString::number(ai.length) + u" karakter: \""_s + value + u"\"."_s;
        for (QChar c : value)
            if (!gs1Character(c))
                return ai.what + u" berisi karakter yang tidak diizinkan: \""_s + value + u"\"."_s;
    }
    // An empty field has not been seen yet. The same value may appear twice, but a different
    // second value is refused.
    auto keep = [&](QString& field) -> QString {
        if (!field.isEmpty() && field != value)
            return ai.what + u" tertulis dua kali dengan isi berbeda."_s;
        field = value;
        return {};
    };
    if (ai.code == u"01"_s) {
        // The fixed-length check above guarantees 14 digits here, so position 13 exists.
        const int expected = checkDigit(value.left(13));
        if (value.at(13).digitValue() != expected)
            return u"Digit pemeriksa GTIN (01) salah: "_s + value + u" seharusnya berakhir dengan "_s
                   + QString::number(expected) + u"."_s;
        return keep(scan.gtin);
    }
    if (ai.code == u"10"_s)
        return keep(scan.batch);
    if (ai.code == u"21"_s)
        return keep(scan.serial);
    if (ai.code == u"90"_s)
        return keep(scan.nie);
    if (ai.code == u"11"_s || ai.code == u"15"_s || ai.code == u"17"_s) {
        QDate date;
        const QString wrong = validDate(value, ai.what, today, &date);
        if (!wrong.isEmpty())
            return wrong;
        // Only the expiry is stored; production and best-before dates are validated, then dropped.
        if (ai.code == u"17"_s) {
            if (scan.expiry.isValid() && scan.expiry != date)
                return ai.what + u" tertulis dua kali dengan isi berbeda."_s;
            scan.expiry = date;
        }
    }
    // AIs 91 to 99 end up here: they are checked for length and characters, then stored nowhere.
    return {};
}

QString unknownAi(const QString& code)
{
    return u"AI ("_s + code + u") tidak dikenal: hanya (01), (10), (11), (15), (17), (21) dan (90)-(99) yang dibaca."_s;
}

// "(01)...(17)...(10)...": each AI in parentheses, its value up to the next
// "(" that opens an AI, a group separator or the end.
QString parseParenthesised(const QString& text, const QDate& today, Scan& scan)
{
    // The match is anchored at pos, so text between fields is never skipped over silently.
    static const QRegularExpression aiAt(u"\\((\\d{2})\\)"_s);
    int pos = 0;
    while (pos < text.size()) {
        const QRegularExpressionMatch m =
            aiAt.match(text, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return u"Bentuk kode tidak dikenal: setelah \""_s + text.left(pos) + u"\" harus ada AI dalam kurung."_s;
        const Ai* ai = findAi(m.captured(1));
        if (!ai)
            return unknownAi(m.captured(1));
        int end = pos + 4;
        qsizetype next = text.size();
        // A "(" counts only when "(", two digits and ")" follow it; any other "(" stays in the
        // value, since gs1Character allows it.
        for (qsizetype i = end; i < text.size(); ++i) {
            if (text.at(i) == GroupSeparator
                || (text.at(i) == u'('
                    && aiAt.match(text, i, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption)
                           .hasMatch())) {
                next = i;
                break;
            }
        }
        const QString wrong = take(*ai, text.mid(end, next - end), today, scan);
        if (!wrong.isEmpty())
            return wrong;
        pos = int(next);
        // A group separator after a value is consumed, and the next round again needs "(NN)" at
        // that position.
        if (pos < text.size() && text.at(pos) == GroupSeparator)
            ++pos;
    }
    return {};
}

// The raw element string: AI, fixed field, or variable field up to GS.
QString parseElementString(const QString& text, const QDate& today, Scan& scan)
{
    int pos = 0;
    while (pos < text.size()) {
        if (text.at(pos) == GroupSeparator) {
            ++pos;
            continue;
        }
        const QString code = text.mid(pos, 2);
        // The length test handles a single trailing character, for which mid returns only one
        // character.
        const Ai* ai = allDigits(code) && code.size() == 2 ? findAi(code) : nullptr;
        if (!ai)
            return pos == 0 ? u"Bukan kode GS1: \""_s + text + u"\" tidak diawali AI yang dikenal."_s : unknownAi(code);
        pos += 2;
        int end;
        // A fixed field takes exactly its length, whatever follows. A variable field runs to the
        // next group separator or to the end of the text.
        if (ai->fixed) {
            end = pos + ai->length;
            if (end > text.size())
                return ai->what + u" terpotong: \""_s + text.mid(pos) + u"\"."_s;
        } else {
            const qsizetype gs = text.indexOf(GroupSeparator, pos);
            end = gs < 0 ? int(text.size()) : int(gs);
        }
        const QString wrong = take(*ai, text.mid(pos, end - pos), today, scan);
        if (!wrong.isEmpty())
            return wrong;
        pos = end;
    }
    return {};
}

QString stripPrefix(const QString& text)
{
    for (const QString& p : kPrefixes)
        if (text.startsWith(p))
            return text.mid(p.size());
    return text;
}

} // namespace

// Digits "629104150021", read from the right, give 3×13 + 18 = 57, so the check digit is (10 − 7)
// % 10 = 3. The outer % 10 turns a sum that ends in 0 into 0.
int checkDigit(const QString& digits)
{
    int sum = 0;
    // From the right: the digit next to the check digit weighs 3, then 1, 3, ...
    for (int i = 0; i < digits.size(); ++i) {
        const int d = digits.at(digits.size() - 1 - i).digitValue();
        sum += (i % 2 == 0) ? 3 * d : d;
    }
    return (10 - sum % 10) % 10;
}

Result parse(const QString& input, const QDate& today)
{
    Result r;
    QString text = input;
    // A keyboard-wedge scanner ends with Enter; a pasted code may carry blanks.
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n'))
        text.chop(1);
    text = text.trimmed();
    if (text.isEmpty()) {
        r.error = u"Kode kosong: tidak ada yang terbaca."_s;
        return r;
    }
    if (text.startsWith(u']') && !kPrefixes.contains(text.left(3))) {
        r.error = u"Simbologi \""_s + text.left(3) + u"\" tidak dibaca: hanya ]d2, ]Q3 dan ]C1."_s;
        return r;
    }
    const QString unprefixed = stripPrefix(text);
    // Digits alone are a linear EAN/UPC, unless a 2D or GS1-128 symbology said
    // they are an element string.
    const bool linear = unprefixed.size() == text.size();
    text = unprefixed;
    if (text.startsWith(GroupSeparator)) // FNC1 in first position, as some scanners send it
        text.remove(0, 1);
    // Left zeros add nothing to the weighted sum, so "6291041500213" padded to "06291041500213"
    // keeps a valid check digit.
    if (linear && allDigits(text)
        && (text.size() == 8 || text.size() == 12 || text.size() == 13 || text.size() == 14)) {
        r.error = take(*findAi(u"01"_s), text.rightJustified(14, u'0'), today, r.scan);
        return r;
    }
    r.error = text.startsWith(u'(') ? parseParenthesised(text, today, r.scan) : parseElementString(text, today, r.scan);
    // A code that only carries (11), (15) or (91) to (99) reads without error but is refused here.
    if (r.ok() && r.scan.gtin.isEmpty() && r.scan.batch.isEmpty() && !r.scan.expiry.isValid() && r.scan.serial.isEmpty()
        && r.scan.nie.isEmpty())
        r.error = u"Kode GS1 ini tidak memuat GTIN, batch, kadaluarsa, nomor seri maupun nomor izin edar."_s;
    if (!r.ok())
        r.scan = {};
    return r;
}

// Checks the shape only: a leading "]", a "(NN)" followed by one more character, an optional group
// separator then "01" and 14 digits, or exactly 8 or 12 to 14 digits.
bool looksLikeScan(const QString& input)
{
    const QString text = input.trimmed();
    if (text.startsWith(u']'))
        return true;
    static const QRegularExpression shape(u"^(\\(\\d{2}\\).|\\x{1d}?01\\d{14}|\\d{8}$|\\d{12,14}$)"_s);
    return shape.match(text).hasMatch();
}

// Empty fields are left out; the expiry is written as yyyy-MM-dd.
QString Scan::lines() const
{
    QString out;
    auto line = [&out](const QString& name, const QString& value) {
        if (!value.isEmpty())
            out += name + u'=' + value + u'\n';
    };
    line(u"gtin"_s, gtin);
    line(u"batch"_s, batch);
    line(u"expiry"_s, expiry.isValid() ? expiry.toString(u"yyyy-MM-dd"_s) : QString());
    line(u"serial"_s, serial);
    line(u"nie"_s, nie);
    return out;
}

namespace {
// Writes each field that is not empty in the order 01, 17, 10, 21, 90. An expiry read as day 00
// comes back as its real last day, so "270200" becomes "270228".
QString joined(const Scan& s, QChar open, QChar close)
{
    QString out;
    auto field = [&](const char16_t* ai, const QString& value) {
        if (!value.isEmpty())
            out += open + QString::fromUtf16(ai) + close + value;
    };
    // Fixed-length fields first: they need no group separator after them.
    field(u"01", s.gtin);
    field(u"17", s.expiry.isValid() ? s.expiry.toString(u"yyMMdd"_s) : QString());
    field(u"10", s.batch);
    field(u"21", s.serial);
    field(u"90", s.nie);
    return out;
}
} // namespace

// Round brackets, as printed under the code.
QString Scan::humanReadable() const
{
    return joined(*this, u'(', u')');
}

// Square brackets, as barcode encoders take them.
QString Scan::bracketed() const
{
    return joined(*this, u'[', u']');
}

} // namespace gs1
