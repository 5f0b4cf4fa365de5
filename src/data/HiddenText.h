#pragma once

#include <QString>

// Whether a text holds a character that shows nothing or shows the text as
// something else: a control character (tab and line breaks allowed when
// `multiline`), a format character (zero-width space and joiners, soft
// hyphen, bidirectional overrides, byte order mark, ...), or another
// invisible one (variation selectors, Hangul fillers, ...). The server
// refuses the same characters (teks_terlarang).
namespace Formats {

bool hasHiddenCharacter(const QString& text, bool multiline = false);
// The refusal of such a text in `field`, as the server words it.
QString hiddenCharacterText(const QString& field);

} // namespace Formats
