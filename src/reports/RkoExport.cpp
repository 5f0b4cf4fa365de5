/*
 * Builds the export file name stem of a procurement plan from a timestamp and the plan's
 * parameters, and writes the plan's rows as comma-separated Windows-1252 text.
 */
#include "reports/RkoExport.h"

#include "reports/Rtf.h"

namespace reports {

QString rkoFileStem(const QDateTime& when, const QString& tahun, const QString& bulan, const QString& buffer,
                    const QString& leadtime)
{
    // The separator is " -  ", with two spaces after the dash, and is kept as written.
    return when.toString(QStringLiteral("yyyyMMdd HHmmss")) + QStringLiteral(" -  RKO Tahun ") + tahun
           + QStringLiteral(" Jumlah Bulan ") + bulan + QStringLiteral(" Buffer Stok ") + buffer
           + QStringLiteral(" persen") + QStringLiteral(" Lead Time ") + leadtime + QStringLiteral(" bulan");
}

QByteArray rkoCsv(const QList<QStringList>& rows)
{
    QByteArray out;
    for (const QStringList& row : rows) {
        // The cell is taken by value, so quoting edits only a copy. Example: a"b becomes "a""b".
        // Characters the code page lacks become "?".
        for (QString cell : row) {
            if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n'))
                || cell.contains(QLatin1Char('\r')))
                cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            out += toCp1252(cell);
            out += ',';
        }
        out += "\r\n";
    }
    return out;
}

} // namespace reports
