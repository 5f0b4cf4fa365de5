#pragma once
// Transaction headers and lines: the status workflow.

#include "data/Tdm.h"

#include <optional>

namespace calls {

extern const Proc P_trans_master_cekstatus;
extern const Proc P_trans_master_updatestatus;

// The header's status ("0" .. "3"), or an empty text for a header that no
// longer exists; nullopt after a failed call (already shown).
std::optional<QString> trans_master_cekstatus(Tdm& dm, const QString& transUuid);

// Sets the header's status to `index`; false after a failure (shown, with the
// server's reason when it refused).
bool trans_master_updatestatus(Tdm& dm, const QString& transUuid, const QString& index, const QString& admin);

QList<const Proc*> transactionProcs();

} // namespace calls
