/*
 * Lists a unit's usage records for one chosen day and, on a second tab, sums usage per day over a
 * date range. enter resets the card, sets both date inputs and loads both lists. Tambah hands the
 * day to PemakaianEditCard, whose callback comes back through showAgain. Hapus deletes the
 * selected record by the pmk_uuid key that the day list carries, then reloads. Both lists are
 * queried with the session's unit_uuid and ISO dates, and ListKit::showResult fills each grid and
 * its count label.
 */
#include "screens/transactions/PemakaianCard.h"

#include "ui/DateEdit.h"
#include "ui/Fonts.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "data/calls/Requests.h"
#include "screens/transactions/PemakaianEditCard.h"
#include "base/Messages.h"
#include "ui/StringGrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both tabs' grids come from here, so they share the list setup and a monospace font. The style
// hint lets Qt's font matching fall back to another monospace face when the named family is not
// found.
StringGrid* usageGrid(QWidget* parent, const QString& name)
{
    StringGrid* g = ListKit::listGrid(parent, name);
    KosongkanGrid(g);
    QFont f(Fonts::family(u"Consolas"_s));
    f.setStyleHint(QFont::Monospace);
    g->setFont(f);
    return g;
}

} // namespace

PemakaianCard::PemakaianCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    pgPemakaian = new QTabWidget(this);
    pgPemakaian->setObjectName(u"pgPemakaian"_s);
    pgPemakaian->setStyleSheet(u"QTabBar::tab { min-width: 150px; }"_s);
    pgPemakaian->addTab(buildHarianTab(), u"Pemakaian Harian"_s);
    pgPemakaian->addTab(buildMonitoringTab(), u"Monitoring"_s);
    root->addWidget(pgPemakaian, 1);

    connect(tabHarian_btTampilData, &QPushButton::clicked, this, [this] { tabHarian_btTampilDataClick(); });
    connect(tabHarian_btTambah, &QToolButton::clicked, this, [this] { tabHarian_btTambahClick(); });
    connect(tabHarian_btHapus, &QToolButton::clicked, this, [this] { tabHarian_btHapusClick(); });
    connect(tabMonitoring_dtTampilData, &QPushButton::clicked, this, [this] { tabMonitoring_dtTampilDataClick(); });
    // showing the monitoring tab loads it, every time
    connect(pgPemakaian, &QTabWidget::currentChanged, this, [this](int index) {
        // The monitoring tab is recognised by its widget rather than by index, so the check still
        // holds if the tabs are reordered.
        if (pgPemakaian->widget(index) == cPemakaian_tabMonitoring)
            tabMonitoring_dtTampilDataClick();
    });
}

// A day's usage: the day, its list, Tambah and Hapus.
QWidget* PemakaianCard::buildHarianTab()
{
    cPemakaian_tabHarian = new QWidget(pgPemakaian);
    cPemakaian_tabHarian->setObjectName(u"cPemakaian_tabHarian"_s);
    auto* harian = new QVBoxLayout(cPemakaian_tabHarian);
    auto* dayBar = new QHBoxLayout;
    tabHarian_dtPemakaian = DateEdit::make(cPemakaian_tabHarian, u"tabHarian_dtPemakaian"_s, u"Tanggal Pemakaian"_s);
    tabHarian_btTampilData = new QPushButton(u"Tampilkan Data"_s, cPemakaian_tabHarian);
    tabHarian_btTampilData->setObjectName(u"tabHarian_btTampilData"_s);
    tabHarian_btTampilData->setAutoDefault(false);
    dayBar->addWidget(tabHarian_dtPemakaian);
    dayBar->addWidget(tabHarian_btTampilData);
    dayBar->addStretch(1);
    harian->addLayout(dayBar);
    auto* tools = new QHBoxLayout;
    tabHarian_btTambah = ListKit::flatButton(cPemakaian_tabHarian, u"tabHarian_btTambah"_s, u" Tambah"_s);
    tabHarian_btHapus = ListKit::flatButton(cPemakaian_tabHarian, u"tabHarian_btHapus"_s, u" Hapus"_s);
    // Both count labels start at zero records until a list is loaded.
    tabHarian_lbJumlah = new QLabel(jumlahDataText(0), cPemakaian_tabHarian);
    tabHarian_lbJumlah->setObjectName(u"tabHarian_lbJumlah"_s);
    tools->addWidget(tabHarian_btTambah);
    tools->addWidget(tabHarian_btHapus);
    tools->addStretch(1);
    tools->addWidget(tabHarian_lbJumlah);
    harian->addLayout(tools);
    sgPemakaian = usageGrid(cPemakaian_tabHarian, u"sgPemakaian"_s);
    harian->addWidget(sgPemakaian, 1);
    auto* note =
        new QLabel(u"Catatan :\nForm pemakaian sediaan hanya digunakan untuk transaksi yang sediaannya digunakan ke "
                   u"pihak eksternal\nmisal : pasien, masyarakat, dll\nUntuk pemindahan stok dari gudang obat "
                   u"puskesmas ke sub-unit, gunakan form alokasi keluar"_s,
                   cPemakaian_tabHarian);
    note->setObjectName(u"cPemakaian_lbCatatan"_s);
    harian->addWidget(note);
    return cPemakaian_tabHarian;
}

