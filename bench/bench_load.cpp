// Fifty desks at once on one server: every desk is a user of the central
// pharmacy logged in with an account of their own, over verified TLS, and
// works through the client's call pattern (connect, CALL, read, close) for
// GUDARIN_LOAD_SECONDS seconds (default 60) without pause, on the demo data:
//  - the stock look-up of the unit (`pilihSediaan_unit_Now`), 40 %;
//  - the stock card of a busy preparation (`kartustok_cetak`), 15 %;
//  - the unit's stock opname of the current month (`stok_opname_tampildata`), 10 %;
//  - the dashboard's figures of the whole office (`dashboard_ringkasan`), 5 %;
//  - a write, 30 %: the desk's own 10-line outgoing allocation finished
//    (`trans_master_updatestatus` to "2"), or, once finished, taken back to
//    DRAFT ("0"; the posting reversed), in turn.
// Each desk draws from batches of its own, so writes wait for each other
// only where they truly meet (the destination's rows, the month balances'
// index). Reported: calls per second and the median and 99th percentile per
// call kind, and the errors. Targets: no error; a finish's p99 under 200 ms.
// GUDARIN_LOAD_DESKS sets the number of desks (default 50);
// GUDARIN_LOAD_THINK_MS a pause after every call, as a person makes, drawn
// around that mean (default none: every desk calls again at once, so the
// server runs flat out and a call's time is mostly its wait for the others;
// with pauses the times are those of a server at a given pace). With
// GUDARIN_BENCH_SMOKE=1: 4 desks for 3 seconds; the exit status tells only
// whether every call succeeded.
//   bench_load           on one server
//   bench_load cluster   on a three-node Galera cluster (scripts/dbctl
//                        cluster): desk d works on node 1 + d % 3, the next
//                        node its fallback; the deadlocks and the writes the
//                        cluster refused at certification are summed over
//                        the nodes

#include "data/Tdm.h"
#include "data/calls/Dashboard.h"
#include "data/calls/Laporan.h"
#include "data/calls/Monitoring.h"
#include "data/calls/Pilih.h"
#include "data/calls/Transactions.h"
#include "ScriptedMessages.h"
#include "BenchKit.h"
#include "MonthBalances.h"
#include "TestCluster.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <atomic>
#include <memory>
#include <cstdio>
#include <latch>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

const QString kIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");

// The cluster, in its mode; null on one server.
std::unique_ptr<TestCluster> cluster;

bool sql(const QString& s)
{
    if (cluster ? !cluster->sql(1, s).isNull() : TestServer::instance().sql(s))
        return true;
    std::fprintf(stderr, "bench_load: SQL failed\n");
    return false;
}

// Root's SQL on `node` (1 on one server), waiting on a cluster node until it
// has applied what the others committed before.
QString query(const QString& s, int node = 1)
{
    if (!cluster)
        return TestServer::instance().query(s);
    return cluster->sql(node, QStringLiteral("SET SESSION wsrep_sync_wait = 1;") + s);
}

int nodes()
{
    return cluster ? 3 : 1;
}

// Desk `d`'s connection settings: on a cluster, node 1 + d % 3 first. The
// nodes are verified with their CA, as the single server is: without a CA
// the client library reads the system's whole CA store at every connect
// (about 40 ms a call here), which would make the two runs unlike.
ConnectionSettings deskSettings(size_t d)
{
    if (!cluster)
        return TestServer::instance().settings();
    const int first = int(d % 3);
    return TestCluster::client({cluster->address(1 + first), cluster->address(1 + (first + 1) % 3)}, 3, 120);
}

struct Desk {
    QString user, nip, password, draft;
};

