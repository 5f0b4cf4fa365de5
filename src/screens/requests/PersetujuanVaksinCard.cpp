/*
 * Builds the vaccine approval card: a request section, a batch section with its picker button, and
 * a quantity row with Simpan/Batal. prepare stores the request line and the `done` callback, fills
 * the request labels, clears the batch and quantity, sets the header and shows the card. Pilih
 * runs the stock picker limited to the "vaksin" group. It confirms a vaccine whose name differs
 * from the request and pre-fills the quantity with what is still open, capped by the batch's
 * stock. Simpan records through saveApproval with the line's request uuid as the document.
 */
#include "screens/requests/PersetujuanVaksinCard.h"

#include "shell/AppContext.h"
#include "base/Messages.h"
#include "ui/FormUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Formats a count with Indonesian grouping and adds the unit when there is one. For example, 1500
// with "dosis" gives "1.500 dosis"; with an empty unit it gives "1.500".
QString jumlah(qint64 n, const QString& satuan)
{
    const QString s = QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(n);
    return satuan.isEmpty() ? s : s + u' ' + satuan;
}

// A titled box of the card holding caption : value lines.
QGridLayout* section(QWidget* card, QVBoxLayout* root, const QString& caption, const QString& name)
{
    // The group box belongs to the card and the grid is installed on the box, so the callers'
    // lines land inside the titled frame.
    auto* box = new QGroupBox(caption, card);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(2, 1);
    root->addWidget(box);
    return grid;
}

// One "caption : value" line below the others of `grid`; the value label.
QLabel* valueLine(QWidget* card, QGridLayout* grid, const QString& caption, const QString& name)
{
    QLabel* value = FormUi::valueLabel(card, name);
    // Uses the grid's row count as the next row index, so each line goes below the earlier ones
    // without a separate counter.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, card), row, 0);
    grid->addWidget(new QLabel(u":"_s, card), row, 1);
    grid->addWidget(value, row, 2);
    return value;
}

} // namespace

PersetujuanVaksinCard::PersetujuanVaksinCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    // The build order sets the vertical order of the sections. connectHandlers runs last because
    // it needs the buttons these calls create.
    buildRequestSection(root);
    buildBatchSection(root);
    buildApprovalRow(root);
    root->addStretch(1);
    connectHandlers();
}

// What was requested and what is approved of it already.
void PersetujuanVaksinCard::buildRequestSection(QVBoxLayout* root)
{
    QGridLayout* diminta = section(this, root, u"Permintaan"_s, u"cmPersetujuanVaksin_gbPermintaan"_s);
    cmPersetujuanVaksin_lbNomor = valueLine(this, diminta, u"Nomor Usulan"_s, u"cmPersetujuanVaksin_lbNomor"_s);
    cmPersetujuanVaksin_lbUnit = valueLine(this, diminta, u"Unit Peminta"_s, u"cmPersetujuanVaksin_lbUnit"_s);
    cmPersetujuanVaksin_lbVaksin = valueLine(this, diminta, u"Vaksin Diminta"_s, u"cmPersetujuanVaksin_lbVaksin"_s);
    cmPersetujuanVaksin_lbDiminta = valueLine(this, diminta, u"Jumlah Diminta"_s, u"cmPersetujuanVaksin_lbDiminta"_s);
    cmPersetujuanVaksin_lbDisetujui =
        valueLine(this, diminta, u"Sudah Disetujui"_s, u"cmPersetujuanVaksin_lbDisetujui"_s);
}

// The chosen batch of the central pharmacy's stock, and the button choosing it.
void PersetujuanVaksinCard::buildBatchSection(QVBoxLayout* root)
{
    QGridLayout* batch = section(this, root, u"Batch Instalasi Farmasi"_s, u"cmPersetujuanVaksin_gbBatch"_s);
    cmPersetujuanVaksin_lbNama = valueLine(this, batch, u"Nama Vaksin"_s, u"cmPersetujuanVaksin_lbNama"_s);
    cmPersetujuanVaksin_lbBatch = valueLine(this, batch, u"Kode Batch"_s, u"cmPersetujuanVaksin_lbBatch"_s);
    cmPersetujuanVaksin_lbED = valueLine(this, batch, u"Tanggal kadaluarsa"_s, u"cmPersetujuanVaksin_lbED"_s);
    cmPersetujuanVaksin_lbJumlah = valueLine(this, batch, u"Jumlah Stok"_s, u"cmPersetujuanVaksin_lbJumlah"_s);
    cmPersetujuanVaksin_lbHargaPerolehan =
        valueLine(this, batch, u"Harga Perolehan"_s, u"cmPersetujuanVaksin_lbHargaPerolehan"_s);
    cmPersetujuanVaksin_lbSumberDana = valueLine(this, batch, u"Sumber Dana"_s, u"cmPersetujuanVaksin_lbSumberDana"_s);
    cmPersetujuanVaksin_btPilih = new QPushButton(u"Pilih Batch Vaksin"_s, this);
    cmPersetujuanVaksin_btPilih->setObjectName(u"cmPersetujuanVaksin_btPilih"_s);
    // The button takes the next row and spans all three columns, left-aligned under the batch
    // lines.
    batch->addWidget(cmPersetujuanVaksin_btPilih, batch->rowCount(), 0, 1, 3, Qt::AlignLeft);
}

