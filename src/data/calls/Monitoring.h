#pragma once
// Stock opname and the live monitoring of stock.

#include "data/Tdm.h"

#include <optional>

namespace calls {

extern const Proc P_stok_opname_tampildata;
extern const Proc P_monitoring_stok_gudang_live;
extern const Proc P_monitoring_stok_persediaan_live;
extern const Proc P_monitoring_Expired_gudang_live;
extern const Proc P_monitoring_Expired_persediaan_live;
extern const Proc P_monitoring_sediaanmasuk;

// The unit's batches at the end of the period "yyyymm"; nullopt after a
// failed call (already shown).
std::optional<ResultSet> stok_opname_tampildata(Tdm& dm, const QString& periode, const QString& unit);

// The live stock of every batch: "stok_gudang" or "stok_persediaan"; with
// "stok_gudang_expired" / "stok_persediaan_expired" the batches expiring
// within the range `index` ("0" = one month). The procedure that a mode
// calls, or null for a mode that has none.
const Proc* monitoringProc(const QString& jenis);
std::optional<ResultSet> monitoring(Tdm& dm, const QString& jenis, const QString& index,
                                    const std::function<void()>& beforeRows = {});

std::optional<ResultSet> monitoring_sediaanmasuk(Tdm& dm, const QString& keyword,
                                                 const std::function<void()>& beforeRows = {});

QList<const Proc*> monitoringProcs();

} // namespace calls
