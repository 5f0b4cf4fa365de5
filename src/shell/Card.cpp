/*
 * Base screen: it keeps the shared context and names itself; by default enter() writes the header
 * and shows the card, and function keys go unused.
 */
#include "shell/Card.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"

Card::Card(AppContext& context, QStringView name, QWidget* parent) : QWidget(parent), ctx(context)
{
    setObjectName(name.toString());
}

void Card::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    ctx.nav->showCard(this);
}

bool Card::functionKey(int)
{
    return false;
}