// The approved quantity, then Simpan and Batal.
void PersetujuanVaksinCard::buildApprovalRow(QVBoxLayout* root)
{
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel(u"Jumlah Disetujui"_s, this));
    cmPersetujuanVaksin_edJumlah = new QSpinBox(this);
    cmPersetujuanVaksin_edJumlah->setObjectName(u"cmPersetujuanVaksin_edJumlah"_s);
    // The range starts at 0 so prepare can reset the field. saveApproval refuses values below 1 or
    // above the batch's stock.
    cmPersetujuanVaksin_edJumlah->setRange(0, 999999999);
    cmPersetujuanVaksin_edJumlah->setGroupSeparatorShown(true);
    cmPersetujuanVaksin_edJumlah->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    cmPersetujuanVaksin_edJumlah->setMinimumWidth(140);
    qty->addWidget(cmPersetujuanVaksin_edJumlah);
    qty->addStretch(1);
    root->addLayout(qty);
    cmPersetujuanVaksin_btSimpan = FormUi::button(this, u"cmPersetujuanVaksin_btSimpan"_s, u"Simpan"_s);
    cmPersetujuanVaksin_btBatal = FormUi::button(this, u"cmPersetujuanVaksin_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmPersetujuanVaksin_btSimpan, cmPersetujuanVaksin_btBatal, Qt::AlignLeft);
}

void PersetujuanVaksinCard::connectHandlers()
{
    connect(cmPersetujuanVaksin_btPilih, &QPushButton::clicked, this, [this] { cmPersetujuanVaksin_btPilihClick(); });
    connect(cmPersetujuanVaksin_btSimpan, &QPushButton::clicked, this, [this] { cmPersetujuanVaksin_btSimpanClick(); });
    // Cancelling reports false without saving. The check covers a click before prepare has set the
    // callback.
    connect(cmPersetujuanVaksin_btBatal, &QPushButton::clicked, this, [this] {
        if (done_)
            done_(false);
    });
}

void PersetujuanVaksinCard::prepare(const Line& line, std::function<void(bool)> done)
{
    line_ = line;
    done_ = std::move(done);
    cmPersetujuanVaksin_lbNomor->setText(line.nomor);
    cmPersetujuanVaksin_lbUnit->setText(line.unit);
    cmPersetujuanVaksin_lbVaksin->setText(line.vaksin);
    // The requested and already-approved amounts use the line's unit. The pre-fill in Pilih is
    // based on these same two numbers.
    cmPersetujuanVaksin_lbDiminta->setText(jumlah(line.diminta, line.satuan));
    cmPersetujuanVaksin_lbDisetujui->setText(jumlah(line.disetujui, line.satuan));
    // Clears the previous batch. Its empty name makes saveApproval refuse until a new batch is
    // picked.
    setBatch({});
    cmPersetujuanVaksin_edJumlah->setValue(0);
    ctx.nav->setHeader(title());
    ctx.nav->showCard(this);
}

void PersetujuanVaksinCard::setBatch(const requests_ui::ApprovalBatch& batch)
{
    batch_ = batch;
    cmPersetujuanVaksin_lbNama->setText(batch.nama);
    cmPersetujuanVaksin_lbBatch->setText(batch.batch);
    cmPersetujuanVaksin_lbED->setText(batch.ed);
    cmPersetujuanVaksin_lbJumlah->setText(batch.jumlahText);
    cmPersetujuanVaksin_lbHargaPerolehan->setText(batch.harga);
    cmPersetujuanVaksin_lbSumberDana->setText(batch.sumberdanaNama);
}

void PersetujuanVaksinCard::cmPersetujuanVaksin_btPilihClick()
{
    const auto b = requests_ui::pickApprovalBatch(ctx, this, {}, u"vaksin"_s);
    if (!b)
        return;
    // Another vaccine than the one requested only when the verifier means it.
    const bool diminta = b->nama.compare(line_.vaksin, Qt::CaseInsensitive) == 0;
    if (!requests_ui::acceptChosen(ctx, diminta, b->nama, line_.vaksin, u"vaksin"_s))
        return;
    setBatch(*b);
    // What is still open of the request, as far as the batch holds it.
    const qint64 sisa = diminta ? qMax<qint64>(0, line_.diminta - line_.disetujui) : 0;
    cmPersetujuanVaksin_edJumlah->setValue(int(qMin(sisa, b->jumlah)));
    cmPersetujuanVaksin_edJumlah->setFocus();
}

void PersetujuanVaksinCard::cmPersetujuanVaksin_btSimpanClick()
{
    // The request uuid is the document the approval is recorded for. `done(true)` runs only when
    // the save succeeded.
    if (requests_ui::saveApproval(ctx, line_.requestUuid, batch_, cmPersetujuanVaksin_edJumlah->value(),
                                  cmPersetujuanVaksin_btPilih, cmPersetujuanVaksin_edJumlah)
        && done_)
        done_(true);
}
