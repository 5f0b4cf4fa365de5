/*
 * Manages batch recalls: a searchable list of recalls, a form that recalls a batch of a chosen
 * preparation with a reason, and lifting the selected recall. Two lower grids show which units
 * hold the selected recall's batch and how it moved. recalls_ keeps the loaded list and spread_
 * the holding units of the selected recall; both are handed to the grids they fill and read again
 * later. Each recall or lift re-runs the search, which selects the first row and reloads the lower
 * grids through showSpread. The letter is built from recalls_ and spread_, one row per holding
 * unit.
 */
#include "screens/stock/PenarikanBatchCard.h"

#include "base/Messages.h"
#include "data/ResultSet.h"
#include "data/Tdm.h"
#include "data/calls/Jejak.h"
#include "dialogs/TfPilihSediaan.h"
#include "reports/Reports.h"
#include "screens/Signatory.h"
#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/FormUi.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A grid with its counter above it, titled.
QWidget* listPanel(QWidget* parent, const QString& title, QLabel* counter, StringGrid* grid)
{
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(title, panel));
    bar->addStretch(1);
    bar->addWidget(counter);
    column->addLayout(bar);
    column->addWidget(grid, 1);
    return panel;
}

} // namespace

PenarikanBatchCard::PenarikanBatchCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cPenarikan_edCari = ListKit::searchEdit(this, u"cPenarikan_edCari"_s);
    cPenarikan_sgData = ListKit::listGrid(this, u"cPenarikan_sgData"_s);
    cPenarikan_lbJumlah = ListKit::counterLabel(this, u"cPenarikan_lbJumlah"_s);
    cPenarikan_sgSebaran = ListKit::listGrid(this, u"cPenarikan_sgSebaran"_s);
    cPenarikan_lbSebaran = ListKit::counterLabel(this, u"cPenarikan_lbSebaran"_s);
    cPenarikan_sgMutasi = ListKit::listGrid(this, u"cPenarikan_sgMutasi"_s);
    cPenarikan_lbMutasi = ListKit::counterLabel(this, u"cPenarikan_lbMutasi"_s);

    // recalling a batch
    auto* form = new QGroupBox(u"Tarik Batch"_s, this);
    auto* rows = new QFormLayout(form);
    cPenarikan_edSediaan = FormUi::choiceLabel(form, u"cPenarikan_edSediaan"_s);
    cPenarikan_btSediaan = FormUi::button(form, u"cPenarikan_btSediaan"_s, u"Pilih"_s);
    auto* sediaanRow = new QHBoxLayout;
    sediaanRow->addWidget(cPenarikan_edSediaan, 1);
    sediaanRow->addWidget(cPenarikan_btSediaan);
    rows->addRow(u"Sediaan"_s, sediaanRow);
    cPenarikan_edBatch = FormUi::lineEdit(form, u"cPenarikan_edBatch"_s);
    rows->addRow(u"Batch"_s, cPenarikan_edBatch);
    cPenarikan_edAlasan = FormUi::lineEdit(form, u"cPenarikan_edAlasan"_s, Qt::AlignLeft, 600);
    cPenarikan_edAlasan->setMaxLength(500);
    rows->addRow(u"Alasan"_s, cPenarikan_edAlasan);
    cPenarikan_btTarik = FormUi::button(form, u"cPenarikan_btTarik"_s, u"Tarik Batch"_s);
    // The empty label puts the button in the field column, under the inputs.
    rows->addRow(QString(), cPenarikan_btTarik);

    // the letter's signatory
    auto* print = new QGroupBox(u"Surat Penarikan"_s, this);
    auto* printColumn = new QVBoxLayout(print);
    cPenarikan_mSpecimen = new QPlainTextEdit(print);
    cPenarikan_mSpecimen->setObjectName(u"cPenarikan_mSpecimen"_s);
    cPenarikan_mSpecimen->setReadOnly(true);
    cPenarikan_mSpecimen->setMaximumHeight(80);
    cPenarikan_btSpecimen = FormUi::button(print, u"cPenarikan_btSpecimen"_s, u"Penandatangan"_s);
    cPenarikan_btCetak = FormUi::button(print, u"cPenarikan_btCetak"_s, u"Cetak Surat"_s);
    printColumn->addWidget(cPenarikan_mSpecimen);
    auto* printBar = new QHBoxLayout;
    printBar->addWidget(cPenarikan_btSpecimen);
    printBar->addWidget(cPenarikan_btCetak);
    printColumn->addLayout(printBar);

    auto* top = new QHBoxLayout;
    top->addWidget(form, 2);
    top->addWidget(print, 1);

    auto* listBar = new QHBoxLayout;
    auto* cari = FormUi::button(this, u"cPenarikan_btCari"_s, u"Cari"_s);
    cPenarikan_btCabut = FormUi::button(this, u"cPenarikan_btCabut"_s, u"Cabut Penarikan"_s);
    listBar->addWidget(cPenarikan_edCari, 1);
    listBar->addWidget(cari);
    listBar->addStretch(1);
    listBar->addWidget(cPenarikan_btCabut);

    // The recall list takes the upper pane of the vertical splitter, with holding units and
    // movements side by side beneath it.
    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(listPanel(lower, u"Unit yang memegang batch"_s, cPenarikan_lbSebaran, cPenarikan_sgSebaran));
    lower->addWidget(listPanel(lower, u"Mutasi batch"_s, cPenarikan_lbMutasi, cPenarikan_sgMutasi));
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(listPanel(split, u"Penarikan batch"_s, cPenarikan_lbJumlah, cPenarikan_sgData));
    split->addWidget(lower);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(top);
    column->addLayout(listBar);
    column->addWidget(split, 1);

    connect(cari, &QPushButton::clicked, this, [this] { cPenarikan_btCariClick(); });
    // Return in the search field runs the same search as the button.
    connect(cPenarikan_edCari, &QLineEdit::returnPressed, this, [this] { cPenarikan_btCariClick(); });
    connect(cPenarikan_btSediaan, &QPushButton::clicked, this, [this] { cPenarikan_btSediaanClick(); });
    connect(cPenarikan_btTarik, &QPushButton::clicked, this, [this] { cPenarikan_btTarikClick(); });
    connect(cPenarikan_btCabut, &QPushButton::clicked, this, [this] { cPenarikan_btCabutClick(); });
    connect(cPenarikan_btSpecimen, &QPushButton::clicked, this, [this] { cPenarikan_btSpecimenClick(); });
    connect(cPenarikan_btCetak, &QPushButton::clicked, this, [this] { cPenarikan_btCetakClick(); });
}

void PenarikanBatchCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    ctx.nav->showCard(this);
    // Each entry re-runs the search with whatever text the search field still holds.
    cPenarikan_btCariClick();
}

QString PenarikanBatchCard::selectedRecall() const
{
    // Grid row 1 holds result row 0, so subtracting one maps the grid's current row onto recalls_;
    // with no row selected the value is negative.
    const int row = cPenarikan_sgData->Row() - 1;
    // Empty when no list is loaded or the row falls outside it; every caller treats empty as "no
    // recall selected".
    return recalls_ && row >= 0 && row < recalls_->rowCount() ? recalls_->value(row, u"recall_uuid"_s) : QString();
}

void PenarikanBatchCard::cPenarikan_btCariClick()
{
    // The search text is sent as typed; a failed call returns early and leaves the previous list
    // and lower grids in place.
    auto rs = ctx.dm->open(calls::recall_tampildata(cPenarikan_edCari->text()));
    if (!rs)
        return;
    // Kept so that selectedRecall and the letter can read fields of the selected row after the
    // grid is filled.
    recalls_ = std::make_shared<const ResultSet>(std::move(*rs));
    const QList<GridColumn> cols = {GridColumn::number(u"No."_s),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 220),
                                    GridColumn::data(u"BATCH"_s, u"sed_batch"_s, 100),
                                    GridColumn::data(u"ALASAN"_s, u"recall_alasan"_s, 260),
                                    GridColumn::data(u"STATUS"_s, u"recall_status"_s, 70),
                                    GridColumn::data(u"STOK DI KANTOR"_s, u"jumlah_stok"_s, 90),
                                    GridColumn::data(u"DITARIK OLEH"_s, u"user_nama"_s, 160),
                                    GridColumn::data(u"TANGGAL"_s, u"recall_created_at"_s, 130),
                                    GridColumn::data(u"DICABUT OLEH"_s, u"dicabut_nama"_s, 160),
                                    GridColumn::data(u"TANGGAL DICABUT"_s, u"recall_dicabut_at"_s, 130)};
    // A negative count means the grid was not loaded.
    const int n = loadGridFromResult(ctx, cPenarikan_sgData, cPenarikan_lbJumlah, recalls_, cols);
    if (n < 0)
        return;
    // This runs on every search; UniqueConnection stops the same connection from being added
    // again, which would otherwise run showSpread several times per row change.
    connect(cPenarikan_sgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PenarikanBatchCard::showSpread, Qt::UniqueConnection);
    if (n > 0)
        cPenarikan_sgData->setRow(1);
    // Called directly so that an empty list, where no row is selected, still clears the lower
    // grids.
    showSpread();
}

