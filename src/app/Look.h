#pragma once

#include <QPixmap>

class QApplication;

// The program's look: a calm light style, the fonts it names mapped to the
// installed equivalents, "*" as the password character, and the logo.
namespace Look {

// Font names as the program uses them, resolved to installed families:
// "Segoe UI" -> a humanist sans, "Arial" -> a metric-compatible sans,
// "Consolas" -> a clear monospace. Safe to call more than once.
void installFontSubstitutions();

// Style, palette and font substitutions for the whole application.
void apply(QApplication& app);

// The program's emblem, square, `size` pixels.
QPixmap logo(int size);

} // namespace Look
