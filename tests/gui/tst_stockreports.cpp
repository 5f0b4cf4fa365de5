// The stock opname, monitoring, report and planning screens as the central
// pharmacy's administrator uses them on the demo data: their main paths, their
// refusals, and what they hand to the preview; and the stock card of the
// preparation list.

#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "ScriptedPreview.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include "shell/AppContext.h"
#include "shell/Card.h"
#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "reports/Reports.h"
#include "screens/master/StokDocuments.h"
#include "screens/reports/LaporanCard.h"
#include "screens/reports/RKOCard.h"
#include "screens/stock/MonitoringExpiredCard.h"
#include "screens/stock/MonitoringStokCard.h"
#include "screens/stock/StokOpnameCard.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using GuiTest::find;
using GuiTest::type;
using Kind = Messages::Kind;
using namespace Qt::Literals::StringLiterals;

// One window, one data module and one login serve every slot, so each test starts from the card
// and field values the previous one left behind; tests therefore reopen their menu entry and set
// the fields they depend on, while init empties only the message log and the preview captures.
class TestStockReportsGui : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // Receives every document the reports hand over once initTestCase makes it the preview door;
    // tests read shown, last() and lastText() from it.
    ScriptedPreview preview;
    // Declared before w, so it is destroyed after it: members go in reverse order, and the window
    // never outlives the data module it was given a pointer to.
    std::unique_ptr<Tdm> dm;
    // Created after login settings are known and kept for the whole run, so card state carries
    // over between tests.
    std::unique_ptr<TfMain> w;
    // Target folder for the exported CSV and workbook; it and its files are removed when the test
    // object is destroyed.
    QTemporaryDir tmp;

    // The window's shared context; the session, the reports object and the document variables are
    // all read through it.
    AppContext& ctx() { return w->context(); }
    // Looks a child up by object name anywhere below the window through GuiTest::find, as a
    // QWidget unless another type is asked for.
    template <typename T = QWidget> T* the(const QString& name) { return find<T>(w.get(), name); }
    // Yields an empty string when no card is active, so a comparison fails cleanly instead of
    // dereferencing null.
    QString card() const { return w->activeCard() ? w->activeCard()->objectName() : QString(); }
    // A real left mouse click, so the button's clicked signal and its connected handler run as
    // they would for a user, unlike calling the card's handler directly.
    void click(const QString& name) { QTest::mouseClick(the<QAbstractButton>(name), Qt::LeftButton); }
    // With GUDARIN_SCREENSHOTS=DIR the screens are saved there as they are
    // shown, to be looked at (under Xvfb at the window size the test sets).
    void shot(const QString& name)
    {
        // An unset or empty variable turns screenshots off, and the function returns before
        // waiting.
        const QString dir = qEnvironmentVariable("GUDARIN_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QTest::qWait(100); // let the layouts follow the new texts
        // The width goes into the name, so name "Stok1" at width 1366 gives DIR/Stok1-1366.png and
        // runs at different GUDARIN_SCREEN_WIDTH values do not overwrite each other.
        w->grab().save(dir + u'/' + name + u"-"_s + QString::number(w->width()) + u".png"_s);
    }
    // Counts data rows only, leaving out the heading row.
    int rows(const QString& grid)
    {
        StringGrid* g = the<StringGrid>(grid);
        // A grid with no fixed row counts as empty; otherwise one row is taken off for the
        // heading, so RowCount 8 with a fixed heading gives 7.
        return g->FixedRows() == 0 ? 0 : g->RowCount() - 1;
    }

private slots:
    // Runs once before all tests; search roots come before any report, the data module before the
    // window that takes its pointer, and the preview door only after login.
    void initTestCase()
    {
        // Layout paths such as Report/laporan_bulanan_narkotika.fr3 are looked up under the source
        // directory given at build time.
        reports::Reports::setSearchRoots({QStringLiteral(GUDARIN_SOURCE_DIR)});
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        // The update check gets a launcher that returns false for any argument.
        w->updateCheck().launch = [](const QString&) { return false; };
        // Width from GUDARIN_SCREEN_WIDTH when it is a positive number, otherwise 1366; the height
        // is always 768.
        w->resize(qEnvironmentVariableIntValue("GUDARIN_SCREEN_WIDTH") > 0
                      ? qEnvironmentVariableIntValue("GUDARIN_SCREEN_WIDTH")
                      : 1366,
                  768);
        w->show();
        // Polls until the form reports itself shown or the QTRY timeout ends the test.
        QTRY_VERIFY(w->formShown());
        w->activateWindow();
        // The window must be active so the typed keys reach the login fields.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        type(the<QLineEdit>("cLogin_edUsername"), u"198001012006041001"_s);
        type(the<QLineEdit>("cLogin_edPassword"), u"Farmasi#2024"_s);
        click("cLogin_btLogin");
        // Login counts as done only when the session holds a user id.
        QVERIFY(!ctx().session.user_uuid.isEmpty());
        // From here on the reports hand their documents to preview, whose captures the tests
        // inspect.
        ctx().reports->setPreviewDoor(&preview);
    }

    // Runs before every test function and before each of its data rows.
    void init()
    {
        msg.clear();
        preview.shown.clear();
    }

    // Four menu entries over two cards: each pair shares a card and differs only in its mode
    // string and header.
    void monitoringVariants_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("jenis");
        QTest::newRow("gudang") << "Stok1"
                                << "cMonitoring_Stok"
                                << "MONITORING STOK GUDANG FARMASI SEMUA UNIT"
                                << "stok_gudang";
        QTest::newRow("persediaan") << "StokPersediaan1"
                                    << "cMonitoring_Stok"
                                    << "MONITORING PERSEDIAAN FARMASI SEMUA UNIT"
                                    << "stok_persediaan";
        QTest::newRow("expired gudang") << "SediaanKadaluarsa1"
                                        << "cMonitoring_Expired"
                                        << "MONITORING STOK KADALUARSA - STOK GUDANG FARMASI SEMUA UNIT"
                                        << "stok_gudang_expired";
        QTest::newRow("expired persediaan") << "StokPersediaanMonitoringStokKadaluarsa1"
                                            << "cMonitoring_Expired"
                                            << "MONITORING STOK KADALUARSA - STOK PERSEDIAAN FARMASI SEMUA UNIT"
                                            << "stok_persediaan_expired";
    }
    // Each entry sets the mode, loads its grid and releases its button.
    void monitoringVariants()
    {
        QFETCH(QString, menu);
        QFETCH(QString, card);
        QFETCH(QString, title);
        QFETCH(QString, jenis);
        // Opening the entry must switch the active card, set the header and set the card's mode.
        w->runMenuEntry(menu);
        QCOMPARE(this->card(), card);
        QCOMPARE(w->headerText(), title);
        // Each card type has its own monitoring_jenis, so the cast picks which one to read; a null
        // second cast would crash, not fail.
        if (auto* stok = qobject_cast<MonitoringStokCard*>(w->activeCard()))
            QCOMPARE(stok->monitoring_jenis, jenis);
        else
            QCOMPARE(qobject_cast<MonitoringExpiredCard*>(w->activeCard())->monitoring_jenis, jenis);
        // Each card has its own grid name; the card name from the data row chooses it.
        const QString grid = card == u"cMonitoring_Stok" ? u"sgMonitoring_Stok"_s : u"sgMonitoring_Expired"_s;
        const int n = rows(grid);
        QVERIFY(n > 0);
        // The count label repeats the grid's data rows, e.g. 25 rows gives "Jumlah data : 25".
        QCOMPARE(the<QLabel>(card + u"_lbJumlah"_s)->text(), u"Jumlah data : %1"_s.arg(n));
        StringGrid* g = the<StringGrid>(grid);
        QCOMPARE(g->Cells(0, 0), u"No."_s);
        // Both cards share the same heading layout up to column 12.
        QCOMPARE(g->Cells(12, 0), u"BKPM"_s);
        QVERIFY(!the<QToolButton>(card + u"_btReload"_s)->isChecked());
        shot(menu);
        // Loading must raise no message at all.
        QVERIFY(msg.log.isEmpty());
    }

    // The range keeps the user's choice; more months never list fewer batches.
    void expiryRange()
    {
        // Opened at its initial range, "3 Bulan".
        w->runMenuEntry(u"SediaanKadaluarsa1"_s);
        auto* range = the<QComboBox>(u"cMonitoring_Expired_cbRange"_s);
        QCOMPARE(range->currentText(), u"3 Bulan"_s);
        const int three = rows(u"sgMonitoring_Expired"_s);
        // Index 11 is the entry shown as "12 Bulan" when the card is reopened below.
        range->setCurrentIndex(11);
        click(u"cMonitoring_Expired_btReload"_s);
        // A longer horizon may only add batches, so the count cannot drop below the three-month
        // one.
        QVERIFY(rows(u"sgMonitoring_Expired"_s) >= three);
        // Reopening the same entry keeps the combo's choice instead of going back to three months.
        w->runMenuEntry(u"SediaanKadaluarsa1"_s);
        QCOMPARE(range->currentText(), u"12 Bulan"_s);
    }

    // The keyword goes as typed: a trailing blank is part of it.
    void incomingKeyword()
    {
        // The unfiltered list is counted first so the keyword's narrowing can be checked.
        w->runMenuEntry(u"SediaanMasuk1"_s);
        QCOMPARE(card(), u"cMonitoring_SediaanMasuk"_s);
        const int all = rows(u"cMonitoring_SediaanMasuk_sgData"_s);
        type(the<QLineEdit>(u"cMonitoring_SediaanMasuk_edKeyword"_s), u"Amoksisilin"_s);
        click(u"cMonitoring_SediaanMasuk_btFilter"_s);
        const int amox = rows(u"cMonitoring_SediaanMasuk_sgData"_s);
        // The keyword must narrow the list without emptying it.
        QVERIFY(amox > 0 && amox < all);
        type(the<QLineEdit>(u"cMonitoring_SediaanMasuk_edKeyword"_s), u"Amoksisilin 500 mg Tablet "_s);
        click(u"cMonitoring_SediaanMasuk_btFilter"_s);
        // The trailing blank makes the text match nothing, so the grid and its count label both go
        // to zero.
        QCOMPARE(rows(u"cMonitoring_SediaanMasuk_sgData"_s), 0);
        QCOMPARE(the<QLabel>(u"cMonitoring_SediaanMasuk_lbJumlah"_s)->text(), u"Jumlah data : 0"_s);
        // Back to the plain keyword so the screenshot shows a filtered, non-empty list.
        type(the<QLineEdit>(u"cMonitoring_SediaanMasuk_edKeyword"_s), u"Amoksisilin"_s);
        click(u"cMonitoring_SediaanMasuk_btFilter"_s);
        shot(u"SediaanMasuk1"_s);
    }

    // The stock opname card on the current period, then its refusals, then its minutes and its
    // list report.
    void opname()
    {
        w->runMenuEntry(u"StokOpname1"_s);
        QCOMPARE(card(), u"cStokOpname"_s);
        QCOMPARE(w->headerText(), u"STOK OPNAME - INSTALASI FARMASI"_s);
        auto* c = qobject_cast<StokOpnameCard*>(w->activeCard());
        QVERIFY(c);
        const QDate today = QDate::currentDate();
        // The period is six characters: four of year then two of month, both from today.
        QCOMPARE(c->periode(), today.toString(u"yyyyMM"_s));
        QVERIFY(rows(u"sgStokOpname"_s) > 0);
        const QString total = the<QLineEdit>(u"cStokOpname_edNominal"_s)->text();
        // The nominal total arrives as digits that parse to a positive integer.
        QVERIFY(total.toLongLong() > 0);
        QVERIFY(the<QLabel>(u"cStokOpname_pStatus"_s)->text().startsWith(u"STATUS STOK OPNAME > BELUM"_s));
        shot(u"StokOpname1"_s);

        // letters never reach the year
        type(the<QLineEdit>(u"cStokOpname_edTahun"_s), u"20x2y0"_s);
        // Only the digits reach the field: "20x2y0" leaves 2, 0, 2, 0, giving "2020".
        QCOMPARE(the<QLineEdit>(u"cStokOpname_edTahun"_s)->text(), u"2020"_s);

        // no signatory: no minutes
        QVERIFY(!c->KartuKontrol2Click());
        QCOMPARE(msg.lastText(), u"Pilih dulu penandatangannya!"_s);
        QVERIFY(preview.shown.isEmpty());

        // a month before any stock clears totals and status, and has no minutes
        the<QPlainTextEdit>(u"cStokOpname_mSpecimen"_s)->setPlainText(u"NIP. 1\nNama\nJabatan\nUnit"_s);
        // Loads the current month of 2020, the year left by the letters check, where the demo data
        // has no stock.
        click(u"cStokOpname_btLihatData"_s);
        QCOMPARE(rows(u"sgStokOpname"_s), 0);
        QCOMPARE(the<QLabel>(u"cStokOpname_lbJumlah"_s)->text(), u"Jumlah data : 0"_s);
        QCOMPARE(the<QLineEdit>(u"cStokOpname_edNominal"_s)->text(), u"0"_s);
        QCOMPARE(the<QLabel>(u"cStokOpname_pStatus"_s)->text(), u"STATUS STOK OPNAME > ?"_s);
        // Loading an empty period also empties the amount in words kept in the shared document
        // variables.
        QVERIFY(ctx().doc.nominalterbilang.isEmpty());
        QVERIFY(!c->KartuKontrol2Click());
        QCOMPARE(msg.lastText(), u"Tidak ada data stok opname pada bulan ini!"_s);
        QVERIFY(preview.shown.isEmpty());

        // this month again: the minutes in words, the date of the count and its words
        type(the<QLineEdit>(u"cStokOpname_edTahun"_s), QString::number(today.year()));
        click(u"cStokOpname_btLihatData"_s);
        QVERIFY(c->KartuKontrol2Click());
        const auto& d = preview.last();
        // The PDF is named from the month text and year: "BA Stok Opname <month> <year>.pdf".
        QCOMPARE(d.pdfName, u"BA Stok Opname "_s + the<QComboBox>(u"cStokOpname_cbBulan"_s)->currentText() + u' '
                                + QString::number(today.year()) + u".pdf"_s);
        const QString words = d.variables.value(u"nominalterbilang"_s);
        // The total is written fully in words, so no digit may appear.
        QVERIFY2(!words.isEmpty() && !words.contains(QRegularExpression(u"\\d"_s)), qPrintable(words));
        // The count is dated on the month's last day, e.g. day 30 for a 30-day month, in
        // dd-MM-yyyy.
        QCOMPARE(d.variables.value(u"tanggal"_s),
                 QDate(today.year(), today.month(), today.daysInMonth()).toString(u"dd-MM-yyyy"_s));
        QVERIFY(d.variables.value(u"tanggalterbilang"_s).startsWith(u"Tanggal "_s));
        // The first two words of the amount must show up in the rendered document.
        QVERIFY(preview.lastText().contains(words.section(u' ', 0, 1)));

        // The list report carries one dataset row for each data row of the grid.
        QVERIFY(c->KartuKontrol1Click());
        QCOMPARE(preview.last().datasets.value(u"frStokOpname"_s)->rowCount(), rows(u"sgStokOpname"_s));
    }

    void laporanOpening()
    {
        // The report card opens on the current month and year, with the range tab spanning that
        // whole month and the first monthly node selected.
        w->runMenuEntry(u"Laporan4"_s);
        QCOMPARE(card(), u"cLaporan"_s);
        QCOMPARE(w->headerText(), u"LAPORAN"_s);
        const QDate today = QDate::currentDate();
        QCOMPARE(the<QComboBox>(u"cLaporan_cbBulan"_s)->currentIndex(), today.month() - 1);
        QCOMPARE(the<QLineEdit>(u"cLaporan_edTahun"_s)->text(), QString::number(today.year()));
        QCOMPARE(the<QDateEdit>(u"dt_awal"_s)->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(the<QDateEdit>(u"dt_akhir"_s)->date(), QDate(today.year(), today.month(), today.daysInMonth()));
        auto* tv = the<QTreeWidget>(u"tvBulanan"_s);
        QCOMPARE(tv->indexOfTopLevelItem(tv->currentItem()), 0);
        shot(u"Laporan4"_s);
        // The range tab is shown for the second screenshot.
        the<QTabWidget>(u"pgLaporan"_s)->setCurrentIndex(1);
        shot(u"Laporan4-range"_s);
    }

    // Printing is refused before any preview: first for a year that is not four digits, then for
    // no selected month.
    void laporanRefusals()
    {
        w->runMenuEntry(u"Laporan4"_s);
        auto* c = qobject_cast<LaporanCard*>(w->activeCard());
        type(the<QLineEdit>(u"cLaporan_edTahun"_s), u"202"_s);
        QVERIFY(!c->btCetakBulananClick());
        QCOMPARE(msg.lastText(), u"Isikan tahun nya!"_s);
        QCOMPARE(msg.lastKind(), Kind::Warning);
        type(the<QLineEdit>(u"cLaporan_edTahun"_s), u"2026"_s);
        // Index -1 clears the month selection while the year is valid.
        the<QComboBox>(u"cLaporan_cbBulan"_s)->setCurrentIndex(-1);
        QVERIFY(!c->btCetakBulananClick());
        QCOMPARE(msg.lastText(), u"Pilih bulan laporan nya!"_s);
        QVERIFY(preview.shown.isEmpty());
    }

    // Each row names the tree (monthly or periodic), the node index in it, the dataset the report
    // must receive and its layout; two reports share frPenggunaan.
    void laporanPrints_data()
    {
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("layout");
        QTest::newRow("receipts book") << true << 1 << "frPenggunaan"
                                       << "Report/laporan_bulanan_buku_penerimaan.fr3";
        QTest::newRow("availability") << true << 3 << "frKetersediaan"
                                      << "Report/laporan_bulanan_ketersediaan.fr3";
        QTest::newRow("narcotics") << true << 5 << "frNarkotika"
                                   << "Report/laporan_bulanan_narkotika.fr3";
        QTest::newRow("expired") << false << 2 << "frExpired"
                                 << "Report/laporan_periodik_sediaan_expired.fr3";
        QTest::newRow("transfer") << false << 3 << "frPenggunaan"
                                  << "Report/laporan_periodik_transfer.fr3";
    }
    void laporanPrints()
    {
        QFETCH(bool, monthly);
        QFETCH(int, node);
        QFETCH(QString, dataset);
        QFETCH(QString, layout);
        w->runMenuEntry(u"Laporan4"_s);
        auto* c = qobject_cast<LaporanCard*>(w->activeCard());
        // The previous month is used; addMonths carries January back to December of the year
        // before.
        const QDate prev = QDate::currentDate().addMonths(-1);
        if (monthly) {
            the<QComboBox>(u"cLaporan_cbBulan"_s)->setCurrentIndex(prev.month() - 1);
            type(the<QLineEdit>(u"cLaporan_edTahun"_s), QString::number(prev.year()));
            auto* tv = the<QTreeWidget>(u"tvBulanan"_s);
            tv->setCurrentItem(tv->topLevelItem(node));
            QVERIFY(c->btCetakBulananClick());
        } else {
            // The range covers two whole years, from 1 January of prev's year to 31 December of
            // the year after.
            the<QDateEdit>(u"dt_awal"_s)->setDate(QDate(prev.year(), 1, 1));
            the<QDateEdit>(u"dt_akhir"_s)->setDate(QDate(prev.year() + 1, 12, 31));
            auto* tv = the<QTreeWidget>(u"tvPeriodik"_s);
            tv->setCurrentItem(tv->topLevelItem(node));
            QVERIFY(c->cLaporan_btCetakPeriodikClick());
        }
        QCOMPARE(preview.last().layout, layout);
        // named by the report and its period
        const QString period =
            monthly ? the<QComboBox>(u"cLaporan_cbBulan"_s)->currentText() + u' ' + QString::number(prev.year())
                    : QDate(prev.year(), 1, 1).toString(u"dd-MM-yyyy"_s) + u" sd "_s
                          + QDate(prev.year() + 1, 12, 31).toString(u"dd-MM-yyyy"_s);
        // The PDF name is the node's text, a space, the period and ".pdf".
        QCOMPARE(preview.last().pdfName,
                 (monthly ? the<QTreeWidget>(u"tvBulanan"_s) : the<QTreeWidget>(u"tvPeriodik"_s))
                         ->topLevelItem(node)
                         ->text(0)
                     + u' ' + period + u".pdf"_s);
        QVERIFY(preview.last().datasets.contains(dataset));
        // The rendered report carries the signatory line.
        QVERIFY(preview.lastText().contains(u"NIP."_s));
        // For the availability report the reports object keeps the month in Indonesian and the
        // year, e.g. the standalone month name followed by a space and the year.
        if (node == 3 && monthly)
            QCOMPARE(ctx().reports->bulan0,
                     u"%1 %2"_s.arg(QLocale(QLocale::Indonesian).standaloneMonthName(prev.month())).arg(prev.year()));
    }

    // Export stays disabled until a plan has been processed; the year field starts at 2024.
    void rko()
    {
        w->runMenuEntry(u"Laporan3"_s);
        QCOMPARE(card(), u"cRKO"_s);
        QCOMPARE(w->headerText(), u"DATA RENCANA KEBUTUHAN OBAT"_s);
        auto* c = qobject_cast<RKOCard*>(w->activeCard());
        QVERIFY(!the<QPushButton>(u"cRKO_btExport"_s)->isEnabled());
        QCOMPARE(the<QLineEdit>(u"cRKO_edTahun"_s)->text(), u"2024"_s);

        // A three-digit year is refused and export remains disabled.
        type(the<QLineEdit>(u"cRKO_edTahun"_s), u"202"_s);
        c->cRKO_btProsesClick();
        QCOMPARE(msg.lastText(), u"Isikan tahun yang valid!"_s);
        QVERIFY(!the<QPushButton>(u"cRKO_btExport"_s)->isEnabled());

        // Next year's plan, computed with the default parameters.
        const int year = QDate::currentDate().year() + 1;
        type(the<QLineEdit>(u"cRKO_edTahun"_s), QString::number(year));
        c->cRKO_btProsesClick();
        const int n = rows(u"sgRKO"_s);
        QVERIFY(n > 0);
        // The label adds "Item" after the count, e.g. "Jumlah data : 40 Item".
        QCOMPARE(the<QLabel>(u"cRKO_lbJumlah"_s)->text(), u"Jumlah data : %1 Item"_s.arg(n));
        shot(u"Laporan3"_s);
        QVERIFY(the<QPushButton>(u"cRKO_btExport"_s)->isEnabled());
        // The default parameters (12 months, 10 percent buffer, 3 months lead time) are written
        // into the file name.
        QVERIFY(c->rko_filename.endsWith(
            u" -  RKO Tahun %1 Jumlah Bulan 12 Buffer Stok 10 persen Lead Time 3 bulan"_s.arg(year)));

        // a file that cannot be created: the error, no success
        c->chooseFile = [](const QString&) { return u"/nonexistent-folder/rko.csv"_s; };
        // Cleared so the last message can only come from this export.
        msg.clear();
        // The chosen path lies in a folder that does not exist, so the export must report an error
        // and no success.
        c->cRKO_btExportClick();
        QCOMPARE(msg.lastKind(), Kind::Error);
        QVERIFY(!msg.lastText().contains(u"berhasil"_s));

        QString proposed;
        const QString path = tmp.filePath(u"rko.csv"_s);
        // Records the name the card proposes and answers with a path inside the temporary folder.
        c->chooseFile = [&](const QString& p) {
            proposed = p;
            return path;
        };
        c->cRKO_btExportClick();
        // The proposed name is the plan's file name with ".csv".
        QVERIFY(proposed.endsWith(c->rko_filename + u".csv"_s));
        // The success message shows the path with the platform's native separators.
        QCOMPARE(msg.lastText(), u"Data berhasil disimpan di "_s + QDir::toNativeSeparators(path) + u" !"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Splitting on LF leaves each line's CR at its end, as in the heading checked next.
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("No.,NAMA SEDIAAN,SATUAN,STOK AWAL,JML PEMAKAIAN,JML TRANSAKSI,JML BULAN,"
                                           "RATA RATA,RATA RATA (x12),JML BUFFER,JML LEAD TIME,KEBUTUHAN,"
                                           "RENCANA PENGADAAN,\r"));
        QCOMPARE(lines.size(), n + 2); // heading, the rows, and the empty text after the last CR LF
    }

    // The plan corrected for expiry and stock-outs shows its own columns,
    // and the grid goes to a spreadsheet as well as to CSV.
    void rkoCorrectedToSpreadsheet()
    {
        // The second method adds its own columns and a suffix to the file name.
        w->runMenuEntry(u"Laporan3"_s);
        auto* c = qobject_cast<RKOCard*>(w->activeCard());
        QVERIFY(c);
        type(the<QLineEdit>(u"cRKO_edTahun"_s), QString::number(QDate::currentDate().year() + 1));
        the<QComboBox>(u"cRKO_cbMetode"_s)->setCurrentIndex(1);
        c->cRKO_btProsesClick();
        // Row 0 of the grid holds the headings.
        const QStringList headings = GuiTest::gridRow(the<StringGrid>(u"sgRKO"_s), 0);
        QVERIFY(headings.contains(u"BULAN BERSTOK"_s));
        QVERIFY(headings.contains(u"STOK KADALUARSA SEBELUM TERPAKAI"_s));
        QVERIFY(c->rko_filename.endsWith(u" terkoreksi kadaluarsa dan stok kosong"_s));
        const QString path = tmp.filePath(u"rko.xlsx"_s);
        // The ".xlsx" suffix makes the export write a workbook instead of CSV.
        c->chooseFile = [&](const QString&) { return path; };
        c->cRKO_btExportClick();
        QCOMPARE(msg.lastText(), u"Data berhasil disimpan di "_s + QDir::toNativeSeparators(path) + u" !"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("PK")); // a zip: the workbook
        // The first method is restored, since the card stays open for anything run after.
        the<QComboBox>(u"cRKO_cbMetode"_s)->setCurrentIndex(0);
    }

    // Stock card and label of a preparation with entries in the unit named in the queries, then
    // the refusal for one without.
    void stockCardOfAPreparation()
    {
        // The preparation with the most stock card entries in that unit.
        const QString busy =
            support::q(u"SELECT sed_uuid FROM stok_kartu WHERE ks_unit = 'a0000000-0000-4000-8000-000000000001'"
                       " GROUP BY sed_uuid ORDER BY COUNT(*) DESC LIMIT 1"_s);
        // The given name appears uppercased in the PDF name.
        StokDocuments::cetakKartuStok(ctx(), busy, u"Tablet Tambah Darah"_s);
        QCOMPARE(preview.shown.size(), 1);
        // The name ends with an eight-digit and a six-digit group joined by an underscore.
        QVERIFY2(QRegularExpression(
                     u"^KARTU STOK - TABLET TAMBAH DARAH - INSTALASI FARMASI - TANGGAL - \\d{8}_\\d{6}\\.pdf$"_s)
                     .match(preview.last().pdfName)
                     .hasMatch(),
                 qPrintable(preview.last().pdfName));
        QCOMPARE(preview.last().layout, u"report/kartu_stok.fr3"_s);
        StokDocuments::cetakLabelStok(ctx(), busy, u"Tablet Tambah Darah"_s);
        QVERIFY(preview.last().pdfName.startsWith(u"LABEL STOK - TABLET TAMBAH DARAH - "_s));

        // A preparation with no stock card entry in that unit.
        const QString idle = support::q(
            u"SELECT sed_uuid FROM master_sediaan s WHERE NOT EXISTS (SELECT 1 FROM stok_kartu k WHERE k.sed_uuid ="
            " s.sed_uuid AND k.ks_unit = 'a0000000-0000-4000-8000-000000000001') LIMIT 1"_s);
        preview.shown.clear();
        // Refused with a message; nothing reaches preview.
        StokDocuments::cetakKartuStok(ctx(), idle, u"x"_s);
        QVERIFY(preview.shown.isEmpty());
        QCOMPARE(msg.lastText(), u"Belum ada transaksi sediaan ini di unit anda!"_s);
    }
};

// QTEST_MAIN builds the application and runs the private slots in declaration order, which the
// shared window's state depends on.
QTEST_MAIN(TestStockReportsGui)
#include "tst_stockreports.moc"
