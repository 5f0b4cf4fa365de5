/*
 * Two thin calls to the data module for one transaction header: reading its status through open(),
 * and writing a new one through exec() stamped with the logged-in user's uuid.
 */
#include "screens/transactions/TransStatus.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Transactions.h"

using namespace Qt::Literals::StringLiterals;

namespace TransStatus {

std::optional<QString> trans_master_cekstatus(AppContext& ctx, const QString& key)
{
    return ctx.dm->open(calls::trans_master_cekstatus(key));
}

bool trans_master_updatestatus(AppContext& ctx, const QString& key, const QString& index)
{
    return ctx.dm->exec(calls::trans_master_updatestatus(key, index, ctx.session.user_uuid));
}

} // namespace TransStatus
