/*
 * Exports a prepared report as a one-sheet spreadsheet through libxlsxwriter. exportXlsx first
 * flattens the report pages into an XlsxTable of title, heading and data rows (xlsxTable), then
 * writeXlsx writes it to a temporary file beside the target and renames that file over the target,
 * so a failure leaves the target as it was. Inside, writeWorkbook opens the workbook, and
 * SheetWriter, holding the Formats made from that workbook, writes each cell as a date, a number
 * or text as xlsxCellValue decides, tracks column widths and freezes the rows above the data.
 */
#include "reports/Xlsx.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace reports {

// Decides how one report text is stored: a valid "dd-mm-yyyy" date gives a QDate, an
// Indonesian-style number gives a double, anything else the original untrimmed text.
QVariant xlsxCellValue(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression date(QStringLiteral("^([0-9]{2})-([0-9]{2})-([0-9]{4})$"));
    if (const auto m = date.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // Dates before 1900 stay text, since spreadsheet date values start in 1900; an impossible
        // date such as "31-02-2024" also stays text.
        if (d.isValid() && d.year() >= 1900)
            return d;
        return text;
    }
    // "1.250.000", "1.250,5", "-40", "2,5", "0"; not "007", not 16 digits and more
    static const QRegularExpression number(
        QStringLiteral("^(-?)((?:[1-9][0-9]{0,2}(?:\\.[0-9]{3})+)|(?:[1-9][0-9]*)|0)(?:,([0-9]+))?$"));
    if (const auto m = number.match(t); m.hasMatch()) {
        // Dots are thousands separators and the comma is the decimal mark: "1.250.000" gives
        // 1250000, and "1.250,5" becomes "1250.5" and then 1250.5.
        const QString whole = m.captured(2).remove(QLatin1Char('.'));
        // More than fifteen digits in all stay text, since a double cannot keep every digit of
        // longer numbers.
        if (whole.size() + m.captured(3).size() > 15)
            return text;
        QString plain = m.captured(1) + whole;
        if (!m.captured(3).isEmpty())
            plain += QLatin1Char('.') + m.captured(3);
        bool ok = false;
        const double v = plain.toDouble(&ok);
        if (ok)
            return v;
    }
    return text;
}

namespace {

// Closes the workbook if it is still open when the holder goes out of scope, so an early return
// cannot leave it open; writeWorkbook clears wb after its own close so it is not closed twice.
struct Workbook {
    lxw_workbook* wb = nullptr;
    ~Workbook()
    {
        if (wb)
            workbook_close(wb);
    }
};

// Excel's sheet names: at most 31 characters, none of []:*?/\ .
QByteArray sheetName(const QString& name)
{
    QString s = name;
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    s.replace(bad, QStringLiteral(" "));
    s = s.trimmed().left(31);
    // Characters are counted as QString units before conversion; a name that is empty after
    // trimming becomes "Sheet1".
    return (s.isEmpty() ? QStringLiteral("Sheet1") : s).toUtf8();
}

// The cell formats of a sheet: bold titles, the headings, numbers whole or
// with decimals and dates, each also bold for the rows the table marks.
struct Formats {
    lxw_format* bold;
    lxw_format* heading;
    lxw_format* whole;
    lxw_format* decimal;
    lxw_format* wholeBold;
    lxw_format* decimalBold;
    lxw_format* date;
    lxw_format* dateBold;

    // Makes a fresh format with the given number format, bold when asked; every format must come
    // from the same workbook the sheet belongs to.
    static lxw_format* numbers(lxw_workbook* wb, const char* format, bool isBold)
    {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, format);
        if (isBold)
            format_set_bold(f);
        return f;
    }

    explicit Formats(lxw_workbook* wb)
        : bold(workbook_add_format(wb)), heading(workbook_add_format(wb)), whole(numbers(wb, "#,##0", false)),
          decimal(numbers(wb, "#,##0.00", false)), wholeBold(numbers(wb, "#,##0", true)),
          decimalBold(numbers(wb, "#,##0.00", true)), date(numbers(wb, "dd-mm-yyyy", false)),
          dateBold(numbers(wb, "dd-mm-yyyy", true))
    {
        format_set_bold(bold);
        format_set_bold(heading);
        format_set_text_wrap(heading);
        format_set_bg_color(heading, 0xD9E1F2);
        format_set_border(heading, LXW_BORDER_THIN);
        format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    }
};

