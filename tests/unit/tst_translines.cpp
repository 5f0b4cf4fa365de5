// The line editors' own calculations: price attribution, the expiry sent to
// the server, and the stock shown with thousands separators.

#include "screens/transactions/TransLineMath.h"

#include <QtTest>

// Checks the pure calculations behind the transaction line editors, all through TransLineMath.
// attribution takes a price and a percentage as text and returns an optional result, or nothing
// when either text is not a number. The result's nilai is the whole rupiah amount and its
// perolehan is the price plus that amount, shown through generalNumber. The other cases cover the
// expiry date conversion and the parsing of grouped stock figures.
class TestTransLines : public QObject {
    Q_OBJECT
private slots:
    void attribution_data()
    {
        QTest::addColumn<QString>("harga");
        QTest::addColumn<QString>("persen");
        QTest::addColumn<qint64>("nilai");
        QTest::addColumn<QString>("perolehan");
        // 10000 × 2.5 / 100 = 250, and 10000 + 250 = 10250.
        QTest::newRow("10000 at 2.5%") << "10000"
                                       << "2.5" << qint64(250) << "10250";
        // The share is rounded up: 333 × 10 / 100 = 33.3 becomes 34, and 333 + 34 = 367.
        QTest::newRow("333 at 10% rounds 33.3 up") << "333"
                                                   << "10" << qint64(34) << "367";
        QTest::newRow("no attribution") << "5000"
                                        << "0" << qint64(0) << "5000";
        // 1000 x 1.1 / 100 is 11.000000000000002 in binary: still 11
        QTest::newRow("binary noise is not rounded up") << "1000"
                                                        << "1.1" << qint64(11) << "1011";
        // 1500.5 × 10 / 100 = 150.05, which rounds up to 151; perolehan adds it to the unrounded
        // price, giving 1651.5.
        QTest::newRow("invoice price with a fraction") << "1500.5"
                                                       << "10" << qint64(151) << "1651.5";
        // generalNumber must print 126250000 in plain digits, never in scientific form.
        QTest::newRow("large price, no exponent") << "125000000"
                                                  << "1" << qint64(1250000) << "126250000";
    }
    void attribution()
    {
        QFETCH(QString, harga);
        QFETCH(QString, persen);
        QFETCH(qint64, nilai);
        QFETCH(QString, perolehan);
        const auto a = TransLineMath::attribution(harga, persen);
        // The result must be present before its fields are read.
        QVERIFY(a);
        QCOMPARE(a->nilai, nilai);
        QCOMPARE(TransLineMath::generalNumber(a->perolehan), perolehan);
    }

    void attributionOfTextsThatAreNoNumbers()
    {
        // A price with a dot after the grouped digits, or a percentage with two dots, is not a
        // number, so there is no result.
        QVERIFY(!TransLineMath::attribution("10.000.5", "2"));
        QVERIFY(!TransLineMath::attribution("10000", "2..5"));
    }

    void expiryGoesOutAsYearMonthDay()
    {
        // DD-MM-YYYY is reordered to YYYY-MM-DD, and zero padding is kept.
        QCOMPARE(TransLineMath::expiryToServer("31-12-2026"), QStringLiteral("2026-12-31"));
        QCOMPARE(TransLineMath::expiryToServer("01-02-2027"), QStringLiteral("2027-02-01"));
    }

    void stockAsShown_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("thousands") << "1.200" << true << qint64(1200);
        QTest::newRow("millions") << "1.234.567" << true << qint64(1234567);
        // Blanks around the figure are ignored.
        QTest::newRow("plain") << " 500 " << true << qint64(500);
        // Any letter rejects the whole text, not only the part after the digits.
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
    }
    void stockAsShown()
    {
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto n = TransLineMath::wholeNumber(shown);
        // wholeNumber returns something truth-testable; the value is read only when the parse
        // succeeded.
        QCOMPARE(bool(n), ok);
        if (ok)
            QCOMPARE(*n, value);
    }
};

QTEST_APPLESS_MAIN(TestTransLines)
#include "tst_translines.moc"
