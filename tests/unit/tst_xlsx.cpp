// The spreadsheet export: how a shown text becomes a cell, and the file as a
// spreadsheet program reads it (the sheet's XML unzipped: cell types, styles,
// the frozen heading).

#include "reports/Xlsx.h"

#include <QDate>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using reports::BandKind;
using reports::TextStyle;

namespace {

// Tests the spreadsheet export: the per-cell decision in xlsxCellValue, writeXlsx from a prepared
// table, xlsxTable and exportXlsx from a laid-out report, and the failure path. The check does not
// trust the writer. It extracts xl/styles.xml and xl/worksheets/sheet1.xml from the written file
// with the external unzip program. readSheet then reads the styles into font-boldness and
// number-format lists, resolves each cell's s index through them, and keeps a map from cell
// reference to type, boldness, format and value. Files go into a QTemporaryDir owned by the test
// object, so they last until the object is destroyed.
QByteArray unzipped(const QString& file, const QString& member)
{
    QProcess p;
    // unzip -p writes the chosen member to standard output instead of to disk.
    p.start(u"unzip"_s, {u"-p"_s, file, member});
    // After a timeout or a non-zero exit the result is empty bytes, so the readers find no
    // elements and the later comparisons fail rather than crash.
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// What the workbook says of one cell: its type attribute, whether its font
// is bold, its number format and its value.
struct Cell {
    // An "s" here marks a shared-string (text) cell; numbers and dates have no t attribute, so
    // this stays empty for them.
    QString t;
    bool bold = false;
    QString format;
    QString v;
};

struct Sheet {
    QHash<QString, Cell> cells;
    QString frozenBelow; // the pane's top-left cell when frozen
};

Sheet readSheet(const QString& file)
{
    // styles: fonts (bold or not), number formats, cell formats
    QList<bool> fontBold;
    // Built-in format ids that a workbook may use without declaring them; any numFmt in styles.xml
    // overwrites or adds entries.
    QHash<int, QString> numFmts = {{0, u"General"_s}, {3, u"#,##0"_s}, {4, u"#,##0.00"_s}};
    QList<QPair<int, int>> xfs; // fontId, numFmtId
    QXmlStreamReader st(unzipped(file, u"xl/styles.xml"_s));
    // Records which list the reader is inside, so font and xf elements are counted only under
    // fonts and cellXfs.
    QString section;
    while (!st.atEnd()) {
        st.readNext();
        if (!st.isStartElement())
            continue;
        const QString n = st.name().toString();
        if (n == u"fonts" || n == u"cellXfs" || n == u"cellStyleXfs")
            section = n;
        else if (n == u"font" && section == u"fonts")
            fontBold << false;
        else if (n == u"b" && section == u"fonts")
            fontBold.last() = true;
        else if (n == u"numFmt")
            numFmts[st.attributes().value(QLatin1String("numFmtId")).toInt()] =
                st.attributes().value(QLatin1String("formatCode")).toString();
        else if (n == u"xf" && section == u"cellXfs")
            xfs << qMakePair(st.attributes().value(QLatin1String("fontId")).toInt(),
                             st.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    Sheet sheet;
    QXmlStreamReader x(unzipped(file, u"xl/worksheets/sheet1.xml"_s));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"pane" && x.attributes().value(QLatin1String("state")) == u"frozen")
            sheet.frozenBelow = x.attributes().value(QLatin1String("topLeftCell")).toString();
        if (x.name() == u"c") {
            // The reference is kept after this element, so the v that follows is stored on the
            // right cell.
            ref = x.attributes().value(QLatin1String("r")).toString();
            Cell c;
            c.t = x.attributes().value(QLatin1String("t")).toString();
            // A cell with no s attribute reads as style 0.
            const int s = x.attributes().value(QLatin1String("s")).toInt();
            // An out-of-range style index leaves the cell not bold and with no format instead of
            // indexing past the list.
            if (s < xfs.size()) {
                c.bold = xfs[s].first < fontBold.size() && fontBold[xfs[s].first];
                c.format = numFmts.value(xfs[s].second);
            }
            sheet.cells[ref] = c;
        }
        if (x.name() == u"v")
            sheet.cells[ref].v = x.readElementText();
    }
    return sheet;
}

// Excel's day number of a date.
QString serial(const QDate& d)
{
    // Counting from 1899-12-30 matches Excel's serial numbers for dates after February 1900; for
    // example, 1900-03-01 is day 61.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

// The temporary directory member gives every test in this object one folder, removed together with
// the object.
class TestXlsx : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void cellValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        // Dots group thousands and a comma marks decimals, so 1.250.000 is 1250000 and 2,5 is 2.5.
        QTest::newRow("grouped thousands") << u"1.250.000"_s << QVariant(1250000.0);
        QTest::newRow("decimal comma") << u"2,5"_s << QVariant(2.5);
        QTest::newRow("negative") << u"-40"_s << QVariant(-40.0);
        QTest::newRow("zero") << u"0"_s << QVariant(0.0);
        QTest::newRow("a date") << u"31-01-2031"_s << QVariant(QDate(2031, 1, 31));
        // A date that does not exist stays text instead of rolling over into March.
        QTest::newRow("no such day stays text") << u"31-02-2031"_s << QVariant(u"31-02-2031"_s);
        // A number with a leading zero would lose that zero, so it stays text.
        QTest::newRow("leading zero stays text") << u"007"_s << QVariant(u"007"_s);
        // Eighteen digits is more than a double holds exactly, so the identifier stays text.
        QTest::newRow("an 18-digit NIP stays text") << u"198001012006041001"_s << QVariant(u"198001012006041001"_s);
        // A group of four digits after a dot is not valid grouping.
        QTest::newRow("broken grouping stays text") << u"1.2345"_s << QVariant(u"1.2345"_s);
        QTest::newRow("with a currency stays text") << u"Rp 1.000"_s << QVariant(u"Rp 1.000"_s);
        QTest::newRow("a percentage stays text") << u"10 %"_s << QVariant(u"10 %"_s);
    }
    void cellValue()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(reports::xlsxCellValue(text), expected);
    }

