/*
 * Adapts the shared picker dialog to funding sources. The dialog is a 278x289 window with a key
 * column, a numbering column and the source name. open passes a new instance and the caller's name
 * to openAs and returns its result.
 */
#include "dialogs/TfPilihSumberDana.h"

using namespace Qt::Literals::StringLiterals;

TfPilihSumberDana::TfPilihSumberDana(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihSumberDana"_s, u"Pilih Sumber Dana"_s, QSize(278, 289), parent)
{
}

bool TfPilihSumberDana::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihSumberDana(ctx, parent), pemanggil);
}

QString TfPilihSumberDana::callText() const
{
    return u"CALL `sumberdana_tampildata`(:var_a) "_s;
}

QList<GridColumn> TfPilihSumberDana::columns() const
{
    return {GridColumn::key(u"dana_uuid"_s),
            GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"Sumber Dana"_s, u"dana_nama"_s, 220).fixedWidth()};
}
