/*
 * Shows live stock per batch for the view named by the menu entry, with no range. Entering stores
 * the view, shows the card and reloads. Reloading presses the button and asks the server with an
 * empty range. It builds the columns through MonitoringGrid without widths, fills the grid, and
 * releases the button only when the grid loaded.
 */
#include "screens/stock/MonitoringStokCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"
#include "data/calls/Monitoring.h"
#include "ui/ListKit.h"
#include "screens/stock/MonitoringGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

MonitoringStokCard::MonitoringStokCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cMonitoring_Stok_lbJumlah = ListKit::counterLabel(this, u"cMonitoring_Stok_lbJumlah"_s);
    cMonitoring_Stok_btReload = group_.add(this, u"cMonitoring_Stok_btReload"_s, u" Reload Data"_s);
    sgMonitoring_Stok = ListKit::listGrid(this, u"sgMonitoring_Stok"_s, ListKit::GridLook::Monitoring);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cMonitoring_Stok_btReload);
    bar->addStretch(1);
    bar->addWidget(cMonitoring_Stok_lbJumlah);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(bar);
    column->addWidget(sgMonitoring_Stok, 1);

    connect(cMonitoring_Stok_btReload, &QToolButton::clicked, this, [this] { cMonitoring_Stok_btReloadClick(); });
}

void MonitoringStokCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    // It has to be set before the reload below, which reads it for the call.
    monitoring_jenis = entry.mode;
    ctx.nav->showCard(this);
    cMonitoring_Stok_btReload->setChecked(true);
    cMonitoring_Stok_btReloadClick();
}

void MonitoringStokCard::cMonitoring_Stok_btReloadClick()
{
    cMonitoring_Stok_btReload->setChecked(true);
    // An empty range argument, where the expiry card passes the position of its chosen range.
    auto r = ctx.dm->open(calls::monitoring(monitoring_jenis, QString()));
    if (!r)
        return; // shown; the button stays pressed
    // No widths are passed, so "No." and every named column start at 100 and each further unit
    // column at 150.
    const QList<GridColumn> cols = MonitoringGrid::liveColumns(*r);
    if (loadGridFromResult(ctx, sgMonitoring_Stok, cMonitoring_Stok_lbJumlah,
                           std::make_shared<const ResultSet>(std::move(*r)), cols)
        >= 0)
        group_.release();
}
