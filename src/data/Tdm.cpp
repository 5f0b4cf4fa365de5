#include "data/Tdm.h"

#include "base/Messages.h"
#include "base/WaitCursor.h"

#include "data/BlockingCall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <errmsg.h>
#include <mutex>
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

// Every connection is encrypted. With a CA configured the server's
// certificate must be signed by it and name the server; without one the
// connection is still encrypted, and the log says once that the server is
// not verified. A failed handshake is never retried in clear text.
void applyTls(MYSQL* m, const ConnectionSettings& s)
{
    const my_bool on = 1;
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    if (!s.sslCa.isEmpty()) {
        const QByteArray ca = QFile::encodeName(s.sslCa);
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    } else {
        static std::once_flag logged;
        std::call_once(logged, [] {
            qWarning("database connection: encrypted, but the server's certificate is not verified "
                     "(no ssl-ca in gudarin.conf)");
        });
    }
}

} // namespace

void Tdm::useUserAccount(const QString& nip, const QString& userPassword)
{
    account_ = std::make_pair(nip, userPassword);
}

QString Tdm::accountBlockedText()
{
    return QStringLiteral("Terlalu banyak percobaan login dengan password salah. Silakan coba lagi setelah 15 menit.");
}

QString Tdm::tlsFailureText()
{
    return QStringLiteral("Koneksi aman ke server gagal: sertifikat server tidak dapat diverifikasi dengan CA "
                          "(ssl-ca di gudarin.conf) atau server tidak mendukung enkripsi. "
                          "Koneksi tanpa enkripsi tidak diizinkan.");
}

bool Tdm::ServerConnect()
{
    bool ok = false;
    blocking::run([&] { ok = connectAny(); });
    if (ok)
        emit serverConnected();
    return ok;
}

QString Tdm::currentServer() const
{
    if (!connectedTo_.isEmpty())
        return connectedTo_;
    const QList<ServerAddress> list = settings_.serverList();
    return list.value(current_ % int(list.size())).text();
}

QString Tdm::currentHost() const
{
    const QList<ServerAddress> list = settings_.serverList();
    return list.value(current_ % int(list.size())).host;
}

// The servers of the list from the one in use on, each tried once: the first
// that accepts the connection and is ready serves. A server that is not the
// one already found ready is asked whether it is a cluster node that is not
// synced (such a node refuses work, or serves stale data).
bool Tdm::connectAny()
{
    ServerClose();
    lastError_.clear();
    connectReason_.clear();
    lastErrno_ = 0;
    lastTimedOut_ = false;
    const QList<ServerAddress> list = settings_.serverList();
    const int n = int(list.size());
    current_ %= n;
    QString firstError;
    int firstErrno = 0;
    bool firstTimedOut = false;
    for (int step = 0; step < n; ++step) {
        const int i = (current_ + step) % n;
        const bool check = !(step == 0 && currentReady_) && n > 1;
        if (connectTo(list[i], check)) {
            if (step > 0) {
                if (leftServer_.isEmpty())
                    leftServer_ = list[current_].text();
                current_ = i;
            }
            currentReady_ = true;
            connectedTo_ = list[i].text();
            return true;
        }
        if (step == 0) {
            firstError = lastError_;
            firstErrno = lastErrno_;
            firstTimedOut = lastTimedOut_;
        }
        if (n > 1)
            qInfo().noquote() << "database server" << list[i].text() << "not usable:" << lastError_;
        currentReady_ = false;
    }
    // every server failed: report the one the client works with
    lastError_ = firstError;
    lastErrno_ = firstErrno;
    lastTimedOut_ = firstTimedOut;
    return false;
}

