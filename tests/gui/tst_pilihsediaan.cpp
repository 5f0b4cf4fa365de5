/*
 * Tests the preparation picker dialog TfPilihSediaan against a test server loaded with a fixture.
 * Each test sets a transaction kind and units with setKind(), builds the matching SediaanList
 * through list(), and then opens the dialog either directly or through choose(). The tests check
 * the grid layout, row order, formatting, keyboard selection and the row that comes back.
 * initTestCase() must run first, because ctx() dereferences w. init() clears the scripted message
 * log before every test, so each test's message checks see only its own messages.
 */
#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "shell/Card.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "dialogs/TfPilihSediaan.h"
#include "screens/transactions/TransKinds.h"
#include "ui/StringGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using GuiTest::type;

namespace {

// Both ids match fixture units: kUnit holds five batches with stock, and kOtherUnit holds only
// B-OTHER.
const QString kUnit = u"zq-unit-1"_s;
const QString kOtherUnit = u"zq-unit-2"_s;

// Three preparations of our own (the keyword "ZQ" finds only them), stock
// of two of them in a unit of our own, entered out of expiry order; one
// batch is used up, one has no expiry, one belongs to another unit.
const char* kFixture = R"sql(
INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES
  ('zq-unit-1', 'ZQ Unit Uji', 'i'), ('zq-unit-2', 'ZQ Unit Lain', 'i');
INSERT INTO master_jenis (jenis_uuid, jenis_nama) VALUES ('zq-jenis', 'ZQ Obat');
INSERT INTO master_satuan (satuan_uuid, satuan_nama) VALUES ('zq-satuan', 'ZQ Tablet');
INSERT INTO master_sumberdana (dana_uuid, dana_nama) VALUES ('zq-dana-1', 'ZQ APBD'), ('zq-dana-2', 'ZQ DAK');
INSERT INTO master_sediaan (sed_uuid, sed_index, sed_nama, jenis_uuid, satuan_uuid) VALUES
  ('zq-sed-a', 990001, 'Asetosal ZQ 80 mg', 'zq-jenis', 'zq-satuan'),
  ('zq-sed-b', 990002, 'Bisakodil ZQ 5 mg', 'zq-jenis', 'zq-satuan'),
  ('zq-sed-c', 990003, 'Captopril ZQ 25 mg', 'zq-jenis', 'zq-satuan');
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty) VALUES
  ('zq-unit-1', 'zq-sed-a', 'A-LATE',  '2028-06-30', 'zq-dana-1', 150, 1200),
  ('zq-unit-1', 'zq-sed-a', 'A-NOED',  '9999-12-31', 'zq-dana-2', 150, 5),
  ('zq-unit-1', 'zq-sed-b', 'B-MID',   '2027-03-15', 'zq-dana-2', 1250.50, 10),
  ('zq-unit-1', 'zq-sed-a', 'A-EARLY', '2026-01-31', 'zq-dana-1', 150, 30),
  ('zq-unit-1', 'zq-sed-a', 'A-EMPTY', '2025-01-31', 'zq-dana-1', 150, 0),
  ('zq-unit-1', 'zq-sed-a', 'A-MID',   '2027-01-01', 'zq-dana-2', 175, 40),
  ('zq-unit-2', 'zq-sed-b', 'B-OTHER', '2027-09-09', 'zq-dana-1', 300, 7);
)sql";

// Expected BATCH column for kUnit stock. The A batches come first in expiry order, with A-NOED
// (9999-12-31) last and A-EMPTY (quantity 0) left out. B-MID follows as the next preparation.
const QStringList kStockOrder{u"A-EARLY"_s, u"A-MID"_s, u"A-LATE"_s, u"A-NOED"_s, u"B-MID"_s};

// Expected window title for a given row count; the trailing space is part of the expected text.
QString caption(int count)
{
    return u"Pilih Data Sediaan | Jumlah data %1 "_s.arg(count);
}

} // namespace

