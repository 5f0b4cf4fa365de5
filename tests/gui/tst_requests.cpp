// Daily usage, the LPLPO of a health centre and its verification, and the
// request verification, driven through the real windows as the demo users
// do it, with the refusals the screens make before anything is sent.

#include "tst_trans_kit.h"

#include "ScriptedPreview.h"
#include "reports/Reports.h"

#include "dialogs/TfPilih.h"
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
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <tuple>

using namespace transkit;
using GuiTest::type;
using Kind = Messages::Kind;

// QtTest runs the slots in declaration order on this one object, and the window and its login
// carry over between them. The health-centre slots work on the login made in lplpoOfLastMonth.
// requestVerification works on the pharmacy login of the slot before it.
class TestRequests : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // Registered with the window's reports from printedLplpo onward; init() empties its log.
    ScriptedPreview preview;
    std::unique_ptr<Tdm> dm;
    // Replaced by relogin, which also decides which user the following slots act as.
    std::unique_ptr<TfMain> w;

    // Object name of the card currently in front, used to follow navigation between screens.
    QString active() { return w->activeCard()->objectName(); }
    StringGrid* grid(const QString& name) { return child<StringGrid>(w.get(), name); }
    QLabel* label(const QString& name) { return child<QLabel>(w.get(), name); }
    // Selects a line the way a mouse click would. setRow moves the selection, and the emitted
    // clicked signal also runs whatever handlers the screen attached to it. The model index used
    // is row - 1, one below the grid row, at column 2.
    void select(StringGrid* g, int row)
    {
        g->setRow(row);
        emit g->clicked(g->model()->index(row - 1, 2));
    }
    // The old window is destroyed before the new one is built, so only one window exists at a
    // time. The login must end on the dashboard.
    void relogin(const QString& nip, const QString& pass)
    {
        w.reset();
        w = makeWindow(dm.get(), &msg);
        login(w.get(), nip, pass);
        QCOMPARE(active(), QStringLiteral("cDashboard"));
    }

