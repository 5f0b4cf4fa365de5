#include "data/Tdm.h"

#include "base/Messages.h"
#include "base/WaitCursor.h"

#include <QSet>
#include <mysql.h>

CallTexts CallTexts::save()
{
    CallTexts t;
    t.connectFailed = QStringLiteral("Gagal terhubung ke Server!");
    t.callFailed = QStringLiteral("Gagal menyimpan data!");
    return t;
}

CallTexts CallTexts::remove()
{
    CallTexts t;
    t.callFailed = QStringLiteral("Gagal menghapus data!");
    return t;
}

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

Tdm::Tdm(ConnectionSettings settings, Messages* messages, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), messages_(messages)
{
}

Tdm::~Tdm()
{
    ServerClose();
}

bool Tdm::fail(const QString& what)
{
    lastError_ = what;
    return false;
}

QString Tdm::failureText(const QString& partText, const QString& serverReason)
{
    if (serverReason.isEmpty())
        return partText;
    return partText + QLatin1Char('\n') + serverReason;
}

namespace {

// A refusal raised by a procedure itself: SIGNAL SQLSTATE '45000' with an
// Indonesian reason (errors of the server, such as a broken connection or a
// column too long, are not reasons meant for the user).
bool isServerRefusal(MYSQL* m)
{
    return m && qstrcmp(mysql_sqlstate(m), "45000") == 0;
}

} // namespace

bool Tdm::ServerConnect()
{
    ServerClose();
    lastError_.clear();
    // The client library initialises itself on the first mysql_init, which
    // is not safe when several threads connect for the first time at once
    // (tests and tools that run clients in parallel); do it once, here.
    static const bool libraryReady = mysql_library_init(0, nullptr, nullptr) == 0;
    if (!libraryReady)
        return fail(QStringLiteral("the database client library could not be initialised"));
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        return fail(QStringLiteral("out of memory"));
    const unsigned int connectTimeout = unsigned(settings_.connectTimeoutSeconds);
    const unsigned int readTimeout = unsigned(settings_.readTimeoutSeconds);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray host = settings_.server.toUtf8();
    const QByteArray user = settings_.user.toUtf8();
    const QByteArray pass = settings_.password.toUtf8();
    const QByteArray db = settings_.database.toUtf8();
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(), db.constData(),
                            unsigned(settings_.port), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        lastError_ = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        return false;
    }
    conn_ = m;
    emit serverConnected();
    return true;
}

void Tdm::ServerClose()
{
    if (conn_) {
        mysql_close(conn_);
        conn_ = nullptr;
    }
}

std::optional<QByteArray> Tdm::bindParams(const QString& sql, const Params& params,
                                          const std::function<QByteArray(const QByteArray&)>& escape,
                                          QString* error)
{
    QByteArray out;
    out.reserve(sql.size() + 64);
    QSet<QString> used;
    QChar quote;  // inside '...', "..." or `...` when set
    const int n = int(sql.size());
    int segment = 0;  // start of the text not yet copied
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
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
            const auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) {
                return p.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == params.end()) {
                if (error)
                    *error = QStringLiteral("no value for parameter %1").arg(name);
                return std::nullopt;
            }
            used.insert(it->first.toLower());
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
    for (const auto& p : params) {
        if (!used.contains(p.first.toLower())) {
            if (error)
                *error = QStringLiteral("parameter %1 not found").arg(p.first);
            return std::nullopt;
        }
    }
    return out;
}

bool Tdm::refused(MYSQL* m)
{
    const QString why = QString::fromUtf8(mysql_error(m));
    if (isServerRefusal(m))
        serverReason_ = why;
    return fail(why);
}

