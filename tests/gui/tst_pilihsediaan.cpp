#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "app/Card.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "dialogs/TfPilihSediaan.h"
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

const QStringList kStockOrder{u"A-EARLY"_s, u"A-MID"_s, u"A-LATE"_s, u"A-NOED"_s, u"B-MID"_s};

// Stands in for a caller's screen: the controls the picker writes into,
// and the usage editor's stock reload.
class ProbeCard : public Card {
    Q_OBJECT
public:
    ProbeCard(AppContext& ctx, const QString& name, const QStringList& controls, QWidget* parent)
        : Card(ctx, name, parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (const QString& c : controls) {
            QWidget* w = c.contains(u"_lb"_s) ? static_cast<QWidget*>(new QLabel(this)) : new QLineEdit(this);
            w->setObjectName(c);
            layout->addWidget(w);
        }
    }
    QString text(const QString& control) const
    {
        QWidget* w = findChild<QWidget*>(control);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return u"<no control>"_s;
    }
    int reloads = 0;
public slots:
    void cmPemakaian_btReloadStokClick() { ++reloads; }
};

const QHash<QString, QStringList>& probeControls()
{
    static const QHash<QString, QStringList> controls = {
        {u"cmTransDetail"_s, {u"cmTransDetail_edSediaan"_s, u"cmTransDetail_lbSatuan"_s}},
        {u"cmTransDetail_BonObat"_s, {u"cmTransDetail_BonObat_edSediaan"_s}},
        {u"cmTransDetail_Transfer"_s,
         {u"cmTransDetail_Transfer_edSediaan"_s, u"cmTransDetail_Transfer_edSumberDana"_s,
          u"cmTransDetail_Transfer_edBatch"_s, u"cmTransDetail_Transfer_edKadaluarsa"_s,
          u"cmTransDetail_Transfer_edHarga"_s, u"cmTransDetail_Transfer_edStok"_s}},
        {u"cmPemakaian"_s,
         {u"cmPemakaian_edNamaSediaan"_s, u"cmPemakaian_edBatch"_s, u"cmPemakaian_edSumberDana"_s,
          u"cmPemakaian_edExpired"_s, u"cmPemakaian_edHarga"_s, u"cmPemakaian_edStok"_s}},
        {u"cmPersetujuanScoring"_s,
         {u"cmPersetujuanScoring_lbNama"_s, u"cmPersetujuanScoring_lbBatch"_s, u"cmPersetujuanScoring_lbED"_s,
          u"cmPersetujuanScoring_lbHargaPerolehan"_s, u"cmPersetujuanScoring_lbJumlah"_s,
          u"cmPersetujuanScoring_lbSumbereDana"_s}},
    };
    return controls;
}




QString caption(int count)
{
    return u"Pilih Data Sediaan | Jumlah data %1 "_s.arg(count);
}


} // namespace

