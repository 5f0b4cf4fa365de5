#pragma once

#include <QString>

// Where the one database connection goes. Database, account and port are
// fixed; the server address and the account password come with the
// deployment: a file "gudarin.conf" beside the program, lines "key=value"
// (server, password; port is accepted for test and bench setups). Without the
// file the built-in values match the private server of scripts/dbctl.
struct ConnectionSettings {
    QString server = QStringLiteral("127.0.0.1");
    int port = 30306;
    QString database = QStringLiteral("farmasi_kalisora");
    QString user = QStringLiteral("farmasi_app");
    QString password = QStringLiteral("Kalisora#2024");
    int connectTimeoutSeconds = 5;
    int readTimeoutSeconds = 60;

    static QString deploymentFileName() { return QStringLiteral("gudarin.conf"); }
    // Built-in values, overridden by what the deployment file in `directory` holds.
    static ConnectionSettings fromDeployment(const QString& directory);
    // Applies "key=value" lines; unknown keys and comments ("#") are ignored.
    void applyText(const QString& text);
};
