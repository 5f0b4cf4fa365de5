#pragma once
// Daily usage, the LPLPO of a health centre, its verification and the
// verification of drug-loan and vaccine requests.

#include "data/Tdm.h"

#include <optional>

namespace calls {

extern const Proc P_tanggal_ujung;
extern const Proc P_pilihSediaan_unit_Now_byIndex;
extern const Proc P_pemakaian_tampildata;
extern const Proc P_pemakaian_monitoring;
extern const Proc P_pemakaian_tambah;
extern const Proc P_pemakaian_hapus;
extern const Proc P_lplpo_master_tampildata;
extern const Proc P_lplpo_master_cek;
extern const Proc P_lplpo_master_tambah;
extern const Proc P_lplpo_master_ubahstatus;
extern const Proc P_lplpo_detail_tampildata;
extern const Proc P_lplpo_detail_tampildata_all;
extern const Proc P_lplpo_detail_saran;
extern const Proc P_lplpo_detail_salin_saran;
extern const Proc P_lplpo_detail_permintaan_cek;
extern const Proc P_lplpo_detail_permintaan_tambah;
extern const Proc P_lplpo_detail_permintaan_ubah;
extern const Proc P_scoring_lplpo_master_tampildata;
extern const Proc P_scoring_lplpo_cekstatus;
extern const Proc P_scoring_lplpo_updatestatus;
extern const Proc P_scoring_persetujuan_tambah;
extern const Proc P_scoring_persetujuan_hapus;
extern const Proc P_scoring_master_tampildata;
extern const Proc P_scoring_detail_tampildata;

// Every function: the call pattern of Tdm (connect, call, close; failures
// shown, with the server's reason under the message when it refused).
// nullopt / false after a failure.

// ---- daily usage
struct RentangTanggal {
    QString awal, akhir;  // as the server sends them ("yyyy-mm-dd hh:mm:ss")
};
std::optional<RentangTanggal> tanggal_ujung(Tdm& dm);
// The current stock of the unit's batches with that joined index.
std::optional<QString> pilihSediaan_unit_Now_byIndex(Tdm& dm, const QString& unit, const QString& index);
// `day`, `awal`, `akhir` as "yyyy-mm-dd".
std::optional<ResultSet> pemakaian_tampildata(Tdm& dm, const QString& unit, const QString& day);
std::optional<ResultSet> pemakaian_monitoring(Tdm& dm, const QString& unit, const QString& awal, const QString& akhir);

struct Pemakaian {
    QString unit, date /* "yyyy-mm-dd 01:01:01" */, sediaan, sumberdana, batch, qty, admin;
};
bool pemakaian_tambah(Tdm& dm, const Pemakaian& p);
bool pemakaian_hapus(Tdm& dm, const QString& pmkUuid, const QString& admin);

// ---- LPLPO of a health centre
std::optional<ResultSet> lplpo_master_tampildata(Tdm& dm, const QString& unit, const QString& tahun);
// Whether the unit has an LPLPO for the period ("YYYYMM").
std::optional<bool> lplpo_master_cek(Tdm& dm, const QString& unit, const QString& periode);
bool lplpo_master_tambah(Tdm& dm, const QString& unit, const QString& periode, const QString& admin);
bool lplpo_master_ubahstatus(Tdm& dm, const QString& uuid, const QString& status, const QString& admin);
// The lines: only those with a request, or all of them.
std::optional<ResultSet> lplpo_detail_tampildata(Tdm& dm, const QString& uuid, bool onlyRequested);
// The suggested request of every line and its working.
std::optional<ResultSet> lplpo_detail_saran(Tdm& dm, const QString& uuid);
// Copies the suggestions into the lines whose request is empty.
bool lplpo_detail_salin_saran(Tdm& dm, const QString& uuid, const QString& admin);
// Whether the line's request is already stored.
std::optional<bool> lplpo_detail_permintaan_cek(Tdm& dm, const QString& lplpo, const QString& sediaan);
bool lplpo_detail_permintaan_tambah(Tdm& dm, const QString& lplpo, const QString& sediaan, const QString& qty,
                                    const QString& admin);
bool lplpo_detail_permintaan_ubah(Tdm& dm, const QString& lplpo, const QString& sediaan, const QString& qty,
                                  const QString& admin);

// ---- verification (LPLPO and requests)
std::optional<ResultSet> scoring_lplpo_master_tampildata(Tdm& dm, const QString& periode);
// The LPLPO's status, empty for an LPLPO that no longer exists.
std::optional<QString> scoring_lplpo_cekstatus(Tdm& dm, const QString& uuid);
bool scoring_lplpo_updatestatus(Tdm& dm, const QString& uuid, const QString& index, const QString& admin);
// The approvals of an LPLPO or request (the procedure of Transactions, its columns checked).
std::optional<ResultSet> scoring_persetujuan_tampildata(Tdm& dm, const QString& uuid);

struct Persetujuan {
    QString trans, sediaan, qty, batch, sumberdana;
    qint64 hargaPerolehan = 0;
    QString ed;  // "yyyy-mm-dd", empty for no expiry
    QString admin;
};
bool scoring_persetujuan_tambah(Tdm& dm, const Persetujuan& p);
bool scoring_persetujuan_hapus(Tdm& dm, const QString& recordUuid);
// Deletes an approval (or a draft line) with "Gagal menghapus data!" on failure.
bool transaksi_detail_hapus(Tdm& dm, const QString& uuid, const QString& admin);
// `dstart`, `dend` as "yyyy-mm-dd hh:mm:ss".
std::optional<ResultSet> scoring_master_tampildata(Tdm& dm, const QString& jenis, const QString& keyword,
                                                   const QString& dstart, const QString& dend);
std::optional<ResultSet> scoring_detail_tampildata(Tdm& dm, const QString& uuid);

QList<const Proc*> requestProcs();

} // namespace calls
