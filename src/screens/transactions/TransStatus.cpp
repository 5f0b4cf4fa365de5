#include "screens/transactions/TransStatus.h"

#include "app/AppContext.h"
#include "data/Tdm.h"

using namespace Qt::Literals::StringLiterals;

namespace TransStatus {

bool trans_master_cekstatus(AppContext& ctx, const QString& key)
{
    const auto r = ctx.dm->open(u"CALL `trans_master_cekstatus`(:trans_uuid) "_s, {{u"trans_uuid"_s, key}}, {},
                                {u"trans_status"_s});
    if (!r)
        return false;
    ctx.screen.TransMaster_Status = r->rowCount() > 0 ? r->value(0, u"trans_status"_s) : QString();
    return true;
}

bool trans_master_updatestatus(AppContext& ctx, const QString& key, const QString& index)
{
    return ctx.dm->exec(u"CALL `trans_master_updatestatus`(:var_uuid, :var_index, :var_admin) "_s,
                        {{u"var_uuid"_s, key}, {u"var_index"_s, index}, {u"var_admin"_s, ctx.session.user_uuid}});
}

} // namespace TransStatus
