#include "ui/GridLoader.h"

#include "base/Messages.h"
#include "ui/RowKeeper.h"
#include "ui/StringGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <vector>

GridColumn GridColumn::key(const QString& field, const QString& heading)
{
    GridColumn c;
    c.heading = heading;
    c.field = field;
    c.width = 0;
    c.hidden = true;
    c.autoSize = false;
    return c;
}

GridColumn GridColumn::number(const QString& heading, int width)
{
    GridColumn c;
    c.heading = heading;
    c.source = Source::RowNumber;
    c.width = width;
    return c;
}

GridColumn GridColumn::data(const QString& heading, const QString& field, int width)
{
    GridColumn c;
    c.heading = heading;
    c.field = field;
    c.width = width;
    return c;
}

GridColumn GridColumn::fixedWidth() const
{
    GridColumn c = *this;
    c.autoSize = false;
    return c;
}

QString jumlahDataText(int count)
{
    return QStringLiteral("Jumlah data : ") + QString::number(count);
}

namespace {

void applyFont(const GridEnv& ctx, StringGrid* grid, GridLoadOptions options)
{
    if (options.font == GridLoadOptions::Font::GridFontSize)
        grid->setFontSize(ctx.fontSize);
}

// Grid column -> result column; false when the result lacks a named column.
bool mapColumns(const ResultSet& result, const QList<GridColumn>& columns, std::vector<GridCellSource>* sources)
{
    sources->clear();
    sources->reserve(size_t(columns.size()));
    for (const GridColumn& c : columns) {
        if (c.source == GridColumn::Source::RowNumber) {
            sources->push_back(GridCellSource::rowNumber());
            continue;
        }
        const int index = result.columnIndex(c.field);
        if (index < 0)
            return false;
        sources->push_back(GridCellSource::resultColumn(index));
    }
    return true;
}

// The fields that tell the rows apart: the hidden columns before the first
// one shown (the keys), else the first column from the result.
QStringList keyFields(const QList<GridColumn>& columns)
{
    QStringList keys;
    for (const GridColumn& c : columns) {
        if (!c.hidden)
            break;
        if (c.source == GridColumn::Source::Field)
            keys << c.field;
    }
    if (keys.isEmpty()) {
        for (const GridColumn& c : columns) {
            if (c.source == GridColumn::Source::Field) {
                keys << c.field;
                break;
            }
        }
    }
    return keys;
}

int fill(const GridEnv& ctx, StringGrid* grid, QLabel* counter, std::shared_ptr<const ResultSet> result,
         const QList<GridColumn>& columns, const RowKeeper& kept, GridLoadOptions options)
{
    std::vector<GridCellSource> sources;
    if (!mapColumns(*result, columns, &sources)) {
        if (ctx.messages)
            ctx.messages->warning(CallTexts().callFailed);
        return -1;
    }

    const int count = result->rowCount();
    if (counter)
        counter->setText(jumlahDataText(count));
    if (count == 0) {
        KosongkanGrid(grid);
        return 0;
    }

    const int cols = int(columns.size());
    grid->setUpdatesEnabled(false);
    // Drop the old rows first so that the new ones come in at the new height.
    grid->setRowCount(1);
    grid->setColCount(cols);
    grid->setFixedRows(1);
    QStringList columnFields;
    for (const GridColumn& c : columns)
        columnFields << (c.source == GridColumn::Source::Field ? c.field : QString());
    grid->setColumnFields(columnFields);
    grid->setKeyFields(keyFields(columns));
    grid->setFixedCols(1);
    grid->setDataRowHeights(ctx.rowHeight);
    grid->setRowCount(count + 1);
    grid->restoreColumnOrder();
    for (int c = 0; c < cols; ++c)
        grid->setColWidths(c, columns[c].hidden ? 0 : columns[c].width);
    grid->setResult(std::move(result), std::move(sources), 1);
    for (int c = 0; c < cols; ++c)
        grid->setCells(c, 0, columns[c].heading);
    std::vector<int> fitted;
    for (int c = 0; c < cols; ++c) {
        if (columns[c].hidden)
            grid->setColWidths(c, 0);
        else if (columns[c].autoSize)
            fitted.push_back(c);
    }
    AutoSizeCols(grid, fitted);
    // Every column of a main-window list is at least as wide as its heading,
    // in the font the heading row is drawn with (selection dialogs keep the
    // widths they were designed with).
    const QFontMetrics heading = grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < cols && options.font == GridLoadOptions::Font::GridFontSize; ++c) {
        if (!columns[c].hidden && !columns[c].heading.isEmpty())
            grid->setColWidths(c, std::max(grid->ColWidths(c), heading.horizontalAdvance(columns[c].heading) + 15));
    }
    kept.restore(grid);
    grid->setUpdatesEnabled(true);
    return count;
}

int loadChecked(const GridEnv& ctx, StringGrid* grid, QLabel* counter, const calls::Call& call,
                const QList<GridColumn>& columns, GridLoadOptions options)
{
    applyFont(ctx, grid, options);
    if (!ctx.dm)
        return -1;
    QStringList fields;
    for (const GridColumn& c : columns) {
        if (c.source == GridColumn::Source::Field && !fields.contains(c.field))
            fields << c.field;
    }
    // Once the call has answered with the columns the grid reads, the old
    // rows go before the new ones come, so that a reload needs no more memory
    // than the first load. Failing after that point leaves the grid empty,
    // and the counter says so rather than counting rows no longer shown.
    const RowKeeper kept = RowKeeper::take(grid);
    bool released = false;
    std::optional<ResultSet> result = ctx.dm->open(call, {}, fields, [&] {
        grid->releaseResult();
        released = true;
    });
    if (!result) {
        if (released) {
            KosongkanGrid(grid);
            if (counter)
                counter->setText(jumlahDataText(0));
        }
        return -1;
    }
    return fill(ctx, grid, counter, std::make_shared<const ResultSet>(std::move(*result)), columns, kept, options);
}

} // namespace

int loadGrid(const GridEnv& ctx, StringGrid* grid, QLabel* counter, const calls::Call& call,
             const QList<GridColumn>& columns, GridLoadOptions options)
{
    return loadChecked(ctx, grid, counter, call, columns, options);
}

int loadGridFromResult(const GridEnv& ctx, StringGrid* grid, QLabel* counter, std::shared_ptr<const ResultSet> result,
                       const QList<GridColumn>& columns, GridLoadOptions options)
{
    applyFont(ctx, grid, options);
    if (!result)
        return -1;
    return fill(ctx, grid, counter, std::move(result), columns, RowKeeper::take(grid), options);
}

void AutoSizeCol(StringGrid* Grid, int Column)
{
    if (!Grid || Column < 0 || Column >= Grid->ColCount())
        return;
    Grid->setColWidths(Column, Grid->maxTextWidth(Column) + 15);
}

void AutoSizeCols(StringGrid* grid, const std::vector<int>& columns)
{
    if (!grid || columns.empty())
        return;
    const std::vector<int> widths = grid->maxTextWidths(columns);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] >= 0 && columns[i] < grid->ColCount())
            grid->setColWidths(columns[i], widths[i] + 15);
    }
}

void KosongkanGrid(StringGrid* grid)
{
    if (!grid)
        return;
    grid->setColumnFields({});
    grid->setColCount(1);
    grid->setRowCount(1);
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->setColWidths(0, 0);
    grid->clearCells();
}
