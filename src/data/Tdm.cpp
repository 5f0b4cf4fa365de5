/*
 * Drives each call through connect, run and close. callPattern repeats attemptOnce, which connects
 * through ServerPool and runs the statement through StatementRunner inside one blocking::run, then
 * closes the connection and tells the user of any move to another server. The failure fields are
 * reset per connect or per run and filled from the pool or the runner. callPattern reads them to
 * choose between a repeat on the next server, a repeat after a conflict, or a message built by
 * failureText. openWith keeps the columns asked of the first result in reading_ only for the
 * length of one call.
 */
#include "data/Tdm.h"

#include "base/Messages.h"

#include "data/BlockingCall.h"

#include <QDebug>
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

Tdm::Tdm(ConnectionSettings settings, Messages* messages, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), messages_(messages)
{
}

Tdm::~Tdm()
{
    // Releases any connection still open when the Tdm is destroyed.
    ServerClose();
}

QString Tdm::failureText(const QString& partText, const QString& serverReason)
{
    if (serverReason.isEmpty())
        return partText;
    return partText + QLatin1Char('\n') + serverReason;
}

void Tdm::useUserAccount(const QString& nip, const QString& userPassword)
{
    account_ = std::make_pair(nip, userPassword);
}

Tdm::Repeat Tdm::repeatability(const QString& sql)
{
    const Proc* p = calls::findBySql(sql);
    return p ? p->repeat : Repeat::Once;
}

bool Tdm::ServerConnect()
{
    bool ok = false;
    // The connect runs inside blocking::run; serverConnected is emitted after it returns, and only
    // on success.
    blocking::run([&] { ok = connectAny(); });
    if (ok)
        emit serverConnected();
    return ok;
}

bool Tdm::connectAny()
{
    // Closes whatever was open and resets the connect's failure fields, so what is read afterwards
    // belongs to this connect. On failure the fields are copied from the pool.
    ServerClose();
    lastError_.clear();
    connectReason_.clear();
    lastErrno_ = 0;
    lastTimedOut_ = false;
    // connectionSettings() is read afresh each time, so a login or logout between calls changes
    // the account of the next connect.
    conn_ = pool_.connect(connectionSettings());
    if (conn_)
        return true;
    lastError_ = pool_.lastError();
    lastErrno_ = pool_.lastErrorNumber();
    lastTimedOut_ = pool_.timedOut();
    connectReason_ = pool_.reason();
    return false;
}

void Tdm::ServerClose()
{
    // Does nothing without an open connection, so both attemptOnce and the destructor may call it.
    if (conn_) {
        mysql_close(conn_);
        conn_ = nullptr;
    }
}

// Once per move: the user learns that the client works with another server now.
void Tdm::tellMoved()
{
    // takeMove empties the pending move, so each move is told only once.
    const QString from = pool_.takeMove();
    if (from.isEmpty())
        return;
    qInfo().noquote() << "moved from database server" << from << "to" << pool_.connectedTo();
    if (messages_ && !blocking::closeRequested())
        messages_->information(QStringLiteral("Server basis data %1 tidak dapat dihubungi. "
                                              "GUDARIN kini bekerja dengan server %2.")
                                   .arg(from, pool_.connectedTo()));
}

QString Tdm::timeoutLine(bool connecting) const
{
    if (!lastTimedOut_)
        return QString();
    // When connecting, this is the seconds the pool waited; for a call, it is the read timeout of
    // the settings in use.
    const int seconds = connecting ? pool_.waitedSeconds() : connectionSettings().readTimeoutSeconds;
    return QStringLiteral("Server tidak menjawab dalam %1 detik.").arg(seconds);
}

void Tdm::noteFailure(const StatementRunner::Failure& f)
{
    lastError_ = f.error;
    lastErrno_ = f.errorNumber;
    lastTimedOut_ = f.timedOut;
    serverReason_ = f.serverReason;
}

bool Tdm::run(const QString& sql, const Params& params, ResultSet* out)
{
    blocking::BusyPointer busy;
    bool ok = false;
    blocking::run([&] { ok = runOpen(sql, params, out); });
    return ok;
}

// The statement on the connection already open.
bool Tdm::runOpen(const QString& sql, const Params& params, ResultSet* out)
{
    // Only the per-call fields are reset here; lastError_ is set by noteFailure when the run
    // fails.
    serverReason_.clear();
    lastErrno_ = 0;
    lastTimedOut_ = false;
    if (runner_.run(conn_, sql, params, out, reading_, connectionSettings().readTimeoutSeconds))
        return true;
    noteFailure(runner_.failure());
    return false;
}

// One try: connect, run, close; a move to another server told.
Tdm::Attempt Tdm::attemptOnce(const QString& sql, const Params& params, ResultSet* out)
{
    // The busy pointer covers the connect as well as the call (a server
    // that does not answer keeps the connect waiting longest), not the messages.
    std::optional<blocking::BusyPointer> busy(std::in_place);
    bool connected = false, ok = false;
    // out is emptied before each try, so rows from a failed try never reach a repeat.
    if (out)
        *out = ResultSet();
    blocking::run([&] {
        connected = connectAny();
        if (connected)
            ok = runOpen(sql, params, out);
    });
    if (connected)
        emit serverConnected();
    busy.reset();
    ServerClose();
    tellMoved();
    // Failed means the connect succeeded but the run returned false; NotConnected takes
    // precedence, since ok stays false without a connection.
    return !connected ? Attempt::NotConnected : ok ? Attempt::Done : Attempt::Failed;
}

