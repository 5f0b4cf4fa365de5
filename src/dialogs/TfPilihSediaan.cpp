/*
 * Builds the preparation and stock picker: a keyword box with Cari, a hidden 27-item alphabet bar,
 * a grid, Pilih and a scan catcher. Every load goes through load(), which runs a list call and may
 * filter its rows by the opener's kelompok or preparation. It then fills the grid with the columns
 * of one Layout and records that layout in layout_. btPilihClick reads the selected row through
 * the columns of that same layout, so the two must stay in step. choose creates the dialog, which
 * loads once already, then runs the opener's extra load and any scan, and shows the dialog only
 * when nothing has been picked yet.
 */
#include "dialogs/TfPilihSediaan.h"

#include "shell/AppContext.h"
#include "ui/StringGrid.h"
#include "data/Tdm.h"
#include "data/calls/Pilih.h"
#include "ui/Fonts.h"
#include "base/Messages.h"
#include "dialogs/ScanSediaan.h"
#include "ui/ScanCatcher.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

GridColumn fixed(const QString& heading, const QString& field, int width)
{
    return GridColumn::data(heading, field, width).fixedWidth();
}

// The rows of `all` that `keep` accepts.
ResultSet onlyRows(const ResultSet& all, const std::function<bool(int)>& keep)
{
    // The copy keeps the column names and their order. An input with no rows gives an empty set
    // that still has its columns.
    ResultSet some;
    some.setColumns(all.columnNames());
    for (int r = 0; r < all.rowCount(); ++r) {
        if (!keep(r))
            continue;
        QStringList cells;
        for (int c = 0; c < all.columnCount(); ++c)
            cells << all.value(r, c);
        some.appendRow(cells);
    }
    return some;
}

} // namespace

// Index 0 or below gives ">>", and 1 to 26 give the letters; for example, 3 gives 'A' + 2, which
// is "C".
QString TfPilihSediaan::itemCaption(int index)
{
    if (index <= 0)
        return u">>"_s;
    return QString(QChar(u'A' + (index - 1)));
}

// The order of the columns matters because PilihRow pairs them with the cells of the selected row.
// StockCari shows formatted amounts and also carries the raw jumlah_stok and nilai_perolehan as
// key columns. The bar layouts show the raw values. Empty has no columns.
QList<GridColumn> TfPilihSediaan::layoutColumns(Layout layout)
{
    const GridColumn key = GridColumn::key(u"sed_uuid"_s);
    const GridColumn no = GridColumn::number(u"No."_s, 30).fixedWidth();
    switch (layout) {
    case Layout::StockCari:
        return {key,
                no,
                fixed(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 270),
                fixed(u"BATCH"_s, u"sed_batch"_s, 110),
                fixed(u"KADALUARSA"_s, u"ed_formatted"_s, 90),
                fixed(u"HARGA @"_s, u"nilai_perolehan_formatted"_s, 80),
                fixed(u"JUMLAH"_s, u"jumlah_stok_formatted"_s, 80),
                fixed(u"HARGA TOTAL"_s, u"jumlah_nilai_stok"_s, 90),
                fixed(u"SUMBER DANA"_s, u"dana_nama"_s, 170),
                GridColumn::key(u"sed_sumberdana"_s),
                GridColumn::key(u"jumlah_stok"_s),
                GridColumn::key(u"nilai_perolehan"_s)};
    case Layout::StockBar:
    case Layout::UsageBar: {
        // The usage layout widens the name column from 270 to 350, narrows the expiry column from
        // 90 to 80, and spells out the JUMLAH heading.
        const bool usage = layout == Layout::UsageBar;
        return {key,
                no,
                fixed(u"NAMA SEDIAAN"_s, u"sed_nama"_s, usage ? 350 : 270),
                fixed(u"BATCH"_s, u"sed_batch"_s, 110),
                fixed(u"KADALUARSA"_s, u"ed_formatted"_s, usage ? 80 : 90),
                fixed(u"HARGA @"_s, u"nilai_perolehan"_s, 80),
                fixed(usage ? u"JUMLAH"_s : u"JML"_s, u"jumlah_stok"_s, 50),
                fixed(u"HARGA TOTAL"_s, u"jumlah_nilai_stok"_s, 90),
                fixed(u"SUMBER DANA"_s, u"dana_nama"_s, 100),
                GridColumn::key(u"sed_sumberdana"_s)};
    }
    case Layout::Preparation:
        return {key, no, fixed(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 350), fixed(u"JENIS"_s, u"jenis_nama"_s, 110),
                fixed(u"SATUAN"_s, u"satuan_nama"_s, 110)};
    case Layout::Empty:
        break;
    }
    return {};
}

