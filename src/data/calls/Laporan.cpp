/*
 * Describes the monthly reports, the date-range reports, the stock-card ledger and the two
 * procurement-plan queries, and builds the Call for each. The monthly and range reports each share
 * one generic builder that takes the descriptor to run, so the caller picks a report by passing
 * its Proc. laporan_periodik checks the descriptor's own placeholders to decide whether to bind
 * the unit. Several reports reuse the shared column lists in the anonymous namespace. Every
 * descriptor here is marked Proc::Repeat::Read.
 */
#include "data/calls/Laporan.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

namespace {
// The fields each report's layout is designed against.
const QStringList kPenggunaan = {u"sed_index"_s,     u"trans_unit"_s,       u"trans_jenis"_s, u"sed_uuid"_s,
                                 u"sed_nama"_s,      u"sed_qty"_s,          u"sed_batch"_s,   u"sed_ed"_s,
                                 u"trans_date"_s,    u"trans_sumberdana"_s, u"dana_nama"_s,   u"tanggal_awal"_s,
                                 u"tanggal_akhir"_s, u"unit_nama"_s};
// Shared by P_laporan_bulanan_narkotika and P_laporan_bulanan_psikotropika, so those two
// procedures must return the same columns.
const QStringList kGolongan = {u"sed_uuid"_s,       u"sed_nama"_s,       u"satuan_nama"_s, u"sed_qty_awal"_s,
                               u"sed_qty_masuk"_s,  u"sed_qty_total1"_s, u"masuk_dari"_s,  u"sed_qty_keluar"_s,
                               u"sed_qty_total2"_s, u"keluar_untuk"_s,   u"bulan"_s,       u"tahun"_s};
} // namespace

const Proc P_laporan_bulanan_persediaan{u"CALL `laporan_bulanan_persediaan`(:var_periode) "_s,
                                        {u"sed_index"_s, u"sed_uuid"_s, u"satuan_nama"_s, u"sed_nama"_s, u"sed_batch"_s,
                                         u"sed_ed"_s, u"tanggal_dokumen"_s, u"qty_if"_s, u"qty_bantarwangi"_s,
                                         u"qty_cikarangsa"_s, u"qty_dukuhlara"_s, u"qty_embungsari"_s,
                                         u"qty_gunungtara"_s, u"qty_jatimerak"_s, u"qty_bkpm"_s, u"qty_lain"_s,
                                         u"qty_total"_s, u"tanggal_dokumen_awal"_s, u"tanggal_dokumen_akhir"_s},
                                        Proc::Repeat::Read};
// The shared lists are defined above their users in this file. Objects in one translation unit are
// initialised in order, so moving the lists below would hand these Procs lists that are not yet
// constructed.
const Proc P_laporan_bulanan_buku_penerimaan{u"CALL `laporan_bulanan_buku_penerimaan`(:var_periode) "_s, kPenggunaan,
                                             Proc::Repeat::Read};
// Has its own column list with prices and sumberdana, rather than kPenggunaan.
const Proc P_laporan_bulanan_buku_pengeluaran{u"CALL `laporan_bulanan_buku_pengeluaran`(:var_periode) "_s,
                                              {u"sed_index"_s, u"trans_jenis"_s, u"sed_nama"_s, u"sed_qty"_s,
                                               u"sed_batch"_s, u"sed_satuan"_s, u"sed_hargaperolehan"_s,
                                               u"jumlah_harga"_s, u"sed_ed"_s, u"tanggal_transaksi"_s, u"unit_nama"_s,
                                               u"sumberdana"_s, u"tanggal_akhir_formatted"_s},
                                              Proc::Repeat::Read};
const Proc P_laporan_bulanan_ketersediaan{u"CALL `laporan_bulanan_ketersediaan`(:var_periode) "_s,
                                          {u"sed_uuid"_s, u"sed_nama"_s, u"sisa"_s, u"jumlah2"_s, u"jumlah1"_s,
                                           u"jumlah0"_s, u"jumlah"_s, u"rerata"_s, u"persediaan"_s,
                                           u"tanggal0_formatted"_s, u"tanggal1_formatted"_s, u"tanggal2_formatted"_s},
                                          Proc::Repeat::Read};
