#include "data/ServerProbe.h"

#include <QTcpSocket>

ServerProbe::ServerProbe(const ConnectionSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings), servers_(settings.serverList()), socket_(new QTcpSocket(this))
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this,
            [this] { next(QStringLiteral("no answer within %1 s").arg(settings_.connectTimeoutSeconds)); });
    connect(socket_, &QTcpSocket::connected, this, [this] { finish(true, QString()); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] { next(socket_->errorString()); });
}

void ServerProbe::start()
{
    tryCurrent();
}

void ServerProbe::tryCurrent()
{
    timeout_.start(settings_.connectTimeoutSeconds * 1000);
    const ServerAddress& a = servers_[index_];
    socket_->connectToHost(a.host, quint16(a.port));
}

// One server did not answer: the next of the list, or the failure of the first.
void ServerProbe::next(const QString& error)
{
    if (done_)
        return;
    if (firstError_.isEmpty())
        firstError_ = error;
    timeout_.stop();
    socket_->abort();
    if (++index_ < int(servers_.size())) {
        QMetaObject::invokeMethod(this, &ServerProbe::tryCurrent, Qt::QueuedConnection);
        return;
    }
    finish(false, firstError_);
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
