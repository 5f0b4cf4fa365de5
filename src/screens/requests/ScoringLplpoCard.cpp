/*
 * Builds the central pharmacy's LPLPO list for one period, with a status menu and a way into each
 * entry's detail. enter fills the month and year with the current period, loads the list and shows
 * the card. Tampilkan builds the period from the year text and month index, opens the listing call
 * and lets ListKit fill the grid and the count label. Each status menu entry asks its question,
 * sends the selected row's uuid with its status string, and reloads the list when the update
 * succeeds. Detail and a double click both open the detail card with the selected row's fields.
 */
#include "screens/requests/ScoringLplpoCard.h"

#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"
#include "data/calls/Requests.h"
#include "screens/requests/RequestsUi.h"
#include "screens/requests/ScoringLplpoDetailCard.h"
#include "base/Messages.h"

#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace requests_ui;

ScoringLplpoCard::ScoringLplpoCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"Periode"_s, this));
    cScoringLPLPO_cbBulan = new QComboBox(this);
    cScoringLPLPO_cbBulan->setObjectName(u"cScoringLPLPO_cbBulan"_s);
    cScoringLPLPO_cbBulan->setMinimumWidth(140);
    top->addWidget(cScoringLPLPO_cbBulan);
    cScoringLPLPO_edTahun = new QLineEdit(this);
    cScoringLPLPO_edTahun->setObjectName(u"cScoringLPLPO_edTahun"_s);
    // Limits the field to four characters, the year part of the period.
    cScoringLPLPO_edTahun->setMaxLength(4);
    cScoringLPLPO_edTahun->setMaximumWidth(70);
    top->addWidget(cScoringLPLPO_edTahun);
    cScoringLPLPO_btTampildata = new QPushButton(u"Tampilkan Data "_s, this);
    cScoringLPLPO_btTampildata->setObjectName(u"cScoringLPLPO_btTampildata"_s);
    cScoringLPLPO_btTampildata->setAutoDefault(false);
    top->addWidget(cScoringLPLPO_btTampildata);
    top->addStretch(1);
    root->addLayout(top);

    auto* bar = new QHBoxLayout;
    // The first text is shown on the button and the second is its tooltip or hint, as
    // ListKit::flatButton takes them.
    cScoringLPLPO_btProses =
        ListKit::flatButton(this, u"cScoringLPLPO_btProses"_s, u"Detail LPLPO"_s, u"Lakukan Scoring"_s);
    cScoringLPLPO_btStatus = ListKit::flatButton(this, u"cScoringLPLPO_btStatus"_s, u"UBAH STATUS"_s, u"Ubah Status"_s);
    bar->addWidget(cScoringLPLPO_btProses);
    bar->addWidget(cScoringLPLPO_btStatus);
    bar->addStretch(1);
    cScoringLPLPO_lbJumlah = new QLabel(jumlahDataText(0), this);
    cScoringLPLPO_lbJumlah->setObjectName(u"cScoringLPLPO_lbJumlah"_s);
    bar->addWidget(cScoringLPLPO_lbJumlah);
    root->addLayout(bar);

    cScoringLPLPO_sgScoring = ListKit::listGrid(this, u"cScoringLPLPO_sgScoring"_s);

    KosongkanGrid(cScoringLPLPO_sgScoring);
    root->addWidget(cScoringLPLPO_sgScoring, 1);

    buildStatusMenu();

    connect(cScoringLPLPO_btTampildata, &QPushButton::clicked, this, [this] { cScoringLPLPO_btTampildataClick(); });
    connect(cScoringLPLPO_btProses, &QToolButton::clicked, this, [this] { cScoringLPLPO_btProsesClick(); });
    connect(cScoringLPLPO_btStatus, &QToolButton::clicked, this, [this] { cScoringLPLPO_btStatusClick(); });
    // A double click on a row acts like the Detail LPLPO button.
    connect(cScoringLPLPO_sgScoring, &QAbstractItemView::doubleClicked, this,
            [this] { cScoringLPLPO_btProsesClick(); });
}

