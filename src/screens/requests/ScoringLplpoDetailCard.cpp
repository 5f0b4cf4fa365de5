/*
 * Shows one LPLPO's lines beside the approvals recorded for it. open() stores the Header, fills
 * the header labels, checks the filter box and loads both grids before showing the card. The
 * lines' Reload button and the filter checkbox reload the lines with the current filter, and a
 * separate Reload reloads the approvals. Tambah and Hapus each read the status from the server
 * again and act only when it is "1". Tambah hands the selected line to PersetujuanScoringCard,
 * whose callback returns here through showAgain. header_ is the shared state: the loads, the
 * status check and the history button all read it, so open() must run before any handler has an
 * LPLPO to work on.
 */
#include "screens/requests/ScoringLplpoDetailCard.h"

#include "dialogs/TfRiwayat.h"
#include "ui/ListKit.h"
#include "ui/FormUi.h"
#include "ui/GridLoader.h"
#include "shell/AppContext.h"
#include "ui/StringGrid.h"
#include "data/calls/Requests.h"
#include "data/calls/Transactions.h"
#include "screens/requests/PersetujuanScoringCard.h"
#include "base/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Column layout of the approvals grid, with record_uuid as the key column; Hapus reads that field
// from the selected row to name the record it deletes.
QList<GridColumn> persetujuanColumns()
{
    return {GridColumn::key(u"record_uuid"_s),
            GridColumn::number(u"No."_s, 30).fixedWidth(),
            GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 200).fixedWidth(),
            GridColumn::data(u"JUMLAH"_s, u"sed_qty"_s, 70).fixedWidth(),
            GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s, 90).fixedWidth(),
            GridColumn::data(u"BATCH"_s, u"sed_batch"_s, 90).fixedWidth(),
            GridColumn::data(u"HARGA SATUAN"_s, u"sed_hargaperolehan"_s, 90).fixedWidth(),
            GridColumn::data(u"HARGA TOTAL"_s, u"harga_total"_s, 90).fixedWidth(),
            GridColumn::data(u"EXPIRED DATE"_s, u"sed_ed"_s, 80).fixedWidth()};
}

// Wraps a layout in a new widget under a bold caption, because a QSplitter holds widgets, not
// layouts.
QWidget* titled(QWidget* parent, const QString& title, QLayout* body)
{
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* t = new QLabel(title, w);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    v->addWidget(t);
    // Stretch 1 gives the body all the height the caption does not need.
    v->addLayout(body, 1);
    return w;
}

} // namespace

// Builds the card top to bottom: header labels, toolbar, then the two panes side by side in a
// splitter.
ScoringLplpoDetailCard::ScoringLplpoDetailCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->addLayout(buildHeader());
    root->addLayout(buildToolbar());
    QVBoxLayout* left = buildLinesPane();
    QVBoxLayout* right = buildApprovalsPane();
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(titled(splitter, u"DATA DETAIL TRANSAKSI"_s, left));
    splitter->addWidget(titled(splitter, u"DATA PERSETUJUAN SEDIAAN"_s, right));
    // On a resize the splitter shares extra width 3:2. For example, 500 extra pixels go 300 to the
    // lines pane and 200 to the approvals pane.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    root->addWidget(splitter, 1);

    // Runs after every build method, because it connects to the buttons and checkbox those methods
    // create.
    connectHandlers();
}

