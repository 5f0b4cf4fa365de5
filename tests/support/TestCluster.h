#pragma once

#include "data/ConnectionSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

// Three Galera nodes of one test or benchmark program (scripts/dbctl
// cluster), in a temporary folder, on ports found free; stopped when the
// object goes. available() tells whether galera-4 is installed.
class TestCluster {
public:
    static bool available();
    static QString galeraLibrary() { return QStringLiteral("/usr/lib/galera/libgalera_smm.so"); }

    TestCluster() = default;
    ~TestCluster();
    TestCluster(const TestCluster&) = delete;
    TestCluster& operator=(const TestCluster&) = delete;

    // Starts the nodes and loads the demo database through the first.
    bool start();
    // Runs "scripts/dbctl cluster ARGS"; its output in output().
    bool dbctl(const QString& args);
    QString output() const { return output_; }

    int port(int node) const { return base_ + node - 1; }
    QString address(int node) const { return QStringLiteral("127.0.0.1:%1").arg(port(node)); }

    // Root's SQL on a node: tab-separated output, trimmed; null on failure.
    QString sql(int node, const QString& statements) const;
    // The CA of the nodes' certificate, for a client that verifies them.
    QString caFile() const { return QStringLiteral("%1/db/tls/gudarin-ca.pem").arg(dir_.path()); }
    // The node's data directory; its server's log is nodeDir(n) + ".run/mysqld.log".
    QString nodeDir(int node) const { return QStringLiteral("%1/db/node%2").arg(dir_.path()).arg(node); }
    // The node's server process (0 when it is down), and SIGSTOP/SIGCONT to it.
    pid_t pid(int node) const;
    void pause(int node) const;
    void resume(int node) const;

    // A client's settings with this list of servers ("host:port"), logged in
    // as the demo administrator (their own account), verifying the nodes with
    // the CA of the cluster started last (caFile()).
    static ConnectionSettings client(const QStringList& servers, int connectTimeout = 3, int readTimeout = 30);

    // Waits until the nodes have committed the same transactions (their
    // wsrep position); false after `ms`.
    bool agree(const QList<int>& nodes, int ms = 60000) const;
    // Checksums of the stock tables and the documents on a node.
    QString checksums(int node) const;

private:
    QTemporaryDir dir_;
    int base_ = 0;
    QString output_;
};
