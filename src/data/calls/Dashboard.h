#pragma once
// The dashboard's warnings and the rows behind each of them.

#include "data/Tdm.h"

#include <optional>

namespace calls {

extern const Proc P_dashboard_ringkasan;
extern const Proc P_dashboard_rincian;

// The figures of the unit's dashboard (the whole office for the central
// pharmacy): one row per figure, `kelompok` "expired", "akan_expired",
// "kosong", "kurang" and one "dana" row per funding source (`kunci`).
std::optional<ResultSet> dashboard_ringkasan(Tdm& dm, const QString& unit);

// The batches or preparations counted in one figure; `kunci` names the
// funding source of a "dana" figure.
std::optional<ResultSet> dashboard_rincian(Tdm& dm, const QString& unit, const QString& kelompok,
                                           const QString& kunci);

QList<const Proc*> dashboardProcs();

} // namespace calls
