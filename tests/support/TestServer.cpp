/*
 * Runs one private MariaDB server per test program: a temporary folder, a free loopback port, and
 * the dbctl script to start, load, upgrade and stop it. instance() starts it on first use, loads
 * the demo data and creates the fixture account, and aborts the program if any step fails. SQL
 * runs as root through the mariadb client on the server's socket. settings() and appSettings()
 * describe TLS connections over the TCP port for the client code. The file also holds the
 * plain-socket port probe that TestCluster uses and a /proc scan for servers on a data folder.
 */
#include "TestServer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdlib>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Plain sockets: the benchmarks link this support too, and the program they
// time does not load Qt Network at start.
int listenLocal(int port)
{
    // Any failure returns 0, which callers read as no port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    const int on = 1; // as a listening server would, and Qt's does
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    socklen_t len = sizeof a;
    int bound = 0;
    // With port 0 the kernel picks a free port and getsockname reads it back, which is how
    // freeLocalPort gets one. The socket is closed before returning, so the port is not held for
    // the caller.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd, 1) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        bound = ntohs(a.sin_port);
    ::close(fd);
    return bound;
}

int freeLocalPort()
{
    return listenLocal(0);
}

namespace {
// The fixtures' own account: like the database administrators' accounts it
// names the acting user of a call itself (var_admin), so one connection
// can act as any demo user; it holds the users' role and connects over TLS.
const char* const kFixtureAccountSql =
    "CREATE USER IF NOT EXISTS 'gudarin_uji'@'%' IDENTIFIED BY 'Uji#Fixture2026' REQUIRE SSL;\n"
    "GRANT gudarin_pengguna TO 'gudarin_uji'@'%';\n";
} // namespace

TestServer& TestServer::instance()
{
    static TestServer server;
    // Only the first call starts the server; after stop(), dir_ remains, so instance() returns the
    // stopped server.
    if (!server.running_ && !server.dir_) {
        // Load runs only on a running server, and the fixture account is created after it; any
        // failure ends the program.
        if (!server.start() || !server.reload() || !server.sql(QString::fromLatin1(kFixtureAccountSql))) {
            qCritical("TestServer: the private MariaDB could not be started");
            std::abort();
        }
    }
    return server;
}

TestServer::~TestServer()
{
    // Runs for the static instance at program exit; stop() does nothing when the server is not
    // running.
    stop();
}

ConnectionSettings TestServer::settings() const
{
    ConnectionSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = port_;
    s.connectTimeoutSeconds = 3;
    s.readTimeoutSeconds = 30;
    s.sslCa = caFile();
    s.user = QStringLiteral("gudarin_uji");
    s.password = QStringLiteral("Uji#Fixture2026");
    s.role = ConnectionSettings::userRole();
    return s;
}

ConnectionSettings TestServer::appSettings() const
{
    ConnectionSettings s = settings();
    const ConnectionSettings shipped;
    // A default-constructed ConnectionSettings supplies the shipped account; the role is cleared,
    // while host, port, timeouts and CA stay from settings().
    s.user = shipped.user;
    s.password = shipped.password;
    s.role.clear();
    return s;
}

QString TestServer::socketPath() const
{
    // These paths dereference dir_, so start() must already have made the folder.
    return dir_->path() + QStringLiteral("/db.run/mysqld.sock");
}

QString TestServer::dataDir() const
{
    return dir_->path() + QStringLiteral("/db");
}

QString TestServer::caFile() const
{
    return dataDir() + QStringLiteral("/gudarin-ca.pem");
}

bool TestServer::dbctl(const QString& command, const QString& environment)
{
    // std::system rather than QProcess: stop() also runs from a static
    // destructor, after the application object is gone.
    const QString log = dir_->path() + QStringLiteral("/dbctl.log");
    // one CA and certificate for every test server of this build
    const QString cmd =
        QStringLiteral("GUDARIN_DB_DIR='%1/db' GUDARIN_DB_PORT=%2 GUDARIN_TLS_FROM='%7' %6 "
                       "bash '%3/scripts/dbctl' %4 >'%5' 2>&1 </dev/null")
            .arg(dir_->path())
            .arg(port_)
            .arg(QStringLiteral(GUDARIN_SOURCE_DIR), command, log, environment, QStringLiteral(GUDARIN_TEST_TLS_DIR));
    // `environment` goes before bash as extra VAR=value assignments; GUDARIN_TLS_FROM gives every
    // server of this build the same CA.
    const int rc = std::system(cmd.toLocal8Bit().constData());
    QFile f(log);
    // Read even on failure, so that the warning can show the script's log.
    dbctlOutput_ = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (rc != 0) {
        qWarning().noquote() << "dbctl" << command << "failed:" << dbctlOutput_;
        return false;
    }
    return true;
}

bool TestServer::start()
{
    if (running_)
        return true;
    if (!dir_) {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid())
            return false;
        // The port is chosen once per folder, so a restart after stop() reuses it.
        port_ = freeLocalPort();
    }
    // A failed start leaves running_ false, so a later start() tries again with the same folder
    // and port.
    running_ = dbctl(QStringLiteral("start"));
    return running_;
}

void TestServer::stop()
{
    // running_ becomes false even when the stop script fails.
    if (running_ && dir_) {
        dbctl(QStringLiteral("stop"));
        running_ = false;
    }
}

bool TestServer::reload()
{
    return dbctl(QStringLiteral("load"));
}

bool TestServer::upgrade()
{
    return dbctl(QStringLiteral("upgrade"));
}

bool TestServer::sql(const QString& statements)
{
    // Success means any non-null output; a null string means the client failed or timed out.
    return !runClient(statements, false).isNull();
}

QString TestServer::query(const QString& statements)
{
    const QString out = runClient(statements, true);
    // Trimmed for single values: query("SELECT 1") gives "1".
    return out.isNull() ? QString() : out.trimmed();
}

QString TestServer::runClient(const QString& statements, bool batch)
{
    QProcess p;
    QStringList args = {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socketPath(),
                        QStringLiteral("-uroot"), QStringLiteral("--default-character-set=utf8mb4")};
    // Batch output for query(); otherwise stderr is merged into stdout, so a failure's message
    // reaches the warning.
    if (batch)
        args << QStringLiteral("-N") << QStringLiteral("-B");
    else
        p.setProcessChannelMode(QProcess::MergedChannels);
    args << QStringLiteral("farmasi_kalisora");
    p.start(QStringLiteral("mariadb"), args);
    p.write(statements.toUtf8());
    p.closeWriteChannel();
    // Ten minutes per call leaves room for long loads; failure returns a null string.
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        qWarning().noquote() << "TestServer: SQL failed:" << (batch ? p.readAllStandardError() : QByteArray())
                             << p.readAllStandardOutput();
        return QString();
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;
}

QStringList serverProcessesOn(const QString& dir)
{
    QStringList found;
    const QByteArray arg = "--datadir=" + dir.toUtf8();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // /proc/PID/cmdline holds NUL-separated arguments, and one of them must be exactly
        // "--datadir=" plus dir. pid.toInt() > 0 skips non-numeric entries.
        if (pid.toInt() > 0 && cmd.open(QIODevice::ReadOnly) && cmd.readAll().split('\0').contains(arg))
            found << pid;
    }
    return found;
}
