// A goods issue note of 5,000 lines: the time to fetch its dataset from the
// server (cetak_sbbk_master through the call pattern), to lay it out, to the
// first page in the preview, and to write the whole PDF; pages per second and
// the peak memory of this process. Medians of several runs.

#include "data/Tdm.h"
#include "data/calls/Reports.h"
#include "reports/Engine.h"
#include "reports/Export.h"
#include "reports/Reports.h"
#include "ScriptedMessages.h"
#include "BenchKit.h"
#include "TestServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// The note's line count at full size; main passes it with 60 to bench::size, which picks the count
// actually generated.
constexpr int kLines = 5000;
const QString kTrans = QStringLiteral("b0000000-0000-4000-8000-0000000b5000");

// %1 is the header's uuid and %2 the line count; the header is deleted first so a rerun starts
// from one note. Lines cycle over the preparations through seq % @cnt: with 2,000 preparations and
// 5,000 lines, seq 2,000 and 4,000 both map to n = 0, so each preparation appears two or three
// times.
const QString kFixture = QStringLiteral(R"sql(
DELETE FROM transaksi_master WHERE trans_uuid = '%1';
INSERT INTO transaksi_master (trans_uuid, trans_jenis, trans_unit, trans_unit_tujuan, entitas_sumber, trans_date, trans_no, trans_status)
VALUES ('%1', 'alokasi_keluar', 'a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000002', 'unit',
        '2024-03-05 01:01:01', '5000/SBBK/IF/III/2024', 2);
CREATE TEMPORARY TABLE bench_sed AS
  SELECT sed_uuid, ROW_NUMBER() OVER (ORDER BY sed_index) - 1 AS n FROM master_sediaan;
SET @cnt = (SELECT COUNT(*) FROM bench_sed);
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty, sed_hargaperolehan)
SELECT '%1', b.sed_uuid, 'c0000000-0000-4000-8000-000000000001', CONCAT('BN', LPAD(s.seq, 5, '0')),
       DATE '2025-01-01' + INTERVAL (s.seq % 700) DAY, 1 + s.seq % 900, 100 + (s.seq % 97) * 25
  FROM seq_1_to_%2 s JOIN bench_sed b ON b.n = s.seq % @cnt;
)sql");

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MB; it is a peak, so a later
// reading never falls below an earlier one.
long peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int runs = bench::runs(5);
    const int lines = bench::size(kLines, 60);
    // Lets resolve find Report/sbbk_transaksi.fr3 under the source tree.
    reports::Reports::setSearchRoots({QStringLiteral(GUDARIN_SOURCE_DIR)});
    TestServer& server = TestServer::instance();
    if (!server.sql(kFixture.arg(kTrans).arg(lines))) {
        std::fprintf(stderr, "bench_report: fixture failed\n");
        return 1;
    }
    ScriptedMessages msg;
    Tdm dm(server.settings(), &msg);
    QString err;
    auto layout = reports::Layout::load(reports::Reports::resolve(QStringLiteral("Report/sbbk_transaksi.fr3")), &err);
    if (!layout) {
        std::fprintf(stderr, "bench_report: %s\n", qPrintable(err));
        return 1;
    }
    QTemporaryDir tmp;
    // Read after the fixture and layout are loaded, so the final peak minus this shows what
    // fetching, laying out and exporting add.
    const long rssStart = peakRssMb();

    std::vector<double> fetch, prep, first, pdf;
    int pages = 0, rows = 0;
    qint64 pdfBytes = 0;
    // There is no warm-up run; every run fetches afresh, so each fetch time includes the whole
    // call pattern.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto rs = dm.open(calls::cetak_sbbk_master(kTrans));
        fetch.push_back(t.nsecsElapsed() / 1e6);
        if (!rs) {
            std::fprintf(stderr, "bench_report: fetch failed: %s\n", qPrintable(msg.texts().join('|')));
            return 1;
        }
        rows = rs->rowCount();
        reports::Datasets ds;
        // The rows are moved into the dataset, so rs is not read again after this point.
        ds.set(QStringLiteral("frSBBK"), std::move(*rs));

        t.restart();
        auto rep = reports::prepare(*layout, ds, {}, nullptr, &err);
        prep.push_back(t.nsecsElapsed() / 1e6);
        if (!rep) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(err));
            return 1;
        }
        pages = rep->pageCount();

        // the first page as the preview paints it at 100 %
        t.restart();
        // pageSize is in kDotsPerInch units, so multiplying by 96 / kDotsPerInch gives screen
        // pixels at 100 %; the painter below is scaled by the same factor so page coordinates land
        // on the image.
        const QSizeF px = rep->pageSize * (96.0 / reports::kDotsPerInch);
        QImage img(px.toSize(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.scale(96.0 / reports::kDotsPerInch, 96.0 / reports::kDotsPerInch);
            reports::paintPage(p, *rep, 0);
        }
        first.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QString out = tmp.filePath(QStringLiteral("sbbk5000.pdf"));
        if (!reports::exportPdf(*rep, out, &err)) {
            std::fprintf(stderr, "bench_report: %s\n", qPrintable(err));
            return 1;
        }
        pdf.push_back(t.nsecsElapsed() / 1e6);
        // Every run writes the same file, so this is the size of the last run's PDF.
        pdfBytes = QFile(out).size();
    }
    // GUDARIN_BENCH_PDF=FILE keeps the last PDF, to compare the pages before and after a change
    const QString keep = qEnvironmentVariable("GUDARIN_BENCH_PDF");
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite an existing file, so an older copy is removed first.
        QFile::remove(keep);
        QFile::copy(tmp.filePath(QStringLiteral("sbbk5000.pdf")), keep);
    }

    const double f = bench::median(fetch), p = bench::median(prep), fp = bench::median(first), w = bench::median(pdf);
    std::printf("issue note of %d lines (%d fetched), %d pages, PDF %.1f MB, median of %d runs\n", lines, rows, pages,
                pdfBytes / 1048576.0, runs);
    std::printf("  %-44s %9.1f ms\n", "fetch cetak_sbbk_master (call pattern)", f);
    std::printf("  %-44s %9.1f ms\n", "lay out all pages (prepare)", p);
    std::printf("  %-44s %9.1f ms\n", "first page painted (preview at 100 %)", fp);
    std::printf("  %-44s %9.1f ms\n", "write the whole PDF", w);
    std::printf("  %-44s %9.1f ms\n", "rendering to PDF (lay out + write)", p + w);
    // Worked example: 100 pages with p + w = 500 ms gives 100 / 0.5 = 200 pages per second.
    std::printf("  %-44s %9.1f pages/s\n", "pages per second (prepare + PDF)", pages / ((p + w) / 1000.0));
    std::printf("  %-44s %9.2f x fetch\n", "shown in preview (prepare + first page)", (p + fp) / f);
    // A value below 1 means laying out and writing the whole PDF took less time than fetching its
    // data.
    std::printf("  %-44s %9.2f x fetch (target: below 1)\n", "whole PDF (prepare + write)", (p + w) / f);
    // The first figure is the peak over all runs, read at the end.
    std::printf("  %-44s %9ld MB (at start %ld MB)\n", "peak memory of this process", peakRssMb(), rssStart);
    return 0;
}
