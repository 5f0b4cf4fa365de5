#pragma once
// Monthly and range reports, the stock card and label, the procurement plan.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_laporan_bulanan_persediaan;
extern const Proc P_laporan_bulanan_buku_penerimaan;
extern const Proc P_laporan_bulanan_buku_pengeluaran;
extern const Proc P_laporan_bulanan_ketersediaan;
extern const Proc P_laporan_bulanan_penggunaan_obat_program;
extern const Proc P_laporan_bulanan_narkotika;
extern const Proc P_laporan_bulanan_psikotropika;
extern const Proc P_laporan_periodik_penggunaan;
extern const Proc P_laporan_periodik_transaksi;
extern const Proc P_laporan_periodik_sediaan_expired;
extern const Proc P_laporan_periodik_transfer;
extern const Proc P_kartustok_cetak;
extern const Proc P_rko_ratarata;
extern const Proc P_rko_ratarata_koreksi;

// One of the monthly reports for the period "yyyymm".
Call laporan_bulanan(const Proc& proc, const QString& periode);

// One of the range reports; the dates "yyyy-mm-dd". The unit goes only to
// the procedures that take one.
Call laporan_periodik(const Proc& proc, const QString& unit, const QString& awal, const QString& akhir);

// The ledger of a preparation at a unit, for its stock card or label.
Call kartustok_cetak(const QString& sedUuid, const QString& unitUuid, const QString& admin);

// The procurement plan; the four values as the planning screen sends them.
// `koreksi`: the plan that counts neither stock expiring before use nor
// months without stock (rko_ratarata_koreksi, with its extra columns).
Call rko_ratarata(const QString& tahun, const QString& bulan, const QString& buffer, const QString& leadtime,
                  bool koreksi = false);

QList<const Proc*> laporanProcs();

} // namespace calls
