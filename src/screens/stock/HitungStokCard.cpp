/*
 * Runs the stock counts (opname) of the session's unit: it lists them, starts one, records counted
 * quantities line by line, finishes or cancels a count, and prints the minutes of a finished one.
 * loadList fills the count chooser and calls loadHitung, which reads the chosen entry into
 * hitung_uuid, hitung_status, hitung_nomor and hitung_tanggal, fetches its lines into lines_, and
 * then calls showLines and setButtons. Each successful server change ends in loadList, so the view
 * always shows what is stored. Status 0 is open, 1 finished, 2 cancelled and -1 none, and only
 * status 0 accepts input. A line is chosen by double-click or Enter on the grid, a typed batch
 * code, or a GS1 scan, which sets sed_ and batch_ and moves focus to the quantity; batches missing
 * from the sheet go to CmHitungStokCard, which hands control back through a callback.
 */
#include "screens/stock/HitungStokCard.h"

#include "base/Messages.h"
#include "data/Formats.h"
#include "data/calls/Opname.h"
#include "dialogs/ScanSediaan.h"
#include "reports/Reports.h"
#include "reports/Terbilang.h"
#include "screens/Signatory.h"
#include "screens/stock/CmHitungStokCard.h"
#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/FormUi.h"
#include "ui/GridLoader.h"
#include "ui/KeyFilter.h"
#include "ui/ListKit.h"
#include "ui/ScanCatcher.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared message for every action that needs an open count.
const QString kTidakAdaHitung = u"Tidak ada penghitungan stok yang terbuka!"_s;

// An amount in words as the minutes write it; nothing at all is "Nol".
QString words(qint64 amount)
{
    // Terbilang receives the absolute value, so the sign is lost: -1500 and 1500 give the same
    // words, and the caller adds "Minus" where the sign matters.
    const QString w = reports::Terbilang(QString::number(qAbs(amount))).trimmed();
    return w.isEmpty() ? u"Nol"_s : w;
}

QString rp(qint64 amount)
{
    // The amount goes to Formats::groupedWhole as its plain decimal text, including any minus
    // sign.
    return u"Rp "_s + Formats::groupedWhole(QString::number(amount));
}

// The rows of `rs` in the order of `less` (row indices compared).
std::shared_ptr<const ResultSet> sorted(const ResultSet& rs, const std::function<bool(int, int)>& less)
{
    // An index permutation is sorted instead of the rows, so `less` compares original row numbers;
    // stable_sort keeps rows that compare equal in their server order.
    std::vector<int> order(size_t(rs.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    // A new set is built so lines_ keeps the server order, which ringkas and the printed minutes
    // rely on.
    auto out = std::make_shared<ResultSet>();
    out->setColumns(rs.columnNames());
    out->reserveRows(rs.rowCount());
    for (int r : order) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.value(r, c);
        out->appendRow(cells);
    }
    return out;
}

} // namespace

