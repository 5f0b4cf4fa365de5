#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

// One result set of a procedure call, held as text. The cells live in one
// contiguous UTF-8 arena (as the server sent them) with an offset per cell, so
// that reading 100,000 rows costs little more than the network fetch itself;
// QStrings are made only when a cell is asked for.
class ResultSet {
public:
    ResultSet() = default;

    int rowCount() const { return rows_; }
    int columnCount() const { return int(columns_.size()); }
    const QStringList& columnNames() const { return columns_; }

    // Column lookup by name, ignoring case; -1 when the result has no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QString value(int row, int column) const;
    // Empty text when the row or the column does not exist.
    QString value(int row, const QString& column) const;
    // The cell's bytes as the server sent them (UTF-8), without copying.
    QByteArrayView raw(int row, int column) const;

    // What the cells of a column hold, noted while the rows come in, so that
    // the widest text of a column can be found without reading it again: the
    // longest cell made of printable ASCII only (in bytes), and the rows whose
    // cell holds any other byte, in order. otherRows is null when there were
    // too many such rows to note (or the column does not exist).
    int longestPlainCell(int column) const;
    const std::vector<int>* otherRows(int column) const;

    // Building (used by Tdm and by tests that need a result without a server).
    void setColumns(const QStringList& names);
    void appendRow(const char* const* cells, const unsigned long* lengths);
    void appendRow(const QStringList& cells);
    void reserveRows(int rows);
    void clear();

private:
    // A growing array of plain values kept in malloc'd memory: growing it
    // goes through realloc, which moves large blocks by remapping their pages
    // instead of copying them, and never holds the old and the new block at once.
    template <typename T> class Block {
    public:
        Block() = default;
        Block(const Block& other);
        Block(Block&& other) noexcept;
        Block& operator=(Block other) noexcept;
        ~Block();

        T* data() const { return data_; }
        size_t size() const { return size_; }
        const T& operator[](size_t i) const { return data_[i]; }
        void reserve(size_t n);
        // Makes room for n more values at the end and returns where they go.
        T* extend(size_t n)
        {
            if (size_ + n > capacity_)
                grow(n);
            T* at = data_ + size_;
            size_ += n;
            return at;
        }
        // Empties the array and gives its memory back.
        void release();

    private:
        void grow(size_t more);

        T* data_ = nullptr;
        size_t size_ = 0;
        size_t capacity_ = 0;
    };

    struct ColumnText {
        int longestPlain = 0;
        bool othersNoted = true;
        std::vector<int> others;
    };

    void noteCell(int column, const char* bytes, size_t n);

    QStringList columns_;
    QHash<QString, int> index_; // lower-case name -> column
    Block<char> arena_;
    Block<quint32> ends_; // end of each cell in the arena; a cell starts where the one before ends
    std::vector<ColumnText> texts_;
    int rows_ = 0;
};
