#include "data/ServerPool.h"

#include "data/BlockingCall.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <errmsg.h>
#include <mutex>
#include <mysql.h>
#include <poll.h>

namespace {

// Every connection is encrypted. With a CA configured the server's
// certificate must be signed by it and name the server; without one the
// connection is still encrypted, and the log says once that the server is
// not verified. A failed handshake is never retried in clear text.
void applyTls(MYSQL* m, const ConnectionSettings& s)
{
    const my_bool on = 1;
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    if (!s.sslCa.isEmpty()) {
        const QByteArray ca = QFile::encodeName(s.sslCa);
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    } else {
        static std::once_flag logged;
        std::call_once(logged, [] {
            qWarning("database connection: encrypted, but the server's certificate is not verified "
                     "(no ssl-ca in gudarin.conf)");
        });
    }
}

// Every wait of the client library for the server (connect, handshake,
// reading an answer, over TLS too) passes here: it waits for the socket and
// for the job's cancel handle, so that closing the program cuts a call off at
// once instead of waiting out the server or the read timeout. The timeout
// runs from the first poll: a poll interrupted by a signal goes on for what
// is left of it, so that signals arriving more often than the timeout
// cannot make the wait endless.
int waitForServer(my_socket socket, my_bool forReading, int timeoutMs)
{
    pollfd fds[2] = {{socket, short(forReading ? POLLIN : POLLOUT), 0}, {blocking::cancelHandle(), POLLIN, 0}};
    const nfds_t n = fds[1].fd >= 0 ? 2 : 1;
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    for (;;) {
        const int r = ::poll(fds, n, int(deadline.remainingTime()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r > 0 && n == 2 && fds[1].revents) {
            errno = ECANCELED;
            return -1;
        }
        return r;
    }
}

// Waits `ms` unless the program is closing (the job's cancel handle);
// false when it is.
bool pauseUnlessCancelled(int ms)
{
    pollfd fd{blocking::cancelHandle(), POLLIN, 0};
    if (fd.fd < 0)
        return ::poll(nullptr, 0, ms) >= 0 || errno == EINTR;
    return ::poll(&fd, 1, ms) <= 0 || !fd.revents;
}

// A cluster node serves only while it is part of the primary component and
// synced; a single server has wsrep off.
// The timeouts, the character set, the wait, TLS, the source address, and
// for an account that holds its rights through a role the commands that
// set it (the role first, then the database: the account may enter the
// database only once the role is set). The library copies the texts.
void setOptions(MYSQL* m, const ConnectionSettings& account)
{
    const unsigned int connectTimeout = unsigned(account.connectTimeoutSeconds);
    const unsigned int readTimeout = unsigned(account.readTimeoutSeconds);
    const unsigned int writeTimeout = unsigned(account.writeTimeoutSeconds);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The library reads the option's one argument as a pointer, so the
    // plain setter carries the function as well as its variadic one.
    mysql_options(m, MARIADB_OPT_IO_WAIT, reinterpret_cast<const void*>(&waitForServer));
    applyTls(m, account);
    const QByteArray source = account.sourceAddress.toUtf8();
    if (!source.isEmpty())
        mysql_options(m, MYSQL_OPT_BIND, source.constData());
    if (!account.role.isEmpty()) {
        const QByteArray setRole = "SET ROLE `" + account.role.toUtf8() + '`';
        const QByteArray useDb = "USE `" + account.database.toUtf8() + '`';
        mysql_options(m, MYSQL_INIT_COMMAND, setRole.constData());
        mysql_options(m, MYSQL_INIT_COMMAND, useDb.constData());
    }
}

bool ready(MYSQL* m)
{
    static const char* ask = "SELECT @@GLOBAL.wsrep_on, (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                             " WHERE VARIABLE_NAME = 'WSREP_READY')";
    bool ok = false;
    if (mysql_query(m, ask) == 0) {
        if (MYSQL_RES* res = mysql_store_result(m)) {
            if (MYSQL_ROW row = mysql_fetch_row(res))
                ok = !row[0] || qstrcmp(row[0], "0") == 0 || (row[1] && qstricmp(row[1], "ON") == 0);
            mysql_free_result(res);
        }
    }
    return ok;
}

} // namespace

QString ServerPool::accountBlockedText()
{
    return QStringLiteral("Terlalu banyak percobaan login dengan password salah. Silakan coba lagi setelah 15 menit.");
}

QString ServerPool::tlsFailureText()
{
    return QStringLiteral("Koneksi aman ke server gagal: sertifikat server tidak dapat diverifikasi dengan CA "
                          "(ssl-ca di gudarin.conf) atau server tidak mendukung enkripsi. "
                          "Koneksi tanpa enkripsi tidak diizinkan.");
}

bool ServerPool::serverGone(int e)
{
    switch (e) {
    case 2002: // cannot connect through the socket
    case 2003: // cannot connect to the host
    case 2006: // server has gone away
    case 2013: // lost connection during the call (also a read timeout)
    case 2026: // the encrypted stream broke off during the call (the server died mid-answer)
    case 2055: // lost connection, with the system's reason
    case 1047: // a cluster node that is not ready
    case 1053: // the server is shutting down
    case 1927: // the connection was killed
        return true;
    default:
        return false;
    }
}

