/*
 * Keeps a list grid's selection across a refill by key. take records every data row's key and the
 * selected position. restore puts the new rows' keys into a hash and searches the old keys forward
 * from the old selection, then backward.
 */
#include "ui/RowKeeper.h"

#include "ui/StringGrid.h"

#include <QHash>

QString RowKeeper::rowKey(const StringGrid* grid, const QStringList& fields, int row)
{
    QString key;
    for (const QString& f : fields) {
        key += grid->cellByField(f, row);
        // The 0x1f after each field keeps keys apart when the same text is split differently:
        // "ab","c" and "a","bc" give different keys.
        key += QChar(0x1f);
    }
    return key;
}

RowKeeper RowKeeper::take(const StringGrid* grid)
{
    RowKeeper k;
    // Only a grid with exactly one heading row, at least one data row and key fields is kept.
    // Otherwise selected_ stays -1, and restore selects the first data row.
    if (!grid || grid->FixedRows() != 1 || grid->RowCount() < 2 || grid->keyFields().isEmpty())
        return k;
    k.fields_ = grid->keyFields();
    const int first = grid->FixedRows();
    k.keys_.reserve(size_t(grid->RowCount() - first));
    for (int r = first; r < grid->RowCount(); ++r)
        k.keys_.push_back(rowKey(grid, k.fields_, r));
    k.selected_ = grid->Row() - first;
    // An out-of-range current row, for example the heading row, counts as the first data row.
    if (k.selected_ < 0 || k.selected_ >= int(k.keys_.size()))
        k.selected_ = 0;
    return k;
}

void RowKeeper::restore(StringGrid* grid) const
{
    if (!grid || grid->FixedRows() != 1 || grid->RowCount() < 2)
        return;
    const int first = grid->FixedRows();
    if (selected_ < 0 || fields_ != grid->keyFields()) {
        grid->setRow(first);
        return;
    }
    QHash<QString, int> rows;
    rows.reserve(grid->RowCount());
    for (int r = grid->RowCount() - 1; r >= first; --r)
        rows.insert(rowKey(grid, fields_, r), r); // the first of equal keys wins
    auto found = [&](int old) { return rows.value(keys_[size_t(old)], -1); };
    // Old keys A B C D with C selected are tried in the order C, D, then B, A; the first one still
    // listed is selected.
    for (int i = selected_; i < int(keys_.size()); ++i) {
        if (const int r = found(i); r >= 0) {
            grid->setRow(r);
            return;
        }
    }
    for (int i = selected_ - 1; i >= 0; --i) {
        if (const int r = found(i); r >= 0) {
            grid->setRow(r);
            return;
        }
    }
    grid->setRow(first);
}
