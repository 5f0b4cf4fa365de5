// Stock look-up and posting against the size of the history, in one run:
// 50 units, 2,000 preparations, the ledger at 10,000 and then at 1,000,000
// posted lines (the history grows the way a warehouse's does: most of the
// added lines belong to batches that came in and were used up). Measured
// through the client's call pattern (connect, CALL, read, close):
//  - `pilihSediaan_unit_Now` for the central pharmacy (2,000 batches on hand);
//  - finishing a 50-line outgoing allocation (`trans_master_updatestatus` to
//    "2": ledger and balance for both units).
//  - the reports that read the history: live stock of all units
//    (`monitoring_stok_gudang_live`), a monthly receipts book
//    (`laporan_bulanan_buku_penerimaan`), the stock card of a busy preparation
//    at the central pharmacy (`kartustok_cetak`) and its stock opname of a month
//    (`stok_opname_tampildata`);
//  - the dashboard's figures (`dashboard_ringkasan`) of the whole office and
//    of a health centre;
//  - the audit trail: finishing a 50-line allocation with and without its
//    triggers, alternating run by run at the large size, and the trail's
//    size per million ledger lines, from the demo year (posted through the
//    routines, so its documents left their trail as users' writes would).
// The ledger is written straight into its table; the month-end balances are
// then made from it the way an upgrade makes them, and checked against it.
// Medians of GUDARIN_BENCH_RUNS runs (default 7). Targets: each figure at the
// large size within 1.5x of the small one; the look-up under 50 ms; each report
// under 500 ms (the opname under 300 ms, within 1.5x); the dashboard under
// 300 ms. GUDARIN_BENCH_HOLD=1 keeps the server (and its data) until stdin
// ends, for a look at the plans. With GUDARIN_BENCH_SMOKE=1: a large size of 20,000 lines, one run;
// the exit status then tells only whether every call and check succeeded.

#include "SqlTdm.h"
#include "data/calls/Dashboard.h"
#include "data/calls/Laporan.h"
#include "data/calls/Monitoring.h"
#include "data/calls/Pilih.h"
#include "data/calls/Transactions.h"
#include "ScriptedMessages.h"
#include "BenchKit.h"
#include "MonthBalances.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kAdmin = QStringLiteral("b0000000-0000-4000-8000-000000000001");
const QString& kStokNow = calls::P_pilihSediaan_unit_Now.sql;
const QString& kStatus = calls::P_trans_master_updatestatus.sql;

bool sql(const QString& s)
{
    if (TestServer::instance().sql(QStringLiteral("SET foreign_key_checks = 0;") + s))
        return true;
    std::fprintf(stderr, "bench_stock: data generation failed\n");
    return false;
}

QString query(const QString& s)
{
    return TestServer::instance().query(s);
}

