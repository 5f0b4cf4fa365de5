/*
 * Builds the requests for daily usage, the LPLPO and verification. Each Proc below holds the text
 * of one stored procedure call, the columns it answers with and, for most, a Repeat flag. Each
 * function pairs one Proc with named values for its placeholders, and each key matches a
 * placeholder of that procedure's text. Functions returning Call leave the rows to whoever runs
 * them. Functions returning Query also carry a reader that turns the ResultSet into one value:
 * from row 0 when there is a row, and a fixed fallback when there is none. requestProcs returns
 * every Proc of the file as one list.
 */
#include "data/calls/Requests.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

namespace {
// Columns of an LPLPO header row, shared by lplpo_master_tampildata and
// scoring_lplpo_master_tampildata so both lists read the same names. It holds the formatted status
// text and the raw lplpo_status side by side.
const QStringList kLplpoHeader{
    u"lplpo_uuid"_s,  u"unit_nama"_s, u"pelaporan_formatted"_s, u"permintaan_formatted"_s, u"lplpo_status_formatted"_s,
    u"lplpo_status"_s};
// Columns of an LPLPO line, shared by the requested-only and the all-lines detail procedures, so
// lplpo_detail_tampildata can switch between the two without the columns changing.
const QStringList kLplpoLine{u"sed_uuid"_s,  u"sed_nama"_s,     u"jenis_nama"_s, u"satuan_nama"_s,
                             u"stok_awal"_s, u"stok_masuk"_s,   u"persediaan"_s, u"distribusi"_s,
                             u"stok_sisa"_s, u"stok_optimal"_s, u"permintaan"_s, u"persetujuan"_s};
} // namespace

// Reads carry Repeat::Read and the two status updates carry Repeat::Idempotent. The other writes,
// which add, change, delete or copy rows, pass no flag and keep Proc's default.
const Proc P_tanggal_ujung{u"CALL `tanggal_ujung`() "_s, {u"tanggal_awal"_s, u"tanggal_akhir"_s}, Proc::Repeat::Read};
const Proc P_pilihSediaan_unit_Now_byIndex{
    u"CALL `pilihSediaan_unit_Now_byIndex`(:var_unit, :var_index) "_s, {u"jumlah_stok"_s}, Proc::Repeat::Read};
const Proc P_pemakaian_tampildata{u"CALL `pemakaian_tampildata`(:var_unit,:var_date) "_s,
                                  {u"pmk_uuid"_s, u"pmk_unit"_s, u"pmk_sumberdana"_s, u"sed_uuid"_s, u"unit_nama"_s,
                                   u"jenis_nama"_s, u"sed_nama"_s, u"sed_qty"_s, u"satuan_nama"_s, u"sed_batch"_s,
                                   u"harga_satuan_formatted"_s, u"harga_total_formatted"_s, u"kadaluarsa"_s},
                                  Proc::Repeat::Read};
const Proc P_pemakaian_monitoring{
    u"CALL `pemakaian_monitoring`(:var_unit, :var_dtAwal, :var_dtAkhir) "_s,
    {u"tanggal_formatted"_s, u"jumlah_item_formatted"_s, u"jumlah_qty_formatted"_s, u"jumlah_harga_formatted"_s},
    Proc::Repeat::Read};
// A write with an empty column list; pemakaian_tambah fills its seven placeholders from the fields
// of a Pemakaian.
const Proc P_pemakaian_tambah{u"CALL `pemakaian_tambah`(:var_unit, :var_date, :var_sediaan, :var_sumberdana, "
                              u":var_batch, :var_qty, :var_admin) "_s,
                              {}};
const Proc P_pemakaian_hapus{u"CALL `pemakaian_hapus`(:var_pmk_uuid, :var_admin) "_s, {}};

const Proc P_lplpo_master_tampildata{u"CALL `lplpo_master_tampildata`(:var_unit,:var_tahun) "_s, kLplpoHeader,
                                     Proc::Repeat::Read};
// Answers with no named columns, because lplpo_master_cek reads only whether any row came back,
// through anyRow.
const Proc P_lplpo_master_cek{u"CALL `lplpo_master_cek`(:var_unit, :var_periode) "_s, {}, Proc::Repeat::Read};
const Proc P_lplpo_master_tambah{u"CALL `lplpo_master_tambah`(:var_unit, :var_periode, :var_admin) "_s, {}};
const Proc P_lplpo_master_ubahstatus{
    u"CALL `lplpo_master_ubahstatus`(:var_uuid, :var_status, :var_admin) "_s, {}, Proc::Repeat::Idempotent};
