/*
 * Builds and drives the unit master screen: a search row and a toolbar over the unit grid, then a
 * sub-unit toolbar over a grid listing the selected unit's sub-units. Every load goes through
 * loadGrid with a server call and a column list. The sub-units reload when the unit grid's current
 * row moves, after unit reloads, and when the sub-unit editor reports a save. Add and change open
 * the UnitEditor or SubUnitEditor card fetched from the navigator. Deletes ask for confirmation,
 * run the delete call and reload. loadingUnits_ links the unit reload to the row-change handler.
 */
#include "screens/master/UnitCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "data/calls/Master.h"
#include "screens/master/DataCard.h"
#include "screens/master/UnitEditors.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "base/Messages.h"
#include "ui/StringGrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Copies the widget's own font and makes it bold, so the caption keeps the family and size it
// already has.
QFont captionFont(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace

UnitCard::UnitCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cUnit_sb1 = ListKit::searchEdit(this, u"cUnit_sb1"_s);
    PngSpeedButton14 = ListKit::toolButton(this, u"PngSpeedButton14"_s, u"Cari"_s, u"Cari"_s);
    PngSpeedButton14->setCheckable(false);
    cUnit_btTambah = ListKit::toolButton(this, u"cUnit_btTambah"_s, u" Tambah"_s, u"Tambah"_s);
    cUnit_btUbah = ListKit::toolButton(this, u"cUnit_btUbah"_s, u" Ubah"_s, u"Ubah"_s);
    cUnit_btHapus = ListKit::toolButton(this, u"cUnit_btHapus"_s, u" Hapus"_s, u"Hapus"_s);
    cUnit_lbJumlah = ListKit::counterLabel(this, u"cUnit_lbJumlah"_s);
    sgUnit = ListKit::listGrid(this, u"sgUnit"_s);
    // Both scroll bars stay visible whatever the number of rows or the column widths.
    sgUnit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgUnit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // This must run before the column layout is built, because it creates sgSubUnit, which the
    // column adds below.
    QHBoxLayout* subTools = buildSubUnitTools();

    auto* search = new QHBoxLayout;
    search->addWidget(cUnit_sb1, 1);
    search->addWidget(PngSpeedButton14);
    search->addStretch(1);
    auto* unitTools = new QHBoxLayout;
    unitTools->setSpacing(2);
    for (QToolButton* b : {cUnit_btTambah, cUnit_btUbah, cUnit_btHapus})
        unitTools->addWidget(b);
    unitTools->addStretch(1);
    unitTools->addWidget(cUnit_lbJumlah);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addLayout(search);
    column->addLayout(unitTools);
    // A stretch of 3 here against 2 for the sub-unit grid gives the unit grid three fifths of the
    // spare height.
    column->addWidget(sgUnit, 3);
    column->addSpacing(6);
    column->addLayout(subTools);
    column->addWidget(sgSubUnit, 2);
    // Connected last, once every button and both grids exist; the row-change connection needs
    // sgUnit's selection model.
    connectHandlers();
}

// The sub-units' caption, toolbar and grid.
QHBoxLayout* UnitCard::buildSubUnitTools()
{
    auto* subCaption = new QLabel(u"DATA SUB UNIT"_s, this);
    subCaption->setObjectName(u"cSubUnit_lbCaption"_s);
    subCaption->setFont(captionFont(subCaption));
    cSubUnit_btTambah = ListKit::toolButton(this, u"cSubUnit_btTambah"_s, u" Tambah"_s, u"Tambah"_s);
    cSubUnit_btUbah = ListKit::toolButton(this, u"cSubUnit_btUbah"_s, u" Ubah"_s, u"Ubah"_s);
    cSubUnit_btHapus = ListKit::toolButton(this, u"cSubUnit_btHapus"_s, u" Hapus"_s, u"Hapus"_s);
    cSubUnit_btRefresh = ListKit::toolButton(this, u"cSubUnit_btRefresh"_s, u" Reload"_s, u"Reload"_s);
    cSubUnit_lbJumlah = ListKit::counterLabel(this, u"cSubUnit_lbJumlah"_s);
    sgSubUnit = ListKit::listGrid(this, u"sgSubUnit"_s);
    auto* subTools = new QHBoxLayout;
    subTools->setSpacing(2);
    subTools->addWidget(subCaption);
    subTools->addSpacing(16);
    for (QToolButton* b : {cSubUnit_btTambah, cSubUnit_btUbah, cSubUnit_btHapus, cSubUnit_btRefresh})
        subTools->addWidget(b);
    subTools->addStretch(1);
    subTools->addWidget(cSubUnit_lbJumlah);
    return subTools;
}