// Writes the table into one sheet: titles, headings, then the rows with
// numbers and dates as such; columns as wide as their texts, the rows above
// the data frozen.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* wb, lxw_worksheet* ws) : ws_(ws), f_(wb) {}

    // Rows are written top to bottom with r_ advancing once per title, heading and data row, so
    // the data begins at the row after the last heading.
    lxw_error write(const XlsxTable& table)
    {
        for (const QStringList& row : table.titles) {
            for (int c = 0; c < row.size(); ++c)
                status_ = worksheet_write_string(ws_, r_, lxw_col_t(c), row[c].toUtf8().constData(), f_.bold);
            ++r_;
        }
        for (const QStringList& row : table.headings) {
            for (int c = 0; c < row.size(); ++c) {
                status_ = worksheet_write_string(ws_, r_, lxw_col_t(c), row[c].toUtf8().constData(), f_.heading);
                // Titles are not measured, so a long report title does not widen the first column;
                // only headings and data cells set widths.
                widen(c, int(row[c].size()));
            }
            ++r_;
        }
        const lxw_row_t firstData = r_;
        // Data rows stop at the first failed write; boldRows holds indices into table.rows, hence
        // the check by i.
        for (int i = 0; i < table.rows.size() && status_ == LXW_NO_ERROR; ++i, ++r_)
            writeRow(table.rows[i], table.boldRows.contains(i));
        // Widths are set after all rows, once the longest text of each column is known; columns
        // that got no heading or data stay at the default width.
        for (int c = 0; c < widths_.size(); ++c)
            worksheet_set_column(ws_, lxw_col_t(c), lxw_col_t(c), widths_[c], nullptr);
        // Freezing at the first data row keeps titles and headings visible while scrolling; with
        // no titles or headings nothing is frozen.
        if (firstData > 0)
            worksheet_freeze_panes(ws_, firstData, 0);
        return status_;
    }

private:
    void widen(int col, int chars)
    {
        // A new column starts at 6; each text asks for its length plus 2, capped at 60, so
        // "Keterangan" (10 characters) gives 12.
        while (widths_.size() <= col)
            widths_ << 6;
        widths_[col] = std::max(widths_[col], std::min(chars + 2, 60));
    }

    void writeRow(const QStringList& row, bool isBold)
    {
        for (int c = 0; c < row.size() && status_ == LXW_NO_ERROR; ++c) {
            const QVariant v = xlsxCellValue(row[c]);
            widen(c, int(row[c].size()));
            if (v.typeId() == QMetaType::Double) {
                const double d = v.toDouble();
                // Whole values use "#,##0" and others "#,##0.00": 1250000 is written as whole,
                // 1250.5 as decimal.
                const bool frac = std::fabs(d - std::round(d)) > 1e-9;
                status_ = worksheet_write_number(ws_, r_, lxw_col_t(c), d,
                                                 frac ? (isBold ? f_.decimalBold : f_.decimal)
                                                      : (isBold ? f_.wholeBold : f_.whole));
            } else if (v.typeId() == QMetaType::QDate) {
                const QDate d = v.toDate();
                lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                status_ = worksheet_write_datetime(ws_, r_, lxw_col_t(c), &dt, isBold ? f_.dateBold : f_.date);
            } else if (!row[c].isEmpty()) {
                // Empty cells are not written at all, leaving them blank; plain text rows use no
                // format, bold rows the bold one.
                status_ = worksheet_write_string(ws_, r_, lxw_col_t(c), row[c].toUtf8().constData(),
                                                 isBold ? f_.bold : nullptr);
            }
        }
    }

    lxw_worksheet* ws_;
    Formats f_;
    lxw_row_t r_ = 0;
    QList<int> widths_;
    lxw_error status_ = LXW_NO_ERROR;
};

// A new empty file beside `target` (the workbook is written there, then
// renamed over the target); empty after a failure, with `error` set.
QString tempBeside(const QFileInfo& target, QString* error)
{
    // The temporary file is made in the target's directory so the final rename stays on one file
    // system.
    QTemporaryFile t(target.absoluteDir().filePath(QStringLiteral(".gudarin-XXXXXX.xlsx")));
    if (!t.open()) {
        *error = t.errorString();
        return QString();
    }
    // The file must outlive t so the library can write to that path; t's destructor only closes
    // it.
    t.setAutoRemove(false);
    return t.fileName();
}

