/*
 * Builds the column list shared by the live-stock and expiry grids. It starts with a number
 * column, then pairs the fixed fields of the live-stock call with their headings by position. It
 * ends with every further column the result carries.
 */
#include "screens/stock/MonitoringGrid.h"

#include "data/calls/Monitoring.h"

using namespace Qt::Literals::StringLiterals;

namespace MonitoringGrid {

QList<GridColumn> liveColumns(const ResultSet& result, const QList<int>& widths)
{
    static const QStringList headings = {u"NAMA SEDIAAN"_s,   u"KODE BATCH"_s,        u"EXPIRED"_s,
                                         u"JUMLAH"_s,         u"INSTALASI FARMASI"_s, u"PKM BANTARWANGI"_s,
                                         u"PKM CIKARANGSA"_s, u"PKM DUKUHLARA"_s,     u"PKM EMBUNGSARI"_s,
                                         u"PKM GUNUNGTARA"_s, u"PKM JATIMERAK"_s,     u"BKPM"_s};
    const QStringList& fields = calls::P_monitoring_stok_gudang_live.columns;
    // A missing width falls back to 100, so an empty list gives 100 to "No." and every named
    // column.
    auto width = [&](int col) { return col < widths.size() ? widths[col] : 100; };
    QList<GridColumn> cols{GridColumn::number(u"No."_s, width(0))};
    for (int i = 0; i < fields.size(); ++i)
        cols << GridColumn::data(headings[i], fields[i], width(i + 1));
    // units that have no named column, after the named ones, headed by their name
    for (const QString& c : result.columnNames().mid(fields.size()))
        cols << GridColumn::data(c, c, 150);
    return cols;
}

} // namespace MonitoringGrid
