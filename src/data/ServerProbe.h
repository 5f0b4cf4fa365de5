#pragma once

#include "data/ConnectionSettings.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

// Asks, without blocking the event loop, whether the database server of the
// connection settings accepts connections: a TCP connect with the settings'
// connect timeout, to each server of the list in turn until one answers
// (the failure is the first server's). Used at start, so that the window paints at once even when
// the server address does not answer. The connects are the network module's
// (NetAccess), opened at the first probe, after the window has painted.
class ServerProbe : public QObject {
    Q_OBJECT
public:
    explicit ServerProbe(const ConnectionSettings& settings, QObject* parent = nullptr);
    void start();

signals:
    // Once: whether the server answered, and why not.
    void finished(bool reachable, const QString& error);

private:
    void tryCurrent();
    void next(const QString& error);
    void finish(bool reachable, const QString& error);

    ConnectionSettings settings_;
    QList<ServerAddress> servers_;
    int index_ = 0;
    QString firstError_;
    void abandonAttempt();

    QPointer<QObject> attempt_;
    QTimer timeout_;
    bool done_ = false;
};
