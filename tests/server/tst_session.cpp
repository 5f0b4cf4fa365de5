// The session procedures as the client calls them: login, access mask, own
// password, recommended version; and what the application account may not do.

#include "SqlTdm.h"
#include "data/calls/Session.h"
#include "ScriptedMessages.h"
#include "LoginJaga.h"
#include "TestServer.h"

#include <QtTest>
#include <mysql.h>

namespace {

// The SQL text comes from the client's own call definitions, so these tests run exactly the
// statements the client sends.
const QString& kLoginCek = calls::P_login_cek.sql;
const QString& kAksesCek = calls::P_akses_cek2.sql;
const QString& kPassLama = calls::P_login_cek_passlama.sql;
const QString& kUpdatePass = calls::P_login_update_pass.sql;
const QString& kVersion = calls::P_app_version_cek_rolling.sql;
// The procedure is created in initTestCase and dropped in cleanupTestCase, so this call only works
// between the two.
const QString kSnapshot = QStringLiteral("CALL `tst_user_snapshot`() ");

// Seeded accounts: the first two must log in, and the inactive one must be refused even with its
// right password (the "inactive user" row of login_data).
const QString kFarmasiNip = QStringLiteral("198001012006041001");
const QString kFarmasiPass = QStringLiteral("Farmasi#2024");
const QString kPuskesmasNip = QStringLiteral("198502022010012002");
const QString kPuskesmasPass = QStringLiteral("Puskesmas#2024");
const QString kInactiveNip = QStringLiteral("197912122005011007");
const QString kInactivePass = QStringLiteral("Nonaktif#2024");

// A user of this test only, whose password the tests change.
const QString kFixtureUuid = QStringLiteral("f0000000-0000-4000-8000-000000005e55");
// resetFixtureUser writes this NIP and password with a fresh salt, so each case that changes the
// password can start from this known one.
const QString kFixtureNip = QStringLiteral("199912312020121999");
const QString kFixturePass = QStringLiteral("Awal#2024x");

// All 46 positions hold 'x'. accessMask compares the whole string, so both masks must keep the
// same length as the server's.
const QString kMaskFarmasi = QString(46, QLatin1Char('x'));
// Also 46 characters long; only the positions shown as 'x' differ from the all-'x' mask above.
const QString kMaskPuskesmas = QStringLiteral("------------x-------------xxx-x-xxxxxx--------");

// Builds the named parameters of the login call. The keys must match the names the call's SQL
// uses, or the values are not passed.
Params loginParams(const QString& nip, const QString& pass)
{
    return {{QStringLiteral("var_user"), nip}, {QStringLiteral("var_pass"), pass}};
}

// Parameters for both the old-password check and the password update. Both take the user's uuid
// rather than the NIP.
Params passParams(const QString& uuid, const QString& pass)
{
    return {{QStringLiteral("var_useruuid"), uuid}, {QStringLiteral("var_pass"), pass}};
}

// Case-insensitive substring test on column names: "user_pass_hash" lowers to text containing
// "pass" and returns true, while "user_uuid" returns false. An empty list returns false.
bool mentionsSecret(const QStringList& columns)
{
    for (const QString& c : columns) {
        const QString l = c.toLower();
        if (l.contains(QLatin1String("pass")) || l.contains(QLatin1String("hash")) || l.contains(QLatin1String("salt")))
            return true;
    }
    return false;
}

} // namespace

// One ScriptedMessages is shared by every helper and case. init() clears it, so each case's
// msg.log checks see only that case's messages.
class TestSession : public QObject {
    Q_OBJECT

    ScriptedMessages msg;

