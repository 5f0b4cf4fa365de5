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

QVariant xlsxCellValue(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression date(QStringLiteral("^([0-9]{2})-([0-9]{2})-([0-9]{4})$"));
    if (const auto m = date.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid() && d.year() >= 1900)
            return d;
        return text;
    }
    // "1.250.000", "1.250,5", "-40", "2,5", "0"; not "007", not 16 digits and more
    static const QRegularExpression number(
        QStringLiteral("^(-?)((?:[1-9][0-9]{0,2}(?:\\.[0-9]{3})+)|(?:[1-9][0-9]*)|0)(?:,([0-9]+))?$"));
    if (const auto m = number.match(t); m.hasMatch()) {
        const QString whole = m.captured(2).remove(QLatin1Char('.'));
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
    return (s.isEmpty() ? QStringLiteral("Sheet1") : s).toUtf8();
}

} // namespace

bool writeXlsx(const XlsxTable& table, const QString& path, QString* error)
{
    // Written beside the target under another name, then renamed over it.
    const QFileInfo target(path);
    QString temp;
    {
        QTemporaryFile t(target.absoluteDir().filePath(QStringLiteral(".gudarin-XXXXXX.xlsx")));
        if (!t.open()) {
            *error = t.errorString();
            return false;
        }
        t.setAutoRemove(false);
        temp = t.fileName();
    }
    lxw_error status = LXW_NO_ERROR;
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_FALSE;
        const QByteArray tempName = QFile::encodeName(temp);
        Workbook book;
        book.wb = workbook_new_opt(tempName.constData(), &options);
        if (!book.wb) {
            QFile::remove(temp);
            *error = QStringLiteral("Berkas tidak dapat dibuat.");
            return false;
        }
        lxw_worksheet* ws = workbook_add_worksheet(book.wb, sheetName(table.sheetName).constData());
        lxw_format* bold = workbook_add_format(book.wb);
        format_set_bold(bold);
        lxw_format* heading = workbook_add_format(book.wb);
        format_set_bold(heading);
        format_set_text_wrap(heading);
        format_set_bg_color(heading, 0xD9E1F2);
        format_set_border(heading, LXW_BORDER_THIN);
        format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
        lxw_format* whole = workbook_add_format(book.wb);
        format_set_num_format(whole, "#,##0");
        lxw_format* decimal = workbook_add_format(book.wb);
        format_set_num_format(decimal, "#,##0.00");
        lxw_format* wholeBold = workbook_add_format(book.wb);
        format_set_num_format(wholeBold, "#,##0");
        format_set_bold(wholeBold);
        lxw_format* decimalBold = workbook_add_format(book.wb);
        format_set_num_format(decimalBold, "#,##0.00");
        format_set_bold(decimalBold);
        lxw_format* date = workbook_add_format(book.wb);
        format_set_num_format(date, "dd-mm-yyyy");
        lxw_format* dateBold = workbook_add_format(book.wb);
        format_set_num_format(dateBold, "dd-mm-yyyy");
        format_set_bold(dateBold);

        QList<int> widths;
        auto widen = [&widths](int col, int chars) {
            while (widths.size() <= col)
                widths << 6;
            widths[col] = std::max(widths[col], std::min(chars + 2, 60));
        };
        lxw_row_t r = 0;
        for (const QStringList& row : table.titles) {
            for (int c = 0; c < row.size(); ++c)
                status = worksheet_write_string(ws, r, lxw_col_t(c), row[c].toUtf8().constData(), bold);
            ++r;
        }
        for (const QStringList& row : table.headings) {
            for (int c = 0; c < row.size(); ++c) {
                status = worksheet_write_string(ws, r, lxw_col_t(c), row[c].toUtf8().constData(), heading);
                widen(c, int(row[c].size()));
            }
            ++r;
        }
        const lxw_row_t firstData = r;
        for (int i = 0; i < table.rows.size() && status == LXW_NO_ERROR; ++i, ++r) {
            const QStringList& row = table.rows[i];
            const bool isBold = table.boldRows.contains(i);
            for (int c = 0; c < row.size() && status == LXW_NO_ERROR; ++c) {
                const QVariant v = xlsxCellValue(row[c]);
                widen(c, int(row[c].size()));
                if (v.typeId() == QMetaType::Double) {
                    const double d = v.toDouble();
                    const bool frac = std::fabs(d - std::round(d)) > 1e-9;
                    status = worksheet_write_number(ws, r, lxw_col_t(c), d,
                                                    frac ? (isBold ? decimalBold : decimal) : (isBold ? wholeBold : whole));
                } else if (v.typeId() == QMetaType::QDate) {
                    const QDate d = v.toDate();
                    lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                    status = worksheet_write_datetime(ws, r, lxw_col_t(c), &dt, isBold ? dateBold : date);
                } else if (!row[c].isEmpty()) {
                    status = worksheet_write_string(ws, r, lxw_col_t(c), row[c].toUtf8().constData(),
                                                    isBold ? bold : nullptr);
                }
            }
        }
        for (int c = 0; c < widths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
        if (firstData > 0)
            worksheet_freeze_panes(ws, firstData, 0);
        if (status == LXW_NO_ERROR)
            status = workbook_close(book.wb);
        else
            workbook_close(book.wb);
        book.wb = nullptr;
    }
    if (status != LXW_NO_ERROR) {
        QFile::remove(temp);
        *error = QString::fromUtf8(lxw_strerror(status));
        return false;
    }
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
        QMap<qint64, std::vector<const PItem*>> byTop;
        for (const PItem& it : report.pages[p]) {
            if (it.type != PItem::Type::Text || it.band == BandKind::PageFooter)
                continue;
            if (p > 0 && it.band == BandKind::PageHeader)
                continue;
            byTop[qint64(std::lround(it.rect.top()))].push_back(&it);
        }
        for (auto& items : byTop) {
            std::stable_sort(items.begin(), items.end(),
                             [](const PItem* a, const PItem* b) { return a->rect.left() < b->rect.left(); });
            Row row;
            row.band = items.front()->band;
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
    const auto firstData = std::find_if(rows.begin(), rows.end(),
                                        [](const Row& r) { return r.band == BandKind::MasterData; });
    // the heading: the row just above the first data row, when there is one
    // and it is not data itself
    const qsizetype headingAt = firstData == rows.end() || firstData == rows.begin()
        ? -1 : (firstData - rows.begin()) - 1;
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
    return writeXlsx(xlsxTable(report), path, error);
}

} // namespace reports
