#include "ScriptedMessages.h"
#include "TestServer.h"

#include "app/Application.h"
#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

// Start-up with the database server away: the window and its login card
// come at once, a clear message follows, and the program stays usable.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void serverDownAtStart()
    {
        ScriptedMessages msg;
        ConnectionSettings dead;
        dead.port = freeLocalPort();
        dead.connectTimeoutSeconds = 2;

        Tdm dm(dead, &msg);
        TfMain w(&dm, &msg);
        w.updateCheck().launch = [](const QString&) { return false; };
        QElapsedTimer shown;
        shown.start();
        w.show();
        // the login card is there before the server has been asked
        QVERIFY(shown.elapsed() < 1000);
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(w.activeCard()->objectName(), QStringLiteral("cLogin"));
        QTRY_VERIFY(w.formShown());
        // one warning that names the server; the update check, which could
        // only fail the same way, does not run
        QCOMPARE(msg.log.size(), 1);
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Warning));
        QVERIFY(msg.lastText().startsWith(QStringLiteral("Gagal terhubung ke Sistem !\r")));
        QVERIFY(msg.lastText().contains(QString::number(dead.port)));
        QVERIFY(!dm.isConnected());
        QCOMPARE(w.activeCard()->objectName(), QStringLiteral("cLogin"));
        QCOMPARE(w.currentMenu()->objectName(), QStringLiteral("mmLogout"));
        QCOMPARE(w.statusText(0), QString());
        QCOMPARE(w.statusText(4), QString());
        QCOMPARE(w.statusText(3), QStringLiteral("Versi : 1.04   "));

        // a login attempt reports the connection failure and stays logged out
        msg.clear();
        w.findChild<QLineEdit*>("cLogin_edUsername")->setText(QStringLiteral("198001012006041001"));
        w.findChild<QLineEdit*>("cLogin_edPassword")->setText(QStringLiteral("Farmasi#2024"));
        QTest::keyClick(w.findChild<QLineEdit*>("cLogin_edPassword"), Qt::Key_Return);
        QCOMPARE(msg.texts(), QStringList{"Gagal terhubung ke Sistem !"});
        QCOMPARE(w.currentMenu()->objectName(), QStringLiteral("mmLogout"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
