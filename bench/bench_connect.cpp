// What an encrypted connection costs, in one run against one server: every
// client operation connects, calls one procedure, reads and closes, so the
// handshake is paid on every call. Three operations, each timed over a
// clear-text connection (the application account allowed without TLS for
// the run) and over TLS with the server's certificate verified against its CA
// (what the client does now):
//  - connect per call: connect, `app_version_cek_rolling`, close;
//  - a login: connect, `login_cek` of the demo administrator, close;
//  - finishing a 50-line outgoing allocation (`trans_master_updatestatus`
//    to "2"), each run a fresh draft.
// Medians of GUDARIN_BENCH_RUNS runs (default 15).

#include "data/Tdm.h"
#include "ScriptedMessages.h"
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool sql(const QString& s)
{
    if (TestServer::instance().sql(s))
        return true;
    std::fprintf(stderr, "bench_connect: SQL failed\n");
    return false;
}

// One call the way Tdm makes it (same options), with or without TLS;
// milliseconds, or a negative number on failure.
double timedCall(bool tls, const QByteArray& statement)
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
    if (tls) {
        mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    }
    bool ok = mysql_real_connect(m, "127.0.0.1", s.user.toUtf8().constData(), s.password.toUtf8().constData(),
                                 s.database.toUtf8().constData(), unsigned(s.port), nullptr, CLIENT_MULTI_RESULTS)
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

// `count` DRAFT allocations of 50 lines each from the central pharmacy to a
// health centre, from the batches made in main(); their keys.
QStringList drafts(int count, const QString& tag)
{
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        const QString no = QStringLiteral("BENCH/TLS/%1/%2").arg(tag).arg(i);
        if (!sql(QStringLiteral(R"sql(
INSERT INTO transaksi_master (trans_jenis, trans_unit, trans_unit_tujuan, trans_sumberdana, trans_date, trans_no, trans_status)
VALUES ('alokasi_keluar', '%1', 'a0000000-0000-4000-8000-000000000002', 'c0000000-0000-4000-8000-000000000001',
        NOW(), '%2', 0);
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty, sed_hargasatuan,
                              sed_hargaperolehan, transd_stok_uuid)
SELECT (SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%2'), b.sed_uuid, b.sed_sumberdana, b.sed_batch,
       b.sed_ed, 3, b.sed_hargaperolehan, b.sed_hargaperolehan, b.stok_uuid
  FROM stok_saldo b WHERE b.stok_unit = '%1' AND b.sed_batch LIKE 'BTLS%%'
 ORDER BY b.sed_batch LIMIT 50;
)sql").arg(kIF, no)))
            return {};
        keys << TestServer::instance().query(
            QStringLiteral("SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%1'").arg(no));
    }
    return keys;
}

struct Row {
    const char* label;
    double clear = 0, tls = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("GUDARIN_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("GUDARIN_BENCH_RUNS") : 15;
    // 50 batches at the central pharmacy with stock for every run
    if (!sql(QStringLiteral(R"sql(
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT '%1', sed_uuid, CONCAT('BTLS', LPAD(ROW_NUMBER() OVER (ORDER BY sed_uuid), 3, '0')), DATE '2031-01-31',
       'c0000000-0000-4000-8000-000000000001', 1000, 1000000
  FROM master_sediaan ORDER BY sed_uuid LIMIT 50;
ALTER USER 'farmasi_app'@'%' REQUIRE NONE;
)sql").arg(kIF)))
        return 1;

    const QByteArray version = "CALL `app_version_cek_rolling`()";
    const QByteArray login = "CALL `login_cek`('198001012006041001', 'Farmasi#2024')";
    Row rows[] = {{"connect per call (app_version_cek_rolling)"}, {"login (login_cek)"},
                  {"finish a 50-line allocation"}};
    const QStringList clearDrafts = drafts(runs + 1, QStringLiteral("C"));
    const QStringList tlsDrafts = drafts(runs + 1, QStringLiteral("T"));
    if (clearDrafts.size() != runs + 1 || tlsDrafts.size() != runs + 1)
        return 1;
    for (const bool tls : {false, true}) {
        std::vector<double> t[3];
        const QStringList& headers = tls ? tlsDrafts : clearDrafts;
        for (int r = 0; r <= runs; ++r) { // run 0 warms up
            const QByteArray finish = QStringLiteral("CALL `trans_master_updatestatus`('%1', '2', '%2')")
                                          .arg(headers[r], kAdmin)
                                          .toUtf8();
            const double a = timedCall(tls, version), b = timedCall(tls, login), c = timedCall(tls, finish);
            if (a < 0 || b < 0 || c < 0)
                return 1;
            if (r > 0) {
                t[0].push_back(a);
                t[1].push_back(b);
                t[2].push_back(c);
            }
        }
        for (int i = 0; i < 3; ++i)
            (tls ? rows[i].tls : rows[i].clear) = median(t[i]);
    }
    // and once through the client's own call pattern (TLS, verified)
    ScriptedMessages msg;
    Tdm dm(TestServer::instance().settings(), &msg);
    std::vector<double> viaTdm;
    for (int r = 0; r <= runs; ++r) {
        QElapsedTimer t;
        t.start();
        if (!dm.open(QStringLiteral("CALL `app_version_cek_rolling`() ")))
            return 1;
        if (r > 0)
            viaTdm.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (!sql(QStringLiteral("ALTER USER 'farmasi_app'@'%' REQUIRE SSL;")))
        return 1;

    std::printf("\n%-46s %12s %12s %8s\n", qPrintable(QStringLiteral("median of %1 runs (ms)").arg(runs)), "clear text",
                "TLS", "ratio");
    for (const Row& r : rows)
        std::printf("%-46s %12.1f %12.1f %8.2f\n", r.label, r.clear, r.tls, r.tls / r.clear);
    std::printf("%-46s %12s %12.1f\n", "connect per call through Tdm", "", median(viaTdm));
    return 0;
}
