#pragma once

#include "ui/GridLoader.h"
#include "data/ResultSet.h"

#include <QString>
#include <optional>

class DateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class StringGrid;

// The parts every list screen is built from, so that the lists look and
// behave alike: the grid, the toolbar buttons, the search box and the row
// counter, the date range with its load button, and the filling of the grid
// from a result with the count written under it.
namespace ListKit {

// How a list grid is laid out: the lists of master data, transactions and
// requests (rows 30 high, columns the user may move), or the monitoring
// views (rows 38 high, columns 100 wide, in their own order).
enum class GridLook { List, Monitoring };
StringGrid* listGrid(QWidget* parent, const QString& name, GridLook look = GridLook::List);

// A flat toolbar button that stays pressed once clicked (until released).
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint = {});
// A flat toolbar button that does not stay pressed.
QToolButton* flatButton(QWidget* parent, const QString& name, const QString& text, const QString& hint = {});
// The search box of a list: "Segoe UI" 16 px.
QLineEdit* searchEdit(QWidget* parent, const QString& name);
// The row counter label of a list.
QLabel* counterLabel(QWidget* parent, const QString& name);

// The date range of a list and the button that loads it:
// "<caption> [from] s/d [to] [Tampilkan Data ]", left-aligned.
struct DateBar {
    QHBoxLayout* layout = nullptr;
    DateEdit* from = nullptr;
    DateEdit* to = nullptr;
    QPushButton* load = nullptr;
};
// `names` are the objectNames of the two date fields and the button.
DateBar dateBar(QWidget* parent, const QString& caption, const QString& fromName, const QString& toName,
                const QString& loadName);
// The whole current month in a date bar.
void setCurrentMonth(const DateBar& bar);

// Fills the grid from a result already read (or collapses it when it has
// no rows) in the grid font size of the settings, and writes "Jumlah data :
// N" (or `counterPrefix` + N) into the counter. -1 and nothing changed when
// the call failed (its message has been shown).
int showResult(const GridEnv& env, StringGrid* grid, QLabel* counter, std::optional<ResultSet> result,
               const QList<GridColumn>& columns, const QString& counterPrefix = QStringLiteral("Jumlah data : "));

template <GridContext Context>
int showResult(const Context& ctx, StringGrid* grid, QLabel* counter, std::optional<ResultSet> result,
               const QList<GridColumn>& columns, const QString& counterPrefix = QStringLiteral("Jumlah data : "))
{
    return showResult(gridEnv(ctx), grid, counter, std::move(result), columns, counterPrefix);
}

} // namespace ListKit
