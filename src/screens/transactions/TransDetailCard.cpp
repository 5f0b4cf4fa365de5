/*
 * Shows one transaction header with its lines, and its approvals beside or below them when the
 * header is a request with status "2". open stores the kind, header and back action, decides which
 * buttons and fields apply, then reloads the grids and shows the card; reopen repeats this for the
 * same header. Add, change and delete first ask the server for the header's current status through
 * mayEditLines. They then hand over to the line editor TransKinds picks for the kind, passing a
 * LineEditorDone callback that brings control back here. Each of those three handlers releases the
 * toolbar through a scope guard on every exit path.
 */
#include "screens/transactions/TransDetailCard.h"

#include "dialogs/TfRiwayat.h"
#include "shell/AppContext.h"
#include "data/calls/Transactions.h"
#include "data/Tdm.h"
#include "screens/transactions/CmTransDetailBonObatCard.h"
#include "screens/transactions/CmTransDetailCard.h"
#include "screens/transactions/CmTransDetailTransferCard.h"
#include "screens/transactions/TransDetailLayouts.h"
#include "screens/transactions/TransKinds.h"
#include "screens/transactions/TransStatus.h"
#include "base/Messages.h"
#include "ui/StringGrid.h"

#include <QFormLayout>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A centred, bold, white title on a filled background at least 26 px high; autoFillBackground is
// needed for the palette's Window colour to be painted at all.
QLabel* titlePanel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x2F, 0x55, 0x8C));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumHeight(26);
    return l;
}

// Both grids start with 100-px columns and 38-px rows; the grid loader sets the real column widths
// on each load.
StringGrid* detailGrid(QWidget* parent, const QString& name)
{
    auto* g = new StringGrid(parent);
    g->setObjectName(name);
    g->setDefaultColWidth(100);
    g->setDefaultRowHeight(38);
    return g;
}

} // namespace

TransDetailCard::TransDetailCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->addLayout(buildHeader());

    // Splitter index 0 is the lines pane and 1 the approvals pane; the stretch factors give any
    // spare width to the approvals. The approvals pane starts hidden, and only open shows it.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter_ = splitter;
    buildLinesPane(splitter);
    buildApprovalsPane(splitter);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    cTransDetail_lyRight->setVisible(false);
    root->addWidget(splitter, 1);

    KosongkanGrid(sgTransDetail);
    KosongkanGrid(sgTransPersetujuan);

    connect(cTransDetail_btBack, &QPushButton::clicked, this, [this] { cTransDetail_btBackClick(); });
    connect(cTransDetail_btReload, &QToolButton::clicked, this, [this] { cTransDetail_btReloadClick(); });
    connect(cTransDetail_btTambah, &QToolButton::clicked, this, [this] { cTransDetail_btTambahClick(); });
    connect(cTransDetail_btUbah, &QToolButton::clicked, this, [this] { cTransDetail_btUbahClick(); });
    connect(cTransDetail_btHapus, &QToolButton::clicked, this, [this] { cTransDetail_btHapusClick(); });
    connect(cTransDetail_btReloadPersetujuan, &QPushButton::clicked, this,
            [this] { cTransDetail_btReloadPersetujuanClick(); });
}

// Back, and the header the lines belong to.
QHBoxLayout* TransDetailCard::buildHeader()
{
    auto* top = new QHBoxLayout;
    cTransDetail_btBack = new QPushButton(u" Back"_s, this);
    cTransDetail_btBack->setObjectName(u"cTransDetail_btBack"_s);
    cTransDetail_btBack->setAutoDefault(false);
    cTransDetail_btBack->setMinimumSize(90, 30);
    top->addWidget(cTransDetail_btBack, 0, Qt::AlignTop);
    // The history button reads trans_uuid and nomor through a lambda when clicked, so it always
    // uses the header of the latest open rather than the empty one present at construction.
    top->addWidget(TfRiwayat::button(ctx, this, u"cTransDetail_btRiwayat"_s,
                                     [this] { return std::pair(header_.trans_uuid, header_.nomor); }),
                   0, Qt::AlignTop);
    top->addSpacing(16);

    auto value = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        // Header values are labels with mouse-selectable text, so the number or note can be copied
        // but not edited.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    auto* left = new QFormLayout;
    left->setVerticalSpacing(2);
    cTransDetail_dtTanggal = value(u"cTransDetail_dtTanggal"_s);
    cTransDetail_edNomor = value(u"cTransDetail_edNomor"_s);
    cTransDetail_edKeterangan = value(u"cTransDetail_edKeterangan"_s);
    left->addRow(u"Tanggal Transaksi"_s, cTransDetail_dtTanggal);
    left->addRow(u"Nomor Transaksi"_s, cTransDetail_edNomor);
    left->addRow(u"Keterangan"_s, cTransDetail_edKeterangan);
    auto* right = new QFormLayout;
    right->setVerticalSpacing(2);
    // The counterpart caption is a member because open changes its text to "Tujuan" for some
    // kinds.
    cTransDetail_lbSumberDana = new QLabel(u"Sumber Dana"_s, this);
    cTransDetail_lbSumberDana->setObjectName(u"cTransDetail_lbSumberDana"_s);
    cTransDetail_edSumberDana = value(u"cTransDetail_edSumberDana"_s);
    cTransDetail_lbNominal = new QLabel(u"Total nominal"_s, this);
    cTransDetail_lbNominal->setObjectName(u"cTransDetail_lbNominal"_s);
    cTransDetail_edNominal = value(u"cTransDetail_edNominal"_s);
    right->addRow(cTransDetail_lbSumberDana, cTransDetail_edSumberDana);
    right->addRow(cTransDetail_lbNominal, cTransDetail_edNominal);
    top->addLayout(left, 1);
    top->addSpacing(24);
    top->addLayout(right, 1);
    return top;
}

