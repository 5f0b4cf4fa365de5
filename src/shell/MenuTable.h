#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which unit kind an entry is for, checked when the entry is chosen.
enum class MenuGuard { None, HealthCentreOnly, CentralPharmacyOnly };

// One row of the menu tree after login: a menu of the bar, a submenu, an
// entry or a separator, in display order. `parent` is the component of the
// menu it stands in (empty for the menus of the bar).
struct MenuEntry {
    enum class Kind { Menu, Submenu, Action, Separator };
    Kind kind = Kind::Action;
    QString parent;
    QString component; // objectName of the action or menu, e.g. "Pengadaan1"
    QString caption;
    int maskPosition = 0; // 0: no mask position governs it
    MenuGuard guard = MenuGuard::None;
    QString card;        // card it opens; empty for entries the shell handles itself
    QString title;       // header text written when the card opens
    QString mode;        // screen mode the card takes from the entry ("pengadaan", "sediaan", ...)
    QString scoringMode; // request kind of the verification screens (cScoring_jenis)

    QString handler() const { return component + QStringLiteral("Click"); }
};

// The tree of the menu after login, rows in display order.
const QList<MenuEntry>& menuTable();

// What is wrong with a table against the known card names: a card that no
// factory builds, a parent that is not a menu, a component used twice. Empty
// when the table is sound.
QStringList menuTableProblems(const QList<MenuEntry>& table, const QStringList& knownCards);
