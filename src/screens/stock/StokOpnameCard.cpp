/*
 * Loads one month's stock opname rows for the session's unit into a grid, and fills the two
 * totals, the status line and the document variables that the printed minutes read. enter sets the
 * month and year to today, clears the first signatory's variables, loads, and then shows the card.
 * A load opens the call for the period "yyyymm". It shares the rows with the report datasets under
 * "frStokOpname", fills the grid and reads the totals from the last row. hasRows_ records whether
 * the month had rows, and the minutes refuse to print without them. A scan selects the matching
 * grid row.
 */
#include "screens/stock/StokOpnameCard.h"

#include "shell/AppContext.h"
#include "screens/Signatory.h"
#include "shell/MenuTable.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"
#include "data/calls/Monitoring.h"
#include "reports/Reports.h"
#include "reports/Terbilang.h"
#include "ui/FormUi.h"
#include "ui/ListKit.h"
#include "ui/KeyFilter.h"
#include "base/Messages.h"
#include "dialogs/ScanSediaan.h"
#include "ui/ScanCatcher.h"

#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The index in this list plus one is the month number that periode and the minutes number use, so
// the order must stay January to December.
const QStringList kBulan = {u"Januari"_s, u"Februari"_s, u"Maret"_s,     u"April"_s,   u"Mei"_s,      u"Juni"_s,
                            u"Juli"_s,    u"Agustus"_s,  u"September"_s, u"Oktober"_s, u"November"_s, u"Desember"_s};
// The status label always shows this prefix followed by the loaded status, or "?" before any load
// and for an empty month.
const QString kStatus = u"STATUS STOK OPNAME > "_s;

// An amount in words for the minutes; nothing at all is "Nol".
QString words(const QString& digits)
{
    // simplified trims and collapses whitespace, so a blank result from Terbilang, as for zero,
    // falls back to "Nol".
    const QString w = reports::Terbilang(reports::wholeDigits(digits)).simplified();
    return w.isEmpty() ? u"Nol"_s : w;
}

// "1234567" -> "1.234.567"
QString grouped(const QString& digits)
{
    // A dot goes before every digit whose count of remaining digits, itself included, is a
    // multiple of three. For "1234567" (7 digits) that happens at i=1 (6 left) and i=4 (3 left),
    // giving "1.234.567".
    QString d = reports::wholeDigits(digits), out;
    for (int i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0)
            out += u'.';
        out += d[i];
    }
    // No digits at all prints as "0", not as an empty string.
    return out.isEmpty() ? u"0"_s : out;
}

} // namespace

StokOpnameCard::StokOpnameCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    QGridLayout* filter = buildFilter();

    cStokOpname_pStatus = new QLabel(kStatus + u"?"_s, this);
    cStokOpname_pStatus->setObjectName(u"cStokOpname_pStatus"_s);
    QFont sf(u"Segoe UI Semibold"_s);
    sf.setPixelSize(16);
    sf.setBold(true);
    cStokOpname_pStatus->setFont(sf);
    cStokOpname_pStatus->setFrameShape(QFrame::StyledPanel);
    cStokOpname_pStatus->setMinimumHeight(30);

    // Column moving is turned off, so the on-screen column order stays the order of the column
    // list in cStokOpname_btLihatDataClick.
    sgStokOpname = ListKit::listGrid(this, u"sgStokOpname"_s);
    sgStokOpname->horizontalHeader()->setSectionsMovable(false);

    QGridLayout* print = buildPrintPanel();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(filter);
    column->addWidget(cStokOpname_pStatus);
    column->addWidget(sgStokOpname, 1);
    column->addLayout(print);

    connect(cStokOpname_btLihatData, &QPushButton::clicked, this, [this] { cStokOpname_btLihatDataClick(); });
    connect(cStokOpname_btPilihSpecimen, &QPushButton::clicked, this, [this] { cStokOpname_btPilihSpecimenClick(); });
    connect(cStokOpname_btCetak, &QPushButton::clicked, this, [this] { cStokOpname_btCetakClick(); });
    // The catcher is parented to the card, so the card owns it, and it lives only as long as the
    // card. Each scan it emits goes to applyScan.
    connect(new ScanCatcher(this, ctx.messages), &ScanCatcher::scanned, this,
            [this](const gs1::Scan& scan) { applyScan(scan); });
}

