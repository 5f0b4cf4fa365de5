// The master data screens as the central pharmacy's administrator uses
// them: the nine lists of cData, the editors' checks and save protocol, the
// unit screen with its sub-units, users and roles.

#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include "shell/AppContext.h"
#include "shell/Card.h"
#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "dialogs/PilihDialog.h"
#include "screens/master/DataCard.h"
#include "screens/master/ReferenceEditor.h"
#include "screens/master/SediaanEditor.h"
#include "screens/master/UnitCard.h"
#include "ui/FormUi.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using GuiTest::find;
using GuiTest::type;
using Kind = Messages::Kind;

namespace {

// The login typed in initTestCase; the session that results must carry kAdmFarmasi as its user
// uuid.
const QString kFarmasiNip = QStringLiteral("198001012006041001");
const QString kFarmasiPass = QStringLiteral("Farmasi#2024");
// The uuid expected for the logged-in session. The audit columns jenis_created_by and
// jenis_deleted_by are compared with it after each add and delete.
const QString kAdmFarmasi = QStringLiteral("b0000000-0000-4000-8000-000000000001");

// A user of this test only, edited by the user tests.
const QString kFixtureUser = QStringLiteral("f2000000-0000-4000-8000-000000000001");
// The fixture user's NIP. userChange searches for it to narrow the user list to exactly one data
// row, and then gives it back after trying another user's NIP.
const QString kFixtureNip = QStringLiteral("199807072020121007");
// Hashed by the database with a fresh salt when initTestCase inserts the fixture. userChange then
// checks that an edit without a new password leaves that hash unchanged.
const QString kFixturePass = QStringLiteral("Tetap#2024x");

using support::q;

} // namespace