void PenarikanBatchCard::showSpread()
{
    const QString recall = selectedRecall();
    // Cleared first, so that when no recall is selected or the spread call fails, no holding units
    // from an earlier recall are left for the letter to print.
    spread_.reset();
    if (recall.isEmpty()) {
        // One row remains, the one above the data, which starts at grid row 1; this empties both
        // lower grids.
        cPenarikan_sgSebaran->setRowCount(1);
        cPenarikan_sgMutasi->setRowCount(1);
        return;
    }
    // Only the spread result is kept, because the letter reads it; the movements go straight into
    // their grid.
    if (auto rs = ctx.dm->open(calls::recall_sebaran(recall))) {
        spread_ = std::make_shared<const ResultSet>(std::move(*rs));
        loadGridFromResult(ctx, cPenarikan_sgSebaran, cPenarikan_lbSebaran, spread_,
                           {GridColumn::number(u"No."_s), GridColumn::data(u"UNIT"_s, u"unit_nama"_s, 200),
                            GridColumn::data(u"JUMLAH STOK"_s, u"jumlah_stok"_s, 90),
                            GridColumn::data(u"EXPIRED"_s, u"ed_formatted"_s, 90)});
    }
    loadGrid(ctx, cPenarikan_sgMutasi, cPenarikan_lbMutasi, calls::recall_mutasi(recall),
             {GridColumn::number(u"No."_s), GridColumn::data(u"TANGGAL"_s, u"ks_date"_s, 130),
              GridColumn::data(u"UNIT"_s, u"unit_nama"_s, 160), GridColumn::data(u"JENIS"_s, u"ks_jenis"_s, 110),
              GridColumn::data(u"MASUK"_s, u"ks_masuk"_s, 60), GridColumn::data(u"KELUAR"_s, u"ks_keluar"_s, 60),
              GridColumn::data(u"UNIT LAWAN"_s, u"unit_lawan"_s, 160)});
}

void PenarikanBatchCard::cPenarikan_btSediaanClick()
{
    SediaanList list;
    list.load = SediaanList::Load::Keyword;
    if (const auto row = TfPilihSediaan::choose(ctx, list, this)) {
        // The id is what the recall call sends; the label only shows the name.
        sediaan_uuid = row->value(u"sed_uuid"_s);
        cPenarikan_edSediaan->setText(row->value(u"sed_nama"_s));
    }
}

void PenarikanBatchCard::cPenarikan_btTarikClick()
{
    // The checks run in order and stop at the first gap, putting focus in the field that needs
    // filling.
    if (sediaan_uuid.isEmpty()) {
        ctx.messages->warning(u"Sediaan belum dipilih!"_s);
        return;
    }
    if (cPenarikan_edBatch->text().trimmed().isEmpty()) {
        ctx.messages->warning(u"Batch harus diisi!"_s);
        cPenarikan_edBatch->setFocus();
        return;
    }
    if (cPenarikan_edAlasan->text().trimmed().isEmpty()) {
        ctx.messages->warning(u"Alasan penarikan harus diisi!"_s);
        cPenarikan_edAlasan->setFocus();
        return;
    }
    // The question names the trimmed batch, which is the same text that is sent.
    if (!ctx.messages->confirm(u"Tarik batch %1 dari %2 di semua unit?"_s.arg(cPenarikan_edBatch->text().trimmed(),
                                                                              cPenarikan_edSediaan->text())))
        return;
    // The signed-in user is recorded as the one recalling; if the call fails the form keeps its
    // input.
    if (!ctx.dm->exec(calls::recall_tambah(sediaan_uuid, cPenarikan_edBatch->text().trimmed(),
                                           cPenarikan_edAlasan->text().trimmed(), ctx.session.user_uuid)))
        return;
    ctx.messages->information(u"Batch berhasil ditarik!"_s);
    // The form is emptied only after success, so the next recall needs a fresh choice of
    // preparation.
    sediaan_uuid.clear();
    cPenarikan_edSediaan->clear();
    cPenarikan_edBatch->clear();
    cPenarikan_edAlasan->clear();
    // Re-runs the search so the new recall appears and the first row is selected.
    cPenarikan_btCariClick();
}

