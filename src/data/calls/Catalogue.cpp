/*
 * Gathers the procedure descriptors of every subsystem into one list and finds a descriptor by its
 * exact SQL text. all() builds a fresh list on each call. findBySql() indexes that list once, on
 * its first call, and reuses the index afterwards.
 */
#include "data/calls/Proc.h"

#include "data/calls/Dashboard.h"
#include "data/calls/Jejak.h"
#include "data/calls/Laporan.h"
#include "data/calls/Master.h"
#include "data/calls/Pilih.h"
#include "data/calls/Monitoring.h"
#include "data/calls/Opname.h"
#include "data/calls/Reports.h"
#include "data/calls/Requests.h"
#include "data/calls/SediaanKode.h"
#include "data/calls/Session.h"
#include "data/calls/Transactions.h"

#include <QHash>

namespace calls {

// One line per subsystem file of data/calls/.
QList<const Proc*> all()
{
    QList<const Proc*> out;
    out += sessionProcs();
    out += masterProcs();
    out += transactionProcs();
    out += reportProcs();
    out += pilihProcs();
    out += requestProcs();
    out += monitoringProcs();
    out += laporanProcs();
    out += dashboardProcs();
    out += jejakProcs();
    out += sediaanKodeProcs();
    out += opnameProcs();
    return out;
}

} // namespace calls

namespace calls {

const Proc* findBySql(const QString& sql)
{
    // C++ runs this initialiser once, on the first call. QHash::insert replaces a repeated key, so
    // if two descriptors had identical SQL, the one later in all() would win.
    static const QHash<QString, const Proc*> bySql = [] {
        QHash<QString, const Proc*> h;
        for (const Proc* p : all())
            h.insert(p->sql, p);
        return h;
    }();
    // The key must match exactly, including the trailing space each SQL text ends with; any other
    // text gives nullptr.
    return bySql.value(sql, nullptr);
}

} // namespace calls