HitungStokCard::HitungStokCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cHitungStok_cbHitung = new QComboBox(this);
    cHitungStok_cbHitung->setObjectName(u"cHitungStok_cbHitung"_s);
    cHitungStok_cbHitung->setMinimumWidth(380);
    cHitungStok_lbInfo = new QLabel(this);
    cHitungStok_lbInfo->setObjectName(u"cHitungStok_lbInfo"_s);
    QFont bold = cHitungStok_lbInfo->font();
    bold.setBold(true);
    cHitungStok_lbInfo->setFont(bold);
    cHitungStok_btMulai = FormUi::button(this, u"cHitungStok_btMulai"_s, u"Mulai Hitung"_s);
    cHitungStok_btMuat = FormUi::button(this, u"cHitungStok_btMuat"_s, u"Muat Ulang (F5)"_s);
    cHitungStok_btSelesai = FormUi::button(this, u"cHitungStok_btSelesai"_s, u"Selesai Hitung"_s);
    cHitungStok_btBatal = FormUi::button(this, u"cHitungStok_btBatal"_s, u"Batalkan Hitung"_s);

    cHitungStok_cbUrut = new QComboBox(this);
    cHitungStok_cbUrut->setObjectName(u"cHitungStok_cbUrut"_s);
    cHitungStok_cbUrut->addItems({u"Nama Sediaan"_s, u"Jenis, lalu Nama"_s});
    // The blind option hides system quantities only while the count is open, because showLines
    // also requires status 0.
    cHitungStok_cbButa = new QCheckBox(u"Hitung buta (jumlah sistem disembunyikan sampai selesai)"_s, this);
    cHitungStok_cbButa->setObjectName(u"cHitungStok_cbButa"_s);
    cHitungStok_lbProgres = new QLabel(this);
    cHitungStok_lbProgres->setObjectName(u"cHitungStok_lbProgres"_s);
    cHitungStok_lbProgres->setFont(bold);

    cHitungStok_edKode = FormUi::lineEdit(this, u"cHitungStok_edKode"_s);
    cHitungStok_edKode->setPlaceholderText(u"ketik atau pindai batch, Enter"_s);
    cHitungStok_edJumlah = FormUi::lineEdit(this, u"cHitungStok_edJumlah"_s, Qt::AlignRight, 120);
    KeyFilter::install(cHitungStok_edJumlah, u"0123456789.,"_s);
    cHitungStok_btSimpan = FormUi::button(this, u"cHitungStok_btSimpan"_s, u"Simpan Jumlah"_s);
    cHitungStok_btTemuan = FormUi::button(this, u"cHitungStok_btTemuan"_s, u"Batch Temuan"_s);

    sgHitungStok = ListKit::listGrid(this, u"sgHitungStok"_s);
    // Columns are fixed in place.
    sgHitungStok->horizontalHeader()->setSectionsMovable(false);
    // The filter lets Enter on the grid choose a line (see eventFilter).
    sgHitungStok->installEventFilter(this);

    cHitungStok_lbSelisih = new QLabel(this);
    cHitungStok_lbSelisih->setObjectName(u"cHitungStok_lbSelisih"_s);
    cHitungStok_btPilihSpecimen1 = FormUi::button(this, u"cHitungStok_btPilihSpecimen1"_s, u"Penandatangan 1"_s);
    cHitungStok_mSpecimen1 = signatoryMemo(this, u"cHitungStok_mSpecimen1"_s);
    cHitungStok_btPilihSpecimen2 = FormUi::button(this, u"cHitungStok_btPilihSpecimen2"_s, u"Penandatangan 2"_s);
    cHitungStok_mSpecimen2 = signatoryMemo(this, u"cHitungStok_mSpecimen2"_s);
    cHitungStok_btCetak = FormUi::button(this, u"cHitungStok_btCetak"_s, u"Cetak BA Stok Opname"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"Penghitungan"_s, this));
    top->addWidget(cHitungStok_cbHitung);
    top->addWidget(cHitungStok_btMulai);
    top->addWidget(cHitungStok_btMuat);
    top->addWidget(cHitungStok_btSelesai);
    top->addWidget(cHitungStok_btBatal);
    top->addStretch(1);
    auto* options = new QHBoxLayout;
    options->addWidget(cHitungStok_lbInfo);
    options->addStretch(1);
    options->addWidget(new QLabel(u"Urutan"_s, this));
    options->addWidget(cHitungStok_cbUrut);
    options->addWidget(cHitungStok_cbButa);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(u"Batch / Kode"_s, this));
    entry->addWidget(cHitungStok_edKode);
    entry->addWidget(new QLabel(u"Jumlah Hitung"_s, this));
    entry->addWidget(cHitungStok_edJumlah);
    entry->addWidget(cHitungStok_btSimpan);
    entry->addWidget(cHitungStok_btTemuan);
    entry->addStretch(1);
    entry->addWidget(cHitungStok_lbProgres);
    auto* print = new QGridLayout;
    print->addWidget(cHitungStok_lbSelisih, 0, 0, 1, 5);
    print->addWidget(cHitungStok_btPilihSpecimen1, 1, 0, Qt::AlignTop);
    print->addWidget(cHitungStok_mSpecimen1, 1, 1);
    print->addWidget(cHitungStok_btPilihSpecimen2, 1, 2, Qt::AlignTop);
    print->addWidget(cHitungStok_mSpecimen2, 1, 3);
    print->addWidget(cHitungStok_btCetak, 1, 4, Qt::AlignTop);
    print->setColumnStretch(1, 1);
    print->setColumnStretch(3, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(top);
    column->addLayout(options);
    column->addLayout(entry);
    column->addWidget(sgHitungStok, 1);
    column->addLayout(print);

    connect(cHitungStok_btMulai, &QPushButton::clicked, this, [this] { cHitungStok_btMulaiClick(); });
    connect(cHitungStok_btMuat, &QPushButton::clicked, this, [this] { cHitungStok_btMuatClick(); });
    connect(cHitungStok_btSelesai, &QPushButton::clicked, this, [this] { cHitungStok_btSelesaiClick(); });
    connect(cHitungStok_btBatal, &QPushButton::clicked, this, [this] { cHitungStok_btBatalClick(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so loadList calls
    // loadHitung itself and the lines are not loaded twice.
    connect(cHitungStok_cbHitung, &QComboBox::activated, this, [this] { loadHitung(); });
    // Changing the order or the blind option only rebuilds the grid from lines_; it makes no
    // server call.
    connect(cHitungStok_cbUrut, &QComboBox::currentIndexChanged, this, [this] { showLines(); });
    connect(cHitungStok_cbButa, &QCheckBox::toggled, this, [this] { showLines(); });
    connect(cHitungStok_edKode, &QLineEdit::returnPressed, this, [this] { cHitungStok_edKodeReturn(); });
    connect(cHitungStok_edJumlah, &QLineEdit::returnPressed, this, [this] { cHitungStok_btSimpanClick(); });
    connect(cHitungStok_btSimpan, &QPushButton::clicked, this, [this] { cHitungStok_btSimpanClick(); });
    connect(cHitungStok_btTemuan, &QPushButton::clicked, this, [this] { cHitungStok_btTemuanClick(); });
    connect(sgHitungStok, &QAbstractItemView::doubleClicked, this, [this] { lineChosen(); });
    connect(cHitungStok_btPilihSpecimen1, &QPushButton::clicked, this, [this] { cHitungStok_btPilihSpecimen1Click(); });
    connect(cHitungStok_btPilihSpecimen2, &QPushButton::clicked, this, [this] { cHitungStok_btPilihSpecimen2Click(); });
    connect(cHitungStok_btCetak, &QPushButton::clicked, this, [this] { cHitungStok_btCetakClick(); });
    // Each scan the catcher decodes on this card goes to applyScan.
    connect(new ScanCatcher(this, ctx.messages), &ScanCatcher::scanned, this,
            [this](const gs1::Scan& scan) { applyScan(scan); });
    // Run once here so the controls match hitung_status before any count is loaded.
    setButtons();
}

void HitungStokCard::enter(const MenuEntry& entry)
{
    // The header is the menu title followed by the unit name in upper case.
    ctx.nav->setHeader(entry.title + ctx.session.unit_nama.toUpper());
    // With an empty keep, loadList picks the first open count, or else the first one listed.
    loadList(QString());
    ctx.nav->showCard(this);
    cHitungStok_edKode->setFocus();
}

bool HitungStokCard::functionKey(int key)
{
    // Only F5 is handled; returning false leaves other keys to the caller.
    if (key != Qt::Key_F5)
        return false;
    cHitungStok_btMuatClick();
    return true;
}

// Enter on a line of the sheet: its quantity is typed next.
bool HitungStokCard::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return or Enter on the grid is taken and consumed; everything else follows the default
    // path.
    if (watched == sgHitungStok && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lineChosen();
            return true;
        }
    }
    return Card::eventFilter(watched, event);
}

void HitungStokCard::loadList(const QString& keep)
{
    // When the call fails, the chooser and the loaded lines stay as they were.
    auto r = ctx.dm->open(calls::opname_hitung_tampildata(ctx.session.unit_uuid));
    if (!r)
        return;
    cHitungStok_cbHitung->clear();
    int chosen = -1;
    for (int i = 0; i < r->rowCount(); ++i) {
        const QString uuid = r->value(i, u"hitung_uuid"_s);
        // The item data is a QStringList of uuid, status, number, start date and formatted start;
        // loadHitung reads it by these positions, so the two must stay in step.
        cHitungStok_cbHitung->addItem(r->value(i, u"hitung_nomor"_s) + u"  ("_s
                                          + r->value(i, u"hitung_status_formatted"_s) + u", "_s
                                          + r->value(i, u"mulai_formatted"_s) + u")"_s,
                                      QStringList{uuid, r->value(i, u"hitung_status"_s), r->value(i, u"hitung_nomor"_s),
                                                  r->value(i, u"tanggal_mulai"_s), r->value(i, u"mulai_formatted"_s)});
        // An entry whose uuid equals keep always wins. With an empty keep, the first open entry
        // wins, and the chosen < 0 test stops later open ones from replacing it: statuses 1, 0, 0
        // choose index 1.
        if (uuid == keep || (keep.isEmpty() && chosen < 0 && r->value(i, u"hitung_status"_s) == u"0"_s))
            chosen = i;
    }
    // When nothing matches, including a keep uuid that is no longer listed, the first entry is
    // used; an empty list gives -1, so loadHitung finds no data.
    cHitungStok_cbHitung->setCurrentIndex(chosen >= 0 ? chosen : (r->rowCount() > 0 ? 0 : -1));
    loadHitung();
}

void HitungStokCard::loadHitung()
{
    // With no current item the list is empty, so every field comes out as an empty string and the
    // status is -1.
    const QStringList h = cHitungStok_cbHitung->currentData().toStringList();
    hitung_uuid = h.value(0);
    hitung_status = h.isEmpty() ? -1 : h.value(1).toInt();
    hitung_nomor = h.value(2);
    hitung_tanggal = h.value(3);
    // Cleared first, so a failed detail call leaves an empty grid rather than the lines of the
    // count shown before.
    lines_.reset();
    if (!hitung_uuid.isEmpty()) {
        auto r = ctx.dm->open(calls::opname_hitung_detail(hitung_uuid));
        if (r)
            lines_ = std::make_shared<const ResultSet>(std::move(*r));
    }
    // For statuses 0 to 2, the matching label prefix is joined with the formatted start; a status
    // past 2 gives an empty prefix through QStringList::value.
    if (hitung_status < 0)
        cHitungStok_lbInfo->setText(u"Belum ada penghitungan stok. Tekan \"Mulai Hitung\"."_s);
    else
        cHitungStok_lbInfo->setText(QStringList{u"Penghitungan DIBUKA sejak "_s, u"Penghitungan SELESAI, dimulai "_s,
                                                u"Penghitungan DIBATALKAN, dimulai "_s}
                                        .value(hitung_status)
                                    + h.value(4));
    // The chosen line is dropped, so Simpan cannot write to a line of the count shown before.
    sed_.clear();
    batch_.clear();
    cHitungStok_edJumlah->clear();
    showLines();
    setButtons();
}

// A line with an empty jumlah_hitung counts as not yet counted. A counted line with a nonzero
// selisih falls on the short or surplus side by the sign of its quantity, and both its quantity
// and its value are added as absolute numbers. For example, selisih -3 with nilai_selisih -4500
// adds 3 to kurangQty and 4500 to kurangNilai.
HitungStokCard::Ringkasan HitungStokCard::ringkas(const ResultSet& lines)
{
    Ringkasan s;
    for (int i = 0; i < lines.rowCount(); ++i) {
        if (lines.value(i, u"jumlah_hitung"_s).isEmpty()) {
            ++s.belum;
            continue;
        }
        ++s.terhitung;
        const qint64 d = lines.value(i, u"selisih"_s).toLongLong();
        const qint64 v = lines.value(i, u"nilai_selisih"_s).toLongLong();
        if (d == 0)
            continue;
        ++s.selisihBaris;
        (d < 0 ? s.kurangQty : s.lebihQty) += qAbs(d);
        (d < 0 ? s.kurangNilai : s.lebihNilai) += qAbs(v);
    }
    return s;
}

void HitungStokCard::showLines()
{
    // Blind only while the count is open, so a finished count always shows the system and
    // difference columns.
    const bool buta = hitung_status == 0 && cHitungStok_cbButa->isChecked();
    QList<GridColumn> cols = {GridColumn::key(u"hb_uuid"_s),
                              GridColumn::number(u"No."_s),
                              GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
                              GridColumn::data(u"JENIS"_s, u"jenis_nama"_s),
                              GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s),
                              GridColumn::data(u"BATCH"_s, u"sed_batch"_s),
                              GridColumn::data(u"KADALUARSA"_s, u"expired"_s)};
    if (!buta)
        cols << GridColumn::data(u"JUMLAH SISTEM"_s, u"jumlah_snapshot"_s)
             << GridColumn::data(u"MUTASI SEJAK MULAI"_s, u"mutasi"_s);
    cols << GridColumn::data(u"JUMLAH HITUNG"_s, u"jumlah_hitung"_s);
    if (!buta)
        cols << GridColumn::data(u"SELISIH"_s, u"selisih"_s)
             << GridColumn::data(u"NILAI SELISIH"_s, u"nilai_selisih"_s);
    // sed_uuid is kept among the columns so that selectLine, lineChosen and applyScan can read it
    // by field name.
    cols << GridColumn::key(u"sed_uuid"_s);

    if (!lines_) {
        KosongkanGrid(sgHitungStok);
        cHitungStok_lbProgres->clear();
        cHitungStok_lbSelisih->clear();
        return;
    }
    // rows shares lines_ unless the second order (type, then name) is chosen.
    auto rows = lines_;
    if (cHitungStok_cbUrut->currentIndex() == 1) {
        const ResultSet& rs = *lines_;
        rows = sorted(rs, [&rs](int a, int b) {
            // Lines are compared by type, then name, then batch, in locale-aware order.
            for (const QString& c : {u"jenis_nama"_s, u"sed_nama"_s, u"sed_batch"_s}) {
                const int cmp = QString::localeAwareCompare(rs.value(a, c), rs.value(b, c));
                if (cmp != 0)
                    return cmp < 0;
            }
            return false;
        });
    }
    // The chosen line is taken before the grid reloads and selected again afterwards, so a re-sort
    // or a blind toggle keeps the cursor on it.
    const QString keepSed = sed_, keepBatch = batch_;
    loadGridFromResult(ctx, sgHitungStok, nullptr, rows, cols);
    if (!keepSed.isEmpty())
        selectLine(keepSed, keepBatch);

    // The totals always come from every line of lines_, whatever the sort order.
    const Ringkasan s = ringkas(*lines_);
    // For example, "Terhitung : 12 / 40" means 12 of the 40 lines have a count.
    cHitungStok_lbProgres->setText(u"Terhitung : %1 / %2"_s.arg(s.terhitung).arg(lines_->rowCount()));
    if (buta)
        cHitungStok_lbSelisih->setText(u"Hitung buta: selisih ditampilkan setelah penghitungan selesai."_s);
    else
        cHitungStok_lbSelisih->setText(u"Selisih : %1 baris; kurang %2 (%3), lebih %4 (%5)"_s.arg(s.selisihBaris)
                                           .arg(s.kurangQty)
                                           .arg(rp(s.kurangNilai))
                                           .arg(s.lebihQty)
                                           .arg(rp(s.lebihNilai)));
}

