// Creating the LPLPO of a month against the size of the history, in one
// run: a health centre holding 2,000 preparations (one live batch each, a
// receipt and two usages in the last months: 6,000 ledger lines of its own
// in the span the figures read), the ledger at 10,000 and then at 1,000,000
// lines (the added lines are emptied batches of every unit, this one
// included, from earlier years). Measured through the client's call pattern
// (connect, CALL `lplpo_master_tambah`, close); between runs the LPLPO is
// removed again (not timed), then the lines are read once
// (`lplpo_detail_tampildata_all`). Medians of GUDARIN_BENCH_RUNS runs
// (default 7). Targets: the large size within 1.5x of the small one, under
// 300 ms.

#include "data/Tdm.h"
#include "data/calls/Requests.h"
#include "ScriptedMessages.h"
#include "BenchKit.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kUnit = QStringLiteral("a0000000-0000-4000-8000-000000000002");
const QString kAdmin = QStringLiteral("b0000000-0000-4000-8000-000000000002");

bool sql(const QString& s)
{
    if (TestServer::instance().sql(QStringLiteral("SET foreign_key_checks = 0;") + s))
        return true;
    std::fprintf(stderr, "bench_lplpo: data generation failed\n");
    return false;
}

QString query(const QString& s)
{
    return TestServer::instance().query(s);
}

// 50 units, 2,000 preparations; the health centre holds a live batch of
// every preparation with a receipt about three months before the period and
// a usage in the month before it and in it.
bool base(const QDate& m0)
{
    return sql(QStringLiteral(R"sql(
DELETE FROM lplpo_detail; DELETE FROM lplpo_master;
DELETE FROM scoring_persetujuan; DELETE FROM pemakaian; DELETE FROM stok_kartu;
DELETE FROM transaksi_detail; DELETE FROM transaksi_master; DELETE FROM stok_saldo;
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
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT '%1', s.sed_uuid, CONCAT('BL', LPAD(s.k, 5, '0')), DATE '2027-01-01' + INTERVAL s.k % 700 DAY,
       'c0000000-0000-4000-8000-000000000001', 100 + s.k % 900, 500
  FROM bench_sed s WHERE s.k < 2000;
INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan,
                        ks_masuk, ks_keluar, ks_jenis, ks_ref_tabel, ks_stok_uuid, ks_saldo)
SELECT b.stok_unit,
       ELT(n.seq, DATE '%2' - INTERVAL 90 DAY, DATE '%2' - INTERVAL 20 DAY, DATE '%2' + INTERVAL 10 DAY)
           + INTERVAL CRC32(b.stok_uuid) % 15 DAY,
       b.sed_uuid, b.sed_batch, b.sed_ed, b.sed_sumberdana, b.sed_hargaperolehan,
       IF(n.seq = 1, 540, 0), IF(n.seq = 1, 0, 20), IF(n.seq = 1, 'alokasi_masuk', 'pemakaian'), 'bench',
       b.stok_uuid, 540 - (n.seq - 1) * 20
  FROM stok_saldo b JOIN seq_1_to_3 n WHERE b.stok_unit = '%1';
)sql")
                   .arg(kUnit, m0.toString(Qt::ISODate)));
}

// Emptied batches `from`..`to` spread over the units and preparations, each
// with a receipt and two usages in earlier years.
bool deadBatches(int from, int to)
{
    return sql(QStringLiteral(R"sql(
INSERT INTO stok_saldo (stok_unit, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan, stok_qty)
SELECT u.unit_uuid, s.sed_uuid, CONCAT('BD', LPAD(n.seq, 7, '0')), DATE '2019-01-01' + INTERVAL n.seq % 2500 DAY,
       'c0000000-0000-4000-8000-000000000001', 100 + n.seq % 900, 0
  FROM seq_%1_to_%2 n JOIN bench_unit u ON u.k = n.seq % 50 JOIN bench_sed s ON s.k = n.seq % 2000;
INSERT INTO stok_kartu (ks_unit, ks_date, sed_uuid, sed_batch, sed_ed, sed_sumberdana, sed_hargaperolehan,
                        ks_masuk, ks_keluar, ks_jenis, ks_ref_tabel, ks_stok_uuid, ks_saldo)
SELECT b.stok_unit, DATE '2020-01-01' + INTERVAL (n.seq * 7 + CRC32(b.stok_uuid) % 1200) DAY, b.sed_uuid, b.sed_batch,
       b.sed_ed, b.sed_sumberdana, b.sed_hargaperolehan, IF(n.seq = 1, 20, 0), IF(n.seq = 1, 0, 10),
       IF(n.seq = 1, 'pengadaan', 'pemakaian'), 'bench', b.stok_uuid, (3 - n.seq) * 10
  FROM stok_saldo b JOIN seq_1_to_3 n
 WHERE b.sed_batch BETWEEN CONCAT('BD', LPAD(%1, 7, '0')) AND CONCAT('BD', LPAD(%2, 7, '0'));
)sql")
                   .arg(from)
                   .arg(to));
}

