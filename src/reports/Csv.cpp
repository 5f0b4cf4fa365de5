#include "reports/Csv.h"

#include <QSet>
#include <QStringList>

namespace reports {

std::optional<ResultSet> readCsv(const QByteArray& bytes, QString* error)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::vector<QStringList> rows;
    std::vector<int> rowLines;
    QStringList row;
    QString field;
    bool quoted = false, wasQuoted = false, any = false;
    int line = 1, rowLine = 1;
    auto endField = [&] {
        row << field;
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endField();
        if (!(row.size() == 1 && row[0].isEmpty() && !any)) {
            rows.push_back(row);
            rowLines.push_back(rowLine);
        }
        row.clear();
        any = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || wasQuoted) {
                *error = QStringLiteral("line %1: a quote inside an unquoted value").arg(line);
                return std::nullopt;
            }
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
            rowLine = line;
        } else {
            if (wasQuoted) {
                *error = QStringLiteral("line %1: text after a closing quote").arg(line);
                return std::nullopt;
            }
            field += c;
            any = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("line %1: a quote is never closed").arg(rowLine);
        return std::nullopt;
    }
    if (any || !field.isEmpty() || !row.isEmpty())
        endRow();
    if (rows.empty()) {
        *error = QStringLiteral("the file is empty; its first line must name the fields");
        return std::nullopt;
    }
    QSet<QString> seen;
    for (const QString& name : rows[0]) {
        const QString n = name.trimmed();
        if (n.isEmpty()) {
            *error = QStringLiteral("line 1: an empty field name");
            return std::nullopt;
        }
        if (seen.contains(n.toLower())) {
            *error = QStringLiteral("line 1: field \"%1\" named twice").arg(n);
            return std::nullopt;
        }
        seen.insert(n.toLower());
    }
    ResultSet rs;
    QStringList names;
    for (const QString& n : rows[0])
        names << n.trimmed();
    rs.setColumns(names);
    rs.reserveRows(int(rows.size()) - 1);
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != names.size()) {
            *error = QStringLiteral("line %1: %2 values where the first line names %3 fields")
                         .arg(rowLines[r])
                         .arg(rows[r].size())
                         .arg(names.size());
            return std::nullopt;
        }
        rs.appendRow(rows[r]);
    }
    return rs;
}

} // namespace reports