// The workbook of the table written to `path`; false with `error` set.
bool writeWorkbook(const XlsxTable& table, const QString& path, QString* error)
{
    lxw_workbook_options options = {};
    // With constant_memory off, the library keeps the cells until the close rather than writing
    // them row by row as they come.
    options.constant_memory = LXW_FALSE;
    const QByteArray fileName = QFile::encodeName(path);
    Workbook book;
    book.wb = workbook_new_opt(fileName.constData(), &options);
    if (!book.wb) {
        *error = QStringLiteral("Berkas tidak dapat dibuat.");
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(book.wb, sheetName(table.sheetName).constData());
    // On a write error the workbook is still closed to free it, but the first error is kept; when
    // the sheet succeeded, the close's own status decides, since that is when the file is written.
    lxw_error status = SheetWriter(book.wb, ws).write(table);
    if (status == LXW_NO_ERROR)
        status = workbook_close(book.wb);
    else
        workbook_close(book.wb);
    book.wb = nullptr;
    if (status != LXW_NO_ERROR)
        *error = QString::fromUtf8(lxw_strerror(status));
    return status == LXW_NO_ERROR;
}

} // namespace

bool writeXlsx(const XlsxTable& table, const QString& path, QString* error)
{
    const QFileInfo target(path);
    const QString temp = tempBeside(target, error);
    if (temp.isEmpty())
        return false;
    if (!writeWorkbook(table, temp, error)) {
        QFile::remove(temp);
        return false;
    }
    // The target is only touched by this rename, so a failed write leaves any earlier file as it
    // was; the temporary file is removed on either failure.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        QFile::remove(temp);
        *error = QStringLiteral("Berkas tidak dapat disimpan.");
        return false;
    }
    return true;
}

XlsxTable xlsxTable(const PreparedReport& report, const QString& name)
{
    // Printed rows as the CSV export reads them, with the band of each.
    struct Row {
        QStringList cells;
        BandKind band = BandKind::MasterData;
        bool bold = false;
    };
    QList<Row> rows;
    for (int p = 0; p < report.pageCount(); ++p) {
        // Text items of a page are grouped by their top rounded to whole units; QMap keeps the
        // groups in ascending order, so rows come out top to bottom.
        QMap<qint64, std::vector<const PItem*>> byTop;
        for (const PItem& it : report.pages[p]) {
            if (it.type != PItem::Type::Text || it.band == BandKind::PageFooter)
                continue;
            // Page headers after the first page are dropped so repeated headers appear once, and
            // page footers never appear.
            if (p > 0 && it.band == BandKind::PageHeader)
                continue;
            byTop[qint64(std::lround(it.rect.top()))].push_back(&it);
        }
        for (auto& items : byTop) {
            // Cells are ordered left to right; stable_sort keeps items with equal left edges in
            // page order.
            std::stable_sort(items.begin(), items.end(),
                             [](const PItem* a, const PItem* b) { return a->rect.left() < b->rect.left(); });
            Row row;
            row.band = items.front()->band;
            // A row is bold only if every item has a valid bold style, and it counts as data if
            // any item is in the MasterData band.
            row.bold = true;
            for (const PItem* it : items) {
                row.cells << it->text;
                const bool b = it->style >= 0 && it->style < int(report.styles.size()) && report.styles[it->style].bold;
                row.bold = row.bold && b;
                if (it->band == BandKind::MasterData)
                    row.band = BandKind::MasterData;
            }
            rows << row;
        }
    }
    XlsxTable t;
    t.sheetName = name;
    const auto firstData =
        std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.band == BandKind::MasterData; });
    // the heading: the row just above the first data row, when there is one
    // and it is not data itself
    const qsizetype headingAt =
        firstData == rows.end() || firstData == rows.begin() ? -1 : (firstData - rows.begin()) - 1;
    // With rows [title, title, header, data, data, total], the first data row is at 3 and the
    // heading at 2: rows 0 and 1 become titles, row 2 the heading, and rows 3 to 5 data. When the
    // first row is data, or there is none, headingAt is -1 and every row is data.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i < headingAt) {
            t.titles << rows[i].cells;
        } else if (i == headingAt) {
            t.headings << rows[i].cells;
        } else {
            if (rows[i].bold)
                t.boldRows << int(t.rows.size());
            t.rows << rows[i].cells;
        }
    }
    return t;
}

bool exportXlsx(const PreparedReport& report, const QString& path, QString* error)
{
    // The sheet takes the name xlsxTable uses when none is given.
    return writeXlsx(xlsxTable(report), path, error);
}

} // namespace reports
