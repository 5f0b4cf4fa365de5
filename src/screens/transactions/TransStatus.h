#pragma once

#include <QString>
#include <optional>

struct AppContext;

// The status of one transaction header as the server has it now.
namespace TransStatus {

// The header's status ("0" .. "3"; empty for a header that no longer
// exists); nullopt after a failed call, which has been shown.
std::optional<QString> trans_master_cekstatus(AppContext& ctx, const QString& key);

// Sets the header's status to `index`; false after a failure (shown).
bool trans_master_updatestatus(AppContext& ctx, const QString& key, const QString& index);

} // namespace TransStatus
