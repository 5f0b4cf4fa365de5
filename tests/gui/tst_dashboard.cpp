// The dashboard after login: its figures are the server's, each opens the
// list behind it with one click (on its line or on its bar), a health
// centre sees its own unit and logging out clears them.

#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "shell/AppContext.h"
#include "app/DashboardCard.h"
#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "data/calls/Dashboard.h"
#include "ui/StringGrid.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using GuiTest::find;
using GuiTest::type;
using namespace Qt::Literals::StringLiterals;

// Drives one main window through the private slots, which QtTest runs in declaration order. The
// slots share its state (the logged-in session, the figures and the open card), so later tests
// need earlier ones: the list and bar tests rely on the login done in figuresAreTheServers.
class TestDashboardGui : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // Created in initTestCase and kept for the whole run; declared before w, so it is destroyed
    // after the window that holds its raw pointer.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    AppContext& ctx() { return w->context(); }
    // Looks up a named descendant of the main window through GuiTest::find; the type defaults to
    // plain QWidget.
    template <typename T = QWidget> T* the(const QString& name) { return find<T>(w.get(), name); }
    DashboardCard* dash() { return the<DashboardCard>(u"cDashboard"_s); }
    // Drives the login card exactly as a user would; a non-empty session user_uuid right after the
    // click shows the login finished synchronously.
    void login(const QString& nip, const QString& password)
    {
        type(the<QLineEdit>(u"cLogin_edUsername"_s), nip);
        type(the<QLineEdit>(u"cLogin_edPassword"_s), password);
        QTest::mouseClick(the<QPushButton>(u"cLogin_btLogin"_s), Qt::LeftButton);
        QVERIFY(!ctx().session.user_uuid.isEmpty());
    }
    // the list window opened last, null when none is open
    QDialog* rincian()
    {
        // Returns the first visible top-level widget named dlgDashboardRincian in the order
        // QApplication lists them; closed (hidden) dialogs are skipped.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"dlgDashboardRincian" && top->isVisible())
                return static_cast<QDialog*>(top);
        return nullptr;
    }
    int gridRows(QDialog* d)
    {
        auto* g = d->findChild<StringGrid*>(u"sgDashboardRincian"_s);
        // Counts data rows without the header row, e.g. FixedRows 1 and RowCount 5 give 4; a grid
        // with no fixed row counts as empty whatever its RowCount.
        return g->FixedRows() == 0 ? 0 : g->RowCount() - 1;
    }
    void shot(const QString& name)
    {
        // Screenshots are taken only when GUDARIN_SCREENSHOTS names a directory; files are named
        // after the shot and the window width, e.g. dashboard-1366.png.
        const QString dir = qEnvironmentVariable("GUDARIN_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        // Lets the event loop run briefly so pending repaints land before the grab.
        QTest::qWait(100);
        w->grab().save(dir + u'/' + name + u"-"_s + QString::number(w->width()) + u".png"_s);
    }

private slots:
    void initTestCase()
    {
        // Every user-facing message goes to msg, whose log guessedAccountsShown later requires to
        // be empty.
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        // The update check's launcher always returns false, so nothing external is started during
        // the tests.
        w->updateCheck().launch = [](const QString&) { return false; };
        // The width comes from GUDARIN_SCREEN_WIDTH when it is positive, else 1366; the height is
        // always 768.
        w->resize(qEnvironmentVariableIntValue("GUDARIN_SCREEN_WIDTH") > 0
                      ? qEnvironmentVariableIntValue("GUDARIN_SCREEN_WIDTH")
                      : 1366,
                  768);
        w->show();
        // Polls until the form reports it is shown, failing after QTRY_VERIFY's timeout.
        QTRY_VERIFY(w->formShown());
        w->activateWindow();
        // Typing and clicks need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    void cleanup()
    {
        // After each test, every visible list dialog is closed; flushing deferred deletions
        // removes dialogs deleted on close before the next test looks for one.
        while (QDialog* d = rincian()) {
            d->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The central pharmacy: the office's figures, as the server computes them.
    void figuresAreTheServers()
    {
        // before a login the dashboard is not even built
        const auto* before = w->findChild<QWidget*>(u"cDashboard_pnPeringatan"_s);
        // Before login the panel either does not exist yet or is hidden.
        QVERIFY(!before || !before->isVisibleTo(w.get()));
        login(u"198001012006041001"_s, u"Farmasi#2024"_s);
        QCOMPARE(w->activeCard(), static_cast<QWidget*>(dash()));
        QVERIFY(the<QWidget>(u"cDashboard_pnPeringatan"_s)->isVisible());
        // Fetches the same summary straight from the server for the session's unit, then compares
        // it with the shown figures row by row and in order.
        const auto r = dm->open(calls::dashboard_ringkasan(ctx().session.unit_uuid));
        QVERIFY(r);
        const QList<DashboardCard::Figure>& shown = dash()->figures();
        QCOMPARE(shown.size(), r->rowCount());
        for (int i = 0; i < r->rowCount(); ++i) {
            QCOMPARE(shown[i].kelompok, r->value(i, u"kelompok"_s));
            QCOMPARE(shown[i].jumlah, r->value(i, u"jumlah"_s).toLongLong());
            QCOMPARE(qint64(shown[i].nilai), r->value(i, u"nilai"_s).toLongLong());
        }
        // The scope label for the central pharmacy's account ends with the all-units wording.
        QVERIFY(the<QLabel>(u"cDashboard_lbLingkup"_s)->text().endsWith(u"Seluruh unit"_s));
        // the demo data has batches expiring soon and stock from several funding sources
        QVERIFY(the<QPushButton>(u"cDashboard_bt_akan_expired"_s)->text().contains(u"batch"_s));
        // The funding-source chart must hold exactly one series.
        QVERIFY(the<QChartView>(u"cDashboard_chDana"_s)->chart()->series().size() == 1);
        shot(u"dashboard"_s);
    }

    // The central pharmacy's administrator sees the accounts and addresses
    // with wrong passwords in the last day (older ones are not shown); a
    // health centre does not (below).
    void guessedAccountsShown()
    {
        QVERIFY(!the<QLabel>(u"cDashboard_lbTebakan"_s)->isVisible()); // nobody guessed
        // Inserts five failed logins: three for one account from .7 within two hours (both jalan
        // values count, giving 3×), one with an empty account from .9 (shown as "(nama lain)"),
        // and one two days old from .8, outside the 24-hour window.
        QVERIFY(TestServer::instance().sql(u"INSERT INTO login_gagal (sumber, akun, jalan, waktu) VALUES"
                                           " ('10.20.30.7', 'g199003032015031003', 'k', NOW() - INTERVAL 2 HOUR),"
                                           " ('10.20.30.7', 'g199003032015031003', 'k', NOW() - INTERVAL 1 HOUR),"
                                           " ('10.20.30.7', 'g199003032015031003', 'c', NOW() - INTERVAL 1 HOUR),"
                                           " ('10.20.30.9', '', 'k', NOW() - INTERVAL 3 HOUR),"
                                           " ('10.20.30.8', 'g198001012006041001', 'k', NOW() - INTERVAL 2 DAY);"_s));
        // The figures were loaded at login, before the insert, so a reload is needed to see the
        // new rows.
        QTest::mouseClick(the<QToolButton>(u"cDashboard_btReload"_s), Qt::LeftButton);
        QVERIFY(the<QLabel>(u"cDashboard_lbTebakan"_s)->isVisible());
        const QString text = the<QLabel>(u"cDashboard_lbTebakan"_s)->text();
        QVERIFY2(text.startsWith(
                     u"Password salah dalam 24 jam terakhir – g199003032015031003 dari 10.20.30.7: 3×, terakhir "_s),
                 qPrintable(text));
        QVERIFY2(text.contains(u"; (nama lain) dari 10.20.30.9: 1×"_s), qPrintable(text));
        QVERIFY(!text.contains(u"10.20.30.8"_s));
        QVERIFY(msg.log.isEmpty());
    }

    // A figure's line opens the list of what it counts, and from there the
    // monitoring screen it comes from.
    void lineOpensItsList_data()
    {
        // Each row pairs a figure's kelompok with the object name of the monitoring card its list
        // leads to.
        QTest::addColumn<QString>("kelompok");
        QTest::addColumn<QString>("monitoring");
        QTest::newRow("expired") << u"expired"_s << u"cMonitoring_Expired"_s;
        QTest::newRow("expiring") << u"akan_expired"_s << u"cMonitoring_Expired"_s;
        QTest::newRow("out of stock") << u"kosong"_s << u"cMonitoring_Stok"_s;
        QTest::newRow("below optimal") << u"kurang"_s << u"cMonitoring_Stok"_s;
    }
    void lineOpensItsList()
    {
        QFETCH(QString, kelompok);
        QFETCH(QString, monitoring);
        // The -1 marks a missing figure; when several figures share the kelompok, the last one
        // wins.
        qint64 jumlah = -1;
        for (const DashboardCard::Figure& f : dash()->figures())
            if (f.kelompok == kelompok)
                jumlah = f.jumlah;
        QVERIFY(jumlah >= 0);
        // The button's name is built from the kelompok, e.g. cDashboard_bt_kosong.
        QTest::mouseClick(the<QPushButton>(u"cDashboard_bt_"_s + kelompok), Qt::LeftButton);
        QDialog* d = rincian();
        QVERIFY(d);
        QCOMPARE(qint64(gridRows(d)), jumlah);
        d->findChild<QPushButton*>(u"dlgDashboardRincian_btMonitoring"_s)->click();
        QCOMPARE(w->activeCard()->objectName(), monitoring);
        // Returns to the dashboard so the next data row finds its buttons.
        w->runMenuEntry(u"Dashboard1"_s);
    }

    void fundingSourceOpensItsPreparations()
    {
        // Points into the list returned by figures(); it stays valid only while that list is
        // unchanged.
        const DashboardCard::Figure* dana = nullptr;
        for (const DashboardCard::Figure& f : dash()->figures())
            if (f.kelompok == u"dana")
                dana = &f;
        QVERIFY(dana);
        // Each funding source has its own button, named by its kunci.
        QTest::mouseClick(the<QPushButton>(u"cDashboard_bt_dana_"_s + dana->kunci), Qt::LeftButton);
        QDialog* d = rincian();
        QVERIFY(d);
        QVERIFY(gridRows(d) > 0);
        QVERIFY(d->windowTitle().contains(dana->keterangan));
    }

    // A click on the bar of expiring batches opens the same list.
    void barOpensItsList()
    {
        auto* view = the<QChartView>(u"cDashboard_chExpired"_s);
        auto* series = qobject_cast<QBarSeries*>(view->chart()->series().first());
        QVERIFY(series);
        qint64 akan = 0;
        for (const DashboardCard::Figure& f : dash()->figures())
            if (f.kelompok == u"akan_expired")
                akan = f.jumlah;
        QVERIFY(akan > 0);
        // the second category's bar, halfway up
        const QPointF scene = view->chart()->mapToPosition(QPointF(1, double(akan) / 2), series);
        const QPoint at = view->mapFromScene(scene);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QDialog* d = rincian();
        QVERIFY(d);
        QCOMPARE(qint64(gridRows(d)), akan);
        QVERIFY(d->windowTitle().contains(u"Kadaluarsa dalam 3 bulan"_s));
    }

    // A health centre sees its unit only; logging out clears the figures.
    void healthCentreAndLogout()
    {
        // Login1 logs out, which must empty the figures.
        w->runMenuEntry(u"Login1"_s);
        QVERIFY(dash()->figures().isEmpty());
        login(u"198502022010012002"_s, u"Puskesmas#2024"_s);
        QVERIFY(the<QLabel>(u"cDashboard_lbLingkup"_s)->text().endsWith(u"PKM Bantarwangi"_s));
        // The failed logins inserted earlier are still there, yet the health centre's label stays
        // hidden.
        QVERIFY(!the<QLabel>(u"cDashboard_lbTebakan"_s)->isVisible());
        const auto r = dm->open(calls::dashboard_ringkasan(ctx().session.unit_uuid));
        QVERIFY(r);
        QCOMPARE(dash()->figures().size(), r->rowCount());
        shot(u"dashboard-puskesmas"_s);
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestDashboardGui)
#include "tst_dashboard.moc"