// Unit and status beside the two periods.
QGridLayout* ScoringLplpoDetailCard::buildHeader()
{
    auto* head = new QGridLayout;
    cScoringLPLPO_detail_lbNamaUnit = FormUi::valueLabel(this, u"cScoringLPLPO_detail_lbNamaUnit"_s);
    cScoringLPLPO_detail_lbStatus = FormUi::valueLabel(this, u"cScoringLPLPO_detail_lbStatus"_s);
    cScoringLPLPO_detail_lbPenggunaan = FormUi::valueLabel(this, u"cScoringLPLPO_detail_lbPenggunaan"_s);
    cScoringLPLPO_detail_lbPermintaan = FormUi::valueLabel(this, u"cScoringLPLPO_detail_lbPermintaan"_s);
    head->addWidget(new QLabel(u"Nama Unit"_s, this), 0, 0);
    head->addWidget(cScoringLPLPO_detail_lbNamaUnit, 0, 1);
    head->addWidget(new QLabel(u"Status"_s, this), 1, 0);
    head->addWidget(cScoringLPLPO_detail_lbStatus, 1, 1);
    head->addWidget(new QLabel(u"Periode Penggunaan"_s, this), 0, 2);
    head->addWidget(cScoringLPLPO_detail_lbPenggunaan, 0, 3);
    head->addWidget(new QLabel(u"Periode Permintaan"_s, this), 1, 2);
    head->addWidget(cScoringLPLPO_detail_lbPermintaan, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    return head;
}

// Back, at the right.
QHBoxLayout* ScoringLplpoDetailCard::buildToolbar()
{
    auto* toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    PngSpeedButton22 = ListKit::flatButton(this, u"PngSpeedButton22"_s, u" Back"_s, u"Back"_s);
    toolbar->addWidget(PngSpeedButton22);
    return toolbar;
}

// The LPLPO's lines with their filter and counter.
QVBoxLayout* ScoringLplpoDetailCard::buildLinesPane()
{
    auto* left = new QVBoxLayout;
    auto* leftBar = new QHBoxLayout;
    cScoringLPLPO_detail_btReload =
        ListKit::flatButton(this, u"cScoringLPLPO_detail_btReload"_s, u"Reload"_s, u"Reload Data"_s);
    cScoringLPLPO_detail_cbPermintaan = new QCheckBox(u"Hanya yang permintaannya terisi"_s, this);
    cScoringLPLPO_detail_cbPermintaan->setObjectName(u"cScoringLPLPO_detail_cbPermintaan"_s);
    // Shows a zero count until the first load replaces it.
    cScoringLPLPO_detail_lbJumlah = new QLabel(jumlahDataText(0), this);
    cScoringLPLPO_detail_lbJumlah->setObjectName(u"cScoringLPLPO_detail_lbJumlah"_s);
    leftBar->addWidget(cScoringLPLPO_detail_btReload);
    // The history button gets a lambda rather than the values, so it reads header_ when clicked;
    // at construction header_ is still empty and only open() fills it.
    leftBar->addWidget(TfRiwayat::button(ctx, this, u"cScoringLPLPO_detail_btRiwayat"_s,
                                         [this] { return std::pair(header_.uuid, header_.unit); }));
    leftBar->addWidget(cScoringLPLPO_detail_cbPermintaan);
    leftBar->addStretch(1);
    leftBar->addWidget(cScoringLPLPO_detail_lbJumlah);
    left->addLayout(leftBar);
    cScoringLPLPO_detail_sgData = ListKit::listGrid(this, u"cScoringLPLPO_detail_sgData"_s);
    KosongkanGrid(cScoringLPLPO_detail_sgData);
    left->addWidget(cScoringLPLPO_detail_sgData, 1);
    return left;
}

// The approvals recorded for the LPLPO, with their actions.
QVBoxLayout* ScoringLplpoDetailCard::buildApprovalsPane()
{
    auto* right = new QVBoxLayout;
    auto* rightBar = new QHBoxLayout;
    // This label uses the literal "Jumlah Data : " prefix that the approvals reload passes to
    // showResult, so the text keeps one form before and after a load.
    cScoringLPLPO_detail_lbJumlahPersetujuan = new QLabel(u"Jumlah Data : 0"_s, this);
    cScoringLPLPO_detail_lbJumlahPersetujuan->setObjectName(u"cScoringLPLPO_detail_lbJumlahPersetujuan"_s);
    cScoringLPLPO_detail_btTambah = ListKit::flatButton(this, u"cScoringLPLPO_detail_btTambah"_s, u"Tambah"_s);
    cScoringLPLPO_detail_btHapus = ListKit::flatButton(this, u"cScoringLPLPO_detail_btHapus"_s, u"Hapus"_s);
    cScoringLPLPO_detail_btReloadPersetujuan =
        ListKit::flatButton(this, u"cScoringLPLPO_detail_btReloadPersetujuan"_s, u"Reload"_s);
    rightBar->addWidget(cScoringLPLPO_detail_lbJumlahPersetujuan);
    rightBar->addWidget(cScoringLPLPO_detail_btTambah);
    rightBar->addWidget(cScoringLPLPO_detail_btHapus);
    rightBar->addStretch(1);
    rightBar->addWidget(cScoringLPLPO_detail_btReloadPersetujuan);
    right->addLayout(rightBar);
    cScoringLPLPO_detail_sgPersetujuan = ListKit::listGrid(this, u"cScoringLPLPO_detail_sgPersetujuan"_s);
    KosongkanGrid(cScoringLPLPO_detail_sgPersetujuan);
    right->addWidget(cScoringLPLPO_detail_sgPersetujuan, 1);
    return right;
}

void ScoringLplpoDetailCard::connectHandlers()
{
    // Back runs the "Scoring1" menu entry instead of returning to a remembered card; the card
    // keeps no record of where it was opened from.
    connect(PngSpeedButton22, &QToolButton::clicked, this, [this] { this->ctx.nav->runMenuEntry(u"Scoring1"_s); });
    connect(cScoringLPLPO_detail_btReload, &QToolButton::clicked, this,
            [this] { cScoringLPLPO_detail_btReloadClick(); });
    // QCheckBox::clicked fires only on a user toggle, so changing the filter reloads the lines,
    // while setChecked in open() does not.
    connect(cScoringLPLPO_detail_cbPermintaan, &QCheckBox::clicked, this,
            [this] { cScoringLPLPO_detail_btReloadClick(); });
    connect(cScoringLPLPO_detail_btReloadPersetujuan, &QToolButton::clicked, this,
            [this] { cScoringLPLPO_detail_btReloadPersetujuanClick(); });
    connect(cScoringLPLPO_detail_btTambah, &QToolButton::clicked, this,
            [this] { cScoringLPLPO_detail_btTambahClick(); });
    connect(cScoringLPLPO_detail_btHapus, &QToolButton::clicked, this, [this] { cScoringLPLPO_detail_btHapusClick(); });
}

void ScoringLplpoDetailCard::open(const Header& header)
{
    // Stored first, because both reloads below read header_.uuid.
    header_ = header;
    cScoringLPLPO_detail_lbNamaUnit->setText(header.unit);
    cScoringLPLPO_detail_lbStatus->setText(header.statusText);
    cScoringLPLPO_detail_lbPenggunaan->setText(header.penggunaan);
    cScoringLPLPO_detail_lbPermintaan->setText(header.permintaan);
    // Each open starts with the filter on, whatever it was left at. This triggers no reload, which
    // open() does itself below.
    cScoringLPLPO_detail_cbPermintaan->setChecked(true);
    // another LPLPO: its lines from the first (the same preparations recur)
    KosongkanGrid(cScoringLPLPO_detail_sgData);
    cScoringLPLPO_detail_btReloadClick();
    cScoringLPLPO_detail_btReloadPersetujuanClick();
    // Shown only after both grids are loaded, so the card appears with its data.
    ctx.nav->showCard(this);
}

void ScoringLplpoDetailCard::showAgain(bool reload)
{
    // reload is false when the approval entry came back without saving; the card is then only
    // shown again.
    if (reload) {
        cScoringLPLPO_detail_btReloadClick();
        cScoringLPLPO_detail_btReloadPersetujuanClick();
    }
    ctx.nav->showCard(this);
}

void ScoringLplpoDetailCard::cScoringLPLPO_detail_btReloadClick()
{
    // sed_uuid is the key column; Tambah passes it, with sed_nama, to the approval entry.
    const QList<GridColumn> columns{GridColumn::key(u"sed_uuid"_s), GridColumn::number(u"No."_s, 30).fixedWidth(),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 250).fixedWidth(),
                                    GridColumn::data(u"JENIS"_s, u"jenis_nama"_s, 80).fixedWidth(),
                                    GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s, 80).fixedWidth(),
                                    GridColumn::data(u"STOK AWAL"_s, u"stok_awal"_s, 70).fixedWidth(),
                                    GridColumn::data(u"STOK MASUK"_s, u"stok_masuk"_s, 70).fixedWidth(),
                                    GridColumn::data(u"PERSEDIAAN"_s, u"persediaan"_s, 70).fixedWidth(),
                                    GridColumn::data(u"DISTRIBUSI"_s, u"distribusi"_s, 70).fixedWidth(),
                                    GridColumn::data(u"STOK SISA"_s, u"stok_sisa"_s, 70).fixedWidth(),
                                    GridColumn::data(u"STOK OPTIMAL"_s, u"stok_optimal"_s, 80).fixedWidth(),
                                    GridColumn::data(u"PERMINTAAN"_s, u"permintaan"_s, 80).fixedWidth(),
                                    // the approved total of the line, from the server
                                    GridColumn::data(u"PERSETUJUAN"_s, u"persetujuan"_s, 80).fixedWidth()};
    // Fills the lines grid and its counter from the server call. The call takes the LPLPO's uuid
    // and whether only lines with a filled request are wanted.
    ListKit::showResult(
        ctx, cScoringLPLPO_detail_sgData, cScoringLPLPO_detail_lbJumlah,
        ctx.dm->open(calls::lplpo_detail_tampildata(header_.uuid, cScoringLPLPO_detail_cbPermintaan->isChecked())),
        columns);
}

