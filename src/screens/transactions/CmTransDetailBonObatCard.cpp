/*
 * Builds and runs the editor that adds one line to a request transaction. The header's date,
 * number and note are shown read-only, a preparation is chosen from a picker, and a quantity is
 * typed. prepareAdd must run before the card is used: it stores the kind, the header key and the
 * completion callback, clears the previous entry and shows the card. Pilih fills the preparation
 * name and key from the picker. Simpan checks both of them and the quantity, sends an add call and
 * reports true through the callback. Batal reports false. The card has no change path, only
 * adding.
 */
#include "screens/transactions/CmTransDetailBonObatCard.h"

#include "shell/AppContext.h"
#include "ui/AmountField.h"
#include "data/Tdm.h"
#include "data/calls/Transactions.h"
#include "screens/transactions/TransKinds.h"
#include "base/Messages.h"
#include "ui/FormUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CmTransDetailBonObatCard::CmTransDetailBonObatCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 14, 24, 14);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(7);
    // These labels get an object name but no text; prepareAdd fills them from the header each time
    // the card opens.
    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    edTanggal = label(u"cmTransDetail_BonObat_edTanggal"_s);
    edNomor = label(u"cmTransDetail_BonObat_edNomor"_s);
    edKeterangan = label(u"cmTransDetail_BonObat_edKeterangan"_s);
    g->addWidget(new QLabel(u"Tanggal Transaksi"_s, this), 0, 0);
    g->addWidget(edTanggal, 0, 1);
    g->addWidget(new QLabel(u"Nomor Transaksi"_s, this), 1, 0);
    g->addWidget(edNomor, 1, 1);
    g->addWidget(new QLabel(u"Keterangan"_s, this), 2, 0);
    g->addWidget(edKeterangan, 2, 1);

    cmTransDetail_BonObat_edSediaan = new QLineEdit(this);
    cmTransDetail_BonObat_edSediaan->setObjectName(u"cmTransDetail_BonObat_edSediaan"_s);
    // Read-only, so only the picker can change the name, which keeps it in step with
    // cmTransDetail_BonObat_sediaan_uuid.
    cmTransDetail_BonObat_edSediaan->setReadOnly(true);
    cmTransDetail_BonObat_edSediaan->setMinimumWidth(360);
    cmTransDetail_BonObat_btPilih = new QPushButton(u"Pilih"_s, this);
    cmTransDetail_BonObat_btPilih->setObjectName(u"cmTransDetail_BonObat_btPilih"_s);
    cmTransDetail_BonObat_btPilih->setAutoDefault(false);
    cmTransDetail_BonObat_btPilih->setMinimumWidth(100);
    g->addWidget(new QLabel(u"Nama Sediaan"_s, this), 3, 0);
    g->addWidget(cmTransDetail_BonObat_edSediaan, 3, 1);
    g->addWidget(cmTransDetail_BonObat_btPilih, 3, 2, Qt::AlignLeft);
    cmTransDetail_BonObat_edJumlah = new QLineEdit(this);
    cmTransDetail_BonObat_edJumlah->setObjectName(u"cmTransDetail_BonObat_edJumlah"_s);
    cmTransDetail_BonObat_edJumlah->setMaximumWidth(160);
    g->addWidget(new QLabel(u"Jumlah dibutuhkan"_s, this), 4, 0);
    g->addWidget(cmTransDetail_BonObat_edJumlah, 4, 1, Qt::AlignLeft);
    // BitBtn14Click checks the quantity through this attached field with accept() and reads
    // amount().canonical from it, never the raw widget text.
    jumlah_ = AmountField::attach(cmTransDetail_BonObat_edJumlah, u"Jumlah dibutuhkan"_s, AmountField::Kind::Quantity);
    // The empty fourth column takes the spare width, so the label, field and button columns keep
    // their natural sizes.
    g->setColumnStretch(3, 1);
    root->addLayout(g);

    BitBtn14 = FormUi::button(this, u"BitBtn14"_s, u"Simpan"_s);
    BitBtn10 = FormUi::button(this, u"BitBtn10"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, BitBtn14, BitBtn10, Qt::AlignLeft);
    root->addStretch(1);

    connect(cmTransDetail_BonObat_btPilih, &QPushButton::clicked, this,
            [this] { cmTransDetail_BonObat_btPilihClick(); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
}

void CmTransDetailBonObatCard::prepareAdd(const QString& kind, const TransDetailHeader& header, LineEditorDone done)
{
    kind_ = kind;
    // Each open replaces the callback, so a callback from an earlier open is never called again.
    done_ = std::move(done);
    cmTransDetail_master_uuid = header.trans_uuid;
    edTanggal->setText(header.tanggal);
    edNomor->setText(header.nomor);
    edKeterangan->setText(header.keterangan);
    // The shown name, the key and the quantity are all cleared, so nothing from the previous line
    // carries over.
    cmTransDetail_BonObat_edSediaan->clear();
    cmTransDetail_BonObat_edJumlah->clear();
    cmTransDetail_BonObat_sediaan_uuid.clear();
    ctx.nav->showCard(this);
}

void CmTransDetailBonObatCard::cmTransDetail_BonObat_btPilihClick()
{
    // The list is chosen by the header's kind and loaded in the Letter form.
    const auto row =
        TfPilihSediaan::choose(ctx, TransKinds::sediaanList(kind_, ctx.session, SediaanList::Load::Letter), this);
    // A cancelled picker leaves the current choice unchanged.
    if (!row)
        return;
    cmTransDetail_BonObat_edSediaan->setText(row->value(u"sed_nama"_s));
    cmTransDetail_BonObat_sediaan_uuid = row->value(u"sed_uuid"_s);
}

void CmTransDetailBonObatCard::BitBtn14Click()
{
    // Both the key and the shown name must be non-empty.
    if (cmTransDetail_BonObat_sediaan_uuid.isEmpty() || cmTransDetail_BonObat_edSediaan->text().isEmpty()) {
        ctx.messages->warning(u"Pilih dulu Sediaannya!"_s);
        cmTransDetail_BonObat_edSediaan->setFocus();
        return;
    }
    // On a refused quantity, accept has already been given the message to show, and nothing is
    // saved.
    if (!jumlah_->accept(*ctx.messages, u"isikan dulu jumlahnya!"_s))
        return;
    calls::TransLine line;
    line.transUuid = cmTransDetail_master_uuid;
    line.sediaanUuid = cmTransDetail_BonObat_sediaan_uuid;
    line.qty = jumlah_->amount().canonical;
    // If the call fails, no success message is shown and done_ is not called, so the card stays
    // open with its entries kept.
    if (!ctx.dm->exec(calls::transaksi_detail_tambah(line, ctx.session.user_uuid), CallTexts::save()))
        return;
    ctx.messages->information(u"Berhasil menyimpan data!"_s);
    // done_ is empty when prepareAdd never ran, hence the check.
    if (done_)
        done_(true);
}

void CmTransDetailBonObatCard::BitBtn10Click()
{
    // Cancel sends nothing and only tells the caller that no line was saved.
    if (done_)
        done_(false);
}
