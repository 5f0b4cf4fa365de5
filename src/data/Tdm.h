#pragma once

#include "data/ConnectionSettings.h"
#include "data/ResultSet.h"
#include "data/ServerPool.h"
#include "data/StatementRunner.h"
#include "data/calls/Proc.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class Messages;
typedef struct st_mysql MYSQL;

// The failure texts of one call: the defaults, or the save/delete variants.
struct CallTexts {
    QString connectFailed = QStringLiteral("Gagal terhubung ke Sistem !");
    QString callFailed = QStringLiteral("Gagal mengambil data!");

    static CallTexts save();   // "Gagal terhubung ke Server!" / "Gagal menyimpan data!"
    static CallTexts remove(); // default connect text / "Gagal menghapus data!"
};

// The data module: the procedure-call pattern and its messages. Every
// operation connects (ServerPool: the servers, failover, TLS), runs one
// statement (StatementRunner: binding, reading) and closes the connection
// again, on every path; a failure is shown through Messages once the
// connection is closed.
class Tdm : public QObject {
    Q_OBJECT
public:
    explicit Tdm(ConnectionSettings settings, Messages* messages, QObject* parent = nullptr);
    ~Tdm() override;

    const ConnectionSettings& settings() const { return settings_; }
    void setSettings(const ConnectionSettings& s) { settings_ = s; }
    // After a login every call goes through the user's own account (the
    // server knows who acts from it); after a logout through the
    // application account of the settings again.
    void useUserAccount(const QString& nip, const QString& userPassword);
    void useApplicationAccount() { account_.reset(); }
    bool onUserAccount() const { return account_.has_value(); }
    // The settings each connection is made with: the account in use.
    ConnectionSettings connectionSettings() const
    {
        return account_ ? settings_.forUser(account_->first, account_->second) : settings_;
    }
    // The server's refusal of an account blocked after too many wrong
    // passwords (until its throttle window ends).
    static constexpr int kAccountBlocked = ServerPool::kAccountBlocked;
    static QString accountBlockedText() { return ServerPool::accountBlockedText(); }
    void setMessages(Messages* m) { messages_ = m; }
    Messages* messages() const { return messages_; }

    // A new connection every time (whatever was open is closed first).
    // Emits serverConnected() on success; false and lastError() on failure.
    bool ServerConnect();
    void ServerClose();
    bool isConnected() const { return conn_ != nullptr; }
    // The open connection (null when none), for calls the pattern below
    // does not make (data/PreparedCall).
    MYSQL* handle() const { return conn_; }
    QString lastError() const { return lastError_; }
    // The client library's number of the last failure (0: none or not the library's).
    int lastErrorNumber() const { return lastErrno_; }
    // The server the last connection went to, "host:port".
    QString currentServer() const { return pool_.currentServer(connectionSettings()); }
    // Its address alone (what the status bar shows).
    QString currentHost() const { return pool_.currentHost(connectionSettings()); }

    using Repeat = Proc::Repeat;
    // How a call of this text may be repeated: as its procedure in the
    // catalogue declares; never for a text the catalogue does not hold.
    static Repeat repeatability(const QString& sql);
    // Failures that mean the server went away or never answered (the call
    // moves on to the next server of the list).
    static bool serverGone(int errorNumber) { return ServerPool::serverGone(errorNumber); }

    // The whole pattern with its messages, for a call of the catalogue:
    // connect (failure: texts.connectFailed), run (failure: texts.callFailed),
    // close. A result without one of the procedure's columns, or of the
    // columns `alsoRead` names (what the caller reads beyond them), is a
    // failed read too (found before its rows are read). nullopt after a
    // failure, which has already been shown. `beforeRows`, when given, runs
    // once the first result has answered with those columns, just before its
    // rows are read: the caller frees there what the new rows replace. A call
    // without a procedure fails without a message.
    std::optional<ResultSet> open(const calls::Call& call, const CallTexts& texts = {},
                                  const QStringList& alsoRead = {}, const std::function<void()>& beforeRows = {});
    bool exec(const calls::Call& call, const CallTexts& texts = {});
    // A call whose answer the catalogue reads into a value (a flag, a status).
    template <class T> std::optional<T> open(const calls::Query<T>& query, const CallTexts& texts = {})
    {
        const std::optional<ResultSet> rs = open(query.call, texts);
        if (!rs)
            return std::nullopt;
        return query.read(*rs);
    }

    // The server's own reason when the last call failed because a procedure
    // refused it (SIGNAL SQLSTATE '45000'); empty for any other failure.
    QString serverReason() const { return serverReason_; }

    // Why the last connect failed, for the user, when it was the encryption
    // (the server's certificate not verified, or no TLS): tlsFailureText().
    QString connectReason() const { return connectReason_; }
    static QString tlsFailureText() { return ServerPool::tlsFailureText(); }

    // The message shown for a failed call: the screen's own text, and the
    // server's reason on a second line when the server refused.
    static QString failureText(const QString& partText, const QString& serverReason);

    // Builds the statement text that run() sends; exposed for tests.
    static std::optional<QByteArray> bindParams(const QString& sql, const Params& params,
                                                const std::function<QByteArray(const QByteArray&)>& escape,
                                                QString* error)
    {
        return StatementRunner::bindParams(sql, params, escape, error);
    }

signals:
    void serverConnected();

protected:
    // Statement texts the catalogue does not hold, for tests and benchmarks
    // only (tests/support/SqlTdm.h opens them there): the program calls
    // nothing but the catalogue's procedures.
    //
    // The steps between connect and close: run `sql` on the open connection
    // with its named placeholders (":var_x") replaced by the escaped, quoted
    // texts of `params`. A placeholder without a parameter, or a parameter
    // without a placeholder, is an error. The first result set is read into
    // `out` (when given); any further results are drained.
    bool run(const QString& sql, const Params& params, ResultSet* out);
    // The whole pattern for a statement text; `columns` as open(Call)'s
    // columns; repeated as its procedure in the catalogue declares, when it
    // is one.
    std::optional<ResultSet> open(const QString& sql, const Params& params = {}, const CallTexts& texts = {},
                                  const QStringList& columns = {});
    bool exec(const QString& sql, const Params& params = {}, const CallTexts& texts = {});

private:
    bool connectAny();
    bool runOpen(const QString& sql, const Params& params, ResultSet* out);
    void tellMoved();
    QString timeoutLine(bool connecting) const;

    enum class Attempt { NotConnected, Failed, Done };
    Attempt attemptOnce(const QString& sql, const Params& params, ResultSet* out);
    QString lostLine(Repeat repeat) const;
    bool callPattern(const QString& sql, Repeat repeat, const Params& params, ResultSet* out, const CallTexts& texts);
    std::optional<ResultSet> openWith(const QString& sql, Repeat repeat, const Params& params, const CallTexts& texts,
                                      const QStringList& columns, const std::function<void()>& beforeRows);
    void noteFailure(const StatementRunner::Failure& f);

    ConnectionSettings settings_;
    // the logged-in user's NIP and password, while calls go through their account
    std::optional<std::pair<QString, QString>> account_;
    Messages* messages_;
    ServerPool pool_;
    StatementRunner runner_;
    MYSQL* conn_ = nullptr;
    QString lastError_;
    int lastErrno_ = 0;
    bool lastTimedOut_ = false;
    QString serverReason_;
    QString connectReason_;
    // What open() asks of the first result while the call reads it.
    StatementRunner::Reading reading_;
};
