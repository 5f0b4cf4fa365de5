#include "data/ResultSet.h"

#include <cstring>

int ResultSet::columnIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

QByteArrayView ResultSet::raw(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columnCount())
        return {};
    const size_t cell = size_t(row) * size_t(columnCount()) + size_t(column);
    const quint32 begin = offsets_[cell];
    const quint32 end = offsets_[cell + 1];
    return QByteArrayView(arena_.data() + begin, qsizetype(end - begin));
}

QString ResultSet::value(int row, int column) const
{
    const QByteArrayView bytes = raw(row, column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

QString ResultSet::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

void ResultSet::setColumns(const QStringList& names)
{
    clear();
    columns_ = names;
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toLower();
        if (!index_.contains(key))
            index_.insert(key, i);
    }
}

void ResultSet::reserveRows(int rows)
{
    offsets_.reserve(size_t(rows) * size_t(columnCount()) + 1);
}

void ResultSet::appendRow(const char* const* cells, const unsigned long* lengths)
{
    const int n = columnCount();
    for (int c = 0; c < n; ++c) {
        if (cells[c] && lengths[c])
            arena_.insert(arena_.end(), cells[c], cells[c] + lengths[c]);
        offsets_.push_back(quint32(arena_.size()));
    }
    ++rows_;
}

void ResultSet::appendRow(const QStringList& cells)
{
    const int n = columnCount();
    for (int c = 0; c < n; ++c) {
        if (c < cells.size()) {
            const QByteArray utf8 = cells[c].toUtf8();
            arena_.insert(arena_.end(), utf8.constData(), utf8.constData() + utf8.size());
        }
        offsets_.push_back(quint32(arena_.size()));
    }
    ++rows_;
}

void ResultSet::clear()
{
    columns_.clear();
    index_.clear();
    arena_.clear();
    offsets_.assign(1, 0);
    rows_ = 0;
}
