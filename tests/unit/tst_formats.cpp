/*
 * Runs without a GUI and checks the program's pure helpers. It covers date and number text for the
 * server, amounts and whole quantities as users type them, grouped display, row heights by screen
 * scaling, access masks by position, connection settings read from deployment text and files, and
 * which catalogued procedures may be resent. The concepts and static_asserts before the class are
 * checked at compile time: they fail the build if the data module starts accepting statement text.
 * Each _data slot feeds the slot of the same name one row at a time.
 * numbersUseDotWhateverTheLocale changes the process's default locale and puts the C locale back
 * at its end.
 */
#include "app/AccessMask.h"
#include "app/Scaling.h"
#include "data/ConnectionSettings.h"
#include "data/Formats.h"
#include "data/Tdm.h"

#include <algorithm>
#include "data/calls/Session.h"
#include "SqlTdm.h"

#include <QtTest>
#include <QTemporaryDir>

// The program reaches the server only through the catalogue: the data
// module takes a catalogued call, never a statement text; the tests' own
// module takes both.
template <class Module>
concept RunsText = requires(Module& dm)
{
    // The requires-expression only asks whether these calls compile with a QString argument;
    // nothing is run.
    dm.open(QString());
    dm.exec(QString());
};
template <class Module>
concept RunsCalls = requires(Module& dm, const calls::Call& call)
{
    dm.open(call);
    dm.exec(call);
};
// Breaks the build if Tdm gains a text overload of open or exec, or loses the overloads taking a
// catalogued call.
static_assert(!RunsText<Tdm> && RunsCalls<Tdm>);
static_assert(RunsText<SqlTdm> && RunsCalls<SqlTdm>);

