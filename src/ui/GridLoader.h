#pragma once

#include "data/ResultSet.h"
#include "data/Tdm.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class Messages;
class QLabel;
class StringGrid;

// One column of a list grid: its heading, where its cells come from, its
// starting width, and whether it is hidden (width 0, cells kept: keys) or is
// fitted to its texts after the fill.
struct GridColumn {
    enum class Source { Field, RowNumber };

    QString heading;
    QString field; // result column, for Source::Field
    Source source = Source::Field;
    int width = 100; // starting width (0 for hidden columns)
    bool hidden = false;
    bool autoSize = true; // fitted by AutoSizeCol after the fill

    // A hidden column (width 0) with the result column `field`: keys and the
    // like that an action needs but the user does not see.
    static GridColumn key(const QString& field, const QString& heading = QString());
    // The row's position in the result, "1" for the first row.
    static GridColumn number(const QString& heading = QStringLiteral("No."), int width = 40);
    // A visible column from the result column `field`, fitted after the fill.
    static GridColumn data(const QString& heading, const QString& field, int width = 100);
    // The same column keeping its starting width (long names, notes).
    GridColumn fixedWidth() const;
};

struct GridLoadOptions {
    // Main-window grids take ctx.GridFontSize; selection dialogs keep the
    // font they were designed with. Both take ctx.GridRowHeight.
    enum class Font { GridFontSize, Design };
    Font font = Font::GridFontSize;
};

// What a list load needs of the program: the data module, the message door
// and the grid settings. The program's context (anything with dm, messages,
// GridFontSize and GridRowHeight) passes for one in the calls below.
struct GridEnv {
    Tdm* dm = nullptr;
    Messages* messages = nullptr;
    int fontSize = 10;
    int rowHeight = 20;
};

template <class Context>
concept GridContext = requires(const Context& c)
{
    c.dm;
    c.messages;
    c.GridFontSize;
    c.GridRowHeight;
};

template <GridContext Context> GridEnv gridEnv(const Context& ctx)
{
    return {ctx.dm, ctx.messages, ctx.GridFontSize, ctx.GridRowHeight};
}

// "Jumlah data : N"
QString jumlahDataText(int count);

// Loads a list: font size, the call (by Tdm's pattern), the counter label
// (may be null), then either the filled grid (heading row, one fixed column,
// one row per result row, hidden columns at width 0, fitted columns, the row
// the user was on selected again as RowKeeper finds it) or the empty state. Returns the number of result rows, or -1
// when the call failed: the failure has been shown and the grid keeps what it showed, unless the call failed after its
// rows began to arrive (the connection lost on the way, an error after the result): the grid's old rows were given up
// to make room for the new ones by then, and the grid is left in the empty state. The result needs the procedure's
// columns as well as the grid's.
int loadGrid(const GridEnv& ctx, StringGrid* grid, QLabel* counter, const calls::Call& call,
             const QList<GridColumn>& columns, GridLoadOptions options = {});

// The same from a result already read, which the grid shares (no copy). A
// column missing from the result shows "Gagal mengambil data!" and returns -1
// with the grid unchanged.
int loadGridFromResult(const GridEnv& ctx, StringGrid* grid, QLabel* counter, std::shared_ptr<const ResultSet> result,
                       const QList<GridColumn>& columns, GridLoadOptions options = {});

// The same calls with the program's context.
template <GridContext Context>
int loadGrid(const Context& ctx, StringGrid* grid, QLabel* counter, const calls::Call& call,
             const QList<GridColumn>& columns, GridLoadOptions options = {})
{
    return loadGrid(gridEnv(ctx), grid, counter, call, columns, options);
}
template <GridContext Context>
int loadGridFromResult(const Context& ctx, StringGrid* grid, QLabel* counter, std::shared_ptr<const ResultSet> result,
                       const QList<GridColumn>& columns, GridLoadOptions options = {})
{
    return loadGridFromResult(gridEnv(ctx), grid, counter, std::move(result), columns, options);
}

// The column's width becomes its widest text (heading row included) in the
// grid's font plus 15; an empty column becomes 15 wide.
void AutoSizeCol(StringGrid* Grid, int Column);
// AutoSizeCol for several columns, reading the rows once.
void AutoSizeCols(StringGrid* grid, const std::vector<int>& columns);

// The empty state: one column of width 0, one row, no fixed row or column, no text.
void KosongkanGrid(StringGrid* grid);