// The lines of the header with their toolbar.
void TransDetailCard::buildLinesPane(QSplitter* splitter)
{
    cTransDetail_lyLeft = new QWidget(splitter);
    cTransDetail_lyLeft->setObjectName(u"cTransDetail_lyLeft"_s);
    auto* lv = new QVBoxLayout(cTransDetail_lyLeft);
    lv->setContentsMargins(0, 0, 0, 0);
    cTransDetail_pDetail = titlePanel(cTransDetail_lyLeft, u"cTransDetail_pDetail"_s);
    lv->addWidget(cTransDetail_pDetail);
    auto* bar = new QHBoxLayout;
    // All six tool buttons are made through toolbar_, so LepasTombol_cTransDetail can release them
    // together. Detail and Cetak are created but hidden and never added to the bar.
    cTransDetail_btReload = toolbar_.add(cTransDetail_lyLeft, u"cTransDetail_btReload"_s, u"Reload"_s);
    cTransDetail_btTambah = toolbar_.add(cTransDetail_lyLeft, u"cTransDetail_btTambah"_s, u"Tambah"_s);
    cTransDetail_btUbah = toolbar_.add(cTransDetail_lyLeft, u"cTransDetail_btUbah"_s, u"Ubah"_s);
    cTransDetail_btHapus = toolbar_.add(cTransDetail_lyLeft, u"cTransDetail_btHapus"_s, u"Hapus"_s);
    cTransDetail_btDetail = toolbar_.add(cTransDetail_lyLeft, u"cTransDetail_btDetail"_s, u"Detail"_s);
    cTransDetail_btCetak = toolbar_.add(cTransDetail_lyLeft, u"cTransDetail_btCetak"_s, u"Cetak"_s);
    cTransDetail_btDetail->setVisible(false);
    cTransDetail_btCetak->setVisible(false);
    for (QToolButton* b : {cTransDetail_btReload, cTransDetail_btTambah, cTransDetail_btUbah, cTransDetail_btHapus})
        bar->addWidget(b);
    bar->addStretch(1);
    // This count label is handed to the grid loader on each lines reload.
    cTransDetail_lbJumlah = new QLabel(u"Jumlah data : 0"_s, cTransDetail_lyLeft);
    cTransDetail_lbJumlah->setObjectName(u"cTransDetail_lbJumlah"_s);
    bar->addWidget(cTransDetail_lbJumlah);
    lv->addLayout(bar);
    sgTransDetail = detailGrid(cTransDetail_lyLeft, u"sgTransDetail"_s);
    lv->addWidget(sgTransDetail, 1);
}

