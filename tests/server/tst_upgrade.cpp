// Upgrading a database in place: the data stays, migrations not yet applied
// are applied once, every routine is current afterwards (stale and removed
// ones are gone), the grants follow, and a deployment's own password for the
// application account survives. Clients working meanwhile see no failure;
// a migration that fails halfway is not recorded and runs again once fixed.

#include "TransaksiFixture.h"
#include "data/calls/Session.h"

#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace fx;

namespace {

const QString& kVersion = calls::P_app_version_cek_rolling.sql;
const QString& kLoginCek = calls::P_login_cek.sql;
const QString kFixtureUnit = QStringLiteral("f0000000-0000-4000-8000-0000000a9a1e");

// A copy of server/ that a test changes as a new version would.
struct ServerTree {
    QTemporaryDir dir;
    ServerTree()
    {
        QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-r"), QStringLiteral(GUDARIN_SOURCE_DIR "/server"), dir.path()});
    }
    QString path() const { return dir.path() + QStringLiteral("/server"); }
    bool write(const QString& file, const QString& text) const
    {
        QFile f(path() + QLatin1Char('/') + file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
    }
    QString environment() const { return QStringLiteral("GUDARIN_SERVER_DIR='%1'").arg(path()); }
};

// A migration that changes the schema (and so cannot run in one transaction).
bool changesSchema(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP|RENAME|TRUNCATE|GRANT|REVOKE)\\s"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.section(QStringLiteral("--"), 0, 0);
        if (ddl.match(line).hasMatch())
            return true;
    }
    return false;
}

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    TestServer& server() { return TestServer::instance(); }

    QString recommendedVersion(const ConnectionSettings& settings)
    {
        SqlTdm dm(settings, &msg);
        const auto rs = dm.open(kVersion, {}, {}, {QStringLiteral("app_version_recommended")});
        return rs && rs->rowCount() == 1 ? rs->value(0, QStringLiteral("app_version_recommended")) : QString();
    }

