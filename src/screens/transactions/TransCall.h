#pragma once

#include "data/Tdm.h"

struct AppContext;

// The save path of the opening-stock dialog, until that dialog runs its call
// through Tdm::exec like every other save: the same call and messages.
namespace TransCall {

bool execShowingServerText(AppContext& ctx, const QString& sql, const Params& params);

} // namespace TransCall
