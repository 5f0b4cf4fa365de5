/*
 * Shows the lines of one LPLPO, adds the server's suggested request as an extra column, and prints
 * the report. open() stores the header and the back callback, clears any chosen signatories and
 * loads the lines. It enables request editing and "SALIN SARAN" only when the raw status is "0".
 * Each reload fetches the lines, optionally filtered by the checkbox, and then fetches the
 * suggestions. The suggestions fill a SARAN column at kSaranColumn and fill working_ with one
 * explanation per preparation key, which showWorking displays for the selected row. Request edits
 * go to LplpoRequestCard and return through showAgain; printing needs both signatories and fetches
 * every line without the filter.
 */
#include "screens/requests/LplpoDetailCard.h"

#include "dialogs/TfRiwayat.h"
#include "ui/ListKit.h"
#include "ui/FormUi.h"
#include "ui/GridLoader.h"
#include "shell/AppContext.h"
#include "ui/StringGrid.h"
#include "data/calls/Requests.h"
#include "reports/Reports.h"
#include "screens/Signatory.h"
#include "screens/requests/LplpoRequestCard.h"
#include "base/Messages.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

LplpoDetailCard::LplpoDetailCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->addLayout(buildHeader());
    root->addLayout(buildToolbar());
    buildLinesPane(root);
    root->addWidget(buildPrintPanel());
    // Runs last because it connects signals of widgets that the build steps above must already
    // have created.
    connectHandlers();
}

// Unit, period and status of the LPLPO.
QGridLayout* LplpoDetailCard::buildHeader()
{
    auto* head = new QGridLayout;
    cmLPLPO_detail_edUnit = FormUi::valueLabel(this, u"cmLPLPO_detail_edUnit"_s);
    cmLPLPO_detail_edPeriode = FormUi::valueLabel(this, u"cmLPLPO_detail_edPeriode"_s);
    cmLPLPO_detail_edStatus = FormUi::valueLabel(this, u"cmLPLPO_detail_edStatus"_s);
    int row = 0;
    // Each pair fills rows 0 to 2, with the caption in column 0, a colon in column 1 and the value
    // label in column 2.
    for (auto [caption, label] :
         {std::pair{u"Nama Unit"_s, cmLPLPO_detail_edUnit}, std::pair{u"Periode"_s, cmLPLPO_detail_edPeriode},
          std::pair{u"Status"_s, cmLPLPO_detail_edStatus}}) {
        head->addWidget(new QLabel(caption, this), row, 0);
        head->addWidget(new QLabel(u":"_s, this), row, 1);
        head->addWidget(label, row, 2);
        ++row;
    }
    // Only column 2 stretches, so the values take the spare width.
    head->setColumnStretch(2, 1);
    return head;
}

// The filter, the line actions, the counter and the way back.
QHBoxLayout* LplpoDetailCard::buildToolbar()
{
    auto* bar = new QHBoxLayout;
    cLPLPO_detail_cbPermintaan = new QCheckBox(u"Hanya yang permintaannya terisi"_s, this);
    cLPLPO_detail_cbPermintaan->setObjectName(u"cLPLPO_detail_cbPermintaan"_s);
    cLPLPO_detail_btReload =
        ListKit::flatButton(this, u"cLPLPO_detail_btReload"_s, u"RELOAD DATA"_s, u"Reload data Penggunaan"_s);
    cmLPLPO_detail_btPermintaan =
        ListKit::flatButton(this, u"cmLPLPO_detail_btPermintaan"_s, u"UBAH PERMINTAAN"_s, u"Ubah Data Permintaan"_s);
    cLPLPO_detail_btSalinSaran = ListKit::flatButton(this, u"cLPLPO_detail_btSalinSaran"_s, u"SALIN SARAN"_s,
                                                     u"Isi permintaan yang masih kosong dengan saran permintaan"_s);
    cmLPLPO_detail_lbJumlah = new QLabel(jumlahDataText(0), this);
    cmLPLPO_detail_lbJumlah->setObjectName(u"cmLPLPO_detail_lbJumlah"_s);
    // This button, labelled "Kembali", is the way back; connectHandlers wires it to back_.
    PngSpeedButton11 = ListKit::flatButton(this, u"PngSpeedButton11"_s, u"Kembali"_s, u"Cetak"_s);
    bar->addWidget(cLPLPO_detail_cbPermintaan);
    bar->addWidget(cLPLPO_detail_btReload);
    bar->addWidget(cmLPLPO_detail_btPermintaan);
    bar->addWidget(cLPLPO_detail_btSalinSaran);
    // The lambda reads header_ at click time, so the history always belongs to the LPLPO that is
    // open now. At construction header_ is still empty.
    bar->addWidget(TfRiwayat::button(ctx, this, u"cLPLPO_detail_btRiwayat"_s,
                                     [this] { return std::pair(header_.uuid, header_.unit); }));
    bar->addWidget(cmLPLPO_detail_lbJumlah);
    bar->addStretch(1);
    bar->addWidget(PngSpeedButton11);
    return bar;
}