const Proc P_laporan_bulanan_penggunaan_obat_program{u"CALL `laporan_bulanan_penggunaan_obat_program`(:var_periode) "_s,
                                                     {u"sed_index"_s, u"sed_uuid"_s, u"sed_nama"_s, u"program_nama"_s,
                                                      u"trans_sumberdana"_s, u"dana_nama"_s, u"sed_batch"_s,
                                                      u"jumlah"_s, u"satuan_nama"_s, u"sed_ed"_s, u"sed_ed_formatted"_s,
                                                      u"tanggal_dokumen"_s, u"bulan_dokumen"_s},
                                                     Proc::Repeat::Read};
const Proc P_laporan_bulanan_narkotika{u"CALL `laporan_bulanan_narkotika`(:var_periode) "_s, kGolongan,
                                       Proc::Repeat::Read};
const Proc P_laporan_bulanan_psikotropika{u"CALL `laporan_bulanan_psikotropika`(:var_periode) "_s, kGolongan,
                                          Proc::Repeat::Read};

// The range reports name their date placeholders tanggal_awal and tanggal_akhir, without the var_
// prefix. laporan_periodik binds exactly these names.
const Proc P_laporan_periodik_penggunaan{
    u"CALL `laporan_periodik_penggunaan`(:var_unit, :tanggal_awal, :tanggal_akhir) "_s, kPenggunaan,
    Proc::Repeat::Read};
const Proc P_laporan_periodik_transaksi{
    u"CALL `laporan_periodik_transaksi`(:var_unit, :tanggal_awal, :tanggal_akhir) "_s, kPenggunaan, Proc::Repeat::Read};
// This is the only range report without :var_unit, so laporan_periodik leaves the unit out for it.
// Its column list holds every kPenggunaan name plus jumlah, sed_hargaperolehan and jumlah_harga.
const Proc P_laporan_periodik_sediaan_expired{
    u"CALL `laporan_periodik_sediaan_expired`(:tanggal_awal, :tanggal_akhir) "_s,
    {u"sed_index"_s, u"trans_unit"_s, u"trans_jenis"_s, u"sed_uuid"_s, u"sed_nama"_s, u"sed_qty"_s, u"sed_batch"_s,
     u"sed_ed"_s, u"trans_date"_s, u"trans_sumberdana"_s, u"dana_nama"_s, u"unit_nama"_s, u"jumlah"_s,
     u"sed_hargaperolehan"_s, u"jumlah_harga"_s, u"tanggal_awal"_s, u"tanggal_akhir"_s},
    Proc::Repeat::Read};
const Proc P_laporan_periodik_transfer{u"CALL `laporan_periodik_transfer`(:var_unit, :tanggal_awal, :tanggal_akhir) "_s,
                                       kPenggunaan, Proc::Repeat::Read};

// This is the only descriptor in this file that takes the admin as well as the two keys. Its
// thirty-nine columns are the ledger's.
const Proc P_kartustok_cetak{u"CALL `kartustok_cetak`(:var_sed_uuid, :var_unit_uuid, :var_admin) "_s,
                             {u"transd_uuid"_s,
                              u"trans_uuid"_s,
                              u"trans_unit"_s,
                              u"trans_sumberdana"_s,
                              u"trans_date"_s,
                              u"unit_nama"_s,
                              u"trans_no"_s,
                              u"trans_keterangan"_s,
                              u"entitas_sumber"_s,
                              u"sed_nama"_s,
                              u"sed_jenis"_s,
                              u"sed_satuan"_s,
                              u"sed_batch"_s,
                              u"sed_ed"_s,
                              u"sed_hargasatuan"_s,
                              u"atribusi"_s,
                              u"sed_qty"_s,
                              u"sed_hargafaktur"_s,
                              u"persen_atribusi"_s,
                              u"sed_atribusi"_s,
                              u"sed_hargaperolehan"_s,
                              u"sed_hargatotal"_s,
                              u"jumlah_nominal"_s,
                              u"pbf_nama"_s,
                              u"prcp_nama"_s,
                              u"dana_nama"_s,
                              u"jenis_trans"_s,
                              u"status_transaksi"_s,
                              u"tanggal_proses2"_s,
                              u"judul_laporan"_s,
                              u"trans_jenis"_s,
                              u"sed_uuid"_s,
                              u"sed_qty_p"_s,
                              u"sed_qty_m"_s,
                              u"jenis_transaksi"_s,
                              u"tanggal_transaksi"_s,
                              u"tanggal_expired"_s,
                              u"saldo"_s,
                              u"sed_gtin"_s},
                             Proc::Repeat::Read};

