/*
 * Defines two print procedures for a transaction and builds their Calls. Both share one column
 * list and take the transaction key as `var_uuid`. Both are marked Read, so they may be resent.
 */
#include "data/calls/Reports.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

namespace {

// Shared by both print procedures, so either one's rows are read through the same columns.
const QStringList kSbbkColumns = {
    u"sed_nama"_s,          u"sed_qty"_s,           u"satuan_nama"_s,     u"sed_dosis"_s,
    u"sed_batch"_s,         u"harga_satuan"_s,      u"harga_total"_s,     u"sed_ed"_s,
    u"sed_ed_formatted1"_s, u"sed_ed_formatted2"_s, u"dana_nama"_s,       u"jenis_nama"_s,
    u"nama_unit"_s,         u"nama_unit_tujuan"_s,  u"nomor_transaksi"_s, u"tanggal_transaksi"_s};

} // namespace

const Proc P_cetak_sbbk_master{u"CALL `cetak_sbbk_master`(:var_uuid) "_s, kSbbkColumns, Proc::Repeat::Read};
const Proc P_cetak_sbbk_scoring{u"CALL `cetak_sbbk_scoring`(:var_uuid) "_s, kSbbkColumns, Proc::Repeat::Read};

Call cetak_sbbk_master(const QString& transUuid)
{
    return {&P_cetak_sbbk_master, {{u"var_uuid"_s, transUuid}}};
}

Call cetak_sbbk_scoring(const QString& transUuid)
{
    return {&P_cetak_sbbk_scoring, {{u"var_uuid"_s, transUuid}}};
}

// Lists both print Procs.
QList<const Proc*> reportProcs()
{
    return {&P_cetak_sbbk_master, &P_cetak_sbbk_scoring};
}

} // namespace calls
