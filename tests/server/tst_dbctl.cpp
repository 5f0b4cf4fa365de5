// scripts/dbctl around a running database: a pid file left by a crash or
// naming another process, stop then start at once, and backup and restore
// (round trip, a backup of an older schema, damaged or altered files, the
// earlier file format, events kept from running in the side database, a
// backup taken while headers are finished).

#include "TransaksiFixture.h"
#include "data/calls/Session.h"

#include <QtTest>
#include <atomic>
#include <csignal>
#include <unistd.h>
#include <thread>
#include <vector>

using namespace fx;

namespace {

QString pidFile()
{
    return srv().dataDir() + QStringLiteral(".run/mysqld.pid");
}

qint64 serverPid()
{
    QFile f(pidFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

void writePidFile(qint64 pid)
{
    QFile f(pidFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::number(pid) + '\n');
}

bool answers()
{
    return q(QStringLiteral("SELECT 1")) == QLatin1String("1");
}

// Row count and a hash of every row of every table (values quoted, NULL
// told apart from text): equal after a round trip when every row came back
// as it was.
QString tableFingerprints()
{
    const QString columns = q(QStringLiteral(
        "SET SESSION group_concat_max_len = 1048576;"
        "SELECT c.TABLE_NAME, GROUP_CONCAT(CONCAT('QUOTE(`', c.COLUMN_NAME, '`)') ORDER BY c.ORDINAL_POSITION)"
        "  FROM information_schema.COLUMNS c JOIN information_schema.TABLES t"
        "    ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME"
        " WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE'"
        " GROUP BY c.TABLE_NAME ORDER BY c.TABLE_NAME"));
    QStringList perTable;
    for (const QString& line : columns.split(QLatin1Char('\n'))) {
        const QString table = line.section(QLatin1Char('\t'), 0, 0),
                      row = QStringLiteral("CONCAT_WS(',', %1)").arg(line.section(QLatin1Char('\t'), 1));
        perTable << QStringLiteral(
                        "SELECT '%1', COUNT(*), SHA2(GROUP_CONCAT(%2 ORDER BY %2 SEPARATOR '\\n'), 256) FROM `%1`")
                        .arg(table, row);
    }
    return q(QStringLiteral("SET SESSION group_concat_max_len = 1073741824;")
             + perTable.join(QStringLiteral(" UNION ALL ")));
}

// Every balance equals the sum of its ledger and the balance its last ledger
// row gives; empty when that holds, otherwise the batches where it does not.
QString ledgerMismatches()
{
    return q(QStringLiteral(
        "SELECT s.stok_uuid FROM stok_saldo s"
        "  LEFT JOIN (SELECT ks_stok_uuid, SUM(ks_masuk) - SUM(ks_keluar) AS net, MAX(ks_seq) AS last_seq"
        "               FROM stok_kartu GROUP BY ks_stok_uuid) k ON k.ks_stok_uuid = s.stok_uuid"
        "  LEFT JOIN stok_kartu l ON l.ks_seq = k.last_seq"
        " WHERE COALESCE(k.net, 0) <> s.stok_qty OR (l.ks_seq IS NOT NULL AND l.ks_saldo <> s.stok_qty)"));
}

QString backupPath(const QString& name)
{
    return srv().dataDir() + QStringLiteral(".run/") + name;
}

bool backup(const QString& file)
{
    return srv().dbctl(QStringLiteral("backup '%1'").arg(file));
}
bool restore(const QString& file)
{
    return srv().dbctl(QStringLiteral("restore '%1' --yes").arg(file));
}

// The same backup in the earlier file format: no checksum of the header.
QByteArray earlierFormat(QByteArray bytes)
{
    const qsizetype at = bytes.indexOf("\nheader-sha256: ");
    bytes.remove(at + 1, bytes.indexOf('\n', at + 1) - at);
    return bytes.replace("GUDARIN-BACKUP 2\n", "GUDARIN-BACKUP 1\n");
}

// The header's "schema-version: N" made N - 1.
QByteArray olderVersionInHeader(QByteArray bytes)
{
    const QRegularExpression field(QStringLiteral("\nschema-version: (\\d+)\n"));
    const auto m = field.match(QString::fromLatin1(bytes.left(bytes.indexOf("\n\n"))));
    return bytes.replace(m.captured(0).toLatin1(),
                         "\nschema-version: " + QByteArray::number(m.captured(1).toInt() - 1) + '\n');
}

// The mariadbd processes running on the test server's data directory.
QStringList serverProcesses()
{
    return serverProcessesOn(srv().dataDir());
}

bool login()
{
    ScriptedMessages msg;
    SqlTdm dm(srv().settings(), &msg);
    const auto rs = dm.open(calls::login_cek(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024")));
    return rs && rs->rowCount() == 1;
}

} // namespace

class TestDbctl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(srv().reload()); }

    // Killed hard, the server leaves its pid file behind: start at once
    // starts it again rather than trusting the file.
    void startRightAfterACrash()
    {
        const qint64 pid = serverPid();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QVERIFY(srv().dbctl(QStringLiteral("start")));
        QVERIFY(serverPid() != pid);
        QVERIFY(answers());
    }

    // A pid file naming a process that is not our server (the pid was
    // reused): stop leaves that process alone and still stops our server,
    // start starts ours.
    void pidFileOfAnotherProcess()
    {
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(other.waitForStarted());

        writePidFile(other.processId());
        QVERIFY(srv().dbctl(QStringLiteral("stop")));
        QVERIFY(srv().dbctlOutput().contains(QLatin1String("left alone")));
        QCOMPARE(other.state(), QProcess::Running);
        QVERIFY(!srv().dbctl(QStringLiteral("upgrade")));

        writePidFile(other.processId());
        QVERIFY(srv().dbctl(QStringLiteral("start")));
        QVERIFY(serverPid() != other.processId());
        QVERIFY(answers());
        QCOMPARE(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished();
    }

    // A data directory from before encrypted connections: no certificate,
    // the server running without TLS and the account without REQUIRE SSL.
    // start gives the directory its certificate (key readable by the owner
    // only) and restarts the server with it; upgrade requires TLS of the
    // account again.
    void existingDataDirGetsTls()
    {
        QVERIFY(srv().dbctl(QStringLiteral("stop")));
        const QString dir = srv().dataDir();
        for (const QString& f : {QStringLiteral("gudarin-ca.pem"), QStringLiteral("gudarin-server-cert.pem"),
                                 QStringLiteral("gudarin-server-key.pem")})
            QVERIFY(QFile::remove(dir + u'/' + f));
        QStringList args = {QStringLiteral("/usr/sbin/mariadbd"),
                            QStringLiteral("--no-defaults"),
                            QStringLiteral("--datadir=") + dir,
                            QStringLiteral("--bind-address=127.0.0.1"),
                            QStringLiteral("--port=%1").arg(srv().port()),
                            QStringLiteral("--socket=") + srv().socketPath(),
                            QStringLiteral("--pid-file=") + pidFile(),
                            QStringLiteral("--log-error=") + dir + QStringLiteral(".run/old.log"),
                            QStringLiteral("--skip-log-bin"),
                            QStringLiteral("--skip-ssl")};
        if (::getuid() == 0)
            args << QStringLiteral("--user=root");
        QVERIFY(QProcess::startDetached(QStringLiteral("setsid"), args));
        for (int i = 0; i < 100 && !answers(); ++i)
            QTest::qWait(100);
        QVERIFY(answers());
        QVERIFY(srv().sql(QStringLiteral("ALTER USER 'farmasi_app'@'%' REQUIRE NONE;")));
        QCOMPARE(srv().query(QStringLiteral("SELECT @@have_ssl")), QStringLiteral("DISABLED"));

        QVERIFY(srv().dbctl(QStringLiteral("start")));
        QCOMPARE(srv().query(QStringLiteral("SELECT @@have_ssl")), QStringLiteral("YES"));
        QCOMPARE(QFile::permissions(dir + QStringLiteral("/gudarin-server-key.pem"))
                     & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(srv().upgrade());
        QCOMPARE(srv().query(QStringLiteral("SELECT ssl_type FROM mysql.user WHERE User = 'farmasi_app'")),
                 QStringLiteral("ANY"));
        ScriptedMessages msg;
        SqlTdm dm(srv().settings(), &msg);
        QVERIFY2(dm.open(calls::app_version_cek_rolling()), qPrintable(dm.lastError()));
    }

    // Backup, changes, restore: every table as it was at the backup, and the
    // application account works.
    void roundTrip()
    {
        const QString before = tableFingerprints();
        const QString file = backupPath(QStringLiteral("roundtrip.gudarin-backup"));
        QVERIFY(backup(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readLine().startsWith("GUDARIN-BACKUP 2"));
        f.close();

        QVERIFY(srv().sql(QStringLiteral("DELETE FROM sediaan_komposisi; UPDATE master_unit SET unit_alamat = 'diubah';"
                                         "INSERT INTO master_satuan (satuan_nama) VALUES ('Satuan Baru');")));
        // the users' accounts changed after the backup: one has another
        // password, one is gone, one is new
        QVERIFY(srv().sql(QStringLiteral(
            "ALTER USER 'g198502022010012002'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('Lain#2024xx');"
            "DROP USER 'g199003032015031003'@'%';"
            "CREATE USER 'g199912312020121999'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('Sisa#2024xx');")));
        QVERIFY(tableFingerprints() != before);
        QVERIFY(restore(file));
        QCOMPARE(tableFingerprints(), before);
        QVERIFY(login());
        auto connects = [](const QString& nip, const QString& pass) {
            ScriptedMessages quiet;
            SqlTdm dm(srv().settings().forUser(nip, pass), &quiet);
            return dm.ServerConnect();
        };
        QVERIFY(connects(QStringLiteral("198502022010012002"), QStringLiteral("Puskesmas#2024")));
        QVERIFY(connects(QStringLiteral("199003032015031003"), QStringLiteral("Gudang#2024")));
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'g199912312020121999'")),
                 QStringLiteral("0"));
        QCOMPARE(q(QStringLiteral("SHOW DATABASES LIKE 'farmasi_kalisora\\_%'")), QString());
    }

    // A backup of a database one migration behind comes back on this version.
    void olderBackupIsUpgraded()
    {
        QVERIFY(srv().reload());
        QVERIFY(
            srv().sql(QStringLiteral("DROP TABLE password_check; DELETE FROM schema_version WHERE sv_number = 1;")));
        const QString file = backupPath(QStringLiteral("older.gudarin-backup"));
        QVERIFY(backup(file));
        QVERIFY(srv().reload());
        QVERIFY(restore(file));
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM schema_version WHERE sv_number = 1")), QStringLiteral("1"));
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                  " AND TABLE_NAME = 'password_check'")),
                 QStringLiteral("1"));
        QVERIFY(login());
    }

    // A damaged or altered file is refused with its reason before anything
    // changes: a header field changed is told like a payload byte changed.
    void damagedBackupIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << QStringLiteral("truncate") << QStringLiteral("is truncated");
        QTest::newRow("a payload byte changed") << QStringLiteral("flip") << QStringLiteral("is corrupt");
        QTest::newRow("a header field changed") << QStringLiteral("version") << QStringLiteral("has been changed");
        QTest::newRow("earlier format, a header field changed")
            << QStringLiteral("earlier version") << QStringLiteral("names schema version");
        QTest::newRow("no header") << QStringLiteral("header") << QStringLiteral("is not a GUDARIN backup");
        QTest::newRow("empty") << QStringLiteral("empty") << QStringLiteral("is not a GUDARIN backup");
        QTest::newRow("missing") << QStringLiteral("remove") << QStringLiteral("no such file");
    }

