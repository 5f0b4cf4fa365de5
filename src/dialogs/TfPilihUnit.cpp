#include "dialogs/TfPilihUnit.h"

#include "app/AppContext.h"
#include "data/StringGrid.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfPilihUnit::TfPilihUnit(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihUnit"_s, u"Pilih Unit"_s, QSize(287, 376), parent)
{
}

bool TfPilihUnit::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihUnit(ctx, parent), pemanggil);
}

QString TfPilihUnit::callText() const
{
    const QString& jenis = ctx.screen.cTransMaster_jenis;
    if (jenis == u"stok_awal"_s)
        return u"CALL `unit_su_tampildata`(:var_uuid,:var_keyword) "_s;
    // A unit never transfers to itself.
    if (jenis == u"usul_transfer"_s)
        return u"CALL `unit_i_tujuan_tampildata`(:var_uuid,:var_keyword) "_s;
    if (jenis == u"alokasi_masuk"_s)
        return u"CALL `unit_s_tampildata`(:var_keyword) "_s;
    if (jenis == u"alokasi_keluar"_s) {
        // The central pharmacy allocates to health centres and outside
        // parties; any other unit only to itself and its sub-units.
        if (ctx.session.unit_jenis == u"p"_s)
            return u"CALL `unit_ie_tampildata`(:var_keyword)"_s;
        return u"CALL `unit_su2_tampildata`(:var_uuid, :var_keyword)"_s;
    }
    if (jenis == u"pemakaian"_s)
        return u"CALL `unit_su2_tampildata`(:var_uuid, :var_keyword) "_s;
    return u"CALL `unit_pi_tampildata`(:var_keyword) "_s;
}

bool TfPilihUnit::takesUnit() const
{
    return callText().contains(u":var_uuid"_s);
}

Params TfPilihUnit::callParams() const
{
    Params p;
    if (takesUnit())
        p.append(qMakePair(u"var_uuid"_s, ctx.session.unit_uuid));
    p.append(qMakePair(u"var_keyword"_s, edKeyword->text()));
    return p;
}

QList<GridColumn> TfPilihUnit::columns() const
{
    return {GridColumn::key(u"unit_uuid"_s), GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"Nama Unit"_s, u"unit_nama"_s, 220).fixedWidth()};
}

// The three columns stay, with one row that holds the headings and no
// fixed row: there is nothing to pick.
void TfPilihUnit::showEmptyList()
{
    sgData->clearCells();
    sgData->setFixedRows(0);
    sgData->setFixedCols(1);
    sgData->setColCount(3);
    sgData->setRowCount(1);
    sgData->setColWidths(0, 0);
    sgData->setColWidths(1, 30);
    sgData->setColWidths(2, 220);
    sgData->setCells(1, 0, u"No."_s);
    sgData->setCells(2, 0, u"Nama Unit"_s);
}
