#pragma once

#include <QString>

struct AppContext;

// The status of one transaction header as the server has it now.
namespace TransStatus {

// Reads the header's status into ctx.screen.TransMaster_Status ("0" .. "3";
// empty for a header that no longer exists). After a failed call, which has
// been shown, the field keeps its value and false is returned.
bool trans_master_cekstatus(AppContext& ctx, const QString& key);

// Sets the header's status to `index`; false after a failure (shown).
bool trans_master_updatestatus(AppContext& ctx, const QString& key, const QString& index);

} // namespace TransStatus
