#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct AppContext;
class QUrl;

// Compares the client's version code with the one the server recommends and,
// when the server recommends a newer one, downloads its installer, starts it
// and ends the program. The installer runs only when its SHA-256 is the one
// the server's version row names; a row without one downloads nothing.
//
// The download runs on the user-interface thread in a local event loop that
// lets no user input through. Every way it can go wrong (no connection, no
// answer in time, an HTTP error status, a short or empty body, a file that
// cannot be written, an installer that does not start) is shown as a warning
// naming the cause; nothing is started then and the program keeps running.
class UpdateCheck {
public:
    explicit UpdateCheck(AppContext& ctx);

    // "1" when the last check found a newer version, "0" otherwise.
    QString need_update = QStringLiteral("0");

    // The check; run when the main window is first shown.
    void cekUpdate();
    // Sistem > Cek Update: the check, then the up-to-date note when nothing is due.
    void CekUpdate1Click();

    // Starts the saved installer as a separate process; false when it could not be started.
    std::function<bool(const QString& path)> launch;
    // Ends the program once the installer runs.
    std::function<void()> quit;
    // How long the download may go without receiving anything.
    int downloadTimeoutMs = 30000;

private:
    struct Download {
        QByteArray body;
        QString error; // empty on success
    };
    Download download(const QUrl& url) const;
    // Writes the installer to a new file in the temporary folder; its path, or
    // an empty text and `error`.
    static QString saveInstaller(const QByteArray& body, const QUrl& url, QString* error);
    // Downloads, checks against the SHA-256 the server names (64 hex digits),
    // saves and starts the installer.
    void install(const QString& link, const QString& sha256);

    AppContext& ctx_;
};
