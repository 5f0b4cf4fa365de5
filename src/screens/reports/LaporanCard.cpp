/*
 * A two-tab report screen. One tab prints monthly reports chosen from a tree, using a month and a
 * year; the other prints date-range reports from a second tree, using two dates. A node's row
 * index picks the entry at the same position in bulanan() or periodik(). That entry's procedure is
 * run, its rows are stored under the entry's dataset name in ctx.reports, and the entry's layout
 * prints them to a PDF named from the caption and the period. enter() resets the tab, the
 * selection, the month and year and the date range to the current date before showing the card.
 * Monthly calls pass only a yyyyMM period; range calls also pass the session's unit.
 */
#include "screens/reports/LaporanCard.h"
#include "ui/DateEdit.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "data/Tdm.h"
#include "data/calls/Laporan.h"
#include "reports/Reports.h"
#include "ui/KeyFilter.h"
#include "base/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// One report of a tree: its caption, procedure, the dataset its layout
// reads and the layout. The node's position decides the report.
struct Laporan {
    QString caption;
    const Proc* proc;
    QString dataset;
    QString layout;
};

// The order of this list must match the tree's node order, because the selected node's index is
// used directly as the index into it. The list is built once and returned by reference.
const QList<Laporan>& bulanan()
{
    // Several entries can share a dataset name, such as frPenggunaan; each layout reads its data
    // by that name.
    static const QList<Laporan> list = {
        {u"Laporan sisa persediaan"_s, &calls::P_laporan_bulanan_persediaan, u"frPersediaan"_s,
         u"Report/laporan_bulanan_persediaan.fr3"_s},
        {u"Buku penerimaan"_s, &calls::P_laporan_bulanan_buku_penerimaan, u"frPenggunaan"_s,
         u"Report/laporan_bulanan_buku_penerimaan.fr3"_s},
        {u"Buku pengeluaran"_s, &calls::P_laporan_bulanan_buku_pengeluaran, u"frPengeluaran"_s,
         u"Report/laporan_bulanan_buku_pengeluaran.fr3"_s},
        {u"Laporan ketersediaan 132 item obat"_s, &calls::P_laporan_bulanan_ketersediaan, u"frKetersediaan"_s,
         u"Report/laporan_bulanan_ketersediaan.fr3"_s},
        {u"Laporan sisa persediaan obat program"_s, &calls::P_laporan_bulanan_penggunaan_obat_program,
         u"frObatProgram"_s, u"Report/laporan_bulanan_obat_program.fr3"_s},
        {u"Laporan sisa persediaan obat narkotika"_s, &calls::P_laporan_bulanan_narkotika, u"frNarkotika"_s,
         u"Report/laporan_bulanan_narkotika.fr3"_s},
        {u"Laporan sisa persediaan obat psikotropika"_s, &calls::P_laporan_bulanan_psikotropika, u"frPsikotropika"_s,
         u"Report/laporan_bulanan_psikotropika.fr3"_s}};
    return list;
}

// Indexed by the node position of tvPeriodik in the same way. Three of the entries here use the
// dataset name frPenggunaan.
const QList<Laporan>& periodik()
{
    static const QList<Laporan> list = {{u"Penggunaan Barang"_s, &calls::P_laporan_periodik_penggunaan,
                                         u"frPenggunaan"_s, u"Report/laporan_periodik_penggunaan.fr3"_s},
                                        {u"Transaksi"_s, &calls::P_laporan_periodik_transaksi, u"frPenggunaan"_s,
                                         u"Report/laporan_periodik_transaksi.fr3"_s},
                                        {u"Obat Expired"_s, &calls::P_laporan_periodik_sediaan_expired, u"frExpired"_s,
                                         u"Report/laporan_periodik_sediaan_expired.fr3"_s},
                                        {u"Transfer"_s, &calls::P_laporan_periodik_transfer, u"frPenggunaan"_s,
                                         u"Report/laporan_periodik_transfer.fr3"_s}};
    return list;
}

