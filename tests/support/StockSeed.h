#pragma once
// Stock that procedure tests write as root, straight into the ledger and the
// balances: preparations of their own and movements through stok_mutasi.
// Each helper returns SQL text; a test collects it and runs it with
// TestServer::sql, after "USE farmasi_kalisora;".

#include "DemoKeys.h"

#include <QString>

namespace seed {

// One movement of a batch. `expiry` and `at` are SQL expressions
// (quoted("2031-02-15"), daysAgo(5), "CURDATE() + INTERVAL 1 MONTH"); `dana`
// is a funding source key (empty: none); `counterpart` a unit key (empty:
// none); a negative `qty` takes stock out.
struct Movement {
    QString unit;
    QString sediaan;
    QString batch;
    QString expiry;
    QString dana;
    qint64 harga = 0;
    qint64 qty = 0;
    QString at;
    QString jenis;
    QString counterpart;
    QString admin = demo::kAdmFarmasi;
};

// 'text', for the SQL expressions above.
inline QString quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The moment `days` days before today.
inline QString daysAgo(int days)
{
    return QStringLiteral("CURDATE() - INTERVAL %1 DAY").arg(days);
}

// The CALL of stok_mutasi that books one movement.
inline QString stokMutasi(const Movement& m)
{
    return QStringLiteral("SET @s = NULL; CALL stok_mutasi('%1', '%2', '%3', %4, '%5', %6, %7, %8, '%9', 'uji', "
                          "UUID(), UUID(), %10, 0, '%11', @s);\n")
        .arg(m.unit, m.sediaan, m.batch, m.expiry, m.dana, QString::number(m.harga), QString::number(m.qty), m.at,
             m.jenis, m.counterpart.isEmpty() ? QStringLiteral("NULL") : quoted(m.counterpart), m.admin);
}

// A preparation of the test's own, a copy of the demo preparation with
// sed_index 1 (its kind and unit) under another key, index and name;
// `extraColumns` / `extraValues` add more columns (", sed_narkotika" / ", 1").
inline QString sediaan(const QString& uuid, int index, const QString& name, const QString& extraColumns = {},
                       const QString& extraValues = {})
{
    return QStringLiteral(
               "INSERT INTO master_sediaan (sed_uuid, sed_index, sed_nama, jenis_uuid, satuan_uuid%4)"
               " SELECT '%1', %2, '%3', jenis_uuid, satuan_uuid%5 FROM master_sediaan WHERE sed_index = 1;\n")
        .arg(uuid, QString::number(index), name, extraColumns, extraValues);
}

} // namespace seed