    void writesTypedCellsAndFreezesTheHeading()
    {
        reports::XlsxTable t;
        t.sheetName = u"RKO: 2025/2026"_s; // characters a sheet name may not hold
        t.titles << QStringList{u"RENCANA KEBUTUHAN OBAT"_s};
        t.headings << QStringList{u"No."_s, u"NAMA SEDIAAN"_s, u"KEBUTUHAN"_s, u"EXPIRED"_s};
        t.rows << QStringList{u"1"_s, u"Parasetamol 500 mg"_s, u"1.250.000"_s, u"31-01-2031"_s}
               << QStringList{u"2"_s, u"Betametason 0,1% Krim"_s, u"2,5"_s, u""_s}
               << QStringList{u""_s, u"JUMLAH"_s, u"1.250.002,5"_s, u""_s};
        // Row index 2 of rows is the JUMLAH line, which lands on sheet row 5 after the title and
        // heading rows.
        t.boldRows << 2;
        const QString path = tmp.filePath(u"typed.xlsx"_s);
        QString err;
        QVERIFY2(reports::writeXlsx(t, path, &err), qPrintable(err));
        const Sheet s = readSheet(path);
        QCOMPARE(s.frozenBelow, u"A3"_s); // below the title and the heading row
        // title and headings: bold text
        QCOMPARE(s.cells[u"A1"_s].t, u"s"_s);
        QVERIFY(s.cells[u"A1"_s].bold);
        QCOMPARE(s.cells[u"C2"_s].t, u"s"_s);
        QVERIFY(s.cells[u"C2"_s].bold);
        // numbers as numbers, grouped
        QCOMPARE(s.cells[u"A3"_s].t, QString());
        QCOMPARE(s.cells[u"A3"_s].v, u"1"_s);
        QCOMPARE(s.cells[u"C3"_s].v, u"1250000"_s);
        QCOMPARE(s.cells[u"C3"_s].format, u"#,##0"_s);
        QVERIFY(!s.cells[u"C3"_s].bold);
        // A value with a fraction gets the two-decimal grouped format instead of #,##0.
        QCOMPARE(s.cells[u"C4"_s].v, u"2.5"_s);
        QCOMPARE(s.cells[u"C4"_s].format, u"#,##0.00"_s);
        // dates as dates
        QCOMPARE(s.cells[u"D3"_s].t, QString());
        // The date is stored as its day serial and shown through a dd-mm-yyyy format.
        QCOMPARE(s.cells[u"D3"_s].v, serial(QDate(2031, 1, 31)));
        QCOMPARE(s.cells[u"D3"_s].format, u"dd-mm-yyyy"_s);
        // names as text; the totals row bold
        QCOMPARE(s.cells[u"B4"_s].t, u"s"_s);
        // C5 is bold only because its row was listed in boldRows; the comma decimal becomes
        // 1250002.5.
        QVERIFY(s.cells[u"C5"_s].bold);
        QCOMPARE(s.cells[u"C5"_s].v, u"1250002.5"_s);
    }

