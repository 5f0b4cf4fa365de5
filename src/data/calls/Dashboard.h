#pragma once
// The dashboard's warnings and the rows behind each of them.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_dashboard_ringkasan;
extern const Proc P_dashboard_rincian;
extern const Proc P_login_tebakan_tampildata;

// The figures of the unit's dashboard (the whole office for the central
// pharmacy): one row per figure, `kelompok` "expired", "akan_expired",
// "kosong", "kurang" and one "dana" row per funding source (`kunci`).
Call dashboard_ringkasan(const QString& unit);

// The batches or preparations counted in one figure; `kunci` names the
// funding source of a "dana" figure.
Call dashboard_rincian(const QString& unit, const QString& kelompok, const QString& kunci);

// The accounts and sources with wrong passwords in the last day (for the
// central pharmacy's administrators): `akun`, `sumber`, `jumlah`,
// `terakhir`, `ditolak` "1" while refused.
Call login_tebakan_tampildata(const QString& admin);

QList<const Proc*> dashboardProcs();

} // namespace calls
