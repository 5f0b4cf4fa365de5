// Who acts on the server: each user through their own database account,
// which the server authenticates. What the application account (whose
// password every client ships) can no longer do, what a logged-in user
// cannot do in another user's name, the accounts following the users, the
// process list, and the throttle on direct connections.

#include "data/Tdm.h"
#include "data/calls/Dashboard.h"
#include "data/calls/Master.h"
#include "data/calls/Session.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "LoginJaga.h"
#include "TestServer.h"
#include "data/PreparedCall.h"

#include <QtTest>
#include <atomic>
#include <mysql.h>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kUnitIF = u"a0000000-0000-4000-8000-000000000001"_s;
const QString kAdmin = u"b0000000-0000-4000-8000-000000000001"_s;
const QString kAdminNip = u"198001012006041001"_s;
const QString kAdminPass = u"Farmasi#2024"_s;
const QString kPkmNip = u"198502022010012002"_s;
const QString kPkmPass = u"Puskesmas#2024"_s;
const QString kGudangNip = u"199003032015031003"_s;
const QString kGudangPass = u"Gudang#2024"_s;
const QString kRefusedInName = u"Hanya pengguna yang sedang login yang bisa melakukan perubahan ini!"_s;

TestServer& srv()
{
    return TestServer::instance();
}

ConnectionSettings own(const QString& nip, const QString& pass, const QString& source = QString())
{
    ConnectionSettings s = srv().settings().forUser(nip, pass);
    s.sourceAddress = source;
    return s;
}

ConnectionSettings app(const QString& source = QString(), const QString& pass = QString())
{
    ConnectionSettings s = srv().appSettings();
    s.sourceAddress = source;
    if (!pass.isEmpty())
        s.password = pass;
    return s;
}

// What an attack could have changed: the users (passwords included), the
// reference lists and the headers.
QString snapshot()
{
    return support::q(u"SELECT CONCAT((SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', user_uuid, user_nip, user_nama,"
                      " user_status, user_role_uuid, user_pass_hash, COALESCE(user_deleted_at, ''))"
                      " ORDER BY user_uuid), 256) FROM master_user), '/',"
                      " (SELECT COUNT(*) FROM master_jenis), '/', (SELECT COUNT(*) FROM transaksi_master))"_s);
}

// Connects with the client library alone, over TLS, as a user's own account
// with its role; null when refused (`err` gets the server's number).
MYSQL* connectRaw(const ConnectionSettings& s, unsigned int* err = nullptr)
{
    MYSQL* m = mysql_init(nullptr);
    const my_bool on = 1;
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    const QByteArray ca = s.sslCa.toUtf8();
    mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
    const QByteArray source = s.sourceAddress.toUtf8();
    if (!source.isEmpty())
        mysql_options(m, MYSQL_OPT_BIND, source.constData());
    const QByteArray role = "SET ROLE " + s.role.toUtf8();
    if (!s.role.isEmpty())
        mysql_options(m, MYSQL_INIT_COMMAND, role.constData());
    if (!mysql_real_connect(m, "127.0.0.1", s.user.toUtf8().constData(), s.password.toUtf8().constData(), nullptr,
                            unsigned(s.port), nullptr, 0)) {
        if (err)
            *err = mysql_errno(m);
        mysql_close(m);
        return nullptr;
    }
    return m;
}

// Whether the account can connect now; the server's refusal in `err`.
bool canConnect(const ConnectionSettings& s, unsigned int* err = nullptr)
{
    MYSQL* m = connectRaw(s, err);
    if (m)
        mysql_close(m);
    return m != nullptr;
}

} // namespace

Q_DECLARE_METATYPE(ConnectionSettings)
Q_DECLARE_METATYPE(calls::Call)

class TestAccounts : public QObject {
    Q_OBJECT

    ScriptedMessages msg;

private slots:
    void initTestCase() { QVERIFY(srv().reload()); }

    void init() { msg.clear(); }