const Proc P_lplpo_detail_tampildata{u"CALL `lplpo_detail_tampildata`(:var_uuid) "_s, kLplpoLine, Proc::Repeat::Read};
const Proc P_lplpo_detail_tampildata_all{u"CALL `lplpo_detail_tampildata_all`(:var_uuid) "_s, kLplpoLine,
                                         Proc::Repeat::Read};
// Each row of working is keyed by sed_uuid, the same key the kLplpoLine rows of an LPLPO carry.
const Proc P_lplpo_detail_saran{u"CALL `lplpo_detail_saran`(:var_uuid) "_s,
                                {u"sed_uuid"_s, u"saran"_s, u"pakai_3bulan"_s, u"hari_kalender"_s, u"hari_stok"_s,
                                 u"rata_pakai"_s, u"rata_dasar"_s, u"stok_kadaluarsa"_s},
                                Proc::Repeat::Read};
const Proc P_lplpo_detail_salin_saran{u"CALL `lplpo_detail_salin_saran`(:var_uuid, :var_admin) "_s, {}};
const Proc P_lplpo_detail_permintaan_cek{
    u"CALL `lplpo_detail_permintaan_cek`(:var_lp_uuid, :var_sed_uuid) "_s, {}, Proc::Repeat::Read};
const Proc P_lplpo_detail_permintaan_tambah{
    u"CALL `lplpo_detail_permintaan_tambah`(:var_lp_uuid, :var_sed_uuid, :var_permintaan, :var_admin) "_s, {}};
const Proc P_lplpo_detail_permintaan_ubah{
    u"CALL `lplpo_detail_permintaan_ubah`(:var_lp_uuid, :var_sed_uuid, :var_permintaan, :var_admin) "_s, {}};

const Proc P_scoring_lplpo_master_tampildata{u"CALL `scoring_lplpo_master_tampildata`(:var_periode) "_s, kLplpoHeader,
                                             Proc::Repeat::Read};
// Its placeholder is :trans_uuid, without the var_ prefix the others use, and
// scoring_lplpo_cekstatus binds it under exactly that name.
const Proc P_scoring_lplpo_cekstatus{
    u"CALL `scoring_lplpo_cekstatus`(:trans_uuid) "_s, {u"lplpo_status"_s}, Proc::Repeat::Read};
const Proc P_scoring_lplpo_updatestatus{
    u"CALL `scoring_lplpo_updatestatus`(:var_uuid, :var_index, :var_admin) "_s, {}, Proc::Repeat::Idempotent};
const Proc P_scoring_persetujuan_tambah{
    u"CALL `scoring_persetujuan_tambah`(:var_trans_uuid, :var_sed_uuid, :var_qty, :var_batch, :var_sumberdana, "
    u":var_hargaperolehan, :var_ed, :var_admin) "_s,
    {}};
const Proc P_scoring_persetujuan_hapus{u"CALL `scoring_persetujuan_hapus`(:var_uuid) "_s, {}};
const Proc P_scoring_master_tampildata{
    u"CALL `scoring_master_tampildata`(:var_jenis,:var_keyword,:var_dstart,:var_dend) "_s,
    {u"trans_uuid"_s, u"tanggal_transaksi"_s, u"trans_no"_s, u"unit_nama"_s, u"trans_status_keterangan"_s,
     u"trans_status"_s},
    Proc::Repeat::Read};
const Proc P_scoring_detail_tampildata{u"CALL `scoring_detail_tampildata`(:var_uuid) "_s,
                                       {u"transd_uuid"_s, u"sed_nama"_s, u"sed_qty"_s, u"satuan_nama"_s, u"sed_uuid"_s},
                                       Proc::Repeat::Read};

namespace {
// Reader shared by the two existence checks. It returns true once the procedure answers with at
// least one row, so an empty answer reads as false whatever columns the procedure declares.
bool anyRow(const ResultSet& r)
{
    return r.rowCount() > 0;
}
} // namespace

Query<RentangTanggal> tanggal_ujung()
{
    // With no row both texts come back empty in a default RentangTanggal; with rows, only row 0 is
    // read.
    return {{&P_tanggal_ujung, {}}, [](const ResultSet& r) {
                if (r.rowCount() == 0)
                    return RentangTanggal{};
                return RentangTanggal{r.value(0, u"tanggal_awal"_s), r.value(0, u"tanggal_akhir"_s)};
            }};
}

