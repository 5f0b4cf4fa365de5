#include "data/calls/Proc.h"

#include "data/calls/Requests.h"
#include "data/calls/Transactions.h"

namespace calls {

// One line per subsystem file of data/calls/.
QList<const Proc*> all()
{
    QList<const Proc*> out;
    out += transactionProcs();
    out += requestProcs();
    return out;
}

} // namespace calls
