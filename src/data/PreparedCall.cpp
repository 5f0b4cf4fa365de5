/*
 * Runs a stored-procedure CALL as a server-side prepared statement whose parameters are bound as
 * texts, so no value appears in the statement text. openPrepared connects with dm's settings, runs
 * execute through blocking::run, closes the connection, then checks the outcome and the columns
 * the Proc declares. execute prepares the text from preparedText, binds a BoundParams, executes,
 * and reads every result in turn with readResult until mysql_stmt_next_result reports no more.
 * Only the first result that has columns goes into the ResultSet. A failure keeps the library's
 * text for the log, and the text of a SQLSTATE 45000 refusal becomes the reason shown to the user.
 */
#include "data/PreparedCall.h"

#include "base/Messages.h"
#include "data/BlockingCall.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>
#include <mysql.h>
#include <vector>

QByteArray preparedText(const Proc& proc)
{
    // Compiled once. It turns "CALL p(:user, :pw)" into "CALL p(?, ?)", so the values bound must
    // follow the order in which the placeholders appear in the text.
    static const QRegularExpression placeholder(QStringLiteral(":\\w+"));
    return QString(proc.sql).replace(placeholder, QStringLiteral("?")).toUtf8();
}

namespace {

struct Outcome {
    bool connected = false;
    bool ok = false;
    QString reason; // the procedure's own refusal (SQLSTATE 45000)
    QString error;
};

// The values of the call's parameters in the order of the placeholders,
// bound as texts (a placeholder without a value gets an empty text).
struct BoundParams {
    std::vector<QByteArray> values;
    std::vector<unsigned long> lengths;
    std::vector<MYSQL_BIND> binds;

    // Each name in proc->params() is matched against call.params ignoring case, and the first
    // match wins. A name with no value is bound as a zero-length text, not as NULL, because
    // is_null stays unset.
    explicit BoundParams(const calls::Call& call)
    {
        for (const QString& name : call.proc->params()) {
            const auto it = std::find_if(call.params.begin(), call.params.end(), [&](const auto& p) {
                return p.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            values.push_back(it == call.params.end() ? QByteArray() : it->second.toUtf8());
        }
        // The vectors are sized before any pointer into them is taken and are not grown
        // afterwards. The binds hold those pointers, so the object must live until the statement
        // has executed.
        lengths.resize(values.size());
        binds.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            binds[i] = MYSQL_BIND{};
            lengths[i] = static_cast<unsigned long>(values[i].size());
            binds[i].buffer_type = MYSQL_TYPE_STRING;
            binds[i].buffer = values[i].data();
            binds[i].buffer_length = lengths[i];
            binds[i].length = &lengths[i];
        }
    }
};

// The cells of one result's rows: every column read as text, its length first.
struct BoundRow {
    std::vector<MYSQL_BIND> cells;
    std::vector<unsigned long> lengths;
    std::vector<my_bool> nulls;
    std::vector<QByteArray> buffers;

    BoundRow(const MYSQL_FIELD* fields, unsigned int nf) : cells(nf), lengths(nf), nulls(nf), buffers(nf)
    {
        for (unsigned int f = 0; f < nf; ++f) {
            cells[f] = MYSQL_BIND{};
            // The buffer is the declared column length plus one, kept between 64 and 4096 bytes. A
            // length of 10 gives 64, 255 gives 256, and 65535 gives 4096. A longer value is caught
            // in appendTo.
            buffers[f].resize(std::clamp<qsizetype>(qsizetype(fields[f].length) + 1, 64, 4096));
            cells[f].buffer_type = MYSQL_TYPE_STRING;
            cells[f].buffer = buffers[f].data();
            cells[f].buffer_length = static_cast<unsigned long>(buffers[f].size());
            cells[f].length = &lengths[f];
            cells[f].is_null = &nulls[f];
        }
    }

