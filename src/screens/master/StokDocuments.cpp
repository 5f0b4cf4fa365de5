/*
 * Prints stock documents for one preparation at the session's unit. Each function opens a server
 * call keyed by preparation, unit and user, and puts the returned rows into the report engine
 * under the dataset name its layout reads. It then opens the layout with a proposed PDF file name.
 * When the call returns no rows, an information message is shown and nothing is printed; when the
 * call fails, the function returns without a message.
 */
#include "screens/master/StokDocuments.h"

#include "shell/AppContext.h"
#include "data/calls/Laporan.h"
#include "data/calls/SediaanKode.h"
#include "data/Tdm.h"
#include "reports/Reports.h"
#include "base/Messages.h"

using namespace Qt::Literals::StringLiterals;

// Both documents print the same call: the ledger of the preparation at the
// user's unit. The proposed PDF name carries the preparation, the unit and
// the server's stamp of this print.
namespace StokDocuments {

namespace {

// Returns false when the call fails or yields no rows; otherwise returns what TampilkanLaporan
// returns.
bool cetak(AppContext& ctx, const QString& sedUuid, const QString& sedNama, const QString& layout, const QString& judul)
{
    auto r = ctx.dm->open(calls::kartustok_cetak(sedUuid, ctx.session.unit_uuid, ctx.session.user_uuid));
    if (!r)
        return false;
    if (r->rowCount() == 0) {
        ctx.messages->information(u"Belum ada transaksi sediaan ini di unit anda!"_s);
        return false;
    }
    // The stamp is read before the rows are moved into the dataset, because r must not be read
    // after the move. With name "amoxicillin" and unit "gudang", the proposed name becomes "KARTU
    // STOK - AMOXICILLIN - GUDANG - TANGGAL - <stamp>.pdf".
    const QString tanggal_proses = r->value(0, u"tanggal_proses2"_s);
    ctx.reports->datasets.set(u"frxReport"_s, std::move(*r));
    return ctx.reports->TampilkanLaporan(layout, judul + u" - "_s + sedNama.toUpper() + u" - "_s
                                                     + ctx.session.unit_nama.toUpper() + u" - TANGGAL - "_s
                                                     + tanggal_proses + u".pdf"_s);
}

} // namespace

void cetakKartuStok(AppContext& ctx, const QString& sedUuid, const QString& sedNama)
{
    cetak(ctx, sedUuid, sedNama, u"report/kartu_stok.fr3"_s, u"KARTU STOK"_s);
}

void cetakLabelStok(AppContext& ctx, const QString& sedUuid, const QString& sedNama)
{
    cetak(ctx, sedUuid, sedNama, u"report/label_stok.fr3"_s, u"LABEL STOK"_s);
}

void cetakLabelRak(AppContext& ctx, const QString& sedUuid, const QString& sedNama)
{
    // Unlike the two ledger documents, this call feeds the dataset "frLabelRak", and its file name
    // carries no stamp.
    auto r = ctx.dm->open(calls::labelrak_cetak(sedUuid, ctx.session.unit_uuid, ctx.session.user_uuid));
    if (!r)
        return;
    if (r->rowCount() == 0) {
        ctx.messages->information(u"Tidak ada stok sediaan ini di unit anda!"_s);
        return;
    }
    ctx.reports->datasets.set(u"frLabelRak"_s, std::move(*r));
    ctx.reports->TampilkanLaporan(u"report/label_rak.fr3"_s, u"LABEL RAK - "_s + sedNama.toUpper() + u" - "_s
                                                                 + ctx.session.unit_nama.toUpper() + u".pdf"_s);
}

} // namespace StokDocuments
