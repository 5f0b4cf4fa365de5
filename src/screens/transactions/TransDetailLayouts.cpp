/*
 * Describes the column layouts of the detail screen's two grids. Key columns carry a field such as
 * transd_uuid that the screen reads by name, the number column counts rows, and data columns pair
 * a heading with a result field. Request kinds get a short lines layout without prices, suppliers
 * or batches, and every other kind gets the full one.
 */
#include "screens/transactions/TransDetailLayouts.h"

#include "screens/transactions/TransKinds.h"

using namespace Qt::Literals::StringLiterals;

namespace TransDetailLayouts {

QList<GridColumn> lines(const QString& kind)
{
    // Seven columns, the first two of them keys, which the detail screen fixes in place.
    if (TransKinds::isRequest(kind))
        return {
            GridColumn::key(u"transd_uuid"_s),
            GridColumn::key(u"sed_uuid"_s),
            GridColumn::number(),
            GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
            GridColumn::data(u"JENIS"_s, u"jenis_nama"_s),
            GridColumn::data(u"JUMLAH"_s, u"sed_qty_formatted"_s),
            GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s),
        };
    // Positions 5 and 6 here are pbf_nama and prcp_nama; the StokAwal branch below replaces them
    // by index.
    QList<GridColumn> c = {
        GridColumn::key(u"transd_uuid"_s),
        GridColumn::key(u"sed_uuid"_s),
        GridColumn::number(),
        GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
        GridColumn::data(u"JENIS"_s, u"jenis_nama"_s),
        GridColumn::data(u"PBF/SUPPLYER"_s, u"pbf_nama"_s),
        GridColumn::data(u"PRINCIPAL"_s, u"prcp_nama"_s),
        GridColumn::data(u"HARGA FAKTUR"_s, u"sed_hargafaktur_formatted"_s),
        GridColumn::data(u"JUMLAH"_s, u"sed_qty_formatted"_s),
        GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s),
        GridColumn::data(u"KODE BATCH"_s, u"sed_batch"_s),
        GridColumn::data(u"ATRIBUSI %"_s, u"persen_atribusi"_s),
        GridColumn::data(u"ATRIBUSI @"_s, u"sed_atribusi"_s),
        GridColumn::data(u"HARGA +ATTR"_s, u"sed_hargaperolehan"_s),
        GridColumn::data(u"HARGA TOTAL"_s, u"sed_hargatotal"_s),
        GridColumn::data(u"KADALUARSA"_s, u"ed_formatted"_s),
        GridColumn::key(u"sed_sumberdana"_s),
    };
    // Opening stock has no supplier or producer.
    if (kind == TransKinds::StokAwal) {
        // Field and heading are kept but the columns become key columns, so the column count and
        // the positions of later columns stay the same for every non-request kind.
        c[5] = GridColumn::key(c[5].field, c[5].heading);
        c[6] = GridColumn::key(c[6].field, c[6].heading);
    }
    return c;
}

QList<GridColumn> approvals()
{
    // One key column (record_uuid), the row number, then seven data columns.
    return {
        GridColumn::key(u"record_uuid"_s),
        GridColumn::number(),
        GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
        GridColumn::data(u"JUMLAH"_s, u"sed_qty_formatted"_s),
        GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s),
        GridColumn::data(u"BATCH"_s, u"sed_batch"_s),
        GridColumn::data(u"HARGA SATUAN"_s, u"sed_hargaperolehan"_s),
        GridColumn::data(u"HARGA TOTAL"_s, u"harga_total"_s),
        GridColumn::data(u"EXPIRED DATE"_s, u"sed_ed"_s),
    };
}

} // namespace TransDetailLayouts
