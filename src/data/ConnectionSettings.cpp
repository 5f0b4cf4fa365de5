/*
 * Builds the connection settings from the built-in values and a deployment file, and turns the
 * file's server list into addresses. fromDeployment reads the first file it can open and hands its
 * text to applyText, which overwrites only the fields whose keys it recognises and whose values
 * pass its checks. serverList later parses each listed entry with parseServer against the current
 * port, dropping malformed and repeated ones. forUser copies finished settings and swaps in one
 * user's account, password and role.
 */
#include "data/ConnectionSettings.h"

#include <QDir>
#include <QFile>

ConnectionSettings ConnectionSettings::fromDeployment(const QString& directory, const QString& fallbackDirectory)
{
    // Starting from the built-in values means a missing file or key leaves those values in force.
    ConnectionSettings s;
    // The file beside the program wins over the installation's; they are not merged.
    for (const QString& dir : {directory, fallbackDirectory}) {
        QFile f(QDir(dir).filePath(deploymentFileName()));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            s.applyText(QString::fromUtf8(f.readAll()));
            // Once one file opens, the other is not read, even when the first sets nothing.
            break;
        }
    }
    return s;
}

void ConnectionSettings::applyText(const QString& text)
{
    // Splitting on '\n' alone also handles CRLF files, because trimmed() drops the trailing '\r'.
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no '=' or with an empty key such as "=x"; an empty value is accepted,
        // so "password=" sets an empty password.
        if (eq <= 0)
            continue;
        // Keys are case-insensitive, so "Server=" and "server=" act alike.
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("server")) {
            // A later "server=" line replaces the whole list rather than adding to it.
            servers = splitServerList(value);
            // the first usable entry's address (what the status bar shows)
            for (const QString& e : servers) {
                // The port known at this point serves only to validate the entry; just the host is
                // kept. For example, "db1:0, db2" gives server db2, because port 0 fails. With no
                // usable entry, `server` keeps its earlier value.
                const ServerAddress a = parseServer(e, port);
                if (!a.host.isEmpty()) {
                    server = a.host;
                    break;
                }
            }
        } else if (key == QLatin1String("password"))
            password = value;
        else if (key == QLatin1String("ssl-ca"))
            sslCa = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            const int p = value.toInt(&ok);
            // A port that is not numeric or is out of range leaves the earlier port.
            if (ok && p > 0 && p < 65536)
                port = p;
        } else if (key == QLatin1String("connect_timeout") || key == QLatin1String("read_timeout")
                   || key == QLatin1String("write_timeout")) {
            bool ok = false;
            const int t = value.toInt(&ok);
            // `continue` moves on to the next line, so a bad timeout keeps its earlier value.
            if (!ok || t < 1 || t > 3600)
                continue;
            if (key == QLatin1String("connect_timeout"))
                connectTimeoutSeconds = t;
            else if (key == QLatin1String("read_timeout"))
                readTimeoutSeconds = t;
            else
                writeTimeoutSeconds = t;
        }
    }
}

QString ServerAddress::text() const
{
    // Brackets are added only for a host containing ':'; for example, host ::1 on port 30306 gives
    // "[::1]:30306".
    const QString h = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return h + QLatin1Char(':') + QString::number(port);
}

QStringList ConnectionSettings::splitServerList(const QString& value)
{
    QStringList out;
    // For example, " a, ,b " gives the two entries "a" and "b".
    for (const QString& part : value.split(QLatin1Char(','))) {
        const QString e = part.trimmed();
        if (!e.isEmpty())
            out << e;
    }
    return out;
}

ServerAddress ConnectionSettings::parseServer(const QString& entry, int defaultPort)
{
    const QString e = entry.trimmed();
    QString host = e;
    QString portText;
    // In the bracketed form a ']' is required, and anything after it must be ":port".
    if (e.startsWith(QLatin1Char('['))) {
        const int close = int(e.indexOf(QLatin1Char(']')));
        if (close < 0)
            return {};
        host = e.mid(1, close - 1);
        const QString rest = e.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return {};
            portText = rest.mid(1);
        }
    } else if (e.count(QLatin1Char(':')) == 1) {
        // one colon: host:port (a bare IPv6 address has several)
        const int colon = int(e.indexOf(QLatin1Char(':')));
        // "db:3307" gives host db and port text 3307; "db:" gives an empty port text, which fails
        // below.
        host = e.left(colon);
        portText = e.mid(colon + 1);
    }
    int port = defaultPort;
    // The test is isNull, not isEmpty: a port text that is present but empty ("db:", "[::1]:") is
    // rejected rather than replaced by the default.
    if (!portText.isNull()) {
        bool ok = false;
        port = portText.toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return {};
    }
    // "[]" and ":3306" end here; an empty host marks the entry as malformed.
    if (host.isEmpty())
        return {};
    return {host, port};
}

ConnectionSettings ConnectionSettings::forUser(const QString& nip, const QString& userPassword) const
{
    // The copy keeps the server list, port, CA file and timeouts; only the account fields change.
    ConnectionSettings s = *this;
    s.user = userAccount(nip);
    s.password = userPassword;
    s.role = userRole();
    return s;
}

QList<ServerAddress> ConnectionSettings::serverList() const
{
    QList<ServerAddress> out;
    for (const QString& e : servers) {
        const ServerAddress a = parseServer(e, port);
        // Entries compare by host and port, so "db" and "db:30306" collapse into one when `port`
        // is 30306.
        if (!a.host.isEmpty() && !out.contains(a))
            out << a;
    }
    // With no usable entry, or none listed, the list falls back to `server` and `port`.
    if (out.isEmpty())
        out << ServerAddress{server, port};
    return out;
}
