#pragma once

#include "ui/GridLoader.h"

#include <QList>
#include <QString>

// The columns of the live-stock and expiry monitoring grids.
namespace MonitoringGrid {

// The live-stock and expiry grids: "No.", the twelve named columns, then one
// column for each further unit the server returns, headed by its name.
// `widths` are the starting widths of the first 13 columns (empty: 100).
QList<GridColumn> liveColumns(const ResultSet& result, const QList<int>& widths = {});

} // namespace MonitoringGrid