// The approvals of a request line, shown beside the lines.
void TransDetailCard::buildApprovalsPane(QSplitter* splitter)
{
    cTransDetail_lyRight = new QWidget(splitter);
    cTransDetail_lyRight->setObjectName(u"cTransDetail_lyRight"_s);
    auto* rv = new QVBoxLayout(cTransDetail_lyRight);
    rv->setContentsMargins(0, 0, 0, 0);
    cTransDetail_pPersetujuan = titlePanel(cTransDetail_lyRight, u"cTransDetail_pPersetujuan"_s);
    rv->addWidget(cTransDetail_pPersetujuan);
    auto* rbar = new QHBoxLayout;
    cTransDetail_btReloadPersetujuan = new QPushButton(u"Reload"_s, cTransDetail_lyRight);
    cTransDetail_btReloadPersetujuan->setObjectName(u"cTransDetail_btReloadPersetujuan"_s);
    cTransDetail_btReloadPersetujuan->setAutoDefault(false);
    rbar->addWidget(cTransDetail_btReloadPersetujuan);
    rbar->addStretch(1);
    // The approvals reload passes no label to the loader, so it sets this count itself.
    cTransPersetujuan_lbJumlah = new QLabel(u"Jumlah Data : 0"_s, cTransDetail_lyRight);
    cTransPersetujuan_lbJumlah->setObjectName(u"cTransPersetujuan_lbJumlah"_s);
    rbar->addWidget(cTransPersetujuan_lbJumlah);
    rv->addLayout(rbar);
    sgTransPersetujuan = detailGrid(cTransDetail_lyRight, u"sgTransPersetujuan"_s);
    rv->addWidget(sgTransPersetujuan, 1);
}

void TransDetailCard::open(const QString& kind, const Header& header, std::function<void()> back)
{
    kind_ = kind;
    header_ = header;
    back_ = std::move(back);
    const QString& status = header.trans_status;
    // Only status "0" (DRAFT) enables add, change and delete. This only sets what the buttons
    // allow on screen; mayEditLines asks the server again on each click.
    const bool draft = status == u"0"_s;
    cTransDetail_btTambah->setEnabled(draft);
    cTransDetail_btUbah->setEnabled(draft);
    cTransDetail_btHapus->setEnabled(draft);

    cTransDetail_dtTanggal->setText(header.tanggal);
    cTransDetail_edNomor->setText(header.nomor);
    cTransDetail_edKeterangan->setText(header.keterangan);
    cTransDetail_edSumberDana->setText(header.counterpart);
    // "Tujuan" for AlokasiKeluar and UsulRetur, "Sumber Dana" for every other kind.
    cTransDetail_lbSumberDana->setText(
        kind == TransKinds::AlokasiKeluar || kind == TransKinds::UsulRetur ? u"Tujuan"_s : u"Sumber Dana"_s);
    const bool request = TransKinds::isRequest(kind);
    // Request kinds hide the counterpart and total rows entirely. The casts give the initializer
    // list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(cTransDetail_lbSumberDana), static_cast<QWidget*>(cTransDetail_edSumberDana),
          static_cast<QWidget*>(cTransDetail_lbNominal), static_cast<QWidget*>(cTransDetail_edNominal)})
        w->setVisible(!request);

    // The approvals pane appears only for a request with status "2". A request with status "1",
    // for example, gets the title "DATA RINCIAN SEDIAAN", an empty right title and a hidden right
    // pane.
    const bool approvals = request && status == u"2"_s;
    if (request) {
        cTransDetail_pDetail->setText(approvals ? u"DATA USULAN"_s : u"DATA RINCIAN SEDIAAN"_s);
        cTransDetail_pPersetujuan->setText(approvals ? u"DATA PERSETUJUAN"_s : QString());
    } else {
        cTransDetail_pDetail->setText(u"DATA DETAIL TRANSAKSI"_s);
        cTransDetail_pPersetujuan->clear();
    }
    cTransDetail_lyRight->setVisible(approvals);
    // Approvals are loaded before the lines, so both grids have their columns by the time
    // shareWidth measures them.
    if (approvals)
        cTransDetail_btReloadPersetujuanClick();

    // Lines of these kinds are added and deleted, never changed.
    if (TransKinds::linesUnchangeable(kind))
        cTransDetail_btUbah->setEnabled(false);

    // shareWidth runs after both reloads because it sums the column widths those loads set.
    cTransDetail_btReloadClick();
    if (approvals)
        shareWidth();
    // The card is shown last, once every field and grid has been filled.
    ctx.nav->showCard(this);
}

namespace {
// Width cap in pixels for the supplier and producer columns of the lines grid.
constexpr int kPartyWidth = 200;
}