QString ServerPool::currentServer(const ConnectionSettings& account) const
{
    if (!connectedTo_.isEmpty())
        return connectedTo_;
    const QList<ServerAddress> list = account.serverList();
    return list.value(current_ % int(list.size())).text();
}

QString ServerPool::currentHost(const ConnectionSettings& account) const
{
    const QList<ServerAddress> list = account.serverList();
    return list.value(current_ % int(list.size())).host;
}

// The servers of the list from the one in use on, each tried once: the first
// that accepts the connection and is ready serves. A server that is not the
// one already found ready is asked whether it is a cluster node that is not
// synced (such a node refuses work, or serves stale data).
MYSQL* ServerPool::connect(const ConnectionSettings& account)
{
    lastError_.clear();
    reason_.clear();
    lastErrno_ = 0;
    timedOut_ = false;
    const QList<ServerAddress> list = account.serverList();
    const int n = int(list.size());
    current_ %= n;
    QString firstError;
    int firstErrno = 0;
    bool firstTimedOut = false;
    const auto take = [&](int i, MYSQL* m) {
        if (i != current_) {
            if (leftServer_.isEmpty())
                leftServer_ = list[current_].text();
            current_ = i;
        }
        currentReady_ = true;
        connectedTo_ = list[i].text();
        return m;
    };
    QList<int> notReady;
    for (int step = 0; step < n; ++step) {
        const int i = (current_ + step) % n;
        const bool check = !(step == 0 && currentReady_) && n > 1;
        if (MYSQL* m = connectTo(list[i], account, check))
            return take(i, m);
        if (step == 0) {
            firstError = lastError_;
            firstErrno = lastErrno_;
            firstTimedOut = timedOut_;
        }
        if (n > 1)
            qInfo().noquote() << "database server" << list[i].text() << "not usable:" << lastError_;
        if (lastErrno_ == 1047)
            notReady << i;
        currentReady_ = false;
    }
    // A node that answered but was not ready may be in the middle of a
    // membership change (the others agreeing that a node died or stalled),
    // which ends within a moment: such nodes are asked again for a while.
    QElapsedTimer grace;
    grace.start();
    while (!notReady.isEmpty() && grace.elapsed() < kNotReadyGraceMs && pauseUnlessCancelled(kNotReadyRetryMs)) {
        for (int i : std::as_const(notReady))
            if (MYSQL* m = connectTo(list[i], account, true))
                return take(i, m);
    }
    // every server failed: report the one the client works with
    lastError_ = firstError;
    lastErrno_ = firstErrno;
    timedOut_ = firstTimedOut;
    return nullptr;
}

MYSQL* ServerPool::connectTo(const ServerAddress& a, const ConnectionSettings& account, bool checkCluster)
{
    // The client library initialises itself on the first mysql_init, which
    // is not safe when several threads connect for the first time at once
    // (tests and tools that run clients in parallel); do it once, here.
    static const bool libraryReady = mysql_library_init(0, nullptr, nullptr) == 0;
    if (!libraryReady) {
        lastError_ = QStringLiteral("the database client library could not be initialised");
        return nullptr;
    }
    MYSQL* m = mysql_init(nullptr);
    if (!m) {
        lastError_ = QStringLiteral("out of memory");
        return nullptr;
    }
    setOptions(m, account);
    const QByteArray host = a.host.toUtf8();
    const QByteArray user = account.user.toUtf8();
    const QByteArray pass = account.password.toUtf8();
    const QByteArray db = account.database.toUtf8();
    QElapsedTimer clock;
    clock.start();
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(),
                            account.role.isEmpty() ? db.constData() : nullptr, unsigned(a.port), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        lastError_ = QString::fromUtf8(mysql_error(m));
        lastErrno_ = int(mysql_errno(m));
        if (lastErrno_ == CR_SSL_CONNECTION_ERROR)
            reason_ = tlsFailureText();
        else if (lastErrno_ == kAccountBlocked)
            reason_ = accountBlockedText();
        timedOut_ = clock.elapsed() >= qint64(account.connectTimeoutSeconds) * 1000 - 200;
        waitedSeconds_ = account.connectTimeoutSeconds;
        mysql_close(m);
        return nullptr;
    }
    if (checkCluster && !ready(m)) {
        lastError_ = mysql_errno(m) ? QString::fromUtf8(mysql_error(m))
                                    : QStringLiteral("the cluster node is not ready (not synced)");
        lastErrno_ = mysql_errno(m) ? int(mysql_errno(m)) : 1047;
        mysql_close(m);
        return nullptr;
    }
    return m;
}

void ServerPool::forget(const ConnectionSettings& account)
{
    const QList<ServerAddress> list = account.serverList();
    if (list.size() > 1) {
        if (leftServer_.isEmpty())
            leftServer_ = list[current_ % int(list.size())].text();
        current_ = (current_ + 1) % int(list.size());
    }
    currentReady_ = false;
}

QString ServerPool::takeMove()
{
    if (leftServer_.isEmpty() || connectedTo_.isEmpty() || leftServer_ == connectedTo_)
        return QString();
    return std::exchange(leftServer_, QString());
}
