// A data module bound to a source address of its own (how the tests stand in
// for another desk): every call answers, or is refused, within the
// connection's timeouts, also while the throttle refuses that source and
// lifts the refusal again.

#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "LoginJaga.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestSourceBind : public QObject {
    Q_OBJECT

    ScriptedMessages msg;

private slots:
    void initTestCase()
    {
        QVERIFY(TestServer::instance().reload());
    }

    void boundCallsEnd()
    {
        auto& srv = TestServer::instance();
        QVERIFY(LoginJaga::liftAll());
        // a user without an account of their own: wrong first logins count
        // for the source, and the fifth refuses it
        const QString nip = u"198806062012012006"_s;
        QVERIFY(srv.sql(u"DROP USER IF EXISTS 'g%1'@'%'; UPDATE master_user SET user_akun = NULL WHERE user_nip = '%1';"_s.arg(nip)));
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
                QVERIFY2(t.elapsed() < 9000, qPrintable(u"round %1, call %2: %3 ms"_s.arg(round).arg(i).arg(t.elapsed())));
            }
            QVERIFY(LoginJaga::liftAll());
            msg.clear();
        }
        qInfo("longest call %lld ms, %d refused", longest, refused);
        QCOMPARE(refused, 20 * 2);
    }
};

QTEST_GUILESS_MAIN(TestSourceBind)
#include "tst_sourcebind.moc"
