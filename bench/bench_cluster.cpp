// One server against a three-node Galera cluster on this machine, in one run:
//  - finishing a 50-line outgoing allocation (`trans_master_updatestatus`
//    to "2") through the client's call pattern, median of GUDARIN_BENCH_RUNS
//    (default 5) headers, on the single server and on a cluster node;
//  - failover: a client reading in a loop from the node that is killed
//    (SIGKILL by its pid), and a client writing on a surviving node: the time
//    from the kill to each one's next successful call, GUDARIN_BENCH_RUNS
//    rounds (node 3 rejoining in between), with the group timeouts in force
//    (scripts/dbctl's; Galera's defaults, as before them:
//    GUDARIN_CLUSTER_PROVIDER_OPTIONS="evs.keepalive_period=PT1S;
//    evs.inactive_check_period=PT1S;evs.join_retrans_period=PT1S;
//    evs.suspect_timeout=PT5S;evs.inactive_timeout=PT15S;
//    evs.install_timeout=PT7.5S"). "bench_cluster failover" measures only this;
//  - throughput of a mixed load (per round: a header with three lines,
//    finishing it, a stock look-up and a list) by four clients for
//    GUDARIN_BENCH_SECONDS (default 10) s, on the single server and spread
//    over the three nodes.

#include "SqlTdm.h"
#include "data/calls/Pilih.h"
#include "data/calls/Transactions.h"
#include "ScriptedMessages.h"
#include "TestCluster.h"
#include "BenchKit.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

const QString kIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kBantar = QStringLiteral("a0000000-0000-4000-8000-000000000002");
const QString kAdmin = QStringLiteral("b0000000-0000-4000-8000-000000000001");
const QString kDana = QStringLiteral("c0000000-0000-4000-8000-000000000001");
const QString& kStokNow = calls::P_pilihSediaan_unit_Now.sql;
const QString& kList = calls::P_transaksi_master_tampildata.sql;

int envInt(const char* name, int fallback)
{
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}

// Set by any step that did not work: the program then ends non-zero.
std::atomic<bool> anyFailed{false};

// Everything a client does, on one server list.
struct Desk {
    ConnectionSettings settings;
    std::function<QString(const QString&)> rootQuery; // to find keys by number

    bool exec(const QString& sql, const Params& p) const
    {
        ScriptedMessages msg;
        SqlTdm dm(settings, &msg);
        return dm.exec(sql, p);
    }
    QString header(const QString& jenis, const QString& tujuan, const QString& nomor) const
    {
        if (!exec(calls::P_transaksi_master_tambah.sql, {{"var_jenis", jenis},
                                                         {"var_unit", kIF},
                                                         {"var_unit_tujuan", tujuan},
                                                         {"var_sumberdana", kDana},
                                                         {"var_tanggal", "2031-05-02 01:01:01"},
                                                         {"var_no", nomor},
                                                         {"var_keterangan", "bench"},
                                                         {"var_admin", kAdmin}}))
            return QString();
        return rootQuery(QStringLiteral("SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%1'").arg(nomor));
    }
    bool line(const QString& h, const QString& sed, int qty, const QString& batch, bool out) const
    {
        return exec(calls::P_transaksi_detail_tambah.sql, {{"var_trans_uuid", h},
                                                           {"var_sed_uuid", sed},
                                                           {"var_sumberdana", out ? kDana : QString()},
                                                           {"var_pbf_uuid", ""},
                                                           {"var_prcp_uuid", ""},
                                                           {"var_sed_qty", QString::number(qty)},
                                                           {"var_sed_batch", batch},
                                                           {"var_sed_ed", out ? "2000-01-01" : "2030-06-30"},
                                                           {"var_sed_hargasatuan", out ? "0.00" : "1000"},
                                                           {"var_atribusi", "0"},
                                                           {"var_admin", kAdmin}});
    }
    bool finish(const QString& h) const
    {
        return exec(calls::P_trans_master_updatestatus.sql,
                    {{"var_uuid", h}, {"var_index", "2"}, {"var_admin", kAdmin}});
    }
};

