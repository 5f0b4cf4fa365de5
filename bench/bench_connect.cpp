// What encryption and per-user accounts cost, in one run against one
// server: every client operation connects, calls one procedure, reads and
// closes, so the handshake is paid on every call. Three operations:
//  - connect per call: connect, `app_version_cek_rolling`, close;
//  - a login: connect, `login_cek`, close;
//  - finishing a 50-line outgoing allocation (`trans_master_updatestatus`
//    to "2"), each run a fresh draft.
// Each timed three ways:
//  - a shared account with password authentication and direct grants, in
//    clear text (how every client connected before TLS), the login checking
//    the password in `login_cek`;
//  - the same over TLS, verified against the CA (before accounts per user);
//  - the user's own account (ed25519, TLS verified, the role set and the
//    database chosen on connecting), the login letting the database check
//    the password (what the client does now).
// Medians of GUDARIN_BENCH_RUNS runs (default 15).

#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "ScriptedMessages.h"
#include "BenchKit.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

const QString kIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kAdmin = QStringLiteral("b0000000-0000-4000-8000-000000000001");

bool sql(const QString& s)
{
    if (TestServer::instance().sql(s))
        return true;
    std::fprintf(stderr, "bench_connect: SQL failed\n");
    return false;
}

struct Account {
    QByteArray user, password, role;
    bool tls = true;
};

// One call the way Tdm makes it (same options) as `a`; milliseconds, or a
// negative number on failure.
double timedCall(const Account& a, const QByteArray& statement)
{
    const ConnectionSettings s = TestServer::instance().settings();
    QElapsedTimer t;
    t.start();
    MYSQL* m = mysql_init(nullptr);
    const unsigned int timeout = 30;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const my_bool on = 1;
    const QByteArray ca = s.sslCa.toLocal8Bit();
    if (a.tls) {
        mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    }
    const QByteArray setRole = "SET ROLE `" + a.role + '`', useDb = "USE `" + s.database.toUtf8() + '`';
    if (!a.role.isEmpty()) {
        mysql_options(m, MYSQL_INIT_COMMAND, setRole.constData());
        mysql_options(m, MYSQL_INIT_COMMAND, useDb.constData());
    }
    bool ok = mysql_real_connect(m, "127.0.0.1", a.user.constData(), a.password.constData(),
                                 a.role.isEmpty() ? s.database.toUtf8().constData() : nullptr, unsigned(s.port),
                                 nullptr, CLIENT_MULTI_RESULTS)
              && mysql_real_query(m, statement.constData(), static_cast<unsigned long>(statement.size())) == 0;
    while (ok) {
        if (MYSQL_RES* r = mysql_use_result(m)) {
            while (mysql_fetch_row(r)) {
            }
            mysql_free_result(r);
        }
        const int next = mysql_next_result(m);
        if (next > 0)
            ok = false;
        if (next != 0)
            break;
    }
    if (!ok)
        std::fprintf(stderr, "bench_connect: %s\n", mysql_error(m));
    mysql_close(m);
    return ok ? double(t.nsecsElapsed()) / 1e6 : -1;
}

struct Row {
    const char* label;
    double way[3] = {0, 0, 0};
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runs(15);
    // 50 batches at the central pharmacy with stock for every run, and a
    // shared account as every client had before accounts per user
    if (!sql(QStringLiteral(R"sql(
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT '%1', sed_uuid, CONCAT('BTLS', LPAD(ROW_NUMBER() OVER (ORDER BY sed_uuid), 3, '0')), DATE '2031-01-31',
       'c0000000-0000-4000-8000-000000000001', 1000, 1000000
  FROM master_sediaan ORDER BY sed_uuid LIMIT 50;
CREATE OR REPLACE USER 'bench_bersama'@'%' IDENTIFIED BY 'Bersama#2026';
GRANT EXECUTE ON farmasi_kalisora.* TO 'bench_bersama'@'%';
)sql")
                 .arg(kIF)))
        return 1;

    const Account ways[3] = {{"bench_bersama", "Bersama#2026", {}, false},
                             {"bench_bersama", "Bersama#2026", {}, true},
                             {"g198001012006041001", "Farmasi#2024", "gudarin_pengguna", true}};
    const QByteArray version = "CALL `app_version_cek_rolling`()";
    const QByteArray logins[3] = {"CALL `login_cek`('198001012006041001', 'Farmasi#2024')",
                                  "CALL `login_cek`('198001012006041001', 'Farmasi#2024')",
                                  "CALL `login_cek`('198001012006041001', '')"};
    Row rows[] = {
        {"connect per call (app_version_cek_rolling)"}, {"login (login_cek)"}, {"finish a 50-line allocation"}};
    for (int w = 0; w < 3; ++w) {
        const QStringList headers = bench::allocationDrafts(sql, runs + 1, QStringLiteral("TLS/%1").arg(w), kIF,
                                                            QStringLiteral("BTLS%"), QStringLiteral("b.sed_batch"));
        if (headers.size() != runs + 1)
            return 1;
        std::vector<double> t[3];
        for (int r = 0; r <= runs; ++r) { // run 0 warms up
            const QByteArray finish =
                QStringLiteral("CALL `trans_master_updatestatus`('%1', '2', '%2')").arg(headers[r], kAdmin).toUtf8();
            const double a = timedCall(ways[w], version), b = timedCall(ways[w], logins[w]),
                         c = timedCall(ways[w], finish);
            if (a < 0 || b < 0 || c < 0)
                return 1;
            if (r > 0) {
                t[0].push_back(a);
                t[1].push_back(b);
                t[2].push_back(c);
            }
        }
        for (int i = 0; i < 3; ++i)
            rows[i].way[w] = bench::median(t[i]);
    }
    // and once through the client's own call pattern (the user's account)
    ScriptedMessages msg;
    Tdm dm(TestServer::instance().settings(), &msg);
    dm.useUserAccount(QStringLiteral("198001012006041001"), QStringLiteral("Farmasi#2024"));
    std::vector<double> viaTdm;
    for (int r = 0; r <= runs; ++r) {
        QElapsedTimer t;
        t.start();
        if (!dm.open(calls::app_version_cek_rolling()))
            return 1;
        if (r > 0)
            viaTdm.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (!sql(QStringLiteral("DROP USER 'bench_bersama'@'%';")))
        return 1;

    std::printf("\n%-44s %14s %14s %14s %8s\n", qPrintable(QStringLiteral("median of %1 runs (ms)").arg(runs)),
                "shared, clear", "shared, TLS", "own, TLS", "own/TLS");
    for (const Row& r : rows)
        std::printf("%-44s %14.1f %14.1f %14.1f %8.2f\n", r.label, r.way[0], r.way[1], r.way[2], r.way[2] / r.way[1]);
    std::printf("%-44s %14s %14s %14.1f\n", "connect per call through Tdm", "", "", bench::median(viaTdm));
    return 0;
}
