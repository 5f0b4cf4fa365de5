/*
 * Lists proposal transactions of one scoring kind within a date range and, for the selected one,
 * shows its lines, its approvals with their total, and a print panel. enter() sets the title, both
 * kinds and the current month, clears the signatories and loads. A master load cascades into the
 * lines and approvals, and each row click reloads both. The trans_status code steers the screen:
 * "2" shows the print panel, "2" and "3" disable approval editing, and Setujui and Tolak write "2"
 * and "3". Adding an approval opens PersetujuanVaksinCard for the UsulVaksin kind and
 * PersetujuanScoringCard otherwise. grandTotal_, memo 1 and the transaction kind are read by the
 * print menu the constructor builds.
 */
#include "screens/requests/ScoringPermintaanCard.h"

#include "ui/DateEdit.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "shell/AppContext.h"
#include "screens/Signatory.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"
#include "data/calls/Requests.h"
#include "data/calls/Transactions.h"
#include "reports/PrintOps.h"
#include "screens/requests/PersetujuanScoringCard.h"
#include "screens/requests/PersetujuanVaksinCard.h"
#include "screens/transactions/TransKinds.h"
#include "base/Messages.h"

#include <QCursor>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// "1.234.567" or "1.234,50" (the server's display text) as a number.
double angka(const QString& shown)
{
    QString t = shown;
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.toDouble();
}

} // namespace

ScoringPermintaanCard::ScoringPermintaanCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    // The two toolbars are stacked above the splitter: the date bar first, then the action bar.
    auto [top, bar] = buildToolbars();
    root->addLayout(top);
    root->addLayout(bar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(buildRequestsPane());
    split->addWidget(buildLinesPane());
    // Equal stretch factors, so extra width is split evenly between the two panes.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);

    // print_ is owned here, and the menu below is handed a reference to it, so it must exist
    // before pmVaksin is built.
    print_ = std::make_unique<reports::PrintOperations>(*ctx.dm, *ctx.messages, *ctx.reports);
    // The lambdas are read when printing: the selected master row's uuid, date and number,
    // grandTotal_, memo 1's text, and whether cTransMaster_jenis is VerifikasiUsulVaksin. They
    // must therefore track whatever is selected at that moment.
    pmVaksin = reports::pmVaksin(
        this, *print_,
        [this] {
            return reports::ScoringRow{cScoring_sgMaster->selectedField(u"trans_uuid"_s),
                                       cScoring_sgMaster->selectedField(u"tanggal_transaksi"_s),
                                       cScoring_sgMaster->selectedField(u"trans_no"_s)};
        },
        [this] { return grandTotal_; }, [this] { return cScoringPermintaan_mSpecimen1->toPlainText(); },
        [this] { return this->cTransMaster_jenis == TransKinds::VerifikasiUsulVaksin; });

    KosongkanGrid(cScoring_sgMaster);
    // The print panel stays hidden until a row with status "2" is selected.
    cScoringPermintaan_pSpecimen->setVisible(false);
    // With the master grid still empty, this disables both approval buttons.
    updateApprovalButtons();

    connect(dates_.load, &QPushButton::clicked, this, [this] { cScoring_btTampilDataClick(); });
    connect(cScoring_sgMaster, &QAbstractItemView::clicked, this, [this] { cScoring_sgMasterClick(); });
    connect(cScoring_btApprove, &QToolButton::clicked, this, [this] { cScoring_btApproveClick(); });
    connect(cScoring_btReject, &QToolButton::clicked, this, [this] { cScoring_btRejectClick(); });
    // Back only shows this card again.
    connect(PngSpeedButton12, &QToolButton::clicked, this, [this] { this->ctx.nav->showCard(this); });
    connect(cScoring_btReloadDetail, &QToolButton::clicked, this, [this] { cScoring_btReloadDetailClick(); });
    connect(cScoring_btReloadPersetujuan, &QToolButton::clicked, this, [this] { cScoring_btReloadPersetujuanClick(); });
    connect(cScoring_btTambahPersetujuan, &QToolButton::clicked, this, [this] { cScoring_btTambahPersetujuanClick(); });
    connect(cScoring_btHapusPersetujuan, &QToolButton::clicked, this, [this] { cScoring_btHapusPersetujuanClick(); });
    connect(cScoringPermintaan_btSpecimen1, &QToolButton::clicked, this,
            [this] { cScoringPermintaan_btSpecimen1Click(); });
    connect(cScoringPermintaan_btSpecimen2, &QToolButton::clicked, this,
            [this] { cScoringPermintaan_btSpecimen2Click(); });
    connect(PngSpeedButton15, &QToolButton::clicked, this, [this] { PngSpeedButton15Click(); });
}