bool Tdm::connectTo(const ServerAddress& a, bool checkCluster)
{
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
    const unsigned int writeTimeout = unsigned(settings_.writeTimeoutSeconds);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const ConnectionSettings account = connectionSettings();
    applyTls(m, account);
    const QByteArray source = account.sourceAddress.toUtf8();
    if (!source.isEmpty())
        mysql_options(m, MYSQL_OPT_BIND, source.constData());
    const QByteArray host = a.host.toUtf8();
    const QByteArray user = account.user.toUtf8();
    const QByteArray pass = account.password.toUtf8();
    const QByteArray db = account.database.toUtf8();
    // An account that holds its rights through a role may enter the
    // database only once the role is set: the role first, then the database.
    const QByteArray setRole = "SET ROLE `" + account.role.toUtf8() + '`';
    const QByteArray useDb = "USE `" + db + '`';
    if (!account.role.isEmpty()) {
        mysql_options(m, MYSQL_INIT_COMMAND, setRole.constData());
        mysql_options(m, MYSQL_INIT_COMMAND, useDb.constData());
    }
    QElapsedTimer clock;
    clock.start();
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(),
                            account.role.isEmpty() ? db.constData() : nullptr, unsigned(a.port), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        lastError_ = QString::fromUtf8(mysql_error(m));
        if (mysql_errno(m) == CR_SSL_CONNECTION_ERROR)
            connectReason_ = tlsFailureText();
        else if (mysql_errno(m) == kAccountBlocked)
            connectReason_ = accountBlockedText();
        lastErrno_ = int(mysql_errno(m));
        lastTimedOut_ = clock.elapsed() >= qint64(settings_.connectTimeoutSeconds) * 1000 - 200;
        waitedSeconds_ = settings_.connectTimeoutSeconds;
        mysql_close(m);
        return false;
    }
    if (checkCluster) {
        // a cluster node serves only while it is part of the primary
        // component and synced; a single server has wsrep off
        static const char* ask = "SELECT @@GLOBAL.wsrep_on, (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                                 " WHERE VARIABLE_NAME = 'WSREP_READY')";
        bool ready = false;
        if (mysql_query(m, ask) == 0) {
            if (MYSQL_RES* res = mysql_store_result(m)) {
                if (MYSQL_ROW row = mysql_fetch_row(res))
                    ready = !row[0] || qstrcmp(row[0], "0") == 0 || (row[1] && qstricmp(row[1], "ON") == 0);
                mysql_free_result(res);
            }
        }
        if (!ready) {
            lastError_ = mysql_errno(m) ? QString::fromUtf8(mysql_error(m))
                                        : QStringLiteral("the cluster node is not ready (not synced)");
            lastErrno_ = mysql_errno(m) ? int(mysql_errno(m)) : 1047;
            mysql_close(m);
            return false;
        }
    }
    conn_ = m;
    return true;
}

// The server in use went away: the next call starts with the next one.
void Tdm::forgetServer()
{
    const QList<ServerAddress> list = settings_.serverList();
    if (list.size() > 1) {
        if (leftServer_.isEmpty())
            leftServer_ = list[current_ % int(list.size())].text();
        current_ = (current_ + 1) % int(list.size());
    }
    currentReady_ = false;
}

// Once per move: the user learns that the client works with another server now.
void Tdm::tellMoved()
{
    if (leftServer_.isEmpty() || connectedTo_.isEmpty() || leftServer_ == connectedTo_)
        return;
    const QString from = leftServer_;
    leftServer_.clear();
    qInfo().noquote() << "moved from database server" << from << "to" << connectedTo_;
    if (messages_ && !blocking::closeRequested())
        messages_->information(QStringLiteral("Server basis data %1 tidak dapat dihubungi. "
                                              "GUDARIN kini bekerja dengan server %2.")
                                   .arg(from, connectedTo_));
}

QString Tdm::timeoutLine() const
{
    return lastTimedOut_ ? QStringLiteral("Server tidak menjawab dalam %1 detik.").arg(waitedSeconds_) : QString();
}

bool Tdm::serverGone(int e)
{
    switch (e) {
    case 2002: // cannot connect through the socket
    case 2003: // cannot connect to the host
    case 2006: // server has gone away
    case 2013: // lost connection during the call (also a read timeout)
    case 2055: // lost connection, with the system's reason
    case 1047: // a cluster node that is not ready
    case 1053: // the server is shutting down
    case 1927: // the connection was killed
        return true;
    default:
        return false;
    }
}

