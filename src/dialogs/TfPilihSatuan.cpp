/*
 * Gives the unit picker its object name, caption, size, list call and columns; open builds a new
 * picker and passes it to openAs together with the caller's name.
 */
#include "dialogs/TfPilihSatuan.h"

using namespace Qt::Literals::StringLiterals;

TfPilihSatuan::TfPilihSatuan(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihSatuan"_s, u"Pilih Satuan"_s, QSize(288, 364), parent)
{
}

bool TfPilihSatuan::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihSatuan(ctx, parent), pemanggil);
}

QString TfPilihSatuan::callText() const
{
    return u"CALL `pilihSatuan`(:var_a) "_s;
}

QList<GridColumn> TfPilihSatuan::columns() const
{
    // The key column comes first; No. at 30 and Nama at 220 are both fixed width.
    return {GridColumn::key(u"satuan_uuid"_s),
            GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"Nama"_s, u"satuan_nama"_s, 220).fixedWidth()};
}