void UnitCard::connectHandlers()
{
    // Pressing Enter in the search box and clicking Cari both run the same reload.
    connect(cUnit_sb1, &QLineEdit::returnPressed, this, [this] { cUnit_btTampilDataClick(); });
    connect(PngSpeedButton14, &QToolButton::clicked, this, [this] { cUnit_btTampilDataClick(); });
    connect(cUnit_btTambah, &QToolButton::clicked, this, [this] { cUnit_btTambahClick(); });
    connect(cUnit_btUbah, &QToolButton::clicked, this, [this] { cUnit_btUbahClick(); });
    connect(cUnit_btHapus, &QToolButton::clicked, this, [this] { cUnit_btHapusClick(); });
    connect(cSubUnit_btTambah, &QToolButton::clicked, this, [this] { cSubUnit_btTambahClick(); });
    connect(cSubUnit_btUbah, &QToolButton::clicked, this, [this] { cSubUnit_btUbahClick(); });
    connect(cSubUnit_btHapus, &QToolButton::clicked, this, [this] { cSubUnit_btHapusClick(); });
    connect(cSubUnit_btRefresh, &QToolButton::clicked, this, [this] { cSubUnit_btRefreshClick(); });
    // The sub-units follow the selected unit, chosen by mouse or keyboard.
    connect(sgUnit->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // The flag skips row changes caused by TampilData_Unit refilling the grid, whose
                // callers reload the sub-units themselves. The row test ignores moves that only
                // change the column.
                if (!loadingUnits_ && now.row() != before.row())
                    sgUnitClick();
            });
}

// cData_jenis is set before anything loads, because search, Tambah and Ubah act only when it is
// "unit". The search box is cleared so the unit list starts unfiltered; the sub-units then follow
// whatever row that load left selected.
void UnitCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    cData_jenis = u"unit"_s;
    cUnit_sb1->clear();
    TampilData_Unit();
    TampilData_SubUnit();
    ctx.nav->showCard(this);
    cUnit_sb1->setFocus();
}

void UnitCard::TampilData_Unit()
{
    // The key columns carry unit_uuid and unit_jenis_index in each row, so the handlers below and
    // UnitEditor can read them with cellByField.
    const QList<GridColumn> columns = {GridColumn::key(u"unit_uuid"_s),
                                       GridColumn::number(u"No."_s, 40).fixedWidth(),
                                       GridColumn::data(u"NAMA UNIT"_s, u"unit_nama"_s, 340),
                                       GridColumn::data(u"ALAMAT"_s, u"unit_alamat"_s, 800),
                                       GridColumn::data(u"TELEFON"_s, u"unit_telephone"_s, 130),
                                       GridColumn::data(u"JENIS"_s, u"unit_jenis_formatted"_s, 130),
                                       GridColumn::key(u"unit_jenis_index"_s)};
    loadingUnits_ = true;
    // The search text is trimmed, so a search of only spaces behaves like an empty one.
    loadGrid(ctx, sgUnit, cUnit_lbJumlah, calls::unit_tampildata(cUnit_sb1->text().trimmed()), columns);
    loadingUnits_ = false;
}

void UnitCard::TampilData_SubUnit()
{
    const QList<GridColumn> columns = {GridColumn::key(u"unit_uuid"_s), GridColumn::number(u"No."_s, 40),
                                       GridColumn::data(u"NAMA SUB-UNIT"_s, u"unit_nama"_s, 340)};
    // With no unit selected, selectedUnitKey is empty and the call receives an empty key.
    loadGrid(ctx, sgSubUnit, cSubUnit_lbJumlah, calls::subunit_tampildata(selectedUnitKey()), columns);
}

QString UnitCard::selectedUnitKey() const
{
    // Reads the current row only when a row is selected; otherwise it returns an empty string.
    return sgUnit->selectedRow() >= 0 ? sgUnit->cellByField(u"unit_uuid"_s, sgUnit->Row()) : QString();
}

QString UnitCard::selectedUnitName() const
{
    return sgUnit->selectedRow() >= 0 ? sgUnit->cellByField(u"unit_nama"_s, sgUnit->Row()) : QString();
}

void UnitCard::cUnit_btTampilDataClick()
{
    if (cData_jenis == QLatin1String("unit")) {
        TampilData_Unit();
        TampilData_SubUnit();
    }
}

void UnitCard::sgUnitClick()
{
    TampilData_SubUnit();
}

void UnitCard::cSubUnit_btRefreshClick()
{
    TampilData_SubUnit();
    // Unchecks the button so it does not stay pressed after the reload.
    cSubUnit_btRefresh->setChecked(false);
}

