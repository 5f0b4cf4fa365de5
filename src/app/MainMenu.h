#pragma once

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
    // Which unit kind an entry is for, checked when the entry is chosen.
    enum class Guard { None, HealthCentreOnly, CentralPharmacyOnly };

    struct Entry {
        QString component;   // objectName of the action, e.g. "Pengadaan1"
        QString handler;     // e.g. "Pengadaan1Click"
        QString card;        // objectName of the card it shows; empty for none
        QString title;       // header text; empty for none
        int maskPosition;    // 0 when no mask position governs it
        Guard guard;
    };

    // `trigger` runs when an action is chosen, with the entry's component name.
    MainMenu(QWidget* owner, std::function<void(const QString&)> trigger);

    QMenuBar* mmLogout() const { return mmLogout_; }
    // The menu after login is built the first time it is asked for, so that
    // the program reaches its login card without building it.
    QMenuBar* mmLogin();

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
    QAction* add(QMenu* menu, const QString& component, const QString& caption, const QString& card,
                 const QString& title, int maskPosition = 0, Guard guard = Guard::None);

    std::function<void(const QString&)> trigger_;
    QWidget* owner_;
    QMenuBar* mmLogout_;
    QMenuBar* mmLogin_ = nullptr;
    QList<Entry> entries_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};
