/*
 * Describes the audit-trail and recall procedures and builds the Call for each. Each builder binds
 * the caller's strings, unchanged, under the placeholder names of its descriptor's SQL. Empty
 * filters therefore reach the procedure as empty strings.
 */
#include "data/calls/Jejak.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_audit_tampildata{u"CALL `audit_tampildata`(:var_tabel, :var_user, :var_awal, :var_akhir) "_s,
                              {u"audit_id"_s, u"audit_waktu"_s, u"user_nip"_s, u"user_nama"_s, u"audit_tabel"_s,
                               u"audit_kunci"_s, u"audit_aksi"_s, u"audit_lama"_s, u"audit_baru"_s},
                              Proc::Repeat::Read};
const Proc P_audit_dokumen{u"CALL `audit_dokumen`(:var_uuid) "_s,
                           {u"audit_waktu"_s, u"user_nip"_s, u"user_nama"_s, u"audit_tabel"_s, u"audit_kunci"_s,
                            u"audit_aksi"_s, u"audit_lama"_s, u"audit_baru"_s},
                           Proc::Repeat::Read};
// The two recall writes list no result columns and omit Proc::Repeat::Read, unlike every query in
// this file.
const Proc P_recall_tambah{u"CALL `recall_tambah`(:var_sed, :var_batch, :var_alasan, :var_admin) "_s, {}};
const Proc P_recall_hapus{u"CALL `recall_hapus`(:var_recall, :var_admin) "_s, {}};
const Proc P_recall_tampildata{u"CALL `recall_tampildata`(:var_cari) "_s,
                               {u"recall_uuid"_s, u"sed_uuid"_s, u"sed_nama"_s, u"sed_batch"_s, u"recall_alasan"_s,
                                u"recall_status"_s, u"user_nama"_s, u"recall_created_at"_s, u"dicabut_nama"_s,
                                u"recall_dicabut_at"_s, u"jumlah_stok"_s},
                               Proc::Repeat::Read};
// recall_sebaran and recall_mutasi take the recall's own key, not a preparation or batch;
// recall_unit takes a unit instead.
const Proc P_recall_sebaran{
    u"CALL `recall_sebaran`(:var_recall) "_s,
    {u"unit_uuid"_s, u"unit_nama"_s, u"unit_jenis"_s, u"unit_alamat"_s, u"jumlah_stok"_s, u"ed_formatted"_s},
    Proc::Repeat::Read};
const Proc P_recall_mutasi{
    u"CALL `recall_mutasi`(:var_recall) "_s,
    {u"ks_date"_s, u"unit_nama"_s, u"ks_jenis"_s, u"ks_masuk"_s, u"ks_keluar"_s, u"unit_lawan"_s},
    Proc::Repeat::Read};
const Proc P_recall_unit{u"CALL `recall_unit`(:var_unit) "_s,
                         {u"recall_uuid"_s, u"sed_nama"_s, u"sed_batch"_s, u"recall_alasan"_s, u"jumlah_stok"_s},
                         Proc::Repeat::Read};

// All four values are passed through as given; nothing here parses a date or fills an empty
// filter.
Call audit_tampildata(const QString& tabel, const QString& user, const QString& awal, const QString& akhir)
{
    return {&P_audit_tampildata,
            {{u"var_tabel"_s, tabel}, {u"var_user"_s, user}, {u"var_awal"_s, awal}, {u"var_akhir"_s, akhir}}};
}

Call audit_dokumen(const QString& uuid)
{
    return {&P_audit_dokumen, {{u"var_uuid"_s, uuid}}};
}

// The bound names are the SQL placeholders without their colon: var_sed, var_batch, var_alasan and
// var_admin.
Call recall_tambah(const QString& sed, const QString& batch, const QString& alasan, const QString& admin)
{
    return {&P_recall_tambah,
            {{u"var_sed"_s, sed}, {u"var_batch"_s, batch}, {u"var_alasan"_s, alasan}, {u"var_admin"_s, admin}}};
}

Call recall_hapus(const QString& recall, const QString& admin)
{
    return {&P_recall_hapus, {{u"var_recall"_s, recall}, {u"var_admin"_s, admin}}};
}

Call recall_tampildata(const QString& cari)
{
    return {&P_recall_tampildata, {{u"var_cari"_s, cari}}};
}

Call recall_sebaran(const QString& recall)
{
    return {&P_recall_sebaran, {{u"var_recall"_s, recall}}};
}

Call recall_mutasi(const QString& recall)
{
    return {&P_recall_mutasi, {{u"var_recall"_s, recall}}};
}

Call recall_unit(const QString& unit)
{
    return {&P_recall_unit, {{u"var_unit"_s, unit}}};
}

// Lists all eight descriptors for calls::all(); an audit or recall procedure must be added here
// before findBySql can map its SQL back.
QList<const Proc*> jejakProcs()
{
    return {&P_audit_tampildata,  &P_audit_dokumen,  &P_recall_tambah, &P_recall_hapus,
            &P_recall_tampildata, &P_recall_sebaran, &P_recall_mutasi, &P_recall_unit};
}

} // namespace calls
