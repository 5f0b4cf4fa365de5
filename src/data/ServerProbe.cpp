#include "data/ServerProbe.h"

#include "data/NetAccess.h"

ServerProbe::ServerProbe(const ConnectionSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings), servers_(settings.serverList())
{
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this,
            [this] { next(QStringLiteral("no answer within %1 s").arg(settings_.connectTimeoutSeconds)); });
}

void ServerProbe::start()
{
    tryCurrent();
}

void ServerProbe::tryCurrent()
{
    QString why;
    NetAccess* net = NetAccess::instance(&why);
    if (!net) {
        finish(false, QStringLiteral("the network module could not be opened: ") + why);
        return;
    }
    timeout_.start(settings_.connectTimeoutSeconds * 1000);
    const ServerAddress& a = servers_[index_];
    attempt_ = net->connectTo(a.host, quint16(a.port), this, [this](const QString& error) {
        if (error.isEmpty())
            finish(true, QString());
        else
            next(error);
    });
}

// The attempt's socket may be in the middle of reporting: it says nothing
// more from now on, and goes once control is back in the event loop.
void ServerProbe::abandonAttempt()
{
    if (attempt_) {
        attempt_->disconnect();
        attempt_->deleteLater();
    }
    attempt_ = nullptr;
}

// One server did not answer: the next of the list, or the failure of the first.
void ServerProbe::next(const QString& error)
{
    if (done_)
        return;
    if (firstError_.isEmpty())
        firstError_ = error;
    timeout_.stop();
    abandonAttempt();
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
    abandonAttempt();
    emit finished(reachable, error);
}