// A missing row reads as the text "0" rather than an empty text, so an answer with no rows shows
// as zero stock. With a row, jumlah_stok of row 0 is returned unchanged as text.
Query<QString> pilihSediaan_unit_Now_byIndex(const QString& unit, const QString& index)
{
    return {{&P_pilihSediaan_unit_Now_byIndex, {{u"var_unit"_s, unit}, {u"var_index"_s, index}}},
            [](const ResultSet& r) { return r.rowCount() > 0 ? r.value(0, u"jumlah_stok"_s) : u"0"_s; }};
}

Call pemakaian_tampildata(const QString& unit, const QString& day)
{
    return {&P_pemakaian_tampildata, {{u"var_unit"_s, unit}, {u"var_date"_s, day}}};
}

Call pemakaian_monitoring(const QString& unit, const QString& awal, const QString& akhir)
{
    return {&P_pemakaian_monitoring, {{u"var_unit"_s, unit}, {u"var_dtAwal"_s, awal}, {u"var_dtAkhir"_s, akhir}}};
}

// Each Pemakaian field goes to its own placeholder as text. Nothing is checked or converted here,
// qty and date included.
Call pemakaian_tambah(const Pemakaian& p)
{
    return {&P_pemakaian_tambah,
            {{u"var_unit"_s, p.unit},
             {u"var_date"_s, p.date},
             {u"var_sediaan"_s, p.sediaan},
             {u"var_sumberdana"_s, p.sumberdana},
             {u"var_batch"_s, p.batch},
             {u"var_qty"_s, p.qty},
             {u"var_admin"_s, p.admin}}};
}

Call pemakaian_hapus(const QString& pmkUuid, const QString& admin)
{
    return {&P_pemakaian_hapus, {{u"var_pmk_uuid"_s, pmkUuid}, {u"var_admin"_s, admin}}};
}

Call lplpo_master_tampildata(const QString& unit, const QString& tahun)
{
    return {&P_lplpo_master_tampildata, {{u"var_unit"_s, unit}, {u"var_tahun"_s, tahun}}};
}

Query<bool> lplpo_master_cek(const QString& unit, const QString& periode)
{
    return {{&P_lplpo_master_cek, {{u"var_unit"_s, unit}, {u"var_periode"_s, periode}}}, anyRow};
}

Call lplpo_master_tambah(const QString& unit, const QString& periode, const QString& admin)
{
    return {&P_lplpo_master_tambah, {{u"var_unit"_s, unit}, {u"var_periode"_s, periode}, {u"var_admin"_s, admin}}};
}

Call lplpo_master_ubahstatus(const QString& uuid, const QString& status, const QString& admin)
{
    return {&P_lplpo_master_ubahstatus, {{u"var_uuid"_s, uuid}, {u"var_status"_s, status}, {u"var_admin"_s, admin}}};
}

// onlyRequested true picks P_lplpo_detail_tampildata and false picks
// P_lplpo_detail_tampildata_all. Both take the same :var_uuid and answer with kLplpoLine, so the
// caller reads the same columns either way.
Call lplpo_detail_tampildata(const QString& uuid, bool onlyRequested)
{
    return {onlyRequested ? &P_lplpo_detail_tampildata : &P_lplpo_detail_tampildata_all, {{u"var_uuid"_s, uuid}}};
}

Call lplpo_detail_saran(const QString& uuid)
{
    return {&P_lplpo_detail_saran, {{u"var_uuid"_s, uuid}}};
}