// Month, year, Tampilkan Data, the row counter and the note.
QGridLayout* StokOpnameCard::buildFilter()
{
    cStokOpname_cbBulan = new QComboBox(this);
    cStokOpname_cbBulan->setObjectName(u"cStokOpname_cbBulan"_s);
    cStokOpname_cbBulan->addItems(kBulan);
    cStokOpname_cbBulan->setMaxVisibleItems(12);
    cStokOpname_edTahun = new QLineEdit(this);
    cStokOpname_edTahun->setObjectName(u"cStokOpname_edTahun"_s);
    cStokOpname_edTahun->setFixedWidth(70);
    // The year field takes only the ten digit characters given here, and periode and the minutes
    // number use its text as it stands.
    KeyFilter::install(cStokOpname_edTahun, u"0123456789"_s);
    cStokOpname_btLihatData = FormUi::button(this, u"cStokOpname_btLihatData"_s, u"Tampilkan Data"_s);
    cStokOpname_lbJumlah = ListKit::counterLabel(this, u"cStokOpname_lbJumlah"_s);

    auto* filter = new QGridLayout;
    filter->addWidget(new QLabel(u"Bulan"_s, this), 0, 0);
    filter->addWidget(cStokOpname_cbBulan, 0, 1);
    filter->addWidget(new QLabel(u"Tahun"_s, this), 0, 2);
    filter->addWidget(cStokOpname_edTahun, 0, 3);
    filter->addWidget(cStokOpname_btLihatData, 0, 4);
    filter->addWidget(cStokOpname_lbJumlah, 0, 5);
    auto* notes =
        new QLabel(u"Catatan :\nData stok opname menampilkan semua transaksi sampai tanggal terakhir di bulan "
                   "stok opname\nData yang digunakan adalah stok gudang masing-masing unit, tidak sampai sub unit"_s,
                   this);
    notes->setWordWrap(true);
    // The note spans all seven columns, and column 6 is the only one that stretches, so the filter
    // widgets stay packed to the left.
    filter->addWidget(notes, 1, 0, 1, 7);
    filter->setColumnStretch(6, 1);
    return filter;
}

// The signatory, Cetak with its menu, and the two totals.
QGridLayout* StokOpnameCard::buildPrintPanel()
{
    cStokOpname_btPilihSpecimen = FormUi::button(this, u"cStokOpname_btPilihSpecimen"_s, u"Pilih Penandatangan"_s);
    cStokOpname_mSpecimen = signatoryMemo(this, u"cStokOpname_mSpecimen"_s);
    cStokOpname_btCetak = FormUi::button(this, u"cStokOpname_btCetak"_s, u"Cetak"_s);
    // Both total fields are read-only, right-aligned and start at "0". Only setTotals writes them.
    auto amount = [this](const QString& name) {
        auto* e = new QLineEdit(u"0"_s, this);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(180);
        return e;
    };
    cStokOpname_edNominal = amount(u"cStokOpname_edNominal"_s);
    cStokOpname_edNominalExpired = amount(u"cStokOpname_edNominalExpired"_s);

    pmStokOpname = new QMenu(this);
    pmStokOpname->setObjectName(u"pmStokOpname"_s);
    pmStokOpname->addAction(u"Kartu Kontrol"_s, this, [this] { KartuKontrol1Click(); })
        ->setObjectName(u"KartuKontrol1"_s);
    pmStokOpname->addAction(u"Berita Acara"_s, this, [this] { KartuKontrol2Click(); })
        ->setObjectName(u"KartuKontrol2"_s);
    // This action is added without a handler.
    pmStokOpname->addAction(u"Berita Acara - Lampiran"_s)->setObjectName(u"BeritaAcaraLampiran1"_s);

    auto* print = new QGridLayout;
    print->addWidget(new QLabel(u"Data untuk pencatakan"_s, this), 0, 0, 1, 2);
    print->addWidget(cStokOpname_btPilihSpecimen, 1, 0);
    print->addWidget(cStokOpname_btCetak, 2, 0, Qt::AlignTop);
    print->addWidget(cStokOpname_mSpecimen, 1, 1, 2, 1);
    print->setColumnStretch(1, 1);
    print->addWidget(new QLabel(u"Total Nominal Persediaan Siap Pakai"_s, this), 1, 2, Qt::AlignRight);
    print->addWidget(cStokOpname_edNominal, 1, 3);
    print->addWidget(new QLabel(u"Total Nominal Persediaan Kadaluarsa"_s, this), 2, 2, Qt::AlignRight | Qt::AlignTop);
    print->addWidget(cStokOpname_edNominalExpired, 2, 3, Qt::AlignTop);
    return print;
}

