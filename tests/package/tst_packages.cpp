// The Debian packages: built from this build (or taken from
// GUDARIN_PACKAGE_DIR), their contents and dependencies, unpacked into a
// temporary root; there the desktop entry is valid, the installed client
// renders a layout without a display, and the installed gudarin-dbctl
// installs a database that the client's account and a first administrator
// can use.

#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include <QtTest>

namespace {

// The outcome of one child process: code is -1 when it timed out or did not exit normally.
struct Run {
    int code = -1;
    QString out; // standard output and error together
};

Run run(const QString& program, const QStringList& args, const QStringList& env = {}, const QString& dir = {},
        int timeoutMs = 600000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Each entry splits at its first '=', so a value may contain '='. An empty value removes the
    // variable, so a variable can never be set to the empty string this way; for example
    // "DISPLAY=" removes DISPLAY.
    for (const QString& kv : env) { // "NAME=" removes NAME
        const QString name = kv.section(QLatin1Char('='), 0, 0), value = kv.section(QLatin1Char('='), 1);
        if (value.isEmpty())
            e.remove(name);
        else
            e.insert(name, value);
    }
    p.setProcessEnvironment(e);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    // On timeout the process is killed and awaited, so the output read so far can still be
    // returned with the "timed out: " prefix.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("timed out: ") + QString::fromUtf8(p.readAll())};
    }
    // A crash yields -1 as well, so callers checking for 0 treat it as a failure.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

bool have(const QString& tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

QString buildDir()
{
    // The parent of the test executable's folder, where cpack is given CPackConfig.cmake.
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath();
}

// The line after a "keyword:" line of gudarin-dbctl install's output.
QString printedAfter(const QString& out, const QString& keyword)
{
    // The first line containing the keyword decides; its successor is returned trimmed. With "the
    // password is shown this once:" followed by "  abc  ", the result is "abc". A missing keyword,
    // or one on the last line, gives an empty string.
    const QStringList lines = out.split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].contains(keyword))
            return lines[i + 1].trimmed();
    return QString();
}

} // namespace

class TestPackages : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString clientDeb, serverDeb, root;