    // Count and fingerprint of every stored user (passwords included), read
    // through a fixture procedure so that "nothing changed" can be asserted.
    QString userSnapshot()
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        const auto rs = dm.open(kSnapshot);
        // Returns "" when the call fails or does not return exactly one row, so callers that check
        // for a non-empty snapshot also catch a failed read.
        if (!rs || rs->rowCount() != 1)
            return QString();
        return rs->value(0, QStringLiteral("jumlah")) + QLatin1Char('/') + rs->value(0, QStringLiteral("sidik"));
    }

    QString loginUuid(const QString& nip, const QString& pass)
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        const auto rs = dm.open(kLoginCek, loginParams(nip, pass));
        // The uuid is taken only when exactly one row comes back. Zero or several rows, or a
        // failed call, give "".
        return rs && rs->rowCount() == 1 ? rs->value(0, QStringLiteral("user_uuid")) : QString();
    }

    // Takes the caller's dm, and the update tests then run the change on that same object. An
    // update is refused unless a recent confirmation exists.
    bool confirmOld(SqlTdm& dm, const QString& uuid, const QString& pass)
    {
        const auto rs = dm.open(kPassLama, passParams(uuid, pass));
        return rs && rs->rowCount() == 1;
    }

    int loginRows(const QString& nip, const QString& pass)
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        const auto rs = dm.open(kLoginCek, loginParams(nip, pass));
        // -1 marks a failed call, so it cannot be mistaken for a refused login, which returns zero
        // rows.
        return rs ? rs->rowCount() : -1;
    }

    bool resetFixtureUser()
    {
        // The application account is refused hash_sandi and buat_salt (see
        // applicationAccountOnlyCalls), so the row is written through TestServer::sql. Delete and
        // insert run in one call. If no unit has that name, the INSERT ... SELECT adds no row.
        return TestServer::instance().sql(
            QStringLiteral("DELETE FROM master_user WHERE user_uuid = '%1';"
                           "INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid,"
                           "  user_status, user_pass_salt, user_pass_hash)"
                           " SELECT '%1', unit_uuid, '%2', 'Pengguna Uji Sandi', 'admin_puskesmas', 1, s.salt,"
                           "        hash_sandi('%3', s.salt)"
                           "   FROM master_unit, (SELECT buat_salt() AS salt) s"
                           "  WHERE unit_nama = 'PKM Jatimerak';")
                .arg(kFixtureUuid, kFixtureNip, kFixturePass));
    }

