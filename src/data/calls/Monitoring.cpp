/*
 * Defines the procedures behind the stock opname listing and live stock monitoring, and builds the
 * Calls that run them. Each Proc pairs its CALL text with the columns read from it and is marked
 * Read, so it may be sent again when a server goes away or a conflict rolls the call back.
 * monitoring() chooses a procedure by mode through monitoringProc() and binds `var_index` only
 * when that procedure has placeholders. monitoringProcs() gathers the six Procs for the catalogue.
 */
#include "data/calls/Monitoring.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_stok_opname_tampildata{u"CALL `stok_opname_tampildata`(:var_periode, :var_unit) "_s,
                                    {u"nomorurut"_s,
                                     u"sed_index"_s,
                                     u"sed_nama"_s,
                                     u"jenis_nama"_s,
                                     u"sed_qty_formatted"_s,
                                     u"satuan_nama"_s,
                                     u"sed_hargaperolehan_formatted"_s,
                                     u"harga_total_formatted"_s,
                                     u"sed_batch"_s,
                                     u"dana_nama"_s,
                                     u"expired"_s,
                                     u"sed_qty"_s,
                                     u"sed_hargaperolehan"_s,
                                     u"harga_total"_s,
                                     u"total_sediaan"_s,
                                     u"total_sediaan_expired"_s,
                                     u"stok_opname_status_formatted"_s,
                                     u"periode_formatted"_s,
                                     u"nama_unit"_s,
                                     u"tanggal_opname"_s},
                                    Proc::Repeat::Read};

namespace {
// Shared by the four live procedures, so the grid reads the same columns whether it shows the
// stock or the expiring batches. A column added here is expected from all four procedures.
const QStringList kLiveColumns = {u"sed_nama"_s,       u"sed_batch"_s,       u"expired"_s,        u"qty_total"_s,
                                  u"qty_if"_s,         u"qty_bantarwangi"_s, u"qty_cikarangsa"_s, u"qty_dukuhlara"_s,
                                  u"qty_embungsari"_s, u"qty_gunungtara"_s,  u"qty_jatimerak"_s,  u"qty_bkpm"_s};
}

// Has no placeholders, so params() is empty and monitoring() sends this call without `var_index`.
const Proc P_monitoring_stok_gudang_live{u"CALL `monitoring_stok_gudang_live`() "_s, kLiveColumns, Proc::Repeat::Read};
const Proc P_monitoring_stok_persediaan_live{u"CALL `monitoring_stok_persediaan_live`() "_s, kLiveColumns,
                                             Proc::Repeat::Read};
// Its single `var_index` placeholder is what makes monitoring() bind the index for the expired
// modes.
const Proc P_monitoring_Expired_gudang_live{u"CALL `monitoring_Expired_gudang_live`(:var_index) "_s, kLiveColumns,
                                            Proc::Repeat::Read};
const Proc P_monitoring_Expired_persediaan_live{u"CALL `monitoring_Expired_persediaan_live`(:var_index) "_s,
                                                kLiveColumns, Proc::Repeat::Read};
const Proc P_monitoring_sediaanmasuk{u"CALL `monitoring_sediaanmasuk`(:var_keyword) "_s,
                                     {u"sed_nama"_s, u"sed_batch"_s, u"sed_expired"_s, u"qty_formatted"_s,
                                      u"hargasatuan_formatted"_s, u"atribusi_formatted"_s,
                                      u"hargaperolehan_formatted"_s, u"dana_nama"_s},
                                     Proc::Repeat::Read};

Call stok_opname_tampildata(const QString& periode, const QString& unit)
{
    return {&P_stok_opname_tampildata, {{u"var_periode"_s, periode}, {u"var_unit"_s, unit}}};
}

// Exact, case-sensitive comparison. Any other string, including an empty one, returns nullptr.
// Example: "stok_gudang_expired" returns P_monitoring_Expired_gudang_live.
const Proc* monitoringProc(const QString& jenis)
{
    if (jenis == u"stok_gudang")
        return &P_monitoring_stok_gudang_live;
    if (jenis == u"stok_persediaan")
        return &P_monitoring_stok_persediaan_live;
    if (jenis == u"stok_gudang_expired")
        return &P_monitoring_Expired_gudang_live;
    if (jenis == u"stok_persediaan_expired")
        return &P_monitoring_Expired_persediaan_live;
    return nullptr;
}

// Trace: "stok_gudang" with index "3" gives empty params, so the index is dropped;
// "stok_persediaan_expired" with "0" gives {{"var_index", "0"}}. An unknown mode gives {nullptr,
// {}}. `p` is tested before params() so a null procedure is never dereferenced.
Call monitoring(const QString& jenis, const QString& index)
{
    const Proc* p = monitoringProc(jenis);
    Params params;
    if (p && !p->params().isEmpty())
        params = {{u"var_index"_s, index}};
    return {p, params};
}

Call monitoring_sediaanmasuk(const QString& keyword)
{
    return {&P_monitoring_sediaanmasuk, {{u"var_keyword"_s, keyword}}};
}

// Lists each of the six Procs defined above, once apiece.
QList<const Proc*> monitoringProcs()
{
    return {
        &P_stok_opname_tampildata,         &P_monitoring_stok_gudang_live,        &P_monitoring_stok_persediaan_live,
        &P_monitoring_Expired_gudang_live, &P_monitoring_Expired_persediaan_live, &P_monitoring_sediaanmasuk};
}

} // namespace calls