// The date range with Tampilkan Data, and Setujui, Tolak and Back.
std::pair<QHBoxLayout*, QHBoxLayout*> ScoringPermintaanCard::buildToolbars()
{
    // dateBar returns the layout together with the from and to editors and the load button, which
    // the rest of the card uses.
    dates_ = ListKit::dateBar(this, u"Rentang Tanggal"_s, u"cScoring_dtAwal"_s, u"cScoring_dtAkhir"_s,
                              u"cScoring_btTampilData"_s);
    QHBoxLayout* top = dates_.layout;
    top->addStretch(1);

    auto* bar = new QHBoxLayout;
    cScoring_btApprove = ListKit::flatButton(this, u"cScoring_btApprove"_s, u" Setujui"_s);
    cScoring_btReject = ListKit::flatButton(this, u"cScoring_btReject"_s, u"Tolak"_s);
    PngSpeedButton12 = ListKit::flatButton(this, u"PngSpeedButton12"_s, u" Back"_s);
    bar->addWidget(cScoring_btApprove);
    bar->addWidget(cScoring_btReject);
    bar->addWidget(PngSpeedButton12);
    bar->addStretch(1);
    cScoring_lbJumlah = new QLabel(jumlahDataText(0), this);
    cScoring_lbJumlah->setObjectName(u"cScoring_lbJumlah"_s);
    bar->addWidget(cScoring_lbJumlah);

    return {top, bar};
}

// Left: the requests and the print panel.
QWidget* ScoringPermintaanCard::buildRequestsPane()
{
    auto* left = new QWidget(this);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    auto* leftTitle = new QLabel(u"    DATA TRANSAKSI USULAN"_s, left);
    leftBox->addWidget(leftTitle);
    cScoring_sgMaster = ListKit::listGrid(left, u"cScoring_sgMaster"_s);
    KosongkanGrid(cScoring_sgMaster);
    leftBox->addWidget(cScoring_sgMaster, 1);
    cScoringPermintaan_pSpecimen = new QGroupBox(u"Data untuk pencatakan"_s, left);
    cScoringPermintaan_pSpecimen->setObjectName(u"cScoringPermintaan_pSpecimen"_s);
    auto* ps = new QVBoxLayout(cScoringPermintaan_pSpecimen);
    auto* psBar = new QHBoxLayout;
    PngSpeedButton15 = ListKit::flatButton(cScoringPermintaan_pSpecimen, u"PngSpeedButton15"_s, u"Cetak"_s);
    cScoringPermintaan_btSpecimen1 =
        ListKit::flatButton(cScoringPermintaan_pSpecimen, u"cScoringPermintaan_btSpecimen1"_s, u"Pilih Pihak Ke-1"_s);
    cScoringPermintaan_btSpecimen2 =
        ListKit::flatButton(cScoringPermintaan_pSpecimen, u"cScoringPermintaan_btSpecimen2"_s, u"Pilih Pihak Ke-2"_s);
    psBar->addWidget(PngSpeedButton15);
    psBar->addWidget(cScoringPermintaan_btSpecimen1);
    psBar->addWidget(cScoringPermintaan_btSpecimen2);
    psBar->addStretch(1);
    ps->addLayout(psBar);
    auto* memos = new QHBoxLayout;
    cScoringPermintaan_mSpecimen1 = signatoryMemo(cScoringPermintaan_pSpecimen, u"cScoringPermintaan_mSpecimen1"_s);
    cScoringPermintaan_mSpecimen2 = signatoryMemo(cScoringPermintaan_pSpecimen, u"cScoringPermintaan_mSpecimen2"_s);
    memos->addWidget(cScoringPermintaan_mSpecimen1);
    memos->addWidget(cScoringPermintaan_mSpecimen2);
    ps->addLayout(memos);
    leftBox->addWidget(cScoringPermintaan_pSpecimen);

    return left;
}

