/*
 * Creates an LPLPO for the session's unit. prepare() stores the two callbacks, resets the year to
 * the current one, fills the month combo and shows the card. Saving builds a period key from the
 * year and the month index, then asks the server whether that LPLPO already exists. It adds the
 * LPLPO only if it does not, and then runs the saved callback. "Batal" only runs the cancelled
 * callback.
 */
#include "screens/requests/LplpoNewCard.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Requests.h"
#include "screens/requests/RequestsUi.h"
#include "base/Messages.h"
#include "ui/FormUi.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

LplpoNewCard::LplpoNewCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    auto* form = new QFormLayout;
    cmLPLPO_cbBulan = new QComboBox(this);
    cmLPLPO_cbBulan->setObjectName(u"cmLPLPO_cbBulan"_s);
    cmLPLPO_cbBulan->setMinimumWidth(160);
    form->addRow(u"Bulan Pelaporan"_s, cmLPLPO_cbBulan);
    cmLPLPO_edTahun = new QLineEdit(this);
    cmLPLPO_edTahun->setObjectName(u"cmLPLPO_edTahun"_s);
    cmLPLPO_edTahun->setMaxLength(4);
    cmLPLPO_edTahun->setMaximumWidth(80);
    form->addRow(u"Tahun Pelaporan"_s, cmLPLPO_edTahun);
    root->addLayout(form);
    cmLPLPO_btSimpan = FormUi::button(this, u"cmLPLPO_btSimpan"_s, u"Simpan"_s);
    BitBtn16 = FormUi::button(this, u"BitBtn16"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmLPLPO_btSimpan, BitBtn16, Qt::AlignLeft);
    root->addStretch(1);

    connect(cmLPLPO_btSimpan, &QPushButton::clicked, this, [this] { cmLPLPO_btSimpanClick(); });
    connect(BitBtn16, &QPushButton::clicked, this, [this] {
        // The callback is empty until prepare() sets it, so the call is guarded against an empty
        // std::function.
        if (cancelled_)
            cancelled_();
    });
}

void LplpoNewCard::prepare(std::function<void()> saved, std::function<void()> cancelled)
{
    saved_ = std::move(saved);
    cancelled_ = std::move(cancelled);
    // Each prepare() resets the year, so a year typed in an earlier visit is not carried over.
    cmLPLPO_edTahun->setText(QString::number(QDate::currentDate().year()));
    requests_ui::fillBulan(cmLPLPO_cbBulan);
    ctx.nav->showCard(this);
}

void LplpoNewCard::cmLPLPO_btSimpanClick()
{
    // A period key is built only from a four-digit year and a chosen month.
    const QString year = cmLPLPO_edTahun->text();
    const auto periode = requests_ui::periodeKey(year, cmLPLPO_cbBulan->currentIndex());
    // The same message and focus are used whether the year is too short or periodeKey rejects the
    // month.
    if (year.size() < 4 || !periode) {
        ctx.messages->warning(u"Isikan tahunnya!"_s);
        cmLPLPO_edTahun->setFocus();
        return;
    }
    const auto exists = ctx.dm->open(calls::lplpo_master_cek(ctx.session.unit_uuid, *periode));
    // A failed check returns without a message here, and the card stays open.
    if (!exists)
        return;
    // A duplicate period is refused before the insert, so the card stays open for another choice.
    if (*exists) {
        ctx.messages->information(u"Pengajuan LPLPO ini sudah ada di sistem!"_s);
        return;
    }
    if (!ctx.dm->exec(calls::lplpo_master_tambah(ctx.session.unit_uuid, *periode, ctx.session.user_uuid)))
        return;
    ctx.messages->information(u"Data LPLPO berhasil ditambahkan!"_s);
    // Runs only after a successful insert; the list card passes a callback that reloads.
    if (saved_)
        saved_();
}
