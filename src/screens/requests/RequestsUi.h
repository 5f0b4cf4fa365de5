#pragma once
// Small pieces shared by the request screens: the month list and period
// key, value labels, and loading a result of the catalogue into a grid.

#include "ui/GridLoader.h"
#include "data/ResultSet.h"

#include <QString>
#include <QStringList>
#include <optional>

struct AppContext;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;
class StringGrid;

namespace requests_ui {

// "Januari" .. "Desember".
const QStringList& bulan();
// A read-only month list holding the twelve months, the current one selected.
void fillBulan(QComboBox* box);
// The period key: the four-digit year followed by the two-digit month of
// `monthIndex` (0 for January); nullopt when the year is not four digits or
// no month is chosen.
std::optional<QString> periodeKey(const QString& year, int monthIndex);

// A bold label showing a value, named `name`.
QLabel* valueLabel(QWidget* parent, const QString& name);
// A flat button of a card's toolbar.
QToolButton* flatButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {});

// True when the grid shows data rows (not the collapsed empty state).
bool hasDataRow(const StringGrid* grid);

// Fills the grid from a result already read (or collapses it when it has no
// rows) and writes "Jumlah data : N" (or `counterPrefix` + N) into the
// counter. -1 and nothing changed when the call failed.
int showResult(AppContext& ctx, StringGrid* grid, QLabel* counter, std::optional<ResultSet> result,
               const QList<GridColumn>& columns, const QString& counterPrefix = QStringLiteral("Jumlah data : "));

// A list grid as the request screens make it.
StringGrid* listGrid(QWidget* parent, const QString& name);

} // namespace requests_ui
