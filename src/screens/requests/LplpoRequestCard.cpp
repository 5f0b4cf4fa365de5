/*
 * Edits the requested quantity of one LPLPO line. prepare() copies the Line, shows its labels and
 * loads the current request into the spin box. Saving first asks the server whether a request is
 * already stored for this lplpo and sediaan, then updates it or adds a new one. On success it
 * calls done(true); "Batal" calls done(false), which returns without a reload.
 */
#include "screens/requests/LplpoRequestCard.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Requests.h"
#include "base/Messages.h"
#include "ui/FormUi.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

LplpoRequestCard::LplpoRequestCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    auto* form = new QFormLayout;
    cmLPLPO_detail_lbNamaUnit = FormUi::valueLabel(this, u"cmLPLPO_detail_lbNamaUnit"_s);
    cmLPLPO_detail_lbPeriode = FormUi::valueLabel(this, u"cmLPLPO_detail_lbPeriode"_s);
    cmLPLPO_detail_lbStatus = FormUi::valueLabel(this, u"cmLPLPO_detail_lbStatus"_s);
    cmLPLPO_detail_lbNamaSediaan = FormUi::valueLabel(this, u"cmLPLPO_detail_lbNamaSediaan"_s);
    form->addRow(u"Nama Unit"_s, cmLPLPO_detail_lbNamaUnit);
    form->addRow(u"Periode"_s, cmLPLPO_detail_lbPeriode);
    form->addRow(u"Status"_s, cmLPLPO_detail_lbStatus);
    form->addRow(u"Nama Sediaan"_s, cmLPLPO_detail_lbNamaSediaan);
    // Whole numbers from 0 only: the server takes nothing else.
    cmLPLPO_detail_edPermintaan = new QSpinBox(this);
    cmLPLPO_detail_edPermintaan->setObjectName(u"cmLPLPO_detail_edPermintaan"_s);
    // A QSpinBox cannot hold negative or fractional values, so the quantity is always a whole
    // number in this range.
    cmLPLPO_detail_edPermintaan->setRange(0, 999999999);
    cmLPLPO_detail_edPermintaan->setGroupSeparatorShown(true);
    // The locale sets which group separator the box displays.
    cmLPLPO_detail_edPermintaan->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    cmLPLPO_detail_edPermintaan->setMinimumWidth(140);
    form->addRow(u"Permintaan"_s, cmLPLPO_detail_edPermintaan);
    root->addLayout(form);
    cmLPLPO_detail_btSimpan = FormUi::button(this, u"cmLPLPO_detail_btSimpan"_s, u"Simpan"_s);
    cmLPLPO_detail_btBatal = FormUi::button(this, u"cmLPLPO_detail_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmLPLPO_detail_btSimpan, cmLPLPO_detail_btBatal, Qt::AlignLeft);
    root->addStretch(1);

    connect(cmLPLPO_detail_btSimpan, &QPushButton::clicked, this, [this] { cmLPLPO_detail_btSimpanClick(); });
    connect(cmLPLPO_detail_btBatal, &QPushButton::clicked, this, [this] {
        // done_ is empty until prepare() sets it, so the call is guarded.
        if (done_)
            done_(false);
    });
}

void LplpoRequestCard::prepare(const Line& line, std::function<void(bool)> done)
{
    line_ = line;
    done_ = std::move(done);
    cmLPLPO_detail_lbNamaUnit->setText(line.unit);
    cmLPLPO_detail_lbPeriode->setText(line.periode);
    cmLPLPO_detail_lbStatus->setText(line.status);
    cmLPLPO_detail_lbNamaSediaan->setText(line.namaSediaan);
    // toInt gives 0 for empty or non-numeric text, so such a line starts at 0. A value outside the
    // range is clamped by the spin box.
    cmLPLPO_detail_edPermintaan->setValue(line.permintaan.toInt());
    ctx.nav->showCard(this);
    cmLPLPO_detail_edPermintaan->setFocus();
    // Selecting everything makes the first key typed replace the old quantity.
    cmLPLPO_detail_edPermintaan->selectAll();
}

void LplpoRequestCard::cmLPLPO_detail_btSimpanClick()
{
    // The stored/not-stored answer decides between update and insert. If the check fails, the
    // handler returns and the card stays open.
    const auto stored = ctx.dm->open(calls::lplpo_detail_permintaan_cek(line_.lplpo, line_.sediaan));
    if (!stored)
        return;
    // QString::number writes plain digits, with none of the group separators shown in the box.
    const QString qty = QString::number(cmLPLPO_detail_edPermintaan->value());
    if (*stored) {
        if (!ctx.dm->exec(calls::lplpo_detail_permintaan_ubah(line_.lplpo, line_.sediaan, qty, ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Data permintaan berhasil diupdate!"_s);
    } else {
        if (!ctx.dm->exec(
                calls::lplpo_detail_permintaan_tambah(line_.lplpo, line_.sediaan, qty, ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Data berhasil ditambahkan!"_s);
    }
    // Runs only after a successful update or insert, so the detail card reloads only when
    // something was saved.
    if (done_)
        done_(true);
}