void StokOpnameCard::enter(const MenuEntry& entry)
{
    // The header is the menu title followed by the unit's name in upper case.
    ctx.nav->setHeader(entry.title + ctx.session.unit_nama.toUpper());
    const QDate today = QDate::currentDate();
    // The month list is zero-based, so March (month 3) selects index 2.
    cStokOpname_cbBulan->setCurrentIndex(today.month() - 1);
    cStokOpname_edTahun->setText(QString::number(today.year()));
    // Clearing the memo and the first signatory's fields in ctx.doc means a signatory picked on an
    // earlier visit is never carried into new minutes.
    cStokOpname_mSpecimen->clear();
    ctx.doc.nip1.clear();
    ctx.doc.nama1.clear();
    ctx.doc.jabatan1.clear();
    ctx.doc.unit1.clear();
    // Data loads before the card is shown, so it appears with the current month already filled.
    cStokOpname_btLihatDataClick();
    ctx.nav->showCard(this);
}

QString StokOpnameCard::periode() const
{
    const int m = cStokOpname_cbBulan->currentIndex();
    // currentIndex is -1 only when the list has no current item. Then the period is empty.
    if (m < 0)
        return QString();
    // The month is zero-padded to two digits after the year text, so index 2 adds "03".
    return cStokOpname_edTahun->text() + u"%1"_s.arg(m + 1, 2, 10, QLatin1Char('0'));
}

void StokOpnameCard::setTotals(const QString& total, const QString& expired, const QString& status,
                               const QString& tanggal)
{
    // The visible fields are updated before the hasRows_ check, so an empty month still shows its
    // zeros and "?".
    cStokOpname_edNominal->setText(total);
    cStokOpname_edNominalExpired->setText(expired);
    cStokOpname_pStatus->setText(kStatus + status);
    DocumentVariables& d = ctx.doc;
    // The number is cleared every time and set again only for a month with rows.
    d.nomor.clear();
    // hasRows_ must already be set by the caller. cStokOpname_btLihatDataClick assigns it before
    // calling here.
    if (!hasRows_) {
        d.nominal.clear();
        d.nominalterbilang.clear();
        d.nominal_expired.clear();
        d.nominal_expired_terbilang.clear();
        d.tanggal.clear();
        d.tanggalterbilang.clear();
        return;
    }
    // the card control the minutes refer to, numbered by the month counted
    d.nomor = u"SO/%1/%2"_s.arg(cStokOpname_edTahun->text())
                  .arg(cStokOpname_cbBulan->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    // Each total is kept twice: as grouped digits for the figures in the minutes and as words.
    d.nominal = grouped(total);
    d.nominalterbilang = words(total);
    d.nominal_expired = grouped(expired);
    d.nominal_expired_terbilang = words(expired);
    d.tanggal = tanggal;
    d.tanggalterbilang = reports::TanggalTerbilang(tanggal).simplified();
}

void StokOpnameCard::cStokOpname_btLihatDataClick()
{
    auto r = ctx.dm->open(calls::stok_opname_tampildata(periode(), ctx.session.unit_uuid));
    if (!r)
        return; // shown; the grid, totals and status keep what they showed
    // The rows are held as a shared const result, so the report dataset and the grid loader both
    // read the same rows.
    auto rows = std::make_shared<const ResultSet>(std::move(*r));
    // sed_index is the key column, and "No." is a running number, not a field of the result.
    const QList<GridColumn> cols = {GridColumn::key(u"sed_index"_s),
                                    GridColumn::number(u"No."_s),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s),
                                    GridColumn::data(u"JENIS"_s, u"jenis_nama"_s),
                                    GridColumn::data(u"JUMLAH"_s, u"sed_qty_formatted"_s),
                                    GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s),
                                    GridColumn::data(u"HARGA SATUAN"_s, u"sed_hargaperolehan_formatted"_s),
                                    GridColumn::data(u"HARGA TOTAL"_s, u"harga_total_formatted"_s),
                                    GridColumn::data(u"BATCH"_s, u"sed_batch"_s),
                                    GridColumn::data(u"SUMBER DANA"_s, u"dana_nama"_s),
                                    GridColumn::data(u"KADALUARSA"_s, u"expired"_s)};
    // the control card prints exactly the rows on the screen
    ctx.reports->datasets.set(u"frStokOpname"_s, rows);
    // n is the number of rows loaded into the grid, and it decides whether the minutes can print.
    const int n = loadGridFromResult(ctx, sgStokOpname, cStokOpname_lbJumlah, rows, cols);
    hasRows_ = n > 0;
    if (hasRows_) {
        // The totals, status and opname date are read from the last row only.
        const int last = rows->rowCount() - 1;
        setTotals(rows->value(last, u"total_sediaan"_s), rows->value(last, u"total_sediaan_expired"_s),
                  rows->value(last, u"stok_opname_status_formatted"_s), rows->value(last, u"tanggal_opname"_s));
    } else {
        // a month without stock: nothing of the month before stays on screen or in the minutes
        setTotals(u"0"_s, u"0"_s, u"?"_s, QString());
    }
}

