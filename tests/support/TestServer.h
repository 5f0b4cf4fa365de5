#pragma once

#include "data/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A private MariaDB for one test program: a fresh data directory under the
// system's temporary folder, a free port on 127.0.0.1, TLS with a CA of its
// own, the database loaded from server/ by scripts/dbctl. Stopped (by its pid) when the program ends.
class TestServer {
public:
    // Started on first use; aborts the test program when the server cannot start.
    static TestServer& instance();

    // The fixtures' account (gudarin_uji, which may name the acting user),
    // verified TLS.
    ConnectionSettings settings() const;
    // The application account that every client ships (farmasi_app).
    ConnectionSettings appSettings() const;
    int port() const { return port_; }
    QString socketPath() const;

    // Runs SQL as the server's root account (fixtures only: the application
    // account may only call procedures). False and a printed error on failure.
    bool sql(const QString& statements);
    // Runs SQL as root and returns what it printed (tab-separated, no
    // headings), trimmed; empty on failure.
    QString query(const QString& statements);
    // Reloads the whole database from server/ (schema, procedures, grants, demo data).
    bool reload();
    // Upgrades the database in place (scripts/dbctl upgrade), keeping its data.
    bool upgrade();

    // Stops the server now (for tests of a dead server); start() brings it back.
    void stop();
    bool start();

    // Runs scripts/dbctl with the arguments given, for this server, after the
    // variable assignments in `environment` (shell words); its output is in
    // dbctlOutput() afterwards.
    bool dbctl(const QString& command, const QString& environment = QString());
    QString dbctlOutput() const { return dbctlOutput_; }
    // The data directory (its socket, pid file and log are in "<dir>.run").
    QString dataDir() const;
    // The CA that signed the server's certificate (made by dbctl with the
    // data directory); settings() name it, so every client verifies the server.
    QString caFile() const;

    ~TestServer();

private:
    TestServer() = default;
    // Null on failure; otherwise the client's standard output.
    QString runClient(const QString& statements, bool batch);

    std::unique_ptr<QTemporaryDir> dir_;
    int port_ = 0;
    bool running_ = false;
    QString dbctlOutput_;
};

// Free TCP port on 127.0.0.1 (bound and released).
int freeLocalPort();
// Listens on 127.0.0.1:`port` (0: any) for a moment: the port bound, or 0 when it is taken.
int listenLocal(int port);

// The pids of the processes started on the data directory `dir`
// (--datadir=dir on their command line), alive or not yet reaped.
QStringList serverProcessesOn(const QString& dir);
