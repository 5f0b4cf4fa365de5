#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// The file name stem of a procurement plan: the generation's date and time
// ("yyyymmdd hhnnss") followed by its parameters, for example
// "20250102 030405 -  RKO Tahun 2025 Jumlah Bulan 12 Buffer Stok 10 persen Lead Time 3 bulan".
QString rkoFileStem(const QDateTime& when, const QString& tahun, const QString& bulan, const QString& buffer,
                    const QString& leadtime);

// The plan's rows (the heading row first) as the exported file: every cell
// followed by ",", every line ended by CR LF, Windows-1252 text without a
// byte-order mark. A cell holding a comma, a quote or a line break is
// quoted, its quotes doubled, so it stays one field.
QByteArray rkoCsv(const QList<QStringList>& rows);

} // namespace reports