void TransDetailCard::shareWidth()
{
    // Side by side when both grids show every column so: the request lines
    // the width their columns need, the approvals the rest. Otherwise (a
    // narrow screen) the approvals go below the lines, each the whole width.
    auto needed = [](const StringGrid* g) {
        // Needed width is twice the frame, the scrollbar's hint width and a 24-px margin, plus
        // every column width. For example, lines needing 600 and approvals 500 with a 5-px handle
        // fit a 1200-px splitter (1105 ≤ 1200), giving sizes 600 and 600; a 1000-px splitter goes
        // vertical instead.
        int n = g->frameWidth() * 2 + g->verticalScrollBar()->sizeHint().width() + 24;
        for (int c = 0; c < g->ColCount(); ++c)
            n += g->ColWidths(c);
        return n;
    };
    const int left = needed(sgTransDetail);
    const int right = needed(sgTransPersetujuan);
    const int total = splitter_->width();
    if (left + right + splitter_->handleWidth() <= total) {
        splitter_->setOrientation(Qt::Horizontal);
        // The approvals get everything left over, not just their own need.
        splitter_->setSizes({left, total - left});
    } else {
        splitter_->setOrientation(Qt::Vertical);
        const int height = splitter_->height();
        // Halving with a remainder makes the two sizes add up exactly, e.g. a height of 701 gives
        // 350 and 351.
        splitter_->setSizes({height / 2, height - height / 2});
    }
}

void TransDetailCard::resizeEvent(QResizeEvent* event)
{
    Card::resizeEvent(event);
    // isVisibleTo checks the pane relative to this card, so the split is redone only while
    // approvals belong on screen, even if the card itself is hidden at that moment.
    if (cTransDetail_lyRight->isVisibleTo(this))
        shareWidth();
}

void TransDetailCard::cTransDetail_btReloadClick()
{
    sgTransDetail->setFontSize(ctx.GridFontSize);
    // If the call fails, nothing on the screen is changed.
    auto result = ctx.dm->open(calls::transaksi_detail_tampildata(header_.trans_uuid));
    if (!result)
        return;
    // One shared result serves both the grid load and the total read further down.
    auto shared = std::make_shared<const ResultSet>(std::move(*result));
    const int rows =
        loadGridFromResult(ctx, sgTransDetail, cTransDetail_lbJumlah, shared, TransDetailLayouts::lines(kind_));
    // A negative count from the loader means the load failed; the total is left as it was.
    if (rows < 0)
        return;
    // With no lines, two zero-width columns blank the grid and the total shows "Rp. 0,-".
    if (rows == 0) {
        sgTransDetail->setColCount(2);
        sgTransDetail->setColWidths(0, 0);
        sgTransDetail->setColWidths(1, 0);
        cTransDetail_edNominal->setText(u"Rp. 0,-"_s);
        LepasTombol_cTransDetail();
        return;
    }
    // The first two columns, the key columns transd_uuid and sed_uuid in every lines layout, stay
    // fixed while scrolling.
    sgTransDetail->setFixedCols(2);
    // A long supplier or producer name is cut rather than pushing the
    // columns after it (expiry) off the screen.
    const QList<GridColumn> columns = TransDetailLayouts::lines(kind_);
    // The loop is bounded by both the layout and the grid's column count, so a mismatch between
    // the two never reads past either.
    for (int c = 0; c < columns.size() && c < sgTransDetail->ColCount(); ++c)
        if ((columns[c].field == u"pbf_nama"_s || columns[c].field == u"prcp_nama"_s)
            && sgTransDetail->ColWidths(c) > kPartyWidth)
            sgTransDetail->setColWidths(c, kPartyWidth);
    // Only row 0's jumlah_nominal is read, trimmed, and wrapped, e.g. " 1.250.000" becomes "Rp.
    // 1.250.000,-".
    cTransDetail_edNominal->setText(u"Rp. "_s + shared->value(0, u"jumlah_nominal"_s).trimmed() + u",-"_s);
    LepasTombol_cTransDetail();
}

void TransDetailCard::cTransDetail_btReloadPersetujuanClick()
{
    sgTransPersetujuan->setFontSize(ctx.GridFontSize);
    auto result = ctx.dm->open(calls::scoring_persetujuan_tampildata(header_.trans_uuid));
    if (!result)
        return;
    auto shared = std::make_shared<const ResultSet>(std::move(*result));
    const int rows = loadGridFromResult(ctx, sgTransPersetujuan, nullptr, shared, TransDetailLayouts::approvals());
    // The count changes only when the load did not fail.
    if (rows >= 0)
        cTransPersetujuan_lbJumlah->setText(u"Jumlah Data : "_s + QString::number(rows));
}

bool TransDetailCard::mayEditLines(const QString& verb, bool needsLine)
{
    // A missing selected line is reported without asking the server at all.
    if (needsLine && !sgTransDetail->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa "_s + verb + u"!"_s);
        return false;
    }
    // The header may have been submitted meanwhile: ask the server now. A
    // failed read (shown) stops here rather than trust an older answer.
    const auto status = TransStatus::trans_master_cekstatus(ctx, header_.trans_uuid);
    if (!status)
        return false;
    // Any status other than "0", such as "1" or "2", refuses the edit with a message naming the
    // verb.
    if (*status != u"0"_s) {
        ctx.messages->information(u"Data hanya bisa "_s + verb + u" ketika masih berstatus DRAFT!"_s);
        return false;
    }
    return true;
}

