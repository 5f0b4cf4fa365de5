/*
 * Generates a yearly drug requirement plan and saves it to a file. Generate reads the year, months
 * of history, buffer percentage, lead time and method, runs rko_ratarata, and loads the rows into
 * sgRKO with columns that depend on the method. It also records a file stem. Export is enabled
 * only after a successful generation. It writes whatever the grid holds as XLSX or CSV, chosen by
 * the extension of the picked path. chooseFile is the export's only source of a path, and folder_
 * carries the last written folder into the next proposal.
 */
#include "screens/reports/RKOCard.h"

#include "shell/AppContext.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"
#include "data/calls/Laporan.h"
#include "reports/RkoExport.h"
#include "reports/Xlsx.h"
#include "ui/FormUi.h"
#include "ui/ListKit.h"
#include "base/Messages.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Captions and values are parallel lists, and values is indexed for every caption, so it must be
// at least as long. Each item stores its value as item data.
QComboBox* combo(QWidget* parent, const QString& name, const QStringList& captions, const QStringList& values,
                 int index)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int i = 0; i < captions.size(); ++i)
        c->addItem(captions[i], values[i]);
    c->setCurrentIndex(index);
    return c;
}

// the value of the chosen item; empty with none chosen
QString value(const QComboBox* c)
{
    // The chosen item's stored value is returned, not its caption: "10 %" gives "10".
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

} // namespace

RKOCard::RKOCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cRKO_edTahun = new QLineEdit(u"2024"_s, this);
    cRKO_edTahun->setObjectName(u"cRKO_edTahun"_s);
    cRKO_edTahun->setMaxLength(4);
    cRKO_edTahun->setMaximumWidth(70);
    cRKO_cbBulan =
        combo(this, u"cRKO_cbBulan"_s, {u"12 Bulan"_s, u"24 Bulan"_s, u"36 Bulan"_s}, {u"12"_s, u"24"_s, u"36"_s}, 0);
    cRKO_cbBuffer = combo(this, u"cRKO_cbBuffer"_s, {u"5 %"_s, u"10 %"_s, u"15 %"_s, u"20 %"_s},
                          {u"5"_s, u"10"_s, u"15"_s, u"20"_s}, 1);
    QStringList lt, ltv;
    // Builds lead times of 1 to 6 months, with captions such as "3 Bulan" and values such as "3".
    for (int m = 1; m <= 6; ++m) {
        lt << u"%1 Bulan"_s.arg(m);
        ltv << QString::number(m);
    }
    cRKO_cbLeadTime = combo(this, u"cRKO_cbLeadTime"_s, lt, ltv, 2);
    cRKO_cbMetode = combo(this, u"cRKO_cbMetode"_s,
                          {u"Rata-rata pemakaian"_s, u"Terkoreksi: kadaluarsa & stok kosong"_s}, {u"0"_s, u"1"_s}, 0);
    cRKO_cbMetode->setToolTip(u"Terkoreksi: stok yang kadaluarsa sebelum terpakai tidak dihitung sebagai stok, "
                              "dan bulan tanpa stok tidak dihitung sebagai bulan tanpa pemakaian."_s);
    cRKO_btProses = FormUi::button(this, u"cRKO_btProses"_s, u"Generate Data"_s);
    cRKO_btExport = FormUi::button(this, u"cRKO_btExport"_s, u"Export XLS"_s);
    // Export stays disabled until a generation has filled the grid and set rko_filename.
    cRKO_btExport->setEnabled(false);
    cRKO_lbJumlah = new QLabel(u"Jumlah data : 0 Item"_s, this);
    cRKO_lbJumlah->setObjectName(u"cRKO_lbJumlah"_s);
    sgRKO = ListKit::listGrid(this, u"sgRKO"_s);
    KosongkanGrid(sgRKO);

    // the plan's parameters on the first row, the method and actions on the
    // second, so that both fit at 1024 pixels
    auto* bar = new QHBoxLayout;
    auto* actions = new QHBoxLayout;
    // Places a caption label, then the widget, then 10 pixels of space.
    auto labelled = [this](QHBoxLayout* row, const QString& caption, QWidget* w) {
        row->addWidget(new QLabel(caption, this));
        row->addWidget(w);
        row->addSpacing(10);
    };
    labelled(bar, u"Tahun"_s, cRKO_edTahun);
    labelled(bar, u"Data Digunakan"_s, cRKO_cbBulan);
    labelled(bar, u"Buffer Stok"_s, cRKO_cbBuffer);
    labelled(bar, u"Lead Time"_s, cRKO_cbLeadTime);
    bar->addStretch(1);
    labelled(actions, u"Metode"_s, cRKO_cbMetode);
    actions->addWidget(cRKO_btProses);
    actions->addWidget(cRKO_btExport);
    actions->addStretch(1);
    actions->addWidget(cRKO_lbJumlah);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(bar);
    column->addLayout(actions);
    column->addWidget(sgRKO, 1);

    chooseFile = [this](const QString& proposed) {
        // The filter offers CSV and XLSX; the export decides the format by the extension of the
        // returned path.
        return QFileDialog::getSaveFileName(this, u"Simpan RKO"_s, proposed, u"CSV (*.csv);;Excel (*.xlsx)"_s);
    };
    connect(cRKO_btProses, &QPushButton::clicked, this, [this] { cRKO_btProsesClick(); });
    connect(cRKO_btExport, &QPushButton::clicked, this, [this] { cRKO_btExportClick(); });
}