    // The row just fetched into `out`.
    void appendTo(MYSQL_STMT* st, ResultSet* out)
    {
        const size_t nf = cells.size();
        std::vector<const char*> row(nf);
        std::vector<unsigned long> rowLengths(nf);
        for (unsigned int f = 0; f < nf; ++f) {
            // After a fetch, lengths[f] holds the cell's full length even when the buffer was too
            // short for it.
            if (lengths[f] > static_cast<unsigned long>(buffers[f].size())) {
                // longer than its column said: read it again whole
                buffers[f].resize(qsizetype(lengths[f]));
                cells[f].buffer = buffers[f].data();
                cells[f].buffer_length = lengths[f];
                mysql_stmt_fetch_column(st, &cells[f], f, 0);
            }
            row[f] = nulls[f] ? nullptr : buffers[f].constData();
            rowLengths[f] = nulls[f] ? 0 : lengths[f];
        }
        out->appendRow(row.data(), rowLengths.data());
    }
};

enum class Read { NoResult, Rows, Failed };

// The statement's current result: its columns and rows into `out` when
// given, else read and dropped. NoResult for the status of the CALL itself.
Read readResult(MYSQL_STMT* st, ResultSet* out)
{
    // A result without metadata has no columns; this is the status result that ends a CALL.
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (!meta)
        return Read::NoResult;
    const unsigned int nf = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    if (out) {
        QStringList columns;
        for (unsigned int f = 0; f < nf; ++f)
            columns << QString::fromUtf8(fields[f].name, int(fields[f].name_length));
        out->setColumns(columns);
    }
    // The row is built before meta is freed, because fields points into meta.
    BoundRow row(fields, nf);
    mysql_free_result(meta);
    if (nf > 0 && mysql_stmt_bind_result(st, row.cells.data()) != 0)
        return Read::Failed;
    if (mysql_stmt_store_result(st) != 0)
        return Read::Failed;
    for (;;) {
        const int r = mysql_stmt_fetch(st);
        // A return of 1 is an error. MYSQL_DATA_TRUNCATED falls through to appendTo, which reads
        // the long cell again.
        if (r == 1)
            return Read::Failed;
        if (r == MYSQL_NO_DATA)
            break;
        if (out)
            row.appendTo(st, out);
    }
    mysql_stmt_free_result(st);
    return Read::Rows;
}

// Runs the prepared call on dm's open connection; the first result into `out`.
Outcome execute(MYSQL* m, const calls::Call& call, ResultSet* out)
{
    Outcome o;
    o.connected = true;
    MYSQL_STMT* st = mysql_stmt_init(m);
    // Every error path goes through here, so the statement is closed on each failure.
    const auto failed = [&](MYSQL_STMT* s) {
        o.error = QString::fromUtf8(mysql_stmt_error(s));
        // SQLSTATE 45000 is what a procedure's SIGNAL raises, so only that text is meant for the
        // user.
        if (qstrcmp(mysql_stmt_sqlstate(s), "45000") == 0)
            o.reason = o.error;
        mysql_stmt_close(s);
        return o;
    };
    const QByteArray text = preparedText(*call.proc);
    if (mysql_stmt_prepare(st, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return failed(st);
    BoundParams params(call);
    if ((!params.binds.empty() && mysql_stmt_bind_param(st, params.binds.data())) || mysql_stmt_execute(st) != 0)
        return failed(st);
    // first stays true until a result with columns has been read. If a CALL's first result has no
    // columns, the next result with rows still goes into out.
    bool first = true;
    do {
        const Read r = readResult(st, first ? out : nullptr);
        if (r == Read::Failed)
            return failed(st);
        if (r == Read::Rows)
            first = false;
    } while (mysql_stmt_next_result(st) == 0);
    // A nonzero return from next_result ends the loop both at the end of the results and on an
    // error; errno tells the two apart.
    if (mysql_stmt_errno(st) != 0)
        return failed(st);
    mysql_stmt_close(st);
    o.ok = true;
    return o;
}

} // namespace

std::optional<ResultSet> openPrepared(Tdm& dm, const calls::Call& call, const CallTexts& texts)
{
    ResultSet rs;
    Outcome o;
    {
        // The busy pointer ends with this scope, so the warnings below appear with the normal
        // cursor.
        blocking::BusyPointer busy;
        if (!dm.ServerConnect()) {
            if (Messages* m = dm.messages())
                m->warning(Tdm::failureText(texts.connectFailed, dm.connectReason()));
            return std::nullopt;
        }
        // o and rs are captured by reference and are read only after run returns.
        blocking::run([&] { o = execute(dm.handle(), call, &rs); });
        dm.ServerClose();
    }
    if (!o.ok) {
        // The full error goes only to the log; the user sees just the reason, which is empty
        // unless the SQLSTATE was 45000.
        qInfo().noquote() << "prepared call failed:" << o.error;
        if (Messages* m = dm.messages())
            m->warning(Tdm::failureText(texts.callFailed, o.reason));
        return std::nullopt;
    }
    // A result missing any column the Proc declares counts as a failed call. This also applies
    // when no result had columns at all.
    for (const QString& c : call.proc->columns) {
        if (!rs.hasColumn(c)) {
            if (Messages* m = dm.messages())
                m->warning(texts.callFailed);
            return std::nullopt;
        }
    }
    return rs;
}
