// The date field as a user types into it, and its calendar's language.

#include "ui/DateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QtTest>

class TestFields : public QObject {
    Q_OBJECT
private slots:
    void dateIsTypable_data()
    {
        QTest::addColumn<QString>("how"); // "all": after Ctrl+A; "end": with the cursor after the date
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("all, digits only") << "all" << "13032025" << QDate(2025, 3, 13);
        QTest::newRow("all, with dashes") << "all" << "1-3-2025" << QDate(2025, 3, 1);
        QTest::newRow("all, with slashes") << "all" << "5/11/2026" << QDate(2026, 11, 5);
        QTest::newRow("all, year end") << "all" << "31122026" << QDate(2026, 12, 31);
        QTest::newRow("all, two-digit parts with dashes") << "all" << "15-11-2026" << QDate(2026, 11, 15);
        QTest::newRow("all, one-digit day, two-digit month") << "all" << "5.10.2026" << QDate(2026, 10, 5);
        QTest::newRow("day past the end of the month shown") << "all" << "31/1/2026" << QDate(2026, 1, 31);
        QTest::newRow("leap day, year not shown yet") << "all" << "29-02-2028" << QDate(2028, 2, 29);
        QTest::newRow("leap day, digits only") << "all" << "29022028" << QDate(2028, 2, 29);
        QTest::newRow("cursor after the date") << "end" << "13032025" << QDate(2025, 3, 13);
        QTest::newRow("cursor after the date, with dashes") << "end" << "13-03-2025" << QDate(2025, 3, 13);
    }
    void dateIsTypable()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        DateEdit d;
        d.setDate(QDate(2025, 11, 20));  // a month of 30 days, in a year without 29 February
        d.show();
        d.activateWindow();
        d.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        if (how == "all")
            QTest::keyClick(&d, Qt::Key_A, Qt::ControlModifier);
        else
            d.findChild<QLineEdit*>()->setCursorPosition(10);
        QTest::keyClicks(&d, typed);
        QCOMPARE(d.date(), date);
        QCOMPARE(d.text(), date.toString("dd-MM-yyyy"));
    }

    void calendarSpeaksIndonesian()
    {
        DateEdit d;
        QCOMPARE(d.calendarWidget()->locale().language(), QLocale::Indonesian);
        QCOMPARE(d.calendarWidget()->locale().standaloneMonthName(3), QStringLiteral("Maret"));
        QCOMPARE(d.displayFormat(), QStringLiteral("dd-MM-yyyy"));
    }
};

QTEST_MAIN(TestFields)
#include "tst_fields.moc"
