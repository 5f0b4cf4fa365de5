/*
 * Scans a text code point by code point for characters the server also refuses, and builds the
 * message shown when one is found.
 */
#include "data/HiddenText.h"

namespace Formats {

bool hasHiddenCharacter(const QString& text, bool multiline)
{
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        // A surrogate pair is joined into one code point, so characters above the basic plane are
        // checked as themselves.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        // Tab, line feed and carriage return pass only in multiline fields; in single-line fields
        // the control test below rejects them.
        if (multiline && (c == '\t' || c == '\n' || c == '\r'))
            continue;
        // This catches C0 controls, DEL and the C1 range, and every character in the Unicode
        // format category.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || QChar::category(c) == QChar::Other_Format)
            return true;
        if (c == 0xFEFF || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5
            || (c >= 0x180B && c <= 0x180F) || c == 0x2028 || c == 0x2029 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F)
            || c == 0xFFA0 || (c >= 0xE0100 && c <= 0xE01EF))
            return true;
    }
    return false;
}

QString hiddenCharacterText(const QString& field)
{
    // The field name leads the fixed refusal sentence, so a field named "Nama" gives "Nama tidak
    // boleh berisi ...".
    return field
           + QStringLiteral(" tidak boleh berisi karakter kontrol, karakter tak terlihat atau karakter "
                            "pengatur arah teks!");
}

} // namespace Formats
