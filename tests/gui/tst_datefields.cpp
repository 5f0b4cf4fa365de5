// Every date field of the program is the same typable field: a whole date
// typed gives that date whatever the separators, and a whole date that
// names no day is refused naming the field, never put right silently.

#include "tst_trans_kit.h"

#include "dialogs/TfPilihUnit.h"
#include "ui/DateEdit.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

using namespace transkit;

// One window is kept across the data rows of everyDateFieldTypable for as long as the rows ask for
// the same user; dm and msg outlive every window that as() builds.
class TestDateFields : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;
    // The NIP that w is logged in as; it is empty until the first as(), so the first call always
    // builds a window.
    QString user;

    QString active() { return w->activeCard()->objectName(); }
    // Logging in again is skipped only when the same NIP is asked for and a window exists; a
    // different user gets a fresh window, not a logout.
    void as(const QString& nip, const QString& pass)
    {
        if (user == nip && w)
            return;
        // The old window is destroyed before makeWindow runs, so only one window at a time works
        // with dm and msg.
        w.reset();
        w = makeWindow(dm.get(), &msg);
        login(w.get(), nip, pass);
        user = nip;
    }
    // selectAll on the QDateEdit's inner line edit makes the typed keys replace the whole shown
    // date rather than edit the section under the cursor.
    static void typeDate(QDateEdit* d, const QString& text)
    {
        d->setFocus();
        d->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(d, text);
    }