// Right: the request's lines above its approvals and their total.
QWidget* ScoringPermintaanCard::buildLinesPane()
{
    auto* right = new QWidget(this);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    auto* detailBar = new QHBoxLayout;
    cScoring_pnDetail = new QLabel(right);
    cScoring_pnDetail->setObjectName(u"cScoring_pnDetail"_s);
    cScoring_btReloadDetail = ListKit::flatButton(right, u"cScoring_btReloadDetail"_s, u" Reload Data"_s);
    detailBar->addWidget(cScoring_pnDetail, 1);
    detailBar->addWidget(cScoring_btReloadDetail);
    rightBox->addLayout(detailBar);
    cScoring_sgDetail = ListKit::listGrid(right, u"cScoring_sgDetail"_s);
    KosongkanGrid(cScoring_sgDetail);
    rightBox->addWidget(cScoring_sgDetail, 1);
    cScoring_pnPersetujuan = new QLabel(right);
    cScoring_pnPersetujuan->setObjectName(u"cScoring_pnPersetujuan"_s);
    rightBox->addWidget(cScoring_pnPersetujuan);
    auto* apBar = new QHBoxLayout;
    cScoring_btTambahPersetujuan = ListKit::flatButton(right, u"cScoring_btTambahPersetujuan"_s, u"Tambah"_s);
    cScoring_btHapusPersetujuan = ListKit::flatButton(right, u"cScoring_btHapusPersetujuan"_s, u"Hapus"_s);
    cScoring_btReloadPersetujuan = ListKit::flatButton(right, u"cScoring_btReloadPersetujuan"_s, u" Reload Data"_s);
    apBar->addWidget(cScoring_btTambahPersetujuan);
    apBar->addWidget(cScoring_btHapusPersetujuan);
    apBar->addWidget(cScoring_btReloadPersetujuan);
    apBar->addStretch(1);
    rightBox->addLayout(apBar);
    cScoring_sgPersetujuan = ListKit::listGrid(right, u"cScoring_sgPersetujuan"_s);
    KosongkanGrid(cScoring_sgPersetujuan);
    rightBox->addWidget(cScoring_sgPersetujuan, 1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(u"     Total Nominal"_s, right));
    cScoring_edGrandTotalPersetujuan = new QSpinBox(right);
    cScoring_edGrandTotalPersetujuan->setObjectName(u"cScoring_edGrandTotalPersetujuan"_s);
    cScoring_edGrandTotalPersetujuan->setReadOnly(true);
    cScoring_edGrandTotalPersetujuan->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The upper bound is the largest int; the total is clamped to it before setValue.
    cScoring_edGrandTotalPersetujuan->setRange(0, 2147483647);
    cScoring_edGrandTotalPersetujuan->setGroupSeparatorShown(true);
    // The Indonesian locale groups digits with dots, so 2500000 shows as "2.500.000", the same
    // form angka reads back.
    cScoring_edGrandTotalPersetujuan->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    cScoring_edGrandTotalPersetujuan->setMinimumWidth(140);
    total->addWidget(cScoring_edGrandTotalPersetujuan);
    rightBox->addLayout(total);

    return right;
}

ScoringPermintaanCard::~ScoringPermintaanCard() = default;

void ScoringPermintaanCard::enter(const MenuEntry& entry)
{
    // title_ is kept, because the approval callbacks restore the header from it when control
    // returns here.
    title_ = entry.title;
    ctx.nav->setHeader(title_);
    // cTransMaster_jenis picks the print variant, while cScoring_jenis goes to the master query
    // and chooses the Tambah path.
    cTransMaster_jenis = entry.mode;
    cScoring_jenis = entry.scoringMode;
    ListKit::setCurrentMonth(dates_);
    // Signatories from an earlier visit are dropped before any document can be printed.
    clearSpecimens();
    cScoring_btTampilDataClick();
    ctx.nav->showCard(this);
}

