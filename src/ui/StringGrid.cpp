/*
 * A text grid built on QTableView. StringGridModel numbers grid rows so that the first fixedRows_
 * rows (0 or 1) are the heading shown in the horizontal header and the rest are model rows. A
 * cell's text is either written into overrides_, keyed by row and column, or read from a bound
 * ResultSet through one source per column; written text wins. StringGrid maps grid-style calls
 * such as Row, setRow, ColWidths and RowHeights onto the view and its headers, and fits columns by
 * measuring texts with a cached GridTextMeter, which the model can shortcut with the result's
 * per-column figures.
 */
#include "ui/StringGrid.h"

#include "ui/Fonts.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <algorithm>

// ---------------------------------------------------------------- StringGridModel

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int StringGridModel::modelRows() const
{
    // 5 grid rows with a heading row make 4 model rows; the heading row is never a data row.
    return std::max(0, rows_ - fixedRows_);
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    // While suspended, the model reports no rows, so views drop them all; setDataRowHeights relies
    // on this.
    if (parent.isValid() || suspended_)
        return 0;
    return modelRows();
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model row 0 is grid row fixedRows_.
    if (role == Qt::DisplayRole)
        return cell(index.column(), index.row() + fixedRows_);
    // Only the fixed first column gets a background, and only while a brush is set.
    if (role == Qt::BackgroundRole && index.column() < fixedCols_ && fixedBrush_.style() != Qt::NoBrush)
        return fixedBrush_;
    return {};
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The header's text is grid row 0, and only when that row is a fixed heading row.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && fixedRows_ > 0)
        return cell(section, 0);
    return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Views must be told before the count changes: 3 to 5 rows announces rows 3..4 as inserted, 5 to 3
// announces rows 3..4 as removed, and an equal count just applies the change.
void StringGridModel::changeModelRows(int before, int after, const std::function<void()>& change)
{
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        change();
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        change();
        endRemoveRows();
    } else {
        change();
    }
}

// Written cells and bound rows beyond the new size are dropped, so growing the grid back later
// shows empty cells rather than old ones.
void StringGridModel::pruneOutside(int cols, int rows)
{
    for (auto it = overrides_.begin(); it != overrides_.end();) {
        // The key holds the row in its high 32 bits and the column in its low 32 bits.
        const int row = int(it.key() >> 32);
        const int col = int(it.key() & 0xFFFFFFFFu);
        if (row >= rows || col >= cols)
            it = overrides_.erase(it);
        else
            ++it;
    }
    if (int(sources_.size()) > cols)
        sources_.resize(size_t(cols));
    // Bound rows are capped to those still in the grid after boundFirst_: 10 rows with boundFirst_
    // 1 keep at most 9.
    boundRows_ = std::min(boundRows_, std::max(0, rows - boundFirst_));
}

void StringGridModel::setGridRowCount(int n)
{
    n = std::max(0, n);
    if (n == rows_)
        return;
    if (n < rows_)
        pruneOutside(cols_, n);
    const int before = rowCount();
    // While suspended, the model stays at 0 rows whatever n is.
    const int after = suspended_ ? 0 : std::max(0, n - fixedRows_);
    changeModelRows(before, after, [&] { rows_ = n; });
}

void StringGridModel::setGridColCount(int n)
{
    n = std::max(0, n);
    if (n == cols_)
        return;
    if (n < cols_) {
        // Cells of the removed columns are pruned before the columns go, so nothing outside the
        // new width survives.
        pruneOutside(n, rows_);
        beginRemoveColumns({}, n, cols_ - 1);
        cols_ = n;
        endRemoveColumns();
    } else {
        beginInsertColumns({}, cols_, n - 1);
        cols_ = n;
        endInsertColumns();
    }
}

void StringGridModel::setFixedRows(int n)
{
    // Only zero or one fixed row is supported; any larger count becomes 1.
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_)
        return;
    const int before = rowCount();
    const int after = suspended_ ? 0 : std::max(0, rows_ - n);
    changeModelRows(before, after, [&] { fixedRows_ = n; });
    // Every model row now shows another grid row.
    emitAllChanged();
}

