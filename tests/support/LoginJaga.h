#pragma once
// The login throttle's log follower (scripts/login-jaga) on the test
// server's log, for as long as the object lives; and the clock moved past
// the throttle's refusals, which lifts them.

#include "TestServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <signal.h>

class LoginJaga {
public:
    LoginJaga()
    {
        TestServer& srv = TestServer::instance();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GUDARIN_DB_SOCKET"), srv.socketPath());
        p_.setProcessEnvironment(env);
        // a session of its own, so that stopping it ends its whole pipeline
        p_.start(QStringLiteral("setsid"),
                 {QStringLiteral("bash"), QStringLiteral(GUDARIN_SOURCE_DIR "/scripts/login-jaga"),
                  srv.dataDir() + QStringLiteral(".run/mysqld.log")});
        p_.waitForStarted();
        QThread::msleep(300); // tail is following the log
    }
    ~LoginJaga()
    {
        if (p_.processId() > 0)
            ::kill(-pid_t(p_.processId()), SIGTERM);
        p_.waitForFinished(3000);
    }
    LoginJaga(const LoginJaga&) = delete;
    LoginJaga& operator=(const LoginJaga&) = delete;

    // Every refusal lifted and every count forgotten: the clock moved past
    // the window, the event's work done, the clock back.
    static bool liftAll()
    {
        return TestServer::instance().sql(QStringLiteral(
            "DELETE FROM jam_geser; INSERT INTO jam_geser VALUES (15 * 60 + 1); CALL login_larangan_akhiri();"
            "DELETE FROM jam_geser; DELETE FROM login_gagal;"));
    }

private:
    QProcess p_;
};
