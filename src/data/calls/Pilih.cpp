/*
 * Defines the selection-list procedures and gathers them in pilihProcs(); no Calls are built here.
 * The reference pickers take the keyword `var_a`. The unit lists take `var_keyword`, and some of
 * them also take `var_uuid`. The stock pickers take `var_unit` and `var_a`. Every Proc here is
 * marked Read, so it may be resent after a lost server or a rolled-back conflict.
 */
#include "data/calls/Pilih.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_pilihJenis{u"CALL `pilihJenis`(:var_a) "_s, {u"jenis_uuid"_s, u"jenis_nama"_s}, Proc::Repeat::Read};
const Proc P_pilihSatuan{u"CALL `pilihSatuan`(:var_a) "_s, {u"satuan_uuid"_s, u"satuan_nama"_s}, Proc::Repeat::Read};
const Proc P_pilihProgram{
    u"CALL `pilihProgram`(:var_a) "_s, {u"program_uuid"_s, u"program_nama"_s}, Proc::Repeat::Read};
const Proc P_pilihRole{
    u"CALL `pilihRole`(:var_a) "_s, {u"role_uuid"_s, u"role_nama"_s, u"role_keterangan"_s}, Proc::Repeat::Read};
const Proc P_pilihPrincipal{u"CALL `pilihPrincipal`(:var_a) "_s, {u"prcp_uuid"_s, u"prcp_nama"_s}, Proc::Repeat::Read};
const Proc P_pilihPBF{u"CALL `pilihPBF`(:var_a) "_s, {u"pbf_uuid"_s, u"pbf_nama"_s}, Proc::Repeat::Read};
const Proc P_pilihSpecimen{u"CALL `pilihSpecimen`(:var_a) "_s,
                           {u"spc_uuid"_s, u"spc_nip"_s, u"spc_nama"_s, u"spc_jabatan"_s, u"unit_nama"_s},
                           Proc::Repeat::Read};

const Proc P_unit_pi_tampildata{
    u"CALL `unit_pi_tampildata`(:var_keyword) "_s, {u"unit_uuid"_s, u"unit_nama"_s}, Proc::Repeat::Read};
// There is no space after the comma, but params() matches ":(\w+)" and still yields var_uuid, then
// var_keyword.
const Proc P_unit_su_tampildata{
    u"CALL `unit_su_tampildata`(:var_uuid,:var_keyword) "_s, {u"unit_uuid"_s, u"unit_nama"_s}, Proc::Repeat::Read};
const Proc P_unit_su2_tampildata{
    u"CALL `unit_su2_tampildata`(:var_uuid, :var_keyword) "_s, {u"unit_uuid"_s, u"unit_nama"_s}, Proc::Repeat::Read};
const Proc P_unit_i_tampildata{
    u"CALL `unit_i_tampildata`(:var_keyword) "_s, {u"unit_uuid"_s, u"unit_nama"_s}, Proc::Repeat::Read};
const Proc P_unit_i_tujuan_tampildata{u"CALL `unit_i_tujuan_tampildata`(:var_uuid,:var_keyword) "_s,
                                      {u"unit_uuid"_s, u"unit_nama"_s},
                                      Proc::Repeat::Read};
const Proc P_unit_s_tampildata{
    u"CALL `unit_s_tampildata`(:var_keyword) "_s, {u"unit_uuid"_s, u"unit_nama"_s}, Proc::Repeat::Read};
// There is no trailing space after the closing parenthesis. name() and params() read the text the
// same way either way.
const Proc P_unit_ie_tampildata{
    u"CALL `unit_ie_tampildata`(:var_keyword)"_s, {u"unit_uuid"_s, u"unit_nama"_s}, Proc::Repeat::Read};

const Proc P_pilihSediaan{u"CALL `pilihSediaan`(:var_a) "_s,
                          {u"sed_uuid"_s, u"sed_nama"_s, u"jenis_nama"_s, u"satuan_nama"_s},
                          Proc::Repeat::Read};
// Most values come twice, as a formatted text and as a raw number, such as `jumlah_stok_formatted`
// and `jumlah_stok`. The grid can show one and compute with the other.
const Proc P_pilihSediaan_unit_Now{u"CALL `pilihSediaan_unit_Now`(:var_unit, :var_a) "_s,
                                   {u"sed_uuid"_s, u"sed_nama"_s, u"sed_batch"_s, u"ed_formatted"_s,
                                    u"nilai_perolehan_formatted"_s, u"nilai_perolehan"_s, u"jumlah_stok_formatted"_s,
                                    u"jumlah_stok"_s, u"jumlah_nilai_stok"_s, u"dana_nama"_s, u"sed_sumberdana"_s},
                                   Proc::Repeat::Read};
// Copies the columns of P_pilihSediaan_unit_Now, so both pickers fill the same grid. This works
// only because that Proc is defined earlier in this file and is therefore initialised first.
// Placed above it, this Proc would copy an empty list.
const Proc P_pilihSediaan_unit_Now_retur{u"CALL `pilihSediaan_unit_Now_retur`(:var_unit, :var_a) "_s,
                                         P_pilihSediaan_unit_Now.columns, Proc::Repeat::Read};

// Lists all seventeen Procs defined above.
QList<const Proc*> pilihProcs()
{
    return {&P_pilihJenis,
            &P_pilihSatuan,
            &P_pilihProgram,
            &P_pilihRole,
            &P_pilihPrincipal,
            &P_pilihPBF,
            &P_pilihSpecimen,
            &P_unit_pi_tampildata,
            &P_unit_su_tampildata,
            &P_unit_su2_tampildata,
            &P_unit_i_tampildata,
            &P_unit_i_tujuan_tampildata,
            &P_unit_s_tampildata,
            &P_unit_ie_tampildata,
            &P_pilihSediaan,
            &P_pilihSediaan_unit_Now,
            &P_pilihSediaan_unit_Now_retur};
}

} // namespace calls
