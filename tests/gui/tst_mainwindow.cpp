/*
 * Drives the main window through login, menus, cards, settings and shutdown against the test
 * database server, while scripted message boxes record what the user would be told. One window,
 * data module and message script serve every test function. The functions run in declaration
 * order, so later tests rely on the login, password and settings that earlier ones leave; tests
 * that change a password or a setting put it back. The helpers in the anonymous namespace open raw
 * client connections to see whether the server lets a per-user account in. They also add or drop
 * locked accounts to steer which refusal the server gives for an account that does not exist. A
 * probe card replaces cData so that the routing of function keys can be observed.
 */
#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "LoginJaga.h"
#include "TestServer.h"

#include "shell/Card.h"
#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "ui/StringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <mysql.h>

using GuiTest::find;
using GuiTest::type;

namespace {
const QString kFarmasiNip = QStringLiteral("198001012006041001");
const QString kFarmasiPass = QStringLiteral("Farmasi#2024");
const QString kPkmNip = QStringLiteral("198502022010012002");
const QString kPkmPass = QStringLiteral("Puskesmas#2024");
// A wrong password, an unknown NIP, an inactive user and a quoted password all give this same
// text, with its two carriage returns.
const QString kLoginFailed = QStringLiteral("Login gagal!\r\rperiksa apakah user dan password sudah sesuai");

// The server's refusal of a connection to `user` from the desk's address
// (0: let in).
unsigned int refusal(const QString& user, const QString& pass, const QByteArray& source = QByteArray())
{
    const ConnectionSettings s = TestServer::instance().settings();
    // A raw client connection outside Tdm, so the test sees the server's own answer for the
    // account.
    MYSQL* m = mysql_init(nullptr);
    const my_bool on = 1;
    // SSL is forced on and checked against the CA file named in the settings.
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    if (!source.isEmpty())
        mysql_options(m, MYSQL_OPT_BIND, source.constData());
    // Kept in a named QByteArray so that the pointer given to mysql_options points at live data
    // through the connect.
    const QByteArray ca = s.sslCa.toUtf8();
    mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
    // No database and no socket name are given. The result is 0 when the connection is made,
    // otherwise the client error number, such as 1045 or 1698.
    const unsigned int err = mysql_real_connect(m, "127.0.0.1", user.toUtf8().constData(), pass.toUtf8().constData(),
                                                nullptr, unsigned(s.port), nullptr, 0)
                                 ? 0
                                 : mysql_errno(m);
    // Closed whether or not it connected, so no probe leaves a session open.
    mysql_close(m);
    return err;
}

// The server refuses an account that does not exist the way it would
// refuse one of its accounts, chosen from the name and the number of
// accounts: 1045 for a password account, 1698 for one that authenticates
// by the socket (root). Adds locked accounts of the kind that gives
// `wanted`, which nobody can reach, until the refusal of `user` is
// `wanted`; false when none gives it.
bool serverAnswers(const QString& user, unsigned int wanted)
{
    // When 1698 is wanted, the locked accounts authenticate by unix_socket; otherwise they
    // authenticate by a password. ACCOUNT LOCK keeps each of them unreachable.
    const QString kind =
        wanted == 1698 ? QStringLiteral("IDENTIFIED VIA unix_socket") : QStringLiteral("IDENTIFIED BY 'Geser#2024'");
    // Each round checks the refusal before adding an account, so nothing is added when the server
    // already answers `wanted`, and at most 100 accounts are added.
    for (int i = 0; i < 100; ++i) {
        // Any password will do: the account does not exist, and only the refusal code matters.
        if (refusal(user, QStringLiteral("Tak#Ada2024")) == wanted)
            return true;
        // The accounts are named uji_geser_0, uji_geser_1, and so on. A failing CREATE USER ends
        // the search with false.
        if (!TestServer::instance().sql(
                QStringLiteral("CREATE USER 'uji_geser_%1'@'localhost' %2 ACCOUNT LOCK;").arg(i).arg(kind)))
            return false;
    }
    return false;
}

// Removes the uji_geser_ accounts that serverAnswers added. Returns true when there are none or
// when the DROP succeeds.
bool dropShifters()
{
    // A single comma-separated list of 'name'@'localhost', so that one DROP USER removes them all.
    const QString names = TestServer::instance().query(QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT('''', User, '''@''localhost''')) FROM mysql.user WHERE User LIKE 'uji_geser_%'"));
    // GROUP_CONCAT over no rows is NULL; both an empty result and the text NULL are taken as
    // nothing to drop.
    return names.isEmpty() || names == QLatin1String("NULL")
           || TestServer::instance().sql(QStringLiteral("DROP USER %1;").arg(names));
}
} // namespace

// Stands in for the master data card and records the function keys it gets.
class KeyProbe : public Card {
public:
    // Takes the name cData, so the menu entries that open cData (MasterPBF, MasterSediaan) show
    // this probe.
    KeyProbe(AppContext& ctx, QWidget* parent) : Card(ctx, QStringLiteral("cData"), parent) {}
    // Records the key and reports it as handled.
    bool functionKey(int key) override
    {
        keys << key;
        return true;
    }
    // The keys in the order they were received.
    QList<int> keys;
};

class TestMainWindow : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;
    // Counts calls to the window's quitApplication hook, which initTestCase replaces so that
    // closing never ends the test run.
    int quits = 0;
    // Set by the cData factory when the window first builds that card. It is null until then,
    // which fKeysGoToTheShownCardOnly allows for.
    KeyProbe* keyProbe = nullptr;

    QLineEdit* edit(const QString& name) { return find<QLineEdit>(w.get(), name); }
    // As in the menu test: the entry's own action, otherwise the menuAction of the submenu with
    // that component name.
    bool visible(const QString& component)
    {
        QAction* a = w->menus().action(component);
        if (!a)
            a = w->menus().menu(component)->menuAction();
        return a->isVisible();
    }

    // Types both fields and clicks the button as a user would; the outcome is read afterwards from
    // msg and the window.
    void login(const QString& nip, const QString& pass)
    {
        type(edit("cLogin_edUsername"), nip);
        type(edit("cLogin_edPassword"), pass);
        QTest::mouseClick(find<QPushButton>(w.get(), "cLogin_btLogin"), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // Every box the program would show goes to msg and is recorded instead of shown.
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        // Only counts, so the close tests leave the process running.
        w->quitApplication = [this] { ++quits; };
        // a probe in place of the master data card, to see its function keys
        w->replaceCardFactory(QStringLiteral("cData"), [this](AppContext& ctx, QWidget* parent) -> Card* {
            keyProbe = new KeyProbe(ctx, parent);
            return keyProbe;
        });
        // Returns false without starting anything, so no update is ever launched from the tests.
        w->updateCheck().launch = [](const QString&) { return false; };
        w->show();
        // Polls, with events being served, until the window reports formShown().
        QTRY_VERIFY(w->formShown());
        w->activateWindow();
        // The keyboard tests below need the window active to receive their key events.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // init() runs before each test function and each data row, so every one starts with an empty
    // message log.
    void init() { msg.clear(); }

    // Runs first, before any login: the window must be on the login card, with the logged-out menu
    // and focus in the NIP field.
    void startState()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("GUDARIN - Gudarin Persediaan Farmasi"));
        QCOMPARE(w->statusText(3), QStringLiteral("Versi : 1.04   "));
        QCOMPARE(w->statusText(2), QStringLiteral("Screen Scaling 100 %"));
        QCOMPARE(w->statusText(5), QString());
        // The grid defaults at start-up: rows of 20 px and a font size of 10.
        QCOMPARE(w->context().GridRowHeight, 20);
        QCOMPARE(w->context().GridFontSize, 10);
        // the update check ran at show time against the server (recommends 104: nothing to say)
        QCOMPARE(w->updateCheck().need_update, QStringLiteral("0"));
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(w->statusText(0), QStringLiteral("Connected on server : 127.0.0.1"));
        QCOMPARE(w->statusText(4), QStringLiteral("Database : farmasi_kalisora"));
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLogin"));
        QCOMPARE(w->headerText(), QString());
        QCOMPARE(w->currentMenu()->objectName(), QStringLiteral("mmLogout"));
        QVERIFY(edit("cLogin_edUsername")->hasFocus());
    }

    // Letters are dropped as they are typed, and a 19th digit is refused, which leaves the first
    // 18.
    void nipFieldTakesEighteenDigitsOnly()
    {
        QLineEdit* nip = edit("cLogin_edUsername");
        type(nip, QStringLiteral("12ab34"));
        QCOMPARE(nip->text(), QStringLiteral("1234"));
        type(nip, QStringLiteral("1234567890123456789"));
        QCOMPARE(nip->text(), QStringLiteral("123456789012345678"));
    }

    void loginRefusals_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        const int info = int(Messages::Kind::Information);
        const int err = int(Messages::Kind::Error);
        // Input that is too short is caught with an Information box and focus on the field at
        // fault. Everything the server refuses gives the Error box with kLoginFailed and focus
        // back on the NIP field.
        QTest::newRow("17-digit NIP") << kFarmasiNip.left(17) << kFarmasiPass << info << "Isikan NIP, 18 digit!"
                                      << "cLogin_edUsername";
        QTest::newRow("7-char password") << kFarmasiNip << "Farmasi" << info << "Isikan password!"
                                         << "cLogin_edPassword";
        QTest::newRow("wrong password") << kFarmasiNip << "Farmasi#2025" << err << kLoginFailed << "cLogin_edUsername";
        QTest::newRow("unknown NIP") << "199912312020121999" << kFarmasiPass << err << kLoginFailed
                                     << "cLogin_edUsername";
        QTest::newRow("inactive user") << "197912122005011007"
                                       << "Nonaktif#2024" << err << kLoginFailed << "cLogin_edUsername";
        // A quoted password must be refused like any other wrong one.
        QTest::newRow("quote in password")
            << kFarmasiNip << "x' OR '1'='1" << err << kLoginFailed << "cLogin_edUsername";
    }
    void loginRefusals()
    {
        QFETCH(QString, nip);
        QFETCH(QString, pass);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        // A refused login must leave the unit panel as it was.
        const QString unitBefore = w->statusText(1);
        login(nip, pass);
        // Exactly one box, holding the row's text.
        QCOMPARE(msg.texts(), QStringList{text});
        QCOMPARE(int(msg.lastKind()), kind);
        QVERIFY(edit(focus)->hasFocus());
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLogin"));
        QCOMPARE(w->currentMenu()->objectName(), QStringLiteral("mmLogout"));
        QCOMPARE(w->statusText(1), unitBefore);
        // the fields keep their text
        QCOMPARE(edit("cLogin_edUsername")->text(), nip);
        QCOMPARE(edit("cLogin_edPassword")->text(), pass);
    }

    // Five wrong passwords from a desk refuse that desk's address for the
    // rest of the throttle's window (the server's log of refused
    // connections feeds the throttle): the right one is refused too, and the
    // login box says why, while the same user from another address gets
    // in; when the window ends, the desk is served again.
    void throttledLoginSaysWhy()
    {
        const QString nip = QStringLiteral("199003032015031003"), right = QStringLiteral("Gudang#2024");
        // liftAll must succeed first, so that no ban already in place counts against the desk.
        QVERIFY(LoginJaga::liftAll());
        {
            // jaga lives only through the five wrong logins and the wait for the ban; it is
            // destroyed before the right password is tried.
            LoginJaga jaga;
            for (int i = 0; i < 5; ++i) {
                msg.clear();
                // The passwords Salah#2020 to Salah#2024, each one wrong.
                login(nip, QStringLiteral("Salah#202%1").arg(i));
                // the fifth refusal may reach the throttle before the desk's
                // next connection (a first-login check): then it says so already
                if (i < 4 || msg.texts() != QStringList{Tdm::accountBlockedText()})
                    QCOMPARE(msg.texts(), QStringList{kLoginFailed});
            }
            QTRY_COMPARE(TestServer::instance().query(
                             QStringLiteral("SELECT COUNT(*) FROM login_larangan WHERE nilai = '127.0.0.1'")),
                         QStringLiteral("1"));
        }
        msg.clear();
        login(nip, right);
        // The right password now gets the blocked text rather than kLoginFailed, and the window is
        // not switched to the user's account.
        QCOMPARE(msg.texts(), QStringList{Tdm::accountBlockedText()});
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLogin"));
        QVERIFY(!dm->onUserAccount());
        // the same user from another address gets in
        QCOMPARE(refusal(QLatin1Char('g') + nip, right, "127.0.0.2"), 0u);
        // 15 * 60 + 1 = 901 sits in jam_geser only for the call to login_jendela_tutup and is
        // deleted in the same batch, so later calls never see it.
        QVERIFY(TestServer::instance().sql(QStringLiteral(
            "INSERT INTO jam_geser VALUES (15 * 60 + 1); CALL login_jendela_tutup(); DELETE FROM jam_geser;")));
        // liftAll again, after the window is closed. The same desk's right password then logs in
        // with no box.
        QVERIFY(LoginJaga::liftAll());
        msg.clear();
        login(nip, right);
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join("|")));
        QCOMPARE(w->context().session.user_nip, nip);
        // Logs out, so the next test starts on the login card.
        w->menus().action("Login1")->trigger();
    }

    // A user from before accounts per user logs in with their password as
    // ever, whichever refusal the server gives for the account that does
    // not exist yet: the first login makes their account, the next ones
    // use it.
    void firstLoginMakesTheAccount_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<unsigned int>("answer");
        QTest::newRow("server answers 1045") << QStringLiteral("199209092016012010") << kPkmPass << 1045u;
        QTest::newRow("server answers 1698") << QStringLiteral("198704042011012004") << kPkmPass << 1698u;
    }
    void firstLoginMakesTheAccount()
    {
        QFETCH(QString, nip);
        QFETCH(QString, pass);
        QFETCH(unsigned int, answer);
        // Each row starts with no account for the NIP and no user_akun recorded, like a user from
        // before accounts per user.
        QVERIFY(TestServer::instance().sql(
            QStringLiteral("DROP USER 'g%1'@'%'; UPDATE master_user SET user_akun = NULL WHERE user_nip = '%1';")
                .arg(nip)));
        // Steers the server so that its refusal of the missing 'g' + NIP account is the row's
        // code.
        QVERIFY(serverAnswers(QLatin1Char('g') + nip, answer));
        // Round 0 makes the account and round 1 logs in through it. Each round ends logged out
        // with the locked accounts dropped, so round 1 runs with the account present and no extra
        // accounts.
        for (int round = 0; round < 2; ++round) {
            msg.clear();
            login(nip, pass);
            QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join("|")));
            QCOMPARE(w->context().session.user_nip, nip);
            QVERIFY(dm->onUserAccount());
            // user_akun records the account name, 'g' followed by the NIP.
            QCOMPARE(TestServer::instance().query(
                         QStringLiteral("SELECT user_akun FROM master_user WHERE user_nip = '%1'").arg(nip)),
                     QLatin1Char('g') + nip);
            w->menus().action("Login1")->trigger();
            QVERIFY(!dm->onUserAccount());
            QVERIFY(dropShifters());
        }
        // The account that was made takes the user's own password directly.
        QCOMPARE(refusal(QLatin1Char('g') + nip, pass), 0u);
    }

    // An office upgraded from the version before accounts per user: no
    // user has an account and the schema lacks their column. After the
    // upgrade every user logs in at the desk with the password they had.
    void usersOfAnUpgradedOfficeLogIn()
    {
        auto& srv = TestServer::instance();
        // Every per-user account, 'g' plus 18 digits at host '%', as one list for a single DROP
        // USER. The earlier tests must have made at least one.
        const QString accounts =
            srv.query(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('''', User, '''@''%''')) FROM mysql.user WHERE User "
                                     "REGEXP '^g[0-9]{18}$' AND Host = '%'"));
        QVERIFY(!accounts.isEmpty());
        // Takes the schema back: drops the accounts, user_akun, the login_gagal and login_larangan
        // tables, login_percobaan.sumber and the schema_version rows 503 and 811.
        QVERIFY(srv.sql(QStringLiteral("DROP USER %1; ALTER TABLE master_user DROP COLUMN user_akun;"
                                       "DROP TABLE login_gagal, login_larangan;"
                                       "ALTER TABLE login_percobaan DROP COLUMN sumber;"
                                       "DELETE FROM schema_version WHERE sv_number IN (503, 811);")
                            .arg(accounts)));
        // On failure, the dbctl output is printed as the message.
        QVERIFY2(srv.upgrade(), qPrintable(srv.dbctlOutput()));
        // Right after the upgrade, nobody has an account yet.
        QCOMPARE(srv.query(QStringLiteral("SELECT COUNT(*) FROM master_user WHERE user_akun IS NOT NULL")),
                 QStringLiteral("0"));
        const QList<QPair<QString, QString>> users = {
            {kFarmasiNip, kFarmasiPass},
            {kPkmNip, kPkmPass},
            {QStringLiteral("199003032015031003"), QStringLiteral("Gudang#2024")}};
        // Each user's first login makes their account, so afterwards the count equals the number
        // of users, 3.
        for (const auto& [nip, pass] : users) {
            msg.clear();
            login(nip, pass);
            QVERIFY2(msg.log.isEmpty(), qPrintable(nip + QLatin1Char(':') + msg.texts().join("|")));
            QCOMPARE(w->context().session.user_nip, nip);
            QVERIFY(dm->onUserAccount());
            w->menus().action("Login1")->trigger();
        }
        QCOMPARE(srv.query(QStringLiteral("SELECT COUNT(*) FROM master_user WHERE user_akun IS NOT NULL")),
                 QString::number(users.size()));
        // a wrong password still logs nobody in
        msg.clear();
        // The health centre NIP with the pharmacy's password.
        login(kPkmNip, kFarmasiPass);
        QCOMPARE(msg.texts(), QStringList{kLoginFailed});
    }

    void showPasswordToggles()
    {
        auto* cb = find<QCheckBox>(w.get(), "cLogin_cbShowPassword");
        QCOMPARE(edit("cLogin_edPassword")->echoMode(), QLineEdit::Password);
        // Each click flips the field between hidden and plain text.
        QTest::mouseClick(cb, Qt::LeftButton);
        QCOMPARE(edit("cLogin_edPassword")->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(cb, Qt::LeftButton);
        QCOMPARE(edit("cLogin_edPassword")->echoMode(), QLineEdit::Password);
    }

    void loginWithEnterShowsDashboardAndFullMenu()
    {
        type(edit("cLogin_edUsername"), kFarmasiNip);
        type(edit("cLogin_edPassword"), kFarmasiPass);
        // Return in the password field logs in without the button.
        QTest::keyClick(edit("cLogin_edPassword"), Qt::Key_Return);
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join("|")));
        const LoginSession& s = w->context().session;
        QCOMPARE(s.user_nip, kFarmasiNip);
        QCOMPARE(s.user_role, QStringLiteral("admin_farmasi"));
        QCOMPARE(s.unit_jenis, QStringLiteral("p"));
        QVERIFY(!s.user_uuid.isEmpty());
        QCOMPARE(w->currentMenu()->objectName(), QStringLiteral("mmLogin"));
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cDashboard"));
        QCOMPARE(w->headerText(), QString());
        QCOMPARE(find<QLabel>(w.get(), "cDashboard_l1")->text(), QStringLiteral("Selamat datang ") + s.user_nama);
        QCOMPARE(w->statusText(1), QStringLiteral("Unit : Instalasi Farmasi"));
        // This user's menu access grants all 46 positions.
        QCOMPARE(s.menuakses, QString(46, QLatin1Char('x')));
        // every call from now on goes through the user's own account
        QVERIFY(dm->onUserAccount());
        // Tdm's connection now uses the account named 'g' + NIP.
        QCOMPARE(dm->connectionSettings().user, QLatin1Char('g') + kFarmasiNip);
        // So the menu matches the full-mask case: everything shows except SettingSistem1.
        for (const MainMenu::Entry& e : w->menus().entries())
            QVERIFY2(visible(e.component) == (e.component != QLatin1String("SettingSistem1")), qPrintable(e.component));
    }

    void entriesWriteTitleAndShowCard_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("title");
        QTest::newRow("Data Unit") << "MasterUnit"
                                   << "cUnit"
                                   << "DATA MASTER UNIT";
        // MasterPBF opens cData, which here is the key probe, so only its name and the title are
        // checked.
        QTest::newRow("PBF") << "MasterPBF"
                             << "cData"
                             << "DATA PBF / SUPPPLYER";
        QTest::newRow("Pengadaan") << "Pengadaan1"
                                   << "cTransMaster"
                                   << "DATA PENGADAAN";
        QTest::newRow("Stok Opname") << "StokOpname1"
                                     << "cStokOpname"
                                     << "STOK OPNAME - INSTALASI FARMASI";
        QTest::newRow("Scoring LPLPO") << "Scoring1"
                                       << "cScoringLPLPO"
                                       << "DATA SCORING LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)";
        QTest::newRow("Scoring Vaksin") << "ScoringVaksin1"
                                        << "cScoringPermintaan"
                                        << "SCORING PERMINTAAN VAKSIN";
        QTest::newRow("RKO") << "Laporan3"
                             << "cRKO"
                             << "DATA RENCANA KEBUTUHAN OBAT";
        QTest::newRow("Stok Gudang") << "Stok1"
                                     << "cMonitoring_Stok"
                                     << "MONITORING STOK GUDANG FARMASI SEMUA UNIT";
        QTest::newRow("Dashboard") << "Dashboard1"
                                   << "cDashboard"
                                   << "DASHBOARD";
        QTest::newRow("Ubah Password") << "UbahPassword1"
                                       << "cUbahPassword"
                                       << "UBAH PASSWORD";
        QTest::newRow("Setting") << "SettingAplikasi1"
                                 << "cSettingApp"
                                 << "PENGATURAN APLIKASI";
    }
    // Runs while the pharmacy admin from the previous test is logged in. Each row must open its
    // card and set the header without showing a box.
    void entriesWriteTitleAndShowCard()
    {
        QFETCH(QString, component);
        QFETCH(QString, card);
        QFETCH(QString, title);
        w->menus().action(component)->trigger();
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join("|")));
        QCOMPARE(w->activeCard()->objectName(), card);
        QCOMPARE(w->headerText(), title);
    }

    void settingsSlidersAndPreview()
    {
        w->menus().action("SettingAplikasi1")->trigger();
        auto* rowSlider = find<QSlider>(w.get(), "tbGridRowHeight");
        auto* fontSlider = find<QSlider>(w.get(), "tbGridFontSize");
        auto* sample = find<StringGrid>(w.get(), "sgSample");
        // Both sliders and their labels start at the defaults, 20 px and 10.
        QCOMPARE(rowSlider->value(), 20);
        QCOMPARE(find<QLabel>(w.get(), "lbGridRowHeight")->text(), QStringLiteral("20px"));
        QCOMPARE(fontSlider->value(), 10);
        QCOMPARE(find<QLabel>(w.get(), "lbGridFontSize")->text(), QStringLiteral("10"));
        QCOMPARE(sample->Cells(1, 0), QStringLiteral("Nama Barang"));
        QCOMPARE(sample->Cells(0, 3), QStringLiteral("3"));
        QCOMPARE(sample->Cells(3, 2), QStringLiteral("Sample Data"));

        // A slider takes effect at once: the context, the sample grid and the label change
        // together.
        fontSlider->setValue(14);
        QCOMPARE(w->context().GridFontSize, 14);
        QCOMPARE(sample->font().pointSize(), 14);
        QCOMPARE(find<QLabel>(w.get(), "lbGridFontSize")->text(), QStringLiteral("14"));

        rowSlider->setValue(48);
        QCOMPARE(w->context().GridRowHeight, 48);
        QCOMPARE(find<QLabel>(w.get(), "lbGridRowHeight")->text(), QStringLiteral("48px"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(sample->RowHeights(r), 48);
        // Only the data rows follow the row height; the header row stays at 28.
        QCOMPARE(sample->RowHeights(0), 28);

        // reopening shows the values in force
        w->menus().action("Dashboard1")->trigger();
        w->menus().action("SettingAplikasi1")->trigger();
        QCOMPARE(rowSlider->value(), 48);
        QCOMPARE(fontSlider->value(), 14);
        // Back to the defaults, so later tests see rows of 20 and a font size of 10.
        rowSlider->setValue(20);
        fontSlider->setValue(10);
    }

    void guardsRefuseWrongUnitKind()
    {
        // The dashboard is opened first so that the card that must stay is known.
        w->menus().action("Dashboard1")->trigger();
        // The pharmacy admin (unit kind p) may not open LPLPO1: an Information box appears, and
        // the dashboard stays with its header.
        w->menus().action("LPLPO1")->trigger();
        QCOMPARE(msg.texts(), QStringList{"Menu ini hanya untuk unit Puskesmas/KPM saja !"});
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Information));
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cDashboard"));
        QCOMPARE(w->headerText(), QStringLiteral("DASHBOARD"));
    }

    void fKeysGoToTheShownCardOnly()
    {
        w->menus().action("Pengadaan1")->trigger();
        // F5 while cTransMaster is shown must not reach the probe, whether or not it has been
        // built.
        QTest::keyClick(w.get(), Qt::Key_F5);
        QVERIFY(!keyProbe || keyProbe->keys.isEmpty());
        // MasterSediaan opens cData, the probe. Both keys arrive there, in order.
        w->menus().action("MasterSediaan")->trigger();
        QVERIFY(keyProbe);
        QTest::keyClick(w.get(), Qt::Key_F5);
        QTest::keyClick(w.get(), Qt::Key_F7);
        QCOMPARE(keyProbe->keys, (QList<int>{Qt::Key_F5, Qt::Key_F7}));
    }

    void cardsAreBuiltWhenFirstShownAndNamesAreChecked()
    {
        // Cards are built when first shown, so this one does not exist before its entry fires.
        QVERIFY(!w->cardBuilt("cMonitoring_SediaanMasuk"));
        w->menus().action("SediaanMasuk1")->trigger();
        QVERIFY(w->cardBuilt("cMonitoring_SediaanMasuk"));
        QCOMPARE(w->activeCard(), w->card("cMonitoring_SediaanMasuk"));

        // a misspelt card name is loud: a critical log and an error, never a blank card
        QTest::ignoreMessage(QtCriticalMsg, "TfMain: no card is registered as \"cRKOO\"");
        // ignoreMessage also makes the critical log required: the test fails if it is never
        // emitted.
        QVERIFY(!w->showCard(QStringLiteral("cRKOO")));
        QCOMPARE(msg.texts(), QStringList{"Layar \"cRKOO\" tidak dikenal."});
        // A failed showCard leaves the card that was shown in place.
        QCOMPARE(w->activeCard(), w->card("cMonitoring_SediaanMasuk"));
    }

    void passwordChangeChecks_data()
    {
        QTest::addColumn<QString>("lama");
        QTest::addColumn<QString>("baru1");
        QTest::addColumn<QString>("baru2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // Each row breaks one rule: an old or new password under 8 characters (7 here), a
        // confirmation that differs only in case, or a wrong old password. Focus goes to the field
        // at fault; it is not checked for the wrong old password.
        QTest::newRow("short old") << "1234567"
                                   << "Baru#2024x"
                                   << "Baru#2024x"
                                   << "Masukkan password lama, minimal 8 karakter!"
                                   << "edLama";
        QTest::newRow("short new") << kFarmasiPass << "Baru#24"
                                   << "Baru#2024x"
                                   << "Masukkan password baru, minimal 8 karakter!"
                                   << "edBaru1";
        QTest::newRow("short confirmation") << kFarmasiPass << "Baru#2024x"
                                            << "Baru#24"
                                            << "Masukkan password baru, minimal 8 karakter!"
                                            << "edBaru2";
        QTest::newRow("case differs") << kFarmasiPass << "Baru#2024x"
                                      << "baru#2024x"
                                      << "Inputan password baru tidak sesuai!"
                                      << "edBaru1";
        QTest::newRow("wrong old") << "Salah#2024"
                                   << "Baru#2024x"
                                   << "Baru#2024x"
                                   << "Password lama tidak sesuai!"
                                   << "";
    }
    void passwordChangeChecks()
    {
        QFETCH(QString, lama);
        QFETCH(QString, baru1);
        QFETCH(QString, baru2);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        w->menus().action("UbahPassword1")->trigger();
        QVERIFY(edit("edLama")->hasFocus());
        type(edit("edLama"), lama);
        type(edit("edBaru1"), baru1);
        type(edit("edBaru2"), baru2);
        QTest::mouseClick(find<QPushButton>(w.get(), "BitBtn5"), Qt::LeftButton);
        QCOMPARE(msg.texts(), QStringList{text});
        // All of these are Warning boxes, and the change card stays open.
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Warning));
        if (!focus.isEmpty())
            QVERIFY(edit(focus)->hasFocus());
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cUbahPassword"));
    }

    void passwordChangeSucceedsAndCanBeUndone()
    {
        const QString newPass = QStringLiteral("Gudang#Baru77");
        auto change = [&](const QString& from, const QString& to) {
            w->menus().action("UbahPassword1")->trigger();
            type(edit("edLama"), from);
            type(edit("edBaru1"), to);
            type(edit("edBaru2"), to);
            QTest::mouseClick(find<QPushButton>(w.get(), "BitBtn5"), Qt::LeftButton);
        };
        // On success an Information box appears and the dashboard is shown, but the header keeps
        // the change card's title and edBaru1 keeps the new text.
        change(kFarmasiPass, newPass);
        QCOMPARE(msg.texts(), QStringList{"Password berhasil diupdate!"});
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Information));
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cDashboard"));
        QCOMPARE(w->headerText(), QStringLiteral("UBAH PASSWORD"));
        QCOMPARE(edit("edBaru1")->text(), newPass);

        // the old password no longer logs in, the new one does
        w->menus().action("Login1")->trigger();
        msg.clear();
        login(kFarmasiNip, kFarmasiPass);
        QCOMPARE(msg.texts(), QStringList{kLoginFailed});
        msg.clear();
        login(kFarmasiNip, newPass);
        QVERIFY(msg.log.isEmpty());
        // Changed back, so later tests log in with kFarmasiPass.
        change(newPass, kFarmasiPass);
        QCOMPARE(msg.texts(), QStringList{"Password berhasil diupdate!"});
    }

    void logoutThenAnotherUserSeesOnlyTheirMenu()
    {
        // the last user had the password shown
        find<QCheckBox>(w.get(), "cLogin_cbShowPassword")->click();
        QCOMPARE(edit("cLogin_edPassword")->echoMode(), QLineEdit::Normal);
        // Logout resets the show-password box and the echo mode, empties both fields and puts
        // focus in the NIP field.
        w->menus().action("Login1")->trigger();
        QVERIFY(!dm->onUserAccount());
        QVERIFY(!find<QCheckBox>(w.get(), "cLogin_cbShowPassword")->isChecked());
        QCOMPARE(edit("cLogin_edPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(w->currentMenu()->objectName(), QStringLiteral("mmLogout"));
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLogin"));
        QCOMPARE(w->headerText(), QString());
        QCOMPARE(edit("cLogin_edUsername")->text(), QString());
        QCOMPARE(edit("cLogin_edPassword")->text(), QString());
        QVERIFY(edit("cLogin_edUsername")->hasFocus());
        // logout keeps the greeting
        QVERIFY(find<QLabel>(w.get(), "cDashboard_l1")->text().startsWith("Selamat datang "));

        login(kPkmNip, kPkmPass);
        QVERIFY(msg.log.isEmpty());
        const LoginSession& s = w->context().session;
        QCOMPARE(s.user_role, QStringLiteral("admin_puskesmas"));
        QCOMPARE(s.unit_jenis, QStringLiteral("i"));
        QCOMPARE(w->statusText(1), QStringLiteral("Unit : PKM Bantarwangi"));
        // The health centre admin's mask hides the pharmacy's entries and shows its own.
        QVERIFY(!visible("Sistem2"));
        QVERIFY(!visible("Pengadaan1"));
        QVERIFY(!visible("Laporan3"));
        QVERIFY(!visible("Varifikasi1"));
        QVERIFY(!visible("User1"));
        QVERIFY(visible("PermintaanInventory1"));
        QVERIFY(visible("LPLPO1"));
        QVERIFY(visible("StokOpname1"));
        QVERIFY(visible("Stok1"));

        // a health centre opens LPLPO; the verification entries, Scoring Vaksin
        // included, are the central pharmacy's
        w->menus().action("LPLPO1")->trigger();
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLPLPO"));
        // Scoring1 and ScoringVaksin1 are refused with the same box, and the LPLPO card stays.
        w->menus().action("Scoring1")->trigger();
        QCOMPARE(msg.texts(), QStringList{"Menu Alokasi hanya untuk unit Instalasi Farmasi pusat saja !"});
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLPLPO"));
        msg.clear();
        w->menus().action("ScoringVaksin1")->trigger();
        QCOMPARE(msg.texts(), QStringList{"Menu Alokasi hanya untuk unit Instalasi Farmasi pusat saja !"});
        QCOMPARE(w->activeCard()->objectName(), QStringLiteral("cLPLPO"));
    }

    void closeAsksFirst()
    {
        // The scripted answer is no, so the confirmation is declined and quitApplication is not
        // called.
        msg.answers = {false};
        w->menus().action("TutupAplikasi1")->trigger();
        QCOMPARE(msg.texts(), QStringList{"Tutup Aplikasi?"});
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Confirmation));
        QCOMPARE(quits, 0);
        // With yes queued, closing through Application2 on the logged-out menu ends in exactly one
        // call to the quit hook.
        msg.answers = {true};
        w->menus().action("Login1")->trigger();
        w->menus().action("Application2")->trigger();
        QCOMPARE(quits, 1);
    }

    void sizeRuleAndCentredLoginBox()
    {
        w->showNormal();
        // Asked for 700x500, the window grows to 800x600, the smallest it accepts.
        w->resize(700, 500);
        QTRY_COMPARE(w->size(), QSize(800, 600));
        QWidget* card = w->card("cLogin");
        QGroupBox* box = find<QGroupBox>(w.get(), "cLogin_gbLogin");
        // Horizontally the box is centred by rounding half the width difference; vertically, one
        // pixel either way is allowed.
        QCOMPARE(box->x(), qRound(card->width() / 2.0 - box->width() / 2.0 + 0.0));
        QVERIFY(qAbs(box->y() - (card->height() - box->height()) / 2) <= 1);
    }

    // The status panels keep their whole text and frames in view: full height
    // for the font, and inside the window on a narrow screen too.
    void statusPanelsStayInView_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void statusPanelsStayInView()
    {
        QFETCH(QSize, size);
        w->showNormal();
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        auto* bar = find<QWidget>(w.get(), "sb1");
        // The bar is 20 px high, and its bottom edge lies at or above the window's.
        QCOMPARE(bar->height(), 20);
        QVERIFY(bar->mapTo(w.get(), QPoint(0, bar->height())).y() <= w->height());
        // The panels sb1_panel0 to sb1_panel4 must each be tall enough for one line of text plus
        // the top and bottom frames, with their right edges inside the window at every size.
        for (int i = 0; i < 5; ++i) {
            auto* panel = find<QLabel>(w.get(), QStringLiteral("sb1_panel%1").arg(i));
            QVERIFY(panel->fontMetrics().height() + 2 * panel->frameWidth() <= panel->height());
            QVERIFY2(panel->mapTo(w.get(), QPoint(panel->width(), 0)).x() <= w->width(),
                     qPrintable(panel->objectName()));
            // Only from 1366 px wide do the panels get their full widths: 250 for the first and
            // 200 for the others.
            if (size.width() >= 1366)
                QCOMPARE(panel->width(), i == 0 ? 250 : 200);
        }
    }

    void dpiChangeRecomputesRowHeight_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("rowHeight");
        // The statuses match dpi / 96 as a percentage: 144 / 96 = 1.5 gives 150 %, and 108 / 96 =
        // 1.125 gives 112.5 %. At 96 the row height is 18, not the start-up 20.
        QTest::newRow("144") << 144.0 << "Screen Scaling 150 %" << 30;
        QTest::newRow("108") << 108.0 << "Screen Scaling 112.5 %" << 24;
        QTest::newRow("96") << 96.0 << "Screen Scaling 100 %" << 18;
    }
    void dpiChangeRecomputesRowHeight()
    {
        QFETCH(double, dpi);
        QFETCH(QString, status);
        QFETCH(int, rowHeight);
        // The override is set before the dpi-change handler is called directly, and it is reset to
        // 0 after each row.
        w->setDpiOverride(dpi);
        w->FormAfterMonitorDpiChanged();
        QCOMPARE(w->statusText(2), status);
        QCOMPARE(w->context().GridRowHeight, rowHeight);
        w->setDpiOverride(0);
    }

    void serverDownKeepsStatusPanels()
    {
        // Logged out first, so the login itself has to reach the server.
        w->menus().action("Login1")->trigger();
        const QString panel0 = w->statusText(0);
        const QString panel4 = w->statusText(4);
        TestServer::instance().stop();
        login(kFarmasiNip, kFarmasiPass);
        // The texts are saved and the server restarted before any QCOMPARE. A failing compare
        // returns at once and would otherwise leave the server stopped for the tests that follow.
        const QStringList said = msg.texts();
        TestServer::instance().start();
        QCOMPARE(said, QStringList{"Gagal terhubung ke Sistem !"});
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Warning));
        // The server and database panels keep their text after the failed connect.
        QCOMPARE(w->statusText(0), panel0);
        QCOMPARE(w->statusText(4), panel4);
        QCOMPARE(w->currentMenu()->objectName(), QStringLiteral("mmLogout"));
        // the next action connects again normally
        msg.clear();
        // With the server back, the same login reaches the logged-in menu without a box.
        login(kFarmasiNip, kFarmasiPass);
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(w->currentMenu()->objectName(), QStringLiteral("mmLogin"));
    }

    void aboutBoxShowsNamesAndCloses()
    {
        QString nick, name;
        bool closed = false;
        // The zero-delay timer fires inside the dialog's own event loop, because trigger() returns
        // only after the dialog closes. It reads both labels and clicks BitBtn1 to close the
        // dialog.
        QTimer::singleShot(0, this, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            // A failing QVERIFY here returns from the lambda only. closed then stays false, and
            // the check after trigger() fails the test.
            QVERIFY(dlg);
            nick = find<QLabel>(dlg, "lNickName")->text();
            name = find<QLabel>(dlg, "lName")->text();
            QTest::mouseClick(find<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
            closed = true;
        });
        w->menus().action("TentangAplikasi1")->trigger();
        QVERIFY(closed);
        QCOMPARE(nick, QStringLiteral("GUDARIN"));
        QCOMPARE(name, QStringLiteral("Gudarin Persediaan Farmasi"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots in declaration
// order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
