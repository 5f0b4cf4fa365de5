// Calls on many threads at once, each with data modules of its own, opened
// and closed again and again, while the window thread calls too (its calls
// run on the blocking worker and keep the windows painted): nothing the
// threads share may break. scripts/sanitize runs this under the address,
// undefined-behaviour and thread sanitizers.

#include "ScriptedMessages.h"
#include "TestServer.h"

#include "data/Tdm.h"
#include "data/calls/Requests.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

class TestThreadedCalls : public QObject {
    Q_OBJECT

private slots:
    void manyThreadsBesideTheWindowThread()
    {
        const ConnectionSettings settings = TestServer::instance().settings();
        QLabel window(QStringLiteral("GUDARIN"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        constexpr int kThreads = 8;
        constexpr int kRounds = 6;
        std::atomic<bool> go{false};
        std::atomic<int> good{0}, bad{0};
        std::mutex firstFailureLock;
        QString firstFailure;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                while (!go.load())
                    std::this_thread::yield();
                for (int r = 0; r < kRounds; ++r) {
                    ScriptedMessages msg;
                    Tdm dm(settings, &msg);
                    // reads, a refused read (no such user) and a failed connect
                    auto rs = dm.open(calls::tanggal_ujung().call);
                    if (rs && rs->rowCount() == 1 && !rs->value(0, u"tanggal_akhir"_s).isEmpty()) {
                        ++good;
                    } else {
                        ++bad;
                        const std::lock_guard lock(firstFailureLock);
                        if (firstFailure.isEmpty())
                            firstFailure = dm.lastError() + u" / "_s + msg.texts().join(u'|');
                    }
                    if (r % 3 == t % 3) {
                        ConnectionSettings nowhere = settings;
                        nowhere.servers = {QStringLiteral("127.0.0.1:1")};
                        Tdm gone(nowhere, &msg);
                        gone.open(calls::tanggal_ujung().call) ? ++bad : ++good;
                    }
                }
            });
        }
        go = true;
        // meanwhile the window thread calls through its worker
        ScriptedMessages windowMsg;
        Tdm windowDm(settings, &windowMsg);
        int windowCalls = 0;
        QElapsedTimer clock;
        clock.start();
        while (good.load() + bad.load() < kThreads * (kRounds + 2) && clock.elapsed() < 60000) {
            QVERIFY(windowDm.open(calls::tanggal_ujung().call));
            ++windowCalls;
            QCoreApplication::processEvents();
        }
        for (auto& t : threads)
            t.join();
        QVERIFY2(bad.load() == 0, qPrintable(QString::number(bad.load()) + u" failed: "_s + firstFailure));
        QVERIFY(windowCalls > 0);
        QVERIFY2(windowMsg.log.isEmpty(), qPrintable(windowMsg.texts().join(u'|')));
    }
};

QTEST_MAIN(TestThreadedCalls)
#include "tst_threadedcalls.moc"