bool Tdm::run(const QString& sql, const Params& params, ResultSet* out)
{
    serverReason_.clear();
    if (!conn_)
        return fail(QStringLiteral("not connected"));
    MYSQL* m = conn_;
    QString bindError;
    const auto text = bindParams(sql, params, [m](const QByteArray& raw) {
        QByteArray escaped(raw.size() * 2 + 1, Qt::Uninitialized);
        const unsigned long len = mysql_real_escape_string(m, escaped.data(), raw.constData(),
                                                           static_cast<unsigned long>(raw.size()));
        escaped.truncate(qsizetype(len));
        return escaped;
    }, &bindError);
    if (!text)
        return fail(bindError);

    WaitCursor busy;
    if (mysql_real_query(m, text->constData(), static_cast<unsigned long>(text->size())) != 0)
        return refused(m);

    bool first = true;
    for (;;) {
        if (mysql_field_count(m) > 0) {
            MYSQL_RES* res = mysql_use_result(m);
            if (!res)
                return fail(QString::fromUtf8(mysql_error(m)));
            const bool keep = first && out;
            if (keep) {
                const unsigned int nf = mysql_num_fields(res);
                MYSQL_FIELD* fields = mysql_fetch_fields(res);
                QStringList names;
                names.reserve(int(nf));
                for (unsigned int f = 0; f < nf; ++f)
                    names << QString::fromUtf8(fields[f].name, int(fields[f].name_length));
                out->setColumns(names);
                if (readColumns_) {
                    for (const QString& c : *readColumns_) {
                        if (!out->hasColumn(c)) {
                            mysql_free_result(res);
                            return fail(QStringLiteral("the result has no column %1").arg(c));
                        }
                    }
                }
                if (beforeRows_ && *beforeRows_)
                    (*beforeRows_)();
            }
            while (MYSQL_ROW row = mysql_fetch_row(res)) {
                if (keep)
                    out->appendRow(row, mysql_fetch_lengths(res));
            }
            const bool fetchFailed = mysql_errno(m) != 0;
            const QString fetchError = QString::fromUtf8(mysql_error(m));
            mysql_free_result(res);
            if (fetchFailed)
                return fail(fetchError);
            first = false;
        }
        const int next = mysql_next_result(m);
        if (next < 0)
            break;
        if (next > 0)
            return refused(m);
    }
    return true;
}

bool Tdm::callPattern(const QString& sql, const Params& params, ResultSet* out, const CallTexts& texts)
{
    // The busy pointer covers the connect as well as the call (a server that
    // does not answer keeps the connect waiting longest), not the messages.
    std::optional<WaitCursor> busy(std::in_place);
    serverReason_.clear();
    if (!ServerConnect()) {
        busy.reset();
        const QString why = lastError_;
        ServerClose();
        if (messages_)
            messages_->warning(texts.connectFailed);
        lastError_ = why;
        return false;
    }
    if (!run(sql, params, out)) {
        busy.reset();
        const QString why = lastError_;
        const QString reason = serverReason_;
        ServerClose();
        if (messages_)
            messages_->warning(failureText(texts.callFailed, reason));
        lastError_ = why;
        serverReason_ = reason;
        return false;
    }
    ServerClose();
    return true;
}

std::optional<ResultSet> Tdm::open(const QString& sql, const Params& params, const CallTexts& texts,
                                   const QStringList& columns, const std::function<void()>& beforeRows)
{
    ResultSet rs;
    readColumns_ = &columns;
    beforeRows_ = &beforeRows;
    const bool ok = callPattern(sql, params, &rs, texts);
    readColumns_ = nullptr;
    beforeRows_ = nullptr;
    if (!ok)
        return std::nullopt;
    // A call that answered with no result at all lacks the columns too.
    for (const QString& c : columns) {
        if (!rs.hasColumn(c)) {
            lastError_ = QStringLiteral("the result has no column %1").arg(c);
            if (messages_)
                messages_->warning(texts.callFailed);
            return std::nullopt;
        }
    }
    return rs;
}

bool Tdm::exec(const QString& sql, const Params& params, const CallTexts& texts)
{
    return callPattern(sql, params, nullptr, texts);
}

std::optional<ResultSet> Tdm::open(const Proc& proc, const Params& params, const CallTexts& texts,
                                   const std::function<void()>& beforeRows)
{
    return open(proc.sql, params, texts, proc.columns, beforeRows);
}

bool Tdm::exec(const Proc& proc, const Params& params, const CallTexts& texts)
{
    return callPattern(proc.sql, params, nullptr, texts);
}

std::optional<ResultSet> Tdm::open(const calls::Call& call, const CallTexts& texts, const QStringList& alsoRead)
{
    QStringList columns = call.proc->columns;
    for (const QString& c : alsoRead) {
        if (!columns.contains(c))
            columns << c;
    }
    return open(call.proc->sql, call.params, texts, columns);
}

bool Tdm::exec(const calls::Call& call, const CallTexts& texts)
{
    return exec(*call.proc, call.params, texts);
}
