/*
 * Runs three Galera nodes for a test through the dbctl script, in the object's temporary folder,
 * on ports probed free. It reads the nodes back as root through the mariadb command-line client.
 * start() picks a port base, starts the cluster and records its CA for the static client().
 * agree() polls each node's committed position until all match, and checksums() hashes the stock
 * and document tables so that nodes can be compared row for row.
 */
#include "TestCluster.h"

#include "TestServer.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <csignal>
#include <cstdlib>

namespace {

// listenLocal returns the port it bound, or 0 on any failure, so only a successful bind and listen
// on exactly this port counts as free.
bool portFree(int port)
{
    return listenLocal(port) == port;
}

// The CA of the cluster this program started last: clients verify the nodes
// with it, as a deployed client with ssl-ca does.
QString& clusterCa()
{
    // A function-local static, so that start() can set it and the static client(), which has no
    // object, can read it.
    static QString ca;
    return ca;
}

} // namespace

bool TestCluster::available()
{
    // Only checks that the provider library's file exists, not that it loads.
    return QFile::exists(galeraLibrary());
}

TestCluster::~TestCluster()
{
    // base_ stays 0 until start() finds ports, so an object that was never started runs no stop.
    // Nodes are resumed first because a SIGSTOPped server cannot act on the stop until it gets
    // SIGCONT.
    if (base_) {
        for (int n = 1; n <= 3; ++n)
            resume(n);
        dbctl(QStringLiteral("stop"));
    }
}

bool TestCluster::start()
{
    if (!dir_.isValid())
        return false;
    // the nodes may run as the system's mysql account: it must reach the folder
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    // node n uses base+n-1 (SQL), +10 (group), +20 (IST), +30 (state transfer);
    // all below the kernel's ephemeral ports (32768 on), which any outgoing
    // connection on the machine may take while the nodes start
    for (int attempt = 0; attempt < 50 && !base_; ++attempt) {
        // Bases run from 20000 to 32699; with offsets up to +32 the highest port is 32731, still
        // below 32768.
        const int b = 20000 + int(QRandomGenerator::global()->bounded(12700));
        bool free = true;
        // Probes all twelve ports; for example, b=25000 probes 25000-25002, 25010-25012,
        // 25020-25022 and 25030-25032.
        for (int n = 0; n < 3 && free; ++n)
            for (int k = 0; k < 4 && free; ++k)
                free = portFree(b + 10 * k + n);
        if (free)
            base_ = b;
    }
    // Fifty tries without a free set leaves base_ at 0, and start() fails without running dbctl.
    if (!base_ || !dbctl(QStringLiteral("start")))
        return false;
    // Set only after a successful start, so client() uses the CA of the cluster that started last.
    clusterCa() = caFile();
    return true;
}

bool TestCluster::dbctl(const QString& args)
{
    const QString log = dir_.path() + QStringLiteral("/dbctl.log");
    const QString cmd =
        QStringLiteral(
            "GUDARIN_DB_DIR='%1/db' GUDARIN_CLUSTER_PORT=%2 bash '%3/scripts/dbctl' cluster %4 >'%5' 2>&1 </dev/null")
            .arg(dir_.path())
            .arg(base_)
            .arg(QStringLiteral(GUDARIN_SOURCE_DIR), args, log);
    // The shell's wait status is nonzero when the script fails; stdout and stderr both go to the
    // log file.
    const int rc = std::system(cmd.toLocal8Bit().constData());
    QFile f(log);
    // Replaced on every call, failures included, so output() holds only the last command's log.
    output_ = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (rc != 0)
        qWarning().noquote() << "dbctl cluster" << args << "failed:" << output_;
    return rc == 0;
}

QString TestCluster::sql(int node, const QString& statements) const
{
    QProcess p;
    // The node's socket lives beside its data directory; -N -B give tab-separated rows without a
    // heading.
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), QStringLiteral("--socket=%1.run/mysqld.sock").arg(nodeDir(node)),
             QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-B"),
             QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("farmasi_kalisora")});
    p.write(statements.toUtf8());
    p.closeWriteChannel();
    // Two minutes per call; a timeout or a nonzero exit gives a null string.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << "node" << node << "SQL failed:" << p.readAllStandardError();
        return QString();
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // A successful call with no output becomes an empty non-null string, so a null string means
    // failure only.
    return out.isNull() ? QStringLiteral("") : out;
}

pid_t TestCluster::pid(int node) const
{
    QFile f(nodeDir(node) + QStringLiteral(".run/mysqld.pid"));
    // A missing or unreadable pid file gives 0, which pause() and resume() skip as a node that is
    // down.
    return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toInt()) : 0;
}

void TestCluster::pause(int node) const
{
    if (const pid_t p = pid(node))
        ::kill(p, SIGSTOP);
}

void TestCluster::resume(int node) const
{
    if (const pid_t p = pid(node))
        ::kill(p, SIGCONT);
}

ConnectionSettings TestCluster::client(const QStringList& servers, int connectTimeout, int readTimeout)
{
    // the central pharmacy's administrator, on their own account
    ConnectionSettings s =
        ConnectionSettings().forUser(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024"));
    s.servers = servers;
    s.server = ConnectionSettings::parseServer(servers.value(0), s.port).host;
    s.connectTimeoutSeconds = connectTimeout;
    s.readTimeoutSeconds = readTimeout;
    // Empty until some TestCluster has started in this program.
    s.sslCa = clusterCa();
    return s;
}

bool TestCluster::agree(const QList<int>& nodes, int ms) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QSet<QString> seen;
        for (int n : nodes)
            seen << sql(n, QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_last_committed'"));
        // QString treats null and empty as equal, so a node whose SQL failed always blocks
        // agreement instead of matching another failed node.
        if (seen.size() == 1 && !seen.contains(QString()))
            return true;
        QThread::msleep(100);
    }
    return false;
}

QString TestCluster::checksums(int node) const
{
    // every column's value, hidden columns included, in key order (the
    // server's CHECKSUM TABLE also reads the rows' physical format, which
    // differs between a node that ran a change and one that applied it)
    QStringList out;
    for (const QString& table : {QStringLiteral("stok_saldo"), QStringLiteral("stok_kartu"),
                                 QStringLiteral("transaksi_master"), QStringLiteral("transaksi_detail")}) {
        // Produces a list such as "QUOTE(`a`),QUOTE(`b`)" in column order; QUOTE turns NULL into
        // the word NULL, which CONCAT_WS would otherwise drop.
        const QString columns = sql(node, QStringLiteral("SELECT GROUP_CONCAT(CONCAT('QUOTE(`', COLUMN_NAME, '`)') "
                                                         "ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS"
                                                         " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1'")
                                              .arg(table));
        // Each line reads "table count hash". Rows are sorted as strings before hashing, so
        // storage order does not matter. The concatenation limit is raised to 1 GiB so that a
        // large table is not cut short.
        out << table + QLatin1Char(' ')
                   + sql(node, QStringLiteral("SET SESSION group_concat_max_len = 1073741824;"
                                              "SELECT COUNT(*), SHA2(GROUP_CONCAT(r ORDER BY r SEPARATOR ';'), 256)"
                                              " FROM (SELECT CONCAT_WS(',', %1) AS r FROM %2) x")
                                   .arg(columns, table));
    }
    return out.join(QLatin1Char('\n'));
}
