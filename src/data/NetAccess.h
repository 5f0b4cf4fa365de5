#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;
class QUrl;

// The program's few network uses besides the database: a TCP connect that
// asks whether a server answers, and an HTTP download. They are done with
// Qt Network by a module of their own (libgudarin_net.so, beside the
// program), opened on first use, so that the start to the login card does
// not load Qt Network with its Kerberos and proxy libraries. The module
// knows Qt only; what goes in and out are the plain values below.
class NetAccess {
public:
    // What an HTTP GET came back with.
    struct Reply {
        QByteArray body;
        bool timedOut = false; // nothing received for the idle time
        int status = 0;        // the HTTP status; 0 when there was no answer
        QString reason;        // the status's reason phrase
        qint64 length = -1;    // the Content-Length; -1 when none
        QString error;         // the transfer's failure; empty when none
    };

    virtual ~NetAccess() = default;

    // Starts a TCP connect to host:port, without blocking. `done` is called
    // once, with an empty text when the server accepted, else the reason.
    // The attempt is a child of `owner` and is returned: deleting it (or
    // `owner`) abandons the attempt, and `done` is not called then.
    virtual QObject* connectTo(const QString& host, quint16 port, QObject* owner,
                               std::function<void(const QString& error)> done) = 0;

    // GET `url` in a local event loop that lets no user input through; the
    // transfer ends when nothing arrives for `idleTimeoutMs`. Redirects are
    // followed unless they go from HTTPS to HTTP; the body comes as stored.
    virtual Reply get(const QUrl& url, int idleTimeoutMs) = 0;

    // The module's network access, opened on first use and kept for the
    // process; null when the module cannot be opened, with the reason.
    static NetAccess* instance(QString* why = nullptr);
};

// The module's one entry point, resolved by name.
#define GUDARIN_NET_ENTRY "gudarin_net_access"
