#pragma once
// The month-end balances (stok_saldo_bulan) against the ledger they follow,
// for tests and benchmarks.

#include <QFile>
#include <QString>

namespace monthbalances {

// A query of the (month, batch) pairs whose balance at the month's end read
// from the month-end balances differs from the sum of the batch's ledger
// rows dated up to that month's end, over the months of `months` (a query
// of first days of months, in a column m); it gives the number of such
// pairs, 0 when the two agree. With `unit`, only that unit's batches.
inline QString mismatches(const QString& months, const QString& unit = QString())
{
    const QString ledgerUnit = unit.isEmpty() ? QString() : QStringLiteral(" AND k.ks_unit = '%1'").arg(unit);
    const QString spanUnit = unit.isEmpty() ? QString() : QStringLiteral(" AND b.sb_unit = '%1'").arg(unit);
    return QStringLiteral(R"sql(
SELECT COUNT(*) FROM (
  SELECT x.m, x.stok FROM (
    SELECT mo.m, k.ks_stok_uuid AS stok, CAST(k.ks_masuk AS SIGNED) - k.ks_keluar AS q
      FROM (%1) mo JOIN stok_kartu k ON k.ks_date < mo.m + INTERVAL 1 MONTH
     WHERE k.ks_stok_uuid IS NOT NULL%2
    UNION ALL
    SELECT mo.m, b.sb_stok_uuid, -b.sb_saldo
      FROM (%1) mo JOIN stok_saldo_bulan b ON b.sb_bulan <= mo.m AND b.sb_sampai > mo.m%3) x
  GROUP BY x.m, x.stok HAVING SUM(x.q) <> 0) z;
)sql")
        .arg(months, ledgerUnit, spanUnit);
}

// Every month in which the ledger moved, and the month after it.
inline QString ledgerMonths()
{
    return QStringLiteral("SELECT DISTINCT CAST(DATE_FORMAT(ks_date, '%Y-%m-01') AS DATE) + INTERVAL n.i MONTH AS m"
                          " FROM stok_kartu JOIN (SELECT 0 AS i UNION ALL SELECT 1) n");
}

// The statements that make the month-end balances anew from the ledger, as
// an upgrade makes them (for data written straight into the ledger); empty
// when the file cannot be read.
inline QString rebuild()
{
    QFile f(QStringLiteral(GUDARIN_SOURCE_DIR "/server/migrations/821_month_balances.sql"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace monthbalances
