#pragma once

#include <QFont>
#include <QString>

// The fonts the program names, resolved to installed families once:
// "Segoe UI" and "Segoe UI Semibold" to a humanist sans, "Arial" to a
// metric-compatible sans, "Consolas" to a clear monospace. Asking for the
// installed family directly spares the font system a fallback search per font.
namespace Fonts {

// The installed family that stands for `name` (the name itself when none does).
QString family(const QString& name);
// A font of the named family, `pixels` high.
QFont make(const QString& name, int pixels, bool bold = false);
// Lets code that asks for the original names by hand get the same families.
void installSubstitutions();

} // namespace Fonts
