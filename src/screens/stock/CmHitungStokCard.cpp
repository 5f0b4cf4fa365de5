/*
 * Edits one extra line of an open stock count: a batch found on the shelf that the count sheet
 * does not hold. prepareAdd must be called before the card is shown. It stores the count id and
 * the completion callback, prefills the preparation, batch and expiry from what the caller knows,
 * and puts focus on the first field still missing. Picking from the catalogue replaces only the
 * stored preparation. Simpan validates, sends the line with the session user's id and calls
 * done(true) only on success, while Batal calls done(false); the card never navigates by itself,
 * so the callback decides where control goes next.
 */
#include "screens/stock/CmHitungStokCard.h"

#include "base/Messages.h"
#include "data/calls/Opname.h"
#include "dialogs/TfPilihSediaan.h"
#include "shell/AppContext.h"
#include "ui/FormUi.h"
#include "ui/KeyFilter.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CmHitungStokCard::CmHitungStokCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cmHitungStok_lbSediaan = new QLabel(this);
    cmHitungStok_lbSediaan->setObjectName(u"cmHitungStok_lbSediaan"_s);
    QFont bold = cmHitungStok_lbSediaan->font();
    bold.setBold(true);
    cmHitungStok_lbSediaan->setFont(bold);
    cmHitungStok_btSediaan = FormUi::button(this, u"cmHitungStok_btSediaan"_s, u"Pilih Sediaan"_s);
    cmHitungStok_edBatch = FormUi::lineEdit(this, u"cmHitungStok_edBatch"_s);
    // Batch codes are capped at 100 characters at input.
    cmHitungStok_edBatch->setMaxLength(100);
    cmHitungStok_dtExpired = new QDateEdit(this);
    cmHitungStok_dtExpired->setObjectName(u"cmHitungStok_dtExpired"_s);
    cmHitungStok_dtExpired->setDisplayFormat(u"dd-MM-yyyy"_s);
    cmHitungStok_dtExpired->setCalendarPopup(true);
    cmHitungStok_cbTanpaExpired = new QCheckBox(u"Tanpa tanggal kadaluarsa"_s, this);
    cmHitungStok_cbTanpaExpired->setObjectName(u"cmHitungStok_cbTanpaExpired"_s);
    cmHitungStok_edJumlah = FormUi::lineEdit(this, u"cmHitungStok_edJumlah"_s, Qt::AlignRight, 120);
    // Only digits, dot and comma can be typed; the text is passed on unparsed, since Simpan checks
    // only that it is not empty.
    KeyFilter::install(cmHitungStok_edJumlah, u"0123456789.,"_s);
    cmHitungStok_btSimpan = FormUi::button(this, u"cmHitungStok_btSimpan"_s, u"Simpan"_s);
    cmHitungStok_btBatal = FormUi::button(this, u"cmHitungStok_btBatal"_s, u"Batal"_s);

    auto* title = new QLabel(u"BATCH TEMUAN (tidak ada di lembar hitung)"_s, this);
    title->setFont(bold);
    auto* sediaan = new QHBoxLayout;
    sediaan->addWidget(cmHitungStok_lbSediaan, 1);
    sediaan->addWidget(cmHitungStok_btSediaan);
    auto* expired = new QHBoxLayout;
    expired->addWidget(cmHitungStok_dtExpired);
    expired->addWidget(cmHitungStok_cbTanpaExpired);
    expired->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(u"Sediaan"_s, sediaan);
    form->addRow(u"Batch"_s, cmHitungStok_edBatch);
    form->addRow(u"Kadaluarsa"_s, expired);
    form->addRow(u"Jumlah Hitung"_s, cmHitungStok_edJumlah);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmHitungStok_btSimpan);
    buttons->addWidget(cmHitungStok_btBatal);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(title);
    column->addLayout(form);
    column->addLayout(buttons);
    column->addStretch(1);

    connect(cmHitungStok_btSediaan, &QPushButton::clicked, this, [this] { cmHitungStok_btSediaanClick(); });
    connect(cmHitungStok_btSimpan, &QPushButton::clicked, this, [this] { cmHitungStok_btSimpanClick(); });
    connect(cmHitungStok_btBatal, &QPushButton::clicked, this, [this] { cmHitungStok_btBatalClick(); });
    // Ticking "no expiry" only disables the date editor and keeps its date; Simpan then sends an
    // empty string in place of a date.
    connect(cmHitungStok_cbTanpaExpired, &QCheckBox::toggled, cmHitungStok_dtExpired, &QWidget::setDisabled);
    // Enter in the quantity goes through the same path as the Simpan button, so every check still
    // runs.
    connect(cmHitungStok_edJumlah, &QLineEdit::returnPressed, this, [this] { cmHitungStok_btSimpanClick(); });
}