// The second line of a call cut off by a lost server: a write may or may
// not have been done.
QString Tdm::lostLine(Repeat repeat) const
{
    // A Once call is never repeated, so its text covers a write that may already have been done.
    // Repeatable calls get the timeout line or a plain line about the cut connection.
    if (repeat == Repeat::Once)
        return QStringLiteral("Sambungan ke server terputus sebelum jawabannya diterima: perubahan ini mungkin "
                              "sudah tersimpan, mungkin belum. Muat ulang data untuk memeriksanya sebelum "
                              "mengulanginya.");
    return lastTimedOut_ ? timeoutLine(false) : QStringLiteral("Sambungan ke server terputus.");
}

bool Tdm::callPattern(const QString& sql, Repeat repeat, const Params& params, ResultSet* out, const CallTexts& texts)
{
    serverReason_.clear();
    if (blocking::busy()) {
        // asked from an event handled while another call waits: that call
        // holds the connection
        lastError_ = QStringLiteral("another call is still waiting for the server");
        return false;
    }
    // With three servers, a repeatable call whose server goes away is tried at most three times:
    // moves reaches 1 and then 2 with a repeat each, and the third loss gives the message.
    const int servers = int(settings_.serverList().size());
    int moves = 0, conflicts = 0;
    for (;;) {
        const Attempt attempt = attemptOnce(sql, params, out);
        // the user closed the program while the call waited: it was cut off
        if (blocking::closeRequested())
            return false;
        const bool quiet = !messages_;
        // A failed connect is never repeated here, because the pool has already tried the list.
        // The second line is the pool's reason, or else the timeout line, which is empty unless
        // the connect timed out.
        if (attempt == Attempt::NotConnected) {
            if (!quiet)
                messages_->warning(
                    failureText(texts.connectFailed, connectReason_.isEmpty() ? timeoutLine(true) : connectReason_));
            return false;
        }
        if (attempt == Attempt::Done)
            return true;
        if (serverGone(lastErrno_)) {
            // The next connect starts after the server that went away, so a repeat lands
            // elsewhere; this runs even when no repeat follows.
            pool_.forget(connectionSettings());
            if (repeat != Repeat::Once && ++moves < servers) {
                qInfo().noquote() << "call repeated on the next server after" << lastError_ << ":" << sql.left(60);
                continue;
            }
            if (!quiet)
                messages_->warning(failureText(texts.callFailed, lostLine(repeat)));
            return false;
        }
        // a write conflict with another node of a cluster rolled the call back whole
        if (lastErrno_ == 1213 && repeat != Repeat::Once && ++conflicts <= 3) {
            // At most three such repeats (four tries in all), counted apart from moves; the fourth
            // conflict falls through to the message.
            qInfo().noquote() << "call repeated after a conflict:" << sql.left(60);
            continue;
        }
        if (!quiet)
            messages_->warning(failureText(texts.callFailed, serverReason_));
        return false;
    }
}

std::optional<ResultSet> Tdm::openWith(const QString& sql, Repeat repeat, const Params& params, const CallTexts& texts,
                                       const QStringList& columns, const std::function<void()>& beforeRows)
{
    ResultSet rs;
    // reading_ holds the columns for runOpen across every repeat of the loop and is cleared
    // afterwards, so exec calls check no columns.
    reading_ = {columns, beforeRows};
    const bool ok = callPattern(sql, repeat, params, &rs, texts);
    reading_ = {};
    if (!ok)
        return std::nullopt;
    // A call that answered with no result at all lacks the columns too.
    for (const QString& c : columns) {
        if (!rs.hasColumn(c)) {
            lastError_ = QStringLiteral("the result has no column %1").arg(c);
            // Only the screen's text is shown here; the name of the missing column goes to
            // lastError_.
            if (messages_)
                messages_->warning(texts.callFailed);
            return std::nullopt;
        }
    }
    return rs;
}

std::optional<ResultSet> Tdm::open(const QString& sql, const Params& params, const CallTexts& texts,
                                   const QStringList& columns)
{
    return openWith(sql, repeatability(sql), params, texts, columns, {});
}

bool Tdm::exec(const QString& sql, const Params& params, const CallTexts& texts)
{
    return callPattern(sql, repeatability(sql), params, nullptr, texts);
}

// A Call made by hand without its procedure: no statement to send.
static bool hasProc(const calls::Call& call, QString* lastError)
{
    if (call.proc)
        return true;
    *lastError = QStringLiteral("no procedure to call");
    return false;
}

std::optional<ResultSet> Tdm::open(const calls::Call& call, const CallTexts& texts, const QStringList& alsoRead,
                                   const std::function<void()>& beforeRows)
{
    if (!hasProc(call, &lastError_))
        return std::nullopt;
    // The procedure's columns come first, then each extra column not already among them: {a,b}
    // with alsoRead {b,c} gives {a,b,c}.
    QStringList columns = call.proc->columns;
    for (const QString& c : alsoRead) {
        if (!columns.contains(c))
            columns << c;
    }
    return openWith(call.proc->sql, call.proc->repeat, call.params, texts, columns, beforeRows);
}

bool Tdm::exec(const calls::Call& call, const CallTexts& texts)
{
    if (!hasProc(call, &lastError_))
        return false;
    return callPattern(call.proc->sql, call.proc->repeat, call.params, nullptr, texts);
}