struct Figures {
    double createMs = 0, readMs = 0;
    int lines = 0;
};

bool measure(int runs, const QString& periode, Figures* out)
{
    ScriptedMessages msg;
    Tdm dm(TestServer::instance().settings(), &msg);
    std::vector<double> create, read;
    for (int r = 0; r <= runs; ++r) { // run 0 warms up
        if (!sql(QStringLiteral("DELETE FROM lplpo_master WHERE lplpo_unit = '%1';").arg(kUnit)))
            return false;
        QElapsedTimer t;
        t.start();
        if (!dm.exec(calls::lplpo_master_tambah(kUnit, periode, kAdmin))) {
            std::fprintf(stderr, "create failed: %s\n", qPrintable(dm.lastError()));
            return false;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const QString lp =
            query(QStringLiteral("SELECT lplpo_uuid FROM lplpo_master WHERE lplpo_unit = '%1'").arg(kUnit));
        t.restart();
        const auto lines = dm.open(calls::lplpo_detail_tampildata(lp, false));
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        if (!lines)
            return false;
        out->lines = lines->rowCount();
        if (r > 0) {
            create.push_back(ms);
            read.push_back(readMs);
        }
    }
    out->createMs = bench::median(create);
    out->readMs = bench::median(read);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runs(7);
    const QDate today = QDate::currentDate();
    const QDate m0 = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QString periode = m0.toString(QStringLiteral("yyyyMM"));

    QElapsedTimer gen;
    gen.start();
    if (!base(m0))
        return 1;
    const int live = query("SELECT COUNT(*) FROM stok_kartu").toInt();
    const int smallDead = (10000 - live) / 3;
    if (!deadBatches(1, smallDead))
        return 1;
    const QString smallLines = query("SELECT COUNT(*) FROM stok_kartu");
    std::printf("generated %s ledger lines in %.1f s\n", qPrintable(smallLines), double(gen.elapsed()) / 1000);
    Figures small;
    if (!measure(runs, periode, &small))
        return 1;

    gen.restart();
    const int largeDead = (bench::size(1000000, 12000) - smallLines.toInt()) / 3;
    const int chunk = 50000;
    for (int from = smallDead + 1; from <= smallDead + largeDead; from += chunk)
        if (!deadBatches(from, std::min(from + chunk - 1, smallDead + largeDead)))
            return 1;
    const QString largeLines = query("SELECT COUNT(*) FROM stok_kartu");
    std::printf("generated %s ledger lines in %.1f s (%s balance rows, %s of the health centre)\n",
                qPrintable(largeLines), double(gen.elapsed()) / 1000,
                qPrintable(query("SELECT COUNT(*) FROM stok_saldo")),
                qPrintable(query(QStringLiteral("SELECT COUNT(*) FROM stok_saldo WHERE stok_unit = '%1'").arg(kUnit))));
    Figures large;
    if (!measure(runs, periode, &large))
        return 1;

    const QByteArray heading = "median of " + QByteArray::number(runs) + " runs (ms)";
    std::printf("\n%-46s %12s %12s %8s\n", heading.constData(), qPrintable(smallLines + " lines"),
                qPrintable(largeLines + " lines"), "ratio");
    std::printf("%-46s %12.1f %12.1f %8.2f\n", "lplpo_master_tambah (2,000 preparations)", small.createMs,
                large.createMs, large.createMs / small.createMs);
    std::printf("%-46s %12d %12d\n", "  lines made", small.lines, large.lines);
    std::printf("%-46s %12.1f %12.1f %8.2f\n", "lplpo_detail_tampildata_all (read them)", small.readMs, large.readMs,
                large.readMs / small.readMs);
    const bool ok = large.createMs < 300 && large.createMs <= 1.5 * small.createMs;
    std::printf("\ntargets (create within 1.5x, under 300 ms): %s\n", ok ? "met" : "NOT met");
    return 0;
}
