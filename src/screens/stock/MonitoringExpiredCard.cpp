/*
 * Shows the batches that expire within a chosen number of months, for the view named by the menu
 * entry. The range box is filled and set only once, when the card is built, so reopening the card
 * keeps the user's last range. Entering stores the view, shows the card and reloads. Reloading
 * presses the button and asks the server, passing the range's position. It then builds the columns
 * through MonitoringGrid and fills the grid.
 */
#include "screens/stock/MonitoringExpiredCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"
#include "data/calls/Monitoring.h"
#include "ui/ListKit.h"
#include "screens/stock/MonitoringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

MonitoringExpiredCard::MonitoringExpiredCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cMonitoring_Expired_lbJumlah = ListKit::counterLabel(this, u"cMonitoring_Expired_lbJumlah"_s);
    cMonitoring_Expired_btReload = group_.add(this, u"cMonitoring_Expired_btReload"_s, u" Reload Data"_s);
    cMonitoring_Expired_cbRange = new QComboBox(this);
    cMonitoring_Expired_cbRange->setObjectName(u"cMonitoring_Expired_cbRange"_s);
    // Items run from "1 Bulan" to "12 Bulan", so position m-1 stands for m months.
    for (int m = 1; m <= 12; ++m)
        cMonitoring_Expired_cbRange->addItem(u"%1 Bulan"_s.arg(m));
    cMonitoring_Expired_cbRange->setMaxVisibleItems(12);
    // Position 2 is "3 Bulan", the starting range.
    cMonitoring_Expired_cbRange->setCurrentIndex(2);
    sgMonitoring_Expired = ListKit::listGrid(this, u"sgMonitoring_Expired"_s, ListKit::GridLook::Monitoring);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cMonitoring_Expired_btReload);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(u"Kadaluarsa kurang dari  "_s, this));
    bar->addWidget(cMonitoring_Expired_cbRange);
    bar->addStretch(1);
    bar->addWidget(cMonitoring_Expired_lbJumlah);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(bar);
    column->addWidget(sgMonitoring_Expired, 1);

    connect(cMonitoring_Expired_btReload, &QToolButton::clicked, this, [this] { cMonitoring_Expired_btReloadClick(); });
}

void MonitoringExpiredCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    // Stored before the reload, which reads it to build the call.
    monitoring_jenis = entry.mode;
    ctx.nav->showCard(this);
    cMonitoring_Expired_btReloadClick();
}

void MonitoringExpiredCard::cMonitoring_Expired_btReloadClick()
{
    cMonitoring_Expired_btReload->setChecked(true);
    // the position of the chosen range: "0" for one month; "-1" with none chosen
    const QString index = QString::number(cMonitoring_Expired_cbRange->currentIndex());
    auto r = ctx.dm->open(calls::monitoring(monitoring_jenis, index));
    if (!r)
        return;
    // These are the starting widths for "No." and the twelve named columns; liveColumns gives each
    // further unit column a width of 150.
    static const QList<int> widths = {40, 250, 140, 90, 90, 150, 150, 150, 150, 150, 150, 150, 150};
    const QList<GridColumn> cols = MonitoringGrid::liveColumns(*r, widths);
    // The group is released only when the grid loaded, even if it has no rows; after a failed call
    // or load the reload button stays pressed.
    if (loadGridFromResult(ctx, sgMonitoring_Expired, cMonitoring_Expired_lbJumlah,
                           std::make_shared<const ResultSet>(std::move(*r)), cols)
        >= 0)
        group_.release();
}
