/*
 * Gives the principal picker its object name, caption, size, list call and columns; open builds a
 * new picker and passes it to openAs together with the caller's name.
 */
#include "dialogs/TfPilihPrincipal.h"

using namespace Qt::Literals::StringLiterals;

TfPilihPrincipal::TfPilihPrincipal(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihPrincipal"_s, u"Pilih Principal"_s, QSize(486, 462), parent)
{
}

bool TfPilihPrincipal::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihPrincipal(ctx, parent), pemanggil);
}

QString TfPilihPrincipal::callText() const
{
    return u"CALL `pilihPrincipal`(:var_a) "_s;
}

QList<GridColumn> TfPilihPrincipal::columns() const
{
    // The key column comes first; No. and NAMA PRINCIPAL keep their given widths and are not made
    // fixed.
    return {GridColumn::key(u"prcp_uuid"_s),
            GridColumn::number(u"No."_s, 30),
            GridColumn::data(u"NAMA PRINCIPAL"_s, u"prcp_nama"_s, 220)};
}
