#include "screens/transactions/TransCall.h"

#include "app/AppContext.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <optional>

namespace TransCall {

bool execShowingServerText(AppContext& ctx, const QString& sql, const Params& params)
{
    Tdm& dm = *ctx.dm;
    std::optional<WaitCursor> busy(std::in_place);
    if (!dm.ServerConnect()) {
        dm.ServerClose();
        busy.reset();
        ctx.messages->warning(CallTexts::save().connectFailed);
        return false;
    }
    const bool ok = dm.run(sql, params, nullptr);
    const QString why = dm.lastError();
    dm.ServerClose();
    busy.reset();
    if (!ok) {
        ctx.messages->warning(why.isEmpty() ? CallTexts::save().callFailed : why);
        return false;
    }
    return true;
}

} // namespace TransCall
