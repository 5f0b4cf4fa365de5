/*
 * Wraps the procedures that add, remove and look up the codes carried by a preparation, and the
 * one that answers with its shelf labels. Each function pairs its Proc with named arguments. None
 * of these Procs passes a Repeat flag, and sediaanKodeProcs returns all four.
 */
#include "data/calls/SediaanKode.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_sediaan_kode_tambah{u"CALL `sediaan_kode_tambah`(:var_sed, :var_kode, :var_admin) "_s, {}};
const Proc P_sediaan_kode_hapus{u"CALL `sediaan_kode_hapus`(:var_kode, :var_admin) "_s, {}};
const Proc P_sediaan_cari_kode{u"CALL `sediaan_cari_kode`(:var_kode) "_s,
                               {u"sed_uuid"_s, u"sed_nama"_s, u"satuan_nama"_s, u"kode_kode"_s, u"kode_jenis"_s}};

// Takes the admin alongside the preparation and the unit, and declares the nine label columns.
const Proc P_labelrak_cetak{u"CALL `labelrak_cetak`(:var_sed_uuid, :var_unit_uuid, :var_admin) "_s,
                            {u"unit_nama"_s, u"sed_nama"_s, u"sed_satuan"_s, u"sed_gtin"_s, u"sed_batch"_s, u"sed_ed"_s,
                             u"sed_ed_iso"_s, u"jumlah_stok"_s, u"tanggal_cetak"_s}};

Call labelrak_cetak(const QString& sedUuid, const QString& unitUuid, const QString& admin)
{
    return {&P_labelrak_cetak, {{u"var_sed_uuid"_s, sedUuid}, {u"var_unit_uuid"_s, unitUuid}, {u"var_admin"_s, admin}}};
}

// The placeholder is :var_sed rather than :var_sed_uuid, and the key here matches it.
Call sediaan_kode_tambah(const QString& sediaanUuid, const QString& kode, const QString& admin)
{
    return {&P_sediaan_kode_tambah, {{u"var_sed"_s, sediaanUuid}, {u"var_kode"_s, kode}, {u"var_admin"_s, admin}}};
}

Call sediaan_kode_hapus(const QString& kode, const QString& admin)
{
    return {&P_sediaan_kode_hapus, {{u"var_kode"_s, kode}, {u"var_admin"_s, admin}}};
}

Call sediaan_cari_kode(const QString& kode)
{
    return {&P_sediaan_cari_kode, {{u"var_kode"_s, kode}}};
}

// Returns all four Procs of this file, P_labelrak_cetak included.
QList<const Proc*> sediaanKodeProcs()
{
    return {&P_sediaan_kode_tambah, &P_sediaan_kode_hapus, &P_sediaan_cari_kode, &P_labelrak_cetak};
}

} // namespace calls
