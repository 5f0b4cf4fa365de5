#pragma once
// Monthly and range reports, the stock card and label, the procurement plan.

#include "data/Tdm.h"

#include <optional>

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

// One of the monthly reports for the period "yyyymm"; nullopt after a
// failed call (already shown).
std::optional<ResultSet> laporan_bulanan(Tdm& dm, const Proc& proc, const QString& periode);

// One of the range reports; the dates "yyyy-mm-dd". The unit goes only to
// the procedures that take one.
std::optional<ResultSet> laporan_periodik(Tdm& dm, const Proc& proc, const QString& unit, const QString& awal,
                                          const QString& akhir);

// The ledger of a preparation at a unit, for its stock card or label.
std::optional<ResultSet> kartustok_cetak(Tdm& dm, const QString& sedUuid, const QString& unitUuid,
                                         const QString& admin);

// The procurement plan; the four values as the planning screen sends them.
// `koreksi`: the plan that counts neither stock expiring before use nor
// months without stock (rko_ratarata_koreksi, with its extra columns).
std::optional<ResultSet> rko_ratarata(Tdm& dm, const QString& tahun, const QString& bulan, const QString& buffer,
                                      const QString& leadtime, bool koreksi = false,
                                      const std::function<void()>& beforeRows = {});

QList<const Proc*> laporanProcs();

} // namespace calls