// The lines, with the working of the selected line's suggestion below them.
void LplpoDetailCard::buildLinesPane(QVBoxLayout* root)
{
    sgLPLPO_detail = ListKit::listGrid(this, u"sgLPLPO_detail"_s);
    KosongkanGrid(sgLPLPO_detail);
    root->addWidget(sgLPLPO_detail, 1);
    cLPLPO_detail_lbSaran = new QLabel(this);
    cLPLPO_detail_lbSaran->setObjectName(u"cLPLPO_detail_lbSaran"_s);
    cLPLPO_detail_lbSaran->setWordWrap(true);
    root->addWidget(cLPLPO_detail_lbSaran);
}

// The two signatories and the print button.
QGroupBox* LplpoDetailCard::buildPrintPanel()
{
    cLPLPO_detail_pCetak = new QGroupBox(u"Data untuk pencetakan"_s, this);
    cLPLPO_detail_pCetak->setObjectName(u"cLPLPO_detail_pCetak"_s);
    auto* pc = new QHBoxLayout(cLPLPO_detail_pCetak);
    cLPLPO_detail_btSpecimen1 = ListKit::flatButton(cLPLPO_detail_pCetak, u"cLPLPO_detail_btSpecimen1"_s,
                                                    u"Pilih Pihak Ke-1"_s, u"Penandatangan \"Mengetahui\""_s);
    cLPLPO_detail_btSpecimen2 = ListKit::flatButton(cLPLPO_detail_pCetak, u"cLPLPO_detail_btSpecimen2"_s,
                                                    u"Pilih Pihak Ke-2"_s, u"Penandatangan \"Yang melaporkan\""_s);
    cLPLPO_detail_mSpecimen1 = signatoryMemo(cLPLPO_detail_pCetak, u"cLPLPO_detail_mSpecimen1"_s);
    cLPLPO_detail_mSpecimen2 = signatoryMemo(cLPLPO_detail_pCetak, u"cLPLPO_detail_mSpecimen2"_s);
    cLPLPO_detail_btCetak = ListKit::flatButton(cLPLPO_detail_pCetak, u"cLPLPO_detail_btCetak"_s, u"CETAK LPLPO"_s,
                                                u"Cetak LPLPO dengan semua barisnya"_s);
    pc->addWidget(cLPLPO_detail_btSpecimen1);
    pc->addWidget(cLPLPO_detail_mSpecimen1, 1);
    pc->addWidget(cLPLPO_detail_btSpecimen2);
    pc->addWidget(cLPLPO_detail_mSpecimen2, 1);
    pc->addWidget(cLPLPO_detail_btCetak);
    return cLPLPO_detail_pCetak;
}

