/*
 * Builds the card for one central-pharmacy approval: the request as shown, the chosen batch, a
 * quantity and Simpan/Batal buttons. prepare must run first. It stores the document, the requested
 * preparation and the `done` callback, clears any earlier batch and quantity, and shows the card.
 * Pilih runs the shared stock picker filtered to the requested preparation and takes the batch
 * only if it matches or the verifier confirms. Simpan hands the held batch and the spin value to
 * saveApproval. Either a successful save or Batal returns control through `done`.
 */
#include "screens/requests/PersetujuanScoringCard.h"

#include "shell/AppContext.h"
#include "screens/requests/Persetujuan.h"
#include "screens/requests/RequestsUi.h"
#include "ui/FormUi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PersetujuanScoringCard::PersetujuanScoringCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    cmPersetujuanScoring_lbSediaanDiminta = FormUi::valueLabel(this, u"cmPersetujuanScoring_lbSediaanDiminta"_s);
    root->addWidget(cmPersetujuanScoring_lbSediaanDiminta);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call adds one caption, colon and value row and advances the shared `row` counter, which
    // it captures by reference. This keeps the lines in the order they are called.
    auto line = [&](const QString& caption, const QString& name) {
        QLabel* value = FormUi::valueLabel(this, name);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(new QLabel(u":"_s, this), row, 1);
        grid->addWidget(value, row, 2);
        ++row;
        return value;
    };
    cmPersetujuanScoring_lbNama = line(u"Nama Sediaan"_s, u"cmPersetujuanScoring_lbNama"_s);
    cmPersetujuanScoring_lbBatch = line(u"Kode Batch"_s, u"cmPersetujuanScoring_lbBatch"_s);
    cmPersetujuanScoring_lbED = line(u"Tanggal kadaluarsa"_s, u"cmPersetujuanScoring_lbED"_s);
    cmPersetujuanScoring_lbJumlah = line(u"Jumlah Stok"_s, u"cmPersetujuanScoring_lbJumlah"_s);
    cmPersetujuanScoring_lbHargaPerolehan = line(u"Harga Perolehan"_s, u"cmPersetujuanScoring_lbHargaPerolehan"_s);
    cmPersetujuanScoring_lbSumbereDana = line(u"Sumber Dana"_s, u"cmPersetujuanScoring_lbSumbereDana"_s);
    // Only the value column stretches, so the captions and colons keep their natural width.
    grid->setColumnStretch(2, 1);
    root->addLayout(grid);
    cmPersetujuanScoring_btPilih = new QPushButton(u"Pilih Sediaan"_s, this);
    cmPersetujuanScoring_btPilih->setObjectName(u"cmPersetujuanScoring_btPilih"_s);
    auto* pick = new QHBoxLayout;
    pick->addWidget(cmPersetujuanScoring_btPilih);
    pick->addStretch(1);
    root->addLayout(pick);
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel(u"Jumlah Disetujui"_s, this));
    cmPersetujuanScoring_edJumlah = new QSpinBox(this);
    cmPersetujuanScoring_edJumlah->setObjectName(u"cmPersetujuanScoring_edJumlah"_s);
    // The range starts at 0 so prepare can reset the field. saveApproval still refuses anything
    // below 1, and anything above the batch's stock.
    cmPersetujuanScoring_edJumlah->setRange(0, 999999999);
    cmPersetujuanScoring_edJumlah->setGroupSeparatorShown(true);
    // Shows Indonesian digit grouping, so 1500 appears as 1.500.
    cmPersetujuanScoring_edJumlah->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    cmPersetujuanScoring_edJumlah->setMinimumWidth(140);
    qty->addWidget(cmPersetujuanScoring_edJumlah);
    qty->addStretch(1);
    root->addLayout(qty);
    cmPersetujuanScoring_btSimpan = FormUi::button(this, u"cmPersetujuanScoring_btSimpan"_s, u"Simpan"_s);
    cmPersetujuanScoring_btBatal = FormUi::button(this, u"cmPersetujuanScoring_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmPersetujuanScoring_btSimpan, cmPersetujuanScoring_btBatal, Qt::AlignLeft);
    root->addStretch(1);

    connect(cmPersetujuanScoring_btPilih, &QPushButton::clicked, this, [this] { cmPersetujuanScoring_btPilihClick(); });
    connect(cmPersetujuanScoring_btSimpan, &QPushButton::clicked, this,
            [this] { cmPersetujuanScoring_btSimpanClick(); });
    // Cancelling reports false without saving. The check keeps a click before prepare from calling
    // an empty callback.
    connect(cmPersetujuanScoring_btBatal, &QPushButton::clicked, this, [this] {
        if (done_)
            done_(false);
    });
}

void PersetujuanScoringCard::prepare(const QString& documentUuid, const Requested& requested, const QString& diminta,
                                     std::function<void(bool)> done)
{
    document_ = documentUuid;
    requested_ = requested;
    done_ = std::move(done);
    cmPersetujuanScoring_lbSediaanDiminta->setText(diminta);
    // Clears the previous batch so a save can't reuse it. The empty name makes saveApproval refuse
    // until a batch is picked.
    setBatch({});
    cmPersetujuanScoring_edJumlah->setValue(0);
    ctx.nav->showCard(this);
}

void PersetujuanScoringCard::setBatch(const Batch& batch)
{
    batch_ = batch;
    cmPersetujuanScoring_lbNama->setText(batch.nama);
    cmPersetujuanScoring_lbBatch->setText(batch.batch);
    cmPersetujuanScoring_lbED->setText(batch.ed);
    cmPersetujuanScoring_lbJumlah->setText(batch.jumlahText);
    cmPersetujuanScoring_lbHargaPerolehan->setText(batch.harga);
    cmPersetujuanScoring_lbSumbereDana->setText(batch.sumberdanaNama);
}

void PersetujuanScoringCard::cmPersetujuanScoring_btPilihClick()
{
    // The requested preparation's batches; another only when the verifier means it.
    const auto b = requests_ui::pickApprovalBatch(ctx, this, requested_.sedUuid);
    // The batch counts as requested when the line names no preparation or the uuids match.
    // Otherwise the verifier is asked, for example when batch "X" is chosen for requested "Y".
    if (b
        && requests_ui::acceptChosen(ctx, requested_.sedUuid.isEmpty() || b->sedUuid == requested_.sedUuid, b->nama,
                                     requested_.nama, u"sediaan"_s)) {
        setBatch(*b);
        cmPersetujuanScoring_edJumlah->setFocus();
    }
}

void PersetujuanScoringCard::cmPersetujuanScoring_btSimpanClick()
{
    // `done(true)` is called only when the approval was recorded. After a refused or failed save
    // the card stays open with focus on the faulty field.
    if (requests_ui::saveApproval(ctx, document_, batch_, cmPersetujuanScoring_edJumlah->value(),
                                  cmPersetujuanScoring_btPilih, cmPersetujuanScoring_edJumlah)
        && done_)
        done_(true);
}