private slots:
    void initTestCase()
    {
        // SQL SECURITY DEFINER lets the procedure read master_user with its definer's rights,
        // while the application account may only EXECUTE it and cannot SELECT the table itself.
        // Any change to a user's uuid, NIP, status, role, salt, hash or deletion time changes the
        // SHA2 fingerprint. COALESCE keeps a NULL deletion time as an empty field so the other
        // fields keep their places.
        QVERIFY(TestServer::instance().sql(QStringLiteral(R"sql(
DROP PROCEDURE IF EXISTS tst_user_snapshot;
DELIMITER $$
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE tst_user_snapshot()
  SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS jumlah,
         SHA2(GROUP_CONCAT(CONCAT_WS('|', user_uuid, user_nip, user_status, user_role_uuid,
                                     user_pass_salt, user_pass_hash, COALESCE(user_deleted_at, ''))
                           ORDER BY user_uuid SEPARATOR ';'), 256) AS sidik
    FROM master_user;
END$$
DELIMITER ;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tst_user_snapshot TO gudarin_pengguna;
)sql")));
        // Puts the fixture user in place before the first case.
        QVERIFY(resetFixtureUser());
    }

    void cleanupTestCase()
    {
        // Return value ignored: cleanup runs even if a case left the table in another state.
        TestServer::instance().sql(QStringLiteral("DELETE FROM master_user WHERE user_uuid = '%1';"
                                                  "DROP PROCEDURE IF EXISTS tst_user_snapshot;")
                                       .arg(kFixtureUuid));
    }

    // Each case starts with no recent attempts and the clock not shifted.
    void init()
    {
        msg.clear();
        // Empties the attempt log and the clock shift that loginThrottle fills. Otherwise earlier
        // attempts would count against the next case's logins.
        QVERIFY(TestServer::instance().sql(QStringLiteral("DELETE FROM login_percobaan; DELETE FROM jam_geser;")));
        // Must succeed before the case runs, so no refused address carries over from an earlier
        // case.
        QVERIFY(LoginJaga::liftAll());
    }

    // A first login through the application account: five wrong passwords
    // from one address within 15 minutes refuse that address (its next
    // connection is refused), while the same user from another address
    // logs in; every attempt on the NIP is logged with its address, an
    // unknown NIP counts for its address without a log row; once the 15
    // minutes have passed (the throttle's clock moved on as root, no
    // waiting) the address is served again.
    void loginThrottle()
    {
        auto& srv = TestServer::instance();
        // the application account from that address: the rows of login_cek, -1 when refused
        const auto rows = [&](const QString& source, const QString& nip, const QString& pass) {
            // appSettings, not settings(): the throttle is checked on the application account's
            // own connection.
            const ConnectionSettings s = srv.appSettings();
            MYSQL* m = mysql_init(nullptr);
            const my_bool on = 1;
            mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
            const QByteArray ca = s.sslCa.toUtf8(), from = source.toUtf8();
            mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
            mysql_options(m, MYSQL_OPT_BIND, from.constData());
            // Stays -1 when the connection or the query fails. A refused address therefore gives
            // -1, while a login that merely matches nobody gives 0.
            int n = -1;
            // CLIENT_MULTI_RESULTS is needed because a CALL returns more than one result set.
            if (mysql_real_connect(m, "127.0.0.1", s.user.toUtf8().constData(), s.password.toUtf8().constData(),
                                   s.database.toUtf8().constData(), unsigned(s.port), nullptr, CLIENT_MULTI_RESULTS)) {
                const QByteArray call = "CALL login_cek('" + nip.toUtf8() + "', '" + pass.toUtf8() + "')";
                if (mysql_query(m, call.constData()) == 0) {
                    MYSQL_RES* r = mysql_store_result(m);
                    // A missing result set counts as zero rows. mysql_free_result accepts the null
                    // that case leaves.
                    n = r ? int(mysql_num_rows(r)) : 0;
                    mysql_free_result(r);
                    // Drains the remaining result sets of the CALL before closing.
                    while (mysql_next_result(m) == 0)
                        mysql_free_result(mysql_store_result(m));
                }
            }
            // Runs whether or not the connection succeeded, because the handle from mysql_init has
            // to be released either way.
            mysql_close(m);
            return n;
        };
        const QString guesser = QStringLiteral("127.0.0.4"), desk = QStringLiteral("127.0.0.1");
        // Four wrong passwords from the guesser's address; each returns zero rows and is not yet
        // refused.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rows(guesser, kFixtureNip, QStringLiteral("Salah#%1xy").arg(i)), 0);
        // The fifth failure from that address uses an unknown NIP. It still counts toward the
        // address's limit.
        QCOMPARE(rows(guesser, QStringLiteral("199901019999011999"), kFixturePass), 0);
        msg.clear();
        // The sixth attempt is refused even though the password is right (-1), because the refusal
        // is on the address.
        QCOMPARE(rows(guesser, kFixtureNip, kFixturePass), -1);
        // The same user from the desk address still logs in, since the count belongs to the
        // guesser's address, not the NIP.
        QCOMPARE(rows(desk, kFixtureNip, kFixturePass), 1);
        // Expects four rows from the guesser's address and one from the desk, in attempt order.
        // Neither the unknown NIP nor the refused connection adds a row.
        QCOMPARE(srv.query(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(hasil, '@', sumber) ORDER BY percobaan_id)"
                                          " FROM login_percobaan")),
                 QStringLiteral("s@127.0.0.4,s@127.0.0.4,s@127.0.0.4,s@127.0.0.4,b@127.0.0.1"));
        // Five failures are recorded: four carry the fixture NIP behind the prefix shown, and the
        // fifth, the unknown NIP, has an empty account.
        QCOMPARE(srv.query(QStringLiteral("SELECT GROUP_CONCAT(akun ORDER BY gagal_id) FROM login_gagal")),
                 QStringLiteral("g%1,g%1,g%1,g%1,").arg(kFixtureNip));

        // Shifts the throttle's clock 14 minutes, 840 seconds, forward and runs the window check.
        QVERIFY(srv.sql(QStringLiteral("INSERT INTO jam_geser VALUES (14 * 60); CALL login_jendela_tutup();")));
        QCOMPARE(rows(guesser, kFixtureNip, kFixturePass), -1); // still within the window
        // 15 * 60 + 1 = 901 seconds, one second past the 15-minute window, so the address is
        // released.
        QVERIFY(srv.sql(QStringLiteral("UPDATE jam_geser SET detik = 15 * 60 + 1; CALL login_jendela_tutup();")));
        QVERIFY(resetFixtureUser()); // the right password made its account
        // The right password from the guesser's address now returns the one row.
        QCOMPARE(rows(guesser, kFixtureNip, kFixturePass), 1);
    }

    void login_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("unitNama");
        QTest::addColumn<QString>("unitJenis");

        // unitJenis is compared exactly as the server returns it for each seeded unit.
        QTest::newRow("admin farmasi") << kFarmasiNip << kFarmasiPass << true << "admin_farmasi"
                                       << "Instalasi Farmasi"
                                       << "p";
        QTest::newRow("admin puskesmas") << kPuskesmasNip << kPuskesmasPass << true << "admin_puskesmas"
                                         << "PKM Bantarwangi"
                                         << "i";
        // Rows that are refused leave role and unit empty; login() returns before fetching them.
        QTest::newRow("wrong password") << kFarmasiNip << "Farmasi#2025" << false << ""
                                        << ""
                                        << "";
        QTest::newRow("password in other case") << kFarmasiNip << "farmasi#2024" << false << ""
                                                << ""
                                                << "";
        QTest::newRow("another user's password") << kFarmasiNip << kPuskesmasPass << false << ""
                                                 << ""
                                                 << "";
        QTest::newRow("empty password") << kFarmasiNip << "" << false << ""
                                        << ""
                                        << "";
        QTest::newRow("unknown NIP") << "199901012020011999" << kFarmasiPass << false << ""
                                     << ""
                                     << "";
        // left(17) drops the last of the 18 digits, so a NIP prefix must not match.
        QTest::newRow("NIP one digit short") << kFarmasiNip.left(17) << kFarmasiPass << false << ""
                                             << ""
                                             << "";
        QTest::newRow("inactive user") << kInactiveNip << kInactivePass << false << ""
                                       << ""
                                       << "";
    }

    void login()
    {
        QFETCH(QString, nip);
        QFETCH(QString, pass);
        QFETCH(bool, accepted);

        SqlTdm dm(TestServer::instance().settings(), &msg);
        const auto rs = dm.open(kLoginCek, loginParams(nip, pass));
        QVERIFY(rs);
        // A refusal is zero rows with no message, the same as a wrong password, so the client
        // cannot tell which part was wrong.
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join('|')));
        // Accepted and refused logins return the same column list, so it is checked before the row
        // count.
        QCOMPARE(rs->columnNames(), QStringList({"user_uuid", "user_unit", "user_nip", "user_nama", "user_role_uuid",
                                                 "unit_nama", "unit_jenis"}));
        QCOMPARE(rs->rowCount(), accepted ? 1 : 0);
        if (!accepted)
            return;
        QFETCH(QString, role);
        QFETCH(QString, unitNama);
        QFETCH(QString, unitJenis);
        QCOMPARE(rs->value(0, "user_nip"), nip);
        QCOMPARE(rs->value(0, "user_role_uuid"), role);
        QCOMPARE(rs->value(0, "unit_nama"), unitNama);
        QCOMPARE(rs->value(0, "unit_jenis"), unitJenis);
        QVERIFY(!rs->value(0, "user_uuid").isEmpty());
        QVERIFY(!rs->value(0, "user_unit").isEmpty());
        QVERIFY(!rs->value(0, "user_nama").isEmpty());
    }

    void injectionIsJustText_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("pass");
        // Each row passes SQL-looking text as NIP or password. All of them must return zero rows
        // and leave master_user unchanged.
        QTest::newRow("always-true password") << kFarmasiNip << "' OR '1'='1";
        QTest::newRow("always-true NIP") << "' OR '1'='1"
                                         << "' OR '1'='1";
        QTest::newRow("comment out the password") << kFarmasiNip + "' -- "
                                                  << "x";
        QTest::newRow("stacked delete") << "x'); DELETE FROM master_user; -- "
                                        << "x";
        QTest::newRow("stacked update in password")
            << kFarmasiNip << "x'); UPDATE master_user SET user_status = 0; -- ";
        // A lone backslash as NIP, and a password that starts with a backslash before its quote.
        QTest::newRow("backslash escape") << "\\"
                                          << "\\'); DELETE FROM master_user; -- ";
    }

    void injectionIsJustText()
    {
        QFETCH(QString, nip);
        QFETCH(QString, pass);
        const QString before = userSnapshot();
        QVERIFY(!before.isEmpty());

        // loginRows uses SqlTdm with named parameters, the same path as the client.
        QCOMPARE(loginRows(nip, pass), 0);
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join('|')));
        QCOMPARE(userSnapshot(), before);
        // The real account still logs in, so no user was deleted or deactivated.
        QCOMPARE(loginRows(kFarmasiNip, kFarmasiPass), 1);
    }

    void accessMask_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("mask");
        QTest::newRow("admin farmasi") << kFarmasiNip << kFarmasiPass << kMaskFarmasi;
        QTest::newRow("admin puskesmas") << kPuskesmasNip << kPuskesmasPass << kMaskPuskesmas;
    }

    void accessMask()
    {
        QFETCH(QString, nip);
        QFETCH(QString, pass);
        QFETCH(QString, mask);
        // akses_cek2 takes the user's uuid, so the uuid is obtained through a real login first.
        const QString uuid = loginUuid(nip, pass);
        QVERIFY(!uuid.isEmpty());

        SqlTdm dm(TestServer::instance().settings(), &msg);
        const auto rs = dm.open(kAksesCek, {{"var_user", uuid}});
        QVERIFY(rs);
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->value(0, "akses"), mask);
    }

    void accessMaskOfNobodyIsEmpty()
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // An unknown uuid still returns one row, with an empty mask, and no error message.
        const auto rs = dm.open(kAksesCek, {{"var_user", "bukan-pengguna"}});
        QVERIFY(rs);
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->value(0, "akses"), QString());
        QVERIFY(msg.log.isEmpty());
    }

    void oldPasswordCheck_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("useFarmasi");
        QTest::addColumn<int>("rows");
        QTest::newRow("right") << kFarmasiPass << true << 1;
        QTest::newRow("wrong") << "Farmasi#2023" << true << 0;
        QTest::newRow("another user's password") << kPuskesmasPass << true << 0;
        QTest::newRow("unknown user") << kFarmasiPass << false << 0;
    }

    void oldPasswordCheck()
    {
        QFETCH(QString, pass);
        QFETCH(bool, useFarmasi);
        QFETCH(int, rows);
        // The "unknown user" row checks a uuid that does not exist, so the check must return zero
        // rows rather than fail.
        const QString uuid = useFarmasi ? loginUuid(kFarmasiNip, kFarmasiPass) : QStringLiteral("bukan-pengguna");
        QVERIFY(!uuid.isEmpty());

        SqlTdm dm(TestServer::instance().settings(), &msg);
        const auto rs = dm.open(kPassLama, passParams(uuid, pass));
        QVERIFY(rs);
        QCOMPARE(rs->rowCount(), rows);
        // Even a confirmed check must not return a column whose name mentions a password, hash or
        // salt.
        QVERIFY(!mentionsSecret(rs->columnNames()));
        QVERIFY(msg.log.isEmpty());
    }

    void updatePassword_data()
    {
        QTest::addColumn<QString>("newPass");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ordinary") << "Baru#2024y" << true;
        QTest::newRow("exactly 8 characters") << "Tepat8#x" << true;
        // Eight characters that take more than eight bytes in UTF-8 are accepted: the minimum
        // counts characters, not bytes.
        QTest::newRow("8 characters, not all ASCII") << QStringLiteral("Sandï#ü8") << true;
        QTest::newRow("7 characters") << "Pendk7#" << false;
        // Seven characters in 14 bytes are refused, the other side of the same rule.
        QTest::newRow("7 characters in 14 bytes") << QStringLiteral("ïïïïïïï") << false;
        QTest::newRow("empty") << "" << false;
    }

    void updatePassword()
    {
        QFETCH(QString, newPass);
        QFETCH(bool, accepted);
        // Each row starts from the known fixture password, which the previous row may have
        // changed.
        QVERIFY(resetFixtureUser());
        const QString before = userSnapshot();

        SqlTdm dm(TestServer::instance().settings(), &msg);
        // A confirmed old password is required before every change (see
        // passwordChangeNeedsConfirmedOldPassword).
        QVERIFY(confirmOld(dm, kFixtureUuid, kFixturePass));
        QCOMPARE(dm.exec(kUpdatePass, passParams(kFixtureUuid, newPass)), accepted);

        if (accepted) {
            QVERIFY(msg.log.isEmpty());
            // After a change the old password logs in nobody and the new one logs in the fixture
            // user. The check procedure agrees on both.
            QCOMPARE(loginRows(kFixtureNip, kFixturePass), 0);
            QCOMPARE(loginUuid(kFixtureNip, newPass), kFixtureUuid);
            const auto old = dm.open(kPassLama, passParams(kFixtureUuid, kFixturePass));
            QVERIFY(old);
            QCOMPARE(old->rowCount(), 0);
            const auto fresh = dm.open(kPassLama, passParams(kFixtureUuid, newPass));
            QVERIFY(fresh);
            QCOMPARE(fresh->rowCount(), 1);
        } else {
            // A refusal reaches the client as a Warning: the fixed prefix, a newline, then the
            // server's reason.
            QCOMPARE(msg.lastKind(), Messages::Kind::Warning);
            QCOMPARE(msg.lastText(), QStringLiteral("Gagal mengambil data!\nPassword minimal 8 karakter!"));
            QCOMPARE(userSnapshot(), before);
            QCOMPARE(loginUuid(kFixtureNip, kFixturePass), kFixtureUuid);
        }
    }

    void updatePasswordSaltsAnew()
    {
        // The same password set twice is stored differently each time.
        QVERIFY(resetFixtureUser());
        SqlTdm dm(TestServer::instance().settings(), &msg);
        QVERIFY(confirmOld(dm, kFixtureUuid, kFixturePass));
        // Setting the same password again is allowed. Each update uses up its confirmation, so the
        // second update needs a second confirmOld.
        QVERIFY(dm.exec(kUpdatePass, passParams(kFixtureUuid, kFixturePass)));
        const QString first = userSnapshot();
        QVERIFY(confirmOld(dm, kFixtureUuid, kFixturePass));
        QVERIFY(dm.exec(kUpdatePass, passParams(kFixtureUuid, kFixturePass)));
        // The snapshot covers salt and hash, so it changes even though the password is the same:
        // each update stores a new salt.
        QVERIFY(userSnapshot() != first);
        QCOMPARE(loginUuid(kFixtureNip, kFixturePass), kFixtureUuid);
    }

    void updatePasswordOfUnknownUserIsRefused()
    {
        const QString before = userSnapshot();
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // No confirmation was made, yet the reason given is the unknown user. The check for a
        // known user therefore comes before the check for a confirmation.
        QVERIFY(!dm.exec(kUpdatePass, passParams("bukan-pengguna", "Baru#2024y")));
        QCOMPARE(msg.lastText(), QStringLiteral("Gagal mengambil data!\nPengguna tidak ditemukan!"));
        QCOMPARE(userSnapshot(), before);
    }

    // Knowing a user's key is not enough to replace that user's password:
    // the old password must have been confirmed for that very user, a short
    // time before, and a confirmation serves one change only.
    void passwordChangeNeedsConfirmedOldPassword_data()
    {
        QTest::addColumn<QString>("before"); // what happens before the change
        QTest::addColumn<bool>("accepted");
        QTest::newRow("old password confirmed") << "confirm" << true;
        QTest::newRow("nothing confirmed") << "" << false;
        QTest::newRow("another user's password confirmed") << "confirm-other" << false;
        // A confirmation pushed back 6 minutes is too old to allow the change.
        QTest::newRow("confirmed 6 minutes ago") << "confirm,age" << false;
        // A failed check after a good one voids the earlier confirmation.
        QTest::newRow("confirmed, then a wrong old password") << "confirm,wrong" << false;
        // The earlier change used up the confirmation, so a second change is refused.
        QTest::newRow("confirmation already used") << "confirm,change" << false;
    }

    void passwordChangeNeedsConfirmedOldPassword()
    {
        QFETCH(QString, before);
        QFETCH(bool, accepted);
        QVERIFY(resetFixtureUser());
        // Clears confirmations left by earlier cases, so only this row's steps count.
        QVERIFY(TestServer::instance().sql(QStringLiteral("DELETE FROM password_check;")));
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // Steps run in order. The empty "before" of the "nothing confirmed" row yields no steps.
        for (const QString& step : before.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("confirm")) {
                QVERIFY(confirmOld(dm, kFixtureUuid, kFixturePass));
            } else if (step == QLatin1String("confirm-other")) {
                const QString other = loginUuid(kFarmasiNip, kFarmasiPass);
                QVERIFY(confirmOld(dm, other, kFarmasiPass));
            } else if (step == QLatin1String("age")) {
                // Ages every confirmation row, which after the preceding confirm is the fixture
                // user's only one.
                QVERIFY(TestServer::instance().sql(
                    QStringLiteral("UPDATE password_check SET checked_at = NOW() - INTERVAL 6 MINUTE;")));
            } else if (step == QLatin1String("wrong")) {
                QVERIFY(!confirmOld(dm, kFixtureUuid, QStringLiteral("Salah#2024")));
            } else if (step == QLatin1String("change")) {
                // Changes to the same password, which uses up the confirmation without changing
                // which password logs in.
                QVERIFY(dm.exec(kUpdatePass, passParams(kFixtureUuid, kFixturePass)));
            }
        }
        // Cleared so lastText reflects only the change below, not any message from the steps.
        msg.clear();
        const QString snapshot = userSnapshot();
        QCOMPARE(dm.exec(kUpdatePass, passParams(kFixtureUuid, QStringLiteral("Rebut#2024x"))), accepted);
        if (accepted) {
            QCOMPARE(loginUuid(kFixtureNip, QStringLiteral("Rebut#2024x")), kFixtureUuid);
        } else {
            QCOMPARE(msg.lastText(), QStringLiteral("Gagal mengambil data!\nPassword lama belum dikonfirmasi!"));
            QCOMPARE(userSnapshot(), snapshot);
            QCOMPARE(loginUuid(kFixtureNip, kFixturePass), kFixtureUuid);
        }
    }

    void recommendedVersion()
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // The seeded data recommends version 104 with an http link.
        auto rs = dm.open(kVersion);
        QVERIFY(rs);
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->columnNames(),
                 QStringList({"app_version_recommended", "keterangan_recommended", "update_link", "update_sha256"}));
        QCOMPARE(rs->value(0, "app_version_recommended"), QStringLiteral("104"));
        QVERIFY(rs->value(0, "update_link").startsWith(QLatin1String("http")));

        // The newest row is the one in force.
        QVERIFY(TestServer::instance().sql(
            QStringLiteral("INSERT INTO app_version (app_version_recommended, keterangan_recommended, update_link)"
                           " VALUES ('105', 'uji', 'http://127.0.0.1/x.exe');")));
        // Read before the cleanup, and the row is deleted before any assertion, so a failing check
        // cannot leave version 105 in the table for later runs.
        rs = dm.open(kVersion);
        QVERIFY(TestServer::instance().sql(
            QStringLiteral("DELETE FROM app_version WHERE app_version_recommended = '105';")));
        QVERIFY(rs);
        QCOMPARE(rs->rowCount(), 1);
        // The most recently inserted row is the one returned.
        QCOMPARE(rs->value(0, "app_version_recommended"), QStringLiteral("105"));
        QVERIFY(msg.log.isEmpty());
    }

    void applicationAccountOnlyCalls_data()
    {
        QTest::addColumn<QString>("statement");
        // Statements the application account must not run: direct table access, server accounts,
        // procedure creation, internal functions, the confirmation table and two statements in one
        // call.
        QTest::newRow("select users") << "SELECT * FROM master_user";
        QTest::newRow("select version table") << "SELECT * FROM app_version";
        QTest::newRow("update users") << "UPDATE master_user SET user_status = 1";
        QTest::newRow("delete version") << "DELETE FROM app_version";
        QTest::newRow("server accounts") << "SELECT * FROM mysql.user";
        QTest::newRow("make a procedure") << "CREATE PROCEDURE x() SELECT 1";
        QTest::newRow("password hashing function") << "SELECT hash_sandi('a', 'b')";
        QTest::newRow("salt function") << "SELECT buat_salt()";
        QTest::newRow("date function") << "SELECT parse_tanggal('2024-01-01')";
        QTest::newRow("confirmation table") << "SELECT * FROM password_check";
        QTest::newRow("two statements in one call") << "CALL app_version_cek_rolling(); SELECT 1";
    }

    void applicationAccountOnlyCalls()
    {
        QFETCH(QString, statement);
        const QString before = userSnapshot();
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // Each statement fails with the generic warning only, so the server's error text is not
        // passed on.
        QVERIFY(!dm.open(statement));
        QCOMPARE(msg.lastKind(), Messages::Kind::Warning);
        QCOMPARE(msg.lastText(), QStringLiteral("Gagal mengambil data!"));
        QCOMPARE(userSnapshot(), before);
        // The same dm still serves an allowed call afterwards, so a refusal does not leave it
        // unusable.
        const auto after = dm.open(kVersion);
        QVERIFY(after);
        QCOMPARE(after->rowCount(), 1);
    }

    void noResultNamesASecret()
    {
        const QString uuid = loginUuid(kFarmasiNip, kFarmasiPass);
        QVERIFY(!uuid.isEmpty());
        // The four read calls of the session, each run with arguments that return rows.
        const QList<QPair<QString, Params>> calls = {
            {kLoginCek, loginParams(kFarmasiNip, kFarmasiPass)},
            {kAksesCek, {{"var_user", uuid}}},
            {kPassLama, passParams(uuid, kFarmasiPass)},
            {kVersion, {}},
        };
        SqlTdm dm(TestServer::instance().settings(), &msg);
        for (const auto& call : calls) {
            const auto rs = dm.open(call.first, call.second);
            QVERIFY2(rs, qPrintable(call.first));
            QVERIFY2(rs->rowCount() > 0, qPrintable(call.first));
            QVERIFY2(!mentionsSecret(rs->columnNames()), qPrintable(rs->columnNames().join(',')));
            // Only the first row is checked. No value may equal the plaintext password that was
            // sent.
            for (int c = 0; c < rs->columnCount(); ++c)
                QVERIFY2(rs->value(0, c) != kFarmasiPass, qPrintable(call.first));
        }
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
