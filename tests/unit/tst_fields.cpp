// The date field as a user types into it, and its calendar's language.

#include "ui/DateEdit.h"
#include "ScriptedMessages.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QtTest>

// Each slot drives a real DateEdit with simulated key presses, so the window has to become active
// before any typing: keys go only to the focused widget of the active window.
class TestFields : public QObject {
    Q_OBJECT
private slots:
    void dateIsTypable_data()
    {
        // With "all" the typed text replaces the whole field. With "end" the cursor sits at 10,
        // just past the ten characters of a dd-MM-yyyy date, so the field has to take digits typed
        // there as a new date.
        QTest::addColumn<QString>("how"); // "all": after Ctrl+A; "end": with the cursor after the date
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("all, digits only") << "all"
                                          << "13032025" << QDate(2025, 3, 13);
        QTest::newRow("all, with dashes") << "all"
                                          << "1-3-2025" << QDate(2025, 3, 1);
        QTest::newRow("all, with slashes") << "all"
                                           << "5/11/2026" << QDate(2026, 11, 5);
        QTest::newRow("all, year end") << "all"
                                       << "31122026" << QDate(2026, 12, 31);
        QTest::newRow("all, two-digit parts with dashes") << "all"
                                                          << "15-11-2026" << QDate(2026, 11, 15);
        QTest::newRow("all, one-digit day, two-digit month") << "all"
                                                             << "5.10.2026" << QDate(2026, 10, 5);
        // The field starts on 20-11-2025 in a 30-day month, so a typed day 31 must not be clamped
        // before the month is typed.
        QTest::newRow("day past the end of the month shown") << "all"
                                                             << "31/1/2026" << QDate(2026, 1, 31);
        // While the day and month are typed, the year still reads 2025, which has no 29 February.
        // The date only becomes valid once 2028 is complete.
        QTest::newRow("leap day, year not shown yet") << "all"
                                                      << "29-02-2028" << QDate(2028, 2, 29);
        QTest::newRow("leap day, digits only") << "all"
                                               << "29022028" << QDate(2028, 2, 29);
        QTest::newRow("cursor after the date") << "end"
                                               << "13032025" << QDate(2025, 3, 13);
        QTest::newRow("cursor after the date, with dashes") << "end"
                                                            << "13-03-2025" << QDate(2025, 3, 13);
    }
    void dateIsTypable()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        DateEdit d;
        d.setDate(QDate(2025, 11, 20)); // a month of 30 days, in a year without 29 February
        d.show();
        d.activateWindow();
        d.setFocus();
        // The test fails here instead of sending keys to a window that is not active and silently
        // typing nothing.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        if (how == "all")
            QTest::keyClick(&d, Qt::Key_A, Qt::ControlModifier);
        else
            d.findChild<QLineEdit*>()->setCursorPosition(10);
        QTest::keyClicks(&d, typed);
        QCOMPARE(d.date(), date);
        // Whatever separators were typed, the text comes back in dd-MM-yyyy, e.g. "1-3-2025" shows
        // as "01-03-2025".
        QCOMPARE(d.text(), date.toString("dd-MM-yyyy"));
    }

    void calendarSpeaksIndonesian()
    {
        DateEdit d;
        // Checks the calendar popup's own locale, not the default one, and its standalone name for
        // month 3.
        QCOMPARE(d.calendarWidget()->locale().language(), QLocale::Indonesian);
        QCOMPARE(d.calendarWidget()->locale().standaloneMonthName(3), QStringLiteral("Maret"));
        QCOMPARE(d.displayFormat(), QStringLiteral("dd-MM-yyyy"));
    }

    // A whole date typed that names no day is not put right silently: the
    // field refuses it naming itself and what was typed, keeps the focus with
    // its text selected; a real date typed afterwards is accepted.
    void impossibleDateRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("31 November, digits only") << "31112026"
                                                  << "31-11-2026";
        QTest::newRow("29 February of a common year") << "29022027"
                                                      << "29-02-2027";
        QTest::newRow("31 April with dashes") << "31-4-2026"
                                              << "31-04-2026";
        QTest::newRow("month 13 with slashes") << "12/13/2026"
                                               << "12-13-2026";
    }
    void impossibleDateRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QWidget form;
        auto* label = new QLabel(QStringLiteral("Tanggal Transaksi"), &form);
        auto* d = new DateEdit(&form);
        // The label is made the field's buddy, and problem() takes the field's name from its text.
        label->setBuddy(d);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(label);
        layout->addWidget(d);
        d->setDate(QDate(2026, 12, 15));
        form.show();
        form.activateWindow();
        d->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d, typed);
        // The message is the field's name, a fixed phrase, then the date as the field shows it,
        // e.g. typed "12/13/2026" appears as "12-13-2026".
        const QString expected = QStringLiteral("Tanggal Transaksi tidak ada: ") + shown;
        QCOMPARE(d->problem(), expected);

        auto* other = new QLineEdit(&form);
        layout->addWidget(other);
        // Focus moves away first, so the hasFocus check below proves that a refused accept() takes
        // the focus back.
        other->setFocus();
        // Collects the texts the field reports through accept(), read back with texts().
        ScriptedMessages msg;
        QVERIFY(!d->accept(msg));
        QCOMPARE(msg.texts(), QStringList{expected});
        QVERIFY(d->hasFocus());
        // The whole text is selected, so the user's next keys replace the refused date.
        QCOMPARE(d->findChild<QLineEdit*>()->selectedText(), d->text());

        // a name given takes the place of the label
        d->setFieldName(QStringLiteral("Tanggal Awal"));
        QCOMPARE(d->problem(), QStringLiteral("Tanggal Awal tidak ada: ") + shown);

        // Selects everything again so that the valid date replaces the refused text.
        QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d, QStringLiteral("30112026"));
        QCOMPARE(d->date(), QDate(2026, 11, 30));
        QVERIFY(d->problem().isEmpty());
        // Cleared so the empty check below sees only what the second accept() reports.
        msg.clear();
        QVERIFY(d->accept(msg));
        QVERIFY(msg.texts().isEmpty());
    }
};

QTEST_MAIN(TestFields)
#include "tst_fields.moc"
