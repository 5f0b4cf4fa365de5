/*
 * Lists the LPLPOs of the session's unit for one year and starts the create, detail and submit
 * flows. enter() sets the year to the current one and loads the grid. "Tambah" gives LplpoNewCard
 * two callbacks that come back through showList, and only the save callback reloads. "Detail" and
 * a double-click pass the selected row to LplpoDetailCard, which returns without a reload. The
 * submit button sets status "1" on the selected row unless its raw status is already "1" or "2".
 * The key columns lplpo_uuid and lplpo_status are what the other handlers read back with
 * selectedField.
 */
#include "screens/requests/LplpoCard.h"

#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"
#include "data/calls/Requests.h"
#include "screens/requests/LplpoDetailCard.h"
#include "screens/requests/LplpoNewCard.h"
#include "base/Messages.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

LplpoCard::LplpoCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"Tahun"_s, this));
    cLPLPO_edTahun = new QLineEdit(this);
    cLPLPO_edTahun->setObjectName(u"cLPLPO_edTahun"_s);
    // The text is passed to the list call exactly as typed; nothing here checks that it is a
    // number.
    cLPLPO_edTahun->setMaxLength(4);
    cLPLPO_edTahun->setMaximumWidth(70);
    top->addWidget(cLPLPO_edTahun);
    cLPLPO_btTampilData = new QPushButton(u"Tampilkan Data "_s, this);
    cLPLPO_btTampilData->setObjectName(u"cLPLPO_btTampilData"_s);
    cLPLPO_btTampilData->setAutoDefault(false);
    top->addWidget(cLPLPO_btTampilData);
    top->addStretch(1);
    root->addLayout(top);

    auto* bar = new QHBoxLayout;
    cLPLPO_btTambah = ListKit::flatButton(this, u"cLPLPO_btTambah"_s, u"Tambah"_s);
    cLPLPO_btProses = ListKit::flatButton(this, u"cLPLPO_btProses"_s, u"Detail"_s);
    PngSpeedButton10 = ListKit::flatButton(this, u"PngSpeedButton10"_s, u"AJUKAN LPLPO"_s, u"Ubah Status"_s);
    bar->addWidget(cLPLPO_btTambah);
    bar->addWidget(cLPLPO_btProses);
    bar->addWidget(PngSpeedButton10);
    bar->addStretch(1);
    cLPLPO_lbJumlah = new QLabel(jumlahDataText(0), this);
    cLPLPO_lbJumlah->setObjectName(u"cLPLPO_lbJumlah"_s);
    bar->addWidget(cLPLPO_lbJumlah);
    root->addLayout(bar);

    sgLPLPO = ListKit::listGrid(this, u"sgLPLPO"_s);

    // Runs before any data is loaded; the first load happens in enter().
    KosongkanGrid(sgLPLPO);
    root->addWidget(sgLPLPO, 1);

    connect(cLPLPO_btTampilData, &QPushButton::clicked, this, [this] { cLPLPO_btTampilDataClick(); });
    // Pressing Enter in the year field runs the same load as the button.
    connect(cLPLPO_edTahun, &QLineEdit::returnPressed, this, [this] { cLPLPO_btTampilDataClick(); });
    connect(cLPLPO_btTambah, &QToolButton::clicked, this, [this] { cLPLPO_btTambahClick(); });
    connect(cLPLPO_btProses, &QToolButton::clicked, this, [this] { cLPLPO_btProsesClick(); });
    connect(PngSpeedButton10, &QToolButton::clicked, this, [this] { PngSpeedButton10Click(); });
    // A double-click goes through the same empty-grid check as the "Detail" button.
    connect(sgLPLPO, &QAbstractItemView::doubleClicked, this, [this] { cLPLPO_btProsesClick(); });
}

void LplpoCard::enter(const MenuEntry& entry)
{
    // The menu's guard has let only a health centre in.
    title_ = entry.title;
    ctx.nav->setHeader(title_);
    // The year is reset on every entry, so a year typed on an earlier visit is not kept.
    cLPLPO_edTahun->setText(QString::number(QDate::currentDate().year()));
    // The load happens before showCard, so the card appears with its rows already filled in.
    cLPLPO_btTampilDataClick();
    ctx.nav->showCard(this);
    cLPLPO_edTahun->setFocus();
}