    // A printed report: texts above the first data row are titles, the row
    // just above it the heading; page headers of later pages and page
    // footers are left out.
    void fromAPreparedReport()
    {
        reports::PreparedReport r;
        r.pageSize = QSizeF(1000, 1400);
        TextStyle plain, bold;
        bold.bold = true;
        r.styles = {plain, bold};
        // Builds one positioned text item of a fixed 100 × 20 size, so only band, style, left and
        // top vary between items.
        auto text = [](BandKind band, int style, double left, double top, const QString& s) {
            reports::PItem it;
            it.band = band;
            it.style = style;
            it.rect = QRectF(left, top, 100, 20);
            it.text = s;
            return it;
        };
        r.pages.resize(2);
        // The page-header items are given right column first; the expected heading order NAMA,
        // JUMLAH shows that columns follow the left position, not the item order.
        r.pages[0] = {text(BandKind::ReportTitle, 1, 10, 10, u"BUKU PENERIMAAN"_s),
                      text(BandKind::PageHeader, 1, 200, 50, u"JUMLAH"_s),
                      text(BandKind::PageHeader, 1, 10, 50, u"NAMA"_s),
                      text(BandKind::MasterData, 0, 10, 80, u"Amoksisilin"_s),
                      text(BandKind::MasterData, 0, 200, 80, u"1.200"_s),
                      text(BandKind::PageFooter, 0, 10, 1300, u"Halaman 1"_s)};
        // The repeated page header on page 2 must not become a second heading row, and the page-1
        // footer must not become a data row.
        r.pages[1] = {text(BandKind::PageHeader, 1, 10, 50, u"NAMA"_s),
                      text(BandKind::MasterData, 0, 10, 80, u"Parasetamol"_s),
                      text(BandKind::MasterData, 0, 200, 80, u"300"_s), text(BandKind::Summary, 1, 10, 110, u"TOTAL"_s),
                      text(BandKind::Summary, 1, 200, 110, u"1.500"_s)};
        const reports::XlsxTable t = reports::xlsxTable(r);
        QCOMPARE(t.titles, QList<QStringList>{{u"BUKU PENERIMAAN"_s}});
        QCOMPARE(t.headings, (QList<QStringList>{{u"NAMA"_s, u"JUMLAH"_s}}));
        QCOMPARE(t.rows, (QList<QStringList>{
                             {u"Amoksisilin"_s, u"1.200"_s}, {u"Parasetamol"_s, u"300"_s}, {u"TOTAL"_s, u"1.500"_s}}));
        // The bold Summary band becomes the third data row, index 2, and is marked bold.
        QCOMPARE(t.boldRows, QList<int>{2});

        const QString path = tmp.filePath(u"report.xlsx"_s);
        QString err;
        QVERIFY2(reports::exportXlsx(r, path, &err), qPrintable(err));
        const Sheet s = readSheet(path);
        QCOMPARE(s.frozenBelow, u"A3"_s);
        // The grouped 1.200 from the report reaches the sheet as the number 1200.
        QCOMPARE(s.cells[u"B3"_s].v, u"1200"_s);
        QCOMPARE(s.cells[u"B3"_s].t, QString());
    }

    void failureLeavesNoFile()
    {
        reports::XlsxTable t;
        t.rows << QStringList{u"1"_s};
        QString err;
        // A path in a folder that does not exist makes the write fail, with a message in err and
        // no file left behind.
        QVERIFY(!reports::writeXlsx(t, u"/nonexistent-folder/x.xlsx"_s, &err));
        QVERIFY(!err.isEmpty());
        QVERIFY(!QFile::exists(u"/nonexistent-folder/x.xlsx"_s));
    }
};

// Unlike the appless main above, this creates a core application object before it runs the tests.
QTEST_GUILESS_MAIN(TestXlsx)
#include "tst_xlsx.moc"