void StringGridModel::setFixedCols(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == fixedCols_)
        return;
    fixedCols_ = n;
    // Only the first column's background changes, so only it is signalled.
    if (rowCount() > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::BackgroundRole});
}

bool StringGridModel::boundCell(int col, int row, QString* out) const
{
    if (!result_ || col >= int(sources_.size()))
        return false;
    // Result row r is grid row boundFirst_ + r.
    const int r = row - boundFirst_;
    if (r < 0 || r >= boundRows_)
        return false;
    const GridCellSource& src = sources_[size_t(col)];
    switch (src.kind) {
    case GridCellSource::Kind::ResultColumn:
        *out = result_->value(r, src.column);
        return true;
    case GridCellSource::Kind::RowNumber:
        *out = QString::number(r + 1);
        return true;
    case GridCellSource::Kind::None:
        break;
    }
    return false;
}

QString StringGridModel::cell(int col, int row) const
{
    if (col < 0 || row < 0)
        return {};
    // Written cells are looked up first, so they hide the bound text.
    if (!overrides_.isEmpty()) {
        const auto it = overrides_.constFind(key(col, row));
        if (it != overrides_.constEnd())
            return *it;
    }
    // A cell that is neither written nor bound reads as empty.
    QString text;
    boundCell(col, row, &text);
    return text;
}

