#include "shell/AppContext.h"
#include "data/ResultSet.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

namespace {

std::shared_ptr<const ResultSet> makeResult(const QStringList& columns, const QList<QStringList>& rows)
{
    auto rs = std::make_shared<ResultSet>();
    rs->setColumns(columns);
    for (const QStringList& r : rows)
        rs->appendRow(r);
    return rs;
}

// A result of `n` rows: a key, a code and a name of varying length per row.
std::shared_ptr<const ResultSet> makeLargeResult(int n)
{
    auto rs = std::make_shared<ResultSet>();
    rs->setColumns({QStringLiteral("x_uuid"), QStringLiteral("x_kode"), QStringLiteral("x_nama")});
    rs->reserveRows(n);
    for (int i = 0; i < n; ++i) {
        const QByteArray key = QByteArray::number(i).rightJustified(12, 'k');
        const QByteArray code = "K-" + QByteArray::number(i);
        const QByteArray name = "Nama sediaan " + QByteArray(i % 23, 'x');
        const char* cells[] = {key.constData(), code.constData(), name.constData()};
        const unsigned long lengths[] = {(unsigned long)key.size(), (unsigned long)code.size(),
                                         (unsigned long)name.size()};
        rs->appendRow(cells, lengths);
    }
    return rs;
}

QList<GridColumn> threeColumns()
{
    return {GridColumn::key(QStringLiteral("x_uuid"), QStringLiteral("KEY")), GridColumn::number(),
            GridColumn::data(QStringLiteral("KODE"), QStringLiteral("x_kode")),
            GridColumn::data(QStringLiteral("NAMA"), QStringLiteral("x_nama"))};
}

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    // Every cell reads back as written, whatever its length (short cells are
    // copied in other ways than long ones) and wherever it sits in the row;
    // the result notes the longest plain-ASCII cell and the rows holding
    // anything else per column.
    void resultKeepsEveryCell()
    {
        ResultSet rs;
        rs.setColumns({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QList<QStringList> written;
        for (int len = 0; len <= 40; ++len) {
            QString plain;
            for (int i = 0; i < len; ++i)
                plain += QChar(u'a' + (i * 7 + len) % 26);
            const QString other = plain.left(len / 2) + QStringLiteral("\u00C4\t") + plain.mid(len / 2);
            written.append({plain, other, QString(len % 3, QLatin1Char('x'))});
            rs.appendRow(written.last());
        }
        const char* nullCells[] = {"abc", nullptr, ""};
        const unsigned long nullLengths[] = {3, 0, 0};
        rs.appendRow(nullCells, nullLengths);
        written.append({QStringLiteral("abc"), QString(), QString()});

        QCOMPARE(rs.rowCount(), int(written.size()));
        for (int r = 0; r < rs.rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(rs.value(r, c), written[r][c]);
        QCOMPARE(rs.longestPlainCell(0), 40);
        QCOMPARE(rs.longestPlainCell(2), 2);
        QVERIFY(rs.otherRows(0) && rs.otherRows(0)->empty());
        std::vector<int> others;
        for (int r = 0; r <= 40; ++r)
            others.push_back(r);
        QCOMPARE(*rs.otherRows(1), others);
        QCOMPARE(rs.otherRows(3), nullptr);
    }

    // A large result's memory is kept for the next one when it goes: the next
    // result, smaller or larger, reads back its own cells only.
    void resultAfterResult_data()
    {
        QTest::addColumn<int>("firstRows");
        QTest::addColumn<int>("secondRows");
        QTest::newRow("smaller after larger") << 30000 << 7000;
        QTest::newRow("larger after smaller") << 7000 << 30000;
    }
    void resultAfterResult()
    {
        QFETCH(int, firstRows);
        QFETCH(int, secondRows);
        const auto build = [](int rows, char fill) {
            auto rs = std::make_unique<ResultSet>();
            rs->setColumns({QStringLiteral("k"), QStringLiteral("v")});
            for (int i = 0; i < rows; ++i) {
                const QByteArray k = QByteArray::number(i);
                const QByteArray v(i % 37, fill);
                const char* cells[] = {k.constData(), v.constData()};
                const unsigned long lengths[] = {(unsigned long)k.size(), (unsigned long)v.size()};
                rs->appendRow(cells, lengths);
            }
            return rs;
        };
        build(firstRows, 'a').reset();
        const auto second = build(secondRows, 'b');
        QCOMPARE(second->rowCount(), secondRows);
        for (int i = 0; i < secondRows; ++i) {
            QCOMPARE(second->raw(i, 0), QByteArrayView(QByteArray::number(i)));
            QCOMPARE(second->raw(i, 1), QByteArrayView(QByteArray(i % 37, 'b')));
        }
        QCOMPARE(second->longestPlainCell(1), 36);
    }

    // Grid rows map onto the view: row 0 is the header while FixedRows is 1
    // and a plain data row when it is 0; cells keep their grid coordinates.
    void fixedRowMapsToHeader()
    {
        StringGrid g;
        g.setColCount(3);
        g.setRowCount(4);
        g.setFixedRows(1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                g.setCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));

        QCOMPARE(g.model()->rowCount(), 3);
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("1/0"));
        QCOMPARE(g.model()->index(0, 2).data().toString(), QStringLiteral("2/1"));
        QVERIFY(!g.horizontalHeader()->isHidden());

        g.setFixedRows(0);
        QCOMPARE(g.RowCount(), 4);
        QCOMPARE(g.model()->rowCount(), 4);
        QCOMPARE(g.model()->index(0, 1).data().toString(), QStringLiteral("1/0"));
        QCOMPARE(g.model()->index(3, 0).data().toString(), QStringLiteral("0/3"));
        QVERIFY(g.horizontalHeader()->isHidden());
        QCOMPARE(g.Cells(2, 3), QStringLiteral("2/3"));
    }

    // Shrinking drops the cells outside; growing again shows them empty, and
    // the widths of the columns that stayed are kept.
    void shrinkingDropsCellsOutside()
    {
        StringGrid g;
        g.setColCount(3);
        g.setRowCount(3);
        g.setColWidths(0, 55);
        g.setCells(2, 2, QStringLiteral("corner"));
        g.setCells(0, 1, QStringLiteral("stays"));
        g.setColCount(2);
        g.setRowCount(2);
        g.setColCount(3);
        g.setRowCount(3);
        QCOMPARE(g.Cells(2, 2), QString());
        QCOMPARE(g.Cells(0, 1), QStringLiteral("stays"));
        QCOMPARE(g.ColWidths(0), 55);
        QCOMPARE(g.ColWidths(2), g.DefaultColWidth());
    }

    // A bound result is read in place; single writes override it, and a new
    // binding drops the old writes of the data rows but keeps the heading.
    void boundResultAndWrites()
    {
        StringGrid g;
        auto rs =
            makeResult({QStringLiteral("a"), QStringLiteral("b")}, {{QStringLiteral("k1"), QStringLiteral("Ä one")},
                                                                    {QStringLiteral("k2"), QStringLiteral("two")},
                                                                    {QStringLiteral("k3"), QString()}});
        g.setColCount(3);
        g.setRowCount(4);
        g.setCells(0, 0, QStringLiteral("H0"));
        g.setResult(rs, {GridCellSource::resultColumn(0), GridCellSource::rowNumber(), GridCellSource::resultColumn(1)},
                    1);
        QCOMPARE(g.Cells(0, 2), QStringLiteral("k2"));
        QCOMPARE(g.Cells(1, 3), QStringLiteral("3"));
        QCOMPARE(g.Cells(2, 1), QStringLiteral("Ä one"));
        QCOMPARE(g.Cells(2, 3), QString());
        QCOMPARE(g.model()->index(1, 2).data().toString(), QStringLiteral("two"));

        g.setCells(2, 2, QStringLiteral("changed"));
        QCOMPARE(g.Cells(2, 2), QStringLiteral("changed"));
        QCOMPARE(g.model()->index(1, 2).data().toString(), QStringLiteral("changed"));

        g.setResult(rs, {GridCellSource::resultColumn(0), GridCellSource::rowNumber(), GridCellSource::resultColumn(1)},
                    1);
        QCOMPARE(g.Cells(2, 2), QStringLiteral("two"));
        QCOMPARE(g.Cells(0, 0), QStringLiteral("H0"));

        // Fewer grid rows than result rows: the rows cut off stay gone.
        g.setRowCount(2);
        g.setRowCount(4);
        QCOMPARE(g.Cells(0, 1), QStringLiteral("k1"));
        QCOMPARE(g.Cells(0, 2), QString());
    }

    // Data rows take one uniform height at once, however they were sized
    // before; the heading row keeps its own height.
    void dataRowHeights_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("few rows") << 10;
        QTest::newRow("many rows") << 5000;
    }
    void dataRowHeights()
    {
        QFETCH(int, rows);
        StringGrid g;
        g.setDefaultRowHeight(38);
        g.setRowCount(rows + 1);
        g.setRowHeights(3, 17);
        g.setRowHeights(rows, 44);
        QCOMPARE(g.RowHeights(2), 38);
        QCOMPARE(g.RowHeights(3), 17);

        g.setDataRowHeights(30);
        for (int r : {1, 3, rows / 2, rows})
            QCOMPARE(g.RowHeights(r), 30);
        QCOMPARE(g.RowHeights(0), 38);
        QCOMPARE(g.horizontalHeader()->height(), 38);
        QCOMPARE(g.verticalHeader()->length(), rows * 30);

        g.setRowHeights(0, 28);
        QCOMPARE(g.RowHeights(0), 28);
        QCOMPARE(g.RowHeights(1), 30);
        // Rows added later come in at the data row height.
        g.setRowCount(rows + 3);
        QCOMPARE(g.RowHeights(rows + 2), 30);
    }

