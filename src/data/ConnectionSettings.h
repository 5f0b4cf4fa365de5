#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One database server of the list: its address and port.
struct ServerAddress {
    QString host;
    int port = 0;
    QString text() const; // "host:port" ("[v6]:port")
    bool operator==(const ServerAddress&) const = default;
};

// Where the one database connection goes. Database and account are fixed;
// the server address, the account password and the port come with the
// deployment: a file "gudarin.conf" beside the program, or else the
// installation's /etc/gudarin/gudarin.conf, lines "key=value" (server,
// password, port, ssl-ca). Without either file the built-in values match the
// private server of scripts/dbctl. "server" may list several servers of a
// cluster, separated by commas, each "host" or "host:port" ("[v6 address]:port"):
// the client works with the first that answers and moves on when it goes away.
// connect_timeout, read_timeout and write_timeout (seconds) bound the wait
// for a server that does not answer.
// Connections are always encrypted. ssl-ca names the CA file that signed the
// server's certificate (the private server's is gudarin-ca.pem in its data
// directory): the certificate is then verified, name included; without it the
// connection is encrypted but the server unverified.
struct ConnectionSettings {
    QString server = QStringLiteral("127.0.0.1");
    int port = 30306;
    QString database = QStringLiteral("farmasi_kalisora");
    QString user = QStringLiteral("farmasi_app");
    QString password = QStringLiteral("Kalisora#2024");
    QString sslCa;
    // The role the account takes on connecting (SET ROLE), empty for none:
    // a user's own account holds its rights only through its role.
    QString role;
    // The local address connections leave from (a machine with several),
    // empty: the system's choice.
    QString sourceAddress;
    // every server listed, as written (empty: `server` alone)
    QStringList servers;
    int connectTimeoutSeconds = 5;
    // above the longest legitimate call (a year's report over the whole ledger)
    int readTimeoutSeconds = 120;
    int writeTimeoutSeconds = 30;

    // The settings of user `nip`'s own database account ("g" and the NIP)
    // with that password and the users' role: every call after a login.
    ConnectionSettings forUser(const QString& nip, const QString& userPassword) const;
    static QString userAccount(const QString& nip) { return QLatin1Char('g') + nip; }
    static QString userRole() { return QStringLiteral("gudarin_pengguna"); }

    static QString deploymentFileName() { return QStringLiteral("gudarin.conf"); }
    static QString systemDirectory() { return QStringLiteral("/etc/gudarin"); }
    // Built-in values, overridden by what the deployment file in `directory`
    // holds, or when there is none there, the one in `fallbackDirectory`.
    static ConnectionSettings fromDeployment(const QString& directory,
                                             const QString& fallbackDirectory = systemDirectory());
    // Applies "key=value" lines; unknown keys and comments ("#") are ignored.
    void applyText(const QString& text);

    // The servers to try, in order, each with its port (the `port` setting
    // where the entry names none); `server` and `port` when none is listed.
    QList<ServerAddress> serverList() const;
    // Splits a "server=" value into its entries; blanks and empty entries are dropped.
    static QStringList splitServerList(const QString& value);
    // One entry: "host", "host:port", "[v6]" or "[v6]:port"; nullopt-like
    // empty host when it is malformed (a port that is not 1..65535).
    static ServerAddress parseServer(const QString& entry, int defaultPort);
};