private slots:
    void init() { msg.clear(); }

    void keepsDataAndMakesRoutinesCurrent()
    {
        QVERIFY(server().reload());
        // What a health office has: its own records and a password of its own
        // for the application account.
        QVERIFY(server().sql(
            QStringLiteral(
                "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES ('%1', 'PKM Uji Upgrade', 'i');"
                "ALTER USER 'farmasi_app'@'%' IDENTIFIED BY 'Khusus#Kantor1';")
                .arg(kFixtureUnit)));
        // What an older version left behind: a stale routine body, a routine
        // that no longer exists in this version, a migration not yet applied.
        QVERIFY(server().sql(QStringLiteral(R"sql(
DROP PROCEDURE IF EXISTS app_version_cek_rolling;
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE app_version_cek_rolling()
  SQL SECURITY DEFINER
  SELECT '000' AS app_version_recommended, '' AS keterangan_recommended, '' AS update_link;
CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE rutin_usang() SQL SECURITY DEFINER SELECT 1;
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.app_version_cek_rolling TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.rutin_usang TO 'farmasi_app'@'%';
GRANT EXECUTE ON PROCEDURE farmasi_kalisora.user_tampildata TO 'farmasi_app'@'%';
DROP TABLE password_check;
DELETE FROM schema_version WHERE sv_number = 1;
ALTER TABLE master_user DROP COLUMN user_akun;
DELETE FROM schema_version WHERE sv_number = 503;
DROP USER 'g198001012006041001'@'%';
)sql")));
        ConnectionSettings own = server().appSettings();
        own.password = QStringLiteral("Khusus#Kantor1");
        QCOMPARE(recommendedVersion(own), QStringLiteral("000"));

        // Twice: the second run finds nothing to do and changes nothing.
        QVERIFY(server().upgrade());
        QVERIFY(server().upgrade());

        QCOMPARE(server().query(
                     QStringLiteral("SELECT unit_nama FROM master_unit WHERE unit_uuid = '%1'").arg(kFixtureUnit)),
                 QStringLiteral("PKM Uji Upgrade"));
        QCOMPARE(server().query(QStringLiteral("SELECT COUNT(*) FROM master_user")), QStringLiteral("10"));
        QCOMPARE(server().query(
                     QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                    " AND TABLE_NAME = 'password_check'")),
                 QStringLiteral("1"));
        QCOMPARE(server().query(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number = 1")),
                 QStringLiteral("1"));
        // what an older version granted the application account is taken back
        QCOMPARE(server().query(QStringLiteral("SELECT COUNT(*) FROM mysql.procs_priv WHERE User = 'farmasi_app'"
                                               " AND Routine_name IN ('user_tampildata', 'rutin_usang')")),
                 QStringLiteral("0"));
        QCOMPARE(server().query(
                     QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"
                                    " AND ROUTINE_NAME = 'rutin_usang'")),
                 QStringLiteral("0"));

        // The deployment's password still opens the server, the procedures
        // are this version's, and the grants allow what the client calls.
        QCOMPARE(recommendedVersion(own), QStringLiteral("104"));
        SqlTdm dm(own, &msg);
        const auto login = dm.open(kLoginCek, {{QStringLiteral("var_user"), QStringLiteral("198001012006041001")},
                                               {QStringLiteral("var_pass"), QStringLiteral("Farmasi#2024")}});
        QVERIFY(login);
        QCOMPARE(login->rowCount(), 1);
        QVERIFY(msg.log.isEmpty());
        QVERIFY(recommendedVersion(server().appSettings()).isEmpty()); // the demo password no longer works
        // a user from before accounts per user: the first login through the
        // application account made theirs, with that password
        QCOMPARE(q("SELECT user_akun FROM master_user WHERE user_nip = '198001012006041001'"),
                 QStringLiteral("g198001012006041001"));
        SqlTdm mine(server().settings().forUser(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024")),
                    &msg);
        const auto again = mine.open(kLoginCek, {{QStringLiteral("var_user"), QStringLiteral("198001012006041001")},
                                                 {QStringLiteral("var_pass"), QString()}});
        QVERIFY(again);
        QCOMPARE(again->rowCount(), 1);
        // now that the user has an account, the application account is no way to try the password
        const auto viaApp = dm.open(kLoginCek, {{QStringLiteral("var_user"), QStringLiteral("198001012006041001")},
                                                {QStringLiteral("var_pass"), QStringLiteral("Farmasi#2024")}});
        QVERIFY(viaApp);
        QCOMPARE(viaApp->rowCount(), 0);
    }

    // Clients call procedures in a loop (reads, a login with its nested
    // function, finishing and reversing a header through the internal
    // posting routines) while three upgrades run: one applies a schema
    // change, all replace every routine and grant and drop one that is gone.
    // No call fails.
    void upgradeUnderLoadFailsNoCall()
    {
        QVERIFY(server().reload());
        ServerTree tree;
        QVERIFY(tree.write(
            QStringLiteral("migrations/649_uji_beban.sql"),
            QStringLiteral("ALTER TABLE master_sediaan ADD COLUMN IF NOT EXISTS sed_uji_beban INT NOT NULL DEFAULT 0;\n"
                           "UPDATE master_sediaan SET sed_uji_beban = 1;\n")));
        QVERIFY(tree.write(
            QStringLiteral("procedures/99_uji.sql"),
            QStringLiteral("DELIMITER $$\nDROP PROCEDURE IF EXISTS uji_beban $$\n"
                           "CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE uji_beban()\nSQL SECURITY DEFINER\n"
                           "SELECT COUNT(*) AS n FROM master_sediaan WHERE sed_uji_beban = 1 $$\nDELIMITER ;\n")));
        QVERIFY(
            tree.write(QStringLiteral("grants/99_uji.sql"),
                       QStringLiteral("GRANT EXECUTE ON PROCEDURE farmasi_kalisora.uji_beban TO gudarin_pengguna;\n")));
        QVERIFY(server().sql(QStringLiteral(
            "CREATE DEFINER = 'gudarin_owner'@'localhost' PROCEDURE rutin_usang() SQL SECURITY DEFINER SELECT 1;"
            "GRANT EXECUTE ON PROCEDURE farmasi_kalisora.rutin_usang TO gudarin_pengguna;")));

        constexpr int kClients = 8;
        // each client finishes and reverses a header of its own
        QStringList headers;
        for (int c = 0; c < kClients; ++c) {
            const QString h = header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, QStringLiteral("UPG-%1").arg(c));
            QVERIFY(!h.isEmpty());
            QVERIFY(lineIn(kAdmFarmasi, h, sediaan(6), 10, QStringLiteral("UPG-%1").arg(c)));
            headers << h;
        }

        std::atomic<bool> stop{false}, upgrading{false};
        std::atomic<int> calls{0}, callsDuringUpgrade{0};
        std::mutex errorsLock;
        QStringList errors;
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                ScriptedMessages msg;
                SqlTdm dm(srv().settings(), &msg);
                for (int i = 0; !stop; ++i) {
                    const bool during = upgrading;
                    bool ok = false;
                    switch (i % 4) {
                    case 0: {
                        const auto rs =
                            dm.open(kLoginCek, {{"var_user", "198001012006041001"}, {"var_pass", "Farmasi#2024"}});
                        ok = rs && rs->rowCount() == 1;
                        break;
                    }
                    case 1:
                        ok = bool(dm.open(kStokNow, {{"var_unit", kUnitIF}, {"var_a", ""}}));
                        break;
                    case 2:
                        ok = dm.exec(kUpdateStatus,
                                     {{"var_uuid", headers[c]}, {"var_index", "2"}, {"var_admin", kAdmFarmasi}});
                        break;
                    default:
                        ok = dm.exec(kUpdateStatus,
                                     {{"var_uuid", headers[c]}, {"var_index", "0"}, {"var_admin", kAdmFarmasi}});
                    }
                    ++calls;
                    if (during)
                        ++callsDuringUpgrade;
                    if (!ok) {
                        std::lock_guard<std::mutex> g(errorsLock);
                        errors << QStringLiteral("call %1: %2").arg(i % 4).arg(dm.lastError());
                    }
                }
            });

        QTest::qWait(300);
        upgrading = true;
        bool upgraded = true;
        for (int run = 0; run < 3; ++run)
            upgraded = server().dbctl(QStringLiteral("upgrade"), tree.environment()) && upgraded;
        upgrading = false;
        QTest::qWait(300);
        stop = true;
        for (auto& t : clients)
            t.join();

        QVERIFY(upgraded);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.mid(0, 5).join(QLatin1Char('\n'))));
        QVERIFY2(callsDuringUpgrade > 3 * kClients, qPrintable(QString::number(callsDuringUpgrade)));
        qInfo("%d calls, %d of them while upgrading", calls.load(), callsDuringUpgrade.load());

        // what the new version brought is in force
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number = 649")), QStringLiteral("1"));
        ScriptedMessages msg;
        SqlTdm dm(server().settings(), &msg);
        const auto rs = dm.open(QStringLiteral("CALL uji_beban()"));
        QVERIFY(rs);
        QVERIFY(rs->value(0, QStringLiteral("n")).toInt() > 0);
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"
                                  " AND ROUTINE_NAME = 'rutin_usang'")),
                 QStringLiteral("0"));
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM mysql.procs_priv WHERE User = 'gudarin_pengguna'"
                                  " AND Routine_name = 'rutin_usang'")),
                 QStringLiteral("0"));
        QCOMPARE(q("SELECT COUNT(*) FROM stok_saldo WHERE stok_qty < 0"), QStringLiteral("0"));
    }

    // A migration that fails halfway is not recorded, leaves the routines
    // and grants of the running version working, and runs again once fixed.
    // One that changes data only is undone whole; one that changes the
    // schema keeps what it did and is written so that a rerun goes through.
    void failedMigrationIsFixedAndRerun_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("afterFailure");
        QTest::addColumn<QString>("afterFix");
        const QString addColumn =
            QStringLiteral("ALTER TABLE master_sediaan ADD COLUMN IF NOT EXISTS sed_uji_gagal INT NOT NULL DEFAULT 0;\n"
                           "UPDATE master_sediaan SET sed_uji_gagal = 1;\n");
        QTest::newRow("schema change")
            << addColumn + QStringLiteral("INSERT INTO tabel_yang_tidak_ada VALUES (1);\n")
            << addColumn + QStringLiteral("UPDATE master_sediaan SET sed_uji_gagal = 2 WHERE sed_uji_gagal = 1;\n")
            << QStringLiteral(
                   "SELECT CONCAT(COUNT(DISTINCT sed_uji_gagal), '/', MIN(sed_uji_gagal)) FROM master_sediaan")
            << QStringLiteral("1/1") << QStringLiteral("1/2");
        const QString rename =
            QStringLiteral("UPDATE master_satuan SET satuan_nama = CONCAT(satuan_nama, ' (uji)');\n");
        QTest::newRow("data change") << rename + QStringLiteral("INSERT INTO tabel_yang_tidak_ada VALUES (1);\n")
                                     << rename
                                     << QStringLiteral(
                                            "SELECT SUM(satuan_nama LIKE '% (uji)') = COUNT(*) FROM master_satuan")
                                     << QStringLiteral("0") << QStringLiteral("1");
    }

    void failedMigrationIsFixedAndRerun()
    {
        QFETCH(QString, failing);
        QFETCH(QString, fixed);
        QFETCH(QString, check);
        QFETCH(QString, afterFailure);
        QFETCH(QString, afterFix);
        QVERIFY(server().reload());
        ServerTree tree;
        QVERIFY(tree.write(QStringLiteral("migrations/648_uji_gagal.sql"), failing));

        QVERIFY(!server().dbctl(QStringLiteral("upgrade"), tree.environment()));
        QVERIFY2(server().dbctlOutput().contains(QLatin1String("648_uji_gagal.sql failed")),
                 qPrintable(server().dbctlOutput()));
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number = 648")), QStringLiteral("0"));
        QCOMPARE(q(check), afterFailure);
        QCOMPARE(recommendedVersion(server().settings()), QStringLiteral("104"));

        // the same failure again, then the fix
        QVERIFY(!server().dbctl(QStringLiteral("upgrade"), tree.environment()));
        QVERIFY(tree.write(QStringLiteral("migrations/648_uji_gagal.sql"), fixed));
        QVERIFY(server().dbctl(QStringLiteral("upgrade"), tree.environment()));
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number = 648")), QStringLiteral("1"));
        QCOMPARE(q(check), afterFix);
        QVERIFY(server().dbctl(QStringLiteral("upgrade"), tree.environment()));
        QCOMPARE(q(check), afterFix);
    }

    // Every migration that changes the schema goes through again on the
    // database it produced: one that fails after some of its statements ran
    // can be run again.
    void schemaMigrationsCanBeRerun()
    {
        QVERIFY(server().reload());
        QStringList numbers;
        const QDir dir(QStringLiteral(GUDARIN_SOURCE_DIR "/server/migrations"));
        for (const QString& name : dir.entryList({QStringLiteral("[0-9]*.sql")}, QDir::Files))
            if (changesSchema(dir.filePath(name)))
                numbers << QString::number(name.section(QLatin1Char('_'), 0, 0).toInt());
        QVERIFY(!numbers.isEmpty());
        QVERIFY(
            server().sql(QStringLiteral("DELETE FROM schema_version WHERE sv_number IN (%1)").arg(numbers.join(','))));
        QVERIFY2(server().upgrade(),
                 qPrintable(QStringLiteral("a schema migration does not run twice (use IF NOT EXISTS / IF EXISTS):\n")
                            + server().dbctlOutput()));
        QCOMPARE(
            q(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number IN (%1)").arg(numbers.join(','))),
            QString::number(numbers.size()));
    }

    void loadResetsTheDemoPassword()
    {
        QVERIFY(server().sql(QStringLiteral("ALTER USER 'farmasi_app'@'%' IDENTIFIED BY 'Lain#Kantor2';")));
        QVERIFY(server().reload());
        QCOMPARE(recommendedVersion(server().appSettings()), QStringLiteral("104"));
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
