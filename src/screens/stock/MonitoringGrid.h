#pragma once

#include "ui/GridLoader.h"

#include <QList>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;
class StringGrid;
struct AppContext;

// What the three monitoring cards share: their top bar and the way a
// result reaches the grid (every column fitted after the fill).
namespace MonitoringGrid {

// A grid of the monitoring cards: default column width 100, row height 38.
StringGrid* grid(QWidget* parent, const QString& name);
// The speed button of a card's top bar, pressed until a load succeeds.
QToolButton* loadButton(QWidget* parent, const QString& name, const QString& caption);

// The live-stock and expiry grids: "No.", the twelve named columns, then one
// column for each further unit the server returns, headed by its name.
// `widths` are the starting widths of the first 13 columns (empty: 100).
QList<GridColumn> liveColumns(const ResultSet& result, const QList<int>& widths = {});

// Fills the grid from the result and fits every column; the row count.
int show(AppContext& ctx, StringGrid* grid, QLabel* counter, ResultSet&& result, const QList<GridColumn>& columns);

} // namespace MonitoringGrid