private slots:
    void initTestCase() { dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg); }
    // Runs before each test function and each data row, so message checks see only what that run
    // produced.
    void init() { msg.clear(); }

    void everyDateFieldTypable_data()
    {
        QTest::addColumn<bool>("centre");    // the health centre's user, else the central pharmacy's
        QTest::addColumn<QString>("entry");  // menu entry
        // Some fields exist only after a button is pressed, such as the Tambah button that opens
        // the editor holding cmTransMaster_dtTanggal.
        QTest::addColumn<QString>("button"); // pressed on the screen first, when given
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name"); // as messages name it
        QTest::newRow("transfer, header") << true << "Transfer1"
                                          << "cTransMaster_btTambah"
                                          << "cmTransMaster_dtTanggal"
                                          << "Tanggal Transaksi";
        QTest::newRow("transfer list, from") << true << "Transfer1"
                                             << ""
                                             << "cTransMaster_dtAwal"
                                             << "Tanggal Awal";
        QTest::newRow("transfer list, to") << true << "Transfer1"
                                           << ""
                                           << "cTransMaster_dtAkhir"
                                           << "Tanggal Akhir";
        QTest::newRow("daily usage") << true << "Pemakaian1"
                                     << ""
                                     << "tabHarian_dtPemakaian"
                                     << "Tanggal Pemakaian";
        QTest::newRow("usage monitoring, from") << true << "Pemakaian1"
                                                << ""
                                                << "tabMonitoring_dtAwal"
                                                << "Tanggal Awal";
        QTest::newRow("usage monitoring, to") << true << "Pemakaian1"
                                              << ""
                                              << "tabMonitoring_dtAkhir"
                                              << "Tanggal Akhir";
        QTest::newRow("request verification, from") << false << "ScoringBO1"
                                                    << ""
                                                    << "cScoring_dtAwal"
                                                    << "Tanggal Awal";
        QTest::newRow("request verification, to") << false << "ScoringBO1"
                                                  << ""
                                                  << "cScoring_dtAkhir"
                                                  << "Tanggal Akhir";
        QTest::newRow("reports, from") << false << "Laporan4"
                                       << ""
                                       << "dt_awal"
                                       << "Tanggal Awal";
        QTest::newRow("reports, to") << false << "Laporan4"
                                     << ""
                                     << "dt_akhir"
                                     << "Tanggal Akhir";
        QTest::newRow("procurement, header") << false << "Pengadaan1"
                                             << "cTransMaster_btTambah"
                                             << "cmTransMaster_dtTanggal"
                                             << "Tanggal Transaksi";
    }
    void everyDateFieldTypable()
    {
        QFETCH(bool, centre);
        QFETCH(QString, entry);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, name);
        // Rows marked centre log in as the health centre's user, the others as the central
        // pharmacy's; neighbouring rows with the same flag share one window.
        as(centre ? kPkmNip : kFarmasiNip, centre ? kPkmPass : kFarmasiPass);
        w->runMenuEntry(entry);
        if (!button.isEmpty())
            click(w.get(), button);
        // qobject_cast yields null when the named field is a plain QDateEdit, and the check below
        // then fails naming the field.
        auto* d = qobject_cast<DateEdit*>(child<QDateEdit>(w.get(), field));
        QVERIFY2(d, qPrintable(field + QStringLiteral(" is not the program's date field")));
        // The start date differs in day and month from 5 November 2026, so a typed date that was
        // not taken would show in the comparison.
        d->setDate(QDate(2026, 12, 15));
        // The spellings have no separator, a dash, a slash or a dot, with and without a leading
        // zero; each must give 5 November 2026 and leave no problem.
        for (const QString& typed : {QStringLiteral("05112026"), QStringLiteral("5-11-2026"),
                                     QStringLiteral("05/11/2026"), QStringLiteral("5.11.2026")}) {
            typeDate(d, typed);
            QCOMPARE(d->date(), QDate(2026, 11, 5));
            QVERIFY(d->problem().isEmpty());
        }
        // November has 30 days, so 31112026 is refused, and the problem text names the field, then
        // the date as dd-MM-yyyy.
        typeDate(d, QStringLiteral("31112026"));
        QCOMPARE(d->problem(), name + QStringLiteral(" tidak ada: 31-11-2026"));
        // A valid date typed after a refused one must clear the problem.
        typeDate(d, QStringLiteral("30112026"));
        QCOMPARE(d->date(), QDate(2026, 11, 30));
        QVERIFY(d->problem().isEmpty());
        // Rows that opened an editor close it with Batal before the next row.
        if (!button.isEmpty())
            click(w.get(), QStringLiteral("cmTransMaster_btBatal"));
    }

    // Transfer > Tambah: an impossible date is refused when saving, the field
    // keeps the focus with its text selected, and nothing is saved.
    void impossibleDateNotSaved()
    {
        as(kPkmNip, kPkmPass);
        w->runMenuEntry("Transfer1");
        click(w.get(), "cTransMaster_btTambah");
        QCOMPARE(active(), QStringLiteral("cmTransMaster"));
        // The row count is read once, and each attempt below must leave it the same.
        const QString before = q(QStringLiteral("SELECT COUNT(*) FROM transaksi_master"));
        // The number, unit and source of funds are filled so that the only message on saving is
        // the one about the date.
        GuiTest::type(child<QLineEdit>(w.get(), "cmTransMaster_edNomor"), QStringLiteral("UT-TGL-001"));
        pick<TfPilihUnit>(2, QStringLiteral("PKM Cikarangsa"));
        click(w.get(), "cmTransMaster_btSumberDana");
        // 2027 is not a leap year, so 29-02-2027 is refused just like 31-11-2026.
        for (const auto& [typed, shown] : {std::pair{QStringLiteral("31112026"), QStringLiteral("31-11-2026")},
                                           std::pair{QStringLiteral("29022027"), QStringLiteral("29-02-2027")}}) {
            // Cleared on each pass so texts() holds only this attempt's message.
            msg.clear();
            auto* d = child<QDateEdit>(w.get(), "cmTransMaster_dtTanggal");
            typeDate(d, typed);
            // Focus is moved off the date field before saving, so the focus check below shows that
            // saving put the focus back.
            child<QLineEdit>(w.get(), "cmTransMaster_edNomor")->setFocus();
            click(w.get(), "cmTransMaster_btSimpan");
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("Tanggal Transaksi tidak ada: ") + shown});
            QCOMPARE(active(), QStringLiteral("cmTransMaster"));
            // Focus may sit on the QDateEdit itself or on its inner line edit, so both are
            // accepted.
            QVERIFY(w->focusWidget() == d || d->isAncestorOf(w->focusWidget()));
            QCOMPARE(d->findChild<QLineEdit*>()->selectedText(), d->text());
            QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM transaksi_master")), before);
        }
        click(w.get(), "cmTransMaster_btBatal");
    }
};

QTEST_MAIN(TestDateFields)
#include "tst_datefields.moc"
