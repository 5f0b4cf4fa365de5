/*
 * Parses comma-separated UTF-8 text into a ResultSet. readCsv drops a leading byte-order mark and
 * lets CsvSplitter walk the text one character at a time into rows. It then takes the first row as
 * trimmed field names and requires every later row to have that many values. The splitter tracks
 * whether it is inside quotes, just after a closing quote, or has seen anything on the row. It
 * also records the line each row starts on, so errors can name it.
 */
#include "reports/Csv.h"

#include <QSet>
#include <QStringList>

namespace reports {

namespace {

// The text split into rows of fields, each row with the line it starts on.
// A line with nothing on it is no row.
class CsvSplitter {
public:
    std::vector<QStringList> rows;
    std::vector<int> rowLines;

    bool split(const QString& text, QString* error)
    {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // Inside quotes every character, newlines included, goes into the field. quotedChar
            // may consume two characters for a doubled quote, so the loop index is taken from its
            // return.
            if (quoted_)
                i = quotedChar(text, i);
            else if (!plainChar(c, error))
                return false;
        }
        if (quoted_) {
            *error = QStringLiteral("line %1: a quote is never closed").arg(rowLine_);
            return false;
        }
        // A last line without a newline still becomes a row; text ending in a newline leaves
        // nothing pending and adds none.
        if (any_ || !field_.isEmpty() || !row_.isEmpty())
            endRow();
        return true;
    }

private:
    void endField()
    {
        row_ << field_;
        field_.clear();
        wasQuoted_ = false;
    }

    void endRow()
    {
        endField();
        // A row of one empty field with nothing seen is a blank line and is dropped. A line
        // holding only "" has set any_, so it is kept as one empty value.
        if (!(row_.size() == 1 && row_[0].isEmpty() && !any_)) {
            rows.push_back(row_);
            rowLines.push_back(rowLine_);
        }
        row_.clear();
        any_ = false;
    }

    // The character at `i` inside quotes; the index of the last one used.
    int quotedChar(const QString& text, int i)
    {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field_ += c;
                return i + 1;
            }
            quoted_ = false;
            wasQuoted_ = true;
            return i;
        }
        // Newlines inside quotes advance line_ but not rowLine_, so a multi-line value is reported
        // at the line its row began.
        if (c == QLatin1Char('\n'))
            ++line_;
        field_ += c;
        return i;
    }

    bool plainChar(QChar c, QString* error)
    {
        if (c == QLatin1Char('"')) {
            // A quote may only open a value at its very start, never after text or after a closed
            // quoted part.
            if (!field_.isEmpty() || wasQuoted_) {
                *error = QStringLiteral("line %1: a quote inside an unquoted value").arg(line_);
                return false;
            }
            quoted_ = true;
            any_ = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            any_ = true;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line_;
            rowLine_ = line_;
        } else if (c != QLatin1Char('\r')) {
            if (wasQuoted_) {
                *error = QStringLiteral("line %1: text after a closing quote").arg(line_);
                return false;
            }
            field_ += c;
            any_ = true;
        }
        return true;
    }

    QStringList row_;
    QString field_;
    bool quoted_ = false, wasQuoted_ = false, any_ = false;
    int line_ = 1, rowLine_ = 1;
};

// The first row's field names: none empty, none twice (in any case).
bool checkNames(const QStringList& names, QString* error)
{
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString n = name.trimmed();
        if (n.isEmpty()) {
            *error = QStringLiteral("line 1: an empty field name");
            return false;
        }
        // Names are compared lower-cased, so "Nama" and "nama" clash; the message shows the
        // trimmed spelling.
        if (seen.contains(n.toLower())) {
            *error = QStringLiteral("line 1: field \"%1\" named twice").arg(n);
            return false;
        }
        seen.insert(n.toLower());
    }
    return true;
}

} // namespace

std::optional<ResultSet> readCsv(const QByteArray& bytes, QString* error)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    CsvSplitter csv;
    if (!csv.split(text, error))
        return std::nullopt;
    const std::vector<QStringList>& rows = csv.rows;
    if (rows.empty()) {
        *error = QStringLiteral("the file is empty; its first line must name the fields");
        return std::nullopt;
    }
    if (!checkNames(rows[0], error))
        return std::nullopt;
    ResultSet rs;
    QStringList names;
    for (const QString& n : rows[0])
        names << n.trimmed();
    rs.setColumns(names);
    rs.reserveRows(int(rows.size()) - 1);
    // Row 0 is the heading, so data starts at index 1; rowLines shares the indices of rows, giving
    // each error its source line.
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != names.size()) {
            *error = QStringLiteral("line %1: %2 values where the first line names %3 fields")
                         .arg(csv.rowLines[r])
                         .arg(rows[r].size())
                         .arg(names.size());
            return std::nullopt;
        }
        rs.appendRow(rows[r]);
    }
    return rs;
}

} // namespace reports