void ScoringPermintaanCard::cScoring_btTampilDataClick()
{
    // Both dates must pass; accept reports a problem through the message service, and the load
    // stops.
    if (!dates_.from->accept(*ctx.messages) || !dates_.to->accept(*ctx.messages))
        return;
    cScoring_sgDetail->setFontSize(ctx.GridFontSize);
    cScoring_sgPersetujuan->setFontSize(ctx.GridFontSize);
    const QList<GridColumn> columns{GridColumn::key(u"trans_uuid"_s),
                                    GridColumn::number(u"No."_s, 30).fixedWidth(),
                                    GridColumn::data(u"TANGGAL"_s, u"tanggal_transaksi"_s, 70).fixedWidth(),
                                    GridColumn::data(u"NOMOR TRANSAKSI"_s, u"trans_no"_s, 120).fixedWidth(),
                                    GridColumn::data(u"NAMA UNIT"_s, u"unit_nama"_s, 230).fixedWidth(),
                                    GridColumn::data(u"STATUS"_s, u"trans_status_keterangan"_s, 120).fixedWidth(),
                                    GridColumn::key(u"trans_status"_s)};
    // The range runs from 00:00:01 of the first day to 23:59:59 of the last day, so the whole of
    // both end days is included.
    const int rows =
        ListKit::showResult(ctx, cScoring_sgMaster, cScoring_lbJumlah,
                            ctx.dm->open(calls::scoring_master_tampildata(
                                cScoring_jenis, QString(), dates_.from->date().toString(u"yyyy-MM-dd 00:00:01"_s),
                                dates_.to->date().toString(u"yyyy-MM-dd 23:59:59"_s))),
                            columns);
    // A negative count from showResult stops here, leaving the lines and approvals as they were.
    if (rows < 0)
        return;
    // The dependent grids reload for whatever master row is now selected.
    cScoring_btReloadDetailClick();
    cScoring_btReloadPersetujuanClick();
}

QString ScoringPermintaanCard::selectedStatus() const
{
    return cScoring_sgMaster->selectedField(u"trans_status"_s);
}

void ScoringPermintaanCard::cScoring_btReloadDetailClick()
{
    // Panel visibility follows the selected status on every detail reload, including the one after
    // a master load.
    cScoringPermintaan_pSpecimen->setVisible(selectedStatus() == u"2"_s);
    const QList<GridColumn> columns{GridColumn::key(u"transd_uuid"_s),
                                    GridColumn::number(u"No."_s, 30).fixedWidth(),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 200).fixedWidth(),
                                    GridColumn::data(u"JUMLAH"_s, u"sed_qty"_s, 70).fixedWidth(),
                                    GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s, 120).fixedWidth(),
                                    GridColumn::key(u"sed_uuid"_s)};
    ListKit::showResult(
        ctx, cScoring_sgDetail, cScoring_pnDetail,
        ctx.dm->open(calls::scoring_detail_tampildata(cScoring_sgMaster->selectedField(u"trans_uuid"_s))), columns,
        u"    DATA DETAIL TRANSAKSI, JUMLAH DATA : "_s);
}

void ScoringPermintaanCard::cScoring_btReloadPersetujuanClick()
{
    const QList<GridColumn> columns{GridColumn::key(u"record_uuid"_s),
                                    GridColumn::number(u"No."_s, 30).fixedWidth(),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 200).fixedWidth(),
                                    GridColumn::data(u"JUMLAH"_s, u"sed_qty"_s, 70).fixedWidth(),
                                    GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s, 90).fixedWidth(),
                                    GridColumn::data(u"BATCH"_s, u"sed_batch"_s, 90).fixedWidth(),
                                    GridColumn::data(u"HARGA SATUAN"_s, u"sed_hargaperolehan"_s, 90).fixedWidth(),
                                    GridColumn::data(u"HARGA TOTAL"_s, u"harga_total"_s, 90).fixedWidth(),
                                    GridColumn::data(u"EXPIRED DATE"_s, u"sed_ed"_s, 80).fixedWidth()};
    // Opened separately from showResult, so the total can be taken from the result before it is
    // moved into the grid.
    auto result =
        ctx.dm->open(calls::scoring_persetujuan_tampildata(cScoring_sgMaster->selectedField(u"trans_uuid"_s)));
    if (result) {
        // the total of this request's approvals; 0 without approvals, so no
        // other request's amount stays behind for the minutes
        grandTotal_ = result->rowCount() > 0 ? angka(result->value(result->rowCount() - 1, u"harga_grandtotal"_s)) : 0;
        // The spin box holds an int, so the double is clamped and the fraction dropped: 1234.5
        // shows as 1234. grandTotal_ keeps the full value for printing.
        cScoring_edGrandTotalPersetujuan->setValue(int(qMin(grandTotal_, 2147483647.0)));
    }
    ListKit::showResult(ctx, cScoring_sgPersetujuan, cScoring_pnPersetujuan, std::move(result), columns,
                        u"    DATA PERSETUJUAN, JUMLAH DATA : "_s);
    // Refreshed after the approvals grid is filled, because Hapus is enabled only when that grid
    // has a data row.
    updateApprovalButtons();
}