// The status menu: approve, refuse, back to submitted, back to draft.
void ScoringLplpoCard::buildStatusMenu()
{
    pmStatus_ScoringLPLPO = new QMenu(this);
    pmStatus_ScoringLPLPO->setObjectName(u"pmStatus_ScoringLPLPO"_s);
    // Creates each menu action with its caption and object name. The returned pointers are used
    // for the connections below.
    auto action = [this](const QString& name, const QString& caption) {
        QAction* a = pmStatus_ScoringLPLPO->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    MenuItem3 = action(u"MenuItem3"_s, u"Setujui"_s);
    MenuItem4 = action(u"MenuItem4"_s, u"Tolak"_s);
    pmStatus_ScoringLPLPO->addSeparator()->setObjectName(u"MenuItem5"_s);
    Diajukan1 = action(u"Diajukan1"_s, u"Diajukan"_s);
    MenuItem6 = action(u"MenuItem6"_s, u"Draft"_s);

    // Each action sends the status string it is paired with here: Setujui "2", Tolak "3", Diajukan
    // "1", Draft "0".
    connect(MenuItem3, &QAction::triggered, this, [this] { ubahStatus(u"Setujui transaksi ini?"_s, u"2"_s); });
    connect(MenuItem4, &QAction::triggered, this, [this] { ubahStatus(u"Tolak transaksi ini?"_s, u"3"_s); });
    connect(Diajukan1, &QAction::triggered, this,
            [this] { ubahStatus(u"Kembalikan transaksi ini ke status DIAJUKAN?"_s, u"1"_s); });
    connect(MenuItem6, &QAction::triggered, this,
            [this] { ubahStatus(u"Kembalikan transaksi ini ke status DRAFT?"_s, u"0"_s); });
}

void ScoringLplpoCard::enter(const MenuEntry& entry)
{
    // The menu's guard has let only the central pharmacy in.
    ctx.nav->setHeader(entry.title);
    // Selects the current month and, with the next line, the current year, so the first load shows
    // the current period.
    fillBulan(cScoringLPLPO_cbBulan);
    cScoringLPLPO_edTahun->setText(QString::number(QDate::currentDate().year()));
    cScoringLPLPO_btTampildataClick();
    ctx.nav->showCard(this);
}

void ScoringLplpoCard::cScoringLPLPO_btTampildataClick()
{
    // The key column holds lplpo_uuid, which ubahStatus and the detail step read back through
    // selectedField for the selected row.
    const QList<GridColumn> columns{
        GridColumn::key(u"lplpo_uuid"_s),
        GridColumn::number(u"No."_s, 40).fixedWidth(),
        GridColumn::data(u"NAMA UNIT"_s, u"unit_nama"_s, 300).fixedWidth(),
        GridColumn::data(u"PERIODE PELAPORAN"_s, u"pelaporan_formatted"_s, 150).fixedWidth(),
        GridColumn::data(u"PERIODE PERMINTAAN"_s, u"permintaan_formatted"_s, 150).fixedWidth(),
        GridColumn::data(u"STATUS"_s, u"lplpo_status_formatted"_s, 150).fixedWidth()};
    // The period is the year text as typed followed by the two-digit month, so year "2031" with
    // index 2 gives "203103".
    const QString periode = cScoringLPLPO_edTahun->text()
                            + QString::number(cScoringLPLPO_cbBulan->currentIndex() + 1).rightJustified(2, u'0');
    ListKit::showResult(ctx, cScoringLPLPO_sgScoring, cScoringLPLPO_lbJumlah,
                        ctx.dm->open(calls::scoring_lplpo_master_tampildata(periode)), columns);
}

void ScoringLplpoCard::cScoringLPLPO_btStatusClick()
{
    pmStatus_ScoringLPLPO->popup(QCursor::pos());
    // popup does not block. The checked state is cleared right away so the flat button doesn't
    // stay pressed.
    cScoringLPLPO_btStatus->setChecked(false);
}

void ScoringLplpoCard::ubahStatus(const QString& question, const QString& index)
{
    // Declining the question sends nothing and leaves the list as it is.
    if (!ctx.messages->confirm(question))
        return;
    // An empty list has no LPLPO to change: the server refuses the empty key.
    if (ctx.dm->exec(calls::scoring_lplpo_updatestatus(cScoringLPLPO_sgScoring->selectedField(u"lplpo_uuid"_s), index,
                                                       ctx.session.user_uuid)))
        cScoringLPLPO_btTampildataClick();
}

void ScoringLplpoCard::cScoringLPLPO_btProsesClick()
{
    // Without a data row there are no selected fields to pass, so the user is told and nothing
    // opens.
    if (!cScoringLPLPO_sgScoring->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diproses!"_s);
        return;
    }
    // If the navigator has no detail card, the click does nothing.
    auto* detail = ctx.nav->card<ScoringLplpoDetailCard>();
    if (!detail)
        return;
    // Passes the selected row's uuid, unit, status and both period texts, in the order the detail
    // card's open takes them.
    detail->open({cScoringLPLPO_sgScoring->selectedField(u"lplpo_uuid"_s),
                  cScoringLPLPO_sgScoring->selectedField(u"unit_nama"_s),
                  cScoringLPLPO_sgScoring->selectedField(u"lplpo_status_formatted"_s),
                  cScoringLPLPO_sgScoring->selectedField(u"pelaporan_formatted"_s),
                  cScoringLPLPO_sgScoring->selectedField(u"permintaan_formatted"_s)});
}