TfPilihSediaan::TfPilihSediaan(AppContext& ctx, const SediaanList& list, QWidget* parent)
    : QDialog(parent), ctx(ctx), list_(list)
{
    setObjectName(u"TfPilihSediaan"_s);
    setWindowTitle(u"Pilih Sediaan"_s);

    pBG1 = new QWidget(this);
    pBG1->setObjectName(u"BG1"_s);
    BG1 = new QButtonGroup(this);
    auto* bar = new QHBoxLayout(pBG1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(1);
    // The button ids 0 to 26 match the indices of itemCaption, so idClicked hands BG1ButtonClicked
    // the index it needs.
    for (int i = 0; i <= 26; ++i) {
        auto* b = new QPushButton(itemCaption(i), pBG1);
        b->setAutoDefault(false);
        b->setFlat(true);
        BG1->addButton(b, i);
        bar->addWidget(b);
    }
    // The bar stays hidden, but choose still loads through it for openers that ask for the letter
    // load.
    pBG1->setVisible(false);

    edKeyword = new QLineEdit(this);
    edKeyword->setObjectName(u"edKeyword"_s);
    edKeyword->setFont(Fonts::make(u"Segoe UI"_s, 13));
    // The filter lets Enter and the arrow keys typed in the keyword box drive the search and the
    // grid.
    edKeyword->installEventFilter(this);
    btCari = new QPushButton(u"Cari Data"_s, this);
    btCari->setObjectName(u"btCari"_s);
    btCari->setAutoDefault(false);
    sgData = new StringGrid(this);
    sgData->setObjectName(u"sgData"_s);
    btPilih = new QPushButton(u"Pilih"_s, this);
    btPilih->setObjectName(u"btPilih"_s);
    btPilih->setAutoDefault(false);
    KosongkanGrid(sgData);

    auto* top = new QHBoxLayout;
    top->addWidget(edKeyword, 1);
    top->addWidget(btCari);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btPilih);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(pBG1);
    layout->addLayout(top);
    layout->addWidget(sgData, 1);
    layout->addLayout(bottom);

    connect(btCari, &QPushButton::clicked, this, &TfPilihSediaan::btCariClick);
    connect(btPilih, &QPushButton::clicked, this, &TfPilihSediaan::btPilihClick);
    connect(BG1, &QButtonGroup::idClicked, this, &TfPilihSediaan::BG1ButtonClicked);
    connect(sgData, &QAbstractItemView::doubleClicked, this, &TfPilihSediaan::sgDataDblClick);
    resize(974, 551);
    // The catcher is parented to the dialog; a scan caught while the dialog is open goes to
    // applyScan, and its result is ignored.
    connect(new ScanCatcher(this, ctx.messages), &ScanCatcher::scanned, this,
            [this](const gs1::Scan& scan) { applyScan(scan); });

    // This first load uses the empty keyword and lists either the stock or the catalogue,
    // depending on cariStock.
    btCariClick();
}

TfPilihSediaan::~TfPilihSediaan() = default;