void ScoringPermintaanCard::updateApprovalButtons()
{
    // A selected row with status "1" enables Tambah, and Hapus too if approvals exist. Status "2"
    // or "3", or no row at all, disables both.
    const bool open = cScoring_sgMaster->hasDataRow() && selectedStatus() != u"2"_s && selectedStatus() != u"3"_s;
    cScoring_btTambahPersetujuan->setEnabled(open);
    cScoring_btHapusPersetujuan->setEnabled(open && cScoring_sgPersetujuan->hasDataRow());
}

void ScoringPermintaanCard::cScoring_sgMasterClick()
{
    cScoring_btReloadDetailClick();
    cScoring_btReloadPersetujuanClick();
    // A status "2" row shows the panel and clears the signatories, so parties picked for another
    // request do not carry over to this one.
    if (selectedStatus() == u"2"_s) {
        cScoringPermintaan_pSpecimen->setVisible(true);
        clearSpecimens();
    } else {
        cScoringPermintaan_pSpecimen->setVisible(false);
    }
}

void ScoringPermintaanCard::clearSpecimens()
{
    // The memos and the parties the documents print go together: a new
    // document starts without the last one's signatories.
    cScoringPermintaan_mSpecimen1->clear();
    cScoringPermintaan_mSpecimen2->clear();
    DocumentVariables& d = ctx.doc;
    // The comma operator clears all four fields of each party in one statement.
    d.nip1.clear(), d.nama1.clear(), d.jabatan1.clear(), d.unit1.clear();
    d.nip2.clear(), d.nama2.clear(), d.jabatan2.clear(), d.unit2.clear();
}

void ScoringPermintaanCard::ubahStatus(const QString& question, const QString& index)
{
    // The checks run in order: a selected request, then the user's confirmation, then the status
    // write. Nothing changes unless all three succeed.
    if (!cScoring_sgMaster->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diproses!"_s);
        return;
    }
    if (!ctx.messages->confirm(question))
        return;
    if (!ctx.dm->exec(calls::trans_master_updatestatus(cScoring_sgMaster->selectedField(u"trans_uuid"_s), index,
                                                       ctx.session.user_uuid)))
        return;
    // A successful write reloads the whole list, which in turn reloads the lines and approvals.
    cScoring_btTampilDataClick();
}

void ScoringPermintaanCard::cScoring_btApproveClick()
{
    ubahStatus(u"Setujui transaksi usulan ini ?"_s, u"2"_s);
}

void ScoringPermintaanCard::cScoring_btRejectClick()
{
    ubahStatus(u"Tolak transaksi usulan ini ?"_s, u"3"_s);
}

void ScoringPermintaanCard::cScoring_btTambahPersetujuanClick()
{
    // Returns when updateApprovalButtons has disabled the button.
    if (!cScoring_btTambahPersetujuan->isEnabled())
        return;
    // The branch follows cScoring_jenis, the kind used for the master query, not the print kind.
    if (cScoring_jenis == TransKinds::UsulVaksin) {
        tambahPersetujuanVaksin();
        return;
    }
    auto* entry = ctx.nav->card<PersetujuanScoringCard>();
    if (!entry)
        return;
    const StringGrid* g = cScoring_sgDetail;
    // Built from the line's JUMLAH column; for example, "BCG", "200" and "Vial" give "Sediaan
    // diminta : BCG (200 Vial)". It is empty without a data row.
    const QString diminta = g->hasDataRow() ? u"Sediaan diminta : "_s + g->selectedField(u"sed_nama"_s) + u" ("_s
                                                  + g->selectedField(u"sed_qty"_s) + u" "_s
                                                  + g->selectedField(u"satuan_nama"_s) + u")"_s
                                            : QString();
    // The callback reloads approvals only after a save, then restores the header title and shows
    // this card.
    entry->prepare(cScoring_sgMaster->selectedField(u"trans_uuid"_s),
                   {g->selectedField(u"sed_uuid"_s), g->selectedField(u"sed_nama"_s)}, diminta, [this](bool saved) {
                       if (saved)
                           cScoring_btReloadPersetujuanClick();
                       ctx.nav->setHeader(title_);
                       ctx.nav->showCard(this);
                   });
}

