#pragma once

#include <QPixmap>

class QApplication;

// The program's look: a calm light style, the fonts it names mapped to the
// installed equivalents, "*" as the password character, and the logo.
namespace Look {

// Style, palette and font substitutions for the whole application.
void apply(QApplication& app);

// The program's emblem, square, `size` pixels.
QPixmap logo(int size);

} // namespace Look
