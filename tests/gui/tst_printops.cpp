// The print entries of the transaction list, the request verification and
// the stock opname, through their menus, against the real server, with a
// scripted preview that records what would be shown; and the issue-note
// procedures as the client calls them.

#include "data/Tdm.h"
#include "data/calls/Reports.h"
#include "reports/PrintOps.h"
#include "reports/Reports.h"
#include "ScriptedMessages.h"
#include "ScriptedPreview.h"

#include <QProgressDialog>
#include "TestServer.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

using namespace reports;

namespace {

const QString kTrans = QStringLiteral("e0000000-0000-4000-8000-00000000a001");
const QString kRequest = QStringLiteral("e0000000-0000-4000-8000-00000000a002");
const QString kIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kPKM = QStringLiteral("a0000000-0000-4000-8000-000000000002");

// Clears and rebuilds both fixture transactions on every run, deleting the approvals first because
// they refer to the request through persetujuan_ref. The keys fill %1 to %4 in the order kTrans,
// kRequest, kIF, kPKM. Three issue lines take their quantity from sed_index (10, 20, 30) at a
// hargaperolehan of 1500. The sed_index 4 line has no fund source, expiry 9999-12-31,
// sed_hargasatuan 1000 and atribusi 10. The request gets one approval of 20 at 12500.
const QString kFixture = QStringLiteral(R"sql(
DELETE FROM scoring_persetujuan WHERE persetujuan_ref = '%2';
DELETE FROM transaksi_master WHERE trans_uuid IN ('%1', '%2');
INSERT INTO transaksi_master (trans_uuid, trans_jenis, trans_unit, trans_unit_tujuan, trans_sumberdana, entitas_sumber,
                              trans_date, trans_no, trans_status)
VALUES ('%1', 'alokasi_keluar', '%3', '%4', NULL, 'unit', '2024-03-05 01:01:01', '027/SBBK/IF/III/2024', 2),
       ('%2', 'usul_vaksin', '%4', NULL, '%3', 'unit', '2024-04-02 01:01:01', 'VKS/04/2024', 2);
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty, sed_hargasatuan, atribusi,
                              sed_hargaperolehan)
SELECT '%1', sed_uuid, 'c0000000-0000-4000-8000-000000000001', CONCAT('B', sed_index), '2026-05-31', sed_index * 10,
       0, 0, 1500 FROM master_sediaan WHERE sed_index IN (1, 2, 3);
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_batch, sed_ed, sed_qty, sed_hargasatuan, atribusi, sed_hargaperolehan)
SELECT '%1', sed_uuid, 'NEW1', '9999-12-31', 4, 1000, 10, 0 FROM master_sediaan WHERE sed_index = 4;
INSERT INTO scoring_persetujuan (persetujuan_ref, persetujuan_jenis, persetujuan_unit, sed_uuid, sed_sumberdana, sed_batch,
                                 sed_ed, sed_hargaperolehan, sed_qty)
SELECT '%2', 'usul_vaksin', '%3', sed_uuid, 'c0000000-0000-4000-8000-000000000002', 'V1', '2025-12-31', 12500, 20
  FROM master_sediaan WHERE sed_index = 5;
)sql");

// A transaction-list row as the menu's row getter delivers it. The number and the amount carry
// padding spaces. The later checks on the nomor and nominal variables and on the PDF name show
// that the printing trims them.
TransMasterRow transRow()
{
    return {kTrans, QStringLiteral("05-03-2024"), QStringLiteral(" 027/SBBK/IF/III/2024 "),
            QStringLiteral(" 1.500.000 "), QStringLiteral("1500000.00")};
}

// Looks the entry up by object name anywhere below the menu. When it is missing, the warning names
// it in the test log.
QAction* action(QMenu* m, const QString& name)
{
    QAction* a = m->findChild<QAction*>(name);
    if (!a)
        qWarning("no action %s", qPrintable(name));
    return a;
}

} // namespace

// QtTest runs every private slot below on this one object, in declaration order. The scripted
// message and preview logs therefore persist between slots, and init() empties both before each
// one.
class TestPrintOps : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    ScriptedPreview preview;
    // Signatory values the report variables are read from. The tests set nama1, nip1 and nama2
    // here next to the memo text, because the menu checks the memo while the printed text uses
    // these fields.
    DocumentVariables doc;
    // Declared in construction order. ops is built from dm and reports, and members are destroyed
    // in reverse order, so ops goes before both.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<Reports> reports;
    std::unique_ptr<PrintOperations> ops;
    // Parent of the menus and editors. stokOpnameMenu shows it so that its editors can take
    // keyboard focus.
    QWidget host;
    // Signatory memo text. The transaction menu reads it through its lambda each time an entry is
    // triggered, so changing it between triggers changes the result.
    QString memo1;