class TestPilihSediaan : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    AppContext& ctx() { return w->context(); }
    ProbeCard* probe(const QString& card) { return static_cast<ProbeCard*>(ctx().nav->card(card)); }

    void setKind(const QString& jenis, const QString& unit = kUnit, const QString& usageUnit = QString())
    {
        ctx().screen.cTransMaster_jenis = jenis;
        ctx().session.unit_uuid = unit;
        ctx().screen.cmPemakaian_unit_uuid = usageUnit;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestServer::instance().sql(QString::fromUtf8(kFixture)));
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        for (auto it = probeControls().begin(); it != probeControls().end(); ++it) {
            const QString name = it.key();
            const QStringList controls = it.value();
            w->replaceCardFactory(name, [name, controls](AppContext& c, QWidget* parent) -> Card* {
                return new ProbeCard(c, name, controls, parent);
            });
        }
        ctx().session.unit_jenis = u"i"_s;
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
        QTest::addColumn<int>("letter");        // -1: Cari
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("firstRow");  // empty: not compared; "*": a cell not compared
        QTest::addColumn<int>("rows");              // -1: not compared

        const QStringList cari{"", "No.", "NAMA SEDIAAN", "BATCH", "KADALUARSA", "HARGA @", "JUMLAH", "HARGA TOTAL",
                               "SUMBER DANA", "", "", ""};
        const QList<int> cariW{0, 30, 270, 110, 90, 80, 80, 90, 170, 0, 0, 0};
        const QStringList early{"zq-sed-a", "1", "Asetosal ZQ 80 mg", "A-EARLY", "31-01-2026", "150", "30", "4.500",
                                "ZQ APBD", "zq-dana-1", "30", "150"};
        const QStringList bar{"", "No.", "NAMA SEDIAAN", "BATCH", "KADALUARSA", "HARGA @", "JML", "HARGA TOTAL",
                              "SUMBER DANA", ""};
        QStringList usage = bar;
        usage[6] = u"JUMLAH"_s;
        const QStringList prep{"", "No.", "NAMA SEDIAAN", "JENIS", "SATUAN"};
        const QList<int> prepW{0, 30, 350, 110, 110};
        const int stockCari = int(TfPilihSediaan::Layout::StockCari);
        const int preparation = int(TfPilihSediaan::Layout::Preparation);

        QTest::newRow("alokasi_keluar, Cari") << "alokasi_keluar" << kUnit << "" << -1 << "" << stockCari << cari
                                              << cariW << early << 5;
        for (const char* kind : {"usul_transfer", "usul_penghapusan", "usul_retur", "verifikasi_usul_vaksin",
                                 "verifikasi_usul_bonobat", "verifikasi_usul_lplpo"})
            QTest::newRow(qPrintable(QString::fromLatin1(kind) + u", Cari"_s))
                << kind << kUnit << "" << -1 << "" << stockCari << cari << cariW << early << 5;
        QTest::newRow("pemakaian, Cari: the usage unit's stock")
            << "pemakaian" << kOtherUnit << kUnit << -1 << "" << stockCari << cari << cariW << early << 5;
        QTest::newRow("alokasi_keluar, letter B")
            << "alokasi_keluar" << kUnit << "" << 2 << "" << int(TfPilihSediaan::Layout::StockBar) << bar
            << QList<int>{0, 30, 270, 110, 90, 80, 50, 90, 100, 0}
            << QStringList{"zq-sed-b", "1", "Bisakodil ZQ 5 mg", "B-MID", "15-03-2027", "1251", "10", "*",
                           "ZQ DAK", "zq-dana-2"}
            << 1;
        QTest::newRow("pemakaian, letter A: the usage unit's stock")
            << "pemakaian" << kOtherUnit << kUnit << 1 << "" << int(TfPilihSediaan::Layout::UsageBar) << usage
            << QList<int>{0, 30, 350, 110, 80, 80, 50, 90, 100, 0}
            << QStringList{"zq-sed-a", "1", "Asetosal ZQ 80 mg", "A-EARLY", "31-01-2026", "150", "30", "4.500",
                           "ZQ APBD", "zq-dana-1"}
            << 4;
        QTest::newRow("pemakaian, letter B, other unit")
            << "pemakaian" << kUnit << kOtherUnit << 2 << "" << int(TfPilihSediaan::Layout::UsageBar) << usage
            << QList<int>{0, 30, 350, 110, 80, 80, 50, 90, 100, 0}
            << QStringList{"zq-sed-b", "1", "Bisakodil ZQ 5 mg", "B-OTHER", "09-09-2027", "300", "7", "2.100",
                           "ZQ APBD", "zq-dana-1"}
            << 1;
        for (const char* kind : {"usul_penghapusan", "verifikasi_usul_bonobat", "pengadaan"})
            QTest::newRow(qPrintable(QString::fromLatin1(kind) + u", letter A: catalogue"_s))
                << kind << kUnit << "" << 1 << "" << preparation << prep << prepW << QStringList{} << -1;
        QTest::newRow("pengadaan, Cari") << "pengadaan" << kUnit << "" << -1 << "ZQ" << preparation << prep << prepW
                                         << QStringList{"zq-sed-a", "1", "Asetosal ZQ 80 mg", "ZQ Obat", "ZQ Tablet"}
                                         << 3;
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
        TfPilihSediaan d(ctx());
        if (letter >= 0) {
            d.BG1ButtonClicked(letter);
        } else {
            type(d.edKeyword, keyword);
            d.btCariClick();
        }
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'|')));
        const StringGrid* g = d.sgData;
        QCOMPARE(int(d.layout()), layout);
        QCOMPARE(GuiTest::gridRow(g, 0), headings);
        QCOMPARE(GuiTest::colWidths(g), widths);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(d.windowTitle(), caption(g->RowCount() - 1));
        if (rows >= 0)
            QCOMPARE(g->RowCount(), rows + 1);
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
        for (int r = 1; r < g->RowCount(); r += qMax(1, (g->RowCount() - 1) / 4))
            QCOMPARE(g->RowHeights(r), 22);
    }

    // Within one preparation the batch that expires first comes first;
    // used-up batches are not listed; every row carries its raw quantity
    // and price for the approval editor.
    void stockListedEarliestExpiryFirst()
    {
        setKind(u"alokasi_keluar"_s);
        TfPilihSediaan d(ctx());
        const StringGrid* g = d.sgData;
        QCOMPARE(GuiTest::gridColumn(g, 3), kStockOrder);
        QCOMPARE(GuiTest::gridColumn(g, 4), (QStringList{"31-01-2026", "01-01-2027", "30-06-2028", "", "15-03-2027"}));
        QCOMPARE(GuiTest::gridColumn(g, 6), (QStringList{"30", "40", "1.200", "5", "10"}));
        QCOMPARE(GuiTest::gridColumn(g, 10), (QStringList{"30", "40", "1200", "5", "10"}));
        QCOMPARE(GuiTest::gridColumn(g, 11), (QStringList{"150", "175", "150", "150", "1251"}));
        QCOMPARE(GuiTest::gridColumn(g, 5), (QStringList{"150", "175", "150", "150", "1.250,50"}));
        QCOMPARE(GuiTest::gridColumn(g, 1), (QStringList{"1", "2", "3", "4", "5"}));
    }

    // A load without rows shows nothing and counts 0; the grid then has no
    // row to pick.
    void emptyList()
    {
        setKind(u"usul_transfer"_s);
        TfPilihSediaan d(ctx());
        QCOMPARE(d.windowTitle(), caption(5));
        type(d.edKeyword, u"Captopril ZQ"_s);
        QTest::keyClick(d.edKeyword, Qt::Key_Return);
        QCOMPARE(d.windowTitle(), caption(0));
        QCOMPARE(d.sgData->ColCount(), 2);
        QCOMPARE(d.sgData->RowCount(), 1);
        QCOMPARE(d.sgData->FixedRows(), 0);
        QCOMPARE(GuiTest::colWidths(d.sgData), (QList<int>{0, 0}));
        QCOMPARE(int(d.layout()), int(TfPilihSediaan::Layout::Empty));
        d.pemanggil = u"cmTransDetail_Transfer_edSediaan"_s;
        ctx().screen.cmTransDetail_Transfer_sediaan_uuid = u"old"_s;
        d.show();
        d.btPilihClick();
        QCOMPARE(msg.texts(), QStringList{u"Tidak ada data yang bisa dipilih!"_s});
        QVERIFY(d.isVisible());
        QVERIFY(!d.picked());
        QCOMPARE(ctx().screen.cmTransDetail_Transfer_sediaan_uuid, u"old"_s);
    }

    // Enter searches; Up and Down move the selection and stop at the ends.
    void keywordKeys()
    {
        setKind(u"alokasi_keluar"_s);
        TfPilihSediaan d(ctx());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.sgData->Row(), 1);
        QTest::keyClick(d.edKeyword, Qt::Key_Up);
        QCOMPARE(d.sgData->Row(), 1);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(d.edKeyword, Qt::Key_Down);
        QCOMPARE(d.sgData->Row(), 5);
        QTest::keyClick(d.edKeyword, Qt::Key_Up);
        QCOMPARE(d.sgData->Row(), 4);
        QCOMPARE(d.sgData->Cells(3, d.sgData->Row()), u"A-NOED"_s);
        type(d.edKeyword, u"Bisakodil"_s);
        QTest::keyClick(d.edKeyword, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(GuiTest::gridColumn(d.sgData, 3), QStringList{u"B-MID"_s});
        QCOMPARE(d.windowTitle(), caption(1));
    }

    // The procurement line editor: the first list is the letter "A"; a
    // keyword with Enter replaces it; Pilih fills the preparation, empties
    // the funding source and shows the unit of measure.
    void openFromProcurementLine()
    {
        setKind(u"pengadaan"_s);
        ctx().screen.cmTransDetail_sumberdana_uuid = u"old"_s;
        QString firstCaption;
        QStringList firstNames;
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            firstCaption = d->windowTitle();
            firstNames = GuiTest::gridColumn(d->sgData, 2);
            type(d->edKeyword, u"ZQ"_s);
            QTest::keyClick(d->edKeyword, Qt::Key_Return);
            d->sgData->setRow(2);
            QTest::mouseClick(d->btPilih, Qt::LeftButton);
        });
        QVERIFY(TfPilihSediaan::open(ctx(), u"cmTransDetail_edSediaan"_s, w.get()));
        QCOMPARE(firstCaption, caption(firstNames.size()));
        QVERIFY(!firstNames.isEmpty());
        for (const QString& n : firstNames)
            QVERIFY2(n.startsWith(u'A', Qt::CaseInsensitive), qPrintable(n));
        ProbeCard* p = probe(u"cmTransDetail"_s);
        QCOMPARE(p->text(u"cmTransDetail_edSediaan"_s), u"Bisakodil ZQ 5 mg"_s);
        QCOMPARE(ctx().screen.cmTransDetail_sediaan_uuid, u"zq-sed-b"_s);
        QCOMPARE(ctx().screen.cmTransDetail_sumberdana_uuid, QString());
        QCOMPARE(p->text(u"cmTransDetail_lbSatuan"_s), u"ZQ Tablet"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // The outgoing line editor: the list of creation only, caption "Pilih
    // Sediaan"; the natural pick (first row) is the batch expiring first.
    void openFromTransferLine()
    {
        setKind(u"alokasi_keluar"_s);
        QString shownCaption;
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            shownCaption = d->windowTitle();
            const QRect cell = d->sgData->visualRect(d->sgData->model()->index(0, 2));
            QTest::mouseClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QVERIFY(TfPilihSediaan::open(ctx(), u"cmTransDetail_Transfer_edSediaan"_s, w.get()));
        QCOMPARE(shownCaption, u"Pilih Sediaan"_s);
        ProbeCard* p = probe(u"cmTransDetail_Transfer"_s);
        const QString e = u"cmTransDetail_Transfer_"_s;
        QCOMPARE(p->text(e + u"edSediaan"_s), u"Asetosal ZQ 80 mg"_s);
        QCOMPARE(ctx().screen.cmTransDetail_Transfer_sediaan_uuid, u"zq-sed-a"_s);
        QCOMPARE(p->text(e + u"edSumberDana"_s), u"ZQ APBD"_s);
        QCOMPARE(ctx().screen.cmTransDetail_Transfer_sumberdana_uuid, u"zq-dana-1"_s);
        QCOMPARE(p->text(e + u"edBatch"_s), u"A-EARLY"_s);
        QCOMPARE(p->text(e + u"edKadaluarsa"_s), u"31-01-2026"_s);
        QCOMPARE(p->text(e + u"edHarga"_s), u"150"_s);
        QCOMPARE(p->text(e + u"edStok"_s), u"30"_s);
    }

    // The usage editor: its unit's stock, then its stock reload runs.
    void openFromUsage()
    {
        setKind(u"pemakaian"_s, kOtherUnit, kUnit);
        ProbeCard* p = probe(u"cmPemakaian"_s);
        p->reloads = 0;
        int rows = 0;
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            rows = d->sgData->RowCount() - 1;
            d->sgData->setRow(3);
            d->btPilihClick();
        });
        QVERIFY(TfPilihSediaan::open(ctx(), u"cmPemakaian_edNama"_s, w.get()));
        QCOMPARE(rows, 5);
        QCOMPARE(p->text(u"cmPemakaian_edNamaSediaan"_s), u"Asetosal ZQ 80 mg"_s);
        QCOMPARE(ctx().screen.cmPemakaian_sediaan_uuid, u"zq-sed-a"_s);
        QCOMPARE(p->text(u"cmPemakaian_edBatch"_s), u"A-LATE"_s);
        QCOMPARE(p->text(u"cmPemakaian_edSumberDana"_s), u"ZQ APBD"_s);
        QCOMPARE(ctx().screen.cmPemakaian_sumberdana_uuid, u"zq-dana-1"_s);
        QCOMPARE(p->text(u"cmPemakaian_edExpired"_s), u"30-06-2028"_s);
        QCOMPARE(p->text(u"cmPemakaian_edHarga"_s), u"150"_s);
        QCOMPARE(p->text(u"cmPemakaian_edStok"_s), u"1.200"_s);
        QCOMPARE(p->reloads, 1);
    }

    // The approval entry: the batch's shown values, and its quantity and
    // price as whole numbers.
    void openFromApproval()
    {
        setKind(u"verifikasi_usul_lplpo"_s);
        GuiTest::onModal<TfPilihSediaan>([](TfPilihSediaan* d) {
            d->sgData->setRow(5);
            d->btPilihClick();
        });
        QVERIFY(TfPilihSediaan::open(ctx(), u"cmPersetujuanScoring_lbNama"_s, w.get()));
        ProbeCard* p = probe(u"cmPersetujuanScoring"_s);
        const QString e = u"cmPersetujuanScoring_"_s;
        QCOMPARE(p->text(e + u"lbNama"_s), u"Bisakodil ZQ 5 mg"_s);
        QCOMPARE(ctx().screen.cmPersetujuanScoring_sed_uuid, u"zq-sed-b"_s);
        QCOMPARE(p->text(e + u"lbBatch"_s), u"B-MID"_s);
        QCOMPARE(p->text(e + u"lbED"_s), u"15-03-2027"_s);
        QCOMPARE(p->text(e + u"lbHargaPerolehan"_s), u"1.250,50"_s);
        QCOMPARE(p->text(e + u"lbJumlah"_s), u"10"_s);
        QCOMPARE(p->text(e + u"lbSumbereDana"_s), u"ZQ DAK"_s);
        QCOMPARE(ctx().screen.cmPersetujuanScoring_sumberdana_uuid, u"zq-dana-2"_s);
        QCOMPARE(ctx().screen.cmPersetujuanScoring_jumlah, u"10"_s);
        QCOMPARE(ctx().screen.cmPersetujuanScoring_hargasatuan, u"1251"_s);
    }

    // The request line editor: letter "A" of the catalogue, then Pilih.
    void openFromRequestLine()
    {
        setKind(u"usul_bonobat"_s);
        QString shownCaption;
        GuiTest::onModal<TfPilihSediaan>([&](TfPilihSediaan* d) {
            shownCaption = d->windowTitle();
            type(d->edKeyword, u"Asetosal ZQ"_s);
            d->btCariClick();
            d->btPilihClick();
        });
        QVERIFY(TfPilihSediaan::open(ctx(), u"cmTransDetail_BonObat_edSediaan"_s, w.get()));
        QVERIFY2(shownCaption.startsWith(u"Pilih Data Sediaan | Jumlah data "_s), qPrintable(shownCaption));
        QCOMPARE(probe(u"cmTransDetail_BonObat"_s)->text(u"cmTransDetail_BonObat_edSediaan"_s),
                 u"Asetosal ZQ 80 mg"_s);
        QCOMPARE(ctx().screen.cmTransDetail_BonObat_sediaan_uuid, u"zq-sed-a"_s);
    }

    // A caller that the table does not name: the dialog closes, nothing is written.
    void unknownCaller()
    {
        setKind(u"alokasi_keluar"_s);
        ctx().screen.cmTransDetail_Transfer_sediaan_uuid = u"old"_s;
        GuiTest::onModal<TfPilihSediaan>([](TfPilihSediaan* d) { d->btPilihClick(); });
        QVERIFY(!TfPilihSediaan::open(ctx(), u"cmTransDetail_Transfer"_s, w.get()));
        QCOMPARE(ctx().screen.cmTransDetail_Transfer_sediaan_uuid, u"old"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // With the server away the list and the caption stay as they were.
    void serverAway()
    {
        setKind(u"alokasi_keluar"_s);
        TfPilihSediaan d(ctx());
        TestServer::instance().stop();
        d.BG1ButtonClicked(2);
        const QStringList said = msg.texts();
        QVERIFY(TestServer::instance().start());
        QCOMPARE(said, QStringList{u"Gagal terhubung ke Sistem !"_s});
        QCOMPARE(d.windowTitle(), caption(5));
        QCOMPARE(GuiTest::gridColumn(d.sgData, 3), kStockOrder);
        QCOMPARE(d.sgData->ColCount(), 12);
    }
};

QTEST_MAIN(TestPilihSediaan)
#include "tst_pilihsediaan.moc"