void HitungStokCard::setButtons()
{
    // Input controls work only for an open count, Mulai only when none is open, and Cetak only for
    // a finished count; statuses 2 and -1 leave just Mulai enabled.
    const bool open = hitung_status == 0;
    cHitungStok_btMulai->setEnabled(!open);
    for (QWidget* w : {static_cast<QWidget*>(cHitungStok_btSelesai), static_cast<QWidget*>(cHitungStok_btBatal),
                       static_cast<QWidget*>(cHitungStok_edKode), static_cast<QWidget*>(cHitungStok_edJumlah),
                       static_cast<QWidget*>(cHitungStok_btSimpan), static_cast<QWidget*>(cHitungStok_btTemuan)})
        w->setEnabled(open);
    cHitungStok_btCetak->setEnabled(hitung_status == 1);
}

void HitungStokCard::selectLine(const QString& sed, const QString& batch)
{
    // This grid loop and the others here start at row 1 and run only while the grid reports a data
    // row.
    for (int r = 1; r < sgHitungStok->RowCount() && sgHitungStok->hasDataRow(); ++r)
        if (sgHitungStok->cellByField(u"sed_uuid"_s, r) == sed
            && sgHitungStok->cellByField(u"sed_batch"_s, r) == batch) {
            // The first line matching both preparation and batch is selected; with no match, the
            // selection is left alone.
            sgHitungStok->setRow(r);
            return;
        }
}

