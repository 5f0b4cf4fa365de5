/*
 * Checks the menu table and the access mask on a MainMenu built on a throwaway owner widget. One
 * MainMenu is shared by every test function, so each mask test applies its own mask first.
 * applyMask replaces whatever visibility the previous call left, which the data rows of
 * submenuRules rely on. Visibility is read per component: an entry's own action when it has one,
 * otherwise the action that stands for its submenu in the parent menu. A mask is a string of up to
 * 46 characters, and a lowercase 'x' at a 1-based position grants the entries that position
 * governs.
 */
#include "app/MainMenu.h"
#include "app/CardRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QtTest>

// The access mask applied to the real menu tree.
class TestMainMenu : public QObject {
    Q_OBJECT

    QWidget owner;
    // The callback does nothing with the QString it gets; only the menu's actions and their
    // visibility are examined here.
    MainMenu menu{&owner, [](const QString&) {}};

    // An entry with an action of its own answers for it; any other component is taken as a
    // submenu, whose visibility is that of its menuAction in the parent menu.
    bool visible(const QString& component)
    {
        if (QAction* a = menu.action(component))
            return a->isVisible();
        return menu.menu(component)->menuAction()->isVisible();
    }

    // Positions are 1-based. For example, {42, 43} gives 41 dashes, then "xx", then 3 more dashes,
    // 46 characters in all.
    static QString maskWithXAt(std::initializer_list<int> positions, int length = 46)
    {
        QString m(length, QLatin1Char('-'));
        for (int p : positions)
            m[p - 1] = QLatin1Char('x');
        return m;
    }

private slots:
    // Every card the menu names is one the registry builds; a wrong table is
    // reported, not shown as an empty screen.
    void menuTableIsSound()
    {
        // The real table, checked against the cards the registry builds, must give an empty
        // problem list.
        QCOMPARE(menuTableProblems(menuTable(), registeredCardNames()), QStringList());

        // A copy of the table with three problems planted: a card name the registry does not know,
        // a repeat of the first entry (component Sistem1, per the expected text), and an entry
        // under a parent menu that does not exist.
        QList<MenuEntry> wrong = menuTable();
        for (MenuEntry& e : wrong)
            if (e.component == QLatin1String("MasterPBF"))
                e.card = QStringLiteral("cDatta");
        wrong.append(wrong.first());
        MenuEntry stray;
        stray.parent = QStringLiteral("Sistem9");
        stray.component = QStringLiteral("Hilang1");
        wrong.append(stray);
        // One message for each planted problem, in table order; the stray entry draws only the
        // unknown-menu message.
        QCOMPARE(menuTableProblems(wrong, registeredCardNames()),
                 QStringList({"MasterPBF opens unknown card \"cDatta\"", "component \"Sistem1\" empty or used twice",
                              "Hilang1 stands in unknown menu \"Sistem9\""}));
    }