void TransDetailCard::cTransDetail_btTambahClick()
{
    // The guard releases the toolbar on every return, including the refusals just below.
    const auto release = qScopeGuard([this] { LepasTombol_cTransDetail(); });
    if (!mayEditLines(u"ditambah"_s, false))
        return;
    // The editor follows the kind. After a save, the Masuk editor reopens this whole screen, while
    // Transfer and BonObat only reload the lines; None, or an editor card that nav cannot find,
    // does nothing.
    switch (TransKinds::lineEditor(kind_)) {
    case TransKinds::LineEditor::Masuk:
        if (auto* e = ctx.nav->card<CmTransDetailCard>())
            e->prepareAdd(kind_, header_, lineEditorDone(true));
        break;
    case TransKinds::LineEditor::Transfer:
        if (auto* e = ctx.nav->card<CmTransDetailTransferCard>())
            e->prepareAdd(kind_, header_, lineEditorDone(false));
        break;
    case TransKinds::LineEditor::BonObat:
        if (auto* e = ctx.nav->card<CmTransDetailBonObatCard>())
            e->prepareAdd(kind_, header_, lineEditorDone(false));
        break;
    case TransKinds::LineEditor::None:
        break;
    }
}

void TransDetailCard::cTransDetail_btUbahClick()
{
    const auto release = qScopeGuard([this] { LepasTombol_cTransDetail(); });
    // Changing a line is only offered through the Masuk editor; other kinds return silently once
    // the status check passes.
    if (!mayEditLines(u"diubah"_s, true) || TransKinds::lineEditor(kind_) != TransKinds::LineEditor::Masuk)
        return;
    // The selected line is fetched fresh from the server by its transd_uuid; a failed or empty
    // result stops here.
    const auto r = ctx.dm->open(calls::transaksi_detail_ambildata(sgTransDetail->selectedField(u"transd_uuid"_s)));
    if (!r || r->rowCount() == 0)
        return;
    CmTransDetailCard::LineRecord line;
    // Every column of the first row is copied into the record under its own name.
    for (const QString& c : r->columnNames())
        line.insert(c, r->value(0, c));
    if (auto* e = ctx.nav->card<CmTransDetailCard>())
        e->prepareChange(kind_, header_, line, lineEditorDone(true));
}

void TransDetailCard::cTransDetail_btHapusClick()
{
    const auto release = qScopeGuard([this] { LepasTombol_cTransDetail(); });
    if (!mayEditLines(u"dihapus"_s, true))
        return;
    // The question names the selected preparation and adds the permanent-delete note after two
    // "\r" breaks.
    const QString question = u"Hapus data transaksi dengan Nama Sediaan "_s
                             + sgTransDetail->selectedField(u"sed_nama"_s) + u" ?"_s + u"\r\r"_s
                             + u"Catatan : Data akan dihapus permanen!"_s;
    if (ctx.messages->confirm(question)) {
        // A failed delete returns without reloading. A declined confirmation skips the delete but
        // still reloads the lines.
        if (!ctx.dm->exec(
                calls::transaksi_detail_hapus(sgTransDetail->selectedField(u"transd_uuid"_s), ctx.session.user_uuid),
                CallTexts::remove()))
            return;
        ctx.messages->information(u"Data berhasil dihapus!"_s);
    }
    cTransDetail_btReloadClick();
}

void TransDetailCard::cTransDetail_btBackClick()
{
    // back_ stays empty until the first open; until then Back does nothing.
    if (back_)
        back_();
}

LineEditorDone TransDetailCard::lineEditorDone(bool reopenAfterSave)
{
    // A save that asks for a reopen reruns the full open, which reloads both panes and shows the
    // card. A plain save reloads only the lines. Batal (saved false) just shows this card again
    // with no reload. The callback captures this card, so the card must outlive the editor holding
    // it.
    return [this, reopenAfterSave](bool saved) {
        if (saved && reopenAfterSave) {
            reopen();
            return;
        }
        if (saved)
            cTransDetail_btReloadClick();
        ctx.nav->showCard(this);
    };
}

void TransDetailCard::LepasTombol_cTransDetail()
{
    // Called after each successful lines reload and by the guards of add, change and delete.
    toolbar_.release();
}
