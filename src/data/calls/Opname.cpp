/*
 * Catalogues the procedures of a counted stock take and builds their Calls. opname_hitung_mulai()
 * starts a count, and its Query reads the new count's key from the first row. That key then serves
 * as `var_hitung` for the detail, entry, found-batch, finish and cancel calls. Only the listing
 * and the detail are Read. Quantity entry is Idempotent. Start, add, finish and cancel give no
 * Repeat, so they default to Once and are never resent.
 */
#include "data/calls/Opname.h"

#include "data/ResultSet.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

// Only `hitung_uuid` is read, and only from the first row, by the Query below.
const Proc P_opname_hitung_mulai{u"CALL `opname_hitung_mulai`(:var_unit, :var_admin) "_s, {u"hitung_uuid"_s}};
const Proc P_opname_hitung_tampildata{u"CALL `opname_hitung_tampildata`(:var_unit) "_s,
                                      {u"hitung_uuid"_s, u"hitung_nomor"_s, u"mulai_formatted"_s, u"tutup_formatted"_s,
                                       u"hitung_status"_s, u"hitung_status_formatted"_s, u"jumlah_baris"_s,
                                       u"jumlah_terhitung"_s, u"tanggal_mulai"_s},
                                      Proc::Repeat::Read};
const Proc P_opname_hitung_detail{u"CALL `opname_hitung_detail`(:var_hitung) "_s,
                                  {u"hb_uuid"_s, u"sed_uuid"_s, u"sed_nama"_s, u"jenis_nama"_s, u"satuan_nama"_s,
                                   u"sed_batch"_s, u"sed_ed"_s, u"expired"_s, u"jumlah_snapshot"_s, u"jumlah_hitung"_s,
                                   u"mutasi"_s, u"selisih"_s, u"harga_satuan"_s, u"nilai_selisih"_s, u"temuan"_s,
                                   u"hitung_status"_s},
                                  Proc::Repeat::Read};
// entering a quantity twice enters it once
const Proc P_opname_hitung_isi{
    u"CALL `opname_hitung_isi`(:var_hitung, :var_sed, :var_batch, :var_jumlah, :var_admin) "_s,
    {},
    Proc::Repeat::Idempotent};
// No Repeat is given, so it is Once: resending after a lost answer could record the found batch a
// second time.
const Proc P_opname_hitung_tambah{
    u"CALL `opname_hitung_tambah`(:var_hitung, :var_sed, :var_batch, :var_ed, :var_jumlah, :var_admin) "_s, {}};
const Proc P_opname_hitung_selesai{u"CALL `opname_hitung_selesai`(:var_hitung, :var_admin) "_s, {}};
const Proc P_opname_hitung_batal{u"CALL `opname_hitung_batal`(:var_hitung, :var_admin) "_s, {}};

// An empty result gives an empty QString, so an empty key means the start returned no row. Rows
// after the first are ignored.
Query<QString> opname_hitung_mulai(const QString& unit, const QString& admin)
{
    return {{&P_opname_hitung_mulai, {{u"var_unit"_s, unit}, {u"var_admin"_s, admin}}},
            [](const ResultSet& r) { return r.rowCount() > 0 ? r.value(0, u"hitung_uuid"_s) : QString(); }};
}

Call opname_hitung_tampildata(const QString& unit)
{
    return {&P_opname_hitung_tampildata, {{u"var_unit"_s, unit}}};
}

Call opname_hitung_detail(const QString& hitung)
{
    return {&P_opname_hitung_detail, {{u"var_hitung"_s, hitung}}};
}

// Parameters are bound by name, so their order in Params need not match the placeholders' order.
Call opname_hitung_isi(const QString& hitung, const QString& sediaan, const QString& batch, const QString& jumlah,
                       const QString& admin)
{
    return {&P_opname_hitung_isi,
            {{u"var_hitung"_s, hitung},
             {u"var_sed"_s, sediaan},
             {u"var_batch"_s, batch},
             {u"var_jumlah"_s, jumlah},
             {u"var_admin"_s, admin}}};
}

// `t.ed` is bound as given, so an empty string, meaning no expiry, reaches the procedure
// unchanged.
Call opname_hitung_tambah(const BatchTemuan& t)
{
    return {&P_opname_hitung_tambah,
            {{u"var_hitung"_s, t.hitung},
             {u"var_sed"_s, t.sediaan},
             {u"var_batch"_s, t.batch},
             {u"var_ed"_s, t.ed},
             {u"var_jumlah"_s, t.jumlah},
             {u"var_admin"_s, t.admin}}};
}

// Once: finishing books the differences, so it is never sent a second time.
Call opname_hitung_selesai(const QString& hitung, const QString& admin)
{
    return {&P_opname_hitung_selesai, {{u"var_hitung"_s, hitung}, {u"var_admin"_s, admin}}};
}

Call opname_hitung_batal(const QString& hitung, const QString& admin)
{
    return {&P_opname_hitung_batal, {{u"var_hitung"_s, hitung}, {u"var_admin"_s, admin}}};
}

// Lists the seven Procs defined above, in declaration order.
QList<const Proc*> opnameProcs()
{
    return {&P_opname_hitung_mulai,  &P_opname_hitung_tampildata, &P_opname_hitung_detail, &P_opname_hitung_isi,
            &P_opname_hitung_tambah, &P_opname_hitung_selesai,    &P_opname_hitung_batal};
}

} // namespace calls
