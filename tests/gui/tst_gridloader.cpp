#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "ScriptedMessages.h"
#include "TestServer.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QtTest>
#include <list>

namespace {

const QString kList = QStringLiteral("CALL `tgl_list`(:var_n) ");

// A call of a test procedure, declared as the catalogue declares one (no
// columns of its own, never repeated).
calls::Call testCall(const QString& sql, const Params& params)
{
    static std::list<Proc> procs; // the calls point into it
    procs.push_back(Proc{sql, {}});
    return {&procs.back(), params};
}

QList<GridColumn> listColumns()
{
    return {GridColumn::key(QStringLiteral("tgl_uuid")), GridColumn::number(),
            GridColumn::data(QStringLiteral("KODE"), QStringLiteral("tgl_kode")),
            GridColumn::data(QStringLiteral("NAMA SEDIAAN"), QStringLiteral("tgl_nama"), 200),
            GridColumn::data(QStringLiteral("KETERANGAN"), QStringLiteral("tgl_ket"), 150).fixedWidth()};
}

Params rows(int n)
{
    return {{QStringLiteral("var_n"), QString::number(n)}};
}

} // namespace

class TestGridLoader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestServer::instance().sql(QStringLiteral(R"sql(
DROP TABLE IF EXISTS tgl_item;
CREATE TABLE tgl_item (
  pos INT PRIMARY KEY,
  tgl_uuid VARCHAR(36) NOT NULL,
  tgl_kode VARCHAR(20) NOT NULL,
  tgl_nama VARCHAR(100) NOT NULL,
  tgl_ket VARCHAR(200) NOT NULL
) DEFAULT CHARSET = utf8mb4;
INSERT INTO tgl_item VALUES
  (1, 'uuid-aaa', 'OBT-001', 'Paracetamol 500 mg Tablet', 'catatan pertama yang panjang sekali'),
  (2, 'uuid-bbb', 'OBT-002', 'Amoksisilin 500 mg Kapsul', ''),
  (3, 'uuid-ccc', 'OBT-0003', 'Salep Kulit 88 g Tube Kecil Ünik', 'x');
DROP PROCEDURE IF EXISTS tgl_list;
DROP PROCEDURE IF EXISTS tgl_fails;
DROP PROCEDURE IF EXISTS tgl_fails_late;
DELIMITER $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE tgl_list(IN var_n TEXT)
  SQL SECURITY DEFINER
BEGIN
  DECLARE n INT DEFAULT CAST(var_n AS UNSIGNED);
  SELECT tgl_uuid, tgl_kode, tgl_nama, tgl_ket FROM tgl_item ORDER BY pos LIMIT n;
END$$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE tgl_fails(IN var_n TEXT)
  SQL SECURITY DEFINER
BEGIN
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rejected';
END$$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE tgl_fails_late(IN var_n TEXT)
  SQL SECURITY DEFINER
BEGIN
  SELECT tgl_uuid, tgl_kode, tgl_nama, tgl_ket FROM tgl_item ORDER BY pos;
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rejected after the rows';
END$$
DELIMITER ;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tgl_list TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tgl_fails TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tgl_fails_late TO gudarin_pengguna;
)sql")));
    }

    void init()
    {
        messages.clear();
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &messages);
        ctx = std::make_unique<AppContext>();
        ctx->dm = dm.get();
        ctx->messages = &messages;
    }

    void threeRows()
    {
        StringGrid grid;
        QLabel counter(QStringLiteral("Jumlah data : 999 Item"));
        QCOMPARE(loadGrid(*ctx, &grid, &counter, testCall(kList, rows(10)), listColumns()), 3);
        QVERIFY(messages.log.isEmpty());
        QCOMPARE(counter.text(), QStringLiteral("Jumlah data : 3"));

        QCOMPARE(grid.ColCount(), 5);
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.FixedRows(), 1);
        QCOMPARE(grid.FixedCols(), 1);
        QStringList headings;
        for (int c = 0; c < grid.ColCount(); ++c)
            headings << grid.Cells(c, 0);
        QCOMPARE(headings, (QStringList{QString(), QStringLiteral("No."), QStringLiteral("KODE"),
                                        QStringLiteral("NAMA SEDIAAN"), QStringLiteral("KETERANGAN")}));
        QCOMPARE(grid.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("NAMA SEDIAAN"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(grid.Cells(1, r), QString::number(r));
        QCOMPARE(grid.Cells(3, 3), QStringLiteral("Salep Kulit 88 g Tube Kecil Ünik"));
        QCOMPARE(grid.Cells(4, 2), QString());

        QCOMPARE(grid.ColWidths(0), 0);
        grid.setRow(2);
        QCOMPARE(grid.selectedKey(), QStringLiteral("uuid-bbb"));

        // Fitted columns: widest text (heading included) + 15; the fixed one keeps its width.
        const QFontMetrics fm(grid.font());
        QCOMPARE(grid.ColWidths(1), fm.horizontalAdvance(QStringLiteral("No.")) + 15);
        QCOMPARE(grid.ColWidths(2), fm.horizontalAdvance(QStringLiteral("OBT-0003")) + 15);
        QCOMPARE(grid.ColWidths(3), fm.horizontalAdvance(QStringLiteral("Salep Kulit 88 g Tube Kecil Ünik")) + 15);
        QCOMPARE(grid.ColWidths(4), 150);
    }

    void emptyResult()
    {
        StringGrid grid;
        QLabel counter;
        QCOMPARE(loadGrid(*ctx, &grid, &counter, testCall(kList, rows(3)), listColumns()), 3);
        QCOMPARE(loadGrid(*ctx, &grid, &counter, testCall(kList, rows(0)), listColumns()), 0);
        QCOMPARE(counter.text(), QStringLiteral("Jumlah data : 0"));
        QCOMPARE(grid.ColCount(), 1);
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(grid.FixedRows(), 0);
        QCOMPARE(grid.FixedCols(), 0);
        QCOMPARE(grid.ColWidths(0), 0);
        QVERIFY(grid.horizontalHeader()->isHidden());
        QCOMPARE(grid.Cells(0, 0), QString());
        QCOMPARE(grid.selectedKey(), QString());
    }

    // The settings reach the next load: data rows take GridRowHeight while the
    // heading keeps its design height; main-window grids take GridFontSize,
    // selection dialogs keep their design font.
    void settingsApplyOnNextLoad_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<bool>("takesFontSize");
        QTest::newRow("main window") << int(GridLoadOptions::Font::GridFontSize) << true;
        QTest::newRow("selection dialog") << int(GridLoadOptions::Font::Design) << false;
    }
    void settingsApplyOnNextLoad()
    {
        QFETCH(int, font);
        QFETCH(bool, takesFontSize);
        const GridLoadOptions options{GridLoadOptions::Font(font)};
        StringGrid grid;
        grid.setDefaultRowHeight(38);
        QVERIFY(loadGrid(*ctx, &grid, nullptr, testCall(kList, rows(3)), listColumns(), options) == 3);
        QCOMPARE(grid.RowHeights(1), 20);

        ctx->GridRowHeight = 30;
        ctx->GridFontSize = 14;
        QCOMPARE(grid.RowHeights(2), 20); // nothing changes until the next load
        QVERIFY(loadGrid(*ctx, &grid, nullptr, testCall(kList, rows(3)), listColumns(), options) == 3);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(grid.RowHeights(r), 30);
        QCOMPARE(grid.RowHeights(0), 38);
        QCOMPARE(grid.horizontalHeader()->height(), 38);
        if (takesFontSize) {
            QCOMPARE(grid.font().pointSize(), 14);
        } else {
            QCOMPARE(grid.font().pixelSize(), 11);
        }
        // Fitting measures in the font the grid has now.
        QCOMPARE(grid.ColWidths(2), QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("OBT-0003")) + 15);
    }

    // What the user did to the columns is undone by the next load: a hidden
    // key column dragged wider is 0 again, moved columns are back in order.
    void reloadUndoesHandChanges()
    {
        StringGrid grid;
        QVERIFY(loadGrid(*ctx, &grid, nullptr, testCall(kList, rows(3)), listColumns()) == 3);
        grid.horizontalHeader()->resizeSection(0, 60);
        grid.horizontalHeader()->moveSection(3, 1);
        QCOMPARE(grid.ColWidths(0), 60);
        QVERIFY(loadGrid(*ctx, &grid, nullptr, testCall(kList, rows(3)), listColumns()) == 3);
        QCOMPARE(grid.ColWidths(0), 0);
        for (int c = 0; c < grid.ColCount(); ++c)
            QCOMPARE(grid.horizontalHeader()->visualIndex(c), c);
    }

    // Cells are read by result column wherever the column list puts it:
    // reordering the list changes nothing read by name. A name no column
    // shows, the empty name of "No.", and an emptied grid read as empty.
    void selectedFieldFollowsColumnList_data()
    {
        QTest::addColumn<QList<int>>("order"); // positions in listColumns()
        QTest::newRow("as listed") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("reordered") << QList<int>{4, 1, 3, 2, 0};
    }
    void selectedFieldFollowsColumnList()
    {
        QFETCH(QList<int>, order);
        QList<GridColumn> columns;
        for (int i : order)
            columns << listColumns()[i];
        StringGrid grid;
        QVERIFY(loadGrid(*ctx, &grid, nullptr, testCall(kList, rows(3)), columns) == 3);
        grid.setRow(2);
        QCOMPARE(grid.selectedField(QStringLiteral("tgl_uuid")), QStringLiteral("uuid-bbb"));
        QCOMPARE(grid.selectedField(QStringLiteral("tgl_kode")), QStringLiteral("OBT-002"));
        QCOMPARE(grid.selectedField(QStringLiteral("tgl_nama")), QStringLiteral("Amoksisilin 500 mg Kapsul"));
        QCOMPARE(grid.cellByField(QStringLiteral("tgl_kode"), 3), QStringLiteral("OBT-0003"));
        QCOMPARE(grid.selectedField(QStringLiteral("tgl_satuan")), QString());
        QCOMPARE(grid.selectedField(QString()), QString());
        QCOMPARE(grid.cellByField(QString(), 2), QString());

        // A column the user dragged elsewhere is still read by its name.
        grid.horizontalHeader()->moveSection(grid.fieldColumn(QStringLiteral("tgl_kode")), 0);
        QCOMPARE(grid.selectedField(QStringLiteral("tgl_kode")), QStringLiteral("OBT-002"));

        QCOMPARE(loadGrid(*ctx, &grid, nullptr, testCall(kList, rows(0)), columns), 0);
        QCOMPARE(grid.selectedField(QStringLiteral("tgl_uuid")), QString());
        QCOMPARE(grid.cellByField(QStringLiteral("tgl_kode"), 0), QString());
    }

    // A failed call shows the read failure once; a result without a named
    // column is a read failure too. Either way the grid and the counter keep
    // what they showed.
    void failureKeepsGrid_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("procedure raises") << QStringLiteral("CALL `tgl_fails`(:var_n) ") << QStringLiteral("tgl_kode")
                                          << QStringLiteral("Gagal mengambil data!\nrejected");
        QTest::newRow("column missing") << kList << QStringLiteral("tgl_satuan")
                                        << QStringLiteral("Gagal mengambil data!");
    }
    void failureKeepsGrid()
    {
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        StringGrid grid;
        QLabel counter;
        QVERIFY(loadGrid(*ctx, &grid, &counter, testCall(kList, rows(3)), listColumns()) == 3);
        grid.setRow(3);
        const int width = grid.ColWidths(3);

        QList<GridColumn> columns = listColumns();
        columns[2].field = field;
        QCOMPARE(loadGrid(*ctx, &grid, &counter, testCall(sql, rows(1)), columns), -1);
        QCOMPARE(messages.texts(), QStringList{shown});
        QCOMPARE(messages.lastKind(), Messages::Kind::Warning);
        QCOMPARE(counter.text(), QStringLiteral("Jumlah data : 3"));
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.Cells(2, 3), QStringLiteral("OBT-0003"));
        QCOMPARE(grid.ColWidths(3), width);
        QCOMPARE(grid.selectedKey(), QStringLiteral("uuid-ccc"));
        QVERIFY(!dm->isConnected());
    }

    // A reload lets go of the old result before the new rows are read, so a
    // call that fails after its rows came leaves the grid in the empty state
    // (the counter says no rows, nothing holds the old rows); the failure
    // shows once.
    void failureAfterRowsEmptiesGrid()
    {
        StringGrid grid;
        QLabel counter;
        QVERIFY(loadGrid(*ctx, &grid, &counter, testCall(kList, rows(3)), listColumns()) == 3);
        const std::weak_ptr<const ResultSet> old = grid.gridModel()->result();
        QVERIFY(!old.expired());

        QCOMPARE(loadGrid(*ctx, &grid, &counter, testCall(QStringLiteral("CALL `tgl_fails_late`(:var_n) "), rows(3)),
                          listColumns()),
                 -1);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Gagal mengambil data!\nrejected after the rows")});
        QVERIFY(old.expired());
        QCOMPARE(counter.text(), QStringLiteral("Jumlah data : 0"));
        QCOMPARE(grid.ColCount(), 1);
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(grid.FixedRows(), 0);
        QCOMPARE(grid.ColWidths(0), 0);
        QCOMPARE(grid.Cells(0, 0), QString());
        QCOMPARE(grid.selectedKey(), QString());
        QVERIFY(!dm->isConnected());

        // The next load fills it as usual.
        QCOMPARE(loadGrid(*ctx, &grid, &counter, testCall(kList, rows(2)), listColumns()), 2);
        QCOMPARE(grid.Cells(2, 2), QStringLiteral("OBT-002"));
    }

private:
    ScriptedMessages messages;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<AppContext> ctx;
};

QTEST_MAIN(TestGridLoader)
#include "tst_gridloader.moc"