    // The attacks that the application account's holder, or a logged-in
    // user in another user's name, ran before accounts were per user. Each
    // is refused, and nothing changed.
    void attacks_data()
    {
        QTest::addColumn<ConnectionSettings>("account");
        QTest::addColumn<calls::Call>("call");
        QTest::addColumn<QString>("reason"); // the server's reason shown; empty: no right to call at all
        const ConnectionSettings app = srv().appSettings();
        const ConnectionSettings pkm = own(kPkmNip, kPkmPass);
        const calls::Call takeover = calls::user_ubah(kAdmin, kUnitIF, kAdminNip, u"Apt. Ratna Wulandari, S.Farm."_s,
                                                      u"Rebut#2024x"_s, u"admin_farmasi"_s, kAdmin);
        const calls::Call newAdmin = calls::user_tambah(kUnitIF, u"199901012020011099"_s, u"Penyusup"_s,
                                                        u"Penyusup#2024"_s, u"admin_farmasi"_s, kAdmin);
        const calls::Call write = {&calls::P_jenis_tambah,
                                   {{u"var_nama"_s, u"Jenis Penyusup"_s}, {u"var_admin"_s, kAdmin}}};
        QTest::newRow("app: list users") << app << calls::user_tampildata(QString()) << QString();
        QTest::newRow("app: take over the admin") << app << takeover << QString();
        QTest::newRow("app: create an admin") << app << newAdmin << QString();
        QTest::newRow("app: write with the admin's key") << app << write << QString();
        QTest::newRow("app: read an access mask") << app << calls::akses_cek2(kAdmin) << QString();
        QTest::newRow("app: change a password")
            << app << calls::login_update_pass(kAdmin, u"Rebut#2024x"_s) << QString();
        QTest::newRow("user: take over the admin") << pkm << takeover << kRefusedInName;
        QTest::newRow("user: create an admin") << pkm << newAdmin << kRefusedInName;
        QTest::newRow("user: write with the admin's key") << pkm << write << kRefusedInName;
        QTest::newRow("user: confirm the admin's password")
            << pkm << calls::login_cek_passlama(kAdmin, kAdminPass) << kRefusedInName;
        QTest::newRow("user: change the admin's password")
            << pkm << calls::login_update_pass(kAdmin, u"Rebut#2024x"_s) << kRefusedInName;
    }

    void attacks()
    {
        QFETCH(ConnectionSettings, account);
        QFETCH(calls::Call, call);
        QFETCH(QString, reason);
        const QString before = snapshot();
        Tdm dm(account, &msg);
        QVERIFY(!dm.open(call));
        QCOMPARE(msg.log.size(), 1);
        if (reason.isEmpty())
            QVERIFY2(!msg.lastText().contains(u'\n'), qPrintable(msg.lastText()));
        else
            QVERIFY2(msg.lastText().endsWith(u'\n' + reason), qPrintable(msg.lastText()));
        QCOMPARE(snapshot(), before);
        // the admin's password still opens the admin's account
        QVERIFY(canConnect(own(kAdminNip, kAdminPass)));
    }

