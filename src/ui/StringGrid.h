#pragma once

#include "data/ResultSet.h"
#include "ui/GridTextMeter.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the cells of one grid column come from while a result is bound to the
// grid: a column of the result, the result row's position (1, 2, ...), or
// nothing (the column shows only what was written into it).
struct GridCellSource {
    enum class Kind { None, ResultColumn, RowNumber };
    Kind kind = Kind::None;
    int column = -1; // result column, for ResultColumn

    static GridCellSource none() { return {}; }
    static GridCellSource resultColumn(int c) { return {Kind::ResultColumn, c}; }
    static GridCellSource rowNumber() { return {Kind::RowNumber, -1}; }
};

// The flat model behind StringGrid. Cells are addressed in grid coordinates
// (column, row), where row 0 is the heading row when FixedRows is 1; model row
// m is grid row m + FixedRows. Cells come from a bound result (shared, read in
// place) and from single writes, which override the result.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int gridColCount() const { return cols_; }
    int gridRowCount() const { return rows_; }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setGridColCount(int n);
    void setGridRowCount(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // Grid rows firstRow, firstRow + 1, ... show the rows of `result`, each
    // grid column as `sources` says. Earlier writes into those rows are dropped.
    void bindResult(std::shared_ptr<const ResultSet> result, std::vector<GridCellSource> sources, int firstRow);
    // Forgets every cell: the bound result and all writes.
    void clearCells();
    // Lets go of the bound result: its rows show empty, written cells stay.
    void releaseResult();
    const std::shared_ptr<const ResultSet>& result() const { return result_; }

    // The widest text of each grid column in `cols` over grid rows 0 .. RowCount-1.
    std::vector<int> maxTextWidths(const std::vector<int>& cols, const GridTextMeter& meter) const;

    void setFixedBrush(const QBrush& b) { fixedBrush_ = b; }

    // Shows no data rows for a moment (the view drops their sections), so that
    // a new uniform row height can be set without touching each row.
    void suspendRows(bool suspend);

private:
    static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    int modelRows() const;
    void changeModelRows(int before, int after, const std::function<void()>& change);
    void pruneOutside(int cols, int rows);
    void emitAllChanged();
    // The text of a cell from the bound result; false when the cell is not bound.
    bool boundCell(int col, int row, QString* out) const;
    // The parts of maxTextWidths.
    struct BoundColumn {
        size_t slot;
        GridCellSource source;
        std::vector<int>::const_iterator written, writtenEnd;
    };
    std::vector<std::vector<int>> measureWritten(const std::vector<int>& cols, const GridTextMeter& meter,
                                                 std::vector<int>* best) const;
    std::optional<int> widthFromNotes(const GridCellSource& src, int end, const GridTextMeter& meter) const;
    void measureRows(std::vector<BoundColumn>& bound, int end, const GridTextMeter& meter,
                     std::vector<int>* best) const;

    int cols_ = 5;
    int rows_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    bool suspended_ = false;
    QHash<quint64, QString> overrides_;
    std::shared_ptr<const ResultSet> result_;
    std::vector<GridCellSource> sources_;
    int boundFirst_ = 0; // grid row of result row 0
    int boundRows_ = 0;  // result rows still in the grid (fewer once RowCount shrank)
    QBrush fixedBrush_;
};