void CmHitungStokCard::prepareAdd(const QString& hitung, const Awal& awal, std::function<void(bool saved)> done)
{
    hitung_ = hitung;
    done_ = std::move(done);
    sed_uuid_ = awal.sed_uuid;
    cmHitungStok_lbSediaan->setText(awal.sed_nama);
    cmHitungStok_edBatch->setText(awal.batch);
    // Reset on each call, so a tick left from an earlier addition does not carry over and drop the
    // expiry.
    cmHitungStok_cbTanpaExpired->setChecked(false);
    // A pack with no expiry (an invalid QDate) starts the editor at today's date.
    cmHitungStok_dtExpired->setDate(awal.ed.isValid() ? awal.ed : QDate::currentDate());
    // After the quantity is cleared, focus goes to the first thing still missing: the chooser when
    // there is no preparation id, else the batch field when the batch is empty, else the quantity.
    cmHitungStok_edJumlah->clear();
    (sed_uuid_.isEmpty()    ? static_cast<QWidget*>(cmHitungStok_btSediaan)
     : awal.batch.isEmpty() ? static_cast<QWidget*>(cmHitungStok_edBatch)
                            : static_cast<QWidget*>(cmHitungStok_edJumlah))
        ->setFocus();
}

void CmHitungStokCard::cmHitungStok_btSediaanClick()
{
    SediaanList list; // the catalogue, by keyword
    list.load = SediaanList::Load::Keyword;
    // When the picker is cancelled, choose gives nothing back and the current preparation stays.
    const auto row = TfPilihSediaan::choose(ctx, list, this);
    if (!row)
        return;
    // Only the preparation id and name change; the batch and expiry typed so far are kept.
    sed_uuid_ = row->value(u"sed_uuid"_s);
    cmHitungStok_lbSediaan->setText(row->value(u"sed_nama"_s));
    cmHitungStok_edBatch->setFocus();
}

void CmHitungStokCard::cmHitungStok_btSimpanClick()
{
    if (sed_uuid_.isEmpty()) {
        ctx.messages->warning(u"Pilih dulu sediaannya!"_s);
        cmHitungStok_btSediaan->setFocus();
        return;
    }
    if (cmHitungStok_edBatch->text().trimmed().isEmpty()) {
        ctx.messages->warning(u"Nomor batch belum diisi!"_s);
        cmHitungStok_edBatch->setFocus();
        return;
    }
    // Only emptiness is checked here; the quantity text goes to the call exactly as typed.
    if (cmHitungStok_edJumlah->text().isEmpty()) {
        ctx.messages->warning(u"Jumlah hitung belum diisi!"_s);
        cmHitungStok_edJumlah->setFocus();
        return;
    }
    // With the box ticked, an empty string is sent in place of a yyyy-MM-dd date.
    const QString ed =
        cmHitungStok_cbTanpaExpired->isChecked() ? QString() : cmHitungStok_dtExpired->date().toString(u"yyyy-MM-dd"_s);
    // When the call fails, the card stays as it is, keeping its input so the user can retry, and
    // done_ is not called.
    if (!ctx.dm->exec(calls::opname_hitung_tambah({hitung_, sed_uuid_, cmHitungStok_edBatch->text().trimmed(), ed,
                                                   cmHitungStok_edJumlah->text(), ctx.session.user_uuid}),
                      CallTexts::save()))
        return;
    // done_ is tested first because prepareAdd may not have run or may have been given an empty
    // function.
    if (done_)
        done_(true);
}

void CmHitungStokCard::cmHitungStok_btBatalClick()
{
    // Nothing is sent; the caller only learns that nothing was saved.
    if (done_)
        done_(false);
}
