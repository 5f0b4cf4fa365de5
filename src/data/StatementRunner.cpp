/*
 * Runs one statement on an open MySQL connection. bindParams turns the named placeholders into
 * quoted text escaped by the connection, run sends that text and walks every result, and
 * readResult streams each result, filling the caller's ResultSet only from the first one that has
 * columns. Each failure passes through fail(), which keeps its text in failure_. The lost lambda
 * adds the library's error number and timeout flag, and refused also keeps a procedure's own
 * reason. run resets failure_ first, so it describes the last statement only.
 */
#include "data/StatementRunner.h"

#include "data/BlockingCall.h"

#include <QElapsedTimer>
#include <QSet>
#include <mysql.h>

namespace {

// Placeholder names run over letters, digits and underscores, so in ':var_x,' the name is var_x.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A refusal raised by a procedure itself: SIGNAL SQLSTATE '45000' with an
// Indonesian reason (errors of the server, such as a broken connection or a
// column too long, are not reasons meant for the user).
bool isServerRefusal(MYSQL* m)
{
    return m && qstrcmp(mysql_sqlstate(m), "45000") == 0;
}

} // namespace

std::optional<QByteArray> StatementRunner::bindParams(const QString& sql, const Params& params,
                                                      const std::function<QByteArray(const QByteArray&)>& escape,
                                                      QString* error)
{
    QByteArray out;
    out.reserve(sql.size() + 64);
    QSet<QString> used;
    QChar quote; // inside '...', "..." or `...` when set
    const int n = int(sql.size());
    int segment = 0; // start of the text not yet copied
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Inside quotes nothing is a placeholder, and only the same quote character closes them,
        // so ':a' within 'x:a' stays text. A doubled quote, as in 'it''s', closes and reopens, so
        // the scan ends outside the quotes.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            // Names match without regard to case. Of two parameters that differ only in case, the
            // first is bound and both count as used.
            const auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) {
                return p.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == params.end()) {
                if (error)
                    *error = QStringLiteral("no value for parameter %1").arg(name);
                return std::nullopt;
            }
            used.insert(it->first.toLower());
            // The text since the last placeholder is copied whole, then the escaped value in
            // single quotes; 'id = :a' with a = 7 gives id = '7'.
            out += QStringView(sql).mid(segment, i - segment).toUtf8();
            out += '\'';
            out += escape(it->second.toUtf8());
            out += '\'';
            i = j;
            segment = j;
            continue;
        }
        ++i;
    }
    out += QStringView(sql).mid(segment).toUtf8();
    // This is checked only after the whole scan, so a parameter that no placeholder names fails
    // the bind.
    for (const auto& p : params) {
        if (!used.contains(p.first.toLower())) {
            if (error)
                *error = QStringLiteral("parameter %1 not found").arg(p.first);
            return std::nullopt;
        }
    }
    return out;
}

// It always returns false, so callers can return fail(...) at once. Only the text is set here; the
// number and flags come from lost.
bool StatementRunner::fail(const QString& what)
{
    failure_.error = what;
    return false;
}

bool StatementRunner::run(MYSQL* m, const QString& sql, const Params& params, ResultSet* out, const Reading& reading,
                          int readTimeoutSeconds)
{
    failure_ = Failure();
    if (!m)
        return fail(QStringLiteral("not connected"));
    QString bindError;
    const auto text = bindParams(
        sql, params,
        [m](const QByteArray& raw) {
            // mysql_real_escape_string writes at most two bytes per input byte plus a terminating
            // zero, hence 2n+1; the returned length trims the rest.
            QByteArray escaped(raw.size() * 2 + 1, Qt::Uninitialized);
            const unsigned long len =
                mysql_real_escape_string(m, escaped.data(), raw.constData(), static_cast<unsigned long>(raw.size()));
            escaped.truncate(qsizetype(len));
            return escaped;
        },
        &bindError);
    if (!text)
        return fail(bindError);

    QElapsedTimer clock;
    clock.start();
    // a failure of the library: its number, and whether it waited out the read timeout
    const auto lost = [&] {
        failure_.errorNumber = int(mysql_errno(m));
        // The read counts as timed out only for error 2013, and only once the read timeout less
        // half a second has passed; with 30 s, that is an error at 29 500 ms or later.
        failure_.timedOut = failure_.errorNumber == 2013 && clock.elapsed() >= qint64(readTimeoutSeconds) * 1000 - 500;
    };
    const auto refused = [&] {
        lost();
        if (isServerRefusal(m))
            failure_.serverReason = QString::fromUtf8(mysql_error(m));
        return fail(QString::fromUtf8(mysql_error(m)));
    };
    if (mysql_real_query(m, text->constData(), static_cast<unsigned long>(text->size())) != 0)
        return refused();

    // Results without columns are skipped. The first result with columns goes to out, and every
    // later one is read and dropped, so no result is left pending on the connection.
    bool first = true;
    for (;;) {
        if (mysql_field_count(m) > 0) {
            if (!readResult(m, first ? out : nullptr, reading, lost))
                return false;
            first = false;
        }
        // 0 means another result follows, below 0 means none is left, and above 0 is an error,
        // which fails the run even after the first result was read.
        const int next = mysql_next_result(m);
        if (next < 0)
            break;
        if (next > 0)
            return refused();
    }
    return true;
}

// One result: into `out` when given (its columns checked first), else drained.
bool StatementRunner::readResult(MYSQL* m, ResultSet* out, const Reading& reading, const std::function<void()>& lost)
{
    // mysql_use_result streams rows from the server, so the rows are fetched to the end, or the
    // result freed, before anything else is sent.
    MYSQL_RES* res = mysql_use_result(m);
    if (!res) {
        lost();
        return fail(QString::fromUtf8(mysql_error(m)));
    }
    if (out) {
        const unsigned int nf = mysql_num_fields(res);
        MYSQL_FIELD* fields = mysql_fetch_fields(res);
        QStringList names;
        names.reserve(int(nf));
        for (unsigned int f = 0; f < nf; ++f)
            names << QString::fromUtf8(fields[f].name, int(fields[f].name_length));
        out->setColumns(names);
        // The columns are checked against the header before any row is read, so a missing column
        // stops the read before beforeRows runs.
        for (const QString& c : reading.columns) {
            if (!out->hasColumn(c)) {
                mysql_free_result(res);
                return fail(QStringLiteral("the result has no column %1").arg(c));
            }
        }
        if (reading.beforeRows)
            blocking::onWaitingThread(reading.beforeRows);
    }
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        if (out)
            out->appendRow(row, mysql_fetch_lengths(res));
    }
    // mysql_fetch_row returns null both at the end and on an error; mysql_errno tells the two
    // apart, and the text is read before the result is freed.
    const bool fetchFailed = mysql_errno(m) != 0;
    const QString fetchError = QString::fromUtf8(mysql_error(m));
    if (fetchFailed)
        lost();
    mysql_free_result(res);
    if (fetchFailed)
        return fail(fetchError);
    return true;
}
