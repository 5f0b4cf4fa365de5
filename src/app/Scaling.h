#pragma once

#include <QString>

// Screen scaling in percent and the grid row height that follows from it.
namespace Scaling {

// 96 dots per inch is 100 %; 120 is 125; 144 is 150.
double fromDpi(double dotsPerInch);
// Row height chosen when the program starts: 20, 26, 32, 38 or 44 pixels.
int rowHeightAtStart(double sx);
// Row height chosen after a monitor DPI change: 2 pixels less in every band.
int rowHeightAfterDpiChange(double sx);
// Status bar text: "Screen Scaling " + sx + " %", the number in the locale's form.
QString statusText(double sx);

} // namespace Scaling