private slots:
    // One connection serves the whole run, for the direct SQL checks and for every window.
    void initTestCase() { dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg); }
    // Scripted answers and logs from one slot must not leak into the next.
    void init()
    {
        msg.clear();
        preview.shown.clear();
    }

    // ---------------------------------------------------------- health centre

    void lplpoOfLastMonth()
    {
        // Health-centre login; the slots up to the verification menus keep it.
        relogin(kPkmNip, kPkmPass);
        w->runMenuEntry("LPLPO1");
        QCOMPARE(active(), QStringLiteral("cLPLPO"));
        QCOMPARE(w->headerText(), QStringLiteral("LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"));

        // Works on last month's period. In January this is December of the previous year, so both
        // the month index and the year shift.
        const QDate last = QDate::currentDate().addMonths(-1);
        child<QLineEdit>(w.get(), "cLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cLPLPO_btTampilData");
        // Data rows before adding; a grid whose FixedRows is not 1 is counted as holding none.
        const int before = grid("sgLPLPO")->FixedRows() == 1 ? grid("sgLPLPO")->RowCount() - 1 : 0;
        const QString periode = requests_ui::bulan()[last.month() - 1] + u' ' + QString::number(last.year());

        click(w.get(), "cLPLPO_btTambah");
        QCOMPARE(active(), QStringLiteral("cmLPLPO"));
        auto* tahun = child<QLineEdit>(w.get(), "cmLPLPO_edTahun");
        // A two-digit year and a non-number are both refused with the same warning, and the form
        // stays in front.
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
        // With a valid year and month, the LPLPO is added and the list returns with exactly one
        // more row.
        click(w.get(), "cmLPLPO_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data LPLPO berhasil ditambahkan!"});
        QCOMPARE(active(), QStringLiteral("cLPLPO"));
        QCOMPARE(grid("sgLPLPO")->RowCount() - 1, before + 1);

        msg.clear();
        click(w.get(), "cLPLPO_btTambah");
        type(tahun, QString::number(last.year()));
        child<QComboBox>(w.get(), "cmLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        // The same period a second time is refused as already present.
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
        // More than the header and one line, so the filter checked later really narrows the grid.
        QVERIFY(lines->RowCount() > 2);
        QCOMPARE(lines->Cells(12, 0), QStringLiteral("SARAN"));
        QVERIFY(child<QToolButton>(w.get(), "cmLPLPO_detail_btPermintaan")->isEnabled());
        select(lines, 1);
        QVERIFY(label("cLPLPO_detail_lbSaran")->text().contains(QStringLiteral("Rata-rata pemakaian")));
        // The preparation key in column 0 identifies this line again after the grid reloads.
        const QString sed = lines->Cells(0, 1);

        click(w.get(), "cmLPLPO_detail_btPermintaan");
        QCOMPARE(active(), QStringLiteral("cmLPLPO_detail"));
        child<QSpinBox>(w.get(), "cmLPLPO_detail_edPermintaan")->setValue(15);
        // The first save on a line adds a request.
        click(w.get(), "cmLPLPO_detail_btSimpan");
        QCOMPARE(msg.lastText(), QStringLiteral("Data berhasil ditambahkan!"));
        QCOMPARE(active(), QStringLiteral("cLPLPO_detail"));
        // The same line again: the second save updates 15 to 20 instead of adding.
        lines->setRow(findRow(lines, 0, sed));
        click(w.get(), "cmLPLPO_detail_btPermintaan");
        child<QSpinBox>(w.get(), "cmLPLPO_detail_edPermintaan")->setValue(20);
        click(w.get(), "cmLPLPO_detail_btSimpan");
        QCOMPARE(msg.lastText(), QStringLiteral("Data permintaan berhasil diupdate!"));

        // The requested-only filter leaves the header and this one line, with 20 in column 11.
        child<QCheckBox>(w.get(), "cLPLPO_detail_cbPermintaan")->click();
        QCOMPARE(lines->RowCount(), 2);
        QCOMPARE(lines->Cells(11, 1), QStringLiteral("20"));
        QCOMPARE(label("cmLPLPO_detail_lbJumlah")->text(), QStringLiteral("Jumlah data : 1"));

        // the suggestions fill the other requests
        msg.answers = {true};
        // Copying the suggestions, confirmed with yes, fills other lines while the typed 20 is
        // kept.
        click(w.get(), "cLPLPO_detail_btSalinSaran");
        QVERIFY(lines->RowCount() > 2);
        QCOMPARE(lines->Cells(11, findRow(lines, 0, sed)), QStringLiteral("20"));

        // submit
        click(w.get(), "PngSpeedButton11");
        QCOMPARE(active(), QStringLiteral("cLPLPO"));
        grid("sgLPLPO")->setRow(mine);
        msg.clear();
        msg.answers = {true};
        // Submission asks first; the question and the success message come in that order.
        click(w.get(), "PngSpeedButton10");
        QCOMPARE(msg.texts(),
                 (QStringList{"Ajukan LPLPO untuk diverifikasi?", "Data LPLPO berhasil diajukan untuk verifikasi!"}));
        grid("sgLPLPO")->setRow(mine);
        msg.clear();
        click(w.get(), "PngSpeedButton10");
        // A second submission is refused because of the status.
        QCOMPARE(msg.texts(), QStringList{"Data LPLPO sudah berstatus diajukan untuk verifikasi!"});
        click(w.get(), "cLPLPO_btProses");
        // Once submitted, the detail no longer allows typing requests.
        QVERIFY(!child<QToolButton>(w.get(), "cmLPLPO_detail_btPermintaan")->isEnabled());
    }

    // The printed LPLPO of last month: refused until both signatories are
    // chosen; then every line (whatever the grid's filter) with the server's
    // figures and totals, the period and the signatories with their NIP.
    void printedLplpo()
    {
        // From here on the window's documents go to the scripted preview instead of a real window.
        w->context().reports->setPreviewDoor(&preview);
        w->runMenuEntry("LPLPO1");
        const QDate last = QDate::currentDate().addMonths(-1);
        const QString bulan = requests_ui::bulan()[last.month() - 1] + u' ' + QString::number(last.year());
        child<QLineEdit>(w.get(), "cLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cLPLPO_btTampilData");
        const int mine = findRow(grid("sgLPLPO"), 3, bulan);
        QVERIFY(mine > 0);
        grid("sgLPLPO")->setRow(mine);
        const QString lp = grid("sgLPLPO")->Cells(0, mine);
        click(w.get(), "cLPLPO_btProses");
        QCOMPARE(active(), QStringLiteral("cLPLPO_detail"));

        click(w.get(), "cLPLPO_detail_btCetak");
        // With no signatory chosen, printing is refused and nothing reaches the preview.
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu penandatangannya!"});
        QVERIFY(preview.shown.isEmpty());
        pick<TfPilih>(3, QStringLiteral("dr. Ani Suryani"));
        click(w.get(), "cLPLPO_detail_btSpecimen1");
        msg.clear();
        click(w.get(), "cLPLPO_detail_btCetak");
        // With only the first signatory chosen, the print is still refused.
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu penandatangannya!"});
        QVERIFY(preview.shown.isEmpty());
        pick<TfPilih>(3, QStringLiteral("Dewi Anggraeni"));
        click(w.get(), "cLPLPO_detail_btSpecimen2");
        // The second signatory's name lands in its memo.
        QVERIFY(child<QPlainTextEdit>(w.get(), "cLPLPO_detail_mSpecimen2")
                    ->toPlainText()
                    .contains(QStringLiteral("Dewi Anggraeni")));

        // only the requested lines on screen; the print has them all
        auto* only = child<QCheckBox>(w.get(), "cLPLPO_detail_cbPermintaan");
        // The filter is switched on so the comparison below proves the print ignores it.
        if (!only->isChecked())
            only->click();
        msg.clear();
        click(w.get(), "cLPLPO_detail_btCetak");
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QCOMPARE(preview.shown.size(), 1);
        QCOMPARE(preview.last().pdfName, QStringLiteral("LPLPO PKM Bantarwangi ") + bulan + QStringLiteral(".pdf"));
        const QString text = preview.lastText();
        const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
        // The server's figures for this LPLPO: the line count, then seven sums, joined with
        // commas.
        const QStringList sums =
            q(QStringLiteral("SELECT CONCAT_WS(',', COUNT(*), SUM(stok_awal), SUM(stok_masuk), SUM(persediaan),"
                             " SUM(distribusi), SUM(stok_sisa), SUM(stok_optimal), SUM(permintaan))"
                             " FROM lplpo_detail WHERE lplpo_uuid = '%1'")
                  .arg(lp))
                .split(u',');
        QVERIFY(sums.value(0).toInt() > 2);
        // The item count must follow a colon; on failure the start of the text is printed.
        QVERIFY2(text.contains(QStringLiteral("Jumlah item")) && text.contains(QStringLiteral(": ") + sums.value(0)),
                 qPrintable(text.left(600)));
        // Each sum must appear formatted by the Indonesian locale, whose group separator is '.',
        // so 12345 shows as 12.345.
        for (int i = 1; i < sums.size(); ++i)
            QVERIFY2(text.contains(id.toString(sums[i].toLongLong())), qPrintable(sums[i]));
        for (const QString& s :
             {QStringLiteral("LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)"),
              QStringLiteral(": PKM Bantarwangi"), QStringLiteral(": ") + bulan, QStringLiteral("dr. Ani Suryani"),
              QStringLiteral("NIP. 197609112002122002"), QStringLiteral("Dewi Anggraeni, A.Md.Farm."),
              QStringLiteral("NIP. 198502022010012002")})
            QVERIFY2(text.contains(s), qPrintable(s));
        // Turns the filter off again for the steps that follow.
        only->click();

        // another LPLPO is signed anew
        click(w.get(), "PngSpeedButton11");
        click(w.get(), "cLPLPO_btProses");
        // Reopening the detail empties the signatory memos, so the next print is refused again.
        QVERIFY(child<QPlainTextEdit>(w.get(), "cLPLPO_detail_mSpecimen1")->toPlainText().isEmpty());
        msg.clear();
        click(w.get(), "cLPLPO_detail_btCetak");
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu penandatangannya!"});
    }

    void usageWholeBatchThenDelete()
    {
        w->runMenuEntry("Pemakaian1");
        QCOMPARE(active(), QStringLiteral("cPemakaian"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA PEMAKAIAN SEDIAAN / DISTRIBUSI KE SUB UNIT"));
        StringGrid* day = grid("sgPemakaian");
        // Counted the same way as the LPLPO list, so an empty grid counts as zero.
        const int rowsBefore = day->FixedRows() == 1 ? day->RowCount() - 1 : 0;

        click(w.get(), "tabHarian_btTambah");
        QCOMPARE(active(), QStringLiteral("cmPemakaian"));
        click(w.get(), "cmPemakaian_btPilihSediaan");
        // Choosing a preparation before the unit is refused.
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu unit nya!"});
        msg.clear();

        pick<TfPilihUnit>(2, "PKM Bantarwangi");
        click(w.get(), "cmPemakaian_btPilihUnit");
        QCOMPARE(label("cmPemakaian_edNamaUnit")->text(), QStringLiteral("PKM Bantarwangi"));
        // Arranges the next preparation picker to take its first row.
        whenModal<TfPilihSediaan>([](TfPilihSediaan* d) {
            d->sgData->setRow(1);
            d->btPilih->click();
        });
        click(w.get(), "cmPemakaian_btPilihSediaan");
        // The available stock of the chosen batch, also used later to find the saved record.
        const QString stock = label("cmPemakaian_edStok")->text();
        QVERIFY2(stock.toInt() > 0, qPrintable(stock));
        auto* qty = child<QSpinBox>(w.get(), "cmPemakaian_edStokDigunakan");

        click(w.get(), "cmPemakaian_btSimpan");
        // A zero quantity is refused, and so is one above the stock.
        QCOMPARE(msg.texts(), QStringList{"isikan jumlah penggunaan sediaanya!"});
        msg.clear();
        qty->setValue(stock.toInt() + 1);
        click(w.get(), "cmPemakaian_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Stok digunakan tidak boleh melebihi stok tersedia saat ini!"});

        // the whole batch; "another?" yes keeps the unit only
        msg.clear();
        qty->setValue(stock.toInt());
        // The whole stock, with yes to "another?". The form stays open with the unit kept and the
        // preparation and quantity cleared.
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
        // One more row than before.
        QCOMPARE(day->RowCount() - 1, rowsBefore + 1);

        // deleting the newest record gives the stock back
        const int r = findRow(day, 8, stock);
        QVERIFY(r > 0);
        day->setRow(r);
        msg.clear();
        msg.answers = {true};
        click(w.get(), "tabHarian_btHapus");
        // Deleting asks with the permanent-deletion note, then reports success, and the count
        // returns to the earlier value.
        QCOMPARE(msg.texts(),
                 (QStringList{"Hapus pemakaian ini?\r\rNote : Data akan dihapus permanen", "Data berhasil dihapus!"}));
        QCOMPARE(day->RowCount() - 1, rowsBefore);

        // a day without usage: "Hapus" refuses instead of sending an empty key
        child<QDateEdit>(w.get(), "tabHarian_dtPemakaian")->setDate(QDate(2001, 1, 1));
        click(w.get(), "tabHarian_btTampilData");
        QCOMPARE(label("tabHarian_lbJumlah")->text(), QStringLiteral("Jumlah data : 0"));
        msg.clear();
        click(w.get(), "tabHarian_btHapus");
        QCOMPARE(msg.texts(), QStringList{"Tidak ada data yang bisa dihapus!"});

        // The second tab's monitoring grid holds data rows.
        child<QTabWidget>(w.get(), "pgPemakaian")->setCurrentIndex(1);
        QVERIFY(grid("sgPemakaian_monitoring")->RowCount() > 1);
    }

    // The verification menus are the central pharmacy's, "Scoring Vaksin" too.
    void verificationMenusRefusedToAHealthCentre()
    {
        // Still the health-centre login; each of the three entries gets the same refusal.
        for (const char* entry : {"Scoring1", "ScoringBO1", "ScoringVaksin1"}) {
            msg.clear();
            w->runMenuEntry(entry);
            QCOMPARE(msg.texts(), QStringList{"Menu Alokasi hanya untuk unit Instalasi Farmasi pusat saja !"});
        }
    }

    // ---------------------------------------------------------- central pharmacy

    // Working down the lines of an LPLPO: after an approval is saved (or the
    // lines reloaded) the line the verifier was on stays selected, so the next
    // "Tambah" is for it again; the batch picker offers that line's
    // preparation only, another one after a confirmation.
    void lplpoVerificationKeepsTheLine()
    {
        // Pharmacy login, kept by the slots that follow.
        relogin(kFarmasiNip, kFarmasiPass);
        w->runMenuEntry("Scoring1");
        const QDate last = QDate::currentDate().addMonths(-1);
        // Last month's list; the LPLPO from PKM Cikarangsa is opened.
        child<QComboBox>(w.get(), "cScoringLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        child<QLineEdit>(w.get(), "cScoringLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cScoringLPLPO_btTampildata");
        StringGrid* list = grid("cScoringLPLPO_sgScoring");
        list->setRow(findRow(list, 2, QStringLiteral("PKM Cikarangsa")));
        click(w.get(), "cScoringLPLPO_btProses");
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO_detail"));
        StringGrid* lines = grid("cScoringLPLPO_detail_sgData");
        // a line below the first whose preparation the central pharmacy holds
        int row = -1;
        for (int r = 3; r < lines->RowCount() && row < 0; ++r)
            if (q(QStringLiteral(
                      "SELECT COUNT(*) FROM stok_saldo WHERE stok_unit = 'a0000000-0000-4000-8000-000000000001'"
                      " AND stok_qty > 0 AND sed_uuid = '%1'")
                      .arg(lines->Cells(0, r)))
                    .toInt()
                > 0)
                row = r;
        QVERIFY(row > 0);
        // Key and name of the chosen line, checked against the form and the selection after saving
        // and reloading.
        const QString sed = lines->Cells(0, row), nama = lines->Cells(2, row);
        select(lines, row);

        // Tambah opens the approval form for the selected line and names it in the
        // requested-preparation label.
        click(w.get(), "cScoringLPLPO_detail_btTambah");
        QVERIFY(label("cmPersetujuanScoring_lbSediaanDiminta")
                    ->text()
                    .startsWith(QStringLiteral("Sediaan diminta : ") + nama));
        // another preparation only when the verifier confirms it
        const QString other =
            q(QStringLiteral("SELECT s.sed_nama FROM stok_saldo b JOIN master_sediaan s USING (sed_uuid)"
                             " WHERE b.stok_unit = 'a0000000-0000-4000-8000-000000000001' AND b.stok_qty > 0"
                             " AND b.sed_uuid <> '%1' ORDER BY s.sed_nama LIMIT 1")
                  .arg(sed));
        // The confirmation for another preparation is answered no, so nothing is taken and the
        // name stays empty.
        msg.answers = {false};
        whenModal<TfPilihSediaan>([other](TfPilihSediaan* d) {
            d->edKeyword->setText(other);
            d->btCariClick();
            d->sgData->setRow(1);
            d->btPilih->click();
        });
        click(w.get(), "cmPersetujuanScoring_btPilih");
        QCOMPARE(msg.lastKind(), Kind::Confirmation);
        QVERIFY2(msg.lastText().contains(nama), qPrintable(msg.lastText()));
        QVERIFY(label("cmPersetujuanScoring_lbNama")->text().isEmpty());
        msg.clear();
        QStringList offered;
        // Without a keyword the picker offers only the line's preparation, so every listed key
        // must equal sed.
        whenModal<TfPilihSediaan>([&offered](TfPilihSediaan* d) {
            for (int r = 1; r < d->sgData->RowCount(); ++r)
                offered << d->sgData->Cells(0, r);
            d->sgData->setRow(1);
            d->btPilih->click();
        });
        click(w.get(), "cmPersetujuanScoring_btPilih");
        QVERIFY(!offered.isEmpty());
        // QStringList(n, sed) builds n copies of sed to compare against.
        QCOMPARE(offered, QStringList(offered.size(), sed));
        QCOMPARE(label("cmPersetujuanScoring_lbNama")->text(), nama);
        child<QSpinBox>(w.get(), "cmPersetujuanScoring_edJumlah")->setValue(1);
        // Saving 1 returns to the detail with the same row and preparation still selected.
        click(w.get(), "cmPersetujuanScoring_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Nominal persetujuan berhasil disimpan!"});
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO_detail"));
        QCOMPARE(lines->Row(), row);
        QCOMPARE(lines->selectedField(QStringLiteral("sed_uuid")), sed);
        // The next Tambah opens for the same line again.
        click(w.get(), "cScoringLPLPO_detail_btTambah");
        QVERIFY(label("cmPersetujuanScoring_lbSediaanDiminta")
                    ->text()
                    .startsWith(QStringLiteral("Sediaan diminta : ") + nama));
        click(w.get(), "cmPersetujuanScoring_btBatal");
        // Reloading the lines keeps the selection as well.
        click(w.get(), "cScoringLPLPO_detail_btReload");
        QCOMPARE(lines->selectedField(QStringLiteral("sed_uuid")), sed);

        // the approval taken back: the approvals list is empty again
        msg.clear();
        msg.answers = {true};
        // The approval is deleted after a confirmation. The LPLPO is left without approvals, and
        // the next slot relies on that when it expects exactly one after its own save.
        click(w.get(), "cScoringLPLPO_detail_btHapus");
        QCOMPARE(msg.texts().last(), QStringLiteral("Data berhasil dihapus!"));
        QCOMPARE(label("cScoringLPLPO_detail_lbJumlahPersetujuan")->text(), QStringLiteral("Jumlah Data : 0"));
        QCOMPARE(lines->selectedField(QStringLiteral("sed_uuid")), sed);
    }

    void lplpoVerificationApproves()
    {
        // Logs in afresh, so the list and detail are read anew.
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
        // Status in column 5 must still be DIAJUKAN.
        QCOMPARE(list->Cells(5, r), QStringLiteral("DIAJUKAN"));
        list->setRow(r);
        click(w.get(), "cScoringLPLPO_btProses");
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO_detail"));
        StringGrid* lines = grid("cScoringLPLPO_detail_sgData");
        QVERIFY(lines->RowCount() > 1);
        // The column-12 header on the verifier's detail is PERSETUJUAN, not the health centre's
        // SARAN.
        QCOMPARE(lines->Cells(12, 0), QStringLiteral("PERSETUJUAN"));
        const QString sedName = lines->Cells(2, 1);

        click(w.get(), "cScoringLPLPO_detail_btTambah");
        QCOMPARE(active(), QStringLiteral("cmPersetujuanScoring"));
        QVERIFY(
            label("cmPersetujuanScoring_lbSediaanDiminta")->text().startsWith(QStringLiteral("Sediaan diminta : ")));
        // Saving before picking a preparation is refused.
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
        // The stock label with its '.' grouping removed, so "1.250" becomes 1250.
        const int stock = label("cmPersetujuanScoring_lbJumlah")->text().remove(u'.').toInt();
        QVERIFY2(stock >= 1, qPrintable(label("cmPersetujuanScoring_lbJumlah")->text()));
        auto* qty = child<QSpinBox>(w.get(), "cmPersetujuanScoring_edJumlah");
        qty->setValue(stock + 1);
        click(w.get(), "cmPersetujuanScoring_btSimpan");
        // One above the stock is refused.
        QCOMPARE(msg.texts(), QStringList{"Jumlah persetujuan tidak boleh melebihi stok tersedia!"});
        msg.clear();
        qty->setValue(1);
        click(w.get(), "cmPersetujuanScoring_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Nominal persetujuan berhasil disimpan!"});
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO_detail"));
        QCOMPARE(label("cScoringLPLPO_detail_lbJumlahPersetujuan")->text(), QStringLiteral("Jumlah Data : 1"));
        // The approved amount appears in column 12 of that preparation's line.
        QCOMPARE(lines->Cells(12, findRow(lines, 2, sedName)), QStringLiteral("1"));

        // approve: the list shows it approved
        click(w.get(), "PngSpeedButton22");
        // Back on the list, which is reloaded for the same period before the status change.
        QCOMPARE(active(), QStringLiteral("cScoringLPLPO"));
        child<QComboBox>(w.get(), "cScoringLPLPO_cbBulan")->setCurrentIndex(last.month() - 1);
        child<QLineEdit>(w.get(), "cScoringLPLPO_edTahun")->setText(QString::number(last.year()));
        click(w.get(), "cScoringLPLPO_btTampildata");
        list->setRow(findRow(list, 2, QStringLiteral("PKM Cikarangsa")));
        msg.clear();
        msg.answers = {true};
        // Approval through the status menu's MenuItem3, after a confirmation; the list then shows
        // DISETUJUI.
        child<QMenu>(w.get(), "pmStatus_ScoringLPLPO")->findChild<QAction*>("MenuItem3")->trigger();
        QCOMPARE(msg.texts(), QStringList{"Setujui transaksi ini?"});
        QCOMPARE(list->Cells(5, findRow(list, 2, QStringLiteral("PKM Cikarangsa"))), QStringLiteral("DISETUJUI"));

        // an approved LPLPO takes no more approvals: the status is read again
        list->setRow(findRow(list, 2, QStringLiteral("PKM Cikarangsa")));
        // Reopened after approval, the detail reads the status again, and Tambah is refused.
        click(w.get(), "cScoringLPLPO_btProses");
        msg.clear();
        click(w.get(), "cScoringLPLPO_detail_btTambah");
        QCOMPARE(msg.texts(), QStringList{"Data hanya bisa ditambah ketika masih berstatus DIAJUKAN!"});
    }

    void requestVerification()
    {
        // Still the pharmacy login from the previous slot.
        w->runMenuEntry("ScoringBO1");
        QCOMPARE(active(), QStringLiteral("cScoringPermintaan"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA SCORING PERMINTAAN BON OBAT"));
        // Covers requests from the last 40 days.
        child<QDateEdit>(w.get(), "cScoring_dtAwal")->setDate(QDate::currentDate().addDays(-40));
        click(w.get(), "cScoring_btTampilData");
        StringGrid* list = grid("cScoring_sgMaster");
        QVERIFY(list->RowCount() > 1);
        // First row whose status text in column 6 equals s, or -1, which the following QVERIFY
        // rejects.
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
        // For this status, the print panel is shown, adding and deleting approvals are disabled,
        // and the approved total is positive.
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
        // With no approvals the total is 0, the count reads zero and deletion is disabled.
        QCOMPARE(child<QSpinBox>(w.get(), "cScoring_edGrandTotalPersetujuan")->value(), 0);
        QVERIFY(label("cScoring_pnPersetujuan")->text().endsWith(QStringLiteral("JUMLAH DATA : 0")));
        QVERIFY(!child<QToolButton>(w.get(), "cScoring_btHapusPersetujuan")->isEnabled());
        // rejected: no print panel, no approvals
        const int rejected = status(QStringLiteral("3"));
        QVERIFY(rejected > 0);
        select(list, rejected);
        // No print panel and no adding approvals for this status either.
        QVERIFY(!child<QGroupBox>(w.get(), "cScoringPermintaan_pSpecimen")->isVisible());
        QVERIFY(!child<QToolButton>(w.get(), "cScoring_btTambahPersetujuan")->isEnabled());
        // "VAR" only for vaccines
        QVERIFY(!child<QMenu>(w.get(), "pmVaksin")->findChild<QAction*>("VAR1")->isVisible());
    }

    // "Scoring Vaksin": "Tambah" approves the selected requested vaccine on
    // cmPersetujuanVaksin, which shows what was requested and approved so far,
    // offers the rest, asks before another vaccine is used, and refuses what
    // the batch does not hold.
    void vaccineApproval()
    {
        // vaccine batches at the central pharmacy
        const QString vaksin = q(QStringLiteral(
            "SELECT s.sed_nama FROM transaksi_master t JOIN transaksi_detail d USING (trans_uuid)"
            " JOIN master_sediaan s USING (sed_uuid) WHERE t.trans_jenis = 'usul_vaksin' AND t.trans_status = 1"
            " ORDER BY s.sed_nama LIMIT 1"));
        // Another preparation of the vaccine group with a different name, used to test the
        // confirmation.
        const QString lain =
            q(QStringLiteral("SELECT s.sed_nama FROM master_sediaan s JOIN master_jenis j USING (jenis_uuid)"
                             " WHERE j.jenis_kelompok = 'vaksin' AND s.sed_nama <> '%1' ORDER BY 1 LIMIT 1")
                  .arg(vaksin));
        QVERIFY(!vaksin.isEmpty() && !lain.isEmpty());
        // Creates test stock for both vaccines: batch VKS-UJI-1 with 50 units and VKS-UJI-2 with
        // 30. Each gets an opening stock-card entry dated a day back. The first arg fills %1 and
        // %2, the second %3.
        for (auto [nama, batch, qty] :
             {std::tuple{vaksin, QStringLiteral("VKS-UJI-1"), 50}, std::tuple{lain, QStringLiteral("VKS-UJI-2"), 30}})
            QVERIFY(TestServer::instance().sql(
                QStringLiteral(
                    "USE farmasi_kalisora;"
                    "INSERT INTO stok_saldo (stok_uuid, stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, "
                    "sed_hargaperolehan, stok_qty)"
                    " SELECT UUID(), 'a0000000-0000-4000-8000-000000000001', sed_uuid, '%2', '2028-06-30',"
                    " 'c0000000-0000-4000-8000-000000000001', 45000, %3 FROM master_sediaan WHERE sed_nama = '%1';"
                    "INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana, "
                    "sed_hargaperolehan,"
                    " ks_masuk, ks_jenis, ks_stok_uuid, ks_saldo)"
                    " SELECT stok_unit, NOW() - INTERVAL 1 DAY, sed_uuid, sed_batch, sed_ed, sed_sumberdana, "
                    "sed_hargaperolehan,"
                    " stok_qty, 'stok_awal', stok_uuid, stok_qty FROM stok_saldo WHERE sed_batch = '%2';")
                    .arg(nama, batch)
                    .arg(qty)));

        // Logs in after the stock is inserted.
        relogin(kFarmasiNip, kFarmasiPass);
        w->runMenuEntry("ScoringVaksin1");
        QCOMPARE(w->headerText(), QStringLiteral("SCORING PERMINTAAN VAKSIN"));
        child<QDateEdit>(w.get(), "cScoring_dtAwal")->setDate(QDate::currentDate().addDays(-40));
        click(w.get(), "cScoring_btTampilData");
        StringGrid* list = grid("cScoring_sgMaster");
        // The request whose number in column 3 starts with VKS/CKR/.
        const int r = findRow(list, 3, QStringLiteral("VKS/CKR/"));
        QVERIFY(r > 0);
        select(list, r);
        StringGrid* lines = grid("cScoring_sgDetail");
        const int line = findRow(lines, 2, vaksin);
        QVERIFY(line > 0);
        lines->setRow(line);
        // Amount and unit requested, from columns 3 and 4, in the form the approval form shows
        // them.
        const QString diminta = lines->Cells(3, line) + u' ' + lines->Cells(4, line);
        const int requested = lines->Cells(3, line).toInt();
        // Between 6 and 50: then requested - 5 is at least 1, and the whole request fits in the
        // batch of 50.
        QVERIFY(requested > 5 && requested <= 50);

        click(w.get(), "cScoring_btTambahPersetujuan");
        QCOMPARE(active(), QStringLiteral("cmPersetujuanVaksin"));
        QCOMPARE(w->headerText(), QStringLiteral("ISI PERSETUJUAN PERMINTAAN VAKSIN"));
        QCOMPARE(label("cmPersetujuanVaksin_lbVaksin")->text(), vaksin);
        QCOMPARE(label("cmPersetujuanVaksin_lbDiminta")->text(), diminta);
        // Nothing is approved yet, so the label reads 0 and the unit.
        QCOMPARE(label("cmPersetujuanVaksin_lbDisetujui")->text(), QStringLiteral("0 ") + lines->Cells(4, line));
        QVERIFY(label("cmPersetujuanVaksin_lbNomor")->text().startsWith(QStringLiteral("VKS/CKR/")));
        // Saving before picking is refused.
        click(w.get(), "cmPersetujuanVaksin_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Pilih dulu sediaan nya!"});

        // the picker lists vaccines only, the demo's among them
        QStringList listed;
        // Collects each listed key in quotes for an SQL IN list, then closes the picker without
        // choosing.
        whenModal<TfPilihSediaan>([&listed](TfPilihSediaan* d) {
            for (int r = 1; r < d->sgData->RowCount(); ++r)
                listed << QStringLiteral("'") + d->sgData->Cells(0, r) + QStringLiteral("'");
            d->reject();
        });
        click(w.get(), "cmPersetujuanVaksin_btPilih");
        QVERIFY(listed.size() >= 2);
        // None of the listed keys may belong to a preparation outside the vaccine group.
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM master_sediaan s JOIN master_jenis j USING (jenis_uuid)"
                                  " WHERE j.jenis_kelompok <> 'vaksin' AND s.sed_uuid IN (%1)")
                       .arg(listed.join(u','))),
                 QStringLiteral("0"));
        // The demo data also holds vaccine stock in a batch from a transaction numbered like
        // SP/IF/.../VKS.
        QVERIFY(q(QStringLiteral("SELECT COUNT(*) FROM stok_saldo b JOIN transaksi_detail d ON d.sed_uuid = b.sed_uuid"
                                 " AND d.sed_batch = b.sed_batch JOIN transaksi_master t USING (trans_uuid)"
                                 " WHERE t.trans_no LIKE 'SP/IF/%/VKS' AND b.stok_qty > 0"))
                    .toInt()
                > 0);

        // the batch of the test's own stock (the demo data holds vaccines too)
        auto choose = [](const QString& nama) {
            // Searches by name, then selects the row of that name whose batch starts with
            // VKS-UJI-, the test's own stock; the last such row wins.
            whenModal<TfPilihSediaan>([nama](TfPilihSediaan* d) {
                d->edKeyword->setText(nama);
                d->btCariClick();
                for (int r = 1; r < d->sgData->RowCount(); ++r)
                    if (d->sgData->Cells(2, r) == nama && d->sgData->Cells(3, r).startsWith(QStringLiteral("VKS-UJI-")))
                        d->sgData->setRow(r);
                d->btPilih->click();
            });
        };
        // another vaccine only when the verifier confirms it
        msg.clear();
        // Picking the other vaccine asks first; answered no, nothing is taken.
        msg.answers = {false};
        choose(lain);
        click(w.get(), "cmPersetujuanVaksin_btPilih");
        QCOMPARE(msg.lastKind(), Kind::Confirmation);
        QVERIFY(msg.lastText().contains(lain));
        QVERIFY(label("cmPersetujuanVaksin_lbNama")->text().isEmpty());

        // the requested one: the whole request offered, the batch's stock the limit
        msg.clear();
        // The requested vaccine is taken without any message, from batch VKS-UJI-1.
        choose(vaksin);
        click(w.get(), "cmPersetujuanVaksin_btPilih");
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QCOMPARE(label("cmPersetujuanVaksin_lbBatch")->text(), QStringLiteral("VKS-UJI-1"));
        auto* qty = child<QSpinBox>(w.get(), "cmPersetujuanVaksin_edJumlah");
        // The quantity starts at the whole request.
        QCOMPARE(qty->value(), requested);
        // 51 exceeds the batch's 50 and is refused.
        qty->setValue(51);
        click(w.get(), "cmPersetujuanVaksin_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Jumlah persetujuan tidak boleh melebihi stok tersedia!"});
        msg.clear();
        // Zero is refused with its own message.
        qty->setValue(0);
        click(w.get(), "cmPersetujuanVaksin_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Jumlah persetujuan harus lebih dari 0!"});
        msg.clear();
        // Approves 5 less than requested, for example 15 of 20, and returns to the request list
        // showing one approval.
        qty->setValue(requested - 5);
        click(w.get(), "cmPersetujuanVaksin_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Nominal persetujuan berhasil disimpan!"});
        QCOMPARE(active(), QStringLiteral("cScoringPermintaan"));
        QCOMPARE(w->headerText(), QStringLiteral("SCORING PERMINTAAN VAKSIN"));
        QVERIFY(label("cScoring_pnPersetujuan")->text().endsWith(QStringLiteral("JUMLAH DATA : 1")));
        // On the server, the approvals on batch VKS-UJI-1 add up to exactly that amount.
        QCOMPARE(q(QStringLiteral("SELECT SUM(p.sed_qty) FROM scoring_persetujuan p JOIN stok_saldo b"
                                  " ON b.stok_uuid = p.persetujuan_stok_uuid WHERE b.sed_batch = 'VKS-UJI-1'")),
                 QString::number(requested - 5));

        // the same line again: what is approved already, the rest offered;
        // "Batal" records nothing
        lines->setRow(findRow(lines, 2, vaksin));
        // A second Tambah on the same line shows the amount already approved. After picking, the
        // quantity offered is the remainder: requested - (requested - 5) = 5.
        click(w.get(), "cScoring_btTambahPersetujuan");
        QCOMPARE(label("cmPersetujuanVaksin_lbDisetujui")->text(),
                 QStringLiteral("%1 ").arg(requested - 5) + lines->Cells(4, line));
        QVERIFY(label("cmPersetujuanVaksin_lbNama")->text().isEmpty());
        msg.clear();
        choose(vaksin);
        click(w.get(), "cmPersetujuanVaksin_btPilih");
        QCOMPARE(qty->value(), 5);
        // Batal returns to the list without recording anything, so the count stays at one.
        click(w.get(), "cmPersetujuanVaksin_btBatal");
        QCOMPARE(active(), QStringLiteral("cScoringPermintaan"));
        QVERIFY(label("cScoring_pnPersetujuan")->text().endsWith(QStringLiteral("JUMLAH DATA : 1")));
    }
};

QTEST_MAIN(TestRequests)
#include "tst_requests.moc"
