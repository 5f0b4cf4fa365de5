#pragma once

#include <QString>

// Where the one database connection goes. Database and account are fixed;
// the server address, the account password and the port come with the
// deployment: a file "gudarin.conf" beside the program, or else the
// installation's /etc/gudarin/gudarin.conf, lines "key=value" (server,
// password, port, ssl-ca). Without either file the built-in values match the
// private server of scripts/dbctl.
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
    int connectTimeoutSeconds = 5;
    int readTimeoutSeconds = 60;

    static QString deploymentFileName() { return QStringLiteral("gudarin.conf"); }
    static QString systemDirectory() { return QStringLiteral("/etc/gudarin"); }
    // Built-in values, overridden by what the deployment file in `directory`
    // holds, or when there is none there, the one in `fallbackDirectory`.
    static ConnectionSettings fromDeployment(const QString& directory,
                                             const QString& fallbackDirectory = systemDirectory());
    // Applies "key=value" lines; unknown keys and comments ("#") are ignored.
    void applyText(const QString& text);
};