// The desks: users of the central pharmacy with accounts of their own; for
// each, ten batches with stock for any run and one DRAFT allocation of them
// to a health centre.
std::vector<Desk> makeDesks(int count)
{
    if (!sql(QStringLiteral(R"sql(
INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,
                         user_pass_salt, user_pass_hash, user_pass_updated_at)
SELECT x.uuid, '%2', x.nip, CONCAT('Meja ', x.seq), 'admin_farmasi', 1, x.salt, hash_sandi(CONCAT('Meja#', x.seq), x.salt), NOW()
  FROM (SELECT seq, CONCAT('d0000000-0000-4000-8000-', LPAD(seq, 12, '0')) AS uuid,
               CONCAT('19900101202001', LPAD(seq, 4, '0')) AS nip, buat_salt() AS salt
          FROM seq_1_to_1000 WHERE seq <= %1) x;
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT '%2', s.sed_uuid, CONCAT('MEJA', LPAD(d.seq, 4, '0'), '-', j.seq), DATE '2031-01-31',
       'c0000000-0000-4000-8000-000000000001', 1000, 1000000
  FROM seq_1_to_1000 d JOIN seq_1_to_10 j
  JOIN (SELECT sed_uuid, ROW_NUMBER() OVER (ORDER BY sed_uuid) AS k FROM master_sediaan) s ON s.k = j.seq
 WHERE d.seq <= %1;
INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan,
                        ks_masuk, ks_keluar, ks_jenis, ks_ref_tabel, ks_stok_uuid, ks_saldo)
SELECT stok_unit, CURDATE() - INTERVAL 40 DAY, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan,
       stok_qty, 0, 'pengadaan', 'bench', stok_uuid, stok_qty
  FROM stok_saldo WHERE sed_batch LIKE 'MEJA%';
INSERT INTO transaksi_master (trans_jenis, trans_unit, trans_unit_tujuan, trans_sumberdana, trans_date, trans_no, trans_status)
SELECT 'alokasi_keluar', '%2', CONCAT('a0000000-0000-4000-8000-00000000000', 2 + seq % 7),
       'c0000000-0000-4000-8000-000000000001', NOW(), CONCAT('LOAD/', seq), 0
  FROM seq_1_to_1000 WHERE seq <= %1;
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty, sed_hargasatuan,
                              sed_hargaperolehan, transd_stok_uuid)
SELECT m.trans_uuid, b.sed_uuid, b.sed_sumberdana, b.sed_batch, b.sed_ed, 1, b.sed_hargaperolehan,
       b.sed_hargaperolehan, b.stok_uuid
  FROM transaksi_master m
  JOIN stok_saldo b ON b.stok_unit = '%2'
   AND b.sed_batch LIKE CONCAT('MEJA', LPAD(SUBSTRING(m.trans_no, 6), 4, '0'), '-%')
 WHERE m.trans_no LIKE 'LOAD/%';
)sql")
                 .arg(count)
                 .arg(kIF)))
        return {};
    const QString rebuild = monthbalances::rebuild();
    if (rebuild.isEmpty() || !sql(rebuild))
        return {};
    QString accounts;
    std::vector<Desk> desks;
    const QStringList rows =
        query(
            QStringLiteral(
                "SELECT u.user_uuid, u.user_nip, m.trans_uuid FROM master_user u"
                " JOIN transaksi_master m ON m.trans_no = CONCAT('LOAD/', CAST(SUBSTRING(u.user_nip, 15) AS UNSIGNED))"
                " WHERE u.user_uuid LIKE 'd0000000-%' ORDER BY u.user_nip"))
            .split(QLatin1Char('\n'));
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('\t'));
        if (f.size() != 3)
            return {};
        const int seq = f[1].mid(14).toInt();
        desks.push_back({f[0], f[1], QStringLiteral("Meja#%1").arg(seq), f[2]});
        accounts += QStringLiteral("CALL akun_selaras('%1', '%2');\n").arg(f[0], desks.back().password);
    }
    if (int(desks.size()) != count || !sql(accounts))
        return {};
    return desks;
}

enum Kind { Lookup, StockCard, Opname, Dashboard, Finish, Reverse, Kinds };
const char* const kKindNames[Kinds] = {"stock look-up (pilihSediaan_unit_Now)",
                                       "stock card (kartustok_cetak)",
                                       "opname, this month (stok_opname_tampildata)",
                                       "dashboard (dashboard_ringkasan)",
                                       "finish a 10-line allocation",
                                       "back to DRAFT (reversal)"};

struct Record {
    std::vector<double> ms[Kinds];
    int errors[Kinds] = {};
    QString firstError;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// A status counter of the server, summed over a cluster's nodes.
long long serverStatus(const char* name)
{
    long long sum = 0;
    for (int n = 1; n <= nodes(); ++n)
        sum += query(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                                    " WHERE VARIABLE_NAME = '%1'")
                         .arg(QLatin1String(name)),
                     n)
                   .toLongLong();
    return sum;
}

long long deadlocks()
{
    return serverStatus("INNODB_DEADLOCKS");
}