void ScoringPermintaanCard::tambahPersetujuanVaksin()
{
    // A vaccine is approved against the requested line selected, with what
    // is approved of that vaccine already.
    const StringGrid* g = cScoring_sgDetail;
    // Unlike the general path, a vaccine approval needs a selected requested line.
    if (!g->hasDataRow()) {
        ctx.messages->information(u"Pilih dulu vaksin yang diminta!"_s);
        return;
    }
    auto* entry = ctx.nav->card<PersetujuanVaksinCard>();
    if (!entry)
        return;
    PersetujuanVaksinCard::Line line;
    line.requestUuid = cScoring_sgMaster->selectedField(u"trans_uuid"_s);
    line.nomor = cScoring_sgMaster->selectedField(u"trans_no"_s);
    line.unit = cScoring_sgMaster->selectedField(u"unit_nama"_s);
    line.vaksin = g->selectedField(u"sed_nama"_s);
    // The requested quantity goes through angka and is truncated to a whole number; "1.000" gives
    // 1000.
    line.diminta = qint64(angka(g->selectedField(u"sed_qty"_s)));
    line.satuan = g->selectedField(u"satuan_nama"_s);
    // Adds the JUMLAH of every approval row whose sed_nama matches the vaccine, ignoring case. For
    // example, rows "BCG" 200 and "bcg" 50 add 250 for the vaccine "BCG".
    if (cScoring_sgPersetujuan->hasDataRow())
        for (int r = cScoring_sgPersetujuan->FixedRows(); r < cScoring_sgPersetujuan->RowCount(); ++r)
            if (cScoring_sgPersetujuan->cellByField(u"sed_nama"_s, r).compare(line.vaksin, Qt::CaseInsensitive) == 0)
                line.disetujui += qint64(angka(cScoring_sgPersetujuan->cellByField(u"sed_qty"_s, r)));
    entry->prepare(line, [this](bool saved) {
        if (saved)
            cScoring_btReloadPersetujuanClick();
        ctx.nav->setHeader(title_);
        ctx.nav->showCard(this);
    });
}

void ScoringPermintaanCard::cScoring_btHapusPersetujuanClick()
{
    // Returns unless Hapus is enabled and an approval row is selected.
    if (!cScoring_btHapusPersetujuan->isEnabled() || !cScoring_sgPersetujuan->hasDataRow())
        return;
    if (ctx.messages->confirm(u"Hapus persetujuan untuk sediaan "_s
                              + cScoring_sgPersetujuan->selectedField(u"sed_nama"_s) + u" ?\r\r"_s + u"Catatan : "_s
                              + u"\r"_s + u"Data akan dihapus permanen."_s)) {
        // Deletes by the selected approval's record_uuid; a failed call returns without reloading.
        if (!ctx.dm->exec(calls::scoring_persetujuan_hapus(cScoring_sgPersetujuan->selectedField(u"record_uuid"_s))))
            return;
        ctx.messages->information(u"Data berhasil dihapus!"_s);
    }
    // Runs after a delete and after a declined confirmation, and refreshes the total and the
    // buttons along with the grid.
    cScoring_btReloadPersetujuanClick();
}

void ScoringPermintaanCard::cScoringPermintaan_btSpecimen1Click()
{
    // Slot 1 goes with memo 1, whose text the print menu reads.
    pickSignatory(ctx, 1, cScoringPermintaan_mSpecimen1, this, u"Pilih Specimen 1"_s);
}

void ScoringPermintaanCard::cScoringPermintaan_btSpecimen2Click()
{
    pickSignatory(ctx, 2, cScoringPermintaan_mSpecimen2, this, u"Pilih Specimen 2"_s);
}

void ScoringPermintaanCard::PngSpeedButton15Click()
{
    // Opens the print menu at the mouse position.
    pmVaksin->popup(QCursor::pos());
}
