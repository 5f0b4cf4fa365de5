#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class StringGrid;

// The row the user was on in a list grid, taken before the list is filled
// again (after a save, a reload or a refusal) and found again afterwards by
// the row's key: the grid's key fields (StringGrid::keyFields). When that row
// is gone, the first of the rows that followed it which is still listed is
// selected; when every one of those is gone as well, the nearest earlier row
// still listed; when none of the old rows is listed any more (another list
// altogether), the first row.
class RowKeeper {
public:
    // What `grid` shows selected now; nothing to keep when it shows no data
    // row or has no key fields.
    static RowKeeper take(const StringGrid* grid);

    // Selects in `grid`, filled anew, the row kept (see above). Whatever was
    // kept, a grid without data rows is left alone.
    void restore(StringGrid* grid) const;

    // The key of a grid row: the cells of the key fields.
    static QString rowKey(const StringGrid* grid, const QStringList& fields, int row);

private:
    QStringList fields_;
    std::vector<QString> keys_; // every old data row's key, in order
    int selected_ = -1;         // index into keys_
};
