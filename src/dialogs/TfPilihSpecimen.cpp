/*
 * Adapts the shared picker dialog to signing officials: the base class runs the call from callText
 * and fills the grid from columns, and open hands a new 848x562 instance with the caller's name to
 * openAs.
 */
#include "dialogs/TfPilihSpecimen.h"

using namespace Qt::Literals::StringLiterals;

TfPilihSpecimen::TfPilihSpecimen(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihSpecimen"_s, u"Pilih Specimen"_s, QSize(848, 562), parent)
{
}

bool TfPilihSpecimen::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihSpecimen(ctx, parent), pemanggil);
}

QString TfPilihSpecimen::callText() const
{
    return u"CALL `pilihSpecimen`(:var_a) "_s;
}

QList<GridColumn> TfPilihSpecimen::columns() const
{
    // spc_uuid is given as the key column, ahead of the numbering column and the four fixed-width
    // data columns.
    return {GridColumn::key(u"spc_uuid"_s),
            GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"NIP PEJABAT"_s, u"spc_nip"_s, 120).fixedWidth(),
            GridColumn::data(u"NAMA PEJABAT"_s, u"spc_nama"_s, 220).fixedWidth(),
            GridColumn::data(u"NAMA JABATAN"_s, u"spc_jabatan"_s, 220).fixedWidth(),
            GridColumn::data(u"NAMA UNIT"_s, u"unit_nama"_s, 220).fixedWidth()};
}