    // A click anywhere selects the whole row; Row and the key follow the
    // selection; double-clicking does not edit.
    void clickSelectsWholeRowWithoutEditing()
    {
        AppContext ctx;
        StringGrid g;
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto rs = makeResult({QStringLiteral("x_uuid"), QStringLiteral("x_kode"), QStringLiteral("x_nama")},
                             {{QStringLiteral("u1"), QStringLiteral("A"), QStringLiteral("Satu")},
                              {QStringLiteral("u2"), QStringLiteral("B"), QStringLiteral("Dua")},
                              {QStringLiteral("u3"), QStringLiteral("C"), QStringLiteral("Tiga")}});
        QCOMPARE(loadGridFromResult(ctx, &g, nullptr, rs, threeColumns()), 3);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.selectedKey(), QStringLiteral("u1"));

        const QRect cell = g.visualRect(g.model()->index(1, 3));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.selectedKey(), QStringLiteral("u2"));
        QCOMPARE(g.selectedKey(2), QStringLiteral("B"));
        const QModelIndexList selected = g.selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 4);
        for (const QModelIndex& i : selected)
            QCOMPARE(i.row(), 1);

        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!g.findChild<QLineEdit*>());
        QCOMPARE(g.Cells(3, 2), QStringLiteral("Dua"));

        g.setRow(3);
        QCOMPARE(g.selectedKey(), QStringLiteral("u3"));
        g.setRow(0); // the heading cannot be selected
        QCOMPARE(g.Row(), 3);
    }

    void emptyStateShowsNothing()
    {
        AppContext ctx;
        StringGrid g;
        loadGridFromResult(ctx, &g, nullptr,
                           makeResult({QStringLiteral("x_uuid"), QStringLiteral("x_kode"), QStringLiteral("x_nama")},
                                      {{QStringLiteral("u1"), QStringLiteral("A"), QStringLiteral("Satu")}}),
                           threeColumns());
        KosongkanGrid(&g);
        QCOMPARE(g.ColCount(), 1);
        QCOMPARE(g.RowCount(), 1);
        QCOMPARE(g.FixedRows(), 0);
        QCOMPARE(g.FixedCols(), 0);
        QCOMPARE(g.ColWidths(0), 0);
        QVERIFY(g.horizontalHeader()->isHidden());
        QCOMPARE(g.Cells(0, 0), QString());
        QCOMPARE(g.selectedKey(), QString());
    }

    // The row questions a list asks before acting on its selection: the
    // collapsed empty state and a heading without rows have no data row.
    void rowQuestions_data()
    {
        QTest::addColumn<int>("rows");   // data rows loaded; -1: collapsed by KosongkanGrid
        QTest::addColumn<int>("select"); // grid row asked for (setRow)
        QTest::addColumn<bool>("hasDataRow");
        QTest::addColumn<int>("dataRowCount");
        QTest::addColumn<int>("selectedRow");
        QTest::newRow("collapsed empty state") << -1 << 1 << false << 0 << -1;
        QTest::newRow("heading without rows") << 0 << 1 << false << 0 << -1;
        QTest::newRow("first row after a load") << 3 << 1 << true << 3 << 1;
        QTest::newRow("last row chosen") << 3 << 3 << true << 3 << 3;
    }

    void rowQuestions()
    {
        QFETCH(int, rows);
        QFETCH(int, select);
        QFETCH(bool, hasDataRow);
        QFETCH(int, dataRowCount);
        QFETCH(int, selectedRow);
        StringGrid g;
        if (rows < 0) {
            KosongkanGrid(&g);
        } else {
            g.setColCount(2);
            g.setFixedRows(1);
            g.setRowCount(rows + 1);
        }
        g.setRow(select);
        QCOMPARE(g.hasDataRow(), hasDataRow);
        QCOMPARE(g.dataRowCount(), dataRowCount);
        QCOMPARE(g.selectedRow(), selectedRow);
    }

    // The table of advances gives exactly what QFontMetrics measures, in the
    // grid font at several sizes and in a proportional font (measured directly).
    void textMeterMatchesFontMetrics_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("fixedPitch");
        QFont design = StringGrid::designFont();
        QTest::newRow("design 11px") << design << true;
        QFont pt10 = design;
        pt10.setPointSize(10);
        QTest::newRow("10pt") << pt10 << true;
        QFont pt17 = design;
        pt17.setPointSize(17);
        QTest::newRow("17pt") << pt17 << true;
        QTest::newRow("proportional") << QFont(QStringLiteral("DejaVu Sans"), 12) << false;
    }
    void textMeterMatchesFontMetrics()
    {
        QFETCH(QFont, font);
        QFETCH(bool, fixedPitch);
        QCOMPARE(QFontInfo(font).fixedPitch(), fixedPitch);
        const GridTextMeter meter(font);
        const QFontMetrics fm(font);
        const QStringList texts = {
            QString(),
            QStringLiteral("1"),
            QStringLiteral("PARACETAMOL 500 MG TABLET"),
            QStringLiteral("Rp 12.345,00 (2024-03-15)"),
            QStringLiteral("Café Ñoño ÀÉÎÕÜ ßøå ±×÷ ¼½¾"),
            QStringLiteral("soft\u00ADhyphen"),
            QStringLiteral("tab\there"),
            QStringLiteral("a longer text with a\ttab in it"),
            QStringLiteral("a longer text with a \u007F in it"),
            QStringLiteral("sixteen bytes + \u00E9"),
            QStringLiteral("Ωmega ∑ — “quotes”"),
            QStringLiteral("漢字 mixed"),
            QStringLiteral("emoji \U0001F600 end"),
            QStringLiteral("   leading and trailing   "),
            QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
        };
        for (const QString& t : texts) {
            const int expected = fm.horizontalAdvance(t);
            QCOMPARE(meter.width(t), expected);
            QCOMPARE(meter.widthUtf8(t.toUtf8()), expected);
        }
        for (qint64 n : {0, 7, 10, 99, 100000, 1234567})
            QCOMPARE(meter.widthOfNumber(n), fm.horizontalAdvance(QString::number(n)));
    }

    // Widest text (the heading, a written cell or a bound cell) + 15; an
    // empty column is 15 wide.
    void autoSizeCol()
    {
        AppContext ctx;
        StringGrid g;
        auto rs = makeResult({QStringLiteral("x_uuid"), QStringLiteral("x_kode"), QStringLiteral("x_nama")},
                             {{QStringLiteral("u1"), QStringLiteral("AB"), QStringLiteral("Satu")},
                              {QStringLiteral("u2"), QStringLiteral("ABCDEFGHIJ"), QString()},
                              {QStringLiteral("u3"), QStringLiteral("Ä"), QStringLiteral("Tiga")}});
        QList<GridColumn> cols = threeColumns();
        cols[3].heading = QStringLiteral("A LONG HEADING");
        loadGridFromResult(ctx, &g, nullptr, rs, cols);
        const QFontMetrics fm(g.font());
        QCOMPARE(g.ColWidths(2), fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJ")) + 15);
        QCOMPARE(g.ColWidths(3), fm.horizontalAdvance(QStringLiteral("A LONG HEADING")) + 15);
        QCOMPARE(g.ColWidths(1), fm.horizontalAdvance(QStringLiteral("No.")) + 15);

        g.setCells(3, 2, QStringLiteral("Diganti dengan teks yang lebih panjang"));
        AutoSizeCol(&g, 3);
        QCOMPARE(g.ColWidths(3), fm.horizontalAdvance(QStringLiteral("Diganti dengan teks yang lebih panjang")) + 15);
        // A written cell shorter than the bound text it hides is what counts.
        g.setCells(2, 2, QStringLiteral("x"));
        AutoSizeCol(&g, 2);
        QCOMPARE(g.ColWidths(2), fm.horizontalAdvance(QStringLiteral("KODE")) + 15);

        StringGrid empty;
        empty.setColCount(2);
        empty.setRowCount(3);
        AutoSizeCol(&empty, 1);
        QCOMPARE(empty.ColWidths(1), 15);
    }

    // Fitted widths equal the widest text over every grid row however the
    // cells are found: plain ASCII only, a few other cells (the widest among
    // them), so many other cells that each is measured, rows cut off by a
    // smaller RowCount, a written cell hiding a bound one, and a font whose
    // ASCII characters differ in width.
    void autoSizeMatchesEveryRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("otherEvery"); // every n-th row's name has a non-ASCII character (0: none)
        QTest::addColumn<int>("keptRows");   // RowCount cut to this many data rows (0: all)
        QTest::addColumn<bool>("writeCell");
        QTest::addColumn<bool>("proportional");
        QTest::newRow("plain ASCII") << 3000 << 0 << 0 << false << false;
        QTest::newRow("a few others") << 3000 << 997 << 0 << false << false;
        QTest::newRow("many others") << 12000 << 2 << 0 << false << false;
        QTest::newRow("widest rows cut off") << 3000 << 0 << 1000 << false << false;
        QTest::newRow("written cell") << 3000 << 997 << 0 << true << false;
        QTest::newRow("proportional font") << 3000 << 997 << 0 << false << true;
    }
    void autoSizeMatchesEveryRow()
    {
        QFETCH(int, rows);
        QFETCH(int, otherEvery);
        QFETCH(int, keptRows);
        QFETCH(bool, writeCell);
        QFETCH(bool, proportional);
        auto rs = std::make_shared<ResultSet>();
        rs->setColumns({QStringLiteral("x_uuid"), QStringLiteral("x_kode"), QStringLiteral("x_nama")});
        for (int i = 0; i < rows; ++i) {
            // Names grow with the row, so the widest ones are at the end.
            QString name = QStringLiteral("Nama ") + QString(i * 40 / rows, QLatin1Char('w'));
            if (otherEvery && i % otherEvery == 0)
                name += QString(i % 7 + 1, QChar(0x00DC)) + QStringLiteral("\u6F22");
            rs->appendRow({QString::number(i), QStringLiteral("K-%1").arg(i), name});
        }
        AppContext ctx;
        StringGrid g;
        if (proportional)
            g.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        QCOMPARE(loadGridFromResult(ctx, &g, nullptr, rs, threeColumns(), {GridLoadOptions::Font::Design}), rows);
        if (keptRows)
            g.setRowCount(keptRows + 1);
        if (writeCell)
            g.setCells(3, g.RowCount() - 1, QStringLiteral("x"));
        AutoSizeCols(&g, {1, 2, 3});
        const QFontMetrics fm(g.font());
        for (int col : {1, 2, 3}) {
            int widest = 0;
            for (int r = 0; r < g.RowCount(); ++r)
                widest = std::max(widest, fm.horizontalAdvance(g.Cells(col, r)));
            QCOMPARE(g.ColWidths(col), widest + 15);
        }
    }

    // A reload selects again the row the user was on, by its key wherever it
    // moved; when it is gone, the first of the rows after it still listed,
    // else the nearest one before it; in another list altogether, the first.
    void reloadKeepsTheRow_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("expected");
        const QStringList abcde{"a", "b", "c", "d", "e"};
        QTest::newRow("same list") << abcde << "d" << abcde << "d";
        QTest::newRow("moved") << abcde << "d" << QStringList{"e", "d", "c", "b", "a"} << "d";
        QTest::newRow("row added before") << abcde << "d" << QStringList{"0", "a", "b", "c", "d", "e"} << "d";
        QTest::newRow("gone: the next") << abcde << "c" << QStringList{"a", "b", "d", "e"} << "d";
        QTest::newRow("gone with the next: the one after") << abcde << "b" << QStringList{"a", "d", "e"} << "d";
        QTest::newRow("the last ones gone: the one before") << abcde << "d" << QStringList{"a", "b"} << "b";
        QTest::newRow("another list: the first") << abcde << "d" << QStringList{"x", "y", "z"} << "x";
    }
    void reloadKeepsTheRow()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, selected);
        QFETCH(QStringList, after);
        QFETCH(QString, expected);
        auto rows = [](const QStringList& keys) {
            QList<QStringList> r;
            for (const QString& k : keys)
                r.append({k, QStringLiteral("K-") + k, QStringLiteral("Nama ") + k});
            return makeResult({QStringLiteral("x_uuid"), QStringLiteral("x_kode"), QStringLiteral("x_nama")}, r);
        };
        AppContext ctx;
        StringGrid g;
        QCOMPARE(loadGridFromResult(ctx, &g, nullptr, rows(before), threeColumns()), before.size());
        QCOMPARE(g.Row(), 1);
        g.setRow(int(before.indexOf(selected)) + 1);
        QCOMPARE(loadGridFromResult(ctx, &g, nullptr, rows(after), threeColumns()), after.size());
        QCOMPARE(g.selectedField(QStringLiteral("x_uuid")), expected);
        QCOMPARE(g.selectionModel()->selectedRows().size(), 1);
    }

    // The loader at scale: every row readable, numbered and uniformly high,
    // the widest text found, and a reload with another row height.
    void largeLoad()
    {
        AppContext ctx;
        ctx.GridRowHeight = 26;
        StringGrid g;
        g.resize(800, 600);
        g.show();
        const int n = 100000;
        auto rs = makeLargeResult(n);
        QElapsedTimer t;
        t.start();
        QCOMPARE(loadGridFromResult(ctx, &g, nullptr, rs, threeColumns()), n);
        qInfo("100,000 rows loaded in %lld ms", qint64(t.elapsed()));
        QCOMPARE(g.RowCount(), n + 1);
        QCOMPARE(g.Cells(1, n), QString::number(n));
        QCOMPARE(g.Cells(0, n), QString::number(n - 1).rightJustified(12, QLatin1Char('k')));
        QCOMPARE(g.RowHeights(n), 26);
        const QFontMetrics fm(g.font());
        QCOMPARE(g.ColWidths(1), fm.horizontalAdvance(QString::number(n)) + 15);
        QCOMPARE(g.ColWidths(3),
                 fm.horizontalAdvance(QStringLiteral("Nama sediaan ") + QString(22, QLatin1Char('x'))) + 15);

        ctx.GridRowHeight = 40;
        QCOMPARE(loadGridFromResult(ctx, &g, nullptr, rs, threeColumns()), n);
        QCOMPARE(g.RowHeights(1), 40);
        QCOMPARE(g.RowHeights(n), 40);
        QCOMPARE(g.verticalHeader()->length(), n * 40);
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
