#pragma once
// Stock opname and the live monitoring of stock.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_stok_opname_tampildata;
extern const Proc P_monitoring_stok_gudang_live;
extern const Proc P_monitoring_stok_persediaan_live;
extern const Proc P_monitoring_Expired_gudang_live;
extern const Proc P_monitoring_Expired_persediaan_live;
extern const Proc P_monitoring_sediaanmasuk;

// The unit's batches at the end of the period "yyyymm".
Call stok_opname_tampildata(const QString& periode, const QString& unit);

// The live stock of every batch: "stok_gudang" or "stok_persediaan"; with
// "stok_gudang_expired" / "stok_persediaan_expired" the batches expiring
// within the range `index` ("0" = one month). The procedure that a mode
// calls, or null for a mode that has none (its Call has no procedure:
// Tdm fails it without a message).
const Proc* monitoringProc(const QString& jenis);
Call monitoring(const QString& jenis, const QString& index);

Call monitoring_sediaanmasuk(const QString& keyword);

QList<const Proc*> monitoringProcs();

} // namespace calls