Tdm::Repeat Tdm::repeatability(const QString& sql)
{
    static const QRegularExpression callName(QStringLiteral("^\\s*call\\s+`?([A-Za-z0-9_]+)`?"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString name = callName.match(sql).captured(1).toLower();
    if (name.isEmpty())
        return Repeat::Once;
    // setting a status twice sets it once (finishing twice posts once)
    static const QStringList statusChanges = {
        QStringLiteral("trans_master_updatestatus"), QStringLiteral("scoring_lplpo_updatestatus"),
        QStringLiteral("lplpo_master_ubahstatus"), QStringLiteral("user_ubah_status")};
    if (statusChanges.contains(name))
        return Repeat::Idempotent;
    static const QRegularExpression write(
        QStringLiteral("(_tambah|_ubah|_hapus|_ubah_nopass|_simpan|_salin_saran|^login_cek|^login_update_pass)$"
                       "|^login_cek$"));
    if (write.match(name).hasMatch())
        return Repeat::Once;
    return Repeat::Read;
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
    WaitCursor busy;
    bool ok = false;
    blocking::run([&] { ok = runRaw(sql, params, out); });
    return ok;
}

bool Tdm::runRaw(const QString& sql, const Params& params, ResultSet* out)
{
    serverReason_.clear();
    lastErrno_ = 0;
    lastTimedOut_ = false;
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

    QElapsedTimer clock;
    clock.start();
    // a failure of the library: its number, and whether it waited out the read timeout
    const auto lost = [&] {
        lastErrno_ = int(mysql_errno(m));
        if (lastErrno_ == 2013 && clock.elapsed() >= qint64(settings_.readTimeoutSeconds) * 1000 - 500) {
            lastTimedOut_ = true;
            waitedSeconds_ = settings_.readTimeoutSeconds;
        }
    };
    if (mysql_real_query(m, text->constData(), static_cast<unsigned long>(text->size())) != 0) {
        lost();
        return refused(m);
    }

    bool first = true;
    for (;;) {
        if (mysql_field_count(m) > 0) {
            MYSQL_RES* res = mysql_use_result(m);
            if (!res) {
                lost();
                return fail(QString::fromUtf8(mysql_error(m)));
            }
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
                    blocking::onWaitingThread(*beforeRows_);
            }
            while (MYSQL_ROW row = mysql_fetch_row(res)) {
                if (keep)
                    out->appendRow(row, mysql_fetch_lengths(res));
            }
            const bool fetchFailed = mysql_errno(m) != 0;
            const QString fetchError = QString::fromUtf8(mysql_error(m));
            if (fetchFailed)
                lost();
            mysql_free_result(res);
            if (fetchFailed)
                return fail(fetchError);
            first = false;
        }
        const int next = mysql_next_result(m);
        if (next < 0)
            break;
        if (next > 0) {
            lost();
            return refused(m);
        }
    }
    return true;
}

bool Tdm::callPattern(const QString& sql, const Params& params, ResultSet* out, const CallTexts& texts)
{
    serverReason_.clear();
    if (blocking::busy()) {
        // asked from an event handled while another call waits: that call
        // holds the connection
        lastError_ = QStringLiteral("another call is still waiting for the server");
        return false;
    }
    const Repeat repeat = repeatability(sql);
    const int servers = int(settings_.serverList().size());
    int moves = 0, conflicts = 0;
    for (;;) {
        // The busy pointer covers the connect as well as the call (a server
        // that does not answer keeps the connect waiting longest), not the messages.
        std::optional<WaitCursor> busy(std::in_place);
        bool connected = false, ok = false;
        if (out)
            *out = ResultSet();
        blocking::run([&] {
            connected = connectAny();
            if (connected)
                ok = runRaw(sql, params, out);
        });
        if (connected)
            emit serverConnected();
        busy.reset();
        const QString why = lastError_;
        const QString reason = serverReason_;
        const int errorNumber = lastErrno_;
        const bool quiet = !messages_ || blocking::closeRequested();
        ServerClose();
        tellMoved();
        lastError_ = why;
        serverReason_ = reason;
        lastErrno_ = errorNumber;
        if (!connected) {
            if (!quiet)
                messages_->warning(
                    failureText(texts.connectFailed, connectReason_.isEmpty() ? timeoutLine() : connectReason_));
            return false;
        }
        if (ok)
            return true;
        if (serverGone(errorNumber)) {
            forgetServer();
            if (repeat != Repeat::Once && ++moves < servers) {
                qInfo().noquote() << "call repeated on the next server after" << why << ":" << sql.left(60);
                continue;
            }
            if (!quiet) {
                const QString line = repeat == Repeat::Once
                    ? QStringLiteral("Sambungan ke server terputus sebelum jawabannya diterima: perubahan ini mungkin "
                                     "sudah tersimpan, mungkin belum. Muat ulang data untuk memeriksanya sebelum "
                                     "mengulanginya.")
                    : (timeoutLine().isEmpty() ? QStringLiteral("Sambungan ke server terputus.") : timeoutLine());
                messages_->warning(failureText(texts.callFailed, line));
            }
            return false;
        }
        // a write conflict with another node of a cluster rolled the call back whole
        if (errorNumber == 1213 && repeat != Repeat::Once && ++conflicts <= 3) {
            qInfo().noquote() << "call repeated after a conflict:" << sql.left(60);
            continue;
        }
        if (!quiet)
            messages_->warning(failureText(texts.callFailed, reason));
        return false;
    }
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
