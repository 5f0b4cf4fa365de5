#include "dialogs/TfPilihUnit.h"

#include "shell/AppContext.h"
#include "ui/StringGrid.h"
#include "data/calls/Pilih.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfPilihUnit::TfPilihUnit(AppContext& ctx, UnitList list, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihUnit"_s, u"Pilih Unit"_s, QSize(287, 376), parent), list_(list)
{
}

std::optional<PilihRow> TfPilihUnit::choose(AppContext& ctx, UnitList list, QWidget* parent, const QString& caption,
                                            bool loadOnOpen)
{
    return run(new TfPilihUnit(ctx, list, parent), caption, loadOnOpen);
}

const Proc& TfPilihUnit::proc() const
{
    switch (list_) {
    case UnitList::SubUnit:
        return calls::P_unit_su_tampildata;
    case UnitList::Puskesmas:
        // A unit never transfers to itself.
        return calls::P_unit_i_tujuan_tampildata;
    case UnitList::Pemasok:
        return calls::P_unit_s_tampildata;
    case UnitList::AlokasiKeluar:
        // The central pharmacy allocates to health centres and outside
        // parties; any other unit only to itself and its sub-units.
        return ctx.session.unit_jenis == u"p"_s ? calls::P_unit_ie_tampildata : calls::P_unit_su2_tampildata;
    case UnitList::Pemakaian:
        return calls::P_unit_su2_tampildata;
    case UnitList::Umum:
        break;
    }
    return calls::P_unit_pi_tampildata;
}

Params TfPilihUnit::callParams() const
{
    Params p;
    if (proc().params().contains(u"var_uuid"_s))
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
