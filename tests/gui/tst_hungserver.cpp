// A server that accepts the connection and never answers: the call gives up
// after the connect timeout with a message saying so; meanwhile the window
// is served (timers, painting), input to it is dropped, and closing it hides
// the program's windows, cuts the waiting call off and ends the program.

#include "ScriptedMessages.h"

#include "SqlTdm.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

class TestHungServer : public QObject {
    Q_OBJECT

    // A call to a listening socket that never speaks, with `during` run
    // (once) while it waits; how long it took.
    qint64 hungCall(ScriptedMessages& msg, const std::function<void()>& during)
    {
        QTcpServer silent;
        if (!silent.listen(QHostAddress::LocalHost, 0))
            return -1;
        ConnectionSettings s;
        s.servers = {QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())};
        s.connectTimeoutSeconds = 2;
        SqlTdm dm(s, &msg);
        QTimer::singleShot(600, during);
        QElapsedTimer t;
        t.start();
        const bool ok = dm.exec(QStringLiteral("CALL `tanggal_ujung`() "));
        return ok ? -2 : t.elapsed();
    }

private slots:
    void clicksWhileWaitingAreDropped()
    {
        QPushButton button(QStringLiteral("Simpan"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicked = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicked; });
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(50);
        ScriptedMessages msg;
        const qint64 waited = hungCall(msg, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
        QVERIFY2(waited >= 1500 && waited < 4000, qPrintable(QString::number(waited)));
        QCOMPARE(msg.lastText(), QStringLiteral("Gagal terhubung ke Sistem !\nServer tidak menjawab dalam 2 detik."));
        QVERIFY2(ticks >= 10, "timers were not served while the call waited");
        QCoreApplication::processEvents();
        QCOMPARE(clicked, 0);
    }

    // (last: the program is on its way out afterwards)
    void closingWhileWaitingHidesAndQuits()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScriptedMessages msg;
        // closed 600 ms into a wait of up to 2 s: the call gives up at once
        const qint64 waited = hungCall(msg, [&] { window.windowHandle()->close(); });
        QVERIFY2(waited >= 500 && waited < 1200, qPrintable(QString::number(waited)));
        QVERIFY(!window.isVisible());
        // the user closed the program: no message about the abandoned call
        QVERIFY(msg.log.isEmpty());
        // the program's event loop ends (here: the next one that runs)
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        loop.exec();
        QVERIFY2(t.elapsed() < 2000, "the program was not asked to end");
    }
};

QTEST_MAIN(TestHungServer)
#include "tst_hungserver.moc"