// The selected line gets the quantity field.
void HitungStokCard::lineChosen()
{
    // Needs an open count and a selected row.
    if (hitung_status != 0 || sgHitungStok->selectedRow() < 0)
        return;
    sed_ = sgHitungStok->selectedField(u"sed_uuid"_s);
    batch_ = sgHitungStok->selectedField(u"sed_batch"_s);
    cHitungStok_edKode->setText(batch_);
    // The line's current count is prefilled and selected, so typing replaces it.
    cHitungStok_edJumlah->setText(sgHitungStok->selectedField(u"jumlah_hitung"_s));
    cHitungStok_edJumlah->selectAll();
    cHitungStok_edJumlah->setFocus();
}

void HitungStokCard::cHitungStok_btMulaiClick()
{
    if (hitung_status == 0) {
        ctx.messages->information(u"Penghitungan stok masih terbuka!"_s);
        return;
    }
    if (!ctx.messages->confirm(
            u"Mulai penghitungan stok %1 sekarang? Stok saat ini dicatat sebagai jumlah sistem."_s.arg(
                ctx.session.unit_nama)))
        return;
    // The call returns the new count's uuid, which loadList uses to select that count.
    const auto h =
        ctx.dm->open(calls::opname_hitung_mulai(ctx.session.unit_uuid, ctx.session.user_uuid), CallTexts::save());
    if (!h)
        return;
    loadList(*h);
    cHitungStok_edKode->setFocus();
}

