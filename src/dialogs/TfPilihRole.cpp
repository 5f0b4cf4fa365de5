/*
 * Gives the role picker its object name, caption, size, list call and columns; open builds a new
 * picker and passes it to openAs together with the caller's name.
 */
#include "dialogs/TfPilihRole.h"

using namespace Qt::Literals::StringLiterals;

TfPilihRole::TfPilihRole(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihRole"_s, u"Pilih Role"_s, QSize(368, 365), parent)
{
}

bool TfPilihRole::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihRole(ctx, parent), pemanggil);
}

QString TfPilihRole::callText() const
{
    return u"CALL `pilihRole`(:var_a) "_s;
}

QList<GridColumn> TfPilihRole::columns() const
{
    // There are two visible data columns of 150 each, all fixed width, plus No. at 30, which fits
    // the picker's width of 368.
    return {GridColumn::key(u"role_uuid"_s),
            GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"ROLE"_s, u"role_nama"_s, 150).fixedWidth(),
            GridColumn::data(u"KETERANGAN"_s, u"role_keterangan"_s, 150).fixedWidth()};
}
