#include "app/AccessMask.h"
#include "app/Scaling.h"
#include "data/ConnectionSettings.h"
#include "data/Formats.h"
#include "data/Tdm.h"
#include "data/calls/Session.h"

#include <QtTest>

class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void dateFormats()
    {
        QCOMPARE(Formats::rangeStart(QDate(2024, 3, 1)), QStringLiteral("2024-03-01 00:00:01"));
        QCOMPARE(Formats::rangeEnd(QDate(2024, 3, 31)), QStringLiteral("2024-03-31 23:59:59"));
        QCOMPARE(Formats::recordDate(QDate(2024, 3, 15)), QStringLiteral("2024-03-15 01:01:01"));
        QCOMPARE(Formats::plainDate(QDate(2024, 3, 15)), QStringLiteral("2024-03-15"));
        QCOMPARE(Formats::displayDate(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    }

    void numbersUseDotWhateverTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        bool ok = false;
        QCOMPARE(Formats::toNumber(QStringLiteral("12.5"), &ok), 12.5);
        QVERIFY(ok);
        Formats::toNumber(QStringLiteral("12,5"), &ok);
        QVERIFY(!ok);
        QCOMPARE(Formats::number(112.5), QStringLiteral("112.5"));
        QLocale::setDefault(QLocale::c());
    }

    void rowHeightTables_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("sx");
        QTest::addColumn<int>("atStart");
        QTest::addColumn<int>("afterChange");
        QTest::newRow("72 dpi") << 72.0 << 75.0 << 20 << 18;
        QTest::newRow("96 dpi") << 96.0 << 100.0 << 20 << 18;
        QTest::newRow("108 dpi") << 108.0 << 112.5 << 26 << 24;
        QTest::newRow("120 dpi") << 120.0 << 125.0 << 26 << 24;
        QTest::newRow("144 dpi") << 144.0 << 150.0 << 32 << 30;
        QTest::newRow("168 dpi") << 168.0 << 175.0 << 38 << 36;
        QTest::newRow("192 dpi") << 192.0 << 200.0 << 44 << 42;
    }
    void rowHeightTables()
    {
        QFETCH(double, dpi);
        QFETCH(double, sx);
        QFETCH(int, atStart);
        QFETCH(int, afterChange);
        QCOMPARE(Scaling::fromDpi(dpi), sx);
        QCOMPARE(Scaling::rowHeightAtStart(sx), atStart);
        QCOMPARE(Scaling::rowHeightAfterDpiChange(sx), afterChange);
    }

    void maskByPosition_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("x at 1") << "x" << 1 << true;
        QTest::newRow("too short") << "x" << 2 << false;
        QTest::newRow("upper-case X") << "X" << 1 << false;
        QTest::newRow("other char") << "-x" << 1 << false;
        QTest::newRow("x at 46") << QString(46, QLatin1Char('x')) << 46 << true;
        QTest::newRow("empty") << "" << 1 << false;
        QTest::newRow("position 0") << "x" << 0 << false;
    }
    void maskByPosition()
    {
        QFETCH(QString, mask);
        QFETCH(int, position);
        QFETCH(bool, allowed);
        QCOMPARE(maskAllows(mask, position), allowed);
    }

    void deploymentFileOverridesAddressAndPassword()
    {
        ConnectionSettings s;
        s.applyText(QStringLiteral("# deployment\nserver = 10.1.2.3\npassword=Abc#123456789\nport=abc\nuser=root\n"));
        QCOMPARE(s.server, QStringLiteral("10.1.2.3"));
        QCOMPARE(s.password, QStringLiteral("Abc#123456789"));
        QCOMPARE(s.port, 30306);
        QCOMPARE(s.user, QStringLiteral("farmasi_app"));
        QCOMPARE(s.database, QStringLiteral("farmasi_kalisora"));
    }

    void paramsAreBoundByName()
    {
        auto quoteEscape = [](const QByteArray& b) {
            QByteArray o = b;
            o.replace("\\", "\\\\").replace("'", "\\'");
            return o;
        };
        QString err;
        auto text = Tdm::bindParams(calls::P_login_cek.sql,
                                    {{"var_pass", "a'b; DROP"}, {"var_user", "198001"}}, quoteEscape, &err);
        QVERIFY(text);
        QCOMPARE(*text, QByteArray("CALL `login_cek`('198001','a\\'b; DROP') "));

        // a colon inside a quoted literal or backquoted name is not a placeholder
        text = Tdm::bindParams(QStringLiteral("CALL `a:b`(':x', :x)"), {{"x", "é"}}, quoteEscape, &err);
        QVERIFY(text);
        QCOMPARE(QString::fromUtf8(*text), QStringLiteral("CALL `a:b`(':x', 'é')"));

        QVERIFY(!Tdm::bindParams(QStringLiteral("CALL p(:a, :b)"), {{"a", "1"}}, quoteEscape, &err));
        QVERIFY(err.contains("b"));
        QVERIFY(!Tdm::bindParams(QStringLiteral("CALL p(:a)"), {{"a", "1"}, {"c", "2"}}, quoteEscape, &err));
        QVERIFY(err.contains("c"));
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
