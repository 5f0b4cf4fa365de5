#pragma once

#include "reports/Engine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace reports {

// A table for a spreadsheet: title and heading rows (bold, frozen above the rest),
// then the data rows, all as the texts shown on screen or paper. Cells are
// typed by their text: a number as the program shows it ("1.250.000",
// "2,5", "-40") becomes a number, a date "dd-mm-yyyy" a date; everything
// else, and numbers that a spreadsheet would change (leading zeros, more
// than 15 digits), stays text.
struct XlsxTable {
    QString sheetName;
    QList<QStringList> titles;   // bold text lines on top (letterhead, period)
    QList<QStringList> headings; // column headings, shaded
    QList<QStringList> rows;
    QList<int> boldRows; // rows (of `rows`) printed bold, e.g. totals
};

// A cell's value as written: double, QDate or QString.
QVariant xlsxCellValue(const QString& text);

// Writes the table to `path` (replaced whole; a failed write leaves any
// existing file untouched and no file behind).
bool writeXlsx(const XlsxTable& table, const QString& path, QString* error);

// A prepared report as a table: its printed rows left to right, as the CSV
// export reads them; the row of column headings above the first data row
// is the frozen heading, everything printed above it goes on top.
XlsxTable xlsxTable(const PreparedReport& report, const QString& sheetName = QStringLiteral("Laporan"));
bool exportXlsx(const PreparedReport& report, const QString& path, QString* error);

} // namespace reports
