// The program's network access with Qt Network: the module libgudarin_net.so,
// opened by NetAccess::instance() on first use. It links Qt only; the
// program's own code stays outside it.
#include "data/NetAccess.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

class Net final : public NetAccess {
public:
    QObject* connectTo(const QString& host, quint16 port, QObject* owner,
                       std::function<void(const QString& error)> done) override
    {
        auto* socket = new QTcpSocket(owner);
        // Once only: an error after the connect (or a second error) says nothing more.
        auto report = [socket, done = std::move(done)](const QString& error) {
            if (socket->property("reported").toBool())
                return;
            socket->setProperty("reported", true);
            done(error);
        };
        QObject::connect(socket, &QTcpSocket::connected, socket, [report] { report(QString()); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                         [socket, report] { report(socket->errorString()); });
        socket->connectToHost(host, port);
        return socket;
    }

    Reply get(const QUrl& url, int idleTimeoutMs) override
    {
        Reply result;
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        // The body as stored, so that Content-Length counts exactly the bytes we keep.
        request.setRawHeader("Accept-Encoding", "identity");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));

        QEventLoop loop;
        QTimer idle;
        idle.setSingleShot(true);
        idle.setInterval(idleTimeoutMs);
        QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
            result.timedOut = true;
            reply->abort();
        });
        // The clock restarts whenever bytes arrive: a slow but steady download is not cut off.
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &idle, [&idle] { idle.start(); });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        idle.start();
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        idle.stop();

        result.body = reply->isOpen() ? reply->readAll() : QByteArray();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            result.status = status.toInt();
        result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            result.length = length.toLongLong();
        if (reply->error() != QNetworkReply::NoError)
            result.error = reply->errorString();
        return result;
    }
};

} // namespace

// The entry openModule() resolves: the access, as the interface's pointer.
extern "C" Q_DECL_EXPORT void* gudarin_net_access()
{
    static Net net;
    return static_cast<NetAccess*>(&net);
}