    // The application account reaches what comes before a login, and nothing else.
    void applicationAccountBeforeLogin()
    {
        Tdm dm(srv().appSettings(), &msg);
        const auto version = dm.open(calls::app_version_cek_rolling());
        QVERIFY(version);
        QCOMPARE(version->rowCount(), 1);
        // a user with an account of their own: login_cek through the shared
        // account answers nothing, whatever the password
        const auto login = dm.open(calls::login_cek(kAdminNip, kAdminPass));
        QVERIFY(login);
        QCOMPARE(login->rowCount(), 0);
        QCOMPARE(support::q(u"SELECT GROUP_CONCAT(Routine_name ORDER BY Routine_name) FROM mysql.procs_priv"
                            " WHERE User = 'farmasi_app'"_s),
                 u"app_version_cek_rolling,login_cek"_s);
        QCOMPARE(support::q(u"SELECT (SELECT COUNT(*) FROM mysql.db WHERE User = 'farmasi_app')"
                            " + (SELECT COUNT(*) FROM mysql.tables_priv WHERE User = 'farmasi_app')"_s),
                 u"0"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // A user's own account acts as that user: the login names them, and
    // writes in their own name go through.
    void ownAccountActsAsItsUser()
    {
        Tdm dm(own(kAdminNip, kAdminPass), &msg);
        const auto login = dm.open(calls::login_cek(kAdminNip, QString()));
        QVERIFY(login);
        QCOMPARE(login->rowCount(), 1);
        QCOMPARE(login->value(0, u"user_uuid"_s), kAdmin);
        // the account of another NIP is not that NIP's login
        const auto other = dm.open(calls::login_cek(kPkmNip, QString()));
        QVERIFY(other);
        QCOMPARE(other->rowCount(), 0);
        QVERIFY(dm.exec(
            calls::Call{&calls::P_jenis_tambah, {{u"var_nama"_s, u"Jenis Akun Sendiri"_s}, {u"var_admin"_s, kAdmin}}}));
        QCOMPARE(support::q(u"SELECT jenis_created_by FROM master_jenis WHERE jenis_nama = 'Jenis Akun Sendiri'"_s),
                 kAdmin);
        QVERIFY(msg.log.isEmpty());
    }

    // The account follows the user: made with the user, locked while
    // inactive, renamed with the NIP, given the new password, dropped with
    // the user.
    void accountFollowsTheUser()
    {
        Tdm admin(own(kAdminNip, kAdminPass), &msg);
        const QString nip = u"199505052020121005"_s, nip2 = u"199505052020121006"_s;
        const QString pass = u"Baru#2024x"_s, pass2 = u"Ganti#2024x"_s;
        QVERIFY(admin.exec(calls::user_tambah(kUnitIF, nip, u"Pengguna Akun"_s, pass, u"operator_gudang"_s, kAdmin)));
        const QString uuid = support::q(u"SELECT user_uuid FROM master_user WHERE user_nip_aktif = '%1'"_s.arg(nip));
        QVERIFY(!uuid.isEmpty());
        QVERIFY(canConnect(own(nip, pass)));
        QVERIFY(!canConnect(own(nip, u"Salah#2024x"_s)));

        QVERIFY(admin.exec(calls::user_ubah_status(uuid, kAdmin)));
        unsigned int err = 0;
        QVERIFY(!canConnect(own(nip, pass), &err));
        QCOMPARE(err, 4151u); // the account is locked
        QVERIFY(admin.exec(calls::user_ubah_status(uuid, kAdmin)));
        QVERIFY(canConnect(own(nip, pass)));

        QVERIFY(
            admin.exec(calls::user_ubah_nopass(uuid, kUnitIF, nip2, u"Pengguna Akun"_s, u"operator_gudang"_s, kAdmin)));
        QVERIFY(!canConnect(own(nip, pass)));
        QVERIFY(canConnect(own(nip2, pass)));

        QVERIFY(
            admin.exec(calls::user_ubah(uuid, kUnitIF, nip2, u"Pengguna Akun"_s, pass2, u"operator_gudang"_s, kAdmin)));
        QVERIFY(!canConnect(own(nip2, pass)));
        QVERIFY(canConnect(own(nip2, pass2)));

        QVERIFY(admin.exec(calls::user_hapus(uuid, kAdmin)));
        QVERIFY(!canConnect(own(nip2, pass2)));
        QCOMPARE(support::q(u"SELECT COUNT(*) FROM mysql.global_priv WHERE User IN ('g%1', 'g%2')"_s.arg(nip, nip2)),
                 u"0"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // A password is text in the account statement made of it, also with
    // quotes and backslashes in it, and on a server whose own sql_mode
    // reads backslashes as plain characters: the routines keep the mode they
    // were made under.
    void passwordIsTextInTheAccountStatement()
    {
        QVERIFY(srv().sql(u"SET GLOBAL sql_mode = CONCAT(@@global.sql_mode, ',NO_BACKSLASH_ESCAPES');"_s));
        const bool upgraded = srv().dbctl(u"upgrade"_s);
        QVERIFY(srv().sql(u"SET GLOBAL sql_mode = REPLACE(@@global.sql_mode, ',NO_BACKSLASH_ESCAPES', '');"_s));
        QVERIFY(upgraded);
        QCOMPARE(
            support::q(u"SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'farmasi_kalisora'"
                       " AND FIND_IN_SET('NO_BACKSLASH_ESCAPES', sql_mode)"_s),
            u"0"_s);

        Tdm admin(own(kAdminNip, kAdminPass), &msg);
        const QString nip = u"199505052020121007"_s;
        const QString pass = u"K'\\u' IDENTIFIED BY 'x#2024"_s;
        QVERIFY(admin.exec(calls::user_tambah(kUnitIF, nip, u"Pengguna Kutip"_s, pass, u"operator_gudang"_s, kAdmin)));
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'\n')));
        QVERIFY(canConnect(own(nip, pass)));
        QVERIFY(!canConnect(own(nip, u"x#2024"_s)));
        const QString uuid = support::q(u"SELECT user_uuid FROM master_user WHERE user_nip_aktif = '%1'"_s.arg(nip));
        QVERIFY(admin.exec(calls::user_hapus(uuid, kAdmin)));
    }

    // While one user's client logs in and runs a call that carries their
    // password as text, another user's client (and the application
    // account) polling the process list sees none of it: an account sees
    // its own threads only.
    void processListShowsNoOtherClient()
    {
        std::atomic<bool> done{false};
        const ConnectionSettings admin = own(kAdminNip, kAdminPass);
        std::thread loginLoop([&] {
            while (!done) {
                if (MYSQL* m = connectRaw(admin)) {
                    const QByteArray q = "SELECT SLEEP(0.2), '" + kAdminPass.toUtf8() + "'";
                    if (mysql_query(m, q.constData()) == 0)
                        mysql_free_result(mysql_store_result(m));
                    mysql_close(m);
                }
            }
        });
        const QList<ConnectionSettings> pollers = {own(kPkmNip, kPkmPass), srv().appSettings()};
        int polls = 0, seen = 0;
        QString leaked;
        QElapsedTimer t;
        t.start();
        for (const ConnectionSettings& poller : pollers) {
            MYSQL* m = connectRaw(poller);
            QVERIFY(m);
            t.restart();
            while (t.elapsed() < 1000) {
                QVERIFY(mysql_query(m, "SELECT USER, COALESCE(INFO, '') FROM information_schema.PROCESSLIST") == 0);
                MYSQL_RES* r = mysql_store_result(m);
                while (MYSQL_ROW row = mysql_fetch_row(r)) {
                    ++seen;
                    const QString user = QString::fromUtf8(row[0]), info = QString::fromUtf8(row[1]);
                    if (user != poller.user || info.contains(kAdminPass))
                        leaked = user + u": "_s + info;
                }
                mysql_free_result(r);
                ++polls;
            }
            mysql_close(m);
        }
        done = true;
        loginLoop.join();
        QVERIFY(polls > 10);
        QVERIFY(seen >= polls); // each poller sees its own thread
        QVERIFY2(leaked.isEmpty(), qPrintable(leaked));
        // root sees the admin's calls: the poll above would have seen them
        // if an account saw other accounts' threads
        QVERIFY(support::q(u"SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'g%1'"_s.arg(kAdminNip)) == u"1"_s);
    }

    // The throttle on direct connections is by source: the server's log of
    // refused connections feeds it (scripts/login-jaga). Each row: who
    // guesses (account, source, how many wrong passwords), then whether the
    // guessed user still gets in with the right password from the guesser's
    // source and from another one, and whether the application account
    // still serves there. Every row ends with the clock moved past the
    // window, which lifts every refusal.
    void lockout_data()
    {
        QTest::addColumn<QString>("account");     // the guessed NIP, or "farmasi_app"
        QTest::addColumn<QStringList>("sources"); // each guesses from its own address
        QTest::addColumn<int>("perSource");
        QTest::addColumn<bool>("inFromGuesser");
        QTest::addColumn<bool>("inFromElsewhere");
        QTest::addColumn<bool>("appFromGuesser");
        const QStringList one = {u"127.0.0.2"_s};
        QStringList six;
        for (int i = 0; i < 6; ++i)
            six << u"127.0.1.%1"_s.arg(i + 1);
        QTest::newRow("four guesses: nobody refused") << kGudangNip << one << 4 << true << true << true;
        QTest::newRow("five guesses: the guesser refused, the user elsewhere in")
            << kGudangNip << one << 5 << false << true << false;
        QTest::newRow("guessing the application account: every other desk served")
            << u"farmasi_app"_s << six << 5 << false << true << false;
        QTest::newRow("six sources on one account: the account locked for the window")
            << kGudangNip << six << 5 << false << false << false;
    }

    void lockout()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, sources);
        QFETCH(int, perSource);
        QFETCH(bool, inFromGuesser);
        QFETCH(bool, inFromElsewhere);
        QFETCH(bool, appFromGuesser);
        QVERIFY(LoginJaga::liftAll());
        LoginJaga jaga;
        const bool isApp = account == u"farmasi_app"_s;
        for (const QString& source : sources)
            for (int i = 0; i < perSource; ++i)
                QVERIFY(!canConnect(isApp ? app(source, u"Salah#%1xyz"_s.arg(i))
                                          : own(account, u"Salah#%1xyz"_s.arg(i), source)));
        // the follower has read the log
        const int expected = int(sources.size()) * perSource;
        QTRY_COMPARE(support::q(u"SELECT COUNT(*) FROM login_gagal WHERE jalan = 'k'"_s).toInt(), expected);