void HitungStokCard::cHitungStok_btMuatClick()
{
    loadList(hitung_uuid);
}

// A batch code typed (or a scanner without GS1 codes): its line of the sheet.
void HitungStokCard::cHitungStok_edKodeReturn()
{
    const QString kode = cHitungStok_edKode->text().trimmed();
    // Ignored when no count is open or the code is empty.
    if (hitung_status != 0 || kode.isEmpty())
        return;
    QList<int> found;
    // Batch codes are matched case-insensitively against every line, so one code can hit several
    // preparations.
    for (int r = 1; sgHitungStok->hasDataRow() && r < sgHitungStok->RowCount(); ++r)
        if (sgHitungStok->cellByField(u"sed_batch"_s, r).compare(kode, Qt::CaseInsensitive) == 0)
            found << r;
    if (found.isEmpty()) {
        ctx.messages->information(u"Batch %1 tidak ada di lembar hitung. Tambahkan sebagai batch temuan."_s.arg(kode));
        cHitungStok_edKode->selectAll();
        return;
    }
    if (found.size() > 1) {
        // the same code of several preparations: the user picks the line
        sgHitungStok->setRow(found.first());
        sgHitungStok->setFocus();
        ctx.messages->information(
            u"Batch %1 ada pada %2 sediaan: pilih barisnya lalu tekan Enter."_s.arg(kode).arg(found.size()));
        return;
    }
    // A single match is chosen at once, and focus moves to the quantity.
    sgHitungStok->setRow(found.first());
    lineChosen();
}

