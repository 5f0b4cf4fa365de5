/*
 * Turns a screen's dots per inch into a scaling percentage, and maps that percentage to a fixed
 * grid row height and to the status bar text.
 */
#include "app/Scaling.h"

#include <QLocale>

namespace Scaling {

double fromDpi(double dotsPerInch)
{
    // For example, 168 dpi gives 168 / 96 * 100 = 175, which falls in the 38-pixel band at start
    // and 36 after a DPI change.
    return dotsPerInch / 96.0 * 100.0;
}

int rowHeightAtStart(double sx)
{
    if (sx <= 100)
        return 20;
    if (sx <= 125)
        return 26;
    if (sx <= 150)
        return 32;
    if (sx <= 175)
        return 38;
    return 44;
}

int rowHeightAfterDpiChange(double sx)
{
    return rowHeightAtStart(sx) - 2;
}

QString statusText(double sx)
{
    return QStringLiteral("Screen Scaling ") + QLocale::system().toString(sx, 'g', 15) + QStringLiteral(" %");
}

} // namespace Scaling
