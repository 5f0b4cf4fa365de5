/*
 * Gives the programme picker its object name, caption, size, list call and columns; open builds a
 * new picker and passes it to openAs together with the caller's name.
 */
#include "dialogs/TfPilihProgram.h"

using namespace Qt::Literals::StringLiterals;

TfPilihProgram::TfPilihProgram(AppContext& ctx, QWidget* parent)
    : PilihDialog(ctx, u"TfPilihProgram"_s, u"Pilih Program"_s, QSize(288, 326), parent)
{
}

bool TfPilihProgram::open(AppContext& ctx, const QString& pemanggil, QWidget* parent)
{
    return openAs(new TfPilihProgram(ctx, parent), pemanggil);
}

QString TfPilihProgram::callText() const
{
    return u"CALL `pilihProgram`(:var_a) "_s;
}

QList<GridColumn> TfPilihProgram::columns() const
{
    // Both visible columns are fixed width, as in the Program entry of the TfPilih table: 30 for
    // No. and 220 for the name.
    return {GridColumn::key(u"program_uuid"_s),
            GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"NAMA PROGRAM"_s, u"program_nama"_s, 220).fixedWidth()};
}