// Units up to 50, preparations up to 2,000; no movements yet; the central
// pharmacy holds one batch of every preparation.
bool base()
{
    return sql(QStringLiteral(R"sql(
DELETE FROM scoring_persetujuan; DELETE FROM pemakaian; DELETE FROM stok_kartu;
DELETE FROM transaksi_detail; DELETE FROM transaksi_master; DELETE FROM stok_saldo;
DELETE FROM stok_saldo_bulan;
INSERT INTO master_unit (unit_nama, unit_jenis)
SELECT CONCAT('Unit Bench ', seq), 'i' FROM seq_1_to_100 WHERE seq <= 50 - (SELECT COUNT(*) FROM master_unit);
INSERT INTO master_sediaan (sed_index, sed_nama, jenis_uuid, satuan_uuid)
SELECT 100000 + seq, CONCAT(ELT(1 + seq % 8, 'Parasetamol', 'Amoksisilin', 'Metformin', 'Kaptopril', 'Ibuprofen',
                                 'Deksametason', 'Asam Mefenamat', 'Klorfeniramin'), ' ', seq, ' mg Tablet'),
       (SELECT jenis_uuid FROM master_jenis ORDER BY jenis_nama LIMIT 1),
       (SELECT satuan_uuid FROM master_satuan ORDER BY satuan_nama LIMIT 1)
  FROM seq_1_to_2000 WHERE seq <= 2000 - (SELECT COUNT(*) FROM master_sediaan);
DROP TABLE IF EXISTS bench_unit; DROP TABLE IF EXISTS bench_sed;
CREATE TABLE bench_unit (k INT PRIMARY KEY, unit_uuid VARCHAR(64)) ENGINE=InnoDB;
INSERT INTO bench_unit SELECT ROW_NUMBER() OVER (ORDER BY unit_jenis DESC, unit_uuid) - 1, unit_uuid FROM master_unit;
CREATE TABLE bench_sed (k INT PRIMARY KEY, sed_uuid VARCHAR(64)) ENGINE=InnoDB;
INSERT INTO bench_sed SELECT ROW_NUMBER() OVER (ORDER BY sed_uuid) - 1, sed_uuid FROM master_sediaan;
-- live batches: every preparation at the central pharmacy, 80 at every other unit
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT u.unit_uuid, s.sed_uuid, CONCAT('BL', LPAD(s.k, 5, '0')), DATE '2030-01-01' + INTERVAL s.k % 700 DAY,
       'c0000000-0000-4000-8000-000000000001', 100 + s.k % 900, IF(u.k = 0, 10000000, 500)
  FROM bench_unit u JOIN bench_sed s ON u.k = 0 OR s.k % 25 = u.k % 25;
)sql"));
}

// Ledger rows for batches whose code starts with `prefix`, `perBatch` each:
// the first brings the batch's stock in; the rest (for emptied batches) take it out.
QString ledgerFor(const QString& prefix, int perBatch)
{
    return QStringLiteral(R"sql(
INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan,
                        ks_masuk, ks_keluar, ks_jenis, ks_ref_tabel, ks_stok_uuid, ks_saldo)
SELECT b.stok_unit, DATE '2020-01-01' + INTERVAL (n.seq * 7 + CRC32(b.stok_uuid) % 1500) DAY, b.sed_uuid, b.sed_batch,
       b.sed_ed, b.sed_sumberdana, b.sed_hargaperolehan,
       IF(n.seq = 1, IF(b.stok_qty > 0, b.stok_qty, %2 * 10), 0),
       IF(n.seq = 1, 0, IF(b.stok_qty > 0, 0, 10)),
       IF(n.seq = 1, 'pengadaan', 'pemakaian'), 'bench', b.stok_uuid,
       IF(b.stok_qty > 0, b.stok_qty, (%2 - n.seq) * 10)
  FROM stok_saldo b JOIN seq_1_to_%2 n
 WHERE b.sed_batch LIKE '%1%%';
)sql")
        .arg(prefix)
        .arg(perBatch);
}

// Emptied batches `from`..`to` spread over the units and preparations.
QString deadBatches(int from, int to)
{
    return QStringLiteral(R"sql(
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT u.unit_uuid, s.sed_uuid, CONCAT('BD', LPAD(n.seq, 7, '0')), DATE '2019-01-01' + INTERVAL n.seq % 2500 DAY,
       'c0000000-0000-4000-8000-000000000001', 100 + n.seq % 900, 0
  FROM seq_%1_to_%2 n JOIN bench_unit u ON u.k = n.seq % 50 JOIN bench_sed s ON s.k = n.seq % 2000;
)sql")
        .arg(from)
        .arg(to);
}

// The month-end balances made from the ledger as it now stands, then compared
// with it for the central pharmacy at the opname's month and at a month in the
// middle of the history.
bool monthBalances()
{
    const QString rebuild = monthbalances::rebuild();
    if (rebuild.isEmpty() || !sql(rebuild))
        return false;
    const QString bad = query(monthbalances::mismatches(
        QStringLiteral("SELECT DATE '2024-12-01' AS m UNION ALL SELECT DATE '2022-06-01'"), kIF));
    if (bad != QLatin1String("0")) {
        std::fprintf(stderr, "bench_stock: month-end balances differ from the ledger (%s)\n", qPrintable(bad));
        return false;
    }
    return true;
}

struct Figures {
    double lookupMs = 0, finishMs = 0;
    int rows = 0;
    // the reports: milliseconds and rows
    QList<QPair<double, int>> reports;
};

