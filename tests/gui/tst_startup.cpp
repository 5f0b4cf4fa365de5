#include "ScriptedMessages.h"
#include "TestServer.h"

#include "app/Application.h"
#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

// Start-up with the database server away: a clear message, and the program
// still reaches its login card.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void serverDownAtStart()
    {
        ScriptedMessages msg;
        ConnectionSettings dead;
        dead.port = freeLocalPort();
        dead.connectTimeoutSeconds = 2;

        std::unique_ptr<Tdm> dm = createDataModule(msg, dead);
        QCOMPARE(msg.log.size(), 1);
        QCOMPARE(int(msg.lastKind()), int(Messages::Kind::Warning));
        QVERIFY(msg.lastText().startsWith(QStringLiteral("Gagal terhubung ke Sistem !")));
        QVERIFY(msg.lastText().contains(QString::number(dead.port)));
        QVERIFY(!dm->isConnected());

        msg.clear();
        TfMain w(dm.get(), &msg);
        w.updateCheck().launch = [](const QString&) { return false; };
        w.show();
        QTRY_VERIFY(w.formShown());
        // the update check at show time reports the same failure and nothing else happens
        QCOMPARE(msg.texts(), QStringList{"Gagal terhubung ke Sistem !"});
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
