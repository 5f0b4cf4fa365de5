#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One stored procedure as the client calls it: the CALL text (the procedure
// name in backquotes, its parameters as named placeholders in the
// procedure's order) and the result columns the client reads from it.
// Every Proc lives in one file of data/calls/ and nowhere else.
struct Proc {
    QString sql;
    QStringList columns;  // empty when the call's rows are not read

    QString name() const;        // the procedure's name, from the text
    QStringList params() const;  // the placeholder names, in order
};

namespace calls {

// Every procedure the client calls, subsystem by subsystem: what the
// signature and grant tests iterate over.
QList<const Proc*> all();

} // namespace calls