std::optional<PilihRow> TfPilihSediaan::choose(AppContext& ctx, const SediaanList& list, QWidget* parent,
                                               const gs1::Scan* scan)
{
    // The QPointer becomes null if the dialog is destroyed during any of the steps below, so each
    // later step checks d before using it.
    QPointer<TfPilihSediaan> d(new TfPilihSediaan(ctx, list, parent));
    d->setWindowTitle(u"Pilih Sediaan"_s);
    centreDialog(d);
    if (list.load == SediaanList::Load::Letter) {
        // Index 1 is the item "A".
        d->BG1ButtonClicked(1);
    } else if (list.load == SediaanList::Load::Keyword) {
        d->edKeyword->clear();
        d->btCariClick();
    }
    if (d && scan)
        d->applyScan(*scan);
    // A scan that matches a single row sets chosen_ through btPilihClick, so the dialog returns
    // without being shown.
    if (d && !d->picked())
        d->exec();
    std::optional<PilihRow> row = d ? d->chosen() : std::nullopt;
    delete d.data();
    return row;
}

// The stock list of this opener: recalled batches only for a return or a
// write-off.
const Proc& TfPilihSediaan::stockProc() const
{
    return list_.withRecalled ? calls::P_pilihSediaan_unit_Now_retur : calls::P_pilihSediaan_unit_Now;
}

void TfPilihSediaan::btCariClick()
{
    const QString keyword = edKeyword->text();
    if (list_.cariStock)
        load(stockProc(), {{u"var_unit"_s, list_.unit}, {u"var_a"_s, keyword}}, Layout::StockCari);
    else
        load(calls::P_pilihSediaan, {{u"var_a"_s, keyword}}, Layout::Preparation);
}

void TfPilihSediaan::BG1ButtonClicked(int index)
{
    // The item's caption (">>" or a letter) is sent as the keyword var_a.
    const QString caption = itemCaption(index);
    switch (list_.bar) {
    case SediaanList::Bar::Stock:
        load(stockProc(), {{u"var_unit"_s, list_.unit}, {u"var_a"_s, caption}}, Layout::StockBar);
        break;
    case SediaanList::Bar::Usage:
        load(stockProc(), {{u"var_unit"_s, list_.unit}, {u"var_a"_s, caption}}, Layout::UsageBar);
        break;
    case SediaanList::Bar::Catalogue:
        load(calls::P_pilihSediaan, {{u"var_a"_s, caption}}, Layout::Preparation);
        break;
    }
}

void TfPilihSediaan::load(const Proc& proc, const Params& params, Layout layout)
{
    // Without a data module nothing loads, and the grid and layout_ keep their earlier state.
    if (!ctx.dm)
        return;
    const QList<GridColumn> columns = layoutColumns(layout);
    QStringList fields;
    // Only columns whose source is a field are requested from the call.
    for (const GridColumn& c : columns)
        if (c.source == GridColumn::Source::Field)
            fields << c.field;
    // Preparation is the only catalogue layout; every other layout passed here is a stock list.
    const bool stock = layout != Layout::Preparation;
    const bool byKelompok = stock && !list_.onlyKelompok.isEmpty();
    QString keyword;
    for (const auto& [name, value] : params)
        if (name == u"var_a"_s)
            keyword = value;
    // Bar loads always send a caption as var_a, so the preparation filter applies only to Cari
    // with an empty keyword. For example, item "A" with onlySediaan set lists the whole stock.
    const bool bySediaan = stock && !list_.onlySediaan.isEmpty() && keyword.isEmpty();
    // jenis_kelompok is requested so the filter can read it, even though no column shows it.
    if (byKelompok)
        fields << u"jenis_kelompok"_s;
    std::optional<ResultSet> result = ctx.dm->open(calls::Call{&proc, params}, {}, fields);
    if (!result)
        return;
    if (byKelompok || bySediaan)
        result = onlyRows(*result, [&](int r) {
            return (!byKelompok || result->value(r, u"jenis_kelompok"_s) == list_.onlyKelompok)
                   && (!bySediaan || result->value(r, u"sed_uuid"_s) == list_.onlySediaan);
        });
    const int count = result->rowCount();
    setWindowTitle(u"Pilih Data Sediaan | Jumlah data "_s + QString::number(count) + u" "_s);
    // Setting layout_ to Empty makes layoutColumns return no columns for a later Pilih, and makes
    // applyScan skip its search.
    if (count == 0) {
        // Nothing visible: two columns of width 0.
        sgData->clearCells();
        sgData->setColCount(2);
        sgData->setRowCount(1);
        sgData->setFixedRows(0);
        sgData->setFixedCols(1);
        sgData->setColWidths(0, 0);
        sgData->setColWidths(1, 0);
        layout_ = Layout::Empty;
        return;
    }
    GridLoadOptions options;
    options.font = GridLoadOptions::Font::Design;
    // A negative return ends the load: the title is already updated, but layout_ keeps its
    // previous value.
    if (loadGridFromResult(ctx, sgData, nullptr, std::make_shared<const ResultSet>(std::move(*result)), columns,
                           options)
        < 0)
        return;
    layout_ = layout;
    // A long funding source ("Program Kemenkes (Buffer Pusat)") is shown whole.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].field == u"dana_nama"_s) {
            const int needed = sgData->maxTextWidth(c) + 15;
            if (needed > sgData->ColWidths(c))
                sgData->setColWidths(c, needed);
        }
    }
}

