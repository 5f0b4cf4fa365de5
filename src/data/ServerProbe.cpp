#include "data/ServerProbe.h"

#include <QTcpSocket>

ServerProbe::ServerProbe(const ConnectionSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings), socket_(new QTcpSocket(this))
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        finish(false, QStringLiteral("no answer within %1 s").arg(settings_.connectTimeoutSeconds));
    });
    connect(socket_, &QTcpSocket::connected, this, [this] { finish(true, QString()); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] { finish(false, socket_->errorString()); });
}

void ServerProbe::start()
{
    timeout_.start(settings_.connectTimeoutSeconds * 1000);
    socket_->connectToHost(settings_.server, quint16(settings_.port));
}

void ServerProbe::finish(bool reachable, const QString& error)
{
    if (done_)
        return;
    done_ = true;
    timeout_.stop();
    socket_->abort();
    emit finished(reachable, error);
}