private slots:
    void initTestCase()
    {
        // Missing tools skip the whole test case, not only single tests.
        for (const char* tool : {"dpkg-deb", "dpkg", "desktop-file-validate"})
            if (!have(QString::fromLatin1(tool)))
                QSKIP(qPrintable(QStringLiteral("%1 is missing (scripts/setup installs it)").arg(QLatin1String(tool))));
        // A set GUDARIN_PACKAGE_DIR means packages built elsewhere are checked and cpack is not
        // run; otherwise cpack builds into tmp/dist.
        QString dir = qEnvironmentVariable("GUDARIN_PACKAGE_DIR");
        if (dir.isEmpty()) {
            if (!have(QStringLiteral("cpack")))
                QSKIP("cpack is missing");
            dir = tmp.filePath(QStringLiteral("dist"));
            const Run r = run(QStringLiteral("cpack"),
                              {QStringLiteral("--config"), buildDir() + QStringLiteral("/CPackConfig.cmake"),
                               QStringLiteral("-B"), dir});
            QVERIFY2(r.code == 0, qPrintable(r.out));
        }
        const QDir d(dir);
        const QStringList clients = d.entryList({QStringLiteral("gudarin_*.deb")});
        const QStringList servers = d.entryList({QStringLiteral("gudarin-server_*.deb")});
        // Exactly one package of each kind must be in the folder; a stale second build fails here.
        QCOMPARE(clients.size(), 1);
        QCOMPARE(servers.size(), 1);
        clientDeb = d.filePath(clients.first());
        serverDeb = d.filePath(servers.first());
        root = tmp.filePath(QStringLiteral("root"));
        // dpkg -x only unpacks the files, without installing or running any scripts. Both packages
        // go into the same root, where the later tests run the installed programs.
        for (const QString& deb : {clientDeb, serverDeb}) {
            const Run r = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root});
            QVERIFY2(r.code == 0, qPrintable(r.out));
        }
    }

    void contents_data()
    {
        QTest::addColumn<bool>("client");
        QTest::addColumn<QString>("entry");
        // Entries are written as dpkg-deb -c prints them: paths begin with "./", and a link also
        // carries " -> " and its target.
        QTest::newRow("program") << true << QStringLiteral("./usr/lib/gudarin/gudarin");
        QTest::newRow("chart module beside it") << true << QStringLiteral("./usr/lib/gudarin/libgudarin_charts.so");
        QTest::newRow("network module beside it") << true << QStringLiteral("./usr/lib/gudarin/libgudarin_net.so");
        QTest::newRow("print module beside it") << true << QStringLiteral("./usr/lib/gudarin/libgudarin_print.so");
        QTest::newRow("link on the path") << true << QStringLiteral("./usr/bin/gudarin -> ../lib/gudarin/gudarin");
        QTest::newRow("layouts beside it") << true << QStringLiteral("./usr/lib/gudarin/Report/sbbk_transaksi.fr3");
        QTest::newRow("templates beside it")
            << true << QStringLiteral("./usr/lib/gudarin/Report/Template BA Transaksi.rtf");
        QTest::newRow("desktop entry") << true << QStringLiteral("./usr/share/applications/gudarin.desktop");
        QTest::newRow("icon") << true << QStringLiteral("./usr/share/icons/hicolor/scalable/apps/gudarin.svg");
        QTest::newRow("example settings") << true << QStringLiteral("./etc/gudarin/gudarin.conf");
        QTest::newRow("dbctl command") << false << QStringLiteral("./usr/bin/gudarin-dbctl");
        QTest::newRow("dbctl") << false << QStringLiteral("./usr/share/gudarin-server/scripts/dbctl");
        QTest::newRow("dbctl's parts") << false
                                       << QStringLiteral("./usr/share/gudarin-server/scripts/dbctl.d/backup.sh");
        QTest::newRow("schema") << false << QStringLiteral("./usr/share/gudarin-server/server/schema/10_master.sql");
        QTest::newRow("procedures") << false
                                    << QStringLiteral("./usr/share/gudarin-server/server/procedures/35_stock.sql");
        QTest::newRow("demo data") << false
                                   << QStringLiteral("./usr/share/gudarin-server/server/seed/10_units_users.sql");
        QTest::newRow("backup timer") << false << QStringLiteral("./lib/systemd/system/gudarin-backup.timer");
        QTest::newRow("backup service") << false << QStringLiteral("./lib/systemd/system/gudarin-backup.service");
    }

    void contents()
    {
        QFETCH(bool, client);
        QFETCH(QString, entry);
        const Run r = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), client ? clientDeb : serverDeb});
        QCOMPARE(r.code, 0);
        QStringList paths;
        // In the verbose listing the path starts at " ./" after the permissions, owner, size and
        // time columns; lines of 48 characters or fewer, such as the empty last one, are not taken
        // as entries.
        for (const QString& line : r.out.split(QLatin1Char('\n')))
            if (line.size() > 48)
                paths << line.mid(line.indexOf(QStringLiteral(" ./")) + 1);
        QVERIFY2(paths.contains(entry), qPrintable(paths.join(QLatin1Char('\n'))));
    }

    void controlFields()
    {
        // Only substrings are checked, so version constraints and alternatives in the field do not
        // matter.
        const Run cdep = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), clientDeb, QStringLiteral("Depends")});
        // the C libraries the program opens on first use are not linked: only the package pulls them in
        for (const char* dep :
             {"libqt6widgets6", "qt6-qpa-plugins", "libmariadb3", "libxlsxwriter4", "libzint2.11", "fonts-liberation2"})
            QVERIFY2(cdep.out.contains(QLatin1String(dep)), qPrintable(cdep.out));
        // the server, and the encrypted state transfer between cluster nodes
        const Run sdep = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), serverDeb, QStringLiteral("Depends")});
        for (const char* dep : {"mariadb-server", "rsync", "stunnel4"})
            QVERIFY2(sdep.out.contains(QLatin1String(dep)), qPrintable(sdep.out));
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), serverDeb, QStringLiteral("Architecture")})
                     .out.trimmed(),
                 QStringLiteral("all"));
        // the settings file survives package upgrades as the administrator left it
        QVERIFY(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), clientDeb, QStringLiteral("conffiles")})
                    .out.contains(QLatin1String("/etc/gudarin/gudarin.conf")));
        // the upgrade step of the server package is a valid shell script
        const QString control = tmp.filePath(QStringLiteral("control"));
        // -e extracts the control files into a folder, and sh -n parses postinst without running
        // it.
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), serverDeb, control}).code, 0);
        const Run sh = run(QStringLiteral("sh"), {QStringLiteral("-n"), control + QStringLiteral("/postinst")});
        QVERIFY2(sh.code == 0, qPrintable(sh.out));
    }

    // The dependencies resolve against the machine's package lists (what
    // "apt-get install ./gudarin_*.deb" would pull).
    void dependenciesResolve()
    {
        if (!have(QStringLiteral("apt-get")))
            QSKIP("apt-get is missing");
        for (const QString& deb : {clientDeb, serverDeb}) {
            // -s only simulates the install, and Debug::NoLocking lets apt-get run without taking
            // the package lock.
            const Run r =
                run(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("-s"), QStringLiteral("-o"),
                                                QStringLiteral("Debug::NoLocking=1"), deb});
            QVERIFY2(r.code == 0, qPrintable(r.out));
        }
    }

    void desktopEntryIsValid()
    {
        const Run r = run(QStringLiteral("desktop-file-validate"),
                          {root + QStringLiteral("/usr/share/applications/gudarin.desktop")});
        // The validator must print nothing at all, so warnings fail the test as well as errors.
        QVERIFY2(r.code == 0 && r.out.trimmed().isEmpty(), qPrintable(r.out));
        QFile f(root + QStringLiteral("/usr/share/applications/gudarin.desktop"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("Categories=Office;"));
    }

    // The installed program finds its layouts beside itself, from any folder,
    // without a display.
    void installedClientRendersALayout()
    {
        QTemporaryDir work;
        QFile csv(work.filePath(QStringLiteral("lines.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("sed_nama,sed_qty,satuan_nama,sed_dosis,sed_batch,harga_satuan,harga_total,sed_ed,"
                  "sed_ed_formatted1,sed_ed_formatted2,dana_nama,jenis_nama,nama_unit,nama_unit_tujuan,"
                  "nomor_transaksi,tanggal_transaksi\n"
                  "Parasetamol 500 mg,100,Tablet,,B1,150.00,15000.00,2027-05-31,31-05-2027,05/2027,"
                  "APBD Kota,Obat,Instalasi Farmasi,PKM Bantarwangi,027/SBBK/2026,05-03-2026\n");
        csv.close();
        const QString pdf = work.filePath(QStringLiteral("sbbk.pdf"));
        // Run from the work folder, so the layout can only be found beside the installed program;
        // QT_QPA_PLATFORM and DISPLAY are removed from the environment. Success is judged by the
        // PDF header of the output.
        const Run r = run(root + QStringLiteral("/usr/bin/gudarin"),
                          {QStringLiteral("--render"), QStringLiteral("sbbk_transaksi"), QStringLiteral("--dataset"),
                           QStringLiteral("frSBBK=") + csv.fileName(), QStringLiteral("--pdf"), pdf},
                          {QStringLiteral("QT_QPA_PLATFORM="), QStringLiteral("DISPLAY=")}, work.path());
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
    }

    // gudarin-dbctl from the package: install on a server of its own (no
    // demo data: one administrator, generated passwords printed once), then
    // upgrade and backup against it as a running service.
    void installedDbctlInstallsAndUpgrades()
    {
        // The server lives under tmp/db on a free port; GUDARIN_APP_PASSWORD is removed so that
        // none is inherited and install has to print a generated one.
        const QString dbctl = root + QStringLiteral("/usr/bin/gudarin-dbctl");
        const QString dbDir = tmp.filePath(QStringLiteral("db"));
        const QString port = QString::number(freeLocalPort());
        const QStringList priv = {QStringLiteral("GUDARIN_DB_DIR=") + dbDir, QStringLiteral("GUDARIN_DB_PORT=") + port,
                                  QStringLiteral("GUDARIN_APP_PASSWORD=")};
        // The later calls reach the running server through its socket at db.run beside the data
        // folder, and backups go to tmp/backups.
        const QStringList service = {QStringLiteral("GUDARIN_DB_SOCKET=") + dbDir + QStringLiteral(".run/mysqld.sock"),
                                     QStringLiteral("GUDARIN_BACKUP_DIR=") + tmp.filePath(QStringLiteral("backups"))};
        const Run install = run(dbctl, {QStringLiteral("install")}, priv);
        // The guard stops the server whenever the test leaves, including after a failed QVERIFY.
        auto stopServer = qScopeGuard([&] { run(dbctl, {QStringLiteral("stop")}, priv); });
        QVERIFY2(install.code == 0, qPrintable(install.out));
        const QString appPassword = printedAfter(install.out, QStringLiteral("shown this once"));
        const QString adminPassword = printedAfter(install.out, QStringLiteral("administrator logs in"));
        // Both passwords must be at least 20 characters; an empty result from printedAfter also
        // fails here.
        QVERIFY2(appPassword.size() >= 20 && adminPassword.size() >= 20, qPrintable(install.out));

        // a second install leaves the database alone
        const Run again = run(dbctl, {QStringLiteral("install"), QStringLiteral("--demo")}, service);
        // Even with --demo, a second install must refuse and name the existing database rather
        // than touch it.
        QVERIFY(again.code != 0);
        QVERIFY2(again.out.contains(QLatin1String("exists already")), qPrintable(again.out));

        const Run upgrade = run(dbctl, {QStringLiteral("upgrade")}, service);
        QVERIFY2(upgrade.code == 0, qPrintable(upgrade.out));
        const Run backup = run(dbctl, {QStringLiteral("backup")}, service);
        QVERIFY2(backup.code == 0, qPrintable(backup.out));
        // The single backup is expected to carry the .gudarin-backup suffix.
        QCOMPARE(QDir(tmp.filePath(QStringLiteral("backups"))).entryList({QStringLiteral("*.gudarin-backup")}).size(),
                 1);

        // Apart from the port and the generated password, the client's settings keep their
        // defaults.
        ConnectionSettings s;
        s.port = port.toInt();
        s.password = appPassword;
        ScriptedMessages msg;
        Tdm dm(s, &msg);
        // the administrator logs in with their own account and the printed password
        Tdm admin(s.forUser(QStringLiteral("000000000000000001"), adminPassword), &msg);
        // The administrator's row must come back with the admin_farmasi role.
        const auto rs = admin.open(calls::login_cek(QStringLiteral("000000000000000001"), QString()));
        QVERIFY2(rs && rs->rowCount() == 1, qPrintable(msg.texts().join(QLatin1Char('\n'))));
        QCOMPARE(rs->value(0, QStringLiteral("user_role_uuid")), QStringLiteral("admin_farmasi"));
        // no demo data
        const auto demo =
            dm.open(calls::login_cek(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024")));
        QVERIFY(demo && demo->rowCount() == 0);
    }
};

QTEST_GUILESS_MAIN(TestPackages)
#include "tst_packages.moc"
