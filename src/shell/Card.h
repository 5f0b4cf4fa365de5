#pragma once

#include <QWidget>

struct AppContext;
struct MenuEntry;

// A screen of the card panel. The shell builds a card the first time it is
// shown (see screens/CardRegistry), enters it from menu entries and passes
// it the function keys released while it is the shown card. Cards reach the
// data module, the session, the screen state and other cards through the
// shared context only.
class Card : public QWidget {
    Q_OBJECT
public:
    // `name` is the card's objectName: its class's `Name`, as the registry,
    // the menu table and `ctx.nav->card<C>()` know it.
    Card(AppContext& ctx, QStringView name, QWidget* parent = nullptr);

    // A menu entry whose guard passed opens this card. By default the
    // entry's title goes into the header and the card is shown; screens set
    // their mode fields from the entry, reset filters and load data first.
    virtual void enter(const MenuEntry& entry);

    // A function key released while this card is shown; true when it was used.
    virtual bool functionKey(int key);

protected:
    AppContext& ctx;
};
