#pragma once

#include "data/Tdm.h"

struct AppContext;

namespace TransCall {

// A save that reports the server's own reason: connect (failure: "Gagal
// terhubung ke Server!"), run, close; when the server refuses, its message
// text is shown as a warning. True when the write went through.
bool execShowingServerText(AppContext& ctx, const QString& sql, const Params& params);

} // namespace TransCall