void StringGridModel::setCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        return;
    // A cell outside the current size is stored all the same and appears once the grid grows to
    // include it.
    overrides_.insert(key(col, row), text);
    if (col >= cols_ || row >= rows_)
        return;
    // A heading-row cell lives in the header, so the header is signalled instead of the data.
    if (row < fixedRows_) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else if (!suspended_) {
        const QModelIndex i = index(row - fixedRows_, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

void StringGridModel::emitAllChanged()
{
    if (rowCount() > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
    if (cols_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void StringGridModel::bindResult(std::shared_ptr<const ResultSet> result, std::vector<GridCellSource> sources,
                                 int firstRow)
{
    // Binding drops the written cells from firstRow down and keeps those above it, such as the
    // heading row.
    firstRow = std::max(0, firstRow);
    for (auto it = overrides_.begin(); it != overrides_.end();) {
        if (int(it.key() >> 32) >= firstRow)
            it = overrides_.erase(it);
        else
            ++it;
    }
    result_ = std::move(result);
    sources_ = std::move(sources);
    boundFirst_ = firstRow;
    // A null result binds no rows.
    boundRows_ = result_ ? result_->rowCount() : 0;
    emitAllChanged();
}

void StringGridModel::clearCells()
{
    // Unlike releaseResult, this also drops written cells, heading texts included.
    overrides_.clear();
    result_.reset();
    sources_.clear();
    boundRows_ = 0;
    emitAllChanged();
}

void StringGridModel::releaseResult()
{
    // With nothing bound, this returns without signalling; written cells are kept either way.
    if (!result_)
        return;
    result_.reset();
    sources_.clear();
    boundRows_ = 0;
    emitAllChanged();
}

void StringGridModel::suspendRows(bool suspend)
{
    if (suspend == suspended_)
        return;
    const int n = modelRows();
    // Without rows there is nothing to announce, so only the flag changes.
    if (n == 0) {
        suspended_ = suspend;
        return;
    }
    if (suspend) {
        beginRemoveRows({}, 0, n - 1);
        suspended_ = true;
        endRemoveRows();
    } else {
        beginInsertRows({}, 0, n - 1);
        suspended_ = false;
        endInsertRows();
    }
}

// Written cells hide the bound text of their row: measures them into `best`,
// and gives their rows (sorted) per asked column.
std::vector<std::vector<int>> StringGridModel::measureWritten(const std::vector<int>& cols, const GridTextMeter& meter,
                                                              std::vector<int>* best) const
{
    std::vector<std::vector<int>> writtenRows(cols.size());
    for (auto it = overrides_.constBegin(); it != overrides_.constEnd(); ++it) {
        const int row = int(it.key() >> 32);
        const int col = int(it.key() & 0xFFFFFFFFu);
        // Cells written beyond the grid are not shown, so they are not measured.
        if (row >= rows_)
            continue;
        for (size_t j = 0; j < cols.size(); ++j) {
            // A column asked for twice is measured into each of its slots.
            if (cols[j] == col) {
                writtenRows[j].push_back(row);
                (*best)[j] = std::max((*best)[j], meter.width(it.value()));
            }
        }
    }
    // Sorted rows let measureRows walk them in step with the result and let maxTextWidths use
    // lower_bound.
    for (std::vector<int>& rows : writtenRows)
        std::sort(rows.begin(), rows.end());
    return writtenRows;
}

// Where every printable ASCII character is equally wide, the result's notes
// give a bound column's widest text over its first `end` rows: the longest
// plain cell, or the widest of the few other cells. nullopt when they do not.
std::optional<int> StringGridModel::widthFromNotes(const GridCellSource& src, int end, const GridTextMeter& meter) const
{
    // longestPlainCell is a character count, which gives a width only when every printable ASCII
    // character has the same advance.
    if (!meter.uniformAscii())
        return std::nullopt;
    if (src.kind == GridCellSource::Kind::RowNumber)
        return end > 0 ? meter.widthOfNumber(end) : 0;
    // The figures describe the whole result, so they are used only when all of its rows are still
    // in the grid.
    const std::vector<int>* others = end == result_->rowCount() ? result_->otherRows(src.column) : nullptr;
    if (!others)
        return std::nullopt;
    // The longest plain cell times the common advance, then every row the result lists as other is
    // measured exactly.
    int w = meter.widthOfPlainAscii(result_->longestPlainCell(src.column));
    for (const int r : *others)
        w = std::max(w, meter.widthUtf8(result_->raw(r, src.column)));
    return w;
}

// The bound columns measured in one pass over the first `end` rows of the
// result (the result keeps a row's cells together, so one pass reads it
// once), skipping the rows a written cell hides.
void StringGridModel::measureRows(std::vector<BoundColumn>& bound, int end, const GridTextMeter& meter,
                                  std::vector<int>* best) const
{
    for (int r = 0; r < end; ++r) {
        const int row = r + boundFirst_;
        for (BoundColumn& b : bound) {
            // The written rows and the result rows both ascend, so the iterator only moves
            // forward. A row with a written cell is skipped because measureWritten has already
            // measured its text.
            if (b.written != b.writtenEnd) {
                while (b.written != b.writtenEnd && *b.written < row)
                    ++b.written;
                if (b.written != b.writtenEnd && *b.written == row)
                    continue;
            }
            // r + 1 matches the numbering boundCell shows.
            const int w = b.source.kind == GridCellSource::Kind::RowNumber
                              ? meter.widthOfNumber(r + 1)
                              : meter.widthUtf8(result_->raw(r, b.source.column));
            if (w > (*best)[b.slot])
                (*best)[b.slot] = w;
        }
    }
}

std::vector<int> StringGridModel::maxTextWidths(const std::vector<int>& cols, const GridTextMeter& meter) const
{
    std::vector<int> best(cols.size(), 0);
    const std::vector<std::vector<int>> writtenRows = measureWritten(cols, meter, &best);
    // With no result bound, only written cells have text.
    if (!result_)
        return best;
    // Rows of the result still in the grid.
    const int end = std::max(0, std::min(rows_ - boundFirst_, boundRows_));
    // The bound columns among those asked: from the result's notes where no
    // written cell hides a bound one, the rest measured row by row.
    std::vector<BoundColumn> bound;
    for (size_t j = 0; j < cols.size(); ++j) {
        const int col = cols[j];
        // A column outside the grid or without a source is left with its written-cell width only.
        if (col < 0 || col >= cols_ || col >= int(sources_.size()))
            continue;
        const GridCellSource src = sources_[size_t(col)];
        if (src.kind == GridCellSource::Kind::None)
            continue;
        const std::vector<int>& written = writtenRows[j];
        // A written cell among the bound rows would make the figures overstate the width. With
        // boundFirst_ 1, end 10 and written rows {0, 5}, lower_bound finds 5 < 11, so the column
        // is measured row by row.
        const auto firstWritten = std::lower_bound(written.cbegin(), written.cend(), boundFirst_);
        const bool hidesBound = firstWritten != written.cend() && *firstWritten < boundFirst_ + end;
        if (const auto w = hidesBound ? std::nullopt : widthFromNotes(src, end, meter)) {
            best[j] = std::max(best[j], *w);
            continue;
        }
        bound.push_back({j, src, written.cbegin(), written.cend()});
    }
    if (!bound.empty())
        measureRows(bound, end, meter, &best);
    return best;
}

// ---------------------------------------------------------------- StringGrid

QFont StringGrid::designFont()
{
    // A fixed-pitch font lets GridTextMeter use its table. If Consolas does not resolve to one,
    // the system's fixed font at 11 px is used.
    QFont f = Fonts::make(QStringLiteral("Consolas"), 11);
    f.setStyleHint(QFont::Monospace);
    if (!QFontInfo(f).fixedPitch()) {
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(11);
    }
    return f;
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this))
{
    QHeaderView* h = horizontalHeader();
    // A minimum of 0 lets hidden columns be 0 wide.
    h->setMinimumSectionSize(0);
    h->setDefaultSectionSize(defaultColWidth_);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionsMovable(true);
    h->setStretchLastSection(false);
    // Headings are not clickable, so the grid offers no sorting by a heading.
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    QHeaderView* v = verticalHeader();
    v->hide();
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(defaultRowHeight_);
    // Fixed rows cannot be resized by the user; heights change only through setRowHeights and
    // setDataRowHeights.
    v->setSectionResizeMode(QHeaderView::Fixed);

    setModel(model_);
    setFont(designFont());
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The fixed column takes the palette's button brush; changeEvent keeps it up to date when the
    // palette changes.
    model_->setFixedBrush(palette().brush(QPalette::Button));
    applyHeaderHeight();
}

void StringGrid::applyHeaderHeight()
{
    QHeaderView* h = horizontalHeader();
    h->setFixedHeight(headerHeight_);
    // The header shows only while there is a heading row.
    h->setVisible(FixedRows() > 0);
}

void StringGrid::setFixedRows(int n)
{
    model_->setFixedRows(n);
    applyHeaderHeight();
}

int StringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= ColCount())
        return 0;
    return horizontalHeader()->sectionSize(col);
}

void StringGrid::setColWidths(int col, int w)
{
    if (col < 0 || col >= ColCount())
        return;
    horizontalHeader()->resizeSection(col, std::max(0, w));
}

int StringGrid::RowHeights(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    // The heading row's height is the header's height.
    if (row < FixedRows())
        return headerHeight_;
    const int m = row - FixedRows();
    const QHeaderView* v = verticalHeader();
    // For rows the vertical header does not have yet, the default height is returned.
    return m < v->count() ? v->sectionSize(m) : v->defaultSectionSize();
}

void StringGrid::setRowHeights(int row, int h)
{
    if (row < 0 || row >= RowCount() || h < 0)
        return;
    if (row < FixedRows()) {
        headerHeight_ = h;
        applyHeaderHeight();
        return;
    }
    const int m = row - FixedRows();
    // Rows beyond the header's count are ignored. Sizing one row sets rowsSizedOneByOne_, so the
    // next setDataRowHeights resets every row even when the default height is unchanged.
    if (m < verticalHeader()->count()) {
        verticalHeader()->resizeSection(m, h);
        rowsSizedOneByOne_ = true;
    }
}

void StringGrid::setDataRowHeights(int h)
{
    QHeaderView* v = verticalHeader();
    // Nothing is done when no row was sized on its own and the default already equals h.
    if (h < 1 || (!rowsSizedOneByOne_ && v->defaultSectionSize() == h))
        return;
    // The header resizes and signals each section when the default changes,
    // so with many rows the rows step out of the view while it changes.
    if (model_->rowCount() > 256) {
        model_->suspendRows(true);
        v->setDefaultSectionSize(h);
        model_->suspendRows(false);
    } else {
        v->setDefaultSectionSize(h);
    }
    rowsSizedOneByOne_ = false;
}

void StringGrid::setDefaultRowHeight(int h)
{
    if (h < 1)
        return;
    defaultRowHeight_ = h;
    headerHeight_ = h;
    applyHeaderHeight();
    rowsSizedOneByOne_ = true; // force every data row to the new height
    setDataRowHeights(h);
}

void StringGrid::setDefaultColWidth(int w)
{
    if (w < 0)
        return;
    defaultColWidth_ = w;
    horizontalHeader()->setDefaultSectionSize(w);
}

int StringGrid::Row() const
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid())
        return cur.row() + FixedRows();
    // With no current index, the first data row is reported if there is one, else 0.
    return model_->rowCount() > 0 ? FixedRows() : 0;
}

