#pragma once
// Calls and reads against the test server that several test programs make:
// a query as root, a call through the client's call pattern, a column of a result.

#include "data/ResultSet.h"
#include "ScriptedMessages.h"
#include "SqlTdm.h"
#include "TestServer.h"

#include <QStringList>
#include <optional>

namespace support {

// The first value of a query run as root.
inline QString q(const QString& sql)
{
    return TestServer::instance().query(sql);
}

// One read through the client's call pattern with the application account;
// `error` gets the data module's last error.
inline std::optional<ResultSet> open(const QString& sql, const Params& params, const QStringList& columns = {},
                                     QString* error = nullptr)
{
    ScriptedMessages msg;
    SqlTdm dm(TestServer::instance().settings(), &msg);
    auto rs = dm.open(sql, params, {}, columns);
    if (error)
        *error = dm.lastError();
    return rs;
}

// The values of one column, row by row.
inline QStringList column(const ResultSet& rs, const QString& name)
{
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.value(r, name);
    return out;
}

} // namespace support
