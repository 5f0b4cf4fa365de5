#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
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

    // Building (used by Tdm and by tests that need a result without a server).
    void setColumns(const QStringList& names);
    void appendRow(const char* const* cells, const unsigned long* lengths);
    void appendRow(const QStringList& cells);
    void reserveRows(int rows);
    void clear();

private:
    QStringList columns_;
    QHash<QString, int> index_;  // lower-case name -> column
    std::vector<char> arena_;
    std::vector<quint32> offsets_{0};  // start of each cell, plus the end of the last
    int rows_ = 0;
};