void ScoringLplpoDetailCard::cScoringLPLPO_detail_btReloadPersetujuanClick()
{
    ListKit::showResult(ctx, cScoringLPLPO_detail_sgPersetujuan, cScoringLPLPO_detail_lbJumlahPersetujuan,
                        ctx.dm->open(calls::scoring_persetujuan_tampildata(header_.uuid)), persetujuanColumns(),
                        u"Jumlah Data : "_s);
    // Leaves the reload button unchecked, as Tambah and Hapus also do for theirs.
    cScoringLPLPO_detail_btReloadPersetujuan->setChecked(false);
}

QString ScoringLplpoDetailCard::freshStatus()
{
    QString status;
    // When the call yields nothing, status stays empty, and callers stop on that.
    if (const auto s = ctx.dm->open(calls::scoring_lplpo_cekstatus(header_.uuid)))
        status = *s;
    return status;
}

void ScoringLplpoDetailCard::cScoringLPLPO_detail_btTambahClick()
{
    // Unchecked first, so that every early return below leaves the button unchecked.
    cScoringLPLPO_detail_btTambah->setChecked(false);
    const QString status = freshStatus();
    if (status.isEmpty())
        return; // the read failed (shown) or the LPLPO is gone
    // Only status "1" allows adding; any other non-empty status gets the message and stops.
    if (status != u"1"_s) {
        ctx.messages->information(u"Data hanya bisa ditambah ketika masih berstatus DIAJUKAN!"_s);
        return;
    }
    auto* entry = ctx.nav->card<PersetujuanScoringCard>();
    // Without the entry card there is nothing to open, and the click does nothing.
    if (!entry)
        return;
    const StringGrid* g = cScoringLPLPO_detail_sgData;
    // Built from the selected line's PERMINTAAN column. For example, "Paracetamol", "100" and
    // "Tablet" give "Sediaan diminta : Paracetamol (100 Tablet)". It is empty when the grid has no
    // data row.
    const QString diminta = g->hasDataRow() ? u"Sediaan diminta : "_s + g->selectedField(u"sed_nama"_s) + u" ("_s
                                                  + g->selectedField(u"permintaan"_s) + u" "_s
                                                  + g->selectedField(u"satuan_nama"_s) + u")"_s
                                            : QString();
    // The callback passes on whether the entry saved, so showAgain reloads only after a save.
    entry->prepare(header_.uuid, {g->selectedField(u"sed_uuid"_s), g->selectedField(u"sed_nama"_s)}, diminta,
                   [this](bool saved) { showAgain(saved); });
}