        const QString right = isApp ? QString() : kGudangPass;
        const auto in = [&](const QString& source) {
            return isApp ? canConnect(app(source)) : canConnect(own(account, right, source));
        };
        QCOMPARE(in(sources.first()), inFromGuesser);
        QCOMPARE(in(u"127.0.0.1"_s), inFromElsewhere || isApp);
        QCOMPARE(canConnect(app(sources.first())), appFromGuesser);
        QVERIFY(canConnect(app(u"127.0.0.1"_s))); // the application account is never locked
        if (isApp)
            QCOMPARE(support::q(u"SELECT COUNT(*) FROM login_larangan WHERE jenis = 'a'"_s), u"0"_s);

        // the central pharmacy's administrator sees who was guessed from where
        Tdm admin(own(kAdminNip, kAdminPass), &msg);
        const auto guessed = admin.open(calls::login_tebakan_tampildata(kAdmin));
        QVERIFY(guessed);
        const QString guessedAccount = isApp ? account : u"g"_s + account;
        QStringList seen;
        for (int r = 0; r < guessed->rowCount(); ++r)
            seen << guessed->value(r, u"akun"_s) + u'@' + guessed->value(r, u"sumber"_s) + u'='
                        + guessed->value(r, u"jumlah"_s) + u'/' + guessed->value(r, u"ditolak"_s);
        for (const QString& source : sources)
            QVERIFY2(
                seen.contains(u"%1@%2=%3/%4"_s.arg(guessedAccount, source).arg(perSource).arg(inFromGuesser ? 0 : 1)),
                qPrintable(seen.join(u' ')));
        Tdm pkm(own(kPkmNip, kPkmPass), &msg);
        QVERIFY(!pkm.open(calls::login_tebakan_tampildata(
            support::q(u"SELECT user_uuid FROM master_user WHERE user_nip = '%1'"_s.arg(kPkmNip)))));
        QVERIFY(msg.lastText().endsWith(u"\nAnda tidak berhak melihat percobaan login!"_s));
        msg.clear();

