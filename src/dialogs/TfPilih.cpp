/*
 * Holds the table of simple reference-list pickers and the generic picker that takes its
 * procedure, columns and double-click behaviour from one table entry. pilihDef indexes a list that
 * is built once by the value of PilihList, so the entries of build() must stay in the order of the
 * enum. Each TfPilih keeps a reference into that static list, which lives until the program ends.
 * choose hands a new picker to PilihDialog::run together with the caption.
 */
#include "dialogs/TfPilih.h"

#include "data/calls/Master.h"
#include "data/calls/Pilih.h"

using namespace Qt::Literals::StringLiterals;

namespace {

GridColumn fixed(const QString& heading, const QString& field, int width)
{
    return GridColumn::data(heading, field, width).fixedWidth();
}

// kNo is not fixed width: Jenis, Principal and PBF use it as it is, while the other entries use
// the fixed copy `no`.
const GridColumn kNo = GridColumn::number(u"No."_s, 30);

// There are eight entries, in the order SumberDana, Jenis, Satuan, Program, Role, Principal, PBF,
// Specimen, matching PilihList. Each entry lists the key column first, then No., then the data
// columns. Only Program sets doubleClickPicks to false.
QList<PilihDef> build()
{
    using namespace calls;
    const GridColumn no = kNo.fixedWidth();
    return {
        {u"TfPilihSumberDana"_s,
         u"Pilih Sumber Dana"_s,
         QSize(278, 289),
         &P_sumberdana_tampildata,
         {GridColumn::key(u"dana_uuid"_s), no, fixed(u"Sumber Dana"_s, u"dana_nama"_s, 220)},
         u"dana_uuid"_s,
         u"dana_nama"_s},
        {u"TfPilihJenis"_s,
         u"Pilih Jenis"_s,
         QSize(288, 365),
         &P_pilihJenis,
         {GridColumn::key(u"jenis_uuid"_s), kNo, GridColumn::data(u"JENIS"_s, u"jenis_nama"_s, 220)},
         u"jenis_uuid"_s,
         u"jenis_nama"_s},
        {u"TfPilihSatuan"_s,
         u"Pilih Satuan"_s,
         QSize(288, 364),
         &P_pilihSatuan,
         {GridColumn::key(u"satuan_uuid"_s), no, fixed(u"Nama"_s, u"satuan_nama"_s, 220)},
         u"satuan_uuid"_s,
         u"satuan_nama"_s},
        // A double-click does not pick the programme: the user presses "Pilih".
        {u"TfPilihProgram"_s,
         u"Pilih Program"_s,
         QSize(288, 326),
         &P_pilihProgram,
         {GridColumn::key(u"program_uuid"_s), no, fixed(u"NAMA PROGRAM"_s, u"program_nama"_s, 220)},
         u"program_uuid"_s,
         u"program_nama"_s,
         false},
        {u"TfPilihRole"_s,
         u"Pilih Role"_s,
         QSize(368, 365),
         &P_pilihRole,
         {GridColumn::key(u"role_uuid"_s), no, fixed(u"ROLE"_s, u"role_nama"_s, 150),
          fixed(u"KETERANGAN"_s, u"role_keterangan"_s, 150)},
         u"role_uuid"_s,
         u"role_nama"_s},
        {u"TfPilihPrincipal"_s,
         u"Pilih Principal"_s,
         QSize(486, 462),
         &P_pilihPrincipal,
         {GridColumn::key(u"prcp_uuid"_s), kNo, GridColumn::data(u"NAMA PRINCIPAL"_s, u"prcp_nama"_s, 220)},
         u"prcp_uuid"_s,
         u"prcp_nama"_s},
        {u"TfPilihPBF"_s,
         u"Pilih PBF"_s,
         QSize(486, 462),
         &P_pilihPBF,
         {GridColumn::key(u"pbf_uuid"_s), kNo, GridColumn::data(u"NAMA PBF"_s, u"pbf_nama"_s, 220)},
         u"pbf_uuid"_s,
         u"pbf_nama"_s},
        {u"TfPilihSpecimen"_s,
         u"Pilih Specimen"_s,
         QSize(848, 562),
         &P_pilihSpecimen,
         {GridColumn::key(u"spc_uuid"_s), no, fixed(u"NIP PEJABAT"_s, u"spc_nip"_s, 120),
          fixed(u"NAMA PEJABAT"_s, u"spc_nama"_s, 220), fixed(u"NAMA JABATAN"_s, u"spc_jabatan"_s, 220),
          fixed(u"NAMA UNIT"_s, u"unit_nama"_s, 220)},
         u"spc_uuid"_s,
         u"spc_nama"_s},
    };
}

} // namespace

const PilihDef& pilihDef(PilihList list)
{
    // The local static is built on the first call only. The index is the enum's value:
    // PilihList::Specimen, which is 7, reads the eighth entry.
    static const QList<PilihDef> defs = build();
    return defs[int(list)];
}

// All three calls to pilihDef return the same static entry, so def_ refers to the same definition
// that supplied the base class's name, caption and size.
TfPilih::TfPilih(AppContext& ctx, PilihList list, QWidget* parent)
    : PilihDialog(ctx, pilihDef(list).objectName, pilihDef(list).caption, pilihDef(list).size, parent),
      def_(pilihDef(list))
{
}

std::optional<PilihRow> TfPilih::choose(AppContext& ctx, PilihList list, QWidget* parent, const QString& caption)
{
    return run(new TfPilih(ctx, list, parent), caption);
}

// Each label is padded to five characters so that the colons line up. There is no trailing newline
// after the unit line.
QString signatoryLines(const PilihRow& row)
{
    return u"NIP  : "_s + row[u"spc_nip"_s] + u"\nNama : "_s + row[u"spc_nama"_s] + u"\nJab  : "_s
           + row[u"spc_jabatan"_s] + u"\nUnit : "_s + row[u"unit_nama"_s];
}
