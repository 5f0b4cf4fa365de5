#pragma once
// What several benchmarks share: the smoke mode, the median of their runs,
// and DRAFT allocations to finish.

#include "TestServer.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// GUDARIN_BENCH_SMOKE=1: a tiny size and one run, so that ctest shows the
// benchmark still works (exit 0) without measuring anything worth reading.
inline bool smoke()
{
    return qEnvironmentVariableIntValue("GUDARIN_BENCH_SMOKE") == 1;
}

// Timed runs per case: one in a smoke run, else GUDARIN_BENCH_RUNS when it is
// a positive number, else `fallback`.
inline int runs(int fallback)
{
    if (smoke())
        return 1;
    const int v = qEnvironmentVariableIntValue("GUDARIN_BENCH_RUNS");
    return v > 0 ? v : fallback;
}

// `full` when measuring, `tiny` in a smoke run.
template <class T> T size(T full, T tiny)
{
    return smoke() ? tiny : full;
}

// The median of the runs (the mean of the middle two of an even count); 0
// for none.
template <class Runs> double median(Runs v)
{
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    if (n == 0)
        return 0;
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `count` DRAFT allocations of 50 lines each (3 units a line) from the unit
// `from` to the first health centre, drawn from the unit's batches whose code
// is LIKE `batches`, in the order `orderBy` of the balance rows `b` (in which
// "%2" stands for the header's number), written through the benchmark's
// own `run`; their keys, or none when the server refused.
inline QStringList allocationDrafts(const std::function<bool(const QString&)>& run, int count, const QString& tag,
                                    const QString& from, const QString& batches, const QString& orderBy)
{
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        const QString no = QStringLiteral("BENCH/%1/%2").arg(tag).arg(i);
        if (!run(QStringLiteral(R"sql(
INSERT INTO transaksi_master (trans_jenis, trans_unit, trans_unit_tujuan, trans_sumberdana, trans_date, trans_no, trans_status)
VALUES ('alokasi_keluar', '%1', 'a0000000-0000-4000-8000-000000000002', 'c0000000-0000-4000-8000-000000000001',
        NOW(), '%2', 0);
INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, sed_batch, sed_ed, sed_qty, sed_hargasatuan,
                              sed_hargaperolehan, transd_stok_uuid)
SELECT (SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%2'), b.sed_uuid, b.sed_sumberdana, b.sed_batch,
       b.sed_ed, 3, b.sed_hargaperolehan, b.sed_hargaperolehan, b.stok_uuid
  FROM stok_saldo b WHERE b.stok_unit = '%1' AND b.sed_batch LIKE '%3'
 ORDER BY %4 LIMIT 50;
)sql")
                     .arg(from, no, batches, QString(orderBy).replace(QStringLiteral("%2"), no))))
            return {};
        keys << TestServer::instance().query(
            QStringLiteral("SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%1'").arg(no));
    }
    return keys;
}

} // namespace bench
