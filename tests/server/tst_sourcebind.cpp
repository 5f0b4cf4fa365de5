// A data module bound to a source address of its own (how the tests stand in
// for another desk): every call answers, or is refused, within the
// connection's timeouts, also while the throttle refuses that source and
// lifts the refusal again, and while the waiting thread is interrupted by
// signals.

#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "LoginJaga.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A server that accepts connections and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd_, 8) == 0
            && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void noop(int) {}

} // namespace

class TestSourceBind : public QObject {
    Q_OBJECT

    ScriptedMessages msg;

private slots:
    void initTestCase() { QVERIFY(TestServer::instance().reload()); }

    void boundCallsEnd()
    {
        auto& srv = TestServer::instance();
        QVERIFY(LoginJaga::liftAll());
        // a user without an account of their own: wrong first logins count
        // for the source, and the fifth refuses it
        const QString nip = u"198806062012012006"_s;
        QVERIFY(srv.sql(
            u"DROP USER IF EXISTS 'g%1'@'%'; UPDATE master_user SET user_akun = NULL WHERE user_nip = '%1';"_s.arg(
                nip)));
        qint64 longest = 0;
        int refused = 0;
        for (int round = 0; round < 20; ++round) {
            const QString source = u"127.0.2.%1"_s.arg(round % 4 + 1);
            for (int i = 0; i < 7; ++i) {
                ConnectionSettings s = srv.appSettings();
                s.sourceAddress = source;
                s.connectTimeoutSeconds = 3;
                s.readTimeoutSeconds = 5;
                Tdm dm(s, &msg);
                QElapsedTimer t;
                t.start();
                const auto rs = dm.open(calls::login_cek(nip, u"Salah#%1xy"_s.arg(i)));
                longest = std::max(longest, t.elapsed());
                refused += !rs;
                QVERIFY2(t.elapsed() < 9000,
                         qPrintable(u"round %1, call %2: %3 ms"_s.arg(round).arg(i).arg(t.elapsed())));
            }
            QVERIFY(LoginJaga::liftAll());
            msg.clear();
        }
        qInfo("longest call %lld ms, %d refused", longest, refused);
        QCOMPARE(refused, 20 * 2);
    }

    // A signal every 50 ms to the thread that waits for a server that never
    // answers: each interrupted wait goes on for what is left of the
    // connect timeout only, so the connect fails after that timeout. (The
    // signals stop after 20 s, so that a wait that starts over at each one
    // shows as a slow connect, not as a test that never ends.)
    void interruptedWaitEnds()
    {
        SilentServer silent;
        QVERIFY(silent.port() > 0);
        struct sigaction act {
        }, old{};
        act.sa_handler = noop; // no SA_RESTART: the wait sees EINTR
        sigemptyset(&act.sa_mask);
        QCOMPARE(sigaction(SIGUSR1, &act, &old), 0);
        const pthread_t waiter = pthread_self();
        std::atomic<bool> done{false};
        std::thread ticker([&] {
            for (int i = 0; i < 400 && !done; ++i) {
                pthread_kill(waiter, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        ConnectionSettings s = TestServer::instance().appSettings();
        s.server = u"127.0.0.1"_s;
        s.port = silent.port();
        s.servers.clear();
        s.sourceAddress = u"127.0.2.9"_s;
        s.connectTimeoutSeconds = 2;
        Tdm dm(s, &msg);
        QElapsedTimer t;
        t.start();
        const auto rs = dm.open(calls::app_version_cek_rolling());
        const qint64 took = t.elapsed();
        done = true;
        ticker.join();
        sigaction(SIGUSR1, &old, nullptr);
        QVERIFY(!rs);
        QVERIFY2(took < 6000, qPrintable(u"%1 ms"_s.arg(took)));
        msg.clear();
    }
};

QTEST_GUILESS_MAIN(TestSourceBind)
#include "tst_sourcebind.moc"