// The section of the storage engine's status on the latest deadlock.
QString latestDeadlock()
{
    const QString status =
        query(QStringLiteral("SHOW ENGINE INNODB STATUS")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const qsizetype from = status.indexOf(QStringLiteral("LATEST DETECTED DEADLOCK"));
    const qsizetype to = status.indexOf(QStringLiteral("\nTRANSACTIONS\n"), from);
    return from < 0 ? QString() : status.mid(from, to < 0 ? -1 : to - from);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "cluster") {
        if (!TestCluster::available()) {
            std::printf("bench_load: galera-4 is not installed; no cluster to load\n");
            return 0;
        }
        cluster = std::make_unique<TestCluster>();
        QElapsedTimer boot;
        boot.start();
        if (!cluster->start()) {
            std::fprintf(stderr, "bench_load: the cluster did not start\n%s\n", qPrintable(cluster->output()));
            return 1;
        }
        std::printf("cluster started and loaded: %.1f s\n", boot.elapsed() / 1000.0);
    }
    const bool smoke = qEnvironmentVariableIntValue("GUDARIN_BENCH_SMOKE") == 1;
    const int deskCount = smoke ? 4
                          : qEnvironmentVariableIntValue("GUDARIN_LOAD_DESKS") > 0
                              ? qEnvironmentVariableIntValue("GUDARIN_LOAD_DESKS")
                              : 50;
    const int seconds = smoke ? 3
                        : qEnvironmentVariableIntValue("GUDARIN_LOAD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("GUDARIN_LOAD_SECONDS")
                            : 60;
    const int thinkMs = smoke ? 0 : qEnvironmentVariableIntValue("GUDARIN_LOAD_THINK_MS");

    const std::vector<Desk> desks = makeDesks(deskCount);
    if (desks.empty())
        return 1;
    const QString busy = query(
        QStringLiteral(
            "SELECT sed_uuid FROM stok_kartu WHERE ks_unit = '%1' GROUP BY sed_uuid ORDER BY COUNT(*) DESC LIMIT 1")
            .arg(kIF));
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));

    const long long deadlocksBefore = deadlocks();
    const long long certBefore = cluster ? serverStatus("WSREP_LOCAL_CERT_FAILURES") : 0;
    const long long waitsBefore = serverStatus("INNODB_ROW_LOCK_WAITS");
    const long long waitMsBefore = serverStatus("INNODB_ROW_LOCK_TIME");
    std::vector<Record> records(desks.size());
    std::latch go(std::ptrdiff_t(desks.size()) + 1);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (size_t d = 0; d < desks.size(); ++d)
        threads.emplace_back([&, d] {
            const Desk& desk = desks[d];
            Record& rec = records[d];
            ScriptedMessages msg;
            Tdm dm(deskSettings(d), &msg);
            dm.useUserAccount(desk.nip, desk.password);
            std::mt19937 rng(unsigned(d) + 1);
            std::uniform_int_distribution<int> pick(0, 99);
            std::exponential_distribution<double> think(thinkMs > 0 ? 1.0 / thinkMs : 1.0);
            bool finished = false;
            // a person's pause, drawn around the mean, cut short when the run ends
            auto pause = [&] {
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(qint64(think(rng) * 1000.0));
                while (!stop.load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            };
            go.arrive_and_wait();
            // at a person's pace the desks do not all start in the same instant
            if (thinkMs > 0)
                pause();
            while (!stop.load()) {
                const int p = pick(rng);
                const Kind kind = p < 40     ? Lookup
                                  : p < 55   ? StockCard
                                  : p < 65   ? Opname
                                  : p < 70   ? Dashboard
                                  : finished ? Reverse
                                             : Finish;
                QElapsedTimer t;
                t.start();
                bool ok = false;
                switch (kind) {
                case Lookup:
                    ok = dm.open(calls::Call{&calls::P_pilihSediaan_unit_Now, {{"var_unit", kIF}, {"var_a", ""}}})
                             .has_value();
                    break;
                case StockCard:
                    ok =
                        dm.open(calls::Call{&calls::P_kartustok_cetak,
                                            {{"var_sed_uuid", busy}, {"var_unit_uuid", kIF}, {"var_admin", desk.user}}})
                            .has_value();
                    break;
                case Opname:
                    ok = dm.open(calls::Call{&calls::P_stok_opname_tampildata,
                                             {{"var_periode", month}, {"var_unit", kIF}}})
                             .has_value();
                    break;
                case Dashboard:
                    ok = dm.open(calls::Call{&calls::P_dashboard_ringkasan, {{"var_unit", kIF}}}).has_value();
                    break;
                case Finish:
                case Reverse:
                    ok = dm.exec(calls::Call{&calls::P_trans_master_updatestatus,
                                             {{"var_uuid", desk.draft},
                                              {"var_index", kind == Finish ? "2" : "0"},
                                              {"var_admin", desk.user}}});
                    if (ok)
                        finished = kind == Finish;
                    break;
                case Kinds:
                    break;
                }
                const double ms = double(t.nsecsElapsed()) / 1e6;
                if (ok) {
                    rec.ms[kind].push_back(ms);
                } else {
                    ++rec.errors[kind];
                    if (rec.firstError.isEmpty())
                        rec.firstError = dm.lastError();
                }
                if (thinkMs > 0)
                    pause();
            }
        });
    QElapsedTimer wall;
    go.arrive_and_wait();
    wall.start();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& th : threads)
        th.join();
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;

    std::vector<double> all[Kinds];
    int errors[Kinds] = {}, calls = 0, errorCount = 0;
    for (const Record& r : records) {
        for (int k = 0; k < Kinds; ++k) {
            all[k].insert(all[k].end(), r.ms[k].begin(), r.ms[k].end());
            errors[k] += r.errors[k];
            calls += int(r.ms[k].size()) + r.errors[k];
            errorCount += r.errors[k];
        }
        if (!r.firstError.isEmpty())
            std::fprintf(stderr, "bench_load: %s\n", qPrintable(r.firstError));
    }
    std::printf("\n%d desks, own accounts over TLS, %s, %s, %.1f s: %d calls, %.1f calls/s, %d errors\n", deskCount,
                cluster ? "three-node cluster" : "one server",
                thinkMs > 0 ? qPrintable(QStringLiteral("a pause of %1 ms on average after each call").arg(thinkMs))
                            : "no pause between calls",
                elapsed, calls, double(calls) / elapsed, errorCount);
    std::printf("%-46s %8s %8s %8s %8s %7s\n", "call kind", "calls", "calls/s", "p50 ms", "p99 ms", "errors");
    for (int k = 0; k < Kinds; ++k)
        std::printf("%-46s %8zu %8.1f %8.1f %8.1f %7d\n", kKindNames[k], all[k].size(), double(all[k].size()) / elapsed,
                    percentile(all[k], 0.5), percentile(all[k], 0.99), errors[k]);
    // Deadlocks the server met (each rolled back and run again by the status
    // change); the latest one's locks, when there was one.
    const long long deadlocksMet = deadlocks() - deadlocksBefore;
    std::printf("deadlocks met on the server (retried there): %lld\n", deadlocksMet);
    if (cluster)
        std::printf("writes refused at certification (retried there): %lld\n",
                    serverStatus("WSREP_LOCAL_CERT_FAILURES") - certBefore);
    std::printf("row lock waits on the server: %lld, %.1f s waited in all\n",
                serverStatus("INNODB_ROW_LOCK_WAITS") - waitsBefore,
                double(serverStatus("INNODB_ROW_LOCK_TIME") - waitMsBefore) / 1000.0);
    if (deadlocksMet > 0)
        std::fprintf(stderr, "%s\n", qPrintable(latestDeadlock()));
    const QString drift = query(monthbalances::mismatches(monthbalances::ledgerMonths()));
    std::printf("month-end balances agree with the ledger afterwards: %s\n",
                drift == QLatin1String("0") ? "yes" : "NO");
    bool same = true;
    if (cluster) {
        same = cluster->agree({1, 2, 3}) && cluster->checksums(1) == cluster->checksums(2)
               && cluster->checksums(1) == cluster->checksums(3);
        std::printf("the three nodes hold the same stock and documents afterwards: %s\n", same ? "yes" : "NO");
    }
    const bool met = errorCount == 0 && percentile(all[Finish], 0.99) < 200;
    std::printf("targets (0 errors, finish p99 < 200 ms): %s\n", met ? "met" : "NOT met");
    return errorCount == 0 && drift == QLatin1String("0") && same && !all[Finish].empty() ? 0 : 1;
}