// The reports timed, with their parameters.
struct ReportCall {
    const char* label;
    QString sql;
    Params params;
};
QList<ReportCall> reportCalls()
{
    const QString busy = query(QStringLiteral("SELECT sed_uuid FROM bench_sed WHERE k = 0"));
    return {{"monitoring_stok_gudang_live", calls::P_monitoring_stok_gudang_live.sql, {}},
            {"laporan_bulanan_buku_penerimaan (2022-06)",
             calls::P_laporan_bulanan_buku_penerimaan.sql,
             {{"var_periode", "202206"}}},
            {"kartustok_cetak (busiest preparation)",
             calls::P_kartustok_cetak.sql,
             {{"var_sed_uuid", busy}, {"var_unit_uuid", kIF}, {"var_admin", kAdmin}}},
            {"stok_opname_tampildata (central pharmacy, 2024-12)",
             calls::P_stok_opname_tampildata.sql,
             {{"var_periode", "202412"}, {"var_unit", kIF}}},
            {"dashboard_ringkasan (whole office)", calls::P_dashboard_ringkasan.sql, {{"var_unit", kIF}}},
            {"dashboard_ringkasan (a health centre)",
             calls::P_dashboard_ringkasan.sql,
             {{"var_unit", "a0000000-0000-4000-8000-000000000002"}}}};
}

// A server at work keeps its live batches in memory: their balance rows and
// the ends of their ledger ranges are touched by every posting. Bulk
// generation leaves the buffer pool full of history instead; this reads the
// live batches once, at both sizes alike, before anything is timed.
bool warm()
{
    return !query(QStringLiteral(
                      "SELECT COUNT(*), SUM(k.ks_saldo) FROM stok_saldo s FORCE INDEX (ix_stok_tersedia)"
                      " JOIN stok_kartu k ON k.ks_stok_uuid = s.stok_uuid"
                      " WHERE s.stok_unit = '%1' AND s.stok_qty > 0;"
                      "SELECT COUNT(*) FROM stok_kartu FORCE INDEX (ix_ks_unit_sed_seq) WHERE ks_unit = '%1';"
                      "SELECT COUNT(*) FROM stok_saldo WHERE stok_unit = 'a0000000-0000-4000-8000-000000000002';")
                      .arg(kIF))
                .isEmpty();
}

bool measure(int runs, const QString& tag, Figures* out)
{
    if (!warm())
        return false;
    ScriptedMessages msg;
    SqlTdm dm(TestServer::instance().settings(), &msg);
    std::vector<double> lookup, finish;
    for (int r = 0; r <= runs; ++r) { // run 0 warms up
        QElapsedTimer t;
        t.start();
        const auto rs = dm.open(kStokNow, {{"var_unit", kIF}, {"var_a", ""}}, {}, {"sed_uuid", "jumlah_stok"});
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (!rs)
            return false;
        out->rows = rs->rowCount();
        if (r > 0)
            lookup.push_back(ms);
    }
    const QStringList headers = bench::allocationDrafts(sql, runs + 1, tag, kIF, QStringLiteral("BL%"),
                                                        QStringLiteral("CRC32(CONCAT(b.stok_uuid, '%2'))"));
    if (headers.size() != runs + 1)
        return false;
    for (int r = 0; r <= runs; ++r) {
        QElapsedTimer t;
        t.start();
        if (!dm.exec(kStatus, {{"var_uuid", headers[r]}, {"var_index", "2"}, {"var_admin", kAdmin}})) {
            std::fprintf(stderr, "finish failed: %s\n", qPrintable(dm.lastError()));
            return false;
        }
        if (r > 0)
            finish.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    out->lookupMs = bench::median(lookup);
    out->finishMs = bench::median(finish);
    for (const ReportCall& c : reportCalls()) {
        std::vector<double> times;
        int rows = 0;
        for (int r = 0; r <= runs; ++r) {
            QElapsedTimer t;
            t.start();
            const auto rs = dm.open(c.sql, c.params);
            if (!rs) {
                std::fprintf(stderr, "%s failed: %s\n", c.label, qPrintable(dm.lastError()));
                return false;
            }
            rows = rs->rowCount();
            if (r > 0)
                times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        out->reports.append({bench::median(times), rows});
    }
    return true;
}

// The cost of the audit trail on finishing a 50-line allocation: runs with
// and without the trail's triggers alternate, so that the shared machine's
// load weighs on both alike; the medians, without and with.
bool trailCost(int runs, std::pair<double, double>* out)
{
    const QString dropAll = query(QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT('DROP TRIGGER ', TRIGGER_NAME) SEPARATOR ';') FROM information_schema.TRIGGERS"
        " WHERE TRIGGER_SCHEMA = 'farmasi_kalisora' AND TRIGGER_NAME LIKE '%\\_jejak\\_%'"));
    if (dropAll.isEmpty())
        return false;
    const QStringList headers =
        bench::allocationDrafts(sql, 2 * (runs + 1), QStringLiteral("T"), kIF, QStringLiteral("BL%"),
                                QStringLiteral("CRC32(CONCAT(b.stok_uuid, '%2'))"));
    if (headers.size() != 2 * (runs + 1) || !warm())
        return false;
    ScriptedMessages msg;
    SqlTdm dm(TestServer::instance().settings(), &msg);
    std::vector<double> without, with;
    for (int r = 0; r < headers.size(); ++r) {
        const bool trail = r % 2 == 1;
        if (!sql(trail ? QStringLiteral("CALL audit_pemicu_bangun();") : dropAll + u';'))
            return false;
        QElapsedTimer t;
        t.start();
        if (!dm.exec(kStatus, {{"var_uuid", headers[r]}, {"var_index", "2"}, {"var_admin", kAdmin}})) {
            std::fprintf(stderr, "finish failed: %s\n", qPrintable(dm.lastError()));
            return false;
        }
        if (r > 1)
            (trail ? with : without).push_back(double(t.nsecsElapsed()) / 1e6);
    }
    *out = {bench::median(without), bench::median(with)};
    return true;
}