// QtTest runs the private slots in declaration order against one logged-in main window. State
// carries across tests through the server database: records added by an earlier test function are
// still there for the later ones.
class TestMasterGui : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // Declared before w, so w is destroyed first and the window never outlives the data module it
    // was given as a raw pointer.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    // Valid only after initTestCase has created w, as is every helper below that goes through the
    // window.
    AppContext& ctx() { return w->context(); }
    // Looks a child up by object name anywhere under the main window. The type defaults to QWidget
    // when the caller needs no specific class.
    template <typename T = QWidget> T* the(const QString& name) { return find<T>(w.get(), name); }
    // Without an argument this returns the list grid of the data card. The unit screen passes
    // sgUnit or sgSubUnit, and the editors pass their own grids.
    StringGrid* grid(const QString& name = QStringLiteral("sgData")) { return the<StringGrid>(name); }
    // Tests compare this object name to tell which list or editor is showing. It is empty when no
    // card is active, so such a comparison fails instead of dereferencing null.
    QString card() const { return w->activeCard() ? w->activeCard()->objectName() : QString(); }
    // The name must resolve to a QAbstractButton, which covers the tool buttons, push buttons and
    // check boxes clicked here.
    void click(const QString& name) { QTest::mouseClick(the<QAbstractButton>(name), Qt::LeftButton); }
    QString focusName() const
    {
        // Empty when no widget of the application has focus, so focus assertions then fail cleanly
        // instead of crashing.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Searches the shown list and selects the row whose column `col` reads `text`.
    bool selectRow(StringGrid* g, int col, const QString& text)
    {
        // Starts at row 1 because row 0 is the header; the tests count data rows as RowCount() -
        // 1. The first match wins, so with duplicate texts the topmost row is selected.
        for (int r = 1; r < g->RowCount(); ++r) {
            if (g->Cells(col, r) == text) {
                g->setRow(r);
                return true;
            }
        }
        // Returning false lets callers wrap the call in QVERIFY, so a missing seeded record fails
        // the test at this point.
        return false;
    }
    void search(const QString& keyword)
    {
        // The keyword only takes effect on Return. Typing alone is not enough, since the lists
        // test shows that opening a menu entry clears whatever text was left in the field.
        type(the<QLineEdit>("cData_sb1"), keyword);
        QTest::keyClick(the<QLineEdit>("cData_sb1"), Qt::Key_Return);
    }
    // The texts of column `col` of a grid's data rows.
    QStringList column(StringGrid* g, int col)
    {
        QStringList out;
        // An empty result leaves the grid as a single 1x1 cell with no fixed rows (see
        // searchIsTrimmedAndMayFindNothing). That cell is not data, so the result is an empty list
        // rather than that cell's text.
        if (g->FixedRows() == 0)
            return out;
        // Rows 1 to RowCount() - 1; for example, RowCount() 3 yields the texts of rows 1 and 2.
        for (int r = 1; r < g->RowCount(); ++r)
            out << g->Cells(col, r);
        return out;
    }

private slots:
    // Inserts the fixture user straight into the database, builds the data module and main window
    // with the scripted messages, and logs in as the central pharmacy administrator. Every later
    // slot relies on this session and on the data card it opens.
    void initTestCase()
    {
        // The salt comes from buat_salt and the hash from hash_sandi on the database side, so the
        // stored password matches what the application checks at login. The user gets status 1 and
        // the role admin_puskesmas.
        QVERIFY(TestServer::instance().sql(
            QStringLiteral(
                "INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
                "  user_pass_salt, user_pass_hash)"
                " SELECT '%1', 'a0000000-0000-4000-8000-000000000005', '%2', 'Pengguna Uji Layar', 'admin_puskesmas', "
                "1,"
                "        s.salt, hash_sandi('%3', s.salt) FROM (SELECT buat_salt() AS salt) s;")
                .arg(kFixtureUser, kFixtureNip, kFixturePass)));
        // Both the data module and the window receive msg, so the messages they raise are recorded
        // in msg.log and answered from msg instead of blocking on a dialog.
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        // Replaces the update check's launcher with one that starts nothing and reports false.
        w->updateCheck().launch = [](const QString&) { return false; };
        w->resize(1366, 768);
        w->show();
        // QTRY_VERIFY polls until the form reports itself shown. The window must then become
        // active, because the hasFocus and focusWidget assertions in later tests depend on an
        // active window.
        QTRY_VERIFY(w->formShown());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Typed like a user would type it, then submitted with the login button. Afterwards the
        // navigator must hold a DataCard, which the list tests use.
        type(the<QLineEdit>("cLogin_edUsername"), kFarmasiNip);
        type(the<QLineEdit>("cLogin_edPassword"), kFarmasiPass);
        click("cLogin_btLogin");
        QCOMPARE(ctx().session.user_uuid, kAdmFarmasi);
        QVERIFY(ctx().nav->card<DataCard>());
    }

    // Runs before every test function and every data row. It empties the log, and the default
    // answer makes any question not scripted otherwise a Yes; a test queues false in msg.answers
    // to answer a single question with No.
    void init()
    {
        msg.clear();
        msg.defaultAnswer = true;
    }

    // One row per master list. The columns give the menu entry, the cData_jenis value expected
    // afterwards, the header, the column count, the indexes of the zero-width columns, whether the
    // status button shows, and what Cetak does.
    void lists_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<bool>("statusButton");
        QTest::addColumn<QString>("cetak"); // "menu", a message, or "" for nothing

        // The preparations have 26 columns, with 0–10 and 25 hidden, so 11–24 are visible;
        // preparationColumns relies on that range. Cetak opens a popup with three entries.
        QTest::newRow("sediaan") << "MasterSediaan"
                                 << "sediaan"
                                 << "DATA MASTER SEDIAAN BARANG" << 26
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25} << false << "menu";
        QTest::newRow("zat") << "MasterBahan"
                             << "zat"
                             << "DATA BAHAN / ZAT" << 4 << QList<int>{0} << false << "";
        QTest::newRow("jenis") << "MasterJenis"
                               << "jenis"
                               << "DATA JENIS SEDIAAN" << 3 << QList<int>{0} << false << "";
        QTest::newRow("sumberdana") << "MasterSumberDana"
                                    << "sumberdana"
                                    << "DATA SUMBER DANA" << 3 << QList<int>{0} << false << "";
        QTest::newRow("pbf") << "MasterPBF"
                             << "pbf"
                             << "DATA PBF / SUPPPLYER" << 6 << QList<int>{0} << false << "";
        QTest::newRow("principal") << "MasterPrincipal"
                                   << "principal"
                                   << "DATA PRINCIPAL / PRODUSEN" << 6 << QList<int>{0} << false << "";
        QTest::newRow("specimen") << "Specimen1"
                                  << "specimen"
                                  << "PENGATURAN SPECIMEN / PEJABAT PENANDATANGAN DOKUMEN" << 7 << QList<int>{0, 1}
                                  << false << "";
        // The only row with a visible status button and the only one where Cetak answers with a
        // message instead of doing nothing.
        QTest::newRow("user") << "User1"
                              << "user"
                              << "MANAJEMEN DATA PENGGUNA APLIKASI" << 9 << QList<int>{0, 1, 8} << true
                              << "Laporan belum tersedia!";
        QTest::newRow("role") << "RoleHakAkses1"
                              << "role"
                              << "MANAJEMEN DATA ROLE / HAK AKSES PENGGUNA APLIKASI" << 8 << QList<int>{0, 1} << false
                              << "";
    }

    // Each menu entry shows its list: header, mode, columns, counter, the
    // status button only on the users, and what Cetak does.
    void lists()
    {
        QFETCH(QString, menu);
        QFETCH(QString, jenis);
        QFETCH(QString, title);
        QFETCH(int, columns);
        QFETCH(QList<int>, hidden);
        QFETCH(bool, statusButton);
        QFETCH(QString, cetak);

        // Text left in the search field before the menu entry runs; the check below proves that
        // opening a list clears it.
        type(the<QLineEdit>("cData_sb1"), QStringLiteral("sisa pencarian"));
        w->runMenuEntry(menu);
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(w->headerText(), title);
        // The data card is shared by all nine lists, and its cData_jenis field records which list
        // it currently shows.
        QCOMPARE(ctx().nav->card<DataCard>()->cData_jenis, jenis);
        QCOMPARE(the<QLineEdit>("cData_sb1")->text(), QString());
        QVERIFY(the<QLineEdit>("cData_sb1")->hasFocus());
        StringGrid* g = grid();
        QCOMPARE(g->ColCount(), columns);
        // Requires at least one data row, which depends on the seeded database holding records for
        // every list.
        QVERIFY(g->RowCount() > 1);
        // The counter shows the data rows only; for example, RowCount() 12 must read "Jumlah data
        // : 11".
        QCOMPARE(the<QLabel>("cData_lbJumlah")->text(), QStringLiteral("Jumlah data : %1").arg(g->RowCount() - 1));
        // Checked both ways: a listed column must have width 0 and every other column a non-zero
        // width. For zat this means column 0 is hidden and columns 1–3 are shown.
        for (int c = 0; c < columns; ++c)
            QCOMPARE(g->ColWidths(c) == 0, hidden.contains(c));
        QCOMPARE(the<QToolButton>("cData_btUbahStatus")->isVisible(), statusButton);
        // Opening a list must raise no message at all.
        QVERIFY(msg.log.isEmpty());

        click("cData_btCetak");
        QMenu* popup = the<QMenu>("pmCetak");
        if (cetak == QLatin1String("menu")) {
            QVERIFY(popup->isVisible());
            QStringList entries;
            for (QAction* a : popup->actions())
                entries << a->text();
            QCOMPARE(entries, (QStringList{"Kartu Stok", "Label Stok", "Label Rak"}));
            // Hidden so the popup does not stay open into the next data row.
            popup->hide();
        } else {
            QVERIFY(!popup->isVisible());
            // Without a popup, Cetak either shows exactly the expected text or shows nothing when
            // the cetak value is empty.
            QCOMPARE(msg.texts(), cetak.isEmpty() ? QStringList{} : QStringList{cetak});
        }
        // Cetak is a checkable tool button, and its click must not leave it pressed.
        QVERIFY(!the<QToolButton>("cData_btCetak")->isChecked());
    }

    // The name column keeps its 300 pixels; every other visible column is
    // fitted to its widest text.
    void preparationColumns()
    {
        w->runMenuEntry("MasterSediaan");
        StringGrid* g = grid();
        // The name column is held at 300 even though its widest text plus the 15 pixel padding is
        // larger. The next line proves that, so long names are cut off instead of widening the
        // grid.
        QCOMPARE(g->ColWidths(12), 300);
        QVERIFY(g->maxTextWidth(12) + 15 > 300); // long names are cut, not widening the grid
        // Columns 11–24 are exactly the visible ones from the sediaan row of lists_data. Each gets
        // its widest text plus 15; a widest text of 85 pixels, for example, gives a width of 100.
        for (int c = 11; c <= 24; ++c) {
            if (c != 12)
                QCOMPARE(g->ColWidths(c), g->maxTextWidth(c) + 15);
        }
    }

    void searchIsTrimmedAndMayFindNothing()
    {
        w->runMenuEntry("MasterSediaan");
        // The surrounding spaces must not stop the match. The result must be exactly these two
        // names, in this order.
        search("   Amoksisilin  ");
        QCOMPARE(column(grid(), 12),
                 (QStringList{"Amoksisilin 125 mg/5 ml Sirup Kering", "Amoksisilin 500 mg Tablet"}));
        // A keyword that matches nothing collapses the grid to one zero-width cell with no fixed
        // rows, and the counter reads 0.
        search("zzqx tidak ada");
        QCOMPARE(the<QLabel>("cData_lbJumlah")->text(), QStringLiteral("Jumlah data : 0"));
        QCOMPARE(grid()->ColCount(), 1);
        QCOMPARE(grid()->RowCount(), 1);
        QCOMPARE(grid()->FixedRows(), 0);
        QCOMPARE(grid()->ColWidths(0), 0);
        // actions on an empty list do nothing
        click("cData_btUbah");
        // With no data row, Ubah and Hapus must neither ask nor warn, and the list stays shown.
        click("cData_btHapus");
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(card(), QStringLiteral("cData"));
    }

    // Each row fills an editor so that exactly one check fails. The fields are "objectName=text"
    // pairs applied in order, warning is the single expected message, and focus names the control
    // that must hold the focus afterwards.
    void editorChecks_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("fields"); // objectName=text pairs, in order
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus");

        // Exactly 10 characters, enough for every "minimal 10" check, so only the field under test
        // fails.
        const QString ok10 = "0123456789";
        // "abc" has 3 characters against a minimum of 4. The next row's "ab c" has 4 and passes,
        // so the empty description becomes the first failure.
        QTest::newRow("zat name 3") << "MasterBahan"
                                    << "cmZat" << QStringList{"cmZat_edNama=abc", "cmZat_edKeterangan=x"}
                                    << "Isikan nama Zatnya! *minimal 4 karakter"
                                    << "cmZat_edNama";
        QTest::newRow("zat description") << "MasterBahan"
                                         << "cmZat" << QStringList{"cmZat_edNama=ab c", "cmZat_edKeterangan="}
                                         << "Isikan keterangan Zatnya! *minimal 1 karakter"
                                         << "cmZat_edKeterangan";
        // "ab " is 3 characters including its space. Compare "ORS " in the sediaan kind row, whose
        // 4 characters pass the name check.
        QTest::newRow("jenis name 3") << "MasterJenis"
                                      << "cmJenis" << QStringList{"cmJenis_edNama=ab "}
                                      << "Isikan nama jenisnya! *minimal 4 karakter"
                                      << "cmJenis_edNama";
        QTest::newRow("dana name 3") << "MasterSumberDana"
                                     << "cmSumberDana" << QStringList{"cmSumberDana_edNama=APB"}
                                     << "Isikan nama SumberDana nya! *minimal 4 karakter"
                                     << "cmSumberDana_edNama";
        // "PT Sinar " is 9 characters with its trailing space, one short of 10.
        QTest::newRow("pbf name 9") << "MasterPBF"
                                    << "cmPBF"
                                    << QStringList{"cmPBF_edNama=PT Sinar ", "cmPBF_edAlamat=" + ok10,
                                                   "cmPBF_edTelephone=" + ok10, "cmPBF_edEmail=" + ok10}
                                    << "Isikan nama PBF nya! *minimal 10 karakter"
                                    << "cmPBF_edNama";
        QTest::newRow("pbf address") << "MasterPBF"
                                     << "cmPBF"
                                     << QStringList{"cmPBF_edNama=" + ok10, "cmPBF_edAlamat=Jl. Raya",
                                                    "cmPBF_edTelephone=" + ok10, "cmPBF_edEmail=" + ok10}
                                     << "Isikan alamatnya! *minimal 10 karakter"
                                     << "cmPBF_edAlamat";
        QTest::newRow("pbf telephone") << "MasterPBF"
                                       << "cmPBF"
                                       << QStringList{"cmPBF_edNama=" + ok10, "cmPBF_edAlamat=" + ok10,
                                                      "cmPBF_edTelephone=0265-3311", "cmPBF_edEmail=" + ok10}
                                       << "Isikan nomor telefon nya! *minimal 10 karakter"
                                       << "cmPBF_edTelephone";
        QTest::newRow("pbf email") << "MasterPBF"
                                   << "cmPBF"
                                   << QStringList{"cmPBF_edNama=" + ok10, "cmPBF_edAlamat=" + ok10,
                                                  "cmPBF_edTelephone=" + ok10, "cmPBF_edEmail=a@b.co.id"}
                                   << "Isikan alamat email nya! *minimal 10 karakter"
                                   << "cmPBF_edEmail";
        // "PT Ab" has 5 characters against a minimum of 6. The next row's "PT Abc" has 6 and
        // passes, so the 5-character address "short" fails instead.
        QTest::newRow("principal name 5")
            << "MasterPrincipal"
            << "cmPrincipal"
            << QStringList{"cmPrincipal_edNama=PT Ab", "cmPrincipal_edAlamat=" + ok10,
                           "cmPrincipal_edtelephone=" + ok10, "cmPrincipal_edEmail=" + ok10}
            << "Isikan nama Principal nya! *minimal 6 karakter"
            << "cmPrincipal_edNama";
        QTest::newRow("principal name 6, address")
            << "MasterPrincipal"
            << "cmPrincipal"
            << QStringList{"cmPrincipal_edNama=PT Abc", "cmPrincipal_edAlamat=short", "cmPrincipal_edtelephone=" + ok10,
                           "cmPrincipal_edEmail=" + ok10}
            << "Isikan alamatnya! *minimal 10 karakter"
            << "cmPrincipal_edAlamat";
        // The unit is checked before the NIP. Its failure puts the focus on the choose-unit
        // button, not on a text field.
        QTest::newRow("specimen without unit")
            << "Specimen1"
            << "cmSpecimen"
            << QStringList{"cmSpecimen_edNIP=198001012006041001", "cmSpecimen_edNama=Pejabat",
                           "cmSpecimen_edJabatan=" + ok10}
            << "Pilih dulu unitnya!"
            << "cmSpecimen_btPilihUnit";
        // The NIP has 17 digits. In the next row an 18-character NIP ending in "x" gets past the
        // NIP check, so "Budi", with 4 characters against 5, is the first failure.
        QTest::newRow("specimen NIP 17") << "Specimen1"
                                         << "cmSpecimen"
                                         << QStringList{"cmSpecimen_edUnit=BKPM", "cmSpecimen_edNIP=19800101200604100",
                                                        "cmSpecimen_edNama=Pejabat", "cmSpecimen_edJabatan=" + ok10}
                                         << "Isikan NIP Specimen nya! *18 digit angka tanpa spasi"
                                         << "cmSpecimen_edNIP";
        QTest::newRow("specimen name 4") << "Specimen1"
                                         << "cmSpecimen"
                                         << QStringList{"cmSpecimen_edUnit=BKPM", "cmSpecimen_edNIP=19800101200604100x",
                                                        "cmSpecimen_edNama=Budi", "cmSpecimen_edJabatan=" + ok10}
                                         << "Isikan Nama telefon nya! *minimal 5 karakter"
                                         << "cmSpecimen_edNama";
        // "Kepala" has 6 characters, against the 10 the position needs.
        QTest::newRow("specimen position")
            << "Specimen1"
            << "cmSpecimen"
            << QStringList{"cmSpecimen_edUnit=BKPM", "cmSpecimen_edNIP=198001012006041001", "cmSpecimen_edNama=Pejabat",
                           "cmSpecimen_edJabatan=Kepala"}
            << "Isikan jabatan nya! *minimal 10 karakter"
            << "cmSpecimen_edJabatan";
        // "ORS" fails with 3 characters. The next row's "ORS " reaches 4 with its space and moves
        // on to the kind check.
        QTest::newRow("sediaan name 3") << "MasterSediaan"
                                        << "cmSediaan" << QStringList{"cmSediaan_edNama=ORS"}
                                        << "Isikan nama Sediaan-nya! *minimal 4 karakter"
                                        << "cmSediaan_edNama";
        QTest::newRow("sediaan kind") << "MasterSediaan"
                                      << "cmSediaan" << QStringList{"cmSediaan_edNama=ORS "} << "Pilih dulu jenis-nya!"
                                      << "cmSediaan_btJenis";
        // The kind and unit are labels, filled through their text property just as a pick dialog
        // would fill them. With both set, ticking the programme box without choosing a programme
        // is what fails.
        QTest::newRow("sediaan unit") << "MasterSediaan"
                                      << "cmSediaan" << QStringList{"cmSediaan_edNama=Oralit", "cmSediaan_edJenis=Obat"}
                                      << "Pilih dulu satuan-nya!"
                                      << "cmSediaan_btSatuan";
        QTest::newRow("sediaan programme") << "MasterSediaan"
                                           << "cmSediaan"
                                           << QStringList{"cmSediaan_edNama=Oralit", "cmSediaan_edJenis=Obat",
                                                          "cmSediaan_edSatuan=Sachet", "cmSediaan_cbObatProgram=1"}
                                           << "Pilih dulu Programnya!"
                                           << "cmSediaan_btProgram";
        // A user without a unit fails first, and the focus goes to the unit name field rather than
        // to a button.
        QTest::newRow("user unit") << "User1"
                                   << "cmUser" << QStringList{"cmUser_edNIP=199901012020011999"}
                                   << "pilih dulu unitnya!"
                                   << "cmUser_edNamaUnit";
        QTest::newRow("user NIP 17") << "User1"
                                     << "cmUser"
                                     << QStringList{"cmUser_edNamaUnit=BKPM", "cmUser_edNIP=19990101202001199"}
                                     << "Isikan NIP yang valid, sepanjang 18 digit!"
                                     << "cmUser_edNIP";
        // "Budi Sa" has 7 characters against a minimum of 8.
        QTest::newRow("user name 7") << "User1"
                                     << "cmUser"
                                     << QStringList{"cmUser_edNamaUnit=BKPM", "cmUser_edNIP=199901012020011999",
                                                    "cmUser_edUsername=Budi Sa"}
                                     << "Isikan data username nya, minimal 8 karakter!"
                                     << "cmUser_edUsername";
        // A 7-character first password fails even though the 8-character repetition is long
        // enough; the next row swaps the two, and the same message moves the focus to the
        // repetition.
        QTest::newRow("user password 7") << "User1"
                                         << "cmUser"
                                         << QStringList{"cmUser_edNamaUnit=BKPM", "cmUser_edNIP=199901012020011999",
                                                        "cmUser_edUsername=Budi Santoso", "cmUser_edPassBaru1=Rahasia",
                                                        "cmUser_edPassBaru2=Rahasia1"}
                                         << "Isikan data password barunya, minimal 8 karakter!"
                                         << "cmUser_edPassBaru1";
        QTest::newRow("user repetition 7") << "User1"
                                           << "cmUser"
                                           << QStringList{"cmUser_edNamaUnit=BKPM", "cmUser_edNIP=199901012020011999",
                                                          "cmUser_edUsername=Budi Santoso",
                                                          "cmUser_edPassBaru1=Rahasia1", "cmUser_edPassBaru2=Rahasia"}
                                           << "Isikan data password barunya, minimal 8 karakter!"
                                           << "cmUser_edPassBaru2";
        // Both passwords are 8 characters long but differ, so the confirmation message appears and
        // the focus returns to the first password field.
        QTest::newRow("user repetition differs")
            << "User1"
            << "cmUser"
            << QStringList{"cmUser_edNamaUnit=BKPM", "cmUser_edNIP=199901012020011999",
                           "cmUser_edUsername=Budi Santoso", "cmUser_edPassBaru1=Rahasia1",
                           "cmUser_edPassBaru2=Rahasia2"}
            << "Konfirmasi password tidak sesuai!"
            << "cmUser_edPassBaru1";
        // Clearing the role after the unit, NIP and username all pass makes the missing role the
        // first failure.
        QTest::newRow("user role") << "User1"
                                   << "cmUser"
                                   << QStringList{"cmUser_edNamaUnit=BKPM", "cmUser_edNIP=199901012020011999",
                                                  "cmUser_edUsername=Budi Santoso", "cmUser_edRole="}
                                   << "pilih dulu ROLE nya!"
                                   << "cmUser_edRole";
        // "Gudan" has 5 characters against a minimum of 6.
        QTest::newRow("role name 5") << "RoleHakAkses1"
                                     << "cmRole" << QStringList{"cmRole_edNama=Gudan"}
                                     << "Isikan nama Role nya! *minimal 6 karakter"
                                     << "cmRole_edNama";
    }

    // Tambah opens the editor; the first failing check warns, focuses its
    // control, sends nothing and keeps the editor open.
    void editorChecks()
    {
        QFETCH(QString, menu);
        QFETCH(QString, editor);
        QFETCH(QStringList, fields);
        QFETCH(QString, warning);
        QFETCH(QString, focus);

        w->runMenuEntry(menu);
        // F5 opens the add editor just as Tambah does, and it must be the editor named in the data
        // row.
        QTest::keyClick(w.get(), Qt::Key_F5);
        QCOMPARE(card(), editor);
        for (const QString& f : fields) {
            const QString name = f.section('=', 0, 0);
            const QString value = f.section('=', 1);
            QWidget* target = the<QWidget>(name);
            // "1" ticks a check box and anything else unticks it. An editable line edit is typed
            // into like a user would; read-only edits and other widgets such as labels get their
            // text property set directly.
            if (auto* box = qobject_cast<QCheckBox*>(target))
                box->setChecked(value == QLatin1String("1"));
            else if (auto* edit = qobject_cast<QLineEdit*>(target); edit && !edit->isReadOnly())
                type(edit, value);
            else
                target->setProperty("text", value);
        }
        // Cleared so that only the messages from the save are compared.
        msg.clear();
        click(editor + "_btSimpan");
        // Exactly one message: the first failing check stops the save, so later fields are never
        // checked.
        QCOMPARE(msg.texts(), QStringList{warning});
        QCOMPARE(msg.lastKind(), Kind::Warning);
        QCOMPARE(focusName(), focus);
        QCOMPARE(card(), editor);
    }

    // A kind through its editor: added (the search text kept), changed with
    // No (nothing sent, list reloaded) and Yes, deleted with No and Yes.
    void kindAddChangeDelete()
    {
        w->runMenuEntry("MasterJenis");
        // The list must start empty for this keyword, which holds only while no kind name contains
        // it. Later tests add kinds under other names.
        search("Uji");
        QCOMPARE(the<QLabel>("cData_lbJumlah")->text(), QStringLiteral("Jumlah data : 0"));
        click("cData_btTambah");
        QCOMPARE(w->headerText(), QStringLiteral("TAMBAH DATA JENIS"));
        // Tambah must come back up after opening the editor, unlike Ubah on a fixed role in
        // fixedRoles.
        QVERIFY(!the<QToolButton>("cData_btTambah")->isChecked());
        QVERIFY(the<QLineEdit>("cmJenis_edNama")->hasFocus());
        type(the<QLineEdit>("cmJenis_edNama"), "Jenis Uji Layar");
        click("cmJenis_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data berhasil ditambahkan!"});
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA JENIS SEDIAAN"));
        // After adding, the kind list keeps the search text and shows just the new record. The
        // principal list in serverRefusalKeepsEditorOpen clears it instead.
        QCOMPARE(the<QLineEdit>("cData_sb1")->text(), QStringLiteral("Uji"));
        QCOMPARE(column(grid(), 2), QStringList{"Jenis Uji Layar"});
        // Column 0 holds the record's key, which the SQL checks below use.
        const QString key = grid()->Cells(0, 1);
        QCOMPARE(q("SELECT jenis_created_by FROM master_jenis WHERE jenis_uuid = '" + key + "'"), kAdmFarmasi);

        // change, answered No: nothing sent, the list reloaded
        msg.clear();
        // F6 opens the change editor for the selected row, here the only one, and the editor's
        // uuid must equal that row's key.
        QTest::keyClick(w.get(), Qt::Key_F6);
        QCOMPARE(card(), QStringLiteral("cmJenis"));
        QCOMPARE(w->headerText(), QStringLiteral("UBAH DATA JENIS"));
        QCOMPARE(ctx().nav->cardAs<ReferenceEditor>(QStringLiteral("cmJenis"))->uuid(), key);
        type(the<QLineEdit>("cmJenis_edNama"), "Jenis Uji Diubah");
        msg.answers = {false};
        // The name is changed behind the screen's back, so after the No answer the grid showing
        // this server value proves the list was reloaded. Without the reload it would show the old
        // name, not the one typed in the editor.
        q("UPDATE master_jenis SET jenis_nama = 'Jenis Uji Layar 2' WHERE jenis_uuid = '" + key + "'");
        click("cmJenis_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Perubahan data master akan mempengaruhi semua transaksi yang datanya "
                                          "terhubung dengan data ini, lanjutkan?"});
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(column(grid(), 2), QStringList{"Jenis Uji Layar 2"}); // reloaded, unchanged by the editor

        // change, answered Yes
        msg.clear();
        QTest::keyClick(w.get(), Qt::Key_F6);
        type(the<QLineEdit>("cmJenis_edNama"), "Jenis Uji Diubah");
        click("cmJenis_btSimpan");
        // The confirmation comes first, answered Yes by default because the queued No was used up,
        // so only the last message is compared.
        QCOMPARE(msg.texts().last(), QStringLiteral("Data berhasil diubah!"));
        QCOMPARE(column(grid(), 2), QStringList{"Jenis Uji Diubah"});

        // delete, answered No: nothing deleted, the list reloaded
        msg.clear();
        msg.answers = {false};
        // The same trick as for the change: a server-side rename makes the reload after No visible
        // in the grid.
        q("UPDATE master_jenis SET jenis_nama = 'Jenis Uji Diubah 2' WHERE jenis_uuid = '" + key + "'");
        QTest::keyClick(w.get(), Qt::Key_F7);
        QCOMPARE(msg.texts(), QStringList{"Penghapusan data master akan berpengaruh terhadap semua transaksi yang "
                                          "menggunakan data master ini!\r\rLanjutkan penghapusan data?"});
        QCOMPARE(column(grid(), 2), QStringList{"Jenis Uji Diubah 2"});
        // After No the record is neither marked as deleted nor removed.
        QCOMPARE(q("SELECT jenis_deleted_at IS NULL FROM master_jenis WHERE jenis_uuid = '" + key + "'"), "1");

        // delete, answered Yes
        msg.clear();
        // The answers are used up again, so the default Yes lets the delete go through.
        click("cData_btHapus");
        QCOMPARE(msg.texts().last(), QStringLiteral("Data berhasil dihapus!"));
        QVERIFY(!the<QToolButton>("cData_btHapus")->isChecked());
        QCOMPARE(the<QLabel>("cData_lbJumlah")->text(), QStringLiteral("Jumlah data : 0"));
        // The delete marks the row with the deleting user instead of removing it, so the query
        // still finds it.
        QCOMPARE(q("SELECT jenis_deleted_by FROM master_jenis WHERE jenis_uuid = '" + key + "'"), kAdmFarmasi);
    }

    void oneKeyPressActsOnce_data()
    {
        QTest::addColumn<QString>("focus");
        // The F-key actions must work once whether the grid or the search field holds the focus.
        QTest::newRow("grid") << "sgData";
        QTest::newRow("search") << "cData_sb1";
    }

    // One F7 asks once and deletes only the chosen record; one F6 on a fixed
    // role says so once; whichever control holds the focus.
    void oneKeyPressActsOnce()
    {
        QFETCH(QString, focus);
        // The focus name is part of the tag, so each data row creates and later counts only its
        // own three records.
        const QString tag = QStringLiteral("Sekali ") + focus;
        w->runMenuEntry("MasterJenis");
        // Each save returns to the list, where Tambah can be clicked again for the next name.
        for (const char* n : {" A", " B", " C"}) {
            click("cData_btTambah");
            type(the<QLineEdit>("cmJenis_edNama"), tag + n);
            click("cmJenis_btSimpan");
        }
        search(tag);
        QCOMPARE(column(grid(), 2), (QStringList{tag + " A", tag + " B", tag + " C"}));
        // Row 3 holds "C", since the comparison above fixed the order A, B, C.
        grid()->setRow(3);
        msg.clear();
        the<QWidget>(focus)->setFocus();
        // Exactly one confirmation and one success message, with only C gone afterwards, shows
        // that a single key press is handled once.
        QTest::keyClick(the<QWidget>(focus), Qt::Key_F7);
        QCOMPARE(msg.texts(), (QStringList{"Penghapusan data master akan berpengaruh terhadap semua transaksi yang "
                                           "menggunakan data master ini!\r\rLanjutkan penghapusan data?",
                                           "Data berhasil dihapus!"}));
        // GROUP_CONCAT lists the undeleted names alphabetically, so the result must be A and B
        // only.
        QCOMPARE(q("SELECT GROUP_CONCAT(jenis_nama ORDER BY jenis_nama) FROM master_jenis"
                   " WHERE jenis_nama LIKE '"
                   + tag + "%' AND jenis_deleted_at IS NULL"),
                 tag + " A," + tag + " B");

        w->runMenuEntry("RoleHakAkses1");
        // Column 3 holds the role name, and Admin Farmasi is a fixed role that refuses changes
        // (see fixedRoles).
        QVERIFY(selectRow(grid(), 3, "Admin Farmasi"));
        msg.clear();
        the<QWidget>(focus)->setFocus();
        QTest::keyClick(the<QWidget>(focus), Qt::Key_F6);
        QCOMPARE(msg.texts(), QStringList{"Fixed Role tidak bisa diubah!"});
        QCOMPARE(card(), QStringLiteral("cData"));
    }

    // A duplicate supplier name is refused by the server: the editor stays
    // open with what was typed; a new producer ends on the full list.
    void serverRefusalKeepsEditorOpen()
    {
        w->runMenuEntry("MasterPBF");
        click("cData_btTambah");
        // This name already exists in the seeded supplier data, so the server refuses the save.
        type(the<QLineEdit>("cmPBF_edNama"), "PT Mitra Sehat Farma");
        type(the<QLineEdit>("cmPBF_edAlamat"), "Jl. Lain No. 1, Kalisora");
        type(the<QLineEdit>("cmPBF_edTelephone"), "0265-999999");
        type(the<QLineEdit>("cmPBF_edEmail"), "lain@mitra.co.id");
        click("cmPBF_btSimpan");
        // The server's refusal is shown after a fixed prefix, and the editor keeps everything that
        // was typed.
        QCOMPARE(msg.texts(), QStringList{"Gagal mengambil data!\nNama sudah digunakan data lain!"});
        QCOMPARE(card(), QStringLiteral("cmPBF"));
        QCOMPARE(the<QLineEdit>("cmPBF_edAlamat")->text(), QStringLiteral("Jl. Lain No. 1, Kalisora"));
        click("cmPBF_btBatal");
        QCOMPARE(card(), QStringLiteral("cData"));

        w->runMenuEntry("MasterPrincipal");
        // A search is active before the add, so the checks below can show that the principal list
        // ends with it cleared.
        search("Indo");
        click("cData_btTambah");
        type(the<QLineEdit>("cmPrincipal_edNama"), "PT Uji Produsen");
        type(the<QLineEdit>("cmPrincipal_edAlamat"), "Jl. Produsen No. 5");
        type(the<QLineEdit>("cmPrincipal_edtelephone"), "021-5550000");
        type(the<QLineEdit>("cmPrincipal_edEmail"), "uji@produsen.id");
        msg.clear();
        click("cmPrincipal_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data berhasil ditambahkan!"});
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA PRINCIPAL / PRODUSEN"));
        QCOMPARE(the<QLineEdit>("cData_sb1")->text(), QString());
        QVERIFY(column(grid(), 2).contains("PT Uji Produsen"));
        // More than two rows shows the full list is back rather than just the search result.
        QVERIFY(column(grid(), 2).size() > 2);
    }

    // A preparation opens in its editor with its flags, choices, dose and
    // composition; a new one shows no composition; the kind is chosen in
    // the selection dialog.
    void preparationEditor()
    {
        w->runMenuEntry("MasterSediaan");
        search("Asam Folat");
        // Column 12 is the preparation's name column.
        QVERIFY(selectRow(grid(), 12, "Asam Folat 1 mg Tablet"));
        click("cData_btUbah");
        QCOMPARE(card(), QStringLiteral("cmSediaan"));
        QCOMPARE(w->headerText(), QStringLiteral("UBAH DATA SEDIAAN FARMASI"));
        QVERIFY(the<QWidget>("cmSediaan_pKomposisi")->isVisible());
        QCOMPARE(the<QLabel>("cmSediaan_lbJumlah")->text(), QStringLiteral("Komposisi, Jumlah data 1"));
        QCOMPARE(grid("sgKomposisi")->ColWidths(2), 240);
        QVERIFY(the<QCheckBox>("cmSediaan_cbObatProgram")->isChecked());
        QVERIFY(the<QPushButton>("cmSediaan_btProgram")->isEnabled());
        QCOMPARE(the<QLabel>("cmSediaan_edProgram")->text(), QStringLiteral("Kesehatan Ibu dan Anak (KIA)"));
        // The programme key is filled because the programme box is ticked, and the programme
        // button is enabled for the same reason.
        QVERIFY(!ctx().nav->card<SediaanEditor>()->cmSediaan_program_uuid.isEmpty());
        // Index 1 of the priority radio group; the save below must store sed_prioritas 1.
        QCOMPARE(the<RadioGroup>("cmSediaan_rgPrioritas")->itemIndex(), 1);
        QCOMPARE(the<QLineEdit>("cmSediaan_edDosis")->text(), QStringLiteral("1000 tablet/botol"));
        QVERIFY(the<QLineEdit>("cmSediaan_edNama")->hasFocus());

        // unchecking the programme empties it; the save sends "0" and no key
        the<QCheckBox>("cmSediaan_cbObatProgram")->setChecked(false);
        // Unticking clears the key and disables the button at once, before any save.
        QCOMPARE(ctx().nav->card<SediaanEditor>()->cmSediaan_program_uuid, QString());
        QVERIFY(!the<QPushButton>("cmSediaan_btProgram")->isEnabled());
        click("cmSediaan_btSimpan");
        QCOMPARE(msg.texts().last(), QStringLiteral("Data berhasil diubah!"));
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(the<QLineEdit>("cData_sb1")->text(), QString()); // the whole list again
        // COALESCE turns a NULL key into the text NULL. The expected string therefore reads: no
        // programme, no key, priority 1 and the dose unchanged.
        QCOMPARE(
            q("SELECT CONCAT(sed_program, '|', COALESCE(sed_program_uuid, 'NULL'), '|', sed_prioritas, '|', sed_dosis)"
              " FROM master_sediaan WHERE sed_nama = 'Asam Folat 1 mg Tablet'"),
            QStringLiteral("0|NULL|1|1000 tablet/botol"));

        msg.clear();
        click("cData_btTambah");
        QCOMPARE(w->headerText(), QStringLiteral("TAMBAH DATA SEDIAAN FARMASI"));
        QVERIFY(!the<QWidget>("cmSediaan_pKomposisi")->isVisible());
        QCOMPARE(the<QLabel>("cmSediaan_edJenis")->text(), QString());
        // The handler is armed before the click because the dialog runs modally inside that click.
        // It picks the row named Vaksin and confirms the choice.
        GuiTest::onModal<QDialog>([](QDialog* d) {
            auto* p = qobject_cast<PilihDialog*>(d);
            QVERIFY(p);
            QVERIFY(selectGridRowNamed(p->sgData, "Vaksin"));
            p->btPilihClick();
        });
        click("cmSediaan_btJenis");
        QCOMPARE(the<QLabel>("cmSediaan_edJenis")->text(), QStringLiteral("Vaksin"));
        // The editor keeps the uuid of the chosen kind, not just its name.
        QCOMPARE(ctx().nav->card<SediaanEditor>()->cmSediaan_jenis_uuid,
                 q("SELECT jenis_uuid FROM master_jenis WHERE jenis_nama = 'Vaksin'"));
        click("cmSediaan_btBatal");
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(w->headerText(), QStringLiteral("DATA MASTER SEDIAAN BARANG"));
    }

    // Fixed roles open no editor and are not deleted; the button stays pressed.
    void fixedRoles()
    {
        w->runMenuEntry("RoleHakAkses1");
        // Admin Farmasi is one of the fixed roles.
        QVERIFY(selectRow(grid(), 3, "Admin Farmasi"));
        click("cData_btUbah");
        QCOMPARE(msg.texts(), QStringList{"Fixed Role tidak bisa diubah!"});
        QCOMPARE(card(), QStringLiteral("cData"));
        // Unlike Cetak, Tambah and Hapus in the other tests, Ubah stays pressed after this
        // refusal.
        QVERIFY(the<QToolButton>("cData_btUbah")->isChecked());
        msg.clear();
        click("cData_btHapus");
        QCOMPARE(msg.texts(), QStringList{"Fixed Role tidak bisa dihapus!"});
        // The fixed role is neither marked as deleted nor removed.
        QCOMPARE(q("SELECT role_deleted_at IS NULL FROM master_role WHERE role_uuid = 'admin_farmasi'"), "1");
    }

    // A new role is named in the editor; "Laporan" alone writes 48 "-", "x",
    // 6 "-"; the role opens again with only "Laporan" checked and its name
    // read-only.
    void roleMask()
    {
        w->runMenuEntry("RoleHakAkses1");
        click("cData_btTambah");
        QCOMPARE(card(), QStringLiteral("cmRole"));
        QVERIFY(!the<QLineEdit>("cmRole_edNama")->isReadOnly());
        type(the<QLineEdit>("cmRole_edNama"), "Pemantau Laporan Layar");
        // Both boxes are set off explicitly, so Laporan is the only right the new role gets.
        the<QCheckBox>("cmRole_cbStokGudang")->setChecked(false);
        the<QCheckBox>("cmRole_cbStokPersediaan")->setChecked(false);
        the<QCheckBox>("cmRole_cbLaporan")->setChecked(true);
        click("cmRole_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data berhasil ditambahkan!"});
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(w->headerText(), QStringLiteral("MANAJEMEN DATA ROLE / HAK AKSES PENGGUNA APLIKASI"));
        // 55 positions with a single "x" at index 48, the position of Laporan;
        // roleChangeKeepsOtherRights relies on the same index.
        const QString mask = QString(48, '-') + "x" + QString(6, '-');
        QCOMPARE(q("SELECT role_akses FROM master_role WHERE role_nama = 'Pemantau Laporan Layar'"), mask);

        QVERIFY(selectRow(grid(), 3, "Pemantau Laporan Layar"));
        // Ticked before the editor opens, so the check below proves that opening reloads every box
        // from the stored mask.
        the<QCheckBox>("cmRole_cbStokGudang")->setChecked(true);
        click("cData_btUbah");
        QCOMPARE(card(), QStringLiteral("cmRole"));
        // A role's name cannot be edited once the role exists.
        QVERIFY(the<QLineEdit>("cmRole_edNama")->isReadOnly());
        QVERIFY(!the<QCheckBox>("cmRole_cbStokGudang")->isChecked());
        QVERIFY(!the<QCheckBox>("cmRole_cbStokPersediaan")->isChecked());
        QVERIFY(the<QCheckBox>("cmRole_cbLaporan")->isChecked());
        click("cmRole_btBatal");
        QCOMPARE(card(), QStringLiteral("cData"));
    }

    // Saving a custom role changes only the rights the editor shows; every
    // other position of its mask is kept.
    void roleChangeKeepsOtherRights()
    {
        // A custom role (role_fix 0) whose mask has "x" at index 48, so Laporan opens ticked. Its
        // other positions include rights the editor does not show.
        const QString before = QStringLiteral("xxxxxxx------------------xx-x-xx-----x--------xxx------");
        QVERIFY(TestServer::instance().sql(
            QStringLiteral(
                "INSERT INTO master_role (role_nama, role_akses, role_fix) VALUES ('Gudang Uji Layar', '%1', 0);")
                .arg(before)));
        w->runMenuEntry("RoleHakAkses1");
        QVERIFY(selectRow(grid(), 3, "Gudang Uji Layar"));
        click("cData_btUbah");
        QCOMPARE(card(), QStringLiteral("cmRole"));
        QVERIFY(the<QCheckBox>("cmRole_cbLaporan")->isChecked());
        the<QCheckBox>("cmRole_cbLaporan")->setChecked(false);
        click("cmRole_btSimpan");
        QCOMPARE(msg.texts().last(), QStringLiteral("Data berhasil diubah!"));
        QString after = before;
        // Only index 48, the Laporan position, may change; every other character of the stored
        // mask must match before.
        after[48] = '-';
        QCOMPARE(q("SELECT role_akses FROM master_role WHERE role_nama = 'Gudang Uji Layar'"), after);
    }

    // Changing a user without a password keeps the password; keeping the
    // user's own NIP passes; another user's NIP is refused.
    void userChange()
    {
        w->runMenuEntry("User1");
        QVERIFY(the<QToolButton>("cData_btUbahStatus")->isVisible());
        search(kFixtureNip);
        // Two rows: the header and the fixture user.
        QCOMPARE(grid()->RowCount(), 2);
        // Saved so the comparison after the edit can prove the password hash was left as it was.
        const QString hashBefore = q("SELECT user_pass_hash FROM master_user WHERE user_uuid = '" + kFixtureUser + "'");
        click("cData_btUbah");
        QCOMPARE(card(), QStringLiteral("cmUser"));
        QCOMPARE(the<QLineEdit>("cmUser_edNIP")->text(), kFixtureNip);
        QCOMPARE(the<QLineEdit>("cmUser_edNamaUnit")->text(), QStringLiteral("PKM Embungsari"));
        QCOMPARE(the<QLineEdit>("cmUser_edRole")->text(), QStringLiteral("Admin Puskesmas"));
        QCOMPARE(the<QLineEdit>("cmUser_edPassBaru1")->text(), QString());

        // A NIP that belongs to another seeded user, which must be refused while the editor stays
        // open.
        type(the<QLineEdit>("cmUser_edNIP"), "198502022010012002");
        click("cmUser_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"NIP sudah digunakan!"});
        QCOMPARE(card(), QStringLiteral("cmUser"));

        msg.clear();
        // Giving back the user's own NIP passes the uniqueness check.
        type(the<QLineEdit>("cmUser_edNIP"), kFixtureNip);
        type(the<QLineEdit>("cmUser_edUsername"), "Pengguna Uji Layar Diubah");
        click("cmUser_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data berhasil diubah!"});
        QCOMPARE(card(), QStringLiteral("cData"));
        QCOMPARE(w->headerText(), QStringLiteral("MANAJEMEN DATA PENGGUNA APLIKASI"));
        // The equality yields 1 when the hash is unchanged, so the expected value "…Diubah|1"
        // covers both the new name and the kept password.
        QCOMPARE(q("SELECT CONCAT(user_nama, '|', user_pass_hash = '" + hashBefore
                   + "') FROM master_user"
                     " WHERE user_uuid = '"
                   + kFixtureUser + "'"),
                 QStringLiteral("Pengguna Uji Layar Diubah|1"));

        // the status toggle, answered Yes then No
        msg.clear();
        // Searched again so that row 1 is the fixture user when the status is toggled.
        search(kFixtureNip);
        click("cData_btUbahStatus");
        QCOMPARE(msg.texts(), (QStringList{"Ubah status keaktifan admin ini?", "Status berhasil diubah!"}));
        // The fixture was inserted with status 1, so one confirmed toggle makes it inactive.
        QCOMPARE(grid()->Cells(7, 1), QStringLiteral("Tidak Aktif"));
        msg.clear();
        msg.answers = {false};
        click("cData_btUbahStatus");
        // With a No, the status must stay as it was.
        QCOMPARE(grid()->Cells(7, 1), QStringLiteral("Tidak Aktif"));
    }

    // The user editor's unit list is the same whichever transaction screen
    // was opened before it: central pharmacy and health centres.
    void userUnitListAfterTransactionScreen_data()
    {
        QTest::addColumn<QString>("menu");
        // Empty means no transaction screen is opened before the user editor.
        QTest::newRow("none") << "";
        QTest::newRow("transfer proposals") << "Transfer1";
        QTest::newRow("opening stock") << "StokAwal1";
        QTest::newRow("outgoing allocations") << "Alokasi3";
        QTest::newRow("incoming allocations") << "Alokasi1";
    }
    void userUnitListAfterTransactionScreen()
    {
        QFETCH(QString, menu);
        if (!menu.isEmpty()) {
            w->runMenuEntry(menu);
            // Each of these menu entries opens the shared transaction card.
            QCOMPARE(card(), QStringLiteral("cTransMaster"));
        }
        w->runMenuEntry("User1");
        click("cData_btTambah");
        QCOMPARE(card(), QStringLiteral("cmUser"));
        QStringList names;
        GuiTest::onModal<QDialog>([&](QDialog* d) {
            auto* p = qobject_cast<PilihDialog*>(d);
            QVERIFY(p);
            // Return in the empty keyword field runs the search, and the unit names are then
            // collected from column 2 of every data row.
            QTest::keyClick(p->edKeyword, Qt::Key_Return);
            for (int r = 1; r < p->sgData->RowCount(); ++r)
                names << p->sgData->Cells(2, r);
        });
        click("cmUser_btNamaUnit");
        // QVERIFY2 prints the collected names when a check fails. The list must include the
        // central pharmacy and a health centre, but not the hospital.
        QVERIFY2(names.contains(QStringLiteral("Instalasi Farmasi")), qPrintable(names.join(", ")));
        QVERIFY2(names.contains(QStringLiteral("PKM Bantarwangi")), qPrintable(names.join(", ")));
        QVERIFY2(!names.contains(QStringLiteral("RSUD Kota Kalisora")), qPrintable(names.join(", ")));
        click("cmUser_btBatal");
    }

    // The unit screen: the central pharmacy is refused before any call;
    // sub-unit names repeat only under another unit; F5 leaves cData alone.
    void units()
    {
        w->runMenuEntry("MasterUnit");
        QCOMPARE(card(), QStringLiteral("cUnit"));
        // The unit screen has its own card, which also records the list it shows in cData_jenis.
        QCOMPARE(ctx().nav->card<UnitCard>()->cData_jenis, QStringLiteral("unit"));
        StringGrid* units = grid("sgUnit");
        QCOMPARE(units->Cells(2, 1), QStringLiteral("Instalasi Farmasi"));
        QCOMPARE(units->ColWidths(6), 0);
        // F5 must not open an editor on this screen.
        QTest::keyClick(w.get(), Qt::Key_F5);
        QCOMPARE(card(), QStringLiteral("cUnit"));

        click("cUnit_btUbah");
        // This is reported as information rather than a warning, and the screen does not change.
        QCOMPARE(msg.texts(), QStringList{"Unit pusat tidak bisa diubah!"});
        QCOMPARE(msg.lastKind(), Kind::Information);
        QCOMPARE(card(), QStringLiteral("cUnit"));
        msg.clear();
        click("cUnit_btHapus");
        QCOMPARE(msg.texts(), QStringList{"Unit pusat tidak bisa dihapus!"});

        // the sub-units follow the selected unit
        QVERIFY(selectRow(units, 2, "PKM Bantarwangi"));
        // Selecting a unit reloads its sub-units, and their counter follows the new row count.
        QVERIFY(column(grid("sgSubUnit"), 2).contains("Poli Gigi PKM Bantarwangi"));
        QCOMPARE(the<QLabel>("cSubUnit_lbJumlah")->text(),
                 QStringLiteral("Jumlah data : %1").arg(grid("sgSubUnit")->RowCount() - 1));

        msg.clear();
        click("cSubUnit_btTambah");
        QCOMPARE(card(), QStringLiteral("cmSubUnit"));
        // In the add editor the unit label carries the "Nama Unit : " prefix; the change editor
        // below shows the bare name.
        QCOMPARE(the<QLabel>("cmSubUnit_edNamaUnit")->text(), QStringLiteral("Nama Unit : PKM Bantarwangi"));
        type(the<QLineEdit>("cmSubUnit_edNamaSubUnit"), "Poli Gigi PKM Bantarwangi");
        click("cmSubUnit_btSimpan");
        // The same sub-unit name under the same unit is refused, and the editor stays open.
        QCOMPARE(msg.texts(), QStringList{"Data sub unit dengan nama Poli Gigi PKM Bantarwangi sudah ada di bawah unit "
                                          "yang dipilih !"});
        QCOMPARE(card(), QStringLiteral("cmSubUnit"));
        click("cmSubUnit_btBatal");

        QVERIFY(selectRow(units, 2, "PKM Jatimerak"));
        msg.clear();
        click("cSubUnit_btTambah");
        type(the<QLineEdit>("cmSubUnit_edNamaSubUnit"), "Poli Gigi PKM Bantarwangi");
        click("cmSubUnit_btSimpan");
        // Under another unit the same name is accepted, and the screen returns to the unit list.
        QCOMPARE(msg.texts(), QStringList{"Data berhasil ditambahkan!"});
        QCOMPARE(card(), QStringLiteral("cUnit"));
        QVERIFY(column(grid("sgSubUnit"), 2).contains("Poli Gigi PKM Bantarwangi"));

        // sub-unit change shows the bare unit name
        QVERIFY(selectRow(grid("sgSubUnit"), 2, "Poli Gigi PKM Bantarwangi"));
        click("cSubUnit_btUbah");
        QCOMPARE(the<QLabel>("cmSubUnit_edNamaUnit")->text(), QStringLiteral("PKM Jatimerak"));
        type(the<QLineEdit>("cmSubUnit_edNamaSubUnit"), "Poli Gigi PKM Jatimerak");
        msg.clear();
        click("cmSubUnit_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Data berhasil diubah!"});
        QVERIFY(column(grid("sgSubUnit"), 2).contains("Poli Gigi PKM Jatimerak"));

        // a new unit starts external and is sent as "e"; an internal unit opens as "Internal"
        msg.clear();
        click("cUnit_btTambah");
        QCOMPARE(card(), QStringLiteral("cmUnit"));
        // A new unit starts as Eksternal, and the database must store it as "e"; its success
        // message differs from the other editors' add message.
        QCOMPARE(the<QComboBox>("cmUnit_cbJenis")->currentText(), QStringLiteral("Eksternal"));
        type(the<QLineEdit>("cmUnit_edNama"), "Apotek Uji Layar");
        type(the<QLineEdit>("cmUnit_edAlamat"), "Jl. Apotek 1");
        type(the<QLineEdit>("cmUnit_edTelephone"), "0265-1");
        click("cmUnit_btSimpan");
        QCOMPARE(msg.texts(), QStringList{"Berhasil menyimpan data!"});
        QCOMPARE(card(), QStringLiteral("cUnit"));
        QCOMPARE(q("SELECT unit_jenis FROM master_unit WHERE unit_nama = 'Apotek Uji Layar'"), "e");
        QVERIFY(selectRow(units, 2, "PKM Jatimerak"));
        click("cUnit_btUbah");
        // An existing internal unit opens with Internal selected.
        QCOMPARE(the<QComboBox>("cmUnit_cbJenis")->currentText(), QStringLiteral("Internal"));
        click("cmUnit_btBatal");
        QCOMPARE(card(), QStringLiteral("cUnit"));
    }

private:
    // Searches every column except column 0, row by row, and selects the first row whose cell text
    // equals the name.
    static bool selectGridRowNamed(StringGrid* g, const QString& name)
    {
        for (int r = 1; r < g->RowCount(); ++r) {
            for (int c = 1; c < g->ColCount(); ++c) {
                if (g->Cells(c, r) == name) {
                    g->setRow(r);
                    return true;
                }
            }
        }
        return false;
    }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMasterGui)
#include "tst_master.moc"