void LplpoDetailCard::connectHandlers()
{
    connect(cLPLPO_detail_cbPermintaan, &QCheckBox::clicked, this, [this] { cLPLPO_detail_btReloadClick(); });
    connect(cLPLPO_detail_btReload, &QToolButton::clicked, this, [this] { cLPLPO_detail_btReloadClick(); });
    connect(cmLPLPO_detail_btPermintaan, &QToolButton::clicked, this, [this] { cmLPLPO_detail_btPermintaanClick(); });
    connect(cLPLPO_detail_btSalinSaran, &QToolButton::clicked, this, [this] { cLPLPO_detail_btSalinSaranClick(); });
    connect(PngSpeedButton11, &QToolButton::clicked, this, [this] {
        // back_ is empty until open() sets it. Calling an empty std::function would throw
        // bad_function_call, so the call is guarded.
        if (back_)
            back_();
    });
    connect(cLPLPO_detail_btSpecimen1, &QToolButton::clicked, this, [this] { cLPLPO_detail_btSpecimen1Click(); });
    connect(cLPLPO_detail_btSpecimen2, &QToolButton::clicked, this, [this] { cLPLPO_detail_btSpecimen2Click(); });
    connect(cLPLPO_detail_btCetak, &QToolButton::clicked, this, [this] { cLPLPO_detail_btCetakClick(); });
    // A single click updates the working label for the row that was clicked.
    connect(sgLPLPO_detail, &QAbstractItemView::clicked, this, [this] { showWorking(); });
    connect(sgLPLPO_detail, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click edits only while the button is enabled, which open() allows only for a
        // draft.
        if (cmLPLPO_detail_btPermintaan->isEnabled())
            cmLPLPO_detail_btPermintaanClick();
    });
}

void LplpoDetailCard::open(const Header& header, std::function<void()> back)
{
    header_ = header;
    back_ = std::move(back);
    cmLPLPO_detail_edUnit->setText(header.unit);
    cmLPLPO_detail_edPeriode->setText(header.periode);
    cmLPLPO_detail_edStatus->setText(header.statusText);
    // another LPLPO is signed anew
    cLPLPO_detail_mSpecimen1->clear();
    cLPLPO_detail_mSpecimen2->clear();
    signatories_ = {};
    // another LPLPO: its lines from the first (the same preparations recur)
    KosongkanGrid(sgLPLPO_detail);
    cLPLPO_detail_btReloadClick();
    // Draft status is taken from the raw code. Any value other than "0", including an empty one,
    // disables both editing buttons.
    const bool draft = header.status == u"0"_s;
    cmLPLPO_detail_btPermintaan->setEnabled(draft);
    cLPLPO_detail_btSalinSaran->setEnabled(draft);
    ctx.nav->showCard(this);
}

void LplpoDetailCard::showAgain(bool reload)
{
    if (reload)
        cLPLPO_detail_btReloadClick();
    ctx.nav->showCard(this);
}