// Median ms of finishing a 50-line allocation; `tag` keeps the numbers apart.
double finish50(const Desk& d, const QString& tag, int runs)
{
    const QStringList seds =
        d.rootQuery(QStringLiteral("SELECT sed_uuid FROM master_sediaan ORDER BY sed_index LIMIT 50")).split('\n');
    // stock for every run: one procurement of 50 batches
    const QString in = d.header("pengadaan", "", tag + "-in");
    for (int i = 0; i < 50; ++i)
        d.line(in, seds.value(i), 1000, QStringLiteral("%1-%2").arg(tag).arg(i), false);
    d.finish(in);
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const QString h = d.header("alokasi_keluar", kBantar, QStringLiteral("%1-out-%2").arg(tag).arg(r));
        for (int i = 0; i < 50; ++i)
            d.line(h, seds.value(i), 5, QStringLiteral("%1-%2").arg(tag).arg(i), true);
        QElapsedTimer t;
        t.start();
        if (!d.finish(h)) {
            std::fprintf(stderr, "bench_cluster: a finish failed\n");
            anyFailed = true;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return bench::median(ms);
}

// Rounds of the mixed load per second, by `clients` desks.
double mixed(const std::vector<Desk>& desks, const QString& tag, int seconds)
{
    std::atomic<int> rounds{0}, failed{0};
    QElapsedTimer t;
    t.start();
    std::vector<std::thread> th;
    for (size_t c = 0; c < desks.size(); ++c)
        th.emplace_back([&, c] {
            const Desk& d = desks[c];
            const QString sed = d.rootQuery(QStringLiteral("SELECT sed_uuid FROM master_sediaan WHERE sed_index = 6"));
            int i = 0;
            while (t.elapsed() < seconds * 1000) {
                const QString h = d.header("pengadaan", "", QStringLiteral("%1-%2-%3").arg(tag).arg(c).arg(i));
                bool ok = !h.isEmpty();
                for (int l = 0; l < 3 && ok; ++l)
                    ok = d.line(h, sed, 10, QStringLiteral("%1-%2-%3").arg(tag).arg(c).arg(l), false);
                ok = ok && d.finish(h);
                ScriptedMessages msg;
                SqlTdm dm(d.settings, &msg);
                ok = ok && dm.open(kStokNow, {{"var_unit", kIF}, {"var_a", "para"}}).has_value();
                ok = ok
                     && dm.open(kList, {{"var_jenis", "pengadaan"},
                                        {"var_unit", kIF},
                                        {"var_dstart", "2031-05-01 00:00:01"},
                                        {"var_dend", "2031-05-31 23:59:59"}})
                            .has_value();
                (ok ? rounds : failed)++;
                ++i;
            }
        });
    for (auto& x : th)
        x.join();
    if (failed) {
        std::fprintf(stderr, "bench_cluster: %d rounds failed\n", failed.load());
        anyFailed = true;
    }
    return rounds.load() * 1000.0 / double(t.elapsed());
}

// One node's death: a reader on node 3 (which is killed by its pid), a
// writer on node 1; the ms from the kill to the reader's first call served
// by another node and to the first write that started after the kill and
// committed (-1: none within 60 s).
std::pair<qint64, qint64> failover(TestCluster& cluster, const std::function<Desk(int, QStringList)>& onNode, int round)
{
    std::atomic<qint64> killedAt{0}, readerBack{0}, writerBack{0};
    std::atomic<bool> stop{false};
    QElapsedTimer clock;
    clock.start();
    std::thread reader([&] {
        ScriptedMessages msg;
        SqlTdm dm(TestCluster::client({cluster.address(3), cluster.address(1), cluster.address(2)}, 3, 30), &msg);
        while (!stop) {
            const bool ok = dm.open(kStokNow, {{"var_unit", kIF}, {"var_a", "para"}}).has_value();
            // the first call served by another node, counted from the kill
            if (ok && killedAt && !readerBack && dm.currentServer() != cluster.address(3))
                readerBack = clock.elapsed();
        }
    });
    std::thread writer([&] {
        const Desk d = onNode(1, {cluster.address(1), cluster.address(2)});
        int i = 0;
        while (!stop) {
            const bool afterKill = killedAt.load() != 0;
            const bool ok = d.exec(calls::P_transaksi_master_tambah.sql,
                                   {{"var_jenis", "pengadaan"},
                                    {"var_unit", kIF},
                                    {"var_unit_tujuan", ""},
                                    {"var_sumberdana", kDana},
                                    {"var_tanggal", "2031-05-02 01:01:01"},
                                    {"var_no", QStringLiteral("B4-%1-%2").arg(round).arg(i++)},
                                    {"var_keterangan", "bench"},
                                    {"var_admin", kAdmin}});
            if (ok && afterKill && !writerBack)
                writerBack = clock.elapsed();
        }
    });
    QThread::msleep(1500);
    const pid_t victim = cluster.pid(3);
    killedAt = clock.elapsed();
    ::kill(victim, SIGKILL);
    while ((!readerBack || !writerBack) && clock.elapsed() - killedAt < 60000)
        QThread::msleep(10);
    stop = true;
    reader.join();
    writer.join();
    return {readerBack ? readerBack - killedAt : -1, writerBack ? writerBack - killedAt : -1};
}

// `rounds` node deaths, node 3 rejoining after each: every round's figures,
// then their medians and the longest write stall.
void failovers(TestCluster& cluster, const std::function<Desk(int, QStringList)>& onNode, int rounds)
{
    QStringList timeouts;
    for (const QString& o : cluster.sql(1, QStringLiteral("SELECT @@wsrep_provider_options")).split(QLatin1Char(';')))
        if (o.contains(QLatin1String("evs.suspect_timeout")) || o.contains(QLatin1String("evs.inactive_check_period")))
            timeouts << o.trimmed();
    std::printf("failover after a node is killed (%s):\n", qPrintable(timeouts.join(QStringLiteral(", "))));
    std::vector<double> readers, writers;
    for (int r = 0; r < rounds; ++r) {
        if (r > 0 && !cluster.dbctl(QStringLiteral("rejoin 3"))) {
            std::fprintf(stderr, "bench_cluster: node 3 did not rejoin\n%s\n", qPrintable(cluster.output()));
            anyFailed = true;
            return;
        }
        const auto [reader, writer] = failover(cluster, onNode, r);
        std::printf("  round %d: reader on that node back after %lld ms, writer on another node after %lld ms\n", r + 1,
                    reader, writer);
        if (reader < 0 || writer < 0)
            anyFailed = true;
        readers.push_back(double(reader));
        writers.push_back(double(writer));
    }
    std::printf("  median of %d: reader %.0f ms, writer %.0f ms; longest write stall %.0f ms (target < 3000 ms)\n",
                rounds, bench::median(readers), bench::median(writers),
                *std::max_element(writers.begin(), writers.end()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!TestCluster::available()) {
        std::printf("bench_cluster: galera-4 is not installed; nothing to compare\n");
        return 0;
    }
    const int runs = bench::runs(5);
    const int seconds = bench::size(envInt("GUDARIN_BENCH_SECONDS", 10), 1);
    const bool failoverOnly = app.arguments().contains(QStringLiteral("failover"));

    TestCluster cluster;
    QElapsedTimer boot;
    boot.start();
    if (!cluster.start()) {
        std::fprintf(stderr, "bench_cluster: the cluster did not start\n%s\n", qPrintable(cluster.output()));
        return 1;
    }
    std::printf("cluster started and loaded: %.1f s\n", boot.elapsed() / 1000.0);
    const auto onNode = [&](int n, QStringList list) {
        // root's look-ups wait until the node has applied what the desk wrote elsewhere
        return Desk{TestCluster::client(list), [&cluster, n](const QString& q) {
                        return cluster.sql(n, QStringLiteral("SET SESSION wsrep_sync_wait = 1;") + q);
                    }};
    };
    if (failoverOnly) {
        failovers(cluster, onNode, runs);
        return anyFailed ? 1 : 0;
    }

    TestServer& single = TestServer::instance();
    Desk one{single.settings(), [&](const QString& q) { return single.query(q); }};
    const Desk node1 = onNode(1, {cluster.address(1)});
    std::printf("finish a 50-line allocation (median of %d): one server %.1f ms, cluster %.1f ms\n", runs,
                finish50(one, "B1", runs), finish50(node1, "B1", runs));

    std::vector<Desk> oneDesks(4, one);
    std::vector<Desk> clusterDesks;
    for (int c = 0; c < 4; ++c)
        clusterDesks.push_back(onNode(1, {cluster.address(1 + c % 3), cluster.address(1 + (c + 1) % 3)}));
    std::printf("mixed load, 4 clients, %d s: one server %.1f rounds/s, cluster (spread over 3 nodes) %.1f rounds/s\n",
                seconds, mixed(oneDesks, "B2", seconds), mixed(clusterDesks, "B3", seconds));

    failovers(cluster, onNode, runs);
    return anyFailed ? 1 : 0;
}