void LplpoCard::showList(bool reload)
{
    // Restores the title saved by enter(), because the editors show other cards in between.
    ctx.nav->setHeader(title_);
    if (reload)
        cLPLPO_btTampilDataClick();
    ctx.nav->showCard(this);
}

void LplpoCard::cLPLPO_btTampilDataClick()
{
    // The two key columns carry the row's uuid and its raw status code, which the Detail and
    // submit handlers read back by field name. The STATUS column shows only the formatted text.
    const QList<GridColumn> columns{
        GridColumn::key(u"lplpo_uuid"_s),
        GridColumn::number(u"No."_s, 40).fixedWidth(),
        GridColumn::data(u"NAMA UNIT"_s, u"unit_nama"_s, 300).fixedWidth(),
        GridColumn::data(u"PERIODE PELAPORAN"_s, u"pelaporan_formatted"_s, 150).fixedWidth(),
        GridColumn::data(u"PERIODE PERMINTAAN"_s, u"permintaan_formatted"_s, 150).fixedWidth(),
        GridColumn::data(u"STATUS"_s, u"lplpo_status_formatted"_s, 150).fixedWidth(),
        GridColumn::key(u"lplpo_status"_s)};
    // Loads for the session's unit_uuid and the year text. showResult fills both the grid and the
    // counter label.
    ListKit::showResult(ctx, sgLPLPO, cLPLPO_lbJumlah,
                        ctx.dm->open(calls::lplpo_master_tampildata(ctx.session.unit_uuid, cLPLPO_edTahun->text())),
                        columns);
}

void LplpoCard::cLPLPO_btTambahClick()
{
    // If the card lookup returns null, the click does nothing. The save path reloads the list;
    // cancelling returns without a reload.
    if (auto* editor = ctx.nav->card<LplpoNewCard>())
        editor->prepare([this] { showList(true); }, [this] { showList(false); });
}

void LplpoCard::cLPLPO_btProsesClick()
{
    // With no data row there is no selection to read fields from, so the handler shows a message
    // and stops.
    if (!sgLPLPO->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diproses!"_s);
        return;
    }
    auto* detail = ctx.nav->card<LplpoDetailCard>();
    if (!detail)
        return;
    // Header fields are, in order: uuid, unit, periode, statusText, status. The unit is the
    // session's unit name, not a value from the row. periode joins the two periods as "A | B", and
    // the print handler of the detail card splits it back into "A" and "B".
    detail->open({sgLPLPO->selectedField(u"lplpo_uuid"_s), ctx.session.unit_nama,
                  sgLPLPO->selectedField(u"pelaporan_formatted"_s) + u" | "_s
                      + sgLPLPO->selectedField(u"permintaan_formatted"_s),
                  sgLPLPO->selectedField(u"lplpo_status_formatted"_s), sgLPLPO->selectedField(u"lplpo_status"_s)},
                 [this] { showList(false); });
}

void LplpoCard::PngSpeedButton10Click()
{
    if (!sgLPLPO->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diubah!"_s);
        return;
    }
    const QString status = sgLPLPO->selectedField(u"lplpo_status"_s);
    // Only the raw codes "1" and "2" are refused here; any other value, including "0", goes on to
    // the confirmation.
    if (status == u"1"_s) {
        ctx.messages->information(u"Data LPLPO sudah berstatus diajukan untuk verifikasi!"_s);
        return;
    }
    if (status == u"2"_s) {
        ctx.messages->information(u"Data LPLPO sudah berstatus DISETUJUI!"_s);
        return;
    }
    // If the user declines, nothing is sent, but the code still falls through to the reload at the
    // end.
    if (ctx.messages->confirm(u"Ajukan LPLPO untuk diverifikasi?"_s)) {
        // A failed exec returns before the reload, so the grid keeps showing the old status.
        if (!ctx.dm->exec(
                calls::lplpo_master_ubahstatus(sgLPLPO->selectedField(u"lplpo_uuid"_s), u"1"_s, ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Data LPLPO berhasil diajukan untuk verifikasi!"_s);
    }
    // The reload brings in the new status from the server.
    cLPLPO_btTampilDataClick();
}
