/*
 * Builds and runs the editor for one line of incoming stock, in add or change mode. prepareAdd or
 * prepareChange must run first. Each records the header key and the mode in cmTransDetail_action,
 * lets copyHeader store the kind and the callback and fill the header labels, then fills or clears
 * the line fields and shows the card. The pickers and a scanned pack set the preparation, supplier
 * and producer keys together with the names shown. Hitung turns the invoice price and attribution
 * percent into the attribution value and acquisition price. Simpan checks the fields in a fixed
 * order, reruns Hitung, builds a calls::TransLine, sends an add or change call and reports through
 * the done callback.
 */
#include "screens/transactions/CmTransDetailCard.h"

#include "shell/AppContext.h"
#include "data/Formats.h"
#include "data/HiddenText.h"
#include "data/calls/Transactions.h"
#include "screens/transactions/TransLineMath.h"
#include "dialogs/ScanSediaan.h"
#include "dialogs/TfPilih.h"
#include "screens/transactions/TransKinds.h"
#include "ui/AmountField.h"
#include "ui/FocusField.h"
#include "ui/FormGrid.h"
#include "ui/FormUi.h"
#include "ui/ScanCatcher.h"
#include "base/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// A stored number ("2500.00", "2.5000") as the field reads it back ("2.500", "2,5").
QString shownNumber(const QString& raw, int decimals)
{
    // If the stored text does not parse, it is returned unchanged, so the field still shows what
    // the server sent.
    bool ok = false;
    const double v = Formats::toNumber(raw, &ok);
    return ok ? Formats::grouped(v, decimals) : raw;
}
} // namespace

