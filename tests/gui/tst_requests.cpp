// Daily usage, the LPLPO of a health centre and its verification, and the
// request verification, driven through the real windows as the demo users
// do it, with the refusals the screens make before anything is sent.

#include "tst_trans_kit.h"

#include "dialogs/TfPilihSediaan.h"
#include "dialogs/TfPilihUnit.h"
#include "screens/requests/RequestsUi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace transkit;
using GuiTest::type;
using Kind = Messages::Kind;

class TestRequests : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    QString active() { return w->activeCard()->objectName(); }
    StringGrid* grid(const QString& name) { return child<StringGrid>(w.get(), name); }
    QLabel* label(const QString& name) { return child<QLabel>(w.get(), name); }
    void select(StringGrid* g, int row)
    {
        g->setRow(row);
        emit g->clicked(g->model()->index(row - 1, 2));
    }
    void relogin(const QString& nip, const QString& pass)
    {
        w.reset();
        w = makeWindow(dm.get(), &msg);
        login(w.get(), nip, pass);
        QCOMPARE(active(), QStringLiteral("cDashboard"));
    }

private slots:
    void initTestCase() { dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg); }
    void init() { msg.clear(); }

    // ---------------------------------------------------------- health centre

    void lplpoOfLastMonth()
    {
        relogin(kPkmNip, kPkmPass);
        w->runMenuEntry("LPLPO1");
        QCOMPARE(active(), QStringLiteral("cLPLPO"));
        QCOMPARE(w->headerText(), QStringLiteral("LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"));

        const QDate last = QDate::currentDate().addMonths(-1);
        child<QLineEdit>(w.get(), "cLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cLPLPO_btTampilData");
        const int before = grid("sgLPLPO")->FixedRows() == 1 ? grid("sgLPLPO")->RowCount() - 1 : 0;
        const QString periode = requests_ui::bulan()[last.month() - 1] + u' ' + QString::number(last.year());

        click(w.get(), "cLPLPO_btTambah");
        QCOMPARE(active(), QStringLiteral("cmLPLPO"));
        auto* tahun = child<QLineEdit>(w.get(), "cmLPLPO_edTahun");
        for (const QString& bad : {QStringLiteral("26"), QStringLiteral("abcd")}) {
            msg.clear();
            type(tahun, bad);
            click(w.get(), "cmLPLPO_btSimpan");
            QCOMPARE(msg.texts(), QStringList{"Isikan tahunnya!"});
            QCOMPARE(msg.lastKind(), Kind::Warning);
            QCOMPARE(active(), QStringLiteral("cmLPLPO"));
        }
        msg.clear();
        type(tahun, QString::number(last.year()));
        child<QComboBox>(w.get(), "cmLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        click(w.get(), "cmLPLPO_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data LPLPO berhasil ditambahkan!"});
        QCOMPARE(active(), QStringLiteral("cLPLPO"));
        QCOMPARE(grid("sgLPLPO")->RowCount() - 1, before + 1);

        msg.clear();
        click(w.get(), "cLPLPO_btTambah");
        type(tahun, QString::number(last.year()));
        child<QComboBox>(w.get(), "cmLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        click(w.get(), "cmLPLPO_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Pengajuan LPLPO ini sudah ada di sistem!"});
        click(w.get(), "BitBtn16");

        // the new LPLPO's lines, a request typed on one of them
        const int mine = findRow(grid("sgLPLPO"), 3, periode);
        QVERIFY(mine > 0);
        QCOMPARE(grid("sgLPLPO")->Cells(5, mine), QStringLiteral("DRAFT"));
        grid("sgLPLPO")->setRow(mine);
        click(w.get(), "cLPLPO_btProses");
        QCOMPARE(active(), QStringLiteral("cLPLPO_detail"));
        StringGrid* lines = grid("sgLPLPO_detail");
        QVERIFY(lines->RowCount() > 2);
        QCOMPARE(lines->Cells(12, 0), QStringLiteral("SARAN"));
        QVERIFY(child<QToolButton>(w.get(), "cmLPLPO_detail_btPermintaan")->isEnabled());
        select(lines, 1);
        QVERIFY(label("cLPLPO_detail_lbSaran")->text().contains(QStringLiteral("Rata-rata pemakaian")));
        const QString sed = lines->Cells(0, 1);

        click(w.get(), "cmLPLPO_detail_btPermintaan");
        QCOMPARE(active(), QStringLiteral("cmLPLPO_detail"));
        child<QSpinBox>(w.get(), "cmLPLPO_detail_edPermintaan")->setValue(15);
        click(w.get(), "cmLPLPO_detail_btSimpan");
        QCOMPARE(msg.lastText(), QStringLiteral("Data berhasil ditambahkan!"));
        QCOMPARE(active(), QStringLiteral("cLPLPO_detail"));
        lines->setRow(findRow(lines, 0, sed));
        click(w.get(), "cmLPLPO_detail_btPermintaan");
        child<QSpinBox>(w.get(), "cmLPLPO_detail_edPermintaan")->setValue(20);
        click(w.get(), "cmLPLPO_detail_btSimpan");
        QCOMPARE(msg.lastText(), QStringLiteral("Data permintaan berhasil diupdate!"));

        child<QCheckBox>(w.get(), "cLPLPO_detail_cbPermintaan")->click();
        QCOMPARE(lines->RowCount(), 2);
        QCOMPARE(lines->Cells(11, 1), QStringLiteral("20"));
        QCOMPARE(label("cmLPLPO_detail_lbJumlah")->text(), QStringLiteral("Jumlah data : 1"));

        // the suggestions fill the other requests
        msg.answers = {true};
        click(w.get(), "cLPLPO_detail_btSalinSaran");
        QVERIFY(lines->RowCount() > 2);
        QCOMPARE(lines->Cells(11, findRow(lines, 0, sed)), QStringLiteral("20"));

        // submit
        click(w.get(), "PngSpeedButton11");
        QCOMPARE(active(), QStringLiteral("cLPLPO"));
        grid("sgLPLPO")->setRow(mine);
        msg.clear();
        msg.answers = {true};
        click(w.get(), "PngSpeedButton10");
        QCOMPARE(msg.texts(), (QStringList{"Ajukan LPLPO untuk diverifikasi?", "Data LPLPO berhasil diajukan untuk verifikasi!"}));
        grid("sgLPLPO")->setRow(mine);
        msg.clear();
        click(w.get(), "PngSpeedButton10");
        QCOMPARE(msg.texts(), QStringList{"Data LPLPO sudah berstatus diajukan untuk verifikasi!"});
        click(w.get(), "cLPLPO_btProses");
        QVERIFY(!child<QToolButton>(w.get(), "cmLPLPO_detail_btPermintaan")->isEnabled());
    }

    void usageWholeBatchThenDelete()
    {
        w->runMenuEntry("Pemakaian1");
        QCOMPARE(active(), QStringLiteral("cPemakaian"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA PEMAKAIAN SEDIAAN / DISTRIBUSI KE SUB UNIT"));
        StringGrid* day = grid("sgPemakaian");
        const int rowsBefore = day->FixedRows() == 1 ? day->RowCount() - 1 : 0;

        click(w.get(), "tabHarian_btTambah");
        QCOMPARE(active(), QStringLiteral("cmPemakaian"));
        click(w.get(), "cmPemakaian_btPilihSediaan");
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu unit nya!"});
        msg.clear();

        pick<TfPilihUnit>(2, "PKM Bantarwangi");
        click(w.get(), "cmPemakaian_btPilihUnit");
        QCOMPARE(label("cmPemakaian_edNamaUnit")->text(), QStringLiteral("PKM Bantarwangi"));
        whenModal<TfPilihSediaan>([](TfPilihSediaan* d) {
            d->sgData->setRow(1);
            d->btPilih->click();
        });
        click(w.get(), "cmPemakaian_btPilihSediaan");
        const QString stock = label("cmPemakaian_edStok")->text();
        QVERIFY2(stock.toInt() > 0, qPrintable(stock));
        auto* qty = child<QSpinBox>(w.get(), "cmPemakaian_edStokDigunakan");

        click(w.get(), "cmPemakaian_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"isikan jumlah penggunaan sediaanya!"});
        msg.clear();
        qty->setValue(stock.toInt() + 1);
        click(w.get(), "cmPemakaian_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Stok digunakan tidak boleh melebihi stok tersedia saat ini!"});

        // the whole batch; "another?" yes keeps the unit only
        msg.clear();
        qty->setValue(stock.toInt());
        msg.answers = {true};
        click(w.get(), "cmPemakaian_btSimpan");
        QCOMPARE(msg.texts(), (QStringList{"Data berhasil ditambahkan!", "Tambah pemakaian lainnya?"}));
        QCOMPARE(active(), QStringLiteral("cmPemakaian"));
        QCOMPARE(label("cmPemakaian_edNamaUnit")->text(), QStringLiteral("PKM Bantarwangi"));
        QVERIFY(label("cmPemakaian_edNamaSediaan")->text().isEmpty());
        QCOMPARE(qty->value(), 0);
        click(w.get(), "cmPemakaian_btBatal");
        QCOMPARE(active(), QStringLiteral("cPemakaian"));
        click(w.get(), "tabHarian_btTampilData");
        QCOMPARE(day->RowCount() - 1, rowsBefore + 1);

        // deleting the newest record gives the stock back
        const int r = findRow(day, 8, stock);
        QVERIFY(r > 0);
        day->setRow(r);
        msg.clear();
        msg.answers = {true};
        click(w.get(), "tabHarian_btHapus");
        QCOMPARE(msg.texts(), (QStringList{"Hapus pemakaian ini?\r\rNote : Data akan dihapus permanen", "Data berhasil dihapus!"}));
        QCOMPARE(day->RowCount() - 1, rowsBefore);

        // a day without usage: "Hapus" refuses instead of sending an empty key
        child<QDateEdit>(w.get(), "tabHarian_dtPemakaian")->setDate(QDate(2001, 1, 1));
        click(w.get(), "tabHarian_btTampilData");
        QCOMPARE(label("tabHarian_lbJumlah")->text(), QStringLiteral("Jumlah data : 0"));
        msg.clear();
        click(w.get(), "tabHarian_btHapus");
        QCOMPARE(msg.texts(), QStringList{"Tidak ada data yang bisa dihapus!"});

        child<QTabWidget>(w.get(), "pgPemakaian")->setCurrentIndex(1);
        QVERIFY(grid("sgPemakaian_monitoring")->RowCount() > 1);
    }

    // The verification menus are the central pharmacy's, "Scoring Vaksin" too.
    void verificationMenusRefusedToAHealthCentre()
    {
        for (const char* entry : {"Scoring1", "ScoringBO1", "ScoringVaksin1"}) {
            msg.clear();
            w->runMenuEntry(entry);
            QCOMPARE(msg.texts(), QStringList{"Menu Alokasi hanya untuk unit Instalasi Farmasi pusat saja !"});
        }
    }

    // ---------------------------------------------------------- central pharmacy

    void lplpoVerificationApproves()
    {
        relogin(kFarmasiNip, kFarmasiPass);
        w->runMenuEntry("Scoring1");
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO"));
        const QDate last = QDate::currentDate().addMonths(-1);
        child<QComboBox>(w.get(), "cScoringLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        child<QLineEdit>(w.get(), "cScoringLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cScoringLPLPO_btTampildata");
        StringGrid* list = grid("cScoringLPLPO_sgScoring");
        const int r = findRow(list, 2, QStringLiteral("PKM Cikarangsa"));
        QVERIFY(r > 0);
        QCOMPARE(list->Cells(5, r), QStringLiteral("DIAJUKAN"));
        list->setRow(r);
        click(w.get(), "cScoringLPLPO_btProses");
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO_detail"));
        StringGrid* lines = grid("cScoringLPLPO_detail_sgData");
        QVERIFY(lines->RowCount() > 1);
        QCOMPARE(lines->Cells(12, 0), QStringLiteral("PERSETUJUAN"));
        const QString sedName = lines->Cells(2, 1);

        click(w.get(), "cScoringLPLPO_detail_btTambah");
        QCOMPARE(active(), QStringLiteral("cmPersetujuanScoring"));
        QVERIFY(label("cmPersetujuanScoring_lbSediaanDiminta")->text().startsWith(QStringLiteral("Sediaan diminta : ")));
        click(w.get(), "cmPersetujuanScoring_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu sediaan nya!"});
        msg.clear();
        whenModal<TfPilihSediaan>([sedName](TfPilihSediaan* d) {
            d->edKeyword->setText(sedName);
            d->btCariClick();
            d->sgData->setRow(1);
            d->btPilih->click();
        });
        click(w.get(), "cmPersetujuanScoring_btPilih");
        QCOMPARE(label("cmPersetujuanScoring_lbNama")->text(), sedName);
        const int stock = label("cmPersetujuanScoring_lbJumlah")->text().remove(u'.').toInt();
        QVERIFY2(stock >= 1, qPrintable(label("cmPersetujuanScoring_lbJumlah")->text()));
        auto* qty = child<QSpinBox>(w.get(), "cmPersetujuanScoring_edJumlah");
        qty->setValue(stock + 1);
        click(w.get(), "cmPersetujuanScoring_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Jumlah persetujuan tidak boleh melebihi stok tersedia!"});
        msg.clear();
        qty->setValue(1);
        click(w.get(), "cmPersetujuanScoring_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Nominal persetujuan berhasil disimpan!"});
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO_detail"));
        QCOMPARE(label("cScoringLPLPO_detail_lbJumlahPersetujuan")->text(), QStringLiteral("Jumlah Data : 1"));
        QCOMPARE(lines->Cells(12, findRow(lines, 2, sedName)), QStringLiteral("1"));

        // approve: the list shows it approved
        click(w.get(), "PngSpeedButton22");
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO"));
        child<QComboBox>(w.get(), "cScoringLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        child<QLineEdit>(w.get(), "cScoringLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cScoringLPLPO_btTampildata");
        list->setRow(findRow(list, 2, QStringLiteral("PKM Cikarangsa")));
        msg.clear();
        msg.answers = {true};
        child<QMenu>(w.get(), "pmStatus_ScoringLPLPO")->findChild<QAction*>("MenuItem3")->trigger();
        QCOMPARE(msg.texts(), QStringList{"Setujui transaksi ini?"});
        QCOMPARE(list->Cells(5, findRow(list, 2, QStringLiteral("PKM Cikarangsa"))), QStringLiteral("DISETUJUI"));

        // an approved LPLPO takes no more approvals: the status is read again
        list->setRow(findRow(list, 2, QStringLiteral("PKM Cikarangsa")));
        click(w.get(), "cScoringLPLPO_btProses");
        msg.clear();
        click(w.get(), "cScoringLPLPO_detail_btTambah");
        QCOMPARE(msg.texts(), QStringList{"Data hanya bisa ditambah ketika masih berstatus DIAJUKAN!"});
    }

    void requestVerification()
    {
        w->runMenuEntry("ScoringBO1");
        QCOMPARE(active(), QStringLiteral("cScoringPermintaan"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA SCORING PERMINTAAN BON OBAT"));
        child<QDateEdit>(w.get(), "cScoring_dtAwal")->setDate(QDate::currentDate().addDays(-40));
        click(w.get(), "cScoring_btTampilData");
        StringGrid* list = grid("cScoring_sgMaster");
        QVERIFY(list->RowCount() > 1);
        auto status = [&](const QString& s) {
            for (int r = 1; r < list->RowCount(); ++r)
                if (list->Cells(6, r) == s)
                    return r;
            return -1;
        };
        // approved: print panel, no approvals to change, the memos emptied
        const int approved = status(QStringLiteral("2"));
        QVERIFY(approved > 0);
        select(list, approved);
        QVERIFY(child<QGroupBox>(w.get(), "cScoringPermintaan_pSpecimen")->isVisible());
        QVERIFY(!child<QToolButton>(w.get(), "cScoring_btTambahPersetujuan")->isEnabled());
        QVERIFY(!child<QToolButton>(w.get(), "cScoring_btHapusPersetujuan")->isEnabled());
        QVERIFY(child<QSpinBox>(w.get(), "cScoring_edGrandTotalPersetujuan")->value() > 0);
        // submitted without approvals: the total is 0, not the last request's
        const int submitted = status(QStringLiteral("1"));
        QVERIFY(submitted > 0);
        select(list, submitted);
        QVERIFY(!child<QGroupBox>(w.get(), "cScoringPermintaan_pSpecimen")->isVisible());
        QVERIFY(child<QToolButton>(w.get(), "cScoring_btTambahPersetujuan")->isEnabled());
        QCOMPARE(child<QSpinBox>(w.get(), "cScoring_edGrandTotalPersetujuan")->value(), 0);
        QVERIFY(label("cScoring_pnPersetujuan")->text().endsWith(QStringLiteral("JUMLAH DATA : 0")));
        QVERIFY(!child<QToolButton>(w.get(), "cScoring_btHapusPersetujuan")->isEnabled());
        // rejected: no print panel, no approvals
        const int rejected = status(QStringLiteral("3"));
        QVERIFY(rejected > 0);
        select(list, rejected);
        QVERIFY(!child<QGroupBox>(w.get(), "cScoringPermintaan_pSpecimen")->isVisible());
        QVERIFY(!child<QToolButton>(w.get(), "cScoring_btTambahPersetujuan")->isEnabled());
        // "VAR" only for vaccines
        QVERIFY(!child<QMenu>(w.get(), "pmVaksin")->findChild<QAction*>("VAR1")->isVisible());
    }
};

QTEST_MAIN(TestRequests)
#include "tst_requests.moc"