void HitungStokCard::cHitungStok_btSimpanClick()
{
    if (hitung_status != 0)
        return;
    if (sed_.isEmpty()) {
        ctx.messages->warning(u"Pilih dulu baris yang dihitung!"_s);
        cHitungStok_edKode->setFocus();
        return;
    }
    const Formats::Amount a = Formats::readWhole(cHitungStok_edJumlah->text(), 8);
    // Only whole numbers from 0 to 10,000,000 pass, and a.canonical is what gets sent, not the
    // typed text.
    if (!a.ok() || a.value > 10000000) {
        ctx.messages->warning(u"Jumlah hitung harus bilangan bulat dari 0 sampai 10.000.000!"_s);
        cHitungStok_edJumlah->setFocus();
        return;
    }
    if (!ctx.dm->exec(calls::opname_hitung_isi(hitung_uuid, sed_, batch_, a.canonical, ctx.session.user_uuid),
                      CallTexts::save()))
        return;
    // These are copied because loadList runs loadHitung, which clears sed_ and batch_; selectLine
    // then returns the cursor to the line just saved.
    const QString sed = sed_, batch = batch_;
    loadList(hitung_uuid);
    selectLine(sed, batch);
    // The code field is cleared for the next line, while loadHitung has already cleared the
    // quantity.
    cHitungStok_edKode->clear();
    cHitungStok_edKode->setFocus();
}

void HitungStokCard::cHitungStok_btTemuanClick()
{
    if (hitung_status != 0)
        return;
    // With no editor card available, nothing happens.
    auto* editor = ctx.nav->card<CmHitungStokCard>();
    if (!editor)
        return;
    // An empty Awal starts the editor without a preparation, so its focus goes to the chooser. On
    // return, the list reloads only after a save, and in both cases this card comes back with
    // focus on the code.
    editor->prepareAdd(hitung_uuid, {}, [this](bool saved) {
        if (saved)
            loadList(hitung_uuid);
        ctx.nav->showCard(this);
        cHitungStok_edKode->setFocus();
    });
    ctx.nav->showCard(editor);
}

