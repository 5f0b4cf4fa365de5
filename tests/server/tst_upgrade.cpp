// Upgrading a database in place: the data stays, migrations not yet applied
// are applied once, every routine is current afterwards (stale and removed
// ones are gone), the grants follow, and a deployment's own password for the
// application account survives.

#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include <QtTest>

namespace {

const QString& kVersion = calls::P_app_version_cek_rolling.sql;
const QString& kLoginCek = calls::P_login_cek.sql;
const QString kFixtureUnit = QStringLiteral("f0000000-0000-4000-8000-0000000a9a1e");

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    TestServer& server() { return TestServer::instance(); }

    QString recommendedVersion(const ConnectionSettings& settings)
    {
        Tdm dm(settings, &msg);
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
        QVERIFY(server().sql(QStringLiteral(
            "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES ('%1', 'PKM Uji Upgrade', 'i');"
            "ALTER USER 'farmasi_app'@'%' IDENTIFIED BY 'Khusus#Kantor1';").arg(kFixtureUnit)));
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
DROP TABLE password_check;
DELETE FROM schema_version WHERE sv_number = 1;
)sql")));
        ConnectionSettings own = server().settings();
        own.password = QStringLiteral("Khusus#Kantor1");
        QCOMPARE(recommendedVersion(own), QStringLiteral("000"));

        // Twice: the second run finds nothing to do and changes nothing.
        QVERIFY(server().upgrade());
        QVERIFY(server().upgrade());

        QCOMPARE(server().query(QStringLiteral(
                     "SELECT unit_nama FROM master_unit WHERE unit_uuid = '%1'").arg(kFixtureUnit)),
                 QStringLiteral("PKM Uji Upgrade"));
        QCOMPARE(server().query(QStringLiteral("SELECT COUNT(*) FROM master_user")),
                 QStringLiteral("10"));
        QCOMPARE(server().query(QStringLiteral(
                     "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                     " AND TABLE_NAME = 'password_check'")),
                 QStringLiteral("1"));
        QCOMPARE(server().query(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number = 1")),
                 QStringLiteral("1"));
        QCOMPARE(server().query(QStringLiteral(
                     "SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"
                     " AND ROUTINE_NAME = 'rutin_usang'")),
                 QStringLiteral("0"));

        // The deployment's password still opens the server, the procedures
        // are this version's, and the grants allow what the client calls.
        QCOMPARE(recommendedVersion(own), QStringLiteral("104"));
        Tdm dm(own, &msg);
        const auto login = dm.open(kLoginCek, {{QStringLiteral("var_user"), QStringLiteral("198001012006041001")},
                                               {QStringLiteral("var_pass"), QStringLiteral("Farmasi#2024")}});
        QVERIFY(login);
        QCOMPARE(login->rowCount(), 1);
        QVERIFY(msg.log.isEmpty());
        QVERIFY(recommendedVersion(server().settings()).isEmpty()); // the demo password no longer works
    }

    void loadResetsTheDemoPassword()
    {
        QVERIFY(server().sql(QStringLiteral("ALTER USER 'farmasi_app'@'%' IDENTIFIED BY 'Lain#Kantor2';")));
        QVERIFY(server().reload());
        QCOMPARE(recommendedVersion(server().settings()), QStringLiteral("104"));
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