Call lplpo_detail_salin_saran(const QString& uuid, const QString& admin)
{
    return {&P_lplpo_detail_salin_saran, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Query<bool> lplpo_detail_permintaan_cek(const QString& lplpo, const QString& sediaan)
{
    return {{&P_lplpo_detail_permintaan_cek, {{u"var_lp_uuid"_s, lplpo}, {u"var_sed_uuid"_s, sediaan}}}, anyRow};
}

// Builds the four values shared by the add and the change of a line's request, whose procedure
// texts take the same placeholders. The two calls below differ only in the Proc they name.
static Params permintaanParams(const QString& lplpo, const QString& sediaan, const QString& qty, const QString& admin)
{
    return {
        {u"var_lp_uuid"_s, lplpo}, {u"var_sed_uuid"_s, sediaan}, {u"var_permintaan"_s, qty}, {u"var_admin"_s, admin}};
}

Call lplpo_detail_permintaan_tambah(const QString& lplpo, const QString& sediaan, const QString& qty,
                                    const QString& admin)
{
    return {&P_lplpo_detail_permintaan_tambah, permintaanParams(lplpo, sediaan, qty, admin)};
}

Call lplpo_detail_permintaan_ubah(const QString& lplpo, const QString& sediaan, const QString& qty,
                                  const QString& admin)
{
    return {&P_lplpo_detail_permintaan_ubah, permintaanParams(lplpo, sediaan, qty, admin)};
}

Call scoring_lplpo_master_tampildata(const QString& periode)
{
    return {&P_scoring_lplpo_master_tampildata, {{u"var_periode"_s, periode}}};
}

Query<QString> scoring_lplpo_cekstatus(const QString& uuid)
{
    // With no row an empty QString comes back; otherwise lplpo_status of row 0, as the server
    // sends it.
    return {{&P_scoring_lplpo_cekstatus, {{u"trans_uuid"_s, uuid}}},
            [](const ResultSet& r) { return r.rowCount() > 0 ? r.value(0, u"lplpo_status"_s) : QString(); }};
}

Call scoring_lplpo_updatestatus(const QString& uuid, const QString& index, const QString& admin)
{
    return {&P_scoring_lplpo_updatestatus, {{u"var_uuid"_s, uuid}, {u"var_index"_s, index}, {u"var_admin"_s, admin}}};
}

// hargaPerolehan is the only number. QString::number writes it in decimal, so 12500 goes as
// "12500" and the default 0 as "0". Every other field goes as text as it stands, ed included when
// it is empty.
Call scoring_persetujuan_tambah(const Persetujuan& p)
{
    return {&P_scoring_persetujuan_tambah,
            {{u"var_trans_uuid"_s, p.trans},
             {u"var_sed_uuid"_s, p.sediaan},
             {u"var_qty"_s, p.qty},
             {u"var_batch"_s, p.batch},
             {u"var_sumberdana"_s, p.sumberdana},
             {u"var_hargaperolehan"_s, QString::number(p.hargaPerolehan)},
             {u"var_ed"_s, p.ed},
             {u"var_admin"_s, p.admin}}};
}

Call scoring_persetujuan_hapus(const QString& recordUuid)
{
    return {&P_scoring_persetujuan_hapus, {{u"var_uuid"_s, recordUuid}}};
}

// All four filters go as given; an empty kind or keyword reaches the procedure as empty text, and
// its meaning is left to the procedure.
Call scoring_master_tampildata(const QString& jenis, const QString& keyword, const QString& dstart, const QString& dend)
{
    return {&P_scoring_master_tampildata,
            {{u"var_jenis"_s, jenis}, {u"var_keyword"_s, keyword}, {u"var_dstart"_s, dstart}, {u"var_dend"_s, dend}}};
}

Call scoring_detail_tampildata(const QString& uuid)
{
    return {&P_scoring_detail_tampildata, {{u"var_uuid"_s, uuid}}};
}

// Returns each of the 24 Procs defined above, in definition order. A Proc added above but left out
// here is not among what requestProcs returns.
QList<const Proc*> requestProcs()
{
    return {&P_tanggal_ujung,
            &P_pilihSediaan_unit_Now_byIndex,
            &P_pemakaian_tampildata,
            &P_pemakaian_monitoring,
            &P_pemakaian_tambah,
            &P_pemakaian_hapus,
            &P_lplpo_master_tampildata,
            &P_lplpo_master_cek,
            &P_lplpo_master_tambah,
            &P_lplpo_master_ubahstatus,
            &P_lplpo_detail_tampildata,
            &P_lplpo_detail_tampildata_all,
            &P_lplpo_detail_saran,
            &P_lplpo_detail_salin_saran,
            &P_lplpo_detail_permintaan_cek,
            &P_lplpo_detail_permintaan_tambah,
            &P_lplpo_detail_permintaan_ubah,
            &P_scoring_lplpo_master_tampildata,
            &P_scoring_lplpo_cekstatus,
            &P_scoring_lplpo_updatestatus,
            &P_scoring_persetujuan_tambah,
            &P_scoring_persetujuan_hapus,
            &P_scoring_master_tampildata,
            &P_scoring_detail_tampildata};
}

} // namespace calls
