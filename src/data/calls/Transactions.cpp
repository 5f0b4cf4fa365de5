/*
 * Builds the calls for transaction headers and lines: reading and changing the status; adding,
 * changing, deleting and listing headers; listing, fetching, adding, changing and deleting lines;
 * and the approvals of a header. Each Proc holds one stored procedure call. The functions fill its
 * placeholders from their arguments, turning QDate values into text through Formats. lineParams
 * shares the ten line values between adding and changing a line. Only trans_master_cekstatus is a
 * Query. transactionProcs returns every Proc of the file.
 */
#include "data/calls/Transactions.h"

#include "data/Formats.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_trans_master_cekstatus{
    u"CALL `trans_master_cekstatus`(:trans_uuid) "_s, {u"trans_status"_s}, Proc::Repeat::Read};
const Proc P_trans_master_updatestatus{
    u"CALL `trans_master_updatestatus`(:var_uuid, :var_index, :var_admin) "_s, {}, Proc::Repeat::Idempotent};
const Proc P_trans_master_ambildata{u"CALL `trans_master_ambildata`(:var_uuid) "_s,
                                    {u"trans_uuid"_s, u"trans_date"_s, u"trans_no"_s, u"trans_keterangan"_s,
                                     u"xlabel"_s, u"trans_sumberdana"_s, u"unit_nama"_s},
                                    Proc::Repeat::Read};
// Writes that add, change or delete a header or line pass no Repeat flag; only the reads and the
// status update carry one.
const Proc P_transaksi_master_tambah{u"CALL `transaksi_master_tambah`(:var_jenis, :var_unit, :var_unit_tujuan, "
                                     u":var_sumberdana, :var_tanggal, :var_no, :var_keterangan, :var_admin) "_s,
                                     {}};
const Proc P_transaksi_master_ubah{u"CALL `transaksi_master_ubah`(:var_sumberdana, :var_tanggal, :var_no, "
                                   u":var_keterangan, :var_uuid, :var_admin) "_s,
                                   {}};
const Proc P_transaksi_master_hapus{u"CALL `transaksi_master_hapus`(:var_uuid, :var_admin) "_s, {}};
// The three header listings give an empty column list, unlike the other reads here. They differ
// only in whether they filter by unit and by status.
const Proc P_transaksi_master_tampildata{
    u"CALL `transaksi_master_tampildata`(:var_jenis,:var_unit,:var_dstart,:var_dend) "_s, {}, Proc::Repeat::Read};
const Proc P_transaksi_master_tampildata_allunit{
    u"CALL `transaksi_master_tampildata_allunit`(:var_jenis,:var_dstart,:var_dend) "_s, {}, Proc::Repeat::Read};
const Proc P_transaksi_master_tampildata_transfermasuk{
    u"CALL `transaksi_master_tampildata_transfermasuk`(:var_jenis,:var_unit,:var_status,:var_dstart,:var_dend) "_s,
    {},
    Proc::Repeat::Read};
// Names a single column, jumlah_nominal.
const Proc P_transaksi_detail_tampildata{
    u"CALL `transaksi_detail_tampildata`(:var_trans) "_s, {u"jumlah_nominal"_s}, Proc::Repeat::Read};
// Answers with both the names and the uuids of the sediaan, pbf and prcp, and with the expiry
// under ed_edit, so one row can fill a line's editor.
const Proc P_transaksi_detail_ambildata{u"CALL `transaksi_detail_ambildata`(:var_uuid) "_s,
                                        {u"transd_uuid"_s, u"sed_nama"_s, u"pbf_nama"_s, u"prcp_nama"_s, u"sed_uuid"_s,
                                         u"pbf_uuid"_s, u"prcp_uuid"_s, u"sed_batch"_s, u"sed_qty"_s, u"ed_edit"_s,
                                         u"sed_hargafaktur"_s, u"sed_hargaperolehan"_s, u"atribusi"_s,
                                         u"sed_atribusi"_s},
                                        Proc::Repeat::Read};
// Eleven placeholders: lineParams fills the first ten, and transaksi_detail_tambah appends
// :var_admin.
const Proc P_transaksi_detail_tambah{u"CALL `transaksi_detail_tambah`(:var_trans_uuid, :var_sed_uuid, :var_sumberdana, "
                                     u":var_pbf_uuid, :var_prcp_uuid, :var_sed_qty, :var_sed_batch, :var_sed_ed, "
                                     u":var_sed_hargasatuan, :var_atribusi, :var_admin) "_s,
                                     {}};