// Usage per day over a range.
QWidget* PemakaianCard::buildMonitoringTab()
{
    cPemakaian_tabMonitoring = new QWidget(pgPemakaian);
    cPemakaian_tabMonitoring->setObjectName(u"cPemakaian_tabMonitoring"_s);
    auto* mon = new QVBoxLayout(cPemakaian_tabMonitoring);
    auto* monBar = new QHBoxLayout;
    tabMonitoring_dtAwal = DateEdit::make(cPemakaian_tabMonitoring, u"tabMonitoring_dtAwal"_s, u"Tanggal Awal"_s);
    tabMonitoring_dtAkhir = DateEdit::make(cPemakaian_tabMonitoring, u"tabMonitoring_dtAkhir"_s, u"Tanggal Akhir"_s);
    tabMonitoring_dtTampilData = new QPushButton(u"Tampilkan Data"_s, cPemakaian_tabMonitoring);
    tabMonitoring_dtTampilData->setObjectName(u"tabMonitoring_dtTampilData"_s);
    tabMonitoring_dtTampilData->setAutoDefault(false);
    tabMonitoring_pnJumlah = new QLabel(jumlahDataText(0), cPemakaian_tabMonitoring);
    tabMonitoring_pnJumlah->setObjectName(u"tabMonitoring_pnJumlah"_s);
    monBar->addWidget(tabMonitoring_dtAwal);
    monBar->addWidget(new QLabel(u"s/d"_s, cPemakaian_tabMonitoring));
    monBar->addWidget(tabMonitoring_dtAkhir);
    monBar->addWidget(tabMonitoring_dtTampilData);
    monBar->addStretch(1);
    monBar->addWidget(tabMonitoring_pnJumlah);
    mon->addLayout(monBar);
    sgPemakaian_monitoring = usageGrid(cPemakaian_tabMonitoring, u"sgPemakaian_monitoring"_s);
    mon->addWidget(sgPemakaian_monitoring, 1);
    return cPemakaian_tabMonitoring;
}

// Each entry restarts on the day tab with today's date and fills the monitoring dates from the
// awal and akhir of calls::tanggal_ujung. When that call yields nothing, the method returns before
// loading either list or showing the card.
void PemakaianCard::enter(const MenuEntry& entry)
{
    title_ = entry.title;
    ctx.nav->setHeader(title_);
    {
        // The blocker keeps the reset to the first tab from emitting currentChanged, so the switch
        // itself starts no load; the loads below run once, after the dates are set.
        const QSignalBlocker block(pgPemakaian);
        pgPemakaian->setCurrentIndex(0);
    }
    tabHarian_dtPemakaian->setDate(QDate::currentDate());
    const auto range = ctx.dm->open(calls::tanggal_ujung());
    if (!range)
        return;
    // Only the first ten characters, the yyyy-MM-dd part, are parsed, so any time part after them
    // is ignored.
    tabMonitoring_dtAwal->setDate(QDate::fromString(range->awal.left(10), Qt::ISODate));
    tabMonitoring_dtAkhir->setDate(QDate::fromString(range->akhir.left(10), Qt::ISODate));
    tabHarian_btTampilDataClick();
    tabMonitoring_dtTampilDataClick();
    ctx.nav->showCard(this);
}

// Called from the editor's callback with its saved flag. After a save the day list is reloaded to
// show the new record; after Batal it is shown as it was.
void PemakaianCard::showAgain(bool reload)
{
    ctx.nav->setHeader(title_);
    if (reload)
        tabHarian_btTampilDataClick();
    ctx.nav->showCard(this);
}

