/*
 * Gives the supplier picker its object name, caption, size, list call and columns; open builds one
 * and passes it to openAs with the caller's name.
 */
#include "dialogs/TfPilihPBF.h"

using namespace Qt::Literals::StringLiterals;

TfPilihPBF::TfPilihPBF(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihPBF"_s, u"Pilih PBF"_s, QSize(486, 462), parent)
{
}

bool TfPilihPBF::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihPBF(ctx, parent), pemanggil);
}

QString TfPilihPBF::callText() const
{
    return u"CALL `pilihPBF`(:var_a) "_s;
}

QList<GridColumn> TfPilihPBF::columns() const
{
    // The key column comes first; No. and NAMA PBF are not fixed width.
    return {GridColumn::key(u"pbf_uuid"_s),
            GridColumn::number(u"No."_s, 30),
            GridColumn::data(u"NAMA PBF"_s, u"pbf_nama"_s, 220)};
}