void LplpoDetailCard::cLPLPO_detail_btReloadClick()
{
    // These are twelve entries, and the SARAN column is added at kSaranColumn (12) right after
    // them. Adding or removing a column here means kSaranColumn must move too.
    const QList<GridColumn> columns{GridColumn::key(u"sed_uuid"_s),
                                    GridColumn::number(u"No."_s, 30).fixedWidth(),
                                    GridColumn::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 250).fixedWidth(),
                                    GridColumn::data(u"JENIS"_s, u"jenis_nama"_s, 120).fixedWidth(),
                                    GridColumn::data(u"SATUAN"_s, u"satuan_nama"_s, 120).fixedWidth(),
                                    GridColumn::data(u"STOK AWAL"_s, u"stok_awal"_s, 80).fixedWidth(),
                                    GridColumn::data(u"STOK MASUK"_s, u"stok_masuk"_s, 80).fixedWidth(),
                                    GridColumn::data(u"PERSEDIAAN"_s, u"persediaan"_s, 80).fixedWidth(),
                                    GridColumn::data(u"DISTRIBUSI"_s, u"distribusi"_s, 80).fixedWidth(),
                                    GridColumn::data(u"STOK SISA"_s, u"stok_sisa"_s, 80).fixedWidth(),
                                    GridColumn::data(u"STOK OPTIMAL"_s, u"stok_optimal"_s, 90).fixedWidth(),
                                    GridColumn::data(u"PERMINTAAN"_s, u"permintaan"_s, 90).fixedWidth()};
    // When the checkbox is checked, its state is passed to the server call, which returns only
    // lines whose request is filled in.
    const int rows = ListKit::showResult(
        ctx, sgLPLPO_detail, cmLPLPO_detail_lbJumlah,
        ctx.dm->open(calls::lplpo_detail_tampildata(header_.uuid, cLPLPO_detail_cbPermintaan->isChecked())), columns);
    // Cleared before the early returns below, so an empty or failed load never leaves working text
    // from an earlier LPLPO.
    working_.clear();
    cLPLPO_detail_lbSaran->clear();
    // With no rows, the suggestions are not fetched and no SARAN column is added.
    if (rows <= 0)
        return;
    // The suggestion after the report's columns, its working one click away.
    const auto saran = ctx.dm->open(calls::lplpo_detail_saran(header_.uuid));
    // If the suggestion call fails, the lines stay shown without the SARAN column.
    if (!saran)
        return;
    // Maps sed_uuid to its suggestion. If a sed_uuid repeats, the later row replaces the earlier
    // one, here and in working_.
    QHash<QString, QString> value;
    for (int r = 0; r < saran->rowCount(); ++r) {
        const QString sed = saran->value(r, u"sed_uuid"_s);
        value.insert(sed, saran->value(r, u"saran"_s));
        const QString dasar = saran->value(r, u"rata_dasar"_s);
        // The placeholders %1 to %7 are filled in order. The %7 suffix depends on rata_dasar:
        // "M-5..M-3" gives the three-months-earlier note, an empty value gives the never-stocked
        // note, and any other value gives nothing.
        working_.insert(
            sed, QStringLiteral("Saran permintaan %1 = stok optimal − stok sisa + stok kadaluarsa sebelum pengiriman "
                                "berikut (%2). Rata-rata pemakaian %3 per bulan: pemakaian %4 dalam %5 hari kalender, "
                                "stok tersedia %6 hari%7.")
                     .arg(saran->value(r, u"saran"_s), saran->value(r, u"stok_kadaluarsa"_s),
                          saran->value(r, u"rata_pakai"_s), saran->value(r, u"pakai_3bulan"_s),
                          saran->value(r, u"hari_kalender"_s), saran->value(r, u"hari_stok"_s),
                          dasar == u"M-5..M-3"_s ? u" (tiga bulan sebelumnya: tiga bulan terakhir stok kosong)"_s
                          : dasar.isEmpty()      ? u" (tidak pernah ada stok)"_s
                                                 : QString()));
    }
    // The grid is widened to one past kSaranColumn, and row 0, the header row, gets the "SARAN"
    // caption.
    sgLPLPO_detail->setColCount(kSaranColumn + 1);
    sgLPLPO_detail->setCells(kSaranColumn, 0, u"SARAN"_s);
    sgLPLPO_detail->setColWidths(kSaranColumn, 80);
    // The loop starts at row 1 to skip the header. A line without a suggestion gets an empty cell,
    // because QHash::value returns a default-constructed QString.
    for (int r = 1; r < sgLPLPO_detail->RowCount(); ++r)
        sgLPLPO_detail->setCells(kSaranColumn, r, value.value(sgLPLPO_detail->cellByField(u"sed_uuid"_s, r)));
    // Refreshes the label for whichever row is selected after the reload.
    showWorking();
}

void LplpoDetailCard::showWorking()
{
    // Shows "<name>: <working>". A line without working shows just "<name>: ", and the label is
    // empty when there is no data row.
    cLPLPO_detail_lbSaran->setText(sgLPLPO_detail->hasDataRow()
                                       ? sgLPLPO_detail->selectedField(u"sed_nama"_s) + u": "_s
                                             + working_.value(sgLPLPO_detail->selectedField(u"sed_uuid"_s))
                                       : QString());
}

void LplpoDetailCard::cmLPLPO_detail_btPermintaanClick()
{
    if (!sgLPLPO_detail->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diubah!"_s);
        return;
    }
    auto* editor = ctx.nav->card<LplpoRequestCard>();
    if (!editor)
        return;
    // Line fields are, in order: lplpo, sediaan, unit, periode, status, namaSediaan, permintaan.
    // Unit, period and status are copied from this card's header labels, not from the grid.
    editor->prepare({header_.uuid, sgLPLPO_detail->selectedField(u"sed_uuid"_s), cmLPLPO_detail_edUnit->text(),
                     cmLPLPO_detail_edPeriode->text(), cmLPLPO_detail_edStatus->text(),
                     sgLPLPO_detail->selectedField(u"sed_nama"_s), sgLPLPO_detail->selectedField(u"permintaan"_s)},
                    [this](bool saved) { showAgain(saved); });
}

