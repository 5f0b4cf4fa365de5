#pragma once

#include "ui/GridLoader.h"

#include <QList>
#include <QString>

// The column layouts of the detail screen's two grids.
namespace TransDetailLayouts {

// Lines of a header of `kind`: requests show name, kind, quantity and unit;
// the others the whole line with prices and attribution.
QList<GridColumn> lines(const QString& kind);
// Approved quantities of a request.
QList<GridColumn> approvals();

} // namespace TransDetailLayouts
