#include "screens/transactions/TransStatus.h"

#include "shell/AppContext.h"
#include "data/calls/Transactions.h"

using namespace Qt::Literals::StringLiterals;

namespace TransStatus {

std::optional<QString> trans_master_cekstatus(AppContext& ctx, const QString& key)
{
    return calls::trans_master_cekstatus(*ctx.dm, key);
}

bool trans_master_updatestatus(AppContext& ctx, const QString& key, const QString& index)
{
    return calls::trans_master_updatestatus(*ctx.dm, key, index, ctx.session.user_uuid);
}

} // namespace TransStatus
