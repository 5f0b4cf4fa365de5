/*
 * Builds and runs the editor that adds one outgoing transfer line taken from an existing stock
 * batch. prepareAdd stores the kind, the callback and the header key, fills the header labels with
 * the destination from header.counterpart, blanks the batch details and shows the card. Pilih
 * chooses from the Creation stock list and copies the batch's funding source, batch code, expiry,
 * acquisition price and stock into read-only labels. Simpan requires a chosen preparation and a
 * nonzero whole quantity no larger than the shown stock, then sends an add call.
 */
#include "screens/transactions/CmTransDetailTransferCard.h"

#include "shell/AppContext.h"
#include "data/Formats.h"
#include "data/Tdm.h"
#include "data/calls/Transactions.h"
#include "ui/AmountField.h"
#include "ui/FocusField.h"
#include "ui/FormGrid.h"
#include "ui/FormUi.h"
#include "screens/transactions/TransLineMath.h"
#include "screens/transactions/TransKinds.h"
#include "base/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CmTransDetailTransferCard::CmTransDetailTransferCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 14, 24, 14);
    FormGrid form(this, root);
    buildRows(form);
    form.stretchLast();
    // The returned AmountField is not kept. Simpan reads the edit's text itself and parses it with
    // Formats::readWhole.
    AmountField::attach(cmTransDetail_Transfer_edStokDiTransfer, u"Jumlah diproses"_s, AmountField::Kind::Quantity);

    cmTransDetail_Transfer_btSimpan = FormUi::button(this, u"cmTransDetail_Transfer_btSimpan"_s, u"Simpan"_s);
    BitBtn10 = FormUi::button(this, u"BitBtn10"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmTransDetail_Transfer_btSimpan, BitBtn10, Qt::AlignLeft);
    root->addStretch(1);

    connect(cmTransDetail_Transfer_btPilih, &QPushButton::clicked, this,
            [this] { cmTransDetail_Transfer_btPilihClick(); });
    connect(cmTransDetail_Transfer_btSimpan, &QPushButton::clicked, this,
            [this] { cmTransDetail_Transfer_btSimpanClick(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
}

void CmTransDetailTransferCard::buildRows(FormGrid& form)
{
    // Every row here is a read-only label; the only editable field is the quantity to process.
    auto label = [this](const QString& name) { return FormUi::namedLabel(this, name); };
    edTanggal = label(u"cmTransDetail_Transfer_edTanggal"_s);
    edNomor = label(u"cmTransDetail_Transfer_edNomor"_s);
    cmTransDetail_Transfer_edTujuan = label(u"cmTransDetail_Transfer_edTujuan"_s);
    edKeterangan = label(u"cmTransDetail_Transfer_edKeterangan"_s);
    form.addRow(u"Tanggal Transaksi"_s, edTanggal);
    form.addRow(u"Nomor Transaksi"_s, edNomor);
    form.addRow(u"Tujuan transfer"_s, cmTransDetail_Transfer_edTujuan);
    form.addRow(u"Keterangan"_s, edKeterangan);

    cmTransDetail_Transfer_edSediaan = label(u"cmTransDetail_Transfer_edSediaan"_s);
    cmTransDetail_Transfer_edSediaan->setMinimumWidth(360);
    cmTransDetail_Transfer_btPilih = FormUi::button(this, u"cmTransDetail_Transfer_btPilih"_s, u"Pilih"_s);
    cmTransDetail_Transfer_btPilih->setMinimumWidth(100);
    form.addRow(u"Nama Sediaan"_s, cmTransDetail_Transfer_edSediaan, cmTransDetail_Transfer_btPilih);
    cmTransDetail_Transfer_edSumberDana = label(u"cmTransDetail_Transfer_edSumberDana"_s);
    cmTransDetail_Transfer_edBatch = label(u"cmTransDetail_Transfer_edBatch"_s);
    cmTransDetail_Transfer_edKadaluarsa = label(u"cmTransDetail_Transfer_edKadaluarsa"_s);
    cmTransDetail_Transfer_edHarga = label(u"cmTransDetail_Transfer_edHarga"_s);
    cmTransDetail_Transfer_edStok = label(u"cmTransDetail_Transfer_edStok"_s);
    form.addRow(u"Sumber Dana"_s, cmTransDetail_Transfer_edSumberDana);
    form.addRow(u"Kode Batch"_s, cmTransDetail_Transfer_edBatch);
    form.addRow(u"Tanggal kadaluarsa"_s, cmTransDetail_Transfer_edKadaluarsa);
    form.addRow(u"Harga Perolehan"_s, cmTransDetail_Transfer_edHarga);
    form.addRow(u"Jumlah Stok"_s, cmTransDetail_Transfer_edStok);
    cmTransDetail_Transfer_edStokDiTransfer =
        FormUi::lineEdit(this, u"cmTransDetail_Transfer_edStokDiTransfer"_s, Qt::AlignRight, 160);
    form.addRow(u"Jumlah diproses"_s, cmTransDetail_Transfer_edStokDiTransfer);
}

void CmTransDetailTransferCard::prepareAdd(const QString& kind, const TransDetailHeader& header, LineEditorDone done)
{
    kind_ = kind;
    done_ = std::move(done);
    cmTransDetail_master_uuid = header.trans_uuid;
    edTanggal->setText(header.tanggal);
    edNomor->setText(header.nomor);
    edKeterangan->setText(header.keterangan);
    cmTransDetail_Transfer_edTujuan->setText(header.counterpart);
    for (QLabel* l :
         {cmTransDetail_Transfer_edSediaan, cmTransDetail_Transfer_edSumberDana, cmTransDetail_Transfer_edBatch,
          cmTransDetail_Transfer_edStok, cmTransDetail_Transfer_edHarga, cmTransDetail_Transfer_edKadaluarsa})
        l->clear();
    // The quantity starts at "0", which Simpan refuses, so a number must be typed before saving.
    cmTransDetail_Transfer_edStokDiTransfer->setText(u"0"_s);
    cmTransDetail_Transfer_sediaan_uuid.clear();
    cmTransDetail_Transfer_sumberdana_uuid.clear();
    ctx.nav->showCard(this);
}

void CmTransDetailTransferCard::cmTransDetail_Transfer_btPilihClick()
{
    // The list is loaded in the Creation form, whose rows carry the batch, funding source, expiry,
    // price and stock read below.
    const auto row =
        TfPilihSediaan::choose(ctx, TransKinds::sediaanList(kind_, ctx.session, SediaanList::Load::Creation), this);
    if (!row)
        return;
    // The batch as the stock list shows it.
    cmTransDetail_Transfer_edSediaan->setText(row->value(u"sed_nama"_s));
    cmTransDetail_Transfer_sediaan_uuid = row->value(u"sed_uuid"_s);
    cmTransDetail_Transfer_edSumberDana->setText(row->value(u"dana_nama"_s));
    // The funding-source key comes from the batch row and is sent with the line.
    cmTransDetail_Transfer_sumberdana_uuid = row->value(u"sed_sumberdana"_s);
    cmTransDetail_Transfer_edBatch->setText(row->value(u"sed_batch"_s));
    cmTransDetail_Transfer_edKadaluarsa->setText(row->value(u"ed_formatted"_s));
    cmTransDetail_Transfer_edHarga->setText(row->value(u"nilai_perolehan_formatted"_s));
    // The stock is shown in its formatted text, and Simpan parses that same text back to compare
    // against the quantity.
    cmTransDetail_Transfer_edStok->setText(row->value(u"jumlah_stok_formatted"_s));
}

void CmTransDetailTransferCard::cmTransDetail_Transfer_btSimpanClick()
{
    QLineEdit* qty = cmTransDetail_Transfer_edStokDiTransfer;
    // An empty quantity is written back as "0", so the zero check below refuses it.
    if (qty->text().isEmpty())
        qty->setText(u"0"_s);
    if (cmTransDetail_Transfer_sediaan_uuid.isEmpty() || cmTransDetail_Transfer_edSediaan->text().isEmpty()) {
        ctx.messages->warning(u"Pilih dulu Sediaannya!"_s);
        cmTransDetail_Transfer_btPilih->setFocus();
        return;
    }
    // This compares only the literal text "0"; other spellings of zero, such as "00", are caught
    // after parsing further down.
    if (qty->text() == u"0"_s) {
        ctx.messages->warning(u"Jumlah tidak boleh 0!"_s);
        focusField(qty);
        return;
    }
    // The stock comes from the label's formatted text; wholeNumber gives an empty result when it
    // cannot read a whole number.
    const auto stock = TransLineMath::wholeNumber(cmTransDetail_Transfer_edStok->text());
    const QString typed = qty->text().trimmed();
    const Formats::Amount wanted = Formats::readWhole(typed);
    if (!stock || !wanted.ok()) {
        // The message quotes the typed quantity when that is what failed, otherwise the stock
        // text.
        const QString bad = !wanted.ok() ? typed : cmTransDetail_Transfer_edStok->text();
        ctx.messages->error(u"'"_s + bad + u"' bukan bilangan bulat!"_s);
        focusField(qty);
        return;
    }
    if (wanted.value == 0) {
        ctx.messages->warning(u"Jumlah tidak boleh 0!"_s);
        focusField(qty);
        return;
    }
    // A quantity equal to the stock is allowed. With a stock of 12, typing 15 is refused and
    // typing 12 passes.
    if (double(*stock) < wanted.value) {
        ctx.messages->warning(u"Jumlah yang akan diproses melebihi stok tersedia!"_s);
        focusField(qty);
        return;
    }
    calls::TransLine line;
    line.transUuid = cmTransDetail_master_uuid;
    line.sediaanUuid = cmTransDetail_Transfer_sediaan_uuid;
    line.sumberdanaUuid = cmTransDetail_Transfer_sumberdana_uuid;
    line.qty = wanted.canonical;
    line.batch = cmTransDetail_Transfer_edBatch->text();
    // The expiry, unit price and attribution are sent as these fixed literals rather than taken
    // from the chosen batch. Only the batch code is read from its label.
    line.expiry = u"2000-01-01"_s;
    line.hargaSatuan = u"0.00"_s;
    line.atribusi = u"0"_s;
    // On failure the card stays open and done_ is not called.
    if (!ctx.dm->exec(calls::transaksi_detail_tambah(line, ctx.session.user_uuid), CallTexts::save()))
        return;
    ctx.messages->information(u"Berhasil menyimpan data!"_s);
    if (done_)
        done_(true);
}

void CmTransDetailTransferCard::BitBtn10Click()
{
    // Cancel sends nothing and reports false to the caller.
    if (done_)
        done_(false);
}