CmTransDetailCard::CmTransDetailCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 14, 24, 14);
    FormGrid form(this, root);
    buildHeaderRows(form);
    buildLineRows(form);
    form.stretchLast();
    buildButtons(root);

    // The amount fields are attached only after buildLineRows has created the edits they wrap. The
    // price field also gets cmTransDetail_lbHargaFaktur as its readout label.
    jumlah_ = AmountField::attach(cmTransDetail_edJumlah, u"Jumlah"_s, AmountField::Kind::Quantity);
    harga_ = AmountField::attach(cmTransDetail_edHargaFaktur, u"Harga Faktur"_s, AmountField::Kind::Money,
                                 cmTransDetail_lbHargaFaktur);
    persen_ = AmountField::attach(cmTransDetail_edAtribusiPersen, u"Atribusi (%)"_s, AmountField::Kind::Percent);
    // The batch code is limited to 100 characters.
    cmTransDetail_edBatch->setMaxLength(100);

    connect(cmTransDetail_btSediaan, &QPushButton::clicked, this, [this] { cmTransDetail_btSediaanClick(); });
    connect(cmTransDetail_btPBF, &QPushButton::clicked, this, [this] { cmTransDetail_btPBFClick(); });
    connect(cmTransDetail_btPrincipal, &QPushButton::clicked, this, [this] { cmTransDetail_btPrincipalClick(); });
    connect(cmTransDetail_btAtribusi, &QPushButton::clicked, this, [this] { cmTransDetail_btAtribusiClick(); });
    connect(cmTransDetail_btSimpan, &QPushButton::clicked, this, [this] { cmTransDetail_btSimpanClick(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    // The catcher is parented to the card, and each decoded pack it reports goes to applyScan.
    connect(new ScanCatcher(this, ctx.messages), &ScanCatcher::scanned, this,
            [this](const gs1::Scan& scan) { applyScan(scan); });
}

QPushButton* CmTransDetailCard::button(const QString& name, const QString& caption)
{
    auto* b = FormUi::button(this, name, caption);
    // Every button made through this helper gets the same minimum width of 130.
    b->setMinimumWidth(130);
    return b;
}

// The header the line belongs to, shown read-only.
void CmTransDetailCard::buildHeaderRows(FormGrid& form)
{
    cmTransDetail_edTanggal = FormUi::namedLabel(this, u"cmTransDetail_edTanggal"_s);
    cmTransDetail_edNomor = FormUi::namedLabel(this, u"cmTransDetail_edNomor"_s);
    cmTransDetail_edSumberdana = FormUi::namedLabel(this, u"cmTransDetail_edSumberdana"_s);
    cmTransDetail_edKeterangan = FormUi::namedLabel(this, u"cmTransDetail_edKeterangan"_s);
    form.addRow(u"Tanggal Transaksi"_s, cmTransDetail_edTanggal);
    form.addRow(u"Nomor Transaksi"_s, cmTransDetail_edNomor);
    form.addRow(u"Sumber Dana"_s, cmTransDetail_edSumberdana);
    form.addRow(u"Keterangan"_s, cmTransDetail_edKeterangan);
}

void CmTransDetailCard::buildLineRows(FormGrid& form)
{
    // The preparation name is a label, not an edit: only the picker or a scan can change it, and
    // both also set the key.
    cmTransDetail_edSediaan = FormUi::namedLabel(this, u"cmTransDetail_edSediaan"_s);
    cmTransDetail_edSediaan->setMinimumWidth(360);
    cmTransDetail_btSediaan = button(u"cmTransDetail_btSediaan"_s, u"Pilih Sediaan"_s);
    cmTransDetail_lbSatuan = FormUi::namedLabel(this, u"cmTransDetail_lbSatuan"_s);
    auto* sediaanBox = new QHBoxLayout;
    sediaanBox->addWidget(cmTransDetail_btSediaan);
    sediaanBox->addSpacing(10);
    sediaanBox->addWidget(cmTransDetail_lbSatuan);
    sediaanBox->addStretch(1);
    form.addRow(u"Nama Sediaan"_s, cmTransDetail_edSediaan, sediaanBox);

    // lbPBF and lbPrincipal are kept as members so that copyHeader can hide them together with
    // their field and button.
    lbPBF = new QLabel(this);
    cmTransDetail_edPBF = FormUi::namedLabel(this, u"cmTransDetail_edPBF"_s);
    cmTransDetail_btPBF = button(u"cmTransDetail_btPBF"_s, u"Pilih PBF"_s);
    form.addRow(u"PBF"_s, cmTransDetail_edPBF, cmTransDetail_btPBF, lbPBF);
    lbPrincipal = new QLabel(this);
    cmTransDetail_edPrincipal = FormUi::namedLabel(this, u"cmTransDetail_edPrincipal"_s);
    cmTransDetail_btPrincipal = button(u"cmTransDetail_btPrincipal"_s, u"Pilih Principal"_s);
    form.addRow(u"Principal"_s, cmTransDetail_edPrincipal, cmTransDetail_btPrincipal, lbPrincipal);

    cmTransDetail_edBatch = FormUi::lineEdit(this, u"cmTransDetail_edBatch"_s);
    form.addRow(u"Kode Batch"_s, cmTransDetail_edBatch);
    cmTransDetail_dtKadaluarsa = FormUi::lineEdit(this, u"cmTransDetail_dtKadaluarsa"_s, Qt::AlignLeft, 120);
    // The mask matches the dd-MM-yyyy text that prepareAdd and applyScan write; unfilled positions
    // show as underscores.
    cmTransDetail_dtKadaluarsa->setInputMask(u"99-99-0000;_"_s);
    form.addRow(u"Tanggal Kadaluarsa"_s, cmTransDetail_dtKadaluarsa);
    cmTransDetail_edJumlah = FormUi::lineEdit(this, u"cmTransDetail_edJumlah"_s, Qt::AlignRight);
    form.addRow(u"Jumlah"_s, cmTransDetail_edJumlah);
    cmTransDetail_edHargaFaktur = FormUi::lineEdit(this, u"cmTransDetail_edHargaFaktur"_s, Qt::AlignRight);
    cmTransDetail_lbHargaFaktur = FormUi::namedLabel(this, u"cmTransDetail_lbHargaFaktur"_s);
    form.addRow(u"Harga Faktur"_s, cmTransDetail_edHargaFaktur, cmTransDetail_lbHargaFaktur);
    cmTransDetail_edAtribusiPersen = FormUi::lineEdit(this, u"cmTransDetail_edAtribusiPersen"_s, Qt::AlignRight);
    cmTransDetail_btAtribusi = button(u"cmTransDetail_btAtribusi"_s, u"Hitung"_s);
    form.addRow(u"Atribusi (%)"_s, cmTransDetail_edAtribusiPersen, cmTransDetail_btAtribusi);
    // The attribution value and acquisition price are labels that only Hitung, or prepareChange,
    // fills.
    cmTransDetail_edAtribusiNominal = FormUi::namedLabel(this, u"cmTransDetail_edAtribusiNominal"_s);
    form.addRow(u"Nilai Atribusi"_s, cmTransDetail_edAtribusiNominal);
    cmTransDetail_edHargaPerolehan = FormUi::namedLabel(this, u"cmTransDetail_edHargaPerolehan"_s);
    form.addRow(u"Harga Perolehan"_s, cmTransDetail_edHargaPerolehan);
}

void CmTransDetailCard::buildButtons(QVBoxLayout* root)
{
    auto* buttons = new QHBoxLayout;
    cmTransDetail_btSimpan = button(u"cmTransDetail_btSimpan"_s, u"Simpan"_s);
    BitBtn10 = button(u"BitBtn10"_s, u"Batal"_s);
    buttons->addWidget(cmTransDetail_btSimpan);
    buttons->addWidget(BitBtn10);
    buttons->addStretch(1);
    root->addSpacing(10);
    root->addLayout(buttons);
    root->addStretch(1);
}

void CmTransDetailCard::copyHeader(const QString& kind, const TransDetailHeader& header, LineEditorDone done)
{
    // Shared by both prepare methods. kind_ set here decides, later, the picker list and whether
    // the supplier and producer are required.
    kind_ = kind;
    done_ = std::move(done);
    cmTransDetail_edTanggal->setText(header.tanggal);
    cmTransDetail_edNomor->setText(header.nomor);
    cmTransDetail_edSumberdana->setText(header.counterpart);
    cmTransDetail_edKeterangan->setText(header.keterangan);
    // Opening stock names no supplier or producer.
    const bool parties = kind != TransKinds::StokAwal;
    // Visibility is set on every open, so rows hidden for opening stock come back for any other
    // kind.
    for (QWidget* w :
         {static_cast<QWidget*>(lbPBF), static_cast<QWidget*>(cmTransDetail_edPBF),
          static_cast<QWidget*>(cmTransDetail_btPBF), static_cast<QWidget*>(lbPrincipal),
          static_cast<QWidget*>(cmTransDetail_edPrincipal), static_cast<QWidget*>(cmTransDetail_btPrincipal)})
        w->setVisible(parties);
}

void CmTransDetailCard::prepareAdd(const QString& kind, const TransDetailHeader& header, LineEditorDone done)
{
    // Simpan treats any action other than "ubah" as an add.
    cmTransDetail_action = u"tambah"_s;
    cmTransDetail_master_uuid = header.trans_uuid;
    copyHeader(kind, header, std::move(done));
    cmTransDetail_edSediaan->clear();
    cmTransDetail_lbSatuan->clear();
    cmTransDetail_edPBF->clear();
    cmTransDetail_edPrincipal->clear();
    cmTransDetail_edBatch->clear();
    cmTransDetail_edJumlah->clear();
    cmTransDetail_edHargaFaktur->clear();
    cmTransDetail_edHargaPerolehan->clear();
    // The expiry defaults to today plus 365 days, in the dd-MM-yyyy form the mask expects.
    cmTransDetail_dtKadaluarsa->setText(QDate::currentDate().addDays(365).toString(u"dd-MM-yyyy"_s));
    // The percent starts at "0" so that Hitung can run without the user typing one.
    cmTransDetail_edAtribusiPersen->setText(u"0"_s);
    cmTransDetail_edAtribusiNominal->setText(u"0"_s);
    // All keys are cleared, transd_uuid included, so an add never carries the line key of an
    // earlier change.
    cmTransDetail_sediaan_uuid.clear();
    cmTransDetail_pbf_uuid.clear();
    cmTransDetail_principal_uuid.clear();
    cmTransDetail_sumberdana_uuid.clear();
    cmTransDetail_atribusi.clear();
    cmTransDetail_transd_uuid.clear();
    ctx.nav->showCard(this);
}

void CmTransDetailCard::prepareChange(const QString& kind, const TransDetailHeader& header, const LineRecord& line,
                                      LineEditorDone done)
{
    cmTransDetail_action = u"ubah"_s;
    cmTransDetail_master_uuid = header.trans_uuid;
    copyHeader(kind, header, std::move(done));
    // This key is what the change call in Simpan uses.
    cmTransDetail_transd_uuid = line.value(u"transd_uuid"_s);
    cmTransDetail_edSediaan->setText(line.value(u"sed_nama"_s));
    // The line record gives no unit, so the unit label stays blank until a preparation is picked.
    cmTransDetail_lbSatuan->clear();
    cmTransDetail_edPBF->setText(line.value(u"pbf_nama"_s));
    cmTransDetail_edPrincipal->setText(line.value(u"prcp_nama"_s));
    cmTransDetail_sediaan_uuid = line.value(u"sed_uuid"_s);
    cmTransDetail_pbf_uuid = line.value(u"pbf_uuid"_s);
    cmTransDetail_principal_uuid = line.value(u"prcp_uuid"_s);
    cmTransDetail_edBatch->setText(line.value(u"sed_batch"_s));
    // The quantity is put back as stored. The invoice price and percent go through shownNumber
    // with 2 and 4 decimals, e.g. "2500.00" becomes "2.500,00".
    cmTransDetail_edJumlah->setText(line.value(u"sed_qty"_s));
    cmTransDetail_dtKadaluarsa->setText(line.value(u"ed_edit"_s));
    cmTransDetail_edHargaFaktur->setText(shownNumber(line.value(u"sed_hargafaktur"_s), 2));
    // The acquisition price and attribution value are shown as stored; Simpan clears them and
    // computes them again.
    cmTransDetail_edHargaPerolehan->setText(line.value(u"sed_hargaperolehan"_s));
    cmTransDetail_edAtribusiPersen->setText(shownNumber(line.value(u"atribusi"_s), 4));
    cmTransDetail_atribusi = line.value(u"atribusi"_s);
    cmTransDetail_edAtribusiNominal->setText(line.value(u"sed_atribusi"_s));
    ctx.nav->showCard(this);
}

void CmTransDetailCard::cmTransDetail_btSediaanClick()
{
    // The list is chosen by the header's kind, loaded in the Letter form.
    const auto row =
        TfPilihSediaan::choose(ctx, TransKinds::sediaanList(kind_, ctx.session, SediaanList::Load::Letter), this);
    if (!row)
        return;
    cmTransDetail_edSediaan->setText(row->value(u"sed_nama"_s));
    cmTransDetail_sediaan_uuid = row->value(u"sed_uuid"_s);
    // Any new preparation clears the funding-source key, as applyScan does too.
    cmTransDetail_sumberdana_uuid.clear();
    cmTransDetail_lbSatuan->setText(row->value(u"satuan_nama"_s));
}

void CmTransDetailCard::applyScan(const gs1::Scan& scan)
{
    // Only a non-empty batch and a valid expiry overwrite what is in the fields; missing parts of
    // a scan leave them as they are.
    if (!scan.batch.isEmpty())
        cmTransDetail_edBatch->setText(scan.batch);
    if (scan.expiry.isValid())
        cmTransDetail_dtKadaluarsa->setText(scan.expiry.toString(u"dd-MM-yyyy"_s));
    // Unknown::Offer is passed for a code that matches no preparation. With no result, the
    // preparation fields and key stay unchanged.
    if (const auto sed = ScanSediaan::find(ctx, scan, ScanSediaan::Unknown::Offer, this)) {
        cmTransDetail_edSediaan->setText(sed->sed_nama);
        cmTransDetail_sediaan_uuid = sed->sed_uuid;
        cmTransDetail_sumberdana_uuid.clear();
        cmTransDetail_lbSatuan->setText(sed->satuan_nama);
    }
    // Focus moves to the quantity whether or not a preparation was found.
    focusField(cmTransDetail_edJumlah);
}

void CmTransDetailCard::cmTransDetail_btPBFClick()
{
    // A cancelled picker leaves both the key and the name as they were.
    if (const auto row = TfPilih::choose(ctx, PilihList::PBF, this)) {
        cmTransDetail_pbf_uuid = row->value(u"pbf_uuid"_s);
        cmTransDetail_edPBF->setText(row->value(u"pbf_nama"_s));
    }
}

void CmTransDetailCard::cmTransDetail_btPrincipalClick()
{
    if (const auto row = TfPilih::choose(ctx, PilihList::Principal, this)) {
        cmTransDetail_principal_uuid = row->value(u"prcp_uuid"_s);
        cmTransDetail_edPrincipal->setText(row->value(u"prcp_nama"_s));
    }
}

bool CmTransDetailCard::cmTransDetail_btAtribusiClick()
{
    // What was computed from earlier values goes; only a computation that
    // succeeds shows figures again.
    cmTransDetail_edAtribusiNominal->clear();
    cmTransDetail_edHargaPerolehan->clear();
    // The checks stop at the first failure, in the order quantity, price, percent; only that
    // failure's warning is shown. The quantity is checked even though the computation does not use
    // it.
    if (!jumlah_->accept(*ctx.messages, u"Isikan dulu jumlah nya!"_s)
        || !harga_->accept(*ctx.messages, u"Isikan dulu harga sesuai faktur!"_s)
        || !persen_->accept(*ctx.messages, u"Isikan dulu presentase atribusi nya!"_s))
        return false;
    // The computation uses the canonical price and percent. An empty result returns false with
    // both result labels left blank.
    const auto a = TransLineMath::attribution(harga_->amount().canonical, persen_->amount().canonical);
    if (!a)
        return false;
    // The attribution value is shown with QString::number and the acquisition price with
    // generalNumber, so their formats can differ.
    cmTransDetail_edAtribusiNominal->setText(QString::number(a->nilai));
    cmTransDetail_edHargaPerolehan->setText(TransLineMath::generalNumber(a->perolehan));
    return true;
}

void CmTransDetailCard::cmTransDetail_btSimpanClick()
{
    // Every refusal shows a warning and moves focus to the field at fault; each check below
    // returns through this lambda.
    auto refuse = [this](const QString& text, QWidget* field) {
        ctx.messages->warning(text);
        focusField(field);
    };
    if (cmTransDetail_sediaan_uuid.isEmpty() || cmTransDetail_edSediaan->text().isEmpty())
        return refuse(u"Pilih dulu Sediaannya!"_s, cmTransDetail_btSediaan);
    // The supplier and producer are required only for Pengadaan; other kinds save with whatever
    // keys are set, possibly empty.
    if (kind_ == TransKinds::Pengadaan) {
        if (cmTransDetail_edPBF->text().isEmpty())
            return refuse(u"Pilih dulu PBF nya!"_s, cmTransDetail_btPBF);
        if (cmTransDetail_edPrincipal->text().isEmpty())
            return refuse(u"Pilih dulu principalnya!"_s, cmTransDetail_btPrincipal);
    }
    // These checks look only at whether the raw text is empty. Whether quantity, price and percent
    // are valid numbers is checked by accept inside Hitung.
    if (cmTransDetail_edBatch->text().isEmpty())
        return refuse(u"Isikan dulu kode batch nya!"_s, cmTransDetail_edBatch);
    // A batch code containing hidden characters is refused with a message built for the field
    // "Nomor batch".
    if (Formats::hasHiddenCharacter(cmTransDetail_edBatch->text()))
        return refuse(Formats::hiddenCharacterText(u"Nomor batch"_s), cmTransDetail_edBatch);
    if (cmTransDetail_edJumlah->text().isEmpty())
        return refuse(u"Isikan dulu jumlah nya!"_s, cmTransDetail_edJumlah);
    if (cmTransDetail_edHargaFaktur->text().isEmpty())
        return refuse(u"Isikan dulu harga sesuai faktur!"_s, cmTransDetail_edHargaFaktur);
    if (cmTransDetail_edAtribusiPersen->text().isEmpty())
        return refuse(u"Isikan dulu presentase atribusi nya!"_s, cmTransDetail_edAtribusiPersen);
    // Hitung is run again so the save uses the current field values rather than an earlier press;
    // a refusal there stops the save.
    if (!cmTransDetail_btAtribusiClick())
        return;

    const bool adding = cmTransDetail_action != u"ubah"_s;
    calls::TransLine line;
    line.transUuid = cmTransDetail_master_uuid;
    line.sediaanUuid = cmTransDetail_sediaan_uuid;
    line.sumberdanaUuid = cmTransDetail_sumberdana_uuid;
    line.pbfUuid = cmTransDetail_pbf_uuid;
    line.principalUuid = cmTransDetail_principal_uuid;
    line.qty = jumlah_->amount().canonical;
    line.batch = cmTransDetail_edBatch->text();
    // The masked dd-MM-yyyy text is converted by expiryToServer before sending.
    line.expiry = TransLineMath::expiryToServer(cmTransDetail_dtKadaluarsa->text());
    line.hargaSatuan = harga_->amount().canonical;
    // The line carries the percent, not the computed attribution value.
    line.atribusi = persen_->amount().canonical;
    const QString admin = ctx.session.user_uuid;
    const calls::Call call = adding ? calls::transaksi_detail_tambah(line, admin)
                                    : calls::transaksi_detail_ubah(cmTransDetail_transd_uuid, line, admin);
    // On failure the card stays open with the entries kept, and done_ is not called.
    if (!ctx.dm->exec(call, CallTexts::save()))
        return;
    ctx.messages->information(u"Berhasil menyimpan data!"_s);
    if (done_)
        done_(true);
}

void CmTransDetailCard::BitBtn10Click()
{
    // Cancel sends nothing and reports false.
    if (done_)
        done_(false);
}