// A string grid: text cells addressed by (column, row), an optional fixed
// heading row shown as the table header (so it stays visible while scrolling),
// an optional fixed first column, hidden columns of width 0, whole-row
// selection, no editing. Column widths are the horizontal header's sections;
// data row heights the vertical header's (hidden) sections; the heading row's
// height is the header's height.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // The grid font at design: "Consolas" 11 px, or the system's fixed font
    // when no fixed-pitch family answers to that name.
    static QFont designFont();

    int ColCount() const { return model_->gridColCount(); }
    void setColCount(int n) { model_->setGridColCount(n); }
    // Counts the fixed heading row: data rows + FixedRows.
    int RowCount() const { return model_->gridRowCount(); }
    void setRowCount(int n) { model_->setGridRowCount(n); }
    int FixedRows() const { return model_->fixedRows(); }
    void setFixedRows(int n);
    int FixedCols() const { return model_->fixedCols(); }
    void setFixedCols(int n) { model_->setFixedCols(n); }

    QString Cells(int col, int row) const { return model_->cell(col, row); }
    void setCells(int col, int row, const QString& text) { model_->setCell(col, row, text); }

    // The result column each grid column shows (empty for "No." and the
    // like), as the loader filled it; cells can then be read by that name.
    void setColumnFields(const QStringList& fields) { columnFields_ = fields; }
    // The result columns whose cells tell one row from another (the loader
    // names them): a reload selects again the row that has the same ones.
    void setKeyFields(const QStringList& fields) { keyFields_ = fields; }
    const QStringList& keyFields() const { return keyFields_; }
    // The grid column showing result column `field`; -1 when none does (an
    // empty name is no column: "No." and the like have none).
    int fieldColumn(const QString& field) const { return field.isEmpty() ? -1 : columnFields_.indexOf(field); }
    // The cell of result column `field` in `row`; empty when no column shows it.
    QString cellByField(const QString& field, int row) const
    {
        const int col = fieldColumn(field);
        return col < 0 ? QString() : Cells(col, row);
    }

    int ColWidths(int col) const;
    void setColWidths(int col, int w);
    // Row 0 is the heading row when FixedRows is 1 (its height is the header's).
    int RowHeights(int row) const;
    void setRowHeights(int row, int h);
    // Every data row gets height h at once; the heading row keeps its height.
    void setDataRowHeights(int h);

    int DefaultRowHeight() const { return defaultRowHeight_; }
    // Like the classic grid: every row, the heading included, takes the new height.
    void setDefaultRowHeight(int h);
    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);

    // The selected grid row (FixedRows for the first data row); setRow selects
    // a whole row.
    int Row() const;
    void setRow(int row);
    // True when the grid shows data rows (not the collapsed empty state).
    bool hasDataRow() const { return FixedRows() >= 1 && RowCount() > FixedRows(); }
    // The number of data rows shown (0 in the empty state).
    int dataRowCount() const { return hasDataRow() ? RowCount() - FixedRows() : 0; }
    // The selected data row (a grid row, FixedRows for the first); -1 when
    // the grid has no data row or none is selected.
    int selectedRow() const
    {
        const int r = hasDataRow() ? Row() : -1;
        return r >= FixedRows() && r < RowCount() ? r : -1;
    }
    // Text of column `col` in the selected row; empty when no data row is selected.
    QString selectedKey(int col = 0) const;
    // Result column `field` in the selected row; empty when no data row is
    // selected or no column shows that field.
    QString selectedField(const QString& field) const
    {
        const int col = fieldColumn(field);
        return col < 0 ? QString() : selectedKey(col);
    }

    void setFontSize(int points);

    // Binds a result to the data rows from `firstRow` (see StringGridModel::bindResult).
    void setResult(std::shared_ptr<const ResultSet> result, std::vector<GridCellSource> sources, int firstRow);
    void clearCells() { model_->clearCells(); }
    void releaseResult() { model_->releaseResult(); }
    // Puts moved columns back in their own order.
    void restoreColumnOrder();

    // The widest text of a column (heading row included) in the grid's font.
    int maxTextWidth(int col) const;
    // The same for several columns at once (one pass over the rows).
    std::vector<int> maxTextWidths(const std::vector<int>& cols) const;

    StringGridModel* gridModel() const { return model_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QStringList columnFields_;
    QStringList keyFields_;
    void applyHeaderHeight();
    const GridTextMeter& meter() const;

    StringGridModel* model_;
    int defaultRowHeight_ = 30;
    int defaultColWidth_ = 80;
    int headerHeight_ = 30;
    bool rowsSizedOneByOne_ = false;
    mutable std::shared_ptr<const GridTextMeter> meter_;
};
