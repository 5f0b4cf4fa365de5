/*
 * Edits a transaction header, new or existing, for the kind the caller names, and hands control
 * back through the Done callback. prepareAdd or prepareChange must run first: each stores the
 * callback and the kind, sets the mode string, fills the fields, adjusts the counterpart row
 * through setupKind and shows the card. Simpan packs the fields and the chosen counterpart into
 * TransHeaderForm::Values. Validation and storage are left to TransHeaderForm::save, which names
 * the field to focus when it refuses. Batal and a successful save both end by calling the stored
 * callback.
 */
#include "screens/transactions/CmTransMasterCard.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Transactions.h"
#include "screens/transactions/TransHeaderForm.h"
#include "screens/transactions/TransKinds.h"
#include "dialogs/TfPilih.h"
#include "dialogs/TfPilihUnit.h"
#include "base/Messages.h"
#include "ui/DateEdit.h"
#include "ui/FocusField.h"
#include "ui/FormUi.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Builds the form once; whether the counterpart controls are visible, and the button caption, are
// set later by setupKind because they depend on the kind.
CmTransMasterCard::CmTransMasterCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 18, 24, 18);
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(10);

    cmTransMaster_dtTanggal = DateEdit::make(this, u"cmTransMaster_dtTanggal"_s, u"Tanggal Transaksi"_s, 140);
    form->addRow(u"Tanggal Transaksi"_s, cmTransMaster_dtTanggal);

    cmTransMaster_edNomor = new QLineEdit(this);
    cmTransMaster_edNomor->setObjectName(u"cmTransMaster_edNomor"_s);
    cmTransMaster_edNomor->setMinimumWidth(420);
    // The number is capped at 100 characters here and the description below at 500.
    cmTransMaster_edNomor->setMaxLength(100);
    form->addRow(u"Nomor SBBK"_s, cmTransMaster_edNomor);

    cmTransMaster_edKeterangan = new QLineEdit(this);
    cmTransMaster_edKeterangan->setObjectName(u"cmTransMaster_edKeterangan"_s);
    cmTransMaster_edKeterangan->setMaxLength(500);
    form->addRow(u"Keterangan"_s, cmTransMaster_edKeterangan);

    // The counterpart row pairs the picker button with a label holding the chosen name; the row
    // has no caption of its own, so the button text names it.
    auto* counterpart = new QHBoxLayout;
    cmTransMaster_btSumberDana = new QPushButton(u"Pilih Sumber Dana"_s, this);
    cmTransMaster_btSumberDana->setObjectName(u"cmTransMaster_btSumberDana"_s);
    cmTransMaster_btSumberDana->setAutoDefault(false);
    cmTransMaster_btSumberDana->setMinimumWidth(170);
    cmTransMaster_edSumberDana = new QLabel(this);
    cmTransMaster_edSumberDana->setObjectName(u"cmTransMaster_edSumberDana"_s);
    counterpart->addWidget(cmTransMaster_btSumberDana);
    counterpart->addSpacing(10);
    counterpart->addWidget(cmTransMaster_edSumberDana, 1);
    form->addRow(QString(), counterpart);
    root->addLayout(form);

    cmTransMaster_btSimpan = FormUi::button(this, u"cmTransMaster_btSimpan"_s, u"Simpan"_s);
    cmTransMaster_btBatal = FormUi::button(this, u"cmTransMaster_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmTransMaster_btSimpan, cmTransMaster_btBatal, Qt::AlignLeft);
    root->addStretch(1);

    connect(cmTransMaster_btSumberDana, &QPushButton::clicked, this, [this] { cmTransMaster_btSumberDanaClick(); });
    connect(cmTransMaster_btSimpan, &QPushButton::clicked, this, [this] { cmTransMaster_btSimpanClick(); });
    connect(cmTransMaster_btBatal, &QPushButton::clicked, this, [this] { cmTransMaster_btBatalClick(); });
}

// Shared by both prepare calls: it stores the kind for later clicks, picks the add or change
// title, and shows or hides the counterpart button and label together. The caption is replaced
// only when they are shown, so a hidden button keeps the text it last had.
void CmTransMasterCard::setupKind(const QString& kind, bool adding)
{
    kind_ = kind;
    const TransKinds::CounterpartSetup c = TransKinds::counterpart(kind);
    ctx.nav->setHeader(adding ? c.titleAdd : c.titleChange);
    cmTransMaster_btSumberDana->setVisible(c.shown);
    cmTransMaster_edSumberDana->setVisible(c.shown);
    if (c.shown)
        cmTransMaster_btSumberDana->setText(c.buttonCaption);
}

void CmTransMasterCard::showEditor()
{
    ctx.nav->showCard(this);
    cmTransMaster_edNomor->setFocus();
}

