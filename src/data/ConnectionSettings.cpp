#include "data/ConnectionSettings.h"

#include <QDir>
#include <QFile>

ConnectionSettings ConnectionSettings::fromDeployment(const QString& directory, const QString& fallbackDirectory)
{
    ConnectionSettings s;
    // The file beside the program wins over the installation's; they are not merged.
    for (const QString& dir : {directory, fallbackDirectory}) {
        QFile f(QDir(dir).filePath(deploymentFileName()));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            s.applyText(QString::fromUtf8(f.readAll()));
            break;
        }
    }
    return s;
}

void ConnectionSettings::applyText(const QString& text)
{
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("server"))
            server = value;
        else if (key == QLatin1String("password"))
            password = value;
        else if (key == QLatin1String("ssl-ca"))
            sslCa = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            const int p = value.toInt(&ok);
            if (ok && p > 0 && p < 65536)
                port = p;
        }
    }
}
