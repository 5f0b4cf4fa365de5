#pragma once
// Daily usage, the LPLPO of a health centre, its verification and the
// verification of drug-loan and vaccine requests.

#include "data/calls/Proc.h"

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

// The lists are read by the grids (the procedures name their columns); a
// Query is read into its value by Tdm::open.

// ---- daily usage
struct RentangTanggal {
    QString awal, akhir; // as the server sends them ("yyyy-mm-dd hh:mm:ss")
};
Query<RentangTanggal> tanggal_ujung();
// The current stock of the unit's batches with that joined index.
Query<QString> pilihSediaan_unit_Now_byIndex(const QString& unit, const QString& index);
// `day`, `awal`, `akhir` as "yyyy-mm-dd".
Call pemakaian_tampildata(const QString& unit, const QString& day);
Call pemakaian_monitoring(const QString& unit, const QString& awal, const QString& akhir);

struct Pemakaian {
    QString unit, date /* "yyyy-mm-dd 01:01:01" */, sediaan, sumberdana, batch, qty, admin;
};
Call pemakaian_tambah(const Pemakaian& p);
Call pemakaian_hapus(const QString& pmkUuid, const QString& admin);

// ---- LPLPO of a health centre
Call lplpo_master_tampildata(const QString& unit, const QString& tahun);
// Whether the unit has an LPLPO for the period ("YYYYMM").
Query<bool> lplpo_master_cek(const QString& unit, const QString& periode);
Call lplpo_master_tambah(const QString& unit, const QString& periode, const QString& admin);
Call lplpo_master_ubahstatus(const QString& uuid, const QString& status, const QString& admin);
// The lines: only those with a request, or all of them.
Call lplpo_detail_tampildata(const QString& uuid, bool onlyRequested);
// The suggested request of every line and its working.
Call lplpo_detail_saran(const QString& uuid);
// Copies the suggestions into the lines whose request is empty.
Call lplpo_detail_salin_saran(const QString& uuid, const QString& admin);
// Whether the line's request is already stored.
Query<bool> lplpo_detail_permintaan_cek(const QString& lplpo, const QString& sediaan);
Call lplpo_detail_permintaan_tambah(const QString& lplpo, const QString& sediaan, const QString& qty,
                                    const QString& admin);
Call lplpo_detail_permintaan_ubah(const QString& lplpo, const QString& sediaan, const QString& qty,
                                  const QString& admin);

// ---- verification (LPLPO and requests)
Call scoring_lplpo_master_tampildata(const QString& periode);
// The LPLPO's status, empty for an LPLPO that no longer exists.
Query<QString> scoring_lplpo_cekstatus(const QString& uuid);
Call scoring_lplpo_updatestatus(const QString& uuid, const QString& index, const QString& admin);
// The approvals of an LPLPO or request: scoring_persetujuan_tampildata of
// data/calls/Transactions.h.

struct Persetujuan {
    QString trans, sediaan, qty, batch, sumberdana;
    qint64 hargaPerolehan = 0;
    QString ed; // "yyyy-mm-dd", empty for no expiry
    QString admin;
};
Call scoring_persetujuan_tambah(const Persetujuan& p);
Call scoring_persetujuan_hapus(const QString& recordUuid);
// An approval (or a draft line) is deleted by transaksi_detail_hapus of
// data/calls/Transactions.h, run with CallTexts::remove().
// `dstart`, `dend` as "yyyy-mm-dd hh:mm:ss".
Call scoring_master_tampildata(const QString& jenis, const QString& keyword, const QString& dstart,
                               const QString& dend);
Call scoring_detail_tampildata(const QString& uuid);

QList<const Proc*> requestProcs();

} // namespace calls
