#pragma once

#include "data/ResultSet.h"
#include "data/calls/Proc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

typedef struct st_mysql MYSQL;

// One statement on an open connection: its named placeholders bound as
// escaped, quoted text, the first result read into a ResultSet, every
// further result drained.
class StatementRunner {
public:
    // What the caller asks of the first result: the columns it must have
    // (checked before its rows are read) and a step run just before its rows
    // are read (on the thread that waits for the call).
    struct Reading {
        QStringList columns;
        std::function<void()> beforeRows;
    };

    // How the last statement failed.
    struct Failure {
        QString error;
        int errorNumber = 0;
        bool timedOut = false; // it waited out the read timeout
        QString serverReason;  // a procedure's own refusal (SIGNAL 45000)
    };

    bool run(MYSQL* m, const QString& sql, const Params& params, ResultSet* out, const Reading& reading,
             int readTimeoutSeconds);
    const Failure& failure() const { return failure_; }

    // The statement text: each ":name" outside quotes replaced by the quoted,
    // escaped value of its parameter. A placeholder without a parameter, or a
    // parameter without a placeholder, is an error.
    static std::optional<QByteArray> bindParams(const QString& sql, const Params& params,
                                                const std::function<QByteArray(const QByteArray&)>& escape,
                                                QString* error);

private:
    bool fail(const QString& what);
    bool readResult(MYSQL* m, ResultSet* out, const Reading& reading, const std::function<void()>& lost);

    Failure failure_;
};