// The plain plan and the corrected plan take the same four placeholders. This lets rko_ratarata
// swap descriptors without changing its bindings.
const Proc P_rko_ratarata{u"CALL `rko_ratarata`(:var_tahun, :var_bulan, :var_buffer, :var_leadtime) "_s,
                          {u"sed_nama"_s, u"satuan_nama"_s, u"stok_awal"_s, u"jumlah_pemakaian"_s,
                           u"jumlah_transaksi"_s, u"jumlah_bulan"_s, u"ratarata_pemakaian"_s,
                           u"ratarata_pemakaian_x12"_s, u"jumlah_buffer"_s, u"jumlah_leadtime"_s, u"kebutuhan"_s,
                           u"pengadaan_formatted"_s, u"sed_uuid"_s, u"pengadaan"_s},
                          Proc::Repeat::Read};

// Adds stok_kadaluarsa, stok_terpakai and bulan_berstok to the plain plan's columns. Code reading
// these must know which descriptor produced the rows.
const Proc P_rko_ratarata_koreksi{
    u"CALL `rko_ratarata_koreksi`(:var_tahun, :var_bulan, :var_buffer, :var_leadtime) "_s,
    {u"sed_nama"_s, u"satuan_nama"_s, u"stok_awal"_s, u"stok_kadaluarsa"_s, u"stok_terpakai"_s, u"jumlah_pemakaian"_s,
     u"jumlah_transaksi"_s, u"jumlah_bulan"_s, u"bulan_berstok"_s, u"ratarata_pemakaian"_s, u"ratarata_pemakaian_x12"_s,
     u"jumlah_buffer"_s, u"jumlah_leadtime"_s, u"kebutuhan"_s, u"pengadaan_formatted"_s, u"sed_uuid"_s, u"pengadaan"_s},
    Proc::Repeat::Read};

// Fits any descriptor whose only placeholder is :var_periode. The Call always carries just
// var_periode, whichever Proc is passed.
Call laporan_bulanan(const Proc& proc, const QString& periode)
{
    return {&proc, {{u"var_periode"_s, periode}}};
}

Call laporan_periodik(const Proc& proc, const QString& unit, const QString& awal, const QString& akhir)
{
    // The dates always go in. For P_laporan_periodik_sediaan_expired, whose params() lacks
    // var_unit, the Call gets only the two dates and the unit argument is dropped. The other three
    // range reports also get var_unit.
    Params params{{u"tanggal_awal"_s, awal}, {u"tanggal_akhir"_s, akhir}};
    if (proc.params().contains(u"var_unit"_s))
        params.append({u"var_unit"_s, unit});
    return {&proc, params};
}

Call kartustok_cetak(const QString& sedUuid, const QString& unitUuid, const QString& admin)
{
    return {&P_kartustok_cetak,
            {{u"var_sed_uuid"_s, sedUuid}, {u"var_unit_uuid"_s, unitUuid}, {u"var_admin"_s, admin}}};
}

// koreksi only chooses the descriptor. With koreksi true, the same tahun, bulan, buffer and
// leadtime strings go to rko_ratarata_koreksi instead of rko_ratarata.
Call rko_ratarata(const QString& tahun, const QString& bulan, const QString& buffer, const QString& leadtime,
                  bool koreksi)
{
    return {
        koreksi ? &P_rko_ratarata_koreksi : &P_rko_ratarata,
        {{u"var_tahun"_s, tahun}, {u"var_bulan"_s, bulan}, {u"var_buffer"_s, buffer}, {u"var_leadtime"_s, leadtime}}};
}

// Lists all fourteen descriptors so findBySql can map their SQL back. The monthly and range
// descriptors also serve as the proc argument of the generic builders.
QList<const Proc*> laporanProcs()
{
    return {&P_laporan_bulanan_persediaan,
            &P_laporan_bulanan_buku_penerimaan,
            &P_laporan_bulanan_buku_pengeluaran,
            &P_laporan_bulanan_ketersediaan,
            &P_laporan_bulanan_penggunaan_obat_program,
            &P_laporan_bulanan_narkotika,
            &P_laporan_bulanan_psikotropika,
            &P_laporan_periodik_penggunaan,
            &P_laporan_periodik_transaksi,
            &P_laporan_periodik_sediaan_expired,
            &P_laporan_periodik_transfer,
            &P_kartustok_cetak,
            &P_rko_ratarata,
            &P_rko_ratarata_koreksi};
}

} // namespace calls
