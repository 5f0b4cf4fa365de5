#pragma once
// What the page preparer and the page painter share about a text style.

#include "reports/Layout.h"

#include <QFont>

namespace reports {

// The font of a style, in points.
QFont fontOf(const TextStyle& st);
// The Qt alignment and wrap flags of a style.
int textFlags(const TextStyle& st);

} // namespace reports