void ScoringLplpoDetailCard::cScoringLPLPO_detail_btHapusClick()
{
    const StringGrid* g = cScoringLPLPO_detail_sgPersetujuan;
    // The checks run in order: a selected approval, a status read that succeeded, status "1", then
    // the user's confirmation. Each refusal unchecks the button before returning.
    if (!g->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa dihapus!"_s);
        cScoringLPLPO_detail_btHapus->setChecked(false);
        return;
    }
    const QString status = freshStatus();
    if (status.isEmpty()) {
        cScoringLPLPO_detail_btHapus->setChecked(false);
        return;
    }
    if (status != u"1"_s) {
        ctx.messages->information(u"Data hanya bisa dihapus ketika masih berstatus DIAJUKAN!"_s);
        cScoringLPLPO_detail_btHapus->setChecked(false);
        return;
    }
    if (ctx.messages->confirm(u"Hapus data transaksi dengan Nama Sediaan "_s + g->selectedField(u"sed_nama"_s)
                              + u" ?\r\r"_s + u"Catatan : Data akan dihapus permanen!"_s)) {
        // Deletes the approval named by the selected row's record_uuid, recorded with the session
        // user. A failed call returns at once and neither grid is reloaded.
        if (!ctx.dm->exec(calls::transaksi_detail_hapus(g->selectedField(u"record_uuid"_s), ctx.session.user_uuid),
                          CallTexts::remove()))
            return;
        ctx.messages->information(u"Data berhasil dihapus!"_s);
    }
    // Runs after a delete and also after a declined confirmation. Approvals reload first, then the
    // lines, whose PERSETUJUAN column carries the server's approved total and changes with the
    // approvals.
    cScoringLPLPO_detail_btReloadPersetujuanClick();
    cScoringLPLPO_detail_btReloadClick();
    cScoringLPLPO_detail_btHapus->setChecked(false);
}