void PenarikanBatchCard::cPenarikan_btCabutClick()
{
    const QString recall = selectedRecall();
    if (recall.isEmpty()) {
        ctx.messages->warning(u"Belum ada penarikan yang dipilih!"_s);
        return;
    }
    // The batch in the question comes from the grid's selected row, the same row that
    // selectedRecall read.
    if (!ctx.messages->confirm(u"Cabut penarikan batch %1?"_s.arg(cPenarikan_sgData->selectedField(u"sed_batch"_s))))
        return;
    // Records the signed-in user as lifting the recall; the list is refreshed only after success.
    if (!ctx.dm->exec(calls::recall_hapus(recall, ctx.session.user_uuid)))
        return;
    ctx.messages->information(u"Penarikan berhasil dicabut!"_s);
    cPenarikan_btCariClick();
}

void PenarikanBatchCard::cPenarikan_btSpecimenClick()
{
    pickSignatory(ctx, 1, cPenarikan_mSpecimen, this, u"Pilih Penandatangan Surat"_s);
}

// One letter per unit holding the selected recall's batch.
void PenarikanBatchCard::cPenarikan_btCetakClick()
{
    // This uses the same row mapping as selectedRecall, so a negative row means no recall is
    // selected.
    const int row = cPenarikan_sgData->Row() - 1;
    // spread_ is empty when no recall is selected, when the spread call failed, or when no unit
    // holds the batch; in each case there is nothing to print.
    if (!spread_ || spread_->rowCount() == 0 || row < 0) {
        ctx.messages->warning(u"Tidak ada unit yang memegang batch ini!"_s);
        return;
    }
    ResultSet surat;
    surat.setColumns({u"unit_nama"_s, u"unit_alamat"_s, u"jumlah_stok"_s, u"ed_formatted"_s, u"sed_nama"_s,
                      u"sed_batch"_s, u"recall_alasan"_s, u"recall_tanggal"_s, u"tanggal"_s, u"nama1"_s, u"nip1"_s,
                      u"jabatan1"_s});
    // The first ten characters of the recall timestamp are read as a yyyy-MM-dd date and rewritten
    // as dd-MM-yyyy; text that is not an ISO date gives an empty string.
    const QString tanggalTarik =
        QDate::fromString(recalls_->value(row, u"recall_created_at"_s).left(10), Qt::ISODate).toString(u"dd-MM-yyyy"_s);
    // Each holding unit gives one row with its own name, address, stock and expiry. The recall's
    // preparation, batch, reason and date, today's date and the signatory fields from ctx.doc are
    // repeated on every row.
    for (int i = 0; i < spread_->rowCount(); ++i)
        surat.appendRow({spread_->value(i, u"unit_nama"_s), spread_->value(i, u"unit_alamat"_s),
                         spread_->value(i, u"jumlah_stok"_s), spread_->value(i, u"ed_formatted"_s),
                         recalls_->value(row, u"sed_nama"_s), recalls_->value(row, u"sed_batch"_s),
                         recalls_->value(row, u"recall_alasan"_s), tanggalTarik,
                         QDate::currentDate().toString(u"dd-MM-yyyy"_s), ctx.doc.nama1, ctx.doc.nip1,
                         ctx.doc.jabatan1});
    // The rows are stored under the dataset name before the report is shown, and moved because the
    // local is not used again.
    ctx.reports->datasets.set(u"frSuratPenarikan"_s, std::move(surat));
    // The suggested file name carries the recalled batch's code.
    ctx.reports->TampilkanLaporan(u"Report/surat_penarikan.fr3"_s,
                                  u"Surat Penarikan "_s + recalls_->value(row, u"sed_batch"_s) + u".pdf"_s);
}