// The same ten line placeholders, followed by :var_transd_uuid and :var_admin, which
// transaksi_detail_ubah appends in that order.
const Proc P_transaksi_detail_ubah{u"CALL `transaksi_detail_ubah`(:var_trans_uuid, :var_sed_uuid, :var_sumberdana, "
                                   u":var_pbf_uuid, :var_prcp_uuid, :var_sed_qty, :var_sed_batch, :var_sed_ed, "
                                   u":var_sed_hargasatuan, :var_atribusi, :var_transd_uuid, :var_admin) "_s,
                                   {}};
const Proc P_transaksi_detail_hapus{u"CALL `transaksi_detail_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_scoring_persetujuan_tampildata{u"CALL `scoring_persetujuan_tampildata`(:var_uuid) "_s,
                                            {u"record_uuid"_s, u"sed_nama"_s, u"sed_qty"_s, u"satuan_nama"_s,
                                             u"sed_batch"_s, u"sed_hargaperolehan"_s, u"harga_total"_s, u"sed_ed"_s,
                                             u"harga_grandtotal"_s},
                                            Proc::Repeat::Read};

Query<QString> trans_master_cekstatus(const QString& transUuid)
{
    // With no row the result is an empty QString; otherwise trans_status of row 0, unchanged.
    return {{&P_trans_master_cekstatus, {{u"trans_uuid"_s, transUuid}}},
            [](const ResultSet& r) { return r.rowCount() > 0 ? r.value(0, u"trans_status"_s) : QString(); }};
}

Call trans_master_updatestatus(const QString& transUuid, const QString& index, const QString& admin)
{
    return {&P_trans_master_updatestatus,
            {{u"var_uuid"_s, transUuid}, {u"var_index"_s, index}, {u"var_admin"_s, admin}}};
}

Call trans_master_ambildata(const QString& transUuid)
{
    return {&P_trans_master_ambildata, {{u"var_uuid"_s, transUuid}}};
}

Call transaksi_master_tambah(const QString& jenis, const QString& unitUuid, const QString& unitTujuanUuid,
                             const TransHeader& header, const QString& admin)
{
    // header.tanggal goes through Formats::recordDate. The other header fields and unitTujuanUuid
    // go as given, so an empty unitTujuanUuid reaches the procedure as empty text.
    return {&P_transaksi_master_tambah,
            {{u"var_jenis"_s, jenis},
             {u"var_unit"_s, unitUuid},
             {u"var_unit_tujuan"_s, unitTujuanUuid},
             {u"var_sumberdana"_s, header.sumberdanaUuid},
             {u"var_tanggal"_s, Formats::recordDate(header.tanggal)},
             {u"var_no"_s, header.nomor},
             {u"var_keterangan"_s, header.keterangan},
             {u"var_admin"_s, admin}}};
}

Call transaksi_master_ubah(const QString& transUuid, const TransHeader& header, const QString& admin)
{
    // Sends the same header fields as transaksi_master_tambah, in the procedure's order, with the
    // transaction's uuid after the description rather than first. Kind and units are not sent, so
    // this call cannot change them.
    return {&P_transaksi_master_ubah,
            {{u"var_sumberdana"_s, header.sumberdanaUuid},
             {u"var_tanggal"_s, Formats::recordDate(header.tanggal)},
             {u"var_no"_s, header.nomor},
             {u"var_keterangan"_s, header.keterangan},
             {u"var_uuid"_s, transUuid},
             {u"var_admin"_s, admin}}};
}

Call transaksi_master_hapus(const QString& transUuid, const QString& admin)
{
    return {&P_transaksi_master_hapus, {{u"var_uuid"_s, transUuid}, {u"var_admin"_s, admin}}};
}

Call transaksi_master_tampildata(const QString& jenis, const QString& unitUuid, const QDate& from, const QDate& to)
{
    // from and to become the range bounds through Formats::rangeStart and Formats::rangeEnd, so a
    // single day is asked for by passing the same date twice.
    return {&P_transaksi_master_tampildata,
            {{u"var_jenis"_s, jenis},
             {u"var_unit"_s, unitUuid},
             {u"var_dstart"_s, Formats::rangeStart(from)},
             {u"var_dend"_s, Formats::rangeEnd(to)}}};
}

