#pragma once

#include "data/ResultSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Named text parameters of one CALL, in any order: {"var_user", "1980..."}.
using Params = QList<QPair<QString, QString>>;

// One stored procedure as the client calls it: the CALL text (the procedure
// name in backquotes, its parameters as named placeholders in the
// procedure's order) and the result columns the client reads from it.
// Every Proc lives in one file of data/calls/ and nowhere else.
struct Proc {
    // Whether the call may be sent again when its server went away before it
    // answered, or a conflict with another node rolled it back: a read may;
    // a status change may (setting a status twice sets it once); any other
    // write may not, as it may have been done already. Declared with each
    // procedure; a procedure that does not say is never repeated.
    enum class Repeat { Read, Idempotent, Once };

    QString sql;
    QStringList columns; // empty when the call's rows are not read
    Repeat repeat = Repeat::Once;

    QString name() const;       // the procedure's name, from the text
    QStringList params() const; // the placeholder names, in order
};

namespace calls {

// One call of a catalogued procedure: the procedure and the values of its
// parameters. The catalogue's typed functions build these and the caller
// runs them: Tdm::open or Tdm::exec (with the texts of its messages), a
// list grid's loader, a prepared call.
struct Call {
    const Proc* proc = nullptr;
    Params params;
};

// A call whose answer the catalogue reads into a value: whether a row
// exists, a status, a range. Tdm::open(Query) hands back the value.
template <class T> struct Query {
    Call call;
    T (*read)(const ResultSet&) = nullptr;
};

// Every procedure the client calls, subsystem by subsystem: what the
// signature and grant tests iterate over.
QList<const Proc*> all();

// The catalogued procedure with exactly this CALL text (nullptr: none).
const Proc* findBySql(const QString& sql);

} // namespace calls