class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void dateFormats()
    {
        // The range start is one second after midnight and the end is 23:59:59. recordDate always
        // uses the fixed time 01:01:01.
        QCOMPARE(Formats::rangeStart(QDate(2024, 3, 1)), QStringLiteral("2024-03-01 00:00:01"));
        QCOMPARE(Formats::rangeEnd(QDate(2024, 3, 31)), QStringLiteral("2024-03-31 23:59:59"));
        QCOMPARE(Formats::recordDate(QDate(2024, 3, 15)), QStringLiteral("2024-03-15 01:01:01"));
        QCOMPARE(Formats::plainDate(QDate(2024, 3, 15)), QStringLiteral("2024-03-15"));
        QCOMPARE(Formats::displayDate(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    }

    void numbersUseDotWhateverTheLocale()
    {
        // Indonesian uses a comma for decimals, so this default shows that toNumber and number
        // ignore the default locale.
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        bool ok = false;
        QCOMPARE(Formats::toNumber(QStringLiteral("12.5"), &ok), 12.5);
        QVERIFY(ok);
        // The comma form is refused here, even though readAmount below accepts "2,5".
        Formats::toNumber(QStringLiteral("12,5"), &ok);
        QVERIFY(!ok);
        QCOMPARE(Formats::number(112.5), QStringLiteral("112.5"));
        QLocale::setDefault(QLocale::c());
    }

    // Prices as users type them after reading the grids: dots between
    // groups of three digits are thousands, "," or a "." before one or two
    // digits starts the decimals.
    void amountsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("canonical");
        using S = Formats::Amount::Status;
        // A dot followed by exactly three digits groups thousands, so "2.500" reads as 2500.
        QTest::newRow("thousands") << "2.500" << int(S::Ok) << "2500";
        QTest::newRow("comma decimals") << "2,5" << int(S::Ok) << "2.5";
        QTest::newRow("dot and one digit") << "2.5" << int(S::Ok) << "2.5";
        QTest::newRow("dot and two digits") << "2.50" << int(S::Ok) << "2.5";
        QTest::newRow("millions") << "1.250.000" << int(S::Ok) << "1250000";
        QTest::newRow("thousands with decimals") << "1.250.000,75" << int(S::Ok) << "1250000.75";
        QTest::newRow("plain") << " 3300000 " << int(S::Ok) << "3300000";
        // Two digits after a dot are decimals, and zero decimals drop out of the canonical form:
        // "2500.00" gives "2500".
        QTest::newRow("stored form") << "2500.00" << int(S::Ok) << "2500";
        QTest::newRow("mixed points") << "1.2.3" << int(S::Malformed) << "";
        // Four digits after a dot fit neither rule, three for thousands or one to two for
        // decimals.
        QTest::newRow("four digits after a dot") << "2.5000" << int(S::Malformed) << "";
        QTest::newRow("letters") << "12a" << int(S::Malformed) << "";
        QTest::newRow("negative") << "-5" << int(S::Malformed) << "";
        // Three digits after a comma are refused, while after a dot they would be thousands.
        QTest::newRow("three decimals") << "2,125" << int(S::Malformed) << "";
        // Too many digits is its own status, apart from Malformed.
        QTest::newRow("20 digits") << "12345678901234567890" << int(S::TooLarge) << "";
        // Thirteen whole digits are too large, while twelve whole digits with two decimals pass,
        // so the limit lies between them.
        QTest::newRow("13 digits grouped") << "1.000.000.000.000" << int(S::TooLarge) << "";
        QTest::newRow("12 digits") << "999.999.999.999,99" << int(S::Ok) << "999999999999.99";
        // Blank input is Empty, not Malformed.
        QTest::newRow("empty") << "  " << int(S::Empty) << "";
    }
    void amountsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QString, canonical);
        const Formats::Amount a = Formats::readAmount(typed);
        QCOMPARE(int(a.status), status);
        QCOMPARE(a.canonical, canonical);
        // The value is checked only on accepted rows, against the canonical text read as a double,
        // e.g. "1250000.75".
        if (a.ok())
            QCOMPARE(a.value, canonical.toDouble());
    }

    void wholeQuantitiesAndEchoes()
    {
        using S = Formats::Amount::Status;
        // readWhole reads dots and commas as amounts do but refuses a fraction: "1.5" is NotWhole,
        // while "1,0" gives 1.
        QCOMPARE(Formats::readWhole("1.200").canonical, QStringLiteral("1200"));
        QCOMPARE(Formats::readWhole("1.5").status, S::NotWhole);
        QCOMPARE(Formats::readWhole("1,0").canonical, QStringLiteral("1"));
        // Ten digits are already too large for a whole quantity, whereas amounts allow twelve.
        QCOMPARE(Formats::readWhole("1234567890").status, S::TooLarge);
        // The Rp prefix, dot thousands, a comma and always two decimals.
        QCOMPARE(Formats::rupiah(2500), QStringLiteral("Rp 2.500,00"));
        QCOMPARE(Formats::rupiah(1250000.5), QStringLiteral("Rp 1.250.000,50"));
        QCOMPARE(Formats::grouped(1200), QStringLiteral("1.200"));
        QCOMPARE(Formats::grouped(2.5), QStringLiteral("2,5"));
        // With 4, 12.125 keeps its three decimals, and no padding zero is added.
        QCOMPARE(Formats::grouped(12.125, 4), QStringLiteral("12,125"));
    }

    // Whole numbers from the server are grouped from their digits: beyond
    // 2^53 a double would change the last ones.
    void wholeNumbersGroupedExactly_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("three digits") << "999"
                                      << "999";
        QTest::newRow("four digits") << "1000"
                                     << "1.000";
        QTest::newRow("beyond 32 bits") << "2500000000"
                                        << "2.500.000.000";
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. Grouping from the digits keeps
        // the final 3.
        QTest::newRow("beyond 2^53") << "9007199254740993"
                                     << "9.007.199.254.740.993";
        QTest::newRow("largest 64-bit") << "9223372036854775807"
                                        << "9.223.372.036.854.775.807";
        // Twenty-four digits, more than any 64-bit integer holds, still group correctly.
        QTest::newRow("decimal(24,0) full") << "999999999999999999999999"
                                            << "999.999.999.999.999.999.999.999";
        QTest::newRow("negative") << "-1234567"
                                  << "-1.234.567";
        QTest::newRow("zero decimals") << "1500.00"
                                       << "1.500";
        // Leading zeros go, and a negative zero is shown without its sign.
        QTest::newRow("leading zeros, minus zero") << "-000"
                                                   << "0";
        // A value with a fraction is rounded half up to a whole number: 2.75 shows as 3.
        QTest::newRow("not whole: rounded") << "2.75"
                                            << "3";
    }

    void wholeNumbersGroupedExactly()
    {
        QFETCH(QString, server);
        QFETCH(QString, shown);
        QCOMPARE(Formats::groupedWhole(server), shown);
    }

    void rowHeightTables_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("sx");
        QTest::addColumn<int>("atStart");
        QTest::addColumn<int>("afterChange");
        // sx is dpi × 100 / 96, e.g. 144 dpi gives 150. In every row the height after a DPI change
        // is 2 less than the height at start.
        QTest::newRow("72 dpi") << 72.0 << 75.0 << 20 << 18;
        QTest::newRow("96 dpi") << 96.0 << 100.0 << 20 << 18;
        // 108 dpi (112.5) gets the same heights as 120 dpi (125).
        QTest::newRow("108 dpi") << 108.0 << 112.5 << 26 << 24;
        QTest::newRow("120 dpi") << 120.0 << 125.0 << 26 << 24;
        QTest::newRow("144 dpi") << 144.0 << 150.0 << 32 << 30;
        QTest::newRow("168 dpi") << 168.0 << 175.0 << 38 << 36;
        QTest::newRow("192 dpi") << 192.0 << 200.0 << 44 << 42;
    }
    void rowHeightTables()
    {
        QFETCH(double, dpi);
        QFETCH(double, sx);
        QFETCH(int, atStart);
        QFETCH(int, afterChange);
        // QCOMPARE compares doubles fuzzily, so 112.5 needs no exact bit match.
        QCOMPARE(Scaling::fromDpi(dpi), sx);
        QCOMPARE(Scaling::rowHeightAtStart(sx), atStart);
        QCOMPARE(Scaling::rowHeightAfterDpiChange(sx), afterChange);
    }

    void maskByPosition_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("allowed");
        // Positions count from 1, and only a lower-case 'x' at that position allows it. A position
        // past the end, or 0, is denied.
        QTest::newRow("x at 1") << "x" << 1 << true;
        QTest::newRow("too short") << "x" << 2 << false;
        QTest::newRow("upper-case X") << "X" << 1 << false;
        QTest::newRow("other char") << "-x" << 1 << false;
        // The last position of a 46-character mask is still read.
        QTest::newRow("x at 46") << QString(46, QLatin1Char('x')) << 46 << true;
        QTest::newRow("empty") << "" << 1 << false;
        QTest::newRow("position 0") << "x" << 0 << false;
    }
    void maskByPosition()
    {
        QFETCH(QString, mask);
        QFETCH(int, position);
        QFETCH(bool, allowed);
        QCOMPARE(maskAllows(mask, position), allowed);
    }

    void deploymentFileOverridesAddressAndPassword()
    {
        ConnectionSettings s;
        QVERIFY(s.sslCa.isEmpty());
        // Lines are key=value, a leading '#' marks a comment, and blanks around '=' are allowed. A
        // '#' inside a value stays part of it.
        s.applyText(QStringLiteral("# deployment\nserver = 10.1.2.3\npassword=Abc#123456789\nport=abc\nuser=root\n"
                                   "ssl-ca = /etc/gudarin/gudarin-ca.pem\n"));
        QCOMPARE(s.sslCa, QStringLiteral("/etc/gudarin/gudarin-ca.pem"));
        QCOMPARE(s.server, QStringLiteral("10.1.2.3"));
        QCOMPARE(s.password, QStringLiteral("Abc#123456789"));
        // The unreadable port=abc leaves the default 30306.
        QCOMPARE(s.port, 30306);
        // user=root does not replace the application account, and the database keeps its default.
        QCOMPARE(s.user, QStringLiteral("farmasi_app"));
        QCOMPARE(s.database, QStringLiteral("farmasi_kalisora"));
    }

    // The file beside the program wins; the installation's file is read
    // only when there is none beside it; the files are not merged.
    void deploymentFileBesideTheProgramWins()
    {
        QTemporaryDir beside, system;
        // Writes the deployment file into a directory. It returns false unless every byte is
        // written, so the QVERIFYs catch a short write.
        auto write = [](const QTemporaryDir& dir, const QByteArray& text) {
            QFile f(dir.filePath(ConnectionSettings::deploymentFileName()));
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        // Only the installation directory (the second argument) has a file yet, so its server and
        // port are read.
        QVERIFY(write(system, "server=10.9.9.9\nport=3306\n"));
        ConnectionSettings s = ConnectionSettings::fromDeployment(beside.path(), system.path());
        QCOMPARE(s.server, QStringLiteral("10.9.9.9"));
        QCOMPARE(s.port, 3306);

        // Once the program's directory has a file, nothing comes from the other one. The port
        // falls back to 30306 instead of the 3306 written there.
        QVERIFY(write(beside, "server=10.1.1.1\n"));
        s = ConnectionSettings::fromDeployment(beside.path(), system.path());
        QCOMPARE(s.server, QStringLiteral("10.1.1.1"));
        QCOMPARE(s.port, 30306);
    }

    // "server=" lists the servers to try in order; an entry names its own
    // port or takes the port setting, wherever that line stands.
    void serverList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("first");
        // An entry without a port takes 30306 when no port line is given.
        QTest::newRow("one server") << "server=10.0.0.1\n" << QStringList{"10.0.0.1:30306"} << "10.0.0.1";
        // The port line comes after the server line and still applies to every entry without its
        // own port.
        QTest::newRow("three, port after")
            << "server=10.0.0.1, 10.0.0.2 ,10.0.0.3\nport=3306\n"
            << QStringList{"10.0.0.1:3306", "10.0.0.2:3306", "10.0.0.3:3306"} << "10.0.0.1";
        QTest::newRow("own ports") << "server=127.0.0.1:30316,127.0.0.1:30317,db3\n"
                                   << QStringList{"127.0.0.1:30316", "127.0.0.1:30317", "db3:30306"} << "127.0.0.1";
        // A bracketed IPv6 address keeps its port. The bare fd00::2 takes the default port and is
        // written with brackets.
        QTest::newRow("IPv6") << "server=[fd00::1]:3307,fd00::2\n"
                              << QStringList{"[fd00::1]:3307", "[fd00::2]:30306"} << "fd00::1";
        // Dropped: the empty entry, port 0, port 70000, an unclosed bracket, a port that is not a
        // number, and the trailing comma.
        QTest::newRow("empty and bad entries dropped") << "server=,a:0,b:70000,[c,d:x, e:3308,\n"
                                                       << QStringList{"e:3308"} << "e";
        // A repeated entry is kept once, at its first place.
        QTest::newRow("same server once") << "server=a:1,a:1,b:2\n" << QStringList{"a:1", "b:2"} << "a";
        QTest::newRow("none") << "password=x\n" << QStringList{"127.0.0.1:30306"} << "127.0.0.1";
    }
    void serverList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(QString, first);
        ConnectionSettings s;
        s.applyText(text);
        QStringList got;
        for (const ServerAddress& a : s.serverList())
            got << a.text();
        QCOMPARE(got, expected);
        // s.server holds the first entry's host, without port or brackets.
        QCOMPARE(s.server, first);
    }

    // Timeouts come from the file within sane bounds; anything else keeps the default.
    void timeoutsFromTheFile()
    {
        ConnectionSettings s;
        // 3 is taken, while the unreadable abc and the zero both keep the defaults.
        s.applyText(QStringLiteral("connect_timeout=3\nread_timeout=abc\nwrite_timeout=0\n"));
        QCOMPARE(s.connectTimeoutSeconds, 3);
        QCOMPARE(s.readTimeoutSeconds, ConnectionSettings().readTimeoutSeconds);
        QCOMPARE(s.writeTimeoutSeconds, ConnectionSettings().writeTimeoutSeconds);
        // A later applyText changes only the key it names; 600 seconds is accepted.
        s.applyText(QStringLiteral("read_timeout=600\n"));
        QCOMPARE(s.readTimeoutSeconds, 600);
    }

    // What may be sent again after its server went away or a conflict rolled
    // it back, as the catalogue declares it.
    void repeatability_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("repeat");
        // Read can always be sent again, Idempotent repeats to the same effect, and Once must not
        // be resent.
        const int read = int(Tdm::Repeat::Read), again = int(Tdm::Repeat::Idempotent), once = int(Tdm::Repeat::Once);
        QTest::newRow("list") << "transaksi_master_tampildata" << read;
        QTest::newRow("stock look-up") << "pilihSediaan_unit_Now" << read;
        QTest::newRow("update check") << "app_version_cek_rolling" << read;
        QTest::newRow("finish") << "trans_master_updatestatus" << again;
        QTest::newRow("LPLPO status") << "scoring_lplpo_updatestatus" << again;
        QTest::newRow("new header") << "transaksi_master_tambah" << once;
        QTest::newRow("line change") << "transaksi_detail_ubah" << once;
        QTest::newRow("delete") << "pemakaian_hapus" << once;
        QTest::newRow("login logs the attempt") << "login_cek" << once;
        QTest::newRow("old password check counts failures") << "login_cek_passlama" << once;
        QTest::newRow("password change") << "login_update_pass" << once;
        QTest::newRow("user without password change") << "user_ubah_nopass" << once;
        QTest::newRow("copying suggestions") << "lplpo_detail_salin_saran" << once;
        QTest::newRow("user status switch") << "user_ubah_status" << once;
    }
    void repeatability()
    {
        QFETCH(QString, procedure);
        QFETCH(int, repeat);
        const QList<const Proc*> all = calls::all();
        // Looks the procedure up by name in the whole catalogue, and QVERIFY2 prints the name when
        // it is missing.
        const auto it = std::find_if(all.begin(), all.end(), [&](const Proc* p) { return p->name() == procedure; });
        QVERIFY2(it != all.end(), qPrintable(procedure));
        QCOMPARE(int((*it)->repeat), repeat);
        // the text of the call finds the same declaration; a text the
        // catalogue does not hold is never repeated
        QCOMPARE(int(Tdm::repeatability((*it)->sql)), repeat);
        QCOMPARE(int(Tdm::repeatability(QStringLiteral("SELECT 1"))), int(Tdm::Repeat::Once));
    }

    void paramsAreBoundByName()
    {
        // Backslashes are doubled before quotes are escaped. In the other order, the backslash
        // added before a quote would itself be doubled.
        auto quoteEscape = [](const QByteArray& b) {
            QByteArray o = b;
            o.replace("\\", "\\\\").replace("'", "\\'");
            return o;
        };
        QString err;
        // The parameters are given out of order, yet the text follows the placeholders, with
        // var_user before var_pass. The quote in the password is escaped, so the rest stays inside
        // the literal.
        auto text = Tdm::bindParams(calls::P_login_cek.sql, {{"var_pass", "a'b; DROP"}, {"var_user", "198001"}},
                                    quoteEscape, &err);
        QVERIFY(text);
        QCOMPARE(*text, QByteArray("CALL `login_cek`('198001','a\\'b; DROP') "));

        // a colon inside a quoted literal or backquoted name is not a placeholder
        text = Tdm::bindParams(QStringLiteral("CALL `a:b`(':x', :x)"), {{"x", "é"}}, quoteEscape, &err);
        QVERIFY(text);
        QCOMPARE(QString::fromUtf8(*text), QStringLiteral("CALL `a:b`(':x', 'é')"));

        // A placeholder with no value fails, and the error names it.
        QVERIFY(!Tdm::bindParams(QStringLiteral("CALL p(:a, :b)"), {{"a", "1"}}, quoteEscape, &err));
        QVERIFY(err.contains("b"));
        // A value with no placeholder also fails, and the error names it too.
        QVERIFY(!Tdm::bindParams(QStringLiteral("CALL p(:a)"), {{"a", "1"}, {"c", "2"}}, quoteEscape, &err));
        QVERIFY(err.contains("c"));
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