// Builds a flat list with one top-level item per report, in list order, so indexOfTopLevelItem
// gives the list index.
QTreeWidget* tree(QWidget* parent, const QString& name, const QList<Laporan>& reports)
{
    auto* t = new QTreeWidget(parent);
    t->setObjectName(name);
    t->setHeaderHidden(true);
    t->setRootIsDecorated(false);
    t->setMinimumWidth(320);
    for (const Laporan& l : reports)
        t->addTopLevelItem(new QTreeWidgetItem(QStringList{l.caption}));
    return t;
}

QPushButton* cetak(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(u"Cetak"_s, parent);
    b->setObjectName(name);
    b->setMinimumWidth(110);
    return b;
}

// the position of the selected node; -1 with none
int selected(const QTreeWidget* t)
{
    const QTreeWidgetItem* i = t->currentItem();
    // The current item can stay set while it is not selected, so both conditions are tested. The
    // const_cast is needed because indexOfTopLevelItem takes a non-const pointer.
    return i && i->isSelected() ? t->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(i)) : -1;
}

} // namespace

LaporanCard::LaporanCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    pgLaporan = new QTabWidget(this);
    pgLaporan->setObjectName(u"pgLaporan"_s);
    // A minimum tab width keeps the two tab captions from being squeezed.
    pgLaporan->setStyleSheet(u"QTabBar::tab { min-width: 150px; }"_s);

    tabBulanan = new QWidget(pgLaporan);
    tabBulanan->setObjectName(u"tabBulanan"_s);
    tvBulanan = tree(tabBulanan, u"tvBulanan"_s, bulanan());
    cLaporan_cbBulan = new QComboBox(tabBulanan);
    cLaporan_cbBulan->setObjectName(u"cLaporan_cbBulan"_s);
    cLaporan_cbBulan->addItems({u"Januari"_s, u"Februari"_s, u"Maret"_s, u"April"_s, u"Mei"_s, u"Juni"_s, u"Juli"_s,
                                u"Agustus"_s, u"September"_s, u"Oktober"_s, u"November"_s, u"Desember"_s});
    cLaporan_cbBulan->setMaxVisibleItems(12);
    cLaporan_edTahun = new QLineEdit(tabBulanan);
    cLaporan_edTahun->setObjectName(u"cLaporan_edTahun"_s);
    cLaporan_edTahun->setMaxLength(4);
    // The year box takes digits only and at most 4 of them; the print then requires exactly 4
    // characters.
    KeyFilter::install(cLaporan_edTahun, u"0123456789"_s);
    btCetakBulanan = cetak(tabBulanan, u"btCetakBulanan"_s);
    auto* fb = new QFormLayout;
    fb->addRow(u"Bulan Laporan"_s, cLaporan_cbBulan);
    fb->addRow(u"Tahun Laporan"_s, cLaporan_edTahun);
    // An empty label places the button under the fields, in the field column.
    fb->addRow(QString(), btCetakBulanan);
    auto* lb = new QHBoxLayout(tabBulanan);
    lb->addWidget(tvBulanan);
    lb->addLayout(fb);
    lb->addStretch(1);

    tabRange = new QWidget(pgLaporan);
    tabRange->setObjectName(u"tabRange"_s);
    tvPeriodik = tree(tabRange, u"tvPeriodik"_s, periodik());
    dt_awal = DateEdit::make(tabRange, u"dt_awal"_s, u"Tanggal Awal"_s);
    dt_akhir = DateEdit::make(tabRange, u"dt_akhir"_s, u"Tanggal Akhir"_s);
    cLaporan_btCetakPeriodik = cetak(tabRange, u"cLaporan_btCetakPeriodik"_s);
    auto* range = new QHBoxLayout;
    range->addWidget(dt_awal);
    range->addWidget(new QLabel(u"s/d"_s, tabRange));
    range->addWidget(dt_akhir);
    auto* fr = new QFormLayout;
    fr->addRow(u"Periode"_s, range);
    fr->addRow(QString(), cLaporan_btCetakPeriodik);
    auto* lr = new QHBoxLayout(tabRange);
    lr->addWidget(tvPeriodik);
    lr->addLayout(fr);
    lr->addStretch(1);

    pgLaporan->addTab(tabBulanan, u"Bulanan"_s);
    pgLaporan->addTab(tabRange, u"Per Tanggal"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(pgLaporan);

    connect(btCetakBulanan, &QPushButton::clicked, this, [this] { btCetakBulananClick(); });
    connect(cLaporan_btCetakPeriodik, &QPushButton::clicked, this, [this] { cLaporan_btCetakPeriodikClick(); });
}

void LaporanCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    pgLaporan->setCurrentWidget(tabBulanan);
    // The first node is selected up front, so Cetak works without a click in the tree.
    tvBulanan->setCurrentItem(tvBulanan->topLevelItem(0));
    const QDate today = QDate::currentDate();
    // Combo indexes start at zero, so April (month 4) becomes index 3.
    cLaporan_cbBulan->setCurrentIndex(today.month() - 1);
    cLaporan_edTahun->setText(QString::number(today.year()));
    dt_awal->setDate(QDate(today.year(), today.month(), 1));
    // The range covers the whole current month; in February 2024, for example, it runs from the
    // 1st to the 29th.
    dt_akhir->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    ctx.nav->showCard(this);
}

// Returns false on any refusal or failed query, and otherwise the result of TampilkanLaporan.
bool LaporanCard::btCetakBulananClick()
{
    if (cLaporan_edTahun->text().size() < 4) {
        ctx.messages->warning(u"Isikan tahun nya!"_s);
        cLaporan_edTahun->setFocus();
        return false;
    }
    // without a month the period would be the year alone
    if (cLaporan_cbBulan->currentIndex() < 0) {
        ctx.messages->warning(u"Pilih bulan laporan nya!"_s);
        cLaporan_cbBulan->setFocus();
        return false;
    }
    const int node = selected(tvBulanan);
    // With no node selected, the method returns without a message.
    if (node < 0)
        return false;
    const Laporan& l = bulanan()[node];
    // The period is the year followed by a two-digit month: "2024" with index 2 gives "202403".
    const QString periode =
        cLaporan_edTahun->text() + u"%1"_s.arg(cLaporan_cbBulan->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    auto r = ctx.dm->open(calls::laporan_bulanan(*l.proc, periode));
    if (!r)
        return false;
    // For the availability report, the three formatted dates are copied from the first row before
    // the result is moved into the datasets below. This is skipped when no rows came back.
    if (l.proc == &calls::P_laporan_bulanan_ketersediaan && r->rowCount() > 0) {
        ctx.reports->bulan0 = r->value(0, u"tanggal0_formatted"_s);
        ctx.reports->bulan1 = r->value(0, u"tanggal1_formatted"_s);
        ctx.reports->bulan2 = r->value(0, u"tanggal2_formatted"_s);
    }
    ctx.reports->datasets.set(l.dataset, std::move(*r));
    // The PDF is named from the caption, month name and year, for example "Buku penerimaan Maret
    // 2024.pdf".
    return ctx.reports->TampilkanLaporan(l.layout, l.caption + u" "_s + cLaporan_cbBulan->currentText() + u" "_s
                                                       + cLaporan_edTahun->text() + u".pdf"_s);
}

bool LaporanCard::cLaporan_btCetakPeriodikClick()
{
    // The node is checked before the dates, so with no node selected there is neither a message
    // nor a date check.
    const int node = selected(tvPeriodik);
    if (node < 0)
        return false;
    const Laporan& l = periodik()[node];
    // Each date must pass its own accept check, which reports through ctx.messages; the two dates
    // are not compared with each other.
    if (!dt_awal->accept(*ctx.messages) || !dt_akhir->accept(*ctx.messages))
        return false;
    auto r =
        ctx.dm->open(calls::laporan_periodik(*l.proc, ctx.session.unit_uuid, dt_awal->date().toString(u"yyyy-MM-dd"_s),
                                             dt_akhir->date().toString(u"yyyy-MM-dd"_s)));
    if (!r)
        return false;
    ctx.reports->datasets.set(l.dataset, std::move(*r));
    return ctx.reports->TampilkanLaporan(l.layout, l.caption + u" "_s + dt_awal->date().toString(u"dd-MM-yyyy"_s)
                                                       + u" sd "_s + dt_akhir->date().toString(u"dd-MM-yyyy"_s)
                                                       + u".pdf"_s);
}
