/*
 * Checks through a scripted message object that show returns the scripted answer for a
 * confirmation, and true for an information or a warning even when the scripted answer is false.
 * It also checks that the object records the kind and text it was asked with. Each data row gives
 * the kind as an int, the one scripted answer and the result expected.
 */
#include "ScriptedMessages.h"

#include <QtTest>

// The message door hands a confirmation's answer back to the caller, whatever
// way the message was asked for.
class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void showPassesTheAnswerBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("confirmation, Yes") << int(Messages::Kind::Confirmation) << true << true;
        QTest::newRow("confirmation, No") << int(Messages::Kind::Confirmation) << false << false;
        QTest::newRow("information") << int(Messages::Kind::Information) << false << true;
        QTest::newRow("warning") << int(Messages::Kind::Warning) << false << true;
    }
    void showPassesTheAnswerBack()
    {
        QFETCH(int, kind);
        QFETCH(bool, answer);
        QFETCH(bool, result);
        ScriptedMessages msg;
        msg.answers = {answer};
        QCOMPARE(msg.show(Messages::Kind(kind), QStringLiteral("Hapus data?")), result);
        QCOMPARE(int(msg.lastKind()), kind);
        QCOMPARE(msg.lastText(), QStringLiteral("Hapus data?"));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
