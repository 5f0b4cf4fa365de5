#include "screens/stock/StokOpnameCard.h"

#include "app/AppContext.h"
#include "app/MenuTable.h"

StokOpnameCard::StokOpnameCard(AppContext& ctx, QWidget* parent)
    : PlaceholderCard(ctx, QStringLiteral("cStokOpname"), parent)
{
}

void StokOpnameCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title + ctx.session.unit_nama.toUpper());
    ctx.nav->showCard(this);
}