void LplpoDetailCard::cLPLPO_detail_btSalinSaranClick()
{
    // The copy is made on the server for this LPLPO and user, and the grid is reloaded only if the
    // exec succeeds.
    if (!ctx.messages->confirm(u"Isi semua permintaan yang masih kosong dengan saran permintaan?"_s))
        return;
    if (ctx.dm->exec(calls::lplpo_detail_salin_saran(header_.uuid, ctx.session.user_uuid)))
        cLPLPO_detail_btReloadClick();
}

void LplpoDetailCard::cLPLPO_detail_btSpecimen1Click()
{
    // Only a successful pick stores the signatory. The name, NIP and position are read from
    // ctx.doc's side-1 fields into a three-item list.
    if (pickSignatory(ctx, 1, cLPLPO_detail_mSpecimen1, this, u"Pilih Specimen 1"_s))
        signatories_.first = {ctx.doc.nama1, ctx.doc.nip1, ctx.doc.jabatan1};
}

void LplpoDetailCard::cLPLPO_detail_btSpecimen2Click()
{
    if (pickSignatory(ctx, 2, cLPLPO_detail_mSpecimen2, this, u"Pilih Specimen 2"_s))
        signatories_.second = {ctx.doc.nama2, ctx.doc.nip2, ctx.doc.jabatan2};
}

void LplpoDetailCard::cLPLPO_detail_btCetakClick()
{
    // Both sides must have been picked since open(). Focus goes to the first missing side, side 1
    // before side 2.
    if (signatories_.first.isEmpty() || signatories_.second.isEmpty()) {
        ctx.messages->information(u"Pilih dulu penandatangannya!"_s);
        (signatories_.first.isEmpty() ? cLPLPO_detail_btSpecimen1 : cLPLPO_detail_btSpecimen2)->setFocus();
        return;
    }
    // Every line, from the routine this screen lists them with, whatever
    // the filter of the grid.
    auto lines = ctx.dm->open(calls::lplpo_detail_tampildata(header_.uuid, false));
    if (!lines)
        return;
    // Reached when the call succeeded but returned no lines, which is a different case from the
    // failure above.
    if (lines->rowCount() == 0) {
        ctx.messages->information(u"Tidak ada data yang bisa dicetak!"_s);
        return;
    }
    // The header shows "<reporting month> | <request month>".
    const QStringList bulan = header_.periode.split(u" | "_s);
    ResultSet info;
    info.setColumns({u"unit_nama"_s, u"pelaporan"_s, u"permintaan"_s, u"status"_s, u"tanggal"_s, u"nama1"_s, u"nip1"_s,
                     u"jabatan1"_s, u"nama2"_s, u"nip2"_s, u"jabatan2"_s});
    // The values follow the setColumns order. value(i) gives an empty string for any signatory
    // item that is missing.
    info.appendRow({header_.unit, bulan.value(0), bulan.value(1), header_.statusText,
                    QDate::currentDate().toString(u"dd-MM-yyyy"_s), signatories_.first.value(0),
                    signatories_.first.value(1), signatories_.first.value(2), signatories_.second.value(0),
                    signatories_.second.value(1), signatories_.second.value(2)});
    // Both datasets are set before TampilkanLaporan is called. Moving *lines leaves the local
    // result unusable afterwards.
    ctx.reports->datasets.set(u"frLPLPO"_s, std::move(*lines));
    ctx.reports->datasets.set(u"frLPLPOInfo"_s, std::move(info));
    // The suggested file name is "LPLPO <unit> <reporting month>.pdf".
    ctx.reports->TampilkanLaporan(u"Report/lplpo.fr3"_s,
                                  u"LPLPO "_s + header_.unit + u" "_s + bulan.value(0) + u".pdf"_s);
}