        // 14 minutes later still refused; past the window everyone is in again
        QVERIFY(
            srv().sql(u"INSERT INTO jam_geser VALUES (14 * 60); CALL login_jendela_tutup(); DELETE FROM jam_geser;"_s));
        QCOMPARE(in(sources.first()), inFromGuesser);
        QVERIFY(srv().sql(
            u"INSERT INTO jam_geser VALUES (15 * 60 + 1); CALL login_jendela_tutup(); DELETE FROM jam_geser;"_s));
        QVERIFY(in(sources.first()));
        QVERIFY(in(u"127.0.0.1"_s));
        QCOMPARE(support::q(u"SELECT COUNT(*) FROM mysql.user WHERE User = ''"_s), u"0"_s);
        QVERIFY(LoginJaga::liftAll());

        QFile log(srv().dataDir() + u".run/mysqld.log"_s);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Access denied for user '" + (isApp ? account : u"g"_s + account).toUtf8()
                                       + "'@'" + sources.first().toUtf8() + "'"));
    }

    // A first login (a user without an account of their own, through the
    // application account) carries the password as a bound parameter:
    // another holder of the application account polling the process list
    // sees the statement with its placeholders, never the password.
    void firstLoginPasswordNotInProcessList()
    {
        const QString nip = u"198704042011012004"_s;
        QVERIFY(LoginJaga::liftAll());
        QVERIFY(srv().sql(
            u"DROP USER IF EXISTS 'g%1'@'%'; UPDATE master_user SET user_akun = NULL WHERE user_nip = '%1';"_s.arg(
                nip)));
        std::atomic<bool> done{false};
        std::atomic<int> logins{0}, sent{0};
        // the first call makes the account; the later ones carry the password all the same
        std::thread loginLoop([&] {
            ScriptedMessages quiet;
            Tdm dm(srv().appSettings(), &quiet);
            while (!done) {
                if (const auto rs = openPrepared(dm, calls::login_cek(nip, kPkmPass)); rs && rs->rowCount() == 1)
                    ++logins;
                ++sent;
            }
        });
        MYSQL* m = connectRaw(srv().appSettings());
        QVERIFY(m);
        int seenCall = 0;
        QString leaked;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            QVERIFY(mysql_query(m, "SELECT COALESCE(INFO, '') FROM information_schema.PROCESSLIST") == 0);
            MYSQL_RES* r = mysql_store_result(m);
            while (MYSQL_ROW row = mysql_fetch_row(r)) {
                const QString info = QString::fromUtf8(row[0]);
                if (info.contains(u"login_cek"_s))
                    ++seenCall;
                if (info.contains(kPkmPass))
                    leaked = info;
            }
            mysql_free_result(r);
        }
        mysql_close(m);
        done = true;
        loginLoop.join();
        QCOMPARE(logins.load(), 1);
        QVERIFY2(seenCall > 0, qPrintable(u"the poller never saw a first login in %1 calls"_s.arg(sent.load())));
        QVERIFY2(leaked.isEmpty(), qPrintable(leaked));
        QCOMPARE(support::q(u"SELECT user_akun FROM master_user WHERE user_nip = '%1'"_s.arg(nip)), u"g"_s + nip);
    }

    // Wrong old passwords in a logged-in session count like wrong logins
    // of that account from that source, and are logged: after five the
    // session's source is refused (the check and new connections), another
    // source is not.
    void oldPasswordGuessingThrottled()
    {
        QVERIFY(LoginJaga::liftAll());
        QVERIFY(srv().sql(u"DELETE FROM login_percobaan;"_s));
        const QString pkm = support::q(u"SELECT user_uuid FROM master_user WHERE user_nip = '%1'"_s.arg(kPkmNip));
        MYSQL* m = connectRaw(own(kPkmNip, kPkmPass, u"127.0.0.3"_s));
        QVERIFY(m);
        QVERIFY(mysql_query(m, "USE farmasi_kalisora") == 0);
        QStringList answers;
        for (int i = 0; i < 7; ++i) {
            const QByteArray call =
                "CALL login_cek_passlama('" + pkm.toUtf8() + "', 'Tebak#" + QByteArray::number(i) + "xy')";
            if (mysql_query(m, call.constData()) != 0) {
                answers << QString::fromUtf8(mysql_error(m));
                continue;
            }
            do {
                mysql_free_result(mysql_store_result(m));
            } while (mysql_next_result(m) == 0);
            answers << u"salah"_s;
        }
        mysql_close(m);
        const QString refused = Tdm::accountBlockedText();
        QCOMPARE(answers, (QStringList{u"salah"_s, u"salah"_s, u"salah"_s, u"salah"_s, u"salah"_s, refused, refused}));
        QCOMPARE(support::q(u"SELECT CONCAT(COUNT(*), '/', MIN(sumber)) FROM login_gagal WHERE jalan = 'p'"_s),
                 u"5/127.0.0.3"_s);
        QCOMPARE(
            support::q(u"SELECT GROUP_CONCAT(hasil SEPARATOR '') FROM login_percobaan WHERE nip = '%1'"_s.arg(kPkmNip)),
            u"sssss"_s);
        QVERIFY(!canConnect(own(kPkmNip, kPkmPass, u"127.0.0.3"_s)));
        QVERIFY(canConnect(own(kPkmNip, kPkmPass, u"127.0.0.1"_s)));
        QVERIFY(LoginJaga::liftAll());
    }

    // A password check inside a transaction the caller keeps open is
    // refused: a rollback would take back the failure and its log row, and
    // the guessing would never count. Each row opens the transaction its own
    // way and guesses as a first login (application account) or as an old
    // password (the user's own session); nothing is checked, nothing stays.
    void guessingInsideATransaction_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<bool>("firstLogin");
        for (const char* open : {"START TRANSACTION", "SET autocommit = 0", "XA START 'tebak'"}) {
            QTest::addRow("%s, first login", open) << QByteArray(open) << true;
            QTest::addRow("%s, old password", open) << QByteArray(open) << false;
        }
    }

    void guessingInsideATransaction()
    {
        QFETCH(QByteArray, open);
        QFETCH(bool, firstLogin);
        const QString nip = u"198704042011012004"_s;
        QVERIFY(LoginJaga::liftAll());
        QVERIFY(srv().sql(u"DELETE FROM login_percobaan; DROP USER IF EXISTS 'g%1'@'%'; "
                          "UPDATE master_user SET user_akun = NULL WHERE user_nip = '%1';"_s.arg(nip)));
        const QString pkm = support::q(u"SELECT user_uuid FROM master_user WHERE user_nip = '%1'"_s.arg(kPkmNip));
        MYSQL* m = connectRaw(firstLogin ? app() : own(kPkmNip, kPkmPass));
        QVERIFY(m);
        QVERIFY(mysql_query(m, "USE farmasi_kalisora") == 0);
        QVERIFY(mysql_query(m, open.constData()) == 0);
        const QByteArray call = firstLogin ? "CALL login_cek('" + nip.toUtf8() + "', 'Tebak#1xy')"
                                           : "CALL login_cek_passlama('" + pkm.toUtf8() + "', 'Tebak#1xy')";
        QVERIFY(mysql_query(m, call.constData()) != 0);
        QCOMPARE(QString::fromUtf8(mysql_error(m)),
                 u"Pemeriksaan password tidak bisa dijalankan di dalam transaksi!"_s);
        mysql_close(m);
        QCOMPARE(
            support::q(
                u"SELECT CONCAT((SELECT COUNT(*) FROM login_gagal), '/', (SELECT COUNT(*) FROM login_percobaan))"_s),
            u"0/0"_s);
        QVERIFY(srv().sql(u"CALL akun_selaras((SELECT user_uuid FROM master_user WHERE user_nip = '%1'), '%2');"_s.arg(
            nip, kPkmPass)));
    }
};

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