void TfPilihSediaan::btPilihClick()
{
    const QStringList row = selectedGridRow(sgData);
    // With no row selected, the user is told and the dialog stays open.
    if (row.isEmpty()) {
        if (ctx.messages)
            ctx.messages->information(u"Tidak ada data yang bisa dipilih!"_s);
        return;
    }
    chosen_ = PilihRow(layoutColumns(layout_), row);
    accept();
}

bool TfPilihSediaan::applyScan(const gs1::Scan& scan)
{
    // Tell means the picker never offers to attach an unknown code.
    const auto sed = ScanSediaan::find(ctx, scan, ScanSediaan::Unknown::Tell, this);
    if (!sed)
        return false;
    edKeyword->setText(sed->sed_nama);
    // The list is a stock list when Cari lists stock or the bar is Stock or Usage.
    const bool stock = list_.cariStock || list_.bar != SediaanList::Bar::Catalogue;
    if (stock)
        load(calls::P_pilihSediaan_unit_Now, {{u"var_unit"_s, list_.unit}, {u"var_a"_s, sed->sed_nama}},
             list_.bar == SediaanList::Bar::Usage ? Layout::UsageBar : Layout::StockCari);
    else
        load(calls::P_pilihSediaan, {{u"var_a"_s, sed->sed_nama}}, Layout::Preparation);
    QList<int> rows;
    // The search starts at row 1. The batch must match only in a stock list and only when the scan
    // carries a batch.
    if (layout_ != Layout::Empty)
        for (int r = 1; r < sgData->RowCount(); ++r)
            if (sgData->cellByField(u"sed_uuid"_s, r) == sed->sed_uuid
                && (!stock || scan.batch.isEmpty() || sgData->cellByField(u"sed_batch"_s, r) == scan.batch))
                rows << r;
    if (rows.isEmpty()) {
        if (ctx.messages)
            ctx.messages->information(stock && !scan.batch.isEmpty() ? sed->sed_nama + u" batch "_s + scan.batch
                                                                           + u" tidak ada di stok unit ini."_s
                                                                     : sed->sed_nama + u" tidak ada di daftar ini."_s);
        return false;
    }
    // The first match is selected. With several matches, the user chooses among them.
    sgData->setRow(rows.first());
    // A single match is picked, which also closes the dialog.
    if (rows.size() == 1)
        btPilihClick();
    return true;
}

void TfPilihSediaan::sgDataDblClick()
{
    btPilihClick();
}

bool TfPilihSediaan::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edKeyword && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter runs Cari, and Up and Down move the grid row. All three keys are consumed, even
        // when the grid has no rows.
        const bool hasRows = sgData->hasDataRow();
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btCariClick();
            return true;
        case Qt::Key_Up:
            // The row is kept at 1 or above: Up on row 1 does nothing.
            if (hasRows && sgData->Row() - 1 >= 1)
                sgData->setRow(sgData->Row() - 1);
            return true;
        case Qt::Key_Down:
            // Down stops at the last row: on row RowCount() - 1 it does nothing.
            if (hasRows && sgData->Row() + 1 < sgData->RowCount())
                sgData->setRow(sgData->Row() + 1);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
