#include "data/calls/Transactions.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

const Proc P_trans_master_cekstatus{u"CALL `trans_master_cekstatus`(:trans_uuid) "_s, {u"trans_status"_s}};
const Proc P_trans_master_updatestatus{u"CALL `trans_master_updatestatus`(:var_uuid, :var_index, :var_admin) "_s,
                                       {}};

std::optional<QString> trans_master_cekstatus(Tdm& dm, const QString& transUuid)
{
    const auto r = dm.open(P_trans_master_cekstatus, {{u"trans_uuid"_s, transUuid}});
    if (!r)
        return std::nullopt;
    return r->rowCount() > 0 ? r->value(0, u"trans_status"_s) : QString();
}

bool trans_master_updatestatus(Tdm& dm, const QString& transUuid, const QString& index, const QString& admin)
{
    return dm.exec(P_trans_master_updatestatus,
                   {{u"var_uuid"_s, transUuid}, {u"var_index"_s, index}, {u"var_admin"_s, admin}});
}

QList<const Proc*> transactionProcs()
{
    return {&P_trans_master_cekstatus, &P_trans_master_updatestatus};
}

} // namespace calls