void StokOpnameCard::cStokOpname_btPilihSpecimenClick()
{
    // The 1 selects the first signatory, whose ctx.doc fields enter clears.
    pickSignatory(ctx, 1, cStokOpname_mSpecimen, this, u"Pilih Penandatangan Stok Opname"_s);
}

void StokOpnameCard::cStokOpname_btCetakClick()
{
    // The menu opens at the mouse position, and the chosen action does the printing.
    pmStokOpname->popup(QCursor::pos());
}

QString StokOpnameCard::periodeText() const
{
    // The month name as listed, a space and the year text, for example "Maret" plus the year.
    return cStokOpname_cbBulan->currentText() + u" "_s + cStokOpname_edTahun->text();
}

bool StokOpnameCard::KartuKontrol1Click()
{
    // The control card prints the "frStokOpname" dataset set by the last successful load.
    return ctx.reports->TampilkanLaporan(u"Report/stokopname_kartu_kontrol.fr3"_s,
                                         u"Kartu Kontrol Stok Opname "_s + periodeText() + u".pdf"_s);
}

bool StokOpnameCard::KartuKontrol2Click()
{
    // The signatory is checked before the rows, and the memo gets focus so the user can see what
    // is missing.
    if (cStokOpname_mSpecimen->toPlainText().trimmed().isEmpty()) {
        ctx.messages->information(u"Pilih dulu penandatangannya!"_s);
        cStokOpname_mSpecimen->setFocus();
        return false;
    }
    if (!hasRows_) {
        ctx.messages->information(u"Tidak ada data stok opname pada bulan ini!"_s);
        return false;
    }
    // Returns whatever TampilkanBeritaAcara returns. The minutes take their values from the
    // ctx.doc fields filled by setTotals and the signatory pick.
    return ctx.reports->TampilkanBeritaAcara(u"Report/RTF_report.fr3"_s, u"report/Template BA Stok Opname.rtf"_s,
                                             u"BA Stok Opname "_s + periodeText() + u".pdf"_s);
}

void StokOpnameCard::applyScan(const gs1::Scan& scan)
{
    // A null result ends the scan here. Unknown::Tell is passed for a scan whose preparation is
    // not found.
    const auto sed = ScanSediaan::find(ctx, scan, ScanSediaan::Unknown::Tell, this);
    if (!sed)
        return;
    // Rows are searched only when the grid has one header row, starting below it. A scan without a
    // batch matches the first row with the preparation's name, and a scan with a batch also needs
    // that batch. The first match is selected and focused, and with no match the user is told the
    // item is not in this list.
    if (sgStokOpname->FixedRows() == 1)
        for (int r = 1; r < sgStokOpname->RowCount(); ++r)
            if (sgStokOpname->cellByField(u"sed_nama"_s, r) == sed->sed_nama
                && (scan.batch.isEmpty() || sgStokOpname->cellByField(u"sed_batch"_s, r) == scan.batch)) {
                sgStokOpname->setRow(r);
                sgStokOpname->setFocus();
                return;
            }
    ctx.messages->information(sed->sed_nama + (scan.batch.isEmpty() ? QString() : u" batch "_s + scan.batch)
                              + u" tidak ada di daftar stock opname ini."_s);
}