private slots:
    void initTestCase()
    {
        // Lets the report code find its templates and layouts under the source tree.
        Reports::setSearchRoots({QStringLiteral(GUDARIN_SOURCE_DIR)});
        // The fixture is loaded before the data module opens its connection, so every slot sees
        // the two transactions.
        QVERIFY(TestServer::instance().sql(kFixture.arg(kTrans, kRequest, kIF, kPKM)));
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        reports = std::make_unique<Reports>(&msg, &doc, &preview);
        // Built last because it needs the connection, the message sink and the report engine made
        // on the lines above.
        ops = std::make_unique<PrintOperations>(*dm, msg, *reports);
    }

    void init()
    {
        msg.clear();
        preview.shown.clear();
    }

    // the issue-note procedures: the columns of "frSBBK" in order, the lines with their amounts
    void cetakSbbkMaster()
    {
        // Opens the issue-note procedure for the fixture transaction through the same call the
        // print path uses.
        const auto rs = dm->open(calls::cetak_sbbk_master(kTrans));
        QVERIFY(rs);
        // The column list must match the declared procedure columns one by one and in order, since
        // the layout's frSBBK dataset addresses them by name.
        QCOMPARE(rs->columnNames(), calls::P_cetak_sbbk_master.columns);
        // Four lines: the three priced from sed_hargaperolehan and the NEW1 line priced from the
        // invoice.
        QCOMPARE(rs->rowCount(), 4);
        double total = 0;
        for (int r = 0; r < rs->rowCount(); ++r) {
            QCOMPARE(rs->value(r, QStringLiteral("nama_unit")), QStringLiteral("Instalasi Farmasi"));
            QCOMPARE(rs->value(r, QStringLiteral("nama_unit_tujuan")), QStringLiteral("PKM Bantarwangi"));
            QCOMPARE(rs->value(r, QStringLiteral("nomor_transaksi")), QStringLiteral("027/SBBK/IF/III/2024"));
            QCOMPARE(rs->value(r, QStringLiteral("tanggal_transaksi")), QStringLiteral("05-03-2024"));
            const double qty = rs->value(r, QStringLiteral("sed_qty")).toDouble();
            const double price = rs->value(r, QStringLiteral("harga_satuan")).toDouble();
            // Every line's total must equal its quantity times its unit price; for example the
            // second line gives 20 x 1500 = 30000.
            QCOMPARE(rs->value(r, QStringLiteral("harga_total")).toDouble(), qty * price);
            total += qty * price;
            if (rs->value(r, QStringLiteral("sed_batch")) == QLatin1String("NEW1")) {
                QCOMPARE(price, 1100.0); // invoice price plus 10 % attribution
                // The NEW1 line has no fund source and the far expiry in the fixture, and both
                // come back as empty strings.
                QCOMPARE(rs->value(r, QStringLiteral("sed_ed_formatted1")), QString());
                QCOMPARE(rs->value(r, QStringLiteral("dana_nama")), QString());
            } else {
                QCOMPARE(price, 1500.0);
                // The other lines' expiry of 2026-05-31 comes in two formats, day-month-year and
                // month/year.
                QCOMPARE(rs->value(r, QStringLiteral("sed_ed_formatted1")), QStringLiteral("31-05-2026"));
                QCOMPARE(rs->value(r, QStringLiteral("sed_ed_formatted2")), QStringLiteral("05/2026"));
                QCOMPARE(rs->value(r, QStringLiteral("dana_nama")), QStringLiteral("APBD Kota"));
            }
        }
        // Sum over all lines: 60 x 1500 + 4 x 1100 = 90000 + 4400 = 94400, the figure the printed
        // SBBK must show later.
        QCOMPARE(total, (10 + 20 + 30) * 1500.0 + 4 * 1100.0);
        // A key with quotes in it: the call still succeeds and returns no rows, so the quotes
        // remain part of the value.
        const auto none = dm->open(calls::cetak_sbbk_master(QStringLiteral("x' OR '1'='1")));
        QVERIFY(none);
        QCOMPARE(none->rowCount(), 0);
    }

    void cetakSbbkScoring()
    {
        // The request's approvals printed as an issue note, with the same columns as the
        // transaction version.
        const auto rs = dm->open(calls::cetak_sbbk_scoring(kRequest));
        QVERIFY(rs);
        QCOMPARE(rs->columnNames(), calls::P_cetak_sbbk_master.columns);
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->value(0, QStringLiteral("nama_unit")), QStringLiteral("Instalasi Farmasi"));
        QCOMPARE(rs->value(0, QStringLiteral("nama_unit_tujuan")), QStringLiteral("PKM Bantarwangi"));
        QCOMPARE(rs->value(0, QStringLiteral("nomor_transaksi")), QStringLiteral("VKS/04/2024"));
        // 20 approved at 12500 each gives 250000.
        QCOMPARE(rs->value(0, QStringLiteral("harga_total")).toDouble(), 250000.0);
        QCOMPARE(rs->value(0, QStringLiteral("dana_nama")), QStringLiteral("APBN / DAK"));
    }

    // "Cetak" > "BAST" / "SBBK" on the transaction list
    void transMasterMenu()
    {
        // Builds the transaction-list print menu with getters for the selected row and the memo;
        // both are read only when an entry fires.
        QMenu* m = pmCetak_TransMaster(
            &host, *ops, [] { return transRow(); }, [this] { return memo1; });
        QCOMPARE(m->objectName(), QStringLiteral("pmCetak_TransMaster"));
        QCOMPARE(action(m, QStringLiteral("BA1"))->text(), QStringLiteral("BAST"));
        QCOMPARE(action(m, QStringLiteral("BA2"))->text(), QStringLiteral("SBBK"));

        // without a first party (a second party alone does not count)
        memo1.clear();
        // A second signatory alone is not enough, because the check reads the empty memo. Each of
        // both entries must give exactly one information message, and nothing may reach the
        // preview.
        doc.nama2 = QStringLiteral("Budi Santoso");
        for (const QString& entry : {QStringLiteral("BA1"), QStringLiteral("BA2")}) {
            msg.clear();
            action(m, entry)->trigger();
            QCOMPARE(msg.log.size(), 1);
            QCOMPARE(msg.lastKind(), Messages::Kind::Information);
            QCOMPARE(msg.lastText(), QStringLiteral("Pilih dulu specimen nya!"));
        }
        QVERIFY(preview.shown.isEmpty());

        // Fills the first signatory both in the memo, which the check reads, and in the document
        // variables, which the printed text reads.
        memo1 = QStringLiteral("dr. Ratna Sari Dewi\n198001012006041001");
        doc.nama1 = QStringLiteral("dr. Ratna Sari Dewi");
        doc.nip1 = QStringLiteral("198001012006041001");
        msg.clear();
        action(m, QStringLiteral("BA1"))->trigger();
        // On failure the collected message texts are printed, showing which refusal happened.
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join('|')));
        QCOMPARE(preview.shown.size(), 1);
        const ShownDocument& d = preview.last();
        // BAST renders through the RTF report object and the transaction template. Its variables
        // are the trimmed row values, the spelled-out amount and the spelled-out date.
        QCOMPARE(d.reportObject, QStringLiteral("frba"));
        QCOMPARE(d.layout, QStringLiteral("report/RTF_report.fr3"));
        QVERIFY(d.templatePath.endsWith(QStringLiteral("Report/Template BA Transaksi.rtf")));
        QCOMPARE(d.pdfName, QStringLiteral("BAST 027/SBBK/IF/III/2024.pdf"));
        QCOMPARE(d.variables.value(QStringLiteral("nomor")), QStringLiteral("027/SBBK/IF/III/2024"));
        QCOMPARE(d.variables.value(QStringLiteral("tanggal")), QStringLiteral("05-03-2024"));
        QCOMPARE(d.variables.value(QStringLiteral("nominal")), QStringLiteral("1.500.000"));
        // Compared exactly, including the double space the spelled-out amount has before Ribu.
        QCOMPARE(d.variables.value(QStringLiteral("nominalterbilang")), QStringLiteral("Satu Juta Lima Ratus  Ribu"));
        QCOMPARE(d.variables.value(QStringLiteral("tanggalterbilang")),
                 QStringLiteral("Tanggal Lima Bulan Maret Tahun Dua Ribu Dua Puluh Empat"));
        const QString text = preview.lastText();
        QVERIFY(text.contains(QStringLiteral("Nomor : 027/SBBK/IF/III/2024")));
        QVERIFY(text.contains(QStringLiteral("dr. Ratna Sari Dewi")));
        QVERIFY(text.contains(QStringLiteral("Budi Santoso")));
        QVERIFY(text.contains(QStringLiteral("Rp 1.500.000 (Satu Juta Lima Ratus  Ribu Rupiah)")));
        // Every template placeholder must have been replaced in the rendered text.
        QVERIFY(!text.contains(QStringLiteral("[nomor]")));

        // SBBK needs no new input; it reuses the memo already filled for BAST.
        action(m, QStringLiteral("BA2"))->trigger();
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(preview.shown.size(), 2);
        QCOMPARE(preview.last().reportObject, QStringLiteral("fr"));
        QCOMPARE(preview.last().layout, QStringLiteral("Report/sbbk_transaksi.fr3"));
        // The PDF name keeps the slashes of the transaction number. The title checked next drops
        // .pdf and turns each slash into a hyphen.
        QCOMPARE(preview.last().pdfName, QStringLiteral("SBBK 027/SBBK/IF/III/2024.pdf"));
        // the preview is titled with the document's name, as a file may hold it
        QCOMPARE(reports::PreviewWindow(preview.last(), &msg).windowTitle(),
                 QStringLiteral("Pratinjau - SBBK 027-SBBK-IF-III-2024"));
        // The dataset handed to the layout has the procedure's four lines.
        QCOMPARE(preview.last().datasets.value(QStringLiteral("frSBBK"))->rowCount(), 4);
        QVERIFY(preview.lastText().contains(QStringLiteral("SURAT BUKTI BARANG KELUAR")));
        QVERIFY(preview.lastText().contains(QStringLiteral("Halaman 1 dari 1")));
        QVERIFY(preview.lastText().contains(QStringLiteral("94.400"))); // 60 x 1.500 + 4 x 1.100
    }

    // The progress box of the preparation is gone before the preview shows
    // and does not come back over it, however long the preview stays open.
    void progressIsGoneBeforeThePreview()
    {
        // Unlike the shared scripted preview, this one creates a real progress dialog. When asked
        // to show a document, it waits and then records how many progress dialogs are visible.
        struct Door : ScriptedPreview {
            // Stays -1 until show() runs, so a later 0 proves the count was taken and found
            // nothing.
            int progressShown = -1;
            reports::ProgressFn progress(const QString& label) override
            {
                return reports::progressDialog(nullptr, label);
            }
            void show(const reports::ShownDocument& d) override
            {
                ScriptedPreview::show(d);
                QTest::qWait(700); // beyond the box's minimum duration
                // Counted while the document is being shown, after the preparation has finished.
                progressShown = visibleProgress();
            }
            static int visibleProgress()
            {
                // Each top-level widget adds 1 if it is a visible QProgressDialog, since the bool
                // converts to 0 or 1.
                int n = 0;
                for (QWidget* w : QApplication::topLevelWidgets())
                    n += qobject_cast<QProgressDialog*>(w) && w->isVisible();
                return n;
            }
        } door;
        // A separate Reports and PrintOperations on the same connection, so the shared ones keep
        // their plain scripted preview.
        Reports withProgress(&msg, &doc, &door);
        PrintOperations printing(*dm, msg, withProgress);
        memo1 = QStringLiteral("dr. Ratna Sari Dewi\n198001012006041001");
        doc.nama1 = QStringLiteral("dr. Ratna Sari Dewi");
        // Called directly with the row and the memo; it returns true only when a document was
        // shown.
        QVERIFY(printing.BA2Click(transRow(), memo1));
        QCOMPARE(door.shown.size(), 1);
        QCOMPARE(door.progressShown, 0);
        // Keeps the event loop running after the preview has closed, so a box that appears late
        // would still be counted.
        QTest::qWait(500);
        QCOMPARE(Door::visibleProgress(), 0);
    }

    // a failed call shows its message and no document
    void sbbkServerAway()
    {
        memo1 = QStringLiteral("dr. Ratna Sari Dewi");
        // The server is stopped only around the call and started again before any assertion. A
        // failing QVERIFY returns at once and would otherwise leave it down for the later slots.
        TestServer::instance().stop();
        const bool shown = ops->BA2Click(transRow(), memo1);
        QVERIFY(TestServer::instance().start());
        QVERIFY(!shown);
        // Exactly one message, the connection failure, and no recorded document.
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("Gagal terhubung ke Sistem !")});
        QVERIFY(preview.shown.isEmpty());
    }

    void vaksinMenu()
    {
        bool vaksin = false;
        const ScoringRow row{kRequest, QStringLiteral("02-04-2024"), QStringLiteral("VKS/04/2024")};
        // Getters for the selected request, its approved total, a text value and the vaccine flag.
        // The flag is captured by reference, so changing vaksin changes what the menu sees.
        QMenu* m = pmVaksin(
            &host, *ops, [row] { return row; }, [] { return 250000.0; }, [] { return QStringLiteral("x"); },
            [&vaksin] { return vaksin; });
        // VAR1 starts hidden while the flag is false. The flag is read again on aboutToShow, which
        // the test emits itself because the menu is never opened.
        QVERIFY(!action(m, QStringLiteral("VAR1"))->isVisible());
        vaksin = true;
        emit m->aboutToShow();
        QVERIFY(action(m, QStringLiteral("VAR1"))->isVisible());

        action(m, QStringLiteral("BeritaAcara1"))->trigger();
        QCOMPARE(preview.shown.size(), 1);
        QVERIFY2(preview.last().pdfName.startsWith(QStringLiteral("BAST Vaksin ")), qPrintable(preview.last().pdfName));
        // The amount comes from the getter as a double and appears unformatted as 250000, unlike
        // the grouped nominal of the row-based BAST.
        QCOMPARE(preview.last().variables.value(QStringLiteral("nominal")), QStringLiteral("250000"));
        QCOMPARE(preview.last().variables.value(QStringLiteral("nominalterbilang")),
                 QStringLiteral("Dua Ratus Lima Puluh  Ribu"));
        action(m, QStringLiteral("BeritaAcara2"))->trigger();
        QCOMPARE(preview.last().layout, QStringLiteral("Report/sbbk_scoring.fr3"));
        action(m, QStringLiteral("VAR1"))->trigger();
        QCOMPARE(preview.last().layout, QStringLiteral("Report/var.fr3"));
        QVERIFY(preview.lastText().contains(QStringLiteral("LAPORAN PENERIMAAN VAKSIN")));
        // Three documents, one per entry, and no message at all.
        QCOMPARE(preview.shown.size(), 3);
        QVERIFY(msg.log.isEmpty());
    }

    void stokOpnameMenu()
    {
        // Shown so the editors below can really receive focus.
        host.show();
        auto* memo = new QPlainTextEdit(&host);
        memo->show();
        auto* other = new QPlainTextEdit(&host);
        other->show();
        // The stock-opname menu, bound to memo as the signatory editor; it holds three entries.
        QMenu* m = pmStokOpname(&host, *ops, memo);
        QCOMPARE(m->actions().size(), 3);

        // Focus is put elsewhere first, so the move to the memo after the refusal can be observed.
        other->setFocus();
        action(m, QStringLiteral("KartuKontrol2"))->trigger();
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("Pilih dulu penandatangannya!")});
        // Polls until the memo has focus, since the focus change may only take effect through the
        // event loop.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(memo));
        QVERIFY(preview.shown.isEmpty());

        action(m, QStringLiteral("BeritaAcaraLampiran1"))->trigger();
        // msg was not cleared, so this single entry is the earlier refusal: the attachment entry
        // adds no message and shows nothing.
        QCOMPARE(msg.log.size(), 1);
        QVERIFY(preview.shown.isEmpty());

        // A stock-opname dataset built by hand with the columns the layouts read, then put where
        // the menu's print takes it from.
        ResultSet so;
        so.setColumns({"nomorurut", "sed_index", "sed_nama", "sed_batch", "dana_nama", "satuan_nama", "jenis_nama",
                       "sed_qty", "sed_hargaperolehan", "harga_total", "expired", "total_sediaan", "periode_formatted",
                       "nama_unit"});
        so.appendRow(QStringList{"1", "7", "Parasetamol 500 mg", "B1", "APBD Kota", "Tablet", "Obat", "10", "150",
                                 "1.500", "31-05-2026", "1.500", "Maret 2024", "PKM Bantarwangi"});
        reports->datasets.set(QStringLiteral("frStokOpname"), so);
        // KartuKontrol1 prints without a signatory once the dataset exists.
        action(m, QStringLiteral("KartuKontrol1"))->trigger();
        QCOMPARE(preview.shown.size(), 1);
        QVERIFY(preview.lastText().contains(QStringLiteral("Parasetamol 500 mg")));

        memo->setPlainText(QStringLiteral("dr. Ratna"));
        // With a name in the memo, KartuKontrol2 now prints the stock-opname record.
        action(m, QStringLiteral("KartuKontrol2"))->trigger();
        QCOMPARE(preview.shown.size(), 2);
        QCOMPARE(preview.last().pdfName, QStringLiteral("BA Stok Opname.pdf"));
        QVERIFY(preview.lastText().contains(QStringLiteral("BERITA ACARA STOCK OPNAME")));
    }
};

QTEST_MAIN(TestPrintOps)
#include "tst_printops.moc"