Call transaksi_master_tampildata_allunit(const QString& jenis, const QDate& from, const QDate& to)
{
    // Has no unit placeholder and uses the same date bounds as transaksi_master_tampildata.
    return {&P_transaksi_master_tampildata_allunit,
            {{u"var_jenis"_s, jenis},
             {u"var_dstart"_s, Formats::rangeStart(from)},
             {u"var_dend"_s, Formats::rangeEnd(to)}}};
}

Call transaksi_master_tampildata_transfermasuk(const QString& jenis, const QString& unitUuid, const QString& status,
                                               const QDate& from, const QDate& to)
{
    // status is sent as given, alongside the unit and the same date bounds.
    return {&P_transaksi_master_tampildata_transfermasuk,
            {{u"var_jenis"_s, jenis},
             {u"var_unit"_s, unitUuid},
             {u"var_status"_s, status},
             {u"var_dstart"_s, Formats::rangeStart(from)},
             {u"var_dend"_s, Formats::rangeEnd(to)}}};
}

Call transaksi_detail_tampildata(const QString& transUuid)
{
    return {&P_transaksi_detail_tampildata, {{u"var_trans"_s, transUuid}}};
}

Call transaksi_detail_ambildata(const QString& lineUuid)
{
    return {&P_transaksi_detail_ambildata, {{u"var_uuid"_s, lineUuid}}};
}

Call scoring_persetujuan_tampildata(const QString& transUuid)
{
    return {&P_scoring_persetujuan_tampildata, {{u"var_uuid"_s, transUuid}}};
}

namespace {

// The ten values common to adding and changing a line, each TransLine field sent unchanged as
// text. The callers append var_admin and, for a change, var_transd_uuid.
Params lineParams(const TransLine& line)
{
    return {{u"var_trans_uuid"_s, line.transUuid},
            {u"var_sed_uuid"_s, line.sediaanUuid},
            {u"var_sumberdana"_s, line.sumberdanaUuid},
            {u"var_pbf_uuid"_s, line.pbfUuid},
            {u"var_prcp_uuid"_s, line.principalUuid},
            {u"var_sed_qty"_s, line.qty},
            {u"var_sed_batch"_s, line.batch},
            {u"var_sed_ed"_s, line.expiry},
            {u"var_sed_hargasatuan"_s, line.hargaSatuan},
            {u"var_atribusi"_s, line.atribusi}};
}

} // namespace

Call transaksi_detail_tambah(const TransLine& line, const QString& admin)
{
    Params p = lineParams(line);
    // Appends the admin after the ten line values, matching the last placeholder of
    // P_transaksi_detail_tambah.
    p.append({u"var_admin"_s, admin});
    return {&P_transaksi_detail_tambah, p};
}

Call transaksi_detail_ubah(const QString& lineUuid, const TransLine& line, const QString& admin)
{
    // Appends the line's own uuid and then the admin after the ten line values, the order in which
    // P_transaksi_detail_ubah lists them. line.transUuid still goes as :var_trans_uuid.
    Params p = lineParams(line);
    p.append({u"var_transd_uuid"_s, lineUuid});
    p.append({u"var_admin"_s, admin});
    return {&P_transaksi_detail_ubah, p};
}

Call transaksi_detail_hapus(const QString& lineUuid, const QString& admin)
{
    return {&P_transaksi_detail_hapus, {{u"var_uuid"_s, lineUuid}, {u"var_admin"_s, admin}}};
}

QList<const Proc*> transactionProcs()
{
    // Returns all 15 Procs of this file, P_scoring_persetujuan_tampildata included.
    return {&P_trans_master_cekstatus,
            &P_trans_master_updatestatus,
            &P_trans_master_ambildata,
            &P_transaksi_master_tambah,
            &P_transaksi_master_ubah,
            &P_transaksi_master_hapus,
            &P_transaksi_master_tampildata,
            &P_transaksi_master_tampildata_allunit,
            &P_transaksi_master_tampildata_transfermasuk,
            &P_transaksi_detail_tampildata,
            &P_transaksi_detail_ambildata,
            &P_transaksi_detail_tambah,
            &P_transaksi_detail_ubah,
            &P_transaksi_detail_hapus,
            &P_scoring_persetujuan_tampildata};
}

} // namespace calls
