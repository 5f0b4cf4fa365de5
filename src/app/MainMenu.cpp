/*
 * Builds and holds the window's two menu bars. The logout bar is made at once with a single
 * Application menu; the login bar is built from menuTable on the first call to mmLogin or to any
 * accessor that goes through it. Each menu and action is registered in menus_ or actions_ under
 * its component name. Each action's trigger calls trigger_ with that name, and applyMask later
 * shows or hides entries by the access mask.
 */
#include "app/MainMenu.h"

#include "app/AccessMask.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Both bars are parented to owner, so Qt deletes them with it. The close action goes into actions_
// as well, but not into entries_.
MainMenu::MainMenu(QWidget* owner, std::function<void(const QString&)> trigger)
    : trigger_(std::move(trigger)), owner_(owner), mmLogout_(new QMenuBar(owner))
{
    mmLogout_->setObjectName(QStringLiteral("mmLogout"));
    // The bar is drawn inside the window rather than handed to a platform-wide menu bar.
    mmLogout_->setNativeMenuBar(false);
    QMenu* application = addMenu(mmLogout_, QStringLiteral("Application1"), QStringLiteral("Application"));
    addAction(application, QStringLiteral("Application2"), QStringLiteral("Tutup Aplikasi"));
}

QMenuBar* MainMenu::mmLogin()
{
    if (!mmLogin_)
        buildLoginMenu();
    return mmLogin_;
}

const QList<MainMenu::Entry>& MainMenu::entries()
{
    // The call forces the one-time build, so entries_ is filled before it is returned; action and
    // menu do the same.
    mmLogin();
    return entries_;
}

QAction* MainMenu::action(const QString& component)
{
    mmLogin();
    return actions_.value(component);
}

QMenu* MainMenu::menu(const QString& component)
{
    mmLogin();
    return menus_.value(component);
}

void MainMenu::buildLoginMenu()
{
    mmLogin_ = new QMenuBar(owner_);
    mmLogin_->setObjectName(QStringLiteral("mmLogin"));
    mmLogin_->setNativeMenuBar(false);

    // The table's order matters. Submenu, Separator and Action entries look up their parent in
    // menus_, so the parent must come earlier. Only Action entries go into entries_, which
    // therefore keeps display order.
    for (const MenuEntry& e : menuTable()) {
        switch (e.kind) {
        case MenuEntry::Kind::Menu:
            addMenu(mmLogin_, e.component, e.caption);
            break;
        case MenuEntry::Kind::Submenu:
            addSubmenu(menus_.value(e.parent), e.component, e.caption);
            break;
        case MenuEntry::Kind::Separator:
            menus_.value(e.parent)->addSeparator();
            break;
        case MenuEntry::Kind::Action:
            addAction(menus_.value(e.parent), e.component, e.caption);
            entries_.append(e);
            break;
        }
    }
}

QMenu* MainMenu::addMenu(QMenuBar* bar, const QString& component, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(component);
    m->menuAction()->setObjectName(component);
    // Collapsible separators keep doubled or edge separators from showing once applyMask hides the
    // actions between them.
    m->setSeparatorsCollapsible(true);
    menus_.insert(component, m);
    return m;
}

QMenu* MainMenu::addSubmenu(QMenu* parent, const QString& component, const QString& caption)
{
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(component);
    m->menuAction()->setObjectName(component);
    m->setSeparatorsCollapsible(true);
    menus_.insert(component, m);
    return m;
}

QAction* MainMenu::addAction(QMenu* menu, const QString& component, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(component);
    actions_.insert(component, a);
    // The connection is owned by the action and captures component by value and this by pointer,
    // so the MainMenu must outlive its actions.
    QObject::connect(a, &QAction::triggered, a, [this, component] { trigger_(component); });
    return a;
}

const MainMenu::Entry* MainMenu::entry(const QString& component)
{
    // This is a linear search. The returned pointer points into entries_, which changes only
    // during the single build.
    for (const Entry& e : entries())
        if (e.component == component)
            return &e;
    return nullptr;
}

void MainMenu::applyMask(const QString& mask)
{
    // Entries with a mask position of zero or less are left as they are; every other action's
    // visibility follows its position in the mask.
    for (const Entry& e : entries())
        if (e.maskPosition > 0)
            actions_.value(e.component)->setVisible(maskAllows(mask, e.maskPosition));

    // Master Data follows position 1 alone.
    menus_.value(QStringLiteral("Sistem2"))->menuAction()->setVisible(maskAllows(mask, 1));
    // Setting Sistem is hidden whatever the mask says.
    actions_.value(QStringLiteral("SettingSistem1"))->setVisible(false);

    // Permintaan Sediaan and Verifikasi are hidden, then shown by 36/37 and 41/42.
    menus_.value(QStringLiteral("PermintaanInventory1"))
        ->menuAction()
        ->setVisible(maskAllows(mask, 36) || maskAllows(mask, 37));
    menus_.value(QStringLiteral("Varifikasi1"))->menuAction()->setVisible(maskAllows(mask, 41) || maskAllows(mask, 42));
}
