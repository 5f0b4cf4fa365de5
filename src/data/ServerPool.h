#pragma once

#include "data/ConnectionSettings.h"

#include <QString>

typedef struct st_mysql MYSQL;

// The servers of a client: an encrypted connection to the first of the list
// that accepts it and is ready (a synced cluster node or a single server),
// moving on through the list when the server in use goes away.
class ServerPool {
public:
    // Connects with `account` (its servers, user, role and TLS) to the server
    // in use or, failing that, to the next ones; nullptr and the failure of
    // the server in use when none accepted.
    MYSQL* connect(const ConnectionSettings& account);
    // The server in use went away: the next connect starts with the next one.
    void forget(const ConnectionSettings& account);
    // The server the client left, once, after it moved to another ("" when it
    // did not move, or the move was already told).
    QString takeMove();

    QString currentServer(const ConnectionSettings& account) const;
    QString currentHost(const ConnectionSettings& account) const;
    QString connectedTo() const { return connectedTo_; }

    // The last failure to connect.
    QString lastError() const { return lastError_; }
    int lastErrorNumber() const { return lastErrno_; }
    // Why, for the user, when it was the encryption or a blocked account.
    QString reason() const { return reason_; }
    // Whether it waited out the connect timeout (and how long that was).
    bool timedOut() const { return timedOut_; }
    int waitedSeconds() const { return waitedSeconds_; }

    // Failures that mean the server went away or never answered.
    static bool serverGone(int errorNumber);

    static constexpr int kAccountBlocked = 4150;
    // How long cluster nodes that answered "not ready" are asked again, and
    // how often, before the connect gives up.
    static constexpr int kNotReadyGraceMs = 2000;
    static constexpr int kNotReadyRetryMs = 200;
    static QString accountBlockedText();
    static QString tlsFailureText();

private:
    MYSQL* connectTo(const ServerAddress& a, const ConnectionSettings& account, bool checkCluster);

    // The server in use: its place in the list, whether it was found ready,
    // and the server the client left for it, not yet told to the user.
    int current_ = 0;
    bool currentReady_ = false;
    QString leftServer_;
    QString connectedTo_;
    QString lastError_;
    int lastErrno_ = 0;
    QString reason_;
    bool timedOut_ = false;
    int waitedSeconds_ = 0;
};