void RKOCard::cRKO_btProsesClick()
{
    if (cRKO_edTahun->text().size() < 4) {
        ctx.messages->information(u"Isikan tahun yang valid!"_s);
        return;
    }
    const QString tahun = cRKO_edTahun->text(), bulan = value(cRKO_cbBulan), buffer = value(cRKO_cbBuffer),
                  lead = value(cRKO_cbLeadTime);
    // The corrected method is chosen only when the method combo's value is "1".
    const bool koreksi = value(cRKO_cbMetode) == u"1";
    // The stem is built from the current time and the parameters; the corrected method appends its
    // own suffix.
    QString stem = reports::rkoFileStem(QDateTime::currentDateTime(), tahun, bulan, buffer, lead);
    if (koreksi)
        stem += u" terkoreksi kadaluarsa dan stok kosong"_s;
    auto r = ctx.dm->open(calls::rko_ratarata(tahun, bulan, buffer, lead, koreksi));
    if (!r)
        return; // shown; the grid, the file name and the export button stay as they were
    // Shared ownership lets the grid loader keep the rows after this method returns.
    auto rows = std::make_shared<const ResultSet>(std::move(*r));
    // The plain method gives 13 columns. The corrected one inserts expired stock after STOK AWAL
    // and stocked months after JML BULAN, which makes 15.
    QList<GridColumn> cols = {GridColumn::number(u"No."_s, 30),
                              GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 250).fixedWidth(),
                              GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s).fixedWidth(),
                              GridColumn::data(u"STOK AWAL"_s, u"stok_awal"_s).fixedWidth()};
    if (koreksi)
        cols << GridColumn::data(u"STOK KADALUARSA SEBELUM TERPAKAI"_s, u"stok_kadaluarsa"_s, 120).fixedWidth();
    cols += {GridColumn::data(u"JML PEMAKAIAN"_s, u"jumlah_pemakaian"_s).fixedWidth(),
             GridColumn::data(u"JML TRANSAKSI"_s, u"jumlah_transaksi"_s).fixedWidth(),
             GridColumn::data(u"JML BULAN"_s, u"jumlah_bulan"_s).fixedWidth()};
    if (koreksi)
        cols << GridColumn::data(u"BULAN BERSTOK"_s, u"bulan_berstok"_s).fixedWidth();
    cols += {GridColumn::data(u"RATA RATA"_s, u"ratarata_pemakaian"_s).fixedWidth(),
             GridColumn::data(u"RATA RATA (x12)"_s, u"ratarata_pemakaian_x12"_s).fixedWidth(),
             GridColumn::data(u"JML BUFFER"_s, u"jumlah_buffer"_s).fixedWidth(),
             GridColumn::data(u"JML LEAD TIME"_s, u"jumlah_leadtime"_s).fixedWidth(),
             GridColumn::data(u"KEBUTUHAN"_s, u"kebutuhan"_s).fixedWidth(),
             GridColumn::data(u"RENCANA PENGADAAN"_s, u"pengadaan_formatted"_s, 110).fixedWidth()};
    const int n = loadGridFromResult(ctx, sgRKO, nullptr, rows, cols);
    // If the load fails, the count label, stem and export button are left as they were.
    if (n < 0)
        return;
    cRKO_lbJumlah->setText(u"Jumlah data : %1 Item"_s.arg(n));
    // The stem is stored only after a successful load, so the export's proposed name matches the
    // grid on screen.
    rko_filename = stem;
    cRKO_btExport->setEnabled(true);
}

void RKOCard::cRKO_btExportClick()
{
    // The proposed folder is the last one written to, then Documents, then the home folder.
    QString dir = folder_;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    // The proposal is the stem with ".csv". With no chooseFile, or a cancelled dialog, the path is
    // empty and nothing is written.
    const QString path = chooseFile ? chooseFile(QDir(dir).filePath(rko_filename + u".csv"_s)) : QString();
    if (path.isEmpty())
        return;
    QList<QStringList> lines;
    // Every grid row is copied, row 0 included; the XLSX branch treats that first row as the
    // heading.
    for (int row = 0; row < sgRKO->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < sgRKO->ColCount(); ++col)
            cells << sgRKO->Cells(col, row);
        lines << cells;
    }
    // The extension test ignores case. Any other extension, ".csv" or not, is written as CSV.
    if (path.endsWith(u".xlsx"_s, Qt::CaseInsensitive)) {
        // the same grid as a spreadsheet: the heading row frozen, figures as numbers
        reports::XlsxTable table;
        table.sheetName = u"RKO"_s;
        if (!lines.isEmpty())
            table.headings << lines.takeFirst();
        table.rows = lines;
        QString err;
        if (!reports::writeXlsx(table, path, &err)) {
            ctx.messages->error(err);
            return;
        }
    } else {
        QSaveFile f(path);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any existing file untouched.
        if (!f.open(QIODevice::WriteOnly) || f.write(reports::rkoCsv(lines)) < 0 || !f.commit()) {
            ctx.messages->error(f.errorString());
            return;
        }
    }
    // the folder is remembered only once the file is written
    folder_ = QFileInfo(path).absolutePath();
    // The path is shown with the platform's native separators.
    ctx.messages->information(u"Data berhasil disimpan di "_s + QDir::toNativeSeparators(path) + u" !"_s);
}