void PemakaianCard::tabHarian_btTampilDataClick()
{
    // The first four columns carry each record's keys; pmk_uuid is the one tabHarian_btHapusClick
    // reads from the selected row.
    const QList<GridColumn> columns{GridColumn::key(u"pmk_uuid"_s),
                                    GridColumn::key(u"pmk_unit"_s),
                                    GridColumn::key(u"pmk_sumberdana"_s),
                                    GridColumn::key(u"sed_uuid"_s),
                                    GridColumn::number(u"No."_s),
                                    GridColumn::data(u"NAMA UNIT"_s, u"unit_nama"_s),
                                    GridColumn::data(u"JENIS"_s, u"jenis_nama"_s),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
                                    GridColumn::data(u"JUMLAH"_s, u"sed_qty"_s),
                                    GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s),
                                    GridColumn::data(u"KODE BATCH"_s, u"sed_batch"_s),
                                    GridColumn::data(u"HARGA SATUAN"_s, u"harga_satuan_formatted"_s),
                                    GridColumn::data(u"HARGA TOTAL"_s, u"harga_total_formatted"_s),
                                    GridColumn::data(u"KADALUARSA"_s, u"kadaluarsa"_s)};
    // The column list is built first, but nothing is queried if the day fails accept.
    if (!tabHarian_dtPemakaian->accept(*ctx.messages))
        return;
    ListKit::showResult(ctx, sgPemakaian, tabHarian_lbJumlah,
                        ctx.dm->open(calls::pemakaian_tampildata(ctx.session.unit_uuid,
                                                                 tabHarian_dtPemakaian->date().toString(Qt::ISODate))),
                        columns);
}

void PemakaianCard::tabMonitoring_dtTampilDataClick()
{
    // The numbering column is kept but hidden at zero width with auto-size off, so only the date
    // and the per-day totals show.
    GridColumn no = GridColumn::number(u"No."_s);
    no.hidden = true;
    no.width = 0;
    no.autoSize = false;
    const QList<GridColumn> columns{no, GridColumn::data(u"TANGGAL"_s, u"tanggal_formatted"_s),
                                    GridColumn::data(u"JUMLAH ITEM"_s, u"jumlah_item_formatted"_s),
                                    GridColumn::data(u"JUMLAH QTY"_s, u"jumlah_qty_formatted"_s),
                                    GridColumn::data(u"TOTAL HARGA"_s, u"jumlah_harga_formatted"_s)};
    if (!tabMonitoring_dtAwal->accept(*ctx.messages) || !tabMonitoring_dtAkhir->accept(*ctx.messages))
        return;
    ListKit::showResult(ctx, sgPemakaian_monitoring, tabMonitoring_pnJumlah,
                        ctx.dm->open(calls::pemakaian_monitoring(ctx.session.unit_uuid,
                                                                 tabMonitoring_dtAwal->date().toString(Qt::ISODate),
                                                                 tabMonitoring_dtAkhir->date().toString(Qt::ISODate))),
                        columns);
}

void PemakaianCard::tabHarian_btTambahClick()
{
    // The editor card is looked up through navigation. When none is found, or the day fails
    // accept, nothing happens. Otherwise the editor gets this tab's day and a callback that
    // returns here through showAgain.
    auto* editor = ctx.nav->card<PemakaianEditCard>();
    if (!editor)
        return;
    if (!tabHarian_dtPemakaian->accept(*ctx.messages))
        return;
    editor->prepare(tabHarian_dtPemakaian->date(), [this](bool saved) { showAgain(saved); });
}

void PemakaianCard::tabHarian_btHapusClick()
{
    // No selected record: nothing to delete (an empty key is not sent).
    if (!sgPemakaian->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa dihapus!"_s);
        return;
    }
    // Deletion is permanent, so the user confirms first. A declined confirmation or a failed exec
    // leaves the list as it is and shows no success message.
    if (!ctx.messages->confirm(u"Hapus pemakaian ini?\r\rNote : Data akan dihapus permanen"_s))
        return;
    // The key comes from the pmk_uuid column of the selected row and is sent with the session's
    // user_uuid.
    if (!ctx.dm->exec(calls::pemakaian_hapus(sgPemakaian->selectedField(u"pmk_uuid"_s), ctx.session.user_uuid)))
        return;
    ctx.messages->information(u"Data berhasil dihapus!"_s);
    // Reloading drops the deleted record from the grid and updates the count label.
    tabHarian_btTampilDataClick();
}