void UnitCard::cUnit_btTambahClick()
{
    if (cData_jenis == QLatin1String("unit")) {
        ctx.nav->setHeader(u"TAMBAH DATA UNIT"_s);
        if (auto* editor = ctx.nav->card<UnitEditor>())
            editor->openForAdd();
    }
    cUnit_btTambah->setChecked(false);
}

void UnitCard::cUnit_btUbahClick()
{
    if (cData_jenis != QLatin1String("unit") || sgUnit->selectedRow() < 0) {
        cUnit_btUbah->setChecked(false);
        return;
    }
    const int row = sgUnit->Row();
    // Rows whose unit_jenis_index is "2" are refused. UnitEditor::kindCode maps the same index to
    // the code "p".
    if (sgUnit->cellByField(u"unit_jenis_index"_s, row) == QLatin1String("2")) {
        ctx.messages->information(u"Unit pusat tidak bisa diubah!"_s);
        return;
    }
    ctx.nav->setHeader(u"UBAH DATA UNIT"_s);
    if (auto* editor = ctx.nav->card<UnitEditor>())
        editor->openForChange(sgUnit, row);
    cUnit_btUbah->setChecked(false);
}

void UnitCard::cUnit_btHapusClick()
{
    if (sgUnit->selectedRow() < 0) {
        cUnit_btHapus->setChecked(false);
        return;
    }
    const int row = sgUnit->Row();
    if (sgUnit->cellByField(u"unit_jenis_index"_s, row) == QLatin1String("2")) {
        ctx.messages->information(u"Unit pusat tidak bisa dihapus!"_s);
        return;
    }
    // If the user declines, nothing is deleted, but both grids still reload and the card is shown
    // again. A failed delete call returns before any reload.
    if (ctx.messages->confirm(deleteConfirmationText())) {
        if (!ctx.dm->exec(calls::unit_hapus(sgUnit->cellByField(u"unit_uuid"_s, row), ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Data berhasil dihapus!"_s);
        cUnit_btHapus->setChecked(false);
    }
    TampilData_Unit();
    TampilData_SubUnit();
    ctx.nav->showCard(this);
}

void UnitCard::cSubUnit_btTambahClick()
{
    // The button is unchecked before the guard, so it is reset even when no unit is selected and
    // nothing opens.
    cSubUnit_btTambah->setChecked(false);
    // A sub-unit needs the unit it belongs to.
    if (sgUnit->selectedRow() < 0)
        return;
    if (auto* editor = ctx.nav->card<SubUnitEditor>())
        editor->openForAdd(selectedUnitName(), selectedUnitKey(), subUnitEditorDone());
}

void UnitCard::cSubUnit_btUbahClick()
{
    cSubUnit_btUbah->setChecked(false);
    // Tests for a data row rather than a selection, so an empty sub-unit list gets a message
    // instead of an editor.
    if (!sgSubUnit->hasDataRow()) {
        ctx.messages->information(u"Tidak ada data yang bisa diubah!"_s);
        return;
    }
    const int row = sgSubUnit->Row();
    if (auto* editor = ctx.nav->card<SubUnitEditor>())
        editor->openForChange(selectedUnitName(), sgSubUnit->cellByField(u"unit_uuid"_s, row),
                              sgSubUnit->cellByField(u"unit_nama"_s, row), subUnitEditorDone());
}

// Both sub-unit editor paths return through this callback. A save (true) reloads the sub-units of
// the unit still selected above; in either case this card is shown again.
SubUnitEditor::Done UnitCard::subUnitEditorDone()
{
    return [this](bool saved) {
        if (saved)
            TampilData_SubUnit();
        ctx.nav->showCard(this);
    };
}

void UnitCard::cSubUnit_btHapusClick()
{
    if (sgSubUnit->selectedRow() < 0) {
        cSubUnit_btHapus->setChecked(false);
        return;
    }
    const int row = sgSubUnit->Row();
    if (ctx.messages->confirm(deleteConfirmationText())) {
        // Sub-units are deleted with the same unit_hapus call as units, keyed by the sub-unit
        // row's unit_uuid.
        if (!ctx.dm->exec(calls::unit_hapus(sgSubUnit->cellByField(u"unit_uuid"_s, row), ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Data berhasil dihapus!"_s);
        cSubUnit_btHapus->setChecked(false);
    }
    // When the user declines, only the sub-unit grid reloads; the unit grid is left as it is.
    TampilData_SubUnit();
    ctx.nav->showCard(this);
}