void HitungStokCard::applyScan(const gs1::Scan& scan)
{
    if (hitung_status != 0) {
        ctx.messages->information(kTidakAdaHitung);
        return;
    }
    // When find gives nothing back, the scan is dropped.
    const auto sed = ScanSediaan::find(ctx, scan, ScanSediaan::Unknown::Tell, this);
    if (!sed)
        return;
    // Lines are matched by preparation. A scan without a batch takes the first line of that
    // preparation, whatever its batch is; with a batch, both must match exactly.
    for (int r = 1; sgHitungStok->hasDataRow() && r < sgHitungStok->RowCount(); ++r)
        if (sgHitungStok->cellByField(u"sed_uuid"_s, r) == sed->sed_uuid
            && (scan.batch.isEmpty() || sgHitungStok->cellByField(u"sed_batch"_s, r) == scan.batch)) {
            sgHitungStok->setRow(r);
            lineChosen();
            return;
        }
    // not on the sheet: a found batch, with what the code carries
    if (!ctx.messages->confirm(sed->sed_nama + (scan.batch.isEmpty() ? QString() : u" batch "_s + scan.batch)
                               + u" tidak ada di lembar hitung. Tambahkan sebagai batch temuan?"_s))
        return;
    auto* editor = ctx.nav->card<CmHitungStokCard>();
    if (!editor)
        return;
    // The editor is prefilled with what the scan carries: preparation, batch and expiry.
    editor->prepareAdd(hitung_uuid, {sed->sed_uuid, sed->sed_nama, scan.batch, scan.expiry}, [this](bool saved) {
        if (saved)
            loadList(hitung_uuid);
        ctx.nav->showCard(this);
        cHitungStok_edKode->setFocus();
    });
    ctx.nav->showCard(editor);
}

void HitungStokCard::cHitungStok_btSelesaiClick()
{
    if (hitung_status != 0) {
        ctx.messages->information(kTidakAdaHitung);
        return;
    }
    // the sheet as it stands now, differences against the postings so far
    auto r = ctx.dm->open(calls::opname_hitung_detail(hitung_uuid));
    if (!r)
        return;
    const Ringkasan s = ringkas(*r);
    // A count cannot be finished before at least one line has been counted.
    if (s.terhitung == 0) {
        ctx.messages->warning(u"Belum ada baris yang dihitung!"_s);
        return;
    }
    // Uncounted lines need explicit consent; declining explains why and stops.
    if (s.belum > 0
        && !ctx.messages->confirm(u"Masih ada %1 baris yang belum dihitung. Catat sebagai \"tidak dihitung\" "
                                  "(tanpa penyesuaian) dan lanjutkan?"_s.arg(s.belum))) {
        ctx.messages->information(u"Penghitungan belum diselesaikan: hitung dulu baris yang tersisa."_s);
        return;
    }
    // The net is lebihNilai minus kurangNilai: short 4500 and surplus 1200 give a net of -3300.
    const QString ringkasan =
        u"Selesaikan penghitungan stok %1?\n\nTerhitung : %2 baris\nSelisih : %3 baris\n"
        "Kurang : %4 (%5)\nLebih : %6 (%7)\nSelisih bersih : %8\n\nSelisih dibukukan sebagai penyesuaian stok."_s
            .arg(hitung_nomor)
            .arg(s.terhitung)
            .arg(s.selisihBaris)
            .arg(s.kurangQty)
            .arg(rp(s.kurangNilai))
            .arg(s.lebihQty)
            .arg(rp(s.lebihNilai))
            .arg(rp(s.lebihNilai - s.kurangNilai));
    if (!ctx.messages->confirm(ringkasan))
        return;
    // When the call fails, nothing reloads and the count stays open.
    if (!ctx.dm->exec(calls::opname_hitung_selesai(hitung_uuid, ctx.session.user_uuid), CallTexts::save()))
        return;
    ctx.messages->information(u"Penghitungan stok selesai, selisih sudah dibukukan."_s);
    loadList(hitung_uuid);
}

void HitungStokCard::cHitungStok_btBatalClick()
{
    if (hitung_status != 0) {
        ctx.messages->information(kTidakAdaHitung);
        return;
    }
    if (!ctx.messages->confirm(
            u"Batalkan penghitungan stok %1? Jumlah yang sudah dihitung tidak dibukukan."_s.arg(hitung_nomor)))
        return;
    // On success, the reload shows the count with its new status.
    if (!ctx.dm->exec(calls::opname_hitung_batal(hitung_uuid, ctx.session.user_uuid), CallTexts::save()))
        return;
    loadList(hitung_uuid);
}