// Resets to the add defaults: today's date, "-" in number and description, and no counterpart key
// or name, so a counterpart from an earlier edit is not carried into a new header.
void CmTransMasterCard::prepareAdd(const QString& kind, Done done)
{
    done_ = std::move(done);
    cmTransMaster_action = u"tambah"_s;
    setupKind(kind, true);
    cmTransMaster_dtTanggal->setDate(QDate::currentDate());
    cmTransMaster_edNomor->setText(u"-"_s);
    cmTransMaster_edKeterangan->setText(u"-"_s);
    cmTransMaster_edSumberDana->clear();
    cmTransMaster_SumberDana_uuid.clear();
    showEditor();
}

// The label shows rec.xlabel, while the key kept for saving is rec.trans_sumberdana.
void CmTransMasterCard::prepareChange(const QString& kind, const HeaderRecord& rec, Done done)
{
    done_ = std::move(done);
    cmTransMaster_action = u"ubah"_s;
    setupKind(kind, false);
    cmTransMaster_uuid = rec.trans_uuid;
    cmTransMaster_dtTanggal->setDate(rec.trans_date);
    cmTransMaster_edNomor->setText(rec.trans_no);
    cmTransMaster_edKeterangan->setText(rec.trans_keterangan);
    cmTransMaster_edSumberDana->setText(rec.xlabel);
    cmTransMaster_SumberDana_uuid = rec.trans_sumberdana;
    showEditor();
}

void CmTransMasterCard::cmTransMaster_btSumberDanaClick()
{
    const QString& kind = kind_;
    // The picker depends on the kind, and for None the click does nothing. A cancelled picker
    // returns no row, so the current counterpart stays as it was.
    switch (TransKinds::counterpartPicker(kind)) {
    case TransKinds::CounterpartPicker::SumberDana:
        if (const auto row = TfPilih::choose(ctx, PilihList::SumberDana, this))
            setCounterpart(row->value(u"dana_uuid"_s), row->value(u"dana_nama"_s));
        break;
    case TransKinds::CounterpartPicker::Unit:
        if (const auto row = TfPilihUnit::choose(ctx, TransKinds::unitList(kind), this))
            setCounterpart(row->value(u"unit_uuid"_s), row->value(u"unit_nama"_s));
        break;
    case TransKinds::CounterpartPicker::None:
        break;
    }
}

void CmTransMasterCard::setCounterpart(const QString& key, const QString& name)
{
    cmTransMaster_SumberDana_uuid = key;
    cmTransMaster_edSumberDana->setText(name);
}

void CmTransMasterCard::cmTransMaster_btSimpanClick()
{
    // A date that accept turns down stops the save before any values are gathered.
    if (!cmTransMaster_dtTanggal->accept(*ctx.messages))
        return;
    const QString& kind = kind_;
    TransHeaderForm::Values v;
    v.kind = kind;
    v.adding = cmTransMaster_action == u"tambah"_s;
    v.transUuid = cmTransMaster_uuid;
    // Whether the counterpart row is in use is read back from the label's visibility, which
    // setupKind set for this kind.
    v.counterpartShown = !cmTransMaster_edSumberDana->isHidden();
    v.counterpartText = cmTransMaster_edSumberDana->text();
    v.counterpartKey = cmTransMaster_SumberDana_uuid;
    // Only these two kinds get a warning text; for any other kind the field keeps its default
    // value.
    if (kind == TransKinds::Pengadaan)
        v.counterpartWarning = u"Pilih dulu sumber dana nya!"_s;
    else if (kind == TransKinds::AlokasiMasuk)
        v.counterpartWarning = u"Pilih dulu pemberi alokasi nya!"_s;
    v.tanggal = cmTransMaster_dtTanggal->date();
    v.nomor = cmTransMaster_edNomor->text();
    v.keterangan = cmTransMaster_edKeterangan->text();
    // The callback moves focus to the field that save reports. The counterpart case focuses the
    // picker button, because the label cannot take input.
    const bool saved = TransHeaderForm::save(ctx, v, [this](TransHeaderForm::Field f) {
        switch (f) {
        case TransHeaderForm::Field::Nomor:
            focusField(cmTransMaster_edNomor);
            break;
        case TransHeaderForm::Field::Counterpart:
            cmTransMaster_btSumberDana->setFocus();
            break;
        case TransHeaderForm::Field::Keterangan:
            focusField(cmTransMaster_edKeterangan);
            break;
        }
    });
    // Control returns to the caller only after a successful save; a refused save leaves the editor
    // open with its input.
    if (saved && done_)
        done_(true);
}

void CmTransMasterCard::cmTransMaster_btBatalClick()
{
    if (done_)
        done_(false);
}
