/*
 * Holds the steps both approval cards share: picking a batch from stock, confirming a batch that
 * differs from the request, and recording the approval. pickApprovalBatch turns the stock picker's
 * chosen row into an ApprovalBatch, which the card keeps and shows. When the verifier picks
 * something other than what was requested, acceptChosen asks before the card takes the batch.
 * saveApproval then checks the held batch and the typed quantity, converts the expiry and sends
 * one approval call.
 */
#include "screens/requests/Persetujuan.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Requests.h"
#include "dialogs/TfPilihSediaan.h"
#include "base/Messages.h"

#include <QDate>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace requests_ui {

std::optional<ApprovalBatch> pickApprovalBatch(AppContext& ctx, QWidget* parent, const QString& onlySediaan,
                                               const QString& onlyKelompok)
{
    // The picker searches the session unit's stock, narrowed to one preparation or one group when
    // those filters are not empty.
    SediaanList list;
    list.cariStock = true;
    list.unit = ctx.session.unit_uuid;
    list.onlySediaan = onlySediaan;
    list.onlyKelompok = onlyKelompok;
    const auto row = TfPilihSediaan::choose(ctx, list, parent);
    // No row means the picker closed without a choice, so no batch is built.
    if (!row)
        return std::nullopt;
    ApprovalBatch b;
    b.sedUuid = row->value(u"sed_uuid"_s);
    b.sumberdanaUuid = row->value(u"sed_sumberdana"_s);
    // The raw stock and price feed the quantity check and the saved call; a value that is not a
    // number becomes 0.
    b.jumlah = row->value(u"jumlah_stok"_s).toLongLong();
    b.hargaSatuan = row->value(u"nilai_perolehan"_s).toLongLong();
    b.nama = row->value(u"sed_nama"_s);
    b.batch = row->value(u"sed_batch"_s);
    b.ed = row->value(u"ed_formatted"_s);
    // The labels show the formatted text when the row has it and fall back to the raw number, so
    // the display works with either kind of row.
    b.jumlahText =
        row->has(u"jumlah_stok_formatted"_s) ? row->value(u"jumlah_stok_formatted"_s) : row->value(u"jumlah_stok"_s);
    b.harga = row->has(u"nilai_perolehan_formatted"_s) ? row->value(u"nilai_perolehan_formatted"_s)
                                                       : row->value(u"nilai_perolehan"_s);
    b.sumberdanaNama = row->value(u"dana_nama"_s);
    return b;
}

bool acceptChosen(AppContext& ctx, bool same, const QString& chosen, const QString& requested, const QString& what)
{
    if (same)
        return true;
    QString title = what;
    // Capitalises the first letter for the title, so "sediaan" becomes "Sediaan". This needs a
    // non-empty `what`, which both callers pass.
    title[0] = title[0].toUpper();
    return ctx.messages->confirm(title + u" yang dipilih ("_s + chosen + u") bukan "_s + what + u" yang diminta ("_s
                                 + requested + u").\r\rTetap setujui dengan "_s + what + u" ini?"_s);
}

bool saveApproval(AppContext& ctx, const QString& document, const ApprovalBatch& batch, int qty, QWidget* pick,
                  QWidget* qtyEdit)
{
    // setBatch({}) empties `nama` when a card is prepared, so an empty name means nothing was
    // picked yet.
    if (batch.nama.isEmpty()) {
        ctx.messages->warning(u"Pilih dulu sediaan nya!"_s);
        pick->setFocus();
        return false;
    }
    // The stock check comes before the minimum check. With stock 10 and qty 11 the stock warning
    // shows; with qty 0 the "more than 0" warning shows.
    if (qty > batch.jumlah) {
        ctx.messages->warning(u"Jumlah persetujuan tidak boleh melebihi stok tersedia!"_s);
        qtyEdit->setFocus();
        return false;
    }
    if (qty < 1) {
        ctx.messages->warning(u"Jumlah persetujuan harus lebih dari 0!"_s);
        qtyEdit->setFocus();
        return false;
    }
    // The batch's expiry as a date ("dd-mm-yyyy" as the picker lists it; an
    // empty one is a batch without expiry).
    QString ed;
    if (!batch.ed.isEmpty()) {
        // Parses the picker's day-month-year text and turns it into ISO year-month-day for the
        // call. An empty expiry is sent as an empty string.
        const QDate d = QDate::fromString(batch.ed, u"dd-MM-yyyy"_s);
        if (!d.isValid()) {
            ctx.messages->warning(u"Tanggal kadaluarsa sediaan tidak valid!"_s);
            return false;
        }
        ed = d.toString(Qt::ISODate);
    }
    // If exec reports failure, the method returns false and no success message is shown.
    if (!ctx.dm->exec(
            calls::scoring_persetujuan_tambah({document, batch.sedUuid, QString::number(qty), batch.batch,
                                               batch.sumberdanaUuid, batch.hargaSatuan, ed, ctx.session.user_uuid})))
        return false;
    ctx.messages->information(u"Nominal persetujuan berhasil disimpan!"_s);
    return true;
}

} // namespace requests_ui
