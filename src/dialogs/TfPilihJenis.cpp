/*
 * Gives the kind picker its object name, caption, size, list call and columns; open builds one and
 * hands it to openAs with the caller's name.
 */
#include "dialogs/TfPilihJenis.h"

using namespace Qt::Literals::StringLiterals;

TfPilihJenis::TfPilihJenis(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihJenis"_s, u"Pilih Jenis"_s, QSize(288, 365), parent)
{
}

bool TfPilihJenis::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihJenis(ctx, parent), pemanggil);
}

QString TfPilihJenis::callText() const
{
    return u"CALL `pilihJenis`(:var_a) "_s;
}

QList<GridColumn> TfPilihJenis::columns() const
{
    // Unlike the Satuan picker, the No. and JENIS columns are not made fixed width.
    return {GridColumn::key(u"jenis_uuid"_s),
            GridColumn::number(u"No."_s, 30),
            GridColumn::data(u"JENIS"_s, u"jenis_nama"_s, 220)};
}
