/*
 * Runs a save statement through the data module with the standard save texts and returns whether
 * it succeeded.
 */
#include "screens/transactions/TransCall.h"

#include "app/AppContext.h"

namespace TransCall {

bool execShowingServerText(AppContext& ctx, const QString& sql, const Params& params)
{
    return ctx.dm->exec(sql, params, CallTexts::save());
}

} // namespace TransCall
