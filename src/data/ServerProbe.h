#pragma once

#include "data/ConnectionSettings.h"

#include <QObject>
#include <QTimer>

class QTcpSocket;

// Asks, without blocking the event loop, whether the database server of the
// connection settings accepts connections: a TCP connect with the settings'
// connect timeout. Used at start, so that the window paints at once even when
// the server address does not answer.
class ServerProbe : public QObject {
    Q_OBJECT
public:
    explicit ServerProbe(const ConnectionSettings& settings, QObject* parent = nullptr);
    void start();

signals:
    // Once: whether the server answered, and why not.
    void finished(bool reachable, const QString& error);

private:
    void finish(bool reachable, const QString& error);

    ConnectionSettings settings_;
    QTcpSocket* socket_;
    QTimer timeout_;
    bool done_ = false;
};
