/*
 * Lists incoming preparations with batch, expiry, quantity, prices and funding source, filtered by
 * a keyword. Entering empties the keyword and then filters, so each visit starts with an empty
 * keyword. The filter button and Return in the keyword field run the same filter. The filter
 * presses the button, asks the server and fills the grid, releasing the button only when the grid
 * loaded.
 */
#include "screens/stock/SediaanMasukCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"
#include "data/calls/Monitoring.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SediaanMasukCard::SediaanMasukCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cMonitoring_SediaanMasuk_lbJumlah = ListKit::counterLabel(this, u"cMonitoring_SediaanMasuk_lbJumlah"_s);
    cMonitoring_SediaanMasuk_btFilter = group_.add(this, u"cMonitoring_SediaanMasuk_btFilter"_s, u"Filter Data"_s);
    cMonitoring_SediaanMasuk_edKeyword = ListKit::searchEdit(this, u"cMonitoring_SediaanMasuk_edKeyword"_s);
    cMonitoring_SediaanMasuk_sgData =
        ListKit::listGrid(this, u"cMonitoring_SediaanMasuk_sgData"_s, ListKit::GridLook::Monitoring);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cMonitoring_SediaanMasuk_edKeyword, 1);
    bar->addWidget(cMonitoring_SediaanMasuk_btFilter);
    bar->addStretch(1);
    bar->addWidget(cMonitoring_SediaanMasuk_lbJumlah);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(bar);
    column->addWidget(cMonitoring_SediaanMasuk_sgData, 1);

    connect(cMonitoring_SediaanMasuk_btFilter, &QToolButton::clicked, this,
            [this] { cMonitoring_SediaanMasuk_btFilterClick(); });
    connect(cMonitoring_SediaanMasuk_edKeyword, &QLineEdit::returnPressed, this,
            [this] { cMonitoring_SediaanMasuk_btFilterClick(); });
}

void SediaanMasukCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    ctx.nav->showCard(this);
    // Cleared before filtering, so a keyword left over from an earlier visit does not narrow the
    // new list.
    cMonitoring_SediaanMasuk_edKeyword->clear();
    cMonitoring_SediaanMasuk_btFilterClick();
}

void SediaanMasukCard::cMonitoring_SediaanMasuk_btFilterClick()
{
    // The button shows as pressed during the load and stays pressed if the call or the load fails.
    cMonitoring_SediaanMasuk_btFilter->setChecked(true);
    // the keyword exactly as typed, blanks included
    auto r = ctx.dm->open(calls::monitoring_sediaanmasuk(cMonitoring_SediaanMasuk_edKeyword->text()));
    // A failed call returns early and leaves the grid and the counter as they were.
    if (!r)
        return;
    // No widths are passed for any column, unlike the monitoring and recall grids.
    const QList<GridColumn> cols = {GridColumn::number(u"No."_s),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
                                    GridColumn::data(u"KODE BATCH"_s, u"sed_batch"_s),
                                    GridColumn::data(u"EXPIRED"_s, u"sed_expired"_s),
                                    GridColumn::data(u"JUMLAH"_s, u"qty_formatted"_s),
                                    GridColumn::data(u"HARGA SATUAN"_s, u"hargasatuan_formatted"_s),
                                    GridColumn::data(u"ATRIBUSI"_s, u"atribusi_formatted"_s),
                                    GridColumn::data(u"HARGA PEROLEHAN"_s, u"hargaperolehan_formatted"_s),
                                    GridColumn::data(u"SUMBER DANA"_s, u"dana_nama"_s)};
    // A count of zero still releases the group; only a negative result keeps the button pressed.
    if (loadGridFromResult(ctx, cMonitoring_SediaanMasuk_sgData, cMonitoring_SediaanMasuk_lbJumlah,
                           std::make_shared<const ResultSet>(std::move(*r)), cols)
        >= 0)
        group_.release();
}
