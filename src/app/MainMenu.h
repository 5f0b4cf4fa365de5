#pragma once

#include "shell/MenuTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The two main menus of the window. `mmLogout` is in place while nobody is
// logged in; `mmLogin` after login, its entries filtered by the access mask.
// Every action and submenu carries its component name as objectName
// ("MasterUnit", "Pengadaan1", "Sistem2" ...), so code and tests find them.
class MainMenu {
public:
    using Guard = MenuGuard;
    using Entry = MenuEntry;

    // `trigger` runs when an action is chosen, with the entry's component name.
    MainMenu(QWidget* owner, std::function<void(const QString&)> trigger);

    QMenuBar* mmLogout() const { return mmLogout_; }
    // The menu after login is built from the menu table the first time it is
    // asked for, so that the program reaches its login card without it.
    QMenuBar* mmLogin();

    // The entries (actions) of the menu after login, in display order.
    const Entry* entry(const QString& component);
    const QList<Entry>& entries();
    QAction* action(const QString& component);
    QMenu* menu(const QString& component);

    // Sets every governed entry from the mask, hides "Setting Sistem", and
    // applies the submenu rules of "Master Data", "Permintaan Sediaan" and
    // "Verifikasi".
    void applyMask(const QString& mask);

private:
    void buildLoginMenu();
    QMenu* addMenu(QMenuBar* bar, const QString& component, const QString& caption);
    QMenu* addSubmenu(QMenu* parent, const QString& component, const QString& caption);
    QAction* addAction(QMenu* menu, const QString& component, const QString& caption);

    std::function<void(const QString&)> trigger_;
    QWidget* owner_;
    QMenuBar* mmLogout_;
    QMenuBar* mmLogin_ = nullptr;
    QList<Entry> entries_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};