    // The menu bar and its entries come from the table, in its order.
    void menuFollowsTheTable()
    {
        QStringList bar;
        // mmLogin's actions are the titles on the menu bar. actions() lists hidden actions too, so
        // this holds under whatever mask was applied last.
        for (QAction* a : menu.mmLogin()->actions())
            bar << a->text();
        QCOMPARE(bar, QStringList({"Sistem", "Master Data", "Transaksi", "Pengaturan", "Monitoring"}));
        QStringList sistem;
        for (QAction* a : menu.menu("Sistem1")->actions())
            sistem << (a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(sistem, QStringList({"Cek Update", "Ubah Password", "Tentang Aplikasi", "|", "Logout", "|",
                                      "Tutup Aplikasi"}));
        // Entries also carry the mode and scoringMode strings from the table.
        QCOMPARE(menu.entry("Transfer1")->mode, QStringLiteral("usul_transfer"));
        QCOMPARE(menu.entry("ScoringBO1")->scoringMode, QStringLiteral("usul_bonobat"));
        QCOMPARE(menu.entry("MasterBahan")->mode, QStringLiteral("zat"));
    }

    void fullMaskShowsEverythingButSettingSistem()
    {
        // All 46 positions are granted. Every entry shows except SettingSistem1, which stays
        // hidden even under a full mask.
        menu.applyMask(QString(46, QLatin1Char('x')));
        for (const MainMenu::Entry& e : menu.entries())
            QVERIFY2(visible(e.component) == (e.component != QLatin1String("SettingSistem1")), qPrintable(e.component));
        // The submenus are checked through their menuAction.
        for (const char* m : {"Sistem2", "PermintaanInventory1", "Varifikasi1", "TransaksiMasuk1", "TransaksiKeluar1"})
            QVERIFY2(visible(QLatin1String(m)), m);
    }

    void oneCharacterMask()
    {
        // With a one-character mask, position 1 grants Sistem2 and MasterUnit only. The other
        // master entries, and everything governed by a position past the end of the mask, are
        // hidden.
        menu.applyMask(QStringLiteral("x"));
        QVERIFY(visible("Sistem2"));
        QVERIFY(visible("MasterUnit"));
        for (const char* c :
             {"MasterSediaan", "MasterBahan", "MasterJenis", "MasterSumberDana", "MasterPBF", "MasterPrincipal"})
            QVERIFY2(!visible(QLatin1String(c)), c);
        QVERIFY(!visible("PermintaanInventory1"));
        QVERIFY(!visible("Varifikasi1"));
        // the incoming and outgoing submenus stay, with no visible entry
        QVERIFY(visible("TransaksiMasuk1"));
        QVERIFY(visible("TransaksiKeluar1"));
        // Separators are passed over; every other action in these submenus must be hidden.
        for (QAction* a : menu.menu("TransaksiMasuk1")->actions())
            QVERIFY(a->isSeparator() || !a->isVisible());
        for (QAction* a : menu.menu("TransaksiKeluar1")->actions())
            QVERIFY(a->isSeparator() || !a->isVisible());
    }

    void upperCaseXHidesMasterData()
    {
        // An uppercase 'X' at position 1 is not a grant, even though every other position holds
        // 'x'.
        QString m(46, QLatin1Char('x'));
        m[0] = QLatin1Char('X');
        menu.applyMask(m);
        QVERIFY(!visible("MasterUnit"));
        QVERIFY(!visible("Sistem2"));
        QVERIFY(visible("MasterSediaan")); // inside the hidden menu, so unreachable
    }

    void submenuRules_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("permintaan");
        QTest::addColumn<bool>("verifikasi");
        QTest::addColumn<bool>("scoringTransfer");
        // 43 alone shows ScoringTransfer1; 44 alone shows none of the three; 36 or 37 shows
        // PermintaanInventory1; 41 shows Varifikasi1. A five-character mask reaches none of
        // positions 36 to 44.
        QTest::newRow("only 43") << maskWithXAt({43}) << false << false << true;
        QTest::newRow("only 44") << maskWithXAt({44}) << false << false << false;
        QTest::newRow("36") << maskWithXAt({36}) << true << false << false;
        QTest::newRow("37") << maskWithXAt({37}) << true << false << false;
        QTest::newRow("41") << maskWithXAt({41}) << false << true << false;
        QTest::newRow("42 and 43") << maskWithXAt({42, 43}) << false << true << true;
        QTest::newRow("short mask") << QStringLiteral("xxxxx") << false << false << false;
    }
    void submenuRules()
    {
        QFETCH(QString, mask);
        QFETCH(bool, permintaan);
        QFETCH(bool, verifikasi);
        QFETCH(bool, scoringTransfer);
        // Each row starts from the visibility the last row left. The "only 44" row, run after
        // "only 43", proves that applyMask clears earlier grants.
        menu.applyMask(mask);
        QCOMPARE(visible("PermintaanInventory1"), permintaan);
        QCOMPARE(visible("Varifikasi1"), verifikasi);
        QCOMPARE(visible("ScoringTransfer1"), scoringTransfer);
        // ungoverned entries inside the submenus keep their own visibility
        QVERIFY(visible("Vaksin1"));
        QVERIFY(visible("ScoringVaksin1"));
        QVERIFY(visible("ScoringRetur1"));
    }

    void emptyMaskKeepsUngovernedEntries()
    {
        // With an empty mask, every entry that has a mask position (maskPosition > 0) hides, while
        // entries without one keep showing.
        menu.applyMask(QString());
        for (const MainMenu::Entry& e : menu.entries())
            if (e.maskPosition > 0)
                QVERIFY2(!visible(e.component), qPrintable(e.component));
        // Sistem2 follows position 1, so it hides with it.
        QVERIFY(!visible("Sistem2"));
        for (const char* c : {"CekUpdate1", "UbahPassword1", "TentangAplikasi1", "Login1", "TutupAplikasi1",
                              "Dashboard1", "SettingAplikasi1", "Stok1", "StokPersediaan1", "SediaanKadaluarsa1",
                              "StokPersediaanMonitoringStokKadaluarsa1", "Laporan4", "SediaanMasuk1"})
            QVERIFY2(visible(QLatin1String(c)), c);
        // SettingSistem1 is hidden under every mask tried, empty or full.
        QVERIFY(!visible("SettingSistem1"));
        // The top submenus stay visible even when some of the entries inside them are hidden.
        for (const char* m : {"Sistem1", "Transaksi1", "Pengaturan1", "Monitoring1"})
            QVERIFY2(visible(QLatin1String(m)), m);
    }

    void menuBarsReadAsWritten()
    {
        QStringList top;
        for (QAction* a : menu.mmLogin()->actions())
            top << a->text();
        // The extra parentheses keep the braced list a single macro argument.
        QCOMPARE(top, (QStringList{"Sistem", "Master Data", "Transaksi", "Pengaturan", "Monitoring"}));
        QStringList sistem;
        for (QAction* a : menu.menu("Sistem1")->actions())
            sistem << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(sistem, (QStringList{"Cek Update", "Ubah Password", "Tentang Aplikasi", "-", "Logout", "-",
                                      "Tutup Aplikasi"}));
        // The logged-out bar holds a single menu, titled Application.
        QCOMPARE(menu.mmLogout()->actions().size(), 1);
        QCOMPARE(menu.mmLogout()->actions().first()->text(), QStringLiteral("Application"));
    }
};

QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
