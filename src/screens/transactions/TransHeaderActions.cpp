/*
 * Runs the add, change and delete buttons of a transaction-header list through the TransHeaderList
 * interface. The list's kind, via TransKinds, picks either the modal opening-stock dialog or the
 * cmTransMaster card fetched from the navigator. Change first reloads the selected header from the
 * server into a HeaderRecord; delete checks the server status and asks for confirmation. Every
 * path of the three button handlers, early refusals included, ends by calling
 * LepasTombol_cTransMaster on the list.
 */
#include "screens/transactions/TransHeaderActions.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Transactions.h"
#include "screens/transactions/TfStokAwal_Edit.h"
#include "screens/transactions/CmTransMasterCard.h"
#include "screens/transactions/TransKinds.h"
#include "screens/transactions/TransHeaderRecord.h"
#include "screens/transactions/TransStatus.h"
#include "base/Messages.h"

#include <QDateTime>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

// The QObject parent is `parent`, so the actions are deleted with it; `list` is only stored and
// must stay valid as long as these actions and any editorDone callback they hand out.
TransHeaderActions::TransHeaderActions(AppContext& ctx, QWidget* parent, TransHeaderList* list)
    : QObject(parent), ctx(ctx), parent_(parent), list_(list)
{
}

void TransHeaderActions::cTransMaster_btTambahClick()
{
    const QString kind = list_->kind();
    switch (TransKinds::addEditor(kind)) {
    // The dialog path is modal: exec() blocks until it closes, and onSaved reloads the list. The
    // card path only prepares the card and returns at once, leaving the outcome to editorDone.
    case TransKinds::HeaderEditor::Dialog: {
        TfStokAwal_Edit dialog(ctx, parent_->window());
        dialog.prepareAdd(kind);
        dialog.onSaved = [this] { list_->cTransMaster_btTampildataClick(); };
        dialog.exec();
        list_->LepasTombol_cTransMaster();
        return;
    }
    case TransKinds::HeaderEditor::Card:
        // When the navigator yields no card, nothing opens, but the toolbar is still released.
        if (auto* editor = ctx.nav->card<CmTransMasterCard>())
            editor->prepareAdd(kind, editorDone(kind));
        list_->LepasTombol_cTransMaster();
        return;
    // Kinds with no add editor end here, e.g. scoring_retur, whose counterpart() entry has an
    // empty add title.
    case TransKinds::HeaderEditor::None:
        list_->LepasTombol_cTransMaster();
        return;
    }
}

void TransHeaderActions::cTransMaster_btUbahClick()
{
    // Refused before any server call when the list has no data row.
    if (!list_->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diubah!"_s);
        list_->LepasTombol_cTransMaster();
        return;
    }
    const QString kind = list_->kind();
    const TransKinds::HeaderEditor editor = TransKinds::changeEditor(kind);
    if (editor == TransKinds::HeaderEditor::None) {
        list_->LepasTombol_cTransMaster();
        return;
    }
    // The header is read fresh from the server rather than from the grid; a failed call or an
    // empty result just releases the toolbar.
    const auto r = ctx.dm->open(calls::trans_master_ambildata(list_->selectedKey()));
    if (!r || r->rowCount() == 0) {
        list_->LepasTombol_cTransMaster();
        return;
    }
    HeaderRecord rec;
    rec.trans_uuid = r->value(0, u"trans_uuid"_s);
    // trans_date may come with or without a time. The first 19 characters are tried as date and
    // time; if that gives no valid date, the first 10 are tried as a bare date. If both fail,
    // trans_date stays invalid.
    rec.trans_date = QDateTime::fromString(r->value(0, u"trans_date"_s).left(19), u"yyyy-MM-dd HH:mm:ss"_s).date();
    if (!rec.trans_date.isValid())
        rec.trans_date = QDate::fromString(r->value(0, u"trans_date"_s).left(10), u"yyyy-MM-dd"_s);
    rec.trans_no = r->value(0, u"trans_no"_s);
    rec.trans_keterangan = r->value(0, u"trans_keterangan"_s);
    rec.xlabel = r->value(0, u"xlabel"_s);
    rec.trans_sumberdana = r->value(0, u"trans_sumberdana"_s);
    rec.unit_nama = r->value(0, u"unit_nama"_s);

    if (editor == TransKinds::HeaderEditor::Dialog) {
        TfStokAwal_Edit dialog(ctx, parent_->window());
        dialog.prepareChange(rec);
        dialog.onSaved = [this] { list_->cTransMaster_btTampildataClick(); };
        dialog.exec();
        list_->showAgain(); // the dialog wrote its title into the header bar
    } else if (auto* card = ctx.nav->card<CmTransMasterCard>()) {
        card->prepareChange(kind, rec, editorDone(kind));
    }
    list_->LepasTombol_cTransMaster();
}

CmTransMasterCard::Done TransHeaderActions::editorDone(const QString& kind)
{
    // Captures `this` and a copy of the kind. A cancel only reshows the list under its title. A
    // save re-runs the kind's menu entry, which rebuilds the list; a kind without an entry in
    // menuComponent gets neither.
    return [this, kind](bool saved) {
        if (!saved) {
            list_->showAgain();
            return;
        }
        // After a save the list's menu entry runs again.
        const QString entry = TransKinds::menuComponent(kind);
        if (!entry.isEmpty())
            ctx.nav->runMenuEntry(entry);
    };
}

void TransHeaderActions::cTransMaster_btHapusClick()
{
    if (!list_->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa dihapus!"_s);
        list_->LepasTombol_cTransMaster();
        return;
    }
    const QString key = list_->selectedKey();
    const auto status = TransStatus::trans_master_cekstatus(ctx, key);
    // A missing status ends the action here without a message of its own.
    if (!status) {
        list_->LepasTombol_cTransMaster();
        return;
    }
    // Deletion continues only when the status text is exactly "0".
    if (*status != u"0"_s) {
        ctx.messages->information(u"Data hanya bisa dihapus ketika masih berstatus DRAFT!"_s);
        list_->LepasTombol_cTransMaster();
        return;
    }
    const QString question = u"Hapus data transaksi dengan Nomor : "_s + list_->selectedCell(u"trans_no"_s) + u" ?"_s
                             + u"\r\r"_s + u"Catatan : "_s + u"\r"_s + u"- Data sediaan didalamnya juga akan terhapus"_s
                             + u"\r"_s + u"- Data akan dihapus permanen!"_s;
    // Declining the confirmation still reloads the list; a failed delete call returns without
    // reloading.
    if (ctx.messages->confirm(question)) {
        if (!ctx.dm->exec(calls::transaksi_master_hapus(key, ctx.session.user_uuid), CallTexts::remove())) {
            list_->LepasTombol_cTransMaster();
            return;
        }
        ctx.messages->information(u"Data berhasil dihapus!"_s);
    }
    list_->cTransMaster_btTampildataClick();
    list_->LepasTombol_cTransMaster();
}