// QtTest runs the private slots in declaration order, and all of them share the members below.
class TestPilihSediaan : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // dm is declared before w, so w is destroyed first; w is built from dm.get() and must not
    // outlive it.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    // Valid only once initTestCase() has created w.
    AppContext& ctx() { return w->context(); }
    // Read by list(); they are set only through setKind().
    QString kind_, usageUnit_;

    // The unit goes into the session as the logged-in unit, while usageUnit only reaches list().
    // An empty usage unit is the default for kinds that do not use it.
    void setKind(const QString& jenis, const QString& unit = kUnit, const QString& usageUnit = QString())
    {
        kind_ = jenis;
        ctx().session.unit_uuid = unit;
        usageUnit_ = usageUnit;
    }
    // What a screen of the kind set asks the picker for.
    SediaanList list(SediaanList::Load load = SediaanList::Load::Creation)
    {
        // The load defaults to Creation; the tests pass Letter or Keyword to see other openings.
        return TransKinds::sediaanList(kind_, ctx().session, load, usageUnit_);
    }

private slots:
    void initTestCase()
    {
        // The fixture must be in the database before Tdm is built; a false return from sql() fails
        // the whole run.
        QVERIFY(TestServer::instance().sql(QString::fromUtf8(kFixture)));
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        // Matches the unit_jenis 'i' of both fixture units.
        ctx().session.unit_jenis = u"i"_s;
        // Every sampled data row in layoutsByKind is expected to have this height.
        ctx().GridRowHeight = 22;
    }

    void init() { msg.clear(); }

    // The kind picks the list and its layout; Cari and the alphabet bar
    // differ for some kinds. Stock comes from the logged-in unit, or from
    // the usage editor's unit for "pemakaian".
    void layoutsByKind_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("usageUnit");
        // When not -1, the letter is passed to BG1ButtonClicked. In these rows 1 yields names
        // starting with A and 2 yields names starting with B.
        QTest::addColumn<int>("letter"); // -1: Cari
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("firstRow"); // empty: not compared; "*": a cell not compared
        QTest::addColumn<int>("rows");             // -1: not compared

        // The Cari stock layout has 12 columns; the first and last three are hidden with width 0
        // but still carry values.
        const QStringList cari{"",       "No.",         "NAMA SEDIAAN", "BATCH", "KADALUARSA", "HARGA @",
                               "JUMLAH", "HARGA TOTAL", "SUMBER DANA",  "",      "",           ""};
        const QList<int> cariW{0, 30, 270, 110, 90, 80, 80, 90, 170, 0, 0, 0};
        // The total 4.500 is 30 × 150 with a dot as thousands separator; columns 10 and 11 repeat
        // the raw quantity 30 and price 150.
        const QStringList early{"zq-sed-a", "1",     "Asetosal ZQ 80 mg", "A-EARLY",   "31-01-2026", "150",
                                "30",       "4.500", "ZQ APBD",           "zq-dana-1", "30",         "150"};
        // The letter-bar stock layout has 10 columns and heads the quantity column "JML".
        const QStringList bar{"",        "No.", "NAMA SEDIAAN", "BATCH",       "KADALUARSA",
                              "HARGA @", "JML", "HARGA TOTAL",  "SUMBER DANA", ""};
        // The usage layout differs from the bar layout only in the quantity heading.
        QStringList usage = bar;
        usage[6] = u"JUMLAH"_s;
        const QStringList prep{"", "No.", "NAMA SEDIAAN", "JENIS", "SATUAN"};
        const QList<int> prepW{0, 30, 350, 110, 110};
        const int stockCari = int(TfPilihSediaan::Layout::StockCari);
        const int preparation = int(TfPilihSediaan::Layout::Preparation);

        // Five rows: kUnit's six batches minus A-EMPTY; B-OTHER belongs to the other unit.
        QTest::newRow("alokasi_keluar, Cari")
            << "alokasi_keluar" << kUnit << "" << -1 << "" << stockCari << cari << cariW << early << 5;
        for (const char* kind : {"usul_transfer", "usul_penghapusan", "usul_retur", "verifikasi_usul_vaksin",
                                 "verifikasi_usul_bonobat", "verifikasi_usul_lplpo"})
            QTest::newRow(qPrintable(QString::fromLatin1(kind) + u", Cari"_s))
                << kind << kUnit << "" << -1 << "" << stockCari << cari << cariW << early << 5;
        // The logged-in unit is kOtherUnit, yet the five kUnit rows are expected, so stock follows
        // the usage unit.
        QTest::newRow("pemakaian, Cari: the usage unit's stock")
            << "pemakaian" << kOtherUnit << kUnit << -1 << "" << stockCari << cari << cariW << early << 5;
        // Only B-MID matches in kUnit. Its price 1250.50 is expected as 1251 here, and the total
        // cell is not compared.
        QTest::newRow("alokasi_keluar, letter B")
            << "alokasi_keluar" << kUnit << "" << 2 << "" << int(TfPilihSediaan::Layout::StockBar) << bar
            << QList<int>{0, 30, 270, 110, 90, 80, 50, 90, 100, 0}
            << QStringList{"zq-sed-b", "1",      "Bisakodil ZQ 5 mg", "B-MID", "15-03-2027", "1251", "10",
                           "*",        "ZQ DAK", "zq-dana-2"}
            << 1;
        // Four rows: A-EARLY, A-MID, A-LATE and A-NOED, again from the usage unit kUnit.
        QTest::newRow("pemakaian, letter A: the usage unit's stock")
            << "pemakaian" << kOtherUnit << kUnit << 1 << "" << int(TfPilihSediaan::Layout::UsageBar) << usage
            << QList<int>{0, 30, 350, 110, 80, 80, 50, 90, 100, 0}
            << QStringList{"zq-sed-a", "1",     "Asetosal ZQ 80 mg", "A-EARLY",  "31-01-2026", "150",
                           "30",       "4.500", "ZQ APBD",           "zq-dana-1"}
            << 4;
        // With the units swapped, only B-OTHER shows; its total 2.100 is 7 × 300.
        QTest::newRow("pemakaian, letter B, other unit")
            << "pemakaian" << kUnit << kOtherUnit << 2 << "" << int(TfPilihSediaan::Layout::UsageBar) << usage
            << QList<int>{0, 30, 350, 110, 80, 80, 50, 90, 100, 0}
            << QStringList{"zq-sed-b", "1",     "Bisakodil ZQ 5 mg", "B-OTHER",  "09-09-2027", "300",
                           "7",        "2.100", "ZQ APBD",           "zq-dana-1"}
            << 1;
        // Catalogue rows compare only layout, headings and widths, plus the name check for the
        // letter; the first row and the count are not compared.
        for (const char* kind : {"usul_penghapusan", "verifikasi_usul_bonobat", "pengadaan"})
            QTest::newRow(qPrintable(QString::fromLatin1(kind) + u", letter A: catalogue"_s))
                << kind << kUnit << "" << 1 << "" << preparation << prep << prepW << QStringList{} << -1;
        // The keyword "ZQ" finds exactly the three fixture preparations, with Asetosal first.
        QTest::newRow("pengadaan, Cari") << "pengadaan" << kUnit << "" << -1 << "ZQ" << preparation << prep << prepW
                                         << QStringList{"zq-sed-a", "1", "Asetosal ZQ 80 mg", "ZQ Obat", "ZQ Tablet"}
                                         << 3;
        // An empty kind also falls back to the catalogue layout.
        QTest::newRow("no kind, Cari") << "" << kUnit << "" << -1 << "ZQ" << preparation << prep << prepW
                                       << QStringList{"zq-sed-a", "1", "Asetosal ZQ 80 mg", "ZQ Obat", "ZQ Tablet"}
                                       << 3;
    }
    void layoutsByKind()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, unit);
        QFETCH(QString, usageUnit);
        QFETCH(int, letter);
        QFETCH(QString, keyword);
        QFETCH(int, layout);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, firstRow);
        QFETCH(int, rows);
        setKind(jenis, unit, usageUnit);
        // The constructor already loads the rows of the given list; emptyList sees caption(5)
        // right after construction.
        TfPilihSediaan d(ctx(), list());
        if (letter >= 0) {
            d.BG1ButtonClicked(letter);
        } else {
            type(d.edKeyword, keyword);
            d.btCariClick();
        }
        // Neither the letter nor the search may raise a message; on failure all texts are joined
        // into the report.
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'|')));
        const StringGrid* g = d.sgData;
        QCOMPARE(int(d.layout()), layout);
        QCOMPARE(GuiTest::gridRow(g, 0), headings);
        QCOMPARE(GuiTest::colWidths(g), widths);
        QCOMPARE(g->FixedRows(), 1);
        // The count in the caption excludes the heading row.
        QCOMPARE(d.windowTitle(), caption(g->RowCount() - 1));
        if (rows >= 0)
            QCOMPARE(g->RowCount(), rows + 1);
        // A "*" in the expected row copies over the shown cell so it always matches.
        if (!firstRow.isEmpty()) {
            QStringList shown = GuiTest::gridRow(g, 1);
            for (int c = 0; c < qMin(shown.size(), firstRow.size()); ++c)
                if (firstRow[c] == u"*"_s)
                    shown[c] = firstRow[c];
            QCOMPARE(shown, firstRow);
        }
        if (letter > 0) {
            // the letter is the search text: names that start with it
            const QString initial = TfPilihSediaan::itemCaption(letter);
            for (const QString& name : GuiTest::gridColumn(g, 2))
                QVERIFY2(name.startsWith(initial, Qt::CaseInsensitive), qPrintable(name));
        }
        // Samples about four rows spread evenly. For example, RowCount 6 gives step 1 and checks
        // rows 1 to 5, while RowCount 21 gives step 5 and checks rows 1, 6, 11 and 16. qMax keeps
        // the step at least 1 so the loop ends.
        for (int r = 1; r < g->RowCount(); r += qMax(1, (g->RowCount() - 1) / 4))
            QCOMPARE(g->RowHeights(r), 22);
    }

    // Within one preparation the batch that expires first comes first;
    // used-up batches are not listed; every row carries its raw quantity
    // and price for the approval editor.
    void stockListedEarliestExpiryFirst()
    {
        // Uses the default unit kUnit with no usage unit.
        setKind(u"alokasi_keluar"_s);
        TfPilihSediaan d(ctx(), list());
        const StringGrid* g = d.sgData;
        QCOMPARE(GuiTest::gridColumn(g, 3), kStockOrder);
        // A-NOED's 9999-12-31 is expected as an empty expiry cell.
        QCOMPARE(GuiTest::gridColumn(g, 4), (QStringList{"31-01-2026", "01-01-2027", "30-06-2028", "", "15-03-2027"}));
        // The shown quantity uses the thousands separator (1.200), while column 10 keeps 1200.
        QCOMPARE(GuiTest::gridColumn(g, 6), (QStringList{"30", "40", "1.200", "5", "10"}));
        QCOMPARE(GuiTest::gridColumn(g, 10), (QStringList{"30", "40", "1200", "5", "10"}));
        // The price column 11 has 1251 for B-MID, while the shown price in column 5 keeps the
        // decimals as 1.250,50.
        QCOMPARE(GuiTest::gridColumn(g, 11), (QStringList{"150", "175", "150", "150", "1251"}));
        QCOMPARE(GuiTest::gridColumn(g, 5), (QStringList{"150", "175", "150", "150", "1.250,50"}));
        QCOMPARE(GuiTest::gridColumn(g, 1), (QStringList{"1", "2", "3", "4", "5"}));
    }

    // A load without rows shows nothing and counts 0; the grid then has no
    // row to pick.
    void emptyList()
    {
        // With the creation load, usul_transfer lists the five kUnit batches.
        setKind(u"usul_transfer"_s);
        TfPilihSediaan d(ctx(), list());
        QCOMPARE(d.windowTitle(), caption(5));
        // Captopril ZQ has no stock in kUnit, so this search yields no rows.
        type(d.edKeyword, u"Captopril ZQ"_s);
        QTest::keyClick(d.edKeyword, Qt::Key_Return);
        QCOMPARE(d.windowTitle(), caption(0));
        // The empty layout is two zero-width columns with no fixed heading row.
        QCOMPARE(d.sgData->ColCount(), 2);
        QCOMPARE(d.sgData->RowCount(), 1);
        QCOMPARE(d.sgData->FixedRows(), 0);
        QCOMPARE(GuiTest::colWidths(d.sgData), (QList<int>{0, 0}));
        QCOMPARE(int(d.layout()), int(TfPilihSediaan::Layout::Empty));
        // Shown so that the visibility check after Pilih means something.
        d.show();
        // Pilih on an empty grid must warn and leave the dialog open with nothing picked.
        d.btPilihClick();
        QCOMPARE(msg.texts(), QStringList{u"Tidak ada data yang bisa dipilih!"_s});
        QVERIFY(d.isVisible());
        QVERIFY(!d.picked());
    }

    // Enter searches; Up and Down move the selection and stop at the ends.
    void keywordKeys()
    {
        setKind(u"alokasi_keluar"_s);
        TfPilihSediaan d(ctx(), list());
        d.show();
        // Waits until the window is exposed so the key clicks act on a visible dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The selection starts on the first data row, below the heading.
        QCOMPARE(d.sgData->Row(), 1);
        QTest::keyClick(d.edKeyword, Qt::Key_Up);
        QCOMPARE(d.sgData->Row(), 1);
        // Six Down presses from row 1 would pass the five rows; the selection is expected to stop
        // at row 5.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(d.edKeyword, Qt::Key_Down);
        QCOMPARE(d.sgData->Row(), 5);
        QTest::keyClick(d.edKeyword, Qt::Key_Up);
        QCOMPARE(d.sgData->Row(), 4);
        // Row 4 is A-NOED, following kStockOrder.
        QCOMPARE(d.sgData->Cells(3, d.sgData->Row()), u"A-NOED"_s);
        type(d.edKeyword, u"Bisakodil"_s);
        // Enter runs the search and keeps the dialog open.
        QTest::keyClick(d.edKeyword, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(GuiTest::gridColumn(d.sgData, 3), QStringList{u"B-MID"_s});
        QCOMPARE(d.windowTitle(), caption(1));
    }

    // The procurement line editor's opening: the first list is the letter
    // "A"; a keyword with Enter replaces it; Pilih returns the preparation
    // with its unit of measure.
    void chooseFromCatalogue()
    {
        setKind(u"pengadaan"_s);
        QString firstCaption;
        QStringList firstNames;
        // The lambda drives the dialog that choose() opens below and ends it with Pilih.
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            firstCaption = d->windowTitle();
            firstNames = GuiTest::gridColumn(d->sgData, 2);
            type(d->edKeyword, u"ZQ"_s);
            QTest::keyClick(d->edKeyword, Qt::Key_Return);
            // After the "ZQ" search the rows are Asetosal, Bisakodil and Captopril, so row 2 is
            // Bisakodil.
            d->sgData->setRow(2);
            QTest::mouseClick(d->btPilih, Qt::LeftButton);
        });
        // The Letter load is expected to open on the list for the letter A.
        const auto row = TfPilihSediaan::choose(ctx(), list(SediaanList::Load::Letter), w.get());
        QVERIFY(row);
        // The first title must count exactly the names shown in that first list.
        QCOMPARE(firstCaption, caption(firstNames.size()));
        QVERIFY(!firstNames.isEmpty());
        for (const QString& n : firstNames)
            QVERIFY2(n.startsWith(u'A', Qt::CaseInsensitive), qPrintable(n));
        QCOMPARE(row->value(u"sed_nama"_s), u"Bisakodil ZQ 5 mg"_s);
        QCOMPARE(row->value(u"sed_uuid"_s), u"zq-sed-b"_s);
        QCOMPARE(row->value(u"satuan_nama"_s), u"ZQ Tablet"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // The outgoing line editor's opening: the list of creation only, caption
    // "Pilih Sediaan"; the natural pick (first row, by double-click) is the
    // batch expiring first, with the values the list shows.
    void chooseFromStock()
    {
        setKind(u"alokasi_keluar"_s);
        QString shownCaption;
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            shownCaption = d->windowTitle();
            // Clicks, then double-clicks, the name cell of the model's first row; this pick is
            // expected to return A-EARLY.
            const QRect cell = d->sgData->visualRect(d->sgData->model()->index(0, 2));
            QTest::mouseClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
        });
        const auto row = TfPilihSediaan::choose(ctx(), list(), w.get());
        QVERIFY(row);
        // Opened through choose() with the creation load, the title is expected to be plain rather
        // than the counted caption.
        QCOMPARE(shownCaption, u"Pilih Sediaan"_s);
        QCOMPARE(row->value(u"sed_nama"_s), u"Asetosal ZQ 80 mg"_s);
        QCOMPARE(row->value(u"sed_uuid"_s), u"zq-sed-a"_s);
        QCOMPARE(row->value(u"dana_nama"_s), u"ZQ APBD"_s);
        QCOMPARE(row->value(u"sed_sumberdana"_s), u"zq-dana-1"_s);
        QCOMPARE(row->value(u"sed_batch"_s), u"A-EARLY"_s);
        QCOMPARE(row->value(u"ed_formatted"_s), u"31-01-2026"_s);
        QCOMPARE(row->value(u"nilai_perolehan_formatted"_s), u"150"_s);
        QCOMPARE(row->value(u"jumlah_stok_formatted"_s), u"30"_s);
    }

    // For usage: the usage unit's stock by keyword, shown values and the raw
    // quantity and price of the batch.
    void chooseFromUsageStock()
    {
        // The logged-in unit is kOtherUnit and the usage unit is kUnit, opened with the Keyword
        // load.
        setKind(u"pemakaian"_s, kOtherUnit, kUnit);
        int rows = 0;
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            rows = d->sgData->RowCount() - 1;
            // Row 3 is A-LATE; its quantity comes back both formatted (1.200) and raw (1200).
            d->sgData->setRow(3);
            d->btPilihClick();
        });
        auto row = TfPilihSediaan::choose(ctx(), list(SediaanList::Load::Keyword), w.get());
        QVERIFY(row);
        QCOMPARE(rows, 5);
        QCOMPARE(row->value(u"sed_nama"_s), u"Asetosal ZQ 80 mg"_s);
        QCOMPARE(row->value(u"sed_batch"_s), u"A-LATE"_s);
        QCOMPARE(row->value(u"sed_sumberdana"_s), u"zq-dana-1"_s);
        QCOMPARE(row->value(u"ed_formatted"_s), u"30-06-2028"_s);
        QCOMPARE(row->value(u"jumlah_stok_formatted"_s), u"1.200"_s);
        QCOMPARE(row->value(u"jumlah_stok"_s), u"1200"_s);

        // A second pick in the same test switches back to kUnit stock with no usage unit; row 5 is
        // B-MID.
        setKind(u"verifikasi_usul_lplpo"_s);
        GuiTest::onModal<TfPilihSediaan>([](TfPilihSediaan* d) {
            d->sgData->setRow(5);
            d->btPilihClick();
        });
        row = TfPilihSediaan::choose(ctx(), list(), w.get());
        QVERIFY(row);
        QCOMPARE(row->value(u"sed_batch"_s), u"B-MID"_s);
        // The formatted price keeps the decimals, while the raw nilai_perolehan is expected as
        // 1251.
        QCOMPARE(row->value(u"nilai_perolehan_formatted"_s), u"1.250,50"_s);
        QCOMPARE(row->value(u"jumlah_stok"_s), u"10"_s);
        QCOMPARE(row->value(u"nilai_perolehan"_s), u"1251"_s);
    }

    // Closed without a choice: nothing comes back.
    void closedWithoutChoice()
    {
        setKind(u"alokasi_keluar"_s);
        // Rejecting the dialog must make choose() return an empty result without any message.
        GuiTest::onModal<TfPilihSediaan>([](TfPilihSediaan* d) { d->reject(); });
        QVERIFY(!TfPilihSediaan::choose(ctx(), list(), w.get()));
        QVERIFY(msg.log.isEmpty());
    }

    // With the server away the list and the caption stay as they were.
    void serverAway()
    {
        setKind(u"alokasi_keluar"_s);
        // The list is loaded while the server is up; stopping it afterwards makes the letter B
        // query fail.
        TfPilihSediaan d(ctx(), list());
        TestServer::instance().stop();
        d.BG1ButtonClicked(2);
        const QStringList said = msg.texts();
        // The server is restarted right after the messages are captured so the following tests can
        // reach it; a failed start fails this test.
        QVERIFY(TestServer::instance().start());
        QCOMPARE(said, QStringList{u"Gagal terhubung ke Sistem !"_s});
        QCOMPARE(d.windowTitle(), caption(5));
        QCOMPARE(GuiTest::gridColumn(d.sgData, 3), kStockOrder);
        // Twelve columns show the Cari stock layout was kept rather than being switched to the
        // 10-column bar layout.
        QCOMPARE(d.sgData->ColCount(), 12);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPilihSediaan)
#include "tst_pilihsediaan.moc"
