/*
 * Exercises SqlTdm against the live test server, with one ScriptedMessages recorder shared by
 * every slot and cleared before each test. initTestCase creates the fixture procedures once. Each
 * test then builds its own SqlTdm from the server settings and checks several things: named values
 * are bound, the first result set is read by column name, trailing results and errors are handled,
 * and failures surface as a single warning text chosen by CallTexts. After open() the connection
 * is closed again. The last tests check that every connection is encrypted and that the server
 * itself refuses clear-text logins.
 */
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "SqlTdm.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <mysql.h>

// The call pattern against the real server: binding, reading, draining,
// failure texts and the connection closed on every path.
Q_DECLARE_METATYPE(ConnectionSettings)

class TestTdm : public QObject {
    Q_OBJECT

    ScriptedMessages msg;

private slots:
    void initTestCase()
    {
        // Each procedure is dropped before it is recreated, so the script also succeeds on a
        // database left by an earlier run. tdm_cipher wraps the lookup in COALESCE, so an
        // unencrypted session still returns one row, holding an empty cipher, rather than no row
        // at all.
        QVERIFY(TestServer::instance().sql(QStringLiteral(R"sql(
DROP PROCEDURE IF EXISTS tdm_echo;
DROP PROCEDURE IF EXISTS tdm_fails;
DROP PROCEDURE IF EXISTS tdm_two_results;
DROP PROCEDURE IF EXISTS tdm_fails_after_rows;
DROP PROCEDURE IF EXISTS tdm_cipher;
DELIMITER $$
CREATE DEFINER=root@localhost PROCEDURE tdm_echo(var_a VARCHAR(200), var_b TEXT)
  SQL SECURITY DEFINER
  SELECT var_a AS a_text, var_b AS b_text, NULL AS nothing, CHAR_LENGTH(var_b) AS b_len;
$$
CREATE DEFINER=root@localhost PROCEDURE tdm_fails()
  SQL SECURITY DEFINER
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rejected';
$$
CREATE DEFINER=root@localhost PROCEDURE tdm_two_results()
  SQL SECURITY DEFINER
BEGIN
  SELECT 1 AS first_col UNION ALL SELECT 2;
  SELECT 'second' AS other;
END
$$
CREATE DEFINER=root@localhost PROCEDURE tdm_fails_after_rows()
  SQL SECURITY DEFINER
BEGIN
  SELECT 1 AS x;
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'late failure';
END
$$
CREATE DEFINER=root@localhost PROCEDURE tdm_cipher()
  SQL SECURITY DEFINER
  SELECT COALESCE((SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS
                    WHERE VARIABLE_NAME = 'SSL_CIPHER'), '') AS cipher;
$$
DELIMITER ;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tdm_cipher TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tdm_echo TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tdm_fails TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tdm_two_results TO gudarin_pengguna;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.tdm_fails_after_rows TO gudarin_pengguna;
)sql")));
    }

    // Tests compare the whole message log, so entries from an earlier test would break those
    // comparisons.
    void init() { msg.clear(); }

    void valuesRoundTripAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Parasetamol 500 mg");
        // The quote, backslash and injection rows only come back unchanged if the value is bound
        // as data rather than spliced into the SQL.
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"x\" `y`");
        QTest::newRow("backslash") << QStringLiteral("a\\b\\'c");
        QTest::newRow("injection") << QStringLiteral("x'); DROP TABLE master_user; -- ");
        // The bound text itself contains placeholder names, so substitution must not be applied a
        // second time to values already inserted.
        QTest::newRow("placeholder-like") << QStringLiteral(":var_a :var_b");
        QTest::newRow("non-ASCII") << QStringLiteral("Puskesmas Ciké ✓ 𝄞");
        QTest::newRow("empty") << QString();
    }
    void valuesRoundTripAsText()
    {
        QFETCH(QString, text);
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // The values are passed in the opposite order to the placeholders, so binding has to match
        // them by name, not by position.
        const auto rs = dm.open(QStringLiteral("CALL `tdm_echo`(:var_a, :var_b) "),
                                {{QStringLiteral("var_b"), text}, {QStringLiteral("var_a"), QStringLiteral("k")}});
        QVERIFY(rs);
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->value(0, QStringLiteral("b_text")), text);
        QCOMPARE(rs->value(0, QStringLiteral("B_TEXT")), text); // names ignore case
        QCOMPARE(rs->value(0, QStringLiteral("a_text")), QStringLiteral("k"));
        QCOMPARE(rs->value(0, QStringLiteral("nothing")), QString()); // NULL reads as empty text
        // CHAR_LENGTH counts code points, so the expected value is the UCS-4 size, not
        // QString::size(). For example, "𝄞" is two UTF-16 units but one code point, and it is
        // counted as 1.
        QCOMPARE(rs->value(0, QStringLiteral("b_len")).toInt(), text.toUcs4().size());
        // open() closes the connection after reading, whether it succeeds or fails.
        QVERIFY(!dm.isConnected());
    }

    void failuresShowTheirTextAndClose_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("variant"); // 0 default, 1 save, 2 delete
        QTest::addColumn<QString>("text");
        QTest::newRow("server error") << "CALL `tdm_fails`() " << 0 << "Gagal mengambil data!";
        QTest::newRow("save variant") << "CALL `tdm_fails`() " << 1 << "Gagal menyimpan data!";
        QTest::newRow("delete variant") << "CALL `tdm_fails`() " << 2 << "Gagal menghapus data!";
        QTest::newRow("missing procedure") << "CALL `tdm_nope`() " << 0 << "Gagal mengambil data!";
        // The first result has rows, but the error raised after it must still fail the whole call.
        QTest::newRow("error after the rows") << "CALL `tdm_fails_after_rows`() " << 0 << "Gagal mengambil data!";
        // Only var_a is bound at the open() below, so :var_x stays unbound and the call must fail.
        QTest::newRow("unbound placeholder") << "CALL `tdm_echo`(:var_a, :var_x) " << 0 << "Gagal mengambil data!";
        QTest::newRow("table read refused") << "SELECT * FROM master_user" << 0 << "Gagal mengambil data!";
    }
    void failuresShowTheirTextAndClose()
    {
        QFETCH(QString, sql);
        QFETCH(int, variant);
        QFETCH(QString, text);
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // Maps variant 0/1/2 to the default, save and remove texts, which choose the verb of the
        // warning.
        const CallTexts texts = variant == 1 ? CallTexts::save() : variant == 2 ? CallTexts::remove() : CallTexts();
        const auto rs = dm.open(sql, {{QStringLiteral("var_a"), QStringLiteral("1")}}, texts);
        QVERIFY(!rs);
        QCOMPARE(msg.texts(), QStringList{text});
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Warning));
        QVERIFY(!dm.isConnected());
        QVERIFY(!dm.lastError().isEmpty());
        // the next call connects again normally
        msg.clear();
        // A failed call must leave nothing behind that stops the next open() from reconnecting
        // cleanly.
        QVERIFY(dm.open(QStringLiteral("CALL `tdm_two_results`() ")));
        QVERIFY(msg.log.isEmpty());
    }

    void missingColumnIsAFailedRead()
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // The fourth argument lists the columns that must be present. They match ignoring case, so
        // A_TEXT finds a_text.
        QVERIFY(
            dm.open(QStringLiteral("CALL `tdm_echo`(:var_a, :var_b) "),
                    {{QStringLiteral("var_a"), QStringLiteral("x")}, {QStringLiteral("var_b"), QStringLiteral("y")}},
                    {}, {QStringLiteral("A_TEXT"), QStringLiteral("b_len")}));
        QVERIFY(msg.log.isEmpty());
        // c_text is not in the result, so the call fails with the save text and lastError names
        // the missing column.
        QVERIFY(
            !dm.open(QStringLiteral("CALL `tdm_echo`(:var_a, :var_b) "),
                     {{QStringLiteral("var_a"), QStringLiteral("x")}, {QStringLiteral("var_b"), QStringLiteral("y")}},
                     CallTexts::save(), {QStringLiteral("a_text"), QStringLiteral("c_text")}));
        QCOMPARE(msg.texts(), QStringList{"Gagal menyimpan data!"});
        QVERIFY(dm.lastError().contains(QStringLiteral("c_text")));
        QVERIFY(!dm.isConnected());
    }

    void firstResultIsReadAndTheRestDrained()
    {
        SqlTdm dm(TestServer::instance().settings(), &msg);
        // ServerConnect() followed by run() keeps one connection open across calls, unlike open().
        // run() keeps only the first result (first_col, two rows).
        QVERIFY(dm.ServerConnect());
        ResultSet first;
        QVERIFY(dm.run(QStringLiteral("CALL `tdm_two_results`() "), {}, &first));
        QCOMPARE(first.rowCount(), 2);
        QCOMPARE(first.columnNames(), QStringList{"first_col"});
        // same connection, no "commands out of sync"
        ResultSet again;
        // The second result of the previous call must have been drained, otherwise this call on
        // the same connection would fail.
        QVERIFY2(dm.run(QStringLiteral("CALL `tdm_two_results`() "), {}, &again), qPrintable(dm.lastError()));
        QCOMPARE(again.value(1, 0), QStringLiteral("2"));
        dm.ServerClose();
        // After ServerClose(), exec() connects again by itself.
        QVERIFY(dm.exec(QStringLiteral("CALL `tdm_two_results`() ")));
    }

    void connectFailureVariants()
    {
        ConnectionSettings s = TestServer::instance().settings();
        // The port has no listener, so every attempt to connect fails.
        s.port = freeLocalPort();
        SqlTdm dm(s, &msg);
        QSignalSpy connected(&dm, &Tdm::serverConnected);
        QVERIFY(!dm.open(QStringLiteral("CALL `tdm_two_results`() ")));
        QVERIFY(!dm.exec(QStringLiteral("CALL `tdm_two_results`() "), {}, CallTexts::save()));
        // Each call adds one text. The default texts and CallTexts::save() give different
        // connect-failure wording.
        QCOMPARE(msg.texts(), (QStringList{"Gagal terhubung ke Sistem !", "Gagal terhubung ke Server!"}));
        // serverConnected is never emitted when the connection attempt fails.
        QCOMPARE(connected.count(), 0);
        QVERIFY(!dm.isConnected());

        s = TestServer::instance().settings();
        s.password = QStringLiteral("wrong-password");
        SqlTdm wrong(s, &msg);
        msg.clear();
        QVERIFY(!wrong.open(QStringLiteral("CALL `tdm_two_results`() ")));
        // A wrong password produces the same default connect text as an unreachable port.
        QCOMPARE(msg.texts(), QStringList{"Gagal terhubung ke Sistem !"});
    }

    // The connection is encrypted whatever the settings say; a server
    // certificate that the configured CA did not sign (or a CA that cannot
    // be read) stops the connection with its own message, never a fallback
    // to clear text.
    void connectionsAreEncrypted_data()
    {
        QTest::addColumn<QString>("ca"); // "server", "none", "other", "missing"
        QTest::addColumn<bool>("connects");
        QTest::newRow("the server's CA, verified") << QStringLiteral("server") << true;
        QTest::newRow("no CA configured, encrypted unverified") << QStringLiteral("none") << true;
        QTest::newRow("a CA that did not sign the server") << QStringLiteral("other") << false;
        QTest::newRow("a CA file that is not there") << QStringLiteral("missing") << false;
    }

    void connectionsAreEncrypted()
    {
        QFETCH(QString, ca);
        QFETCH(bool, connects);
        // Static, so the directory outlives each data row: the CA for the "other" row is generated
        // only once (see the exists check), and the "missing" row points into the same directory
        // at a file that is never created.
        static QTemporaryDir otherCa;
        ConnectionSettings s = TestServer::instance().settings();
        if (ca == QLatin1String("none")) {
            s.sslCa.clear();
        } else if (ca == QLatin1String("other")) {
            if (!QFile::exists(otherCa.filePath(QStringLiteral("gudarin-ca.pem"))))
                QVERIFY(TestServer::instance().dbctl(QStringLiteral("tls '%1'").arg(otherCa.path())));
            s.sslCa = otherCa.filePath(QStringLiteral("gudarin-ca.pem"));
        } else if (ca == QLatin1String("missing")) {
            s.sslCa = otherCa.filePath(QStringLiteral("no-such-ca.pem"));
        }
        SqlTdm dm(s, &msg);
        // A non-empty cipher means the session negotiated TLS, since tdm_cipher returns an empty
        // string otherwise.
        const auto rs = dm.open(QStringLiteral("CALL `tdm_cipher`() "), {}, {}, {QStringLiteral("cipher")});
        if (connects) {
            QVERIFY2(rs, qPrintable(dm.lastError()));
            QVERIFY2(!rs->value(0, 0).isEmpty(), "the connection is not encrypted");
        } else {
            QVERIFY(!rs);
            // A TLS failure adds tlsFailureText() after a newline, so it can be told apart from
            // the plain connect failure.
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("Gagal terhubung ke Sistem !\n") + Tdm::tlsFailureText()});
        }
    }

    // Every GUDARIN account connects over TLS only: a client that does not
    // ask for encryption is turned away by the server, with the right password.
    void clearTextConnectionRefused_data()
    {
        QTest::addColumn<ConnectionSettings>("account");
        const ConnectionSettings fixtures = TestServer::instance().settings();
        QTest::newRow("application account") << TestServer::instance().appSettings();
        QTest::newRow("a user's own account")
            << fixtures.forUser(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024"));
        QTest::newRow("fixtures' account") << fixtures;
    }

    void clearTextConnectionRefused()
    {
        QFETCH(ConnectionSettings, account);
        MYSQL* m = mysql_init(nullptr);
        QVERIFY(m);
        const my_bool off = 0;
        // Turning enforcement off lets the client go ahead without TLS, so any refusal comes from
        // the server.
        mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &off);
        const bool connected =
            mysql_real_connect(m, "127.0.0.1", account.user.toUtf8().constData(), account.password.toUtf8().constData(),
                               nullptr, unsigned(account.port), nullptr, 0);
        const unsigned int err = mysql_errno(m);
        mysql_close(m);
        QVERIFY(!connected);
        // 1045 is the MySQL access-denied error: the login is refused even though the credentials
        // are correct.
        QCOMPARE(err, 1045u);
        // the same account over TLS is let in
        ScriptedMessages quiet;
        SqlTdm dm(account, &quiet);
        // Through SqlTdm, which encrypts, the same credentials connect, proving the refusal above
        // was about transport only.
        QVERIFY2(dm.ServerConnect(), qPrintable(dm.lastError()));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTdm)
#include "tst_tdm.moc"