void StringGrid::setRow(int row)
{
    const int m = row - FixedRows();
    if (m < 0 || m >= model_->rowCount())
        return;
    // The current column is kept; without one, the first column wider than 0 is used, so the
    // cursor does not land on a hidden key column.
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0) {
        col = 0;
        for (int c = 0; c < ColCount(); ++c) {
            if (ColWidths(c) > 0) {
                col = c;
                break;
            }
        }
    }
    const QModelIndex idx = model_->index(m, col);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
}

QString StringGrid::selectedKey(int col) const
{
    const int r = Row();
    // The heading row or a row out of range gives an empty key.
    if (r < FixedRows() || r >= RowCount())
        return {};
    return Cells(col, r);
}

void StringGrid::setFontSize(int points)
{
    if (points <= 0)
        return;
    QFont f = font();
    // setFont raises a FontChange event, which makes changeEvent drop the cached meter.
    f.setPointSize(points);
    setFont(f);
}

void StringGrid::setResult(std::shared_ptr<const ResultSet> result, std::vector<GridCellSource> sources, int firstRow)
{
    model_->bindResult(std::move(result), std::move(sources), firstRow);
}

void StringGrid::restoreColumnOrder()
{
    QHeaderView* h = horizontalHeader();
    // Nothing to restore when the user never moved a column.
    if (!h->sectionsMoved())
        return;
    for (int logical = 0; logical < h->count(); ++logical) {
        // Logical columns are put back in ascending order, so every move leaves the positions
        // already placed untouched.
        const int visual = h->visualIndex(logical);
        if (visual != logical)
            h->moveSection(visual, logical);
    }
}

const GridTextMeter& StringGrid::meter() const
{
    // meter_ is a cache replaced whenever the font differs from the one it was built for.
    if (!meter_ || meter_->font() != font())
        meter_ = GridTextMeter::forFont(font());
    return *meter_;
}

int StringGrid::maxTextWidth(int col) const
{
    return model_->maxTextWidths({col}, meter()).front();
}

std::vector<int> StringGrid::maxTextWidths(const std::vector<int>& cols) const
{
    return model_->maxTextWidths(cols, meter());
}

void StringGrid::changeEvent(QEvent* event)
{
    // A font change drops the meter, so the next measurement fetches one for the new font.
    if (event->type() == QEvent::FontChange)
        meter_.reset();
    else if (event->type() == QEvent::PaletteChange)
        model_->setFixedBrush(palette().brush(QPalette::Button));
    QTableView::changeEvent(event);
}