    void damagedBackupIsRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString good = backupPath(QStringLiteral("good.gudarin-backup"));
        if (!QFile::exists(good))
            QVERIFY(backup(good));
        const QString file = backupPath(QStringLiteral("damaged.gudarin-backup"));
        QFile::remove(file);
        QVERIFY(QFile::copy(good, file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        if (damage == QLatin1String("truncate"))
            bytes.chop(bytes.size() / 3);
        else if (damage == QLatin1String("flip"))
            bytes[bytes.size() - 200] = char(bytes[bytes.size() - 200] ^ 0x55);
        else if (damage == QLatin1String("header"))
            bytes = bytes.mid(bytes.indexOf("\n\n") + 2);
        else if (damage == QLatin1String("version"))
            bytes = olderVersionInHeader(bytes);
        else if (damage == QLatin1String("earlier version"))
            bytes = olderVersionInHeader(earlierFormat(bytes));
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        f.resize(0);
        f.seek(0);
        f.write(bytes);
        f.close();
        if (damage == QLatin1String("remove"))
            QVERIFY(QFile::remove(file));

        QVERIFY(srv().sql(QStringLiteral("INSERT INTO master_satuan (satuan_nama) VALUES ('Sesudah Cadangan');")));
        const QString before = tableFingerprints();
        QVERIFY(!restore(file));
        QVERIFY2(srv().dbctlOutput().contains(reason), qPrintable(srv().dbctlOutput()));
        QVERIFY(srv().dbctlOutput().contains(QLatin1String("nothing was changed")));
        QCOMPARE(tableFingerprints(), before);
        QVERIFY(login());
    }

    // A backup in the earlier file format (no header checksum) is restored,
    // with a note saying what was checked. The events it holds do not run
    // in the side database the restore loads it into: an event of every
    // second that writes down the database it runs in leaves no line from
    // there, and the live database keeps only its own events.
    void earlierFormatRestoredWithoutRunningItsEvents()
    {
        QVERIFY(srv().sql(QStringLiteral(
            "CREATE DATABASE IF NOT EXISTS uji_jejak;"
            "CREATE TABLE IF NOT EXISTS uji_jejak.jejak (db VARCHAR(64));"
            "CREATE EVENT uji_detik ON SCHEDULE EVERY 1 SECOND DO INSERT INTO uji_jejak.jejak VALUES (DATABASE());")));
        QTRY_VERIFY_WITH_TIMEOUT(q(QStringLiteral("SELECT COUNT(*) FROM uji_jejak.jejak")).toInt() > 0, 5000);
        const QString file = backupPath(QStringLiteral("earlier.gudarin-backup"));
        QVERIFY(backup(file));
        QVERIFY(srv().sql(QStringLiteral("DROP EVENT uji_detik; DELETE FROM uji_jejak.jejak;")));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = earlierFormat(f.readAll());
        f.resize(0);
        f.seek(0);
        f.write(bytes);
        f.close();
        const QString before = tableFingerprints();
        QVERIFY(srv().sql(QStringLiteral("INSERT INTO master_satuan (satuan_nama) VALUES ('Sesudah Cadangan Lama');")));

        QVERIFY2(restore(file), qPrintable(srv().dbctlOutput()));
        QVERIFY2(srv().dbctlOutput().contains(QLatin1String("earlier backup format")), qPrintable(srv().dbctlOutput()));
        QCOMPARE(tableFingerprints(), before);
        QTest::qWait(1500);
        const QString ranIn = q(QStringLiteral("SELECT DISTINCT db FROM uji_jejak.jejak"));
        QVERIFY(srv().sql(QStringLiteral("DROP DATABASE uji_jejak;")));
        QCOMPARE(ranIn, QString());
        QCOMPARE(q(QStringLiteral("SELECT GROUP_CONCAT(EVENT_NAME, ' ', STATUS) FROM information_schema.EVENTS"
                                  " WHERE EVENT_SCHEMA = DATABASE()")),
                 QStringLiteral("login_jendela ENABLED"));
        QVERIFY(login());
    }

    // stop returns once the server's process has exited, so a start right
    // after it finds the data directory free: no wait on a lock.
    void stopThenStartAtOnce()
    {
        QVERIFY(!serverProcesses().isEmpty());
        QFile log(srv().dataDir() + QStringLiteral(".run/mysqld.log"));
        const qint64 logSize = log.size();
        QVERIFY(srv().dbctl(QStringLiteral("stop")));
        QCOMPARE(serverProcesses(), QStringList());
        QVERIFY(srv().dbctl(QStringLiteral("start")));
        QVERIFY(answers());
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(logSize);
        const QString since = QString::fromUtf8(log.readAll());
        QVERIFY2(!since.contains(QLatin1String("Can't lock")) && !since.contains(QLatin1String("Unable to lock")),
                 qPrintable(since));
    }

    // Restore asks before it replaces anything; without a terminal and
    // without --yes it refuses.
    void restoreWantsConfirmation()
    {
        const QString file = backupPath(QStringLiteral("confirm.gudarin-backup"));
        QVERIFY(backup(file));
        QVERIFY(!srv().dbctl(QStringLiteral("restore '%1'").arg(file)));
        QVERIFY(srv().dbctlOutput().contains(QLatin1String("--yes")));
    }

    // Clients finish procurement headers of three lines each while a backup
    // runs; the restored database has every balance equal to its ledger and
    // every header posted whole or not at all.
    void backupWhileHeadersAreFinished()
    {
        constexpr int kHeaders = 24, kLines = 3, kClients = 4;
        QStringList headers;
        for (int h = 0; h < kHeaders; ++h) {
            const QString t = header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, QStringLiteral("BKP-%1").arg(h));
            QVERIFY(!t.isEmpty());
            for (int l = 0; l < kLines; ++l)
                QVERIFY(lineIn(kAdmFarmasi, t, sediaan(6 + l), 5 + l, QStringLiteral("BKP-%1-%2").arg(h).arg(l)));
            headers << t;
        }
        std::atomic<int> next{0}, failures{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&] {
                ScriptedMessages msg;
                SqlTdm dm(srv().settings(), &msg);
                for (int h; (h = next++) < kHeaders;) {
                    if (!dm.exec(kUpdateStatus,
                                 {{"var_uuid", headers[h]}, {"var_index", "2"}, {"var_admin", kAdmFarmasi}}))
                        ++failures;
                    std::this_thread::sleep_for(std::chrono::milliseconds(40));
                }
            });
        const QString file = backupPath(QStringLiteral("busy.gudarin-backup"));
        const bool backedUp = backup(file);
        for (auto& t : clients)
            t.join();
        QVERIFY(backedUp);
        QCOMPARE(failures.load(), 0);

        QVERIFY(restore(file));
        QCOMPARE(ledgerMismatches(), QString());
        const QString ids = headers.join(QStringLiteral("','"));
        // per header: posted with one ledger row per line, or unposted with none
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM transaksi_master m WHERE m.trans_uuid IN ('%1') AND"
                                  " (SELECT COUNT(*) FROM stok_kartu k WHERE k.ks_ref_uuid = m.trans_uuid)"
                                  "   <> IF(m.trans_posted_at IS NULL, 0, %2)")
                       .arg(ids)
                       .arg(kLines)),
                 QStringLiteral("0"));
        qInfo("the backup holds %s of %d headers posted",
              qPrintable(q(QStringLiteral("SELECT COUNT(*) FROM transaksi_master WHERE trans_uuid IN ('%1')"
                                          " AND trans_posted_at IS NOT NULL")
                               .arg(ids))),
              kHeaders);
        QVERIFY(login());
    }
};

QTEST_GUILESS_MAIN(TestDbctl)
#include "tst_dbctl.moc"