void HitungStokCard::cHitungStok_btPilihSpecimen1Click()
{
    // Picks signatory 1 into its memo, which Cetak requires to be non-empty.
    pickSignatory(ctx, 1, cHitungStok_mSpecimen1, this, u"Pilih Penandatangan 1"_s);
}

void HitungStokCard::cHitungStok_btPilihSpecimen2Click()
{
    pickSignatory(ctx, 2, cHitungStok_mSpecimen2, this, u"Pilih Penandatangan 2"_s);
}

// The minutes of a finished count: its lines with a difference, the
// values and their words, the two signatories.
bool HitungStokCard::cHitungStok_btCetakClick()
{
    // Minutes exist only for a finished count whose lines are loaded.
    if (hitung_status != 1 || !lines_) {
        ctx.messages->information(u"Berita acara hanya untuk penghitungan yang sudah selesai!"_s);
        return false;
    }
    if (cHitungStok_mSpecimen1->toPlainText().trimmed().isEmpty()
        || cHitungStok_mSpecimen2->toPlainText().trimmed().isEmpty()) {
        // Focus goes to the button of the first empty signatory.
        ctx.messages->information(u"Pilih dulu penandatangannya!"_s);
        (cHitungStok_mSpecimen1->toPlainText().trimmed().isEmpty() ? cHitungStok_btPilihSpecimen1
                                                                   : cHitungStok_btPilihSpecimen2)
            ->setFocus();
        return false;
    }
    const ResultSet& all = *lines_;
    ResultSet selisih;
    selisih.setColumns(all.columnNames());
    // Only lines with a difference are printed: an empty selisih (not counted) and "0" are
    // skipped.
    for (int i = 0; i < all.rowCount(); ++i) {
        const QString d = all.value(i, u"selisih"_s);
        if (d.isEmpty() || d == u"0"_s)
            continue;
        QStringList cells;
        for (int c = 0; c < all.columnCount(); ++c)
            cells << all.value(i, c);
        selisih.appendRow(cells);
    }
    // The totals cover every line, not just the printed ones.
    const Ringkasan s = ringkas(all);
    const qint64 bersih = s.lebihNilai - s.kurangNilai;
    const DocumentVariables& d = ctx.doc;
    ResultSet info;
    info.setColumns({u"unit_nama"_s,
                     u"nomor"_s,
                     u"tanggal"_s,
                     u"tanggal_terbilang"_s,
                     u"jumlah_baris"_s,
                     u"jumlah_terhitung"_s,
                     u"jumlah_tidak_dihitung"_s,
                     u"jumlah_selisih"_s,
                     u"nilai_kurang"_s,
                     u"nilai_kurang_terbilang"_s,
                     u"nilai_lebih"_s,
                     u"nilai_lebih_terbilang"_s,
                     u"nilai_bersih"_s,
                     u"nilai_bersih_terbilang"_s,
                     u"nama1"_s,
                     u"nip1"_s,
                     u"jabatan1"_s,
                     u"nama2"_s,
                     u"nip2"_s,
                     u"jabatan2"_s});
    // A one-row dataset for the header and footer of the minutes; the names, NIPs and positions
    // come from ctx.doc.
    info.appendRow({ctx.session.unit_nama,
                    hitung_nomor,
                    hitung_tanggal,
                    reports::TanggalTerbilang(hitung_tanggal).simplified(),
                    QString::number(all.rowCount()),
                    QString::number(s.terhitung),
                    QString::number(s.belum),
                    QString::number(s.selisihBaris),
                    QString::number(s.kurangNilai),
                    words(s.kurangNilai),
                    QString::number(s.lebihNilai),
                    words(s.lebihNilai),
                    QString::number(bersih),
                    (bersih < 0 ? u"Minus "_s : QString()) + words(bersih),
                    d.nama1,
                    d.nip1,
                    d.jabatan1,
                    d.nama2,
                    d.nip2,
                    d.jabatan2});
    // These dataset names are the ones the report template reads.
    ctx.reports->datasets.set(u"frHitungStok"_s, std::move(selisih));
    ctx.reports->datasets.set(u"frHitungStokInfo"_s, std::move(info));
    // Slashes in the count number become hyphens in the PDF name: "HS/7" gives "BA Stok Opname
    // HS-7.pdf"; the method returns what TampilkanLaporan returns.
    return ctx.reports->TampilkanLaporan(u"Report/ba_hitung_stok.fr3"_s,
                                         u"BA Stok Opname "_s + QString(hitung_nomor).replace(u'/', u'-') + u".pdf"_s);
}