// The trail's records and bytes (rows and indexes) per million ledger lines,
// measured on the demo year before the benchmark's own data.
void trailSize(double* recordsPerMillion, double* megabytesPerMillion)
{
    query(QStringLiteral("ANALYZE TABLE audit_jejak"));
    const double ledger = query(QStringLiteral("SELECT COUNT(*) FROM stok_kartu")).toDouble();
    const double records = query(QStringLiteral("SELECT COUNT(*) FROM audit_jejak")).toDouble();
    const double bytes =
        query(QStringLiteral("SELECT DATA_LENGTH + INDEX_LENGTH FROM information_schema.TABLES"
                             " WHERE TABLE_SCHEMA = 'farmasi_kalisora' AND TABLE_NAME = 'audit_jejak'"))
            .toDouble();
    *recordsPerMillion = ledger > 0 ? records / ledger * 1e6 : 0;
    *megabytesPerMillion = ledger > 0 ? bytes / ledger : 0; // bytes per line = MB per million lines
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runs(7);
    const int largeSize = bench::size(1000000, 20000);

    double trailRecords = 0, trailMegabytes = 0;
    trailSize(&trailRecords, &trailMegabytes);

    QElapsedTimer gen;
    gen.start();
    // small: 2,000 + 3,920 live batches with one line each, the rest as emptied batches of 3 lines
    if (!base() || !sql(ledgerFor("BL", 1)))
        return 1;
    const int live = query("SELECT COUNT(*) FROM stok_kartu").toInt();
    const int smallDead = (10000 - live) / 3;
    if (!sql(deadBatches(1, smallDead)) || !sql(ledgerFor("BD", 3)))
        return 1;
    if (!monthBalances())
        return 1;
    const QString smallLines = query("SELECT COUNT(*) FROM stok_kartu");
    std::printf("generated %s ledger lines in %.1f s\n", qPrintable(smallLines), double(gen.elapsed()) / 1000);
    Figures small;
    if (!measure(runs, "S", &small))
        return 1;

    // large: emptied batches up to one million ledger lines, in chunks
    gen.restart();
    const int largeDead = (largeSize - smallLines.toInt()) / 3;
    const int chunk = 50000;
    for (int from = smallDead + 1; from <= smallDead + largeDead; from += chunk) {
        const int to = std::min(from + chunk - 1, smallDead + largeDead);
        if (!sql(deadBatches(from, to)))
            return 1;
        if (!sql(QStringLiteral(R"sql(
INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan,
                        ks_masuk, ks_keluar, ks_jenis, ks_ref_tabel, ks_stok_uuid, ks_saldo)
SELECT b.stok_unit, DATE '2020-01-01' + INTERVAL (n.seq * 7 + CRC32(b.stok_uuid) % 1500) DAY, b.sed_uuid, b.sed_batch,
       b.sed_ed, b.sed_sumberdana, b.sed_hargaperolehan, IF(n.seq = 1, 20, 0), IF(n.seq = 1, 0, 10),
       IF(n.seq = 1, 'pengadaan', 'pemakaian'), 'bench', b.stok_uuid, (3 - n.seq) * 10
  FROM stok_saldo b JOIN seq_1_to_3 n
 WHERE b.sed_batch BETWEEN CONCAT('BD', LPAD(%1, 7, '0')) AND CONCAT('BD', LPAD(%2, 7, '0'));
)sql")
                     .arg(from)
                     .arg(to)))
            return 1;
    }
    if (!monthBalances())
        return 1;
    const QString largeLines = query("SELECT COUNT(*) FROM stok_kartu");
    std::printf("generated %s ledger lines in %.1f s (%s balance rows)\n", qPrintable(largeLines),
                double(gen.elapsed()) / 1000, qPrintable(query("SELECT COUNT(*) FROM stok_saldo")));
    // the trail's cost at the large size, before the reports
    std::pair<double, double> trail;
    if (!trailCost(runs, &trail))
        return 1;
    std::printf("%-46s %12.1f %12.1f %8.2f\n", "finish a 50-line allocation: no trail / trail (ms)", trail.first,
                trail.second, trail.second / trail.first);
    std::printf("%-46s %12.0f records, %.0f MB\n", "audit trail per million ledger lines (demo year)", trailRecords,
                trailMegabytes);
    std::fflush(stdout);
    Figures large;
    if (!measure(runs, "L", &large))
        return 1;

    const QByteArray heading = "median of " + QByteArray::number(runs) + " runs (ms)";
    std::printf("\n%-46s %12s %12s %8s\n", heading.constData(), qPrintable(smallLines + " lines"),
                qPrintable(largeLines + " lines"), "ratio");
    std::printf("%-46s %12.1f %12.1f %8.2f\n", "pilihSediaan_unit_Now (central pharmacy)", small.lookupMs,
                large.lookupMs, large.lookupMs / small.lookupMs);
    std::printf("%-46s %12d %12d\n", "  batches listed", small.rows, large.rows);
    std::printf("%-46s %12.1f %12.1f %8.2f\n", "finish a 50-line allocation", small.finishMs, large.finishMs,
                large.finishMs / small.finishMs);
    bool reportsOk = true, dashboardOk = true, opnameOk = false;
    const QList<ReportCall> calls = reportCalls();
    for (int i = 0; i < calls.size(); ++i) {
        std::printf("%-46s %12.1f %12.1f %8.2f\n", calls[i].label, small.reports[i].first, large.reports[i].first,
                    large.reports[i].first / small.reports[i].first);
        std::printf("%-46s %12d %12d\n", "  rows", small.reports[i].second, large.reports[i].second);
        if (QByteArray(calls[i].label).startsWith("stok_opname"))
            opnameOk = large.reports[i].first < 300 && large.reports[i].first <= 1.5 * small.reports[i].first;
        const bool dashboard = QByteArray(calls[i].label).startsWith("dashboard");
        if (dashboard)
            dashboardOk = dashboardOk && large.reports[i].first < 300;
        else
            reportsOk = reportsOk && large.reports[i].first < 500;
    }
    const bool ok =
        large.lookupMs < 50 && large.lookupMs <= 1.5 * small.lookupMs && large.finishMs <= 1.5 * small.finishMs;
    std::printf("\ntargets (both within 1.5x, look-up < 50 ms): %s\n", ok ? "met" : "NOT met");
    std::printf("reports under 500 ms at the large size: %s\n", reportsOk ? "met" : "NOT met");
    std::printf("opname under 300 ms and within 1.5x: %s\n", opnameOk ? "met" : "NOT met");
    std::printf("dashboard under 300 ms at the large size: %s\n", dashboardOk ? "met" : "NOT met");
    if (qEnvironmentVariableIntValue("GUDARIN_BENCH_HOLD") == 1) {
        // the million lines kept for a look at the plans (EXPLAIN, ANALYZE) until stdin ends
        std::printf("server kept: mariadb --host=127.0.0.1 --port=%d (the fixtures' account); ends with stdin\n",
                    TestServer::instance().port());
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
