/*
 * Defines the nine master lists the master data screen can show, and the card that shows them.
 * Each list is a MasterList built once, on the first call of masterLists(). The card keeps only
 * the list's jenis in cData_jenis, which enter() sets from the menu entry's mode, and looks the
 * list up again with findMasterList on every action. Cari loads the grid through the list's
 * listCall. Tambah and Ubah open the list's editor card with a link back that reloads the grid and
 * shows this card again. Hapus and the status toggle run a call through ctx.dm and then reload;
 * Cetak on preparations pops up the stock document menu.
 */
#include "screens/master/DataCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "data/calls/Master.h"
#include "screens/master/MasterEditor.h"
#include "screens/master/StokDocuments.h"
#include "ui/ListKit.h"
#include "base/Messages.h"
#include "ui/StringGrid.h"

#include <QAction>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

using C = GridColumn;

// The preparation list. Its first column, sed_uuid, is the value Hapus passes to sediaan_hapus.
// Print::StockDocuments makes Cetak open the menu of stock card, stock label and shelf label for
// the selected row.
MasterList sediaanList()
{
    MasterList sediaan;
    sediaan.jenis = u"sediaan"_s;
    sediaan.menu = u"MasterSediaan"_s;
    sediaan.listCall = &calls::sediaan_tampildata;
    sediaan.deleteCall = &calls::sediaan_hapus;
    sediaan.columns = {
        C::key(u"sed_uuid"_s), C::key(u"jenis_uuid"_s), C::key(u"satuan_uuid"_s), C::key(u"sed_generik"_s),
        C::key(u"sed_program"_s), C::key(u"sed_program_uuid"_s), C::key(u"sed_ketersediaan"_s),
        C::key(u"sed_narkotika"_s), C::key(u"sed_psikotropika"_s), C::key(u"sed_prioritas"_s),
        C::key(u"sed_klasifikasi"_s), C::number(), C::data(u"NAMA SEDIAAN"_s, u"sed_nama"_s, 300).fixedWidth(),
        C::data(u"JENIS"_s, u"sed_jenis"_s, 100), C::data(u"SATUAN"_s, u"sed_satuan"_s, 100),
        C::data(u"GENERIK"_s, u"generik_formatted"_s, 80), C::data(u"PROGRAM"_s, u"program_formatted"_s, 80),
        C::data(u"NAMA PROGRAM"_s, u"program_nama"_s, 150), C::data(u"KETERSEDIAAN"_s, u"ketersediaan_formatted"_s, 80),
        C::data(u"NARKOTIKA"_s, u"narkotika_formatted"_s, 80),
        C::data(u"PSIKOTROPIKA"_s, u"psikotropika_formatted"_s, 80),
        C::data(u"PRIORITAS"_s, u"prioritas_formatted"_s, 80),
        C::data(u"KLASIFIKASI"_s, u"klasifikasi_formatted"_s, 150), C::data(u"NUSP"_s, u"sed_nusp_formatted"_s, 150),
        C::data(u"KOMPOSISI"_s, u"sed_komposisi"_s, 350),
        // the stored dose, for the editor (the dose box shows the record's own dose)
        C::key(u"sed_dosis"_s)};
    sediaan.editor = u"cmSediaan"_s;
    sediaan.addTitle = u"TAMBAH DATA SEDIAAN FARMASI"_s;
    sediaan.changeTitle = u"UBAH DATA SEDIAAN FARMASI"_s;
    sediaan.print = MasterList::Print::StockDocuments;
    return sediaan;
}

// Like every list here that leaves print at Print::Nothing, Cetak on this list only releases the
// tool buttons.
MasterList zatList()
{
    MasterList zat;
    zat.jenis = u"zat"_s;
    zat.menu = u"MasterBahan"_s;
    zat.listCall = &calls::zat_tampildata;
    zat.deleteCall = &calls::zat_hapus;
    zat.columns = {C::key(u"zat_uuid"_s), C::number(), C::data(u"Nama Bahan/Zat"_s, u"zat_nama"_s, 350),
                   C::data(u"Keterangan"_s, u"zat_keterangan"_s, 450)};
    zat.editor = u"cmZat"_s;
    zat.addTitle = u"TAMBAH DATA ZAT"_s;
    zat.changeTitle = u"UBAH DATA ZAT"_s;
    return zat;
}

MasterList jenisList()
{
    MasterList jenis;
    jenis.jenis = u"jenis"_s;
    jenis.menu = u"MasterJenis"_s;
    jenis.listCall = &calls::jenis_tampildata;
    jenis.deleteCall = &calls::jenis_hapus;
    jenis.columns = {C::key(u"jenis_uuid"_s), C::number(), C::data(u"Jenis Inventory"_s, u"jenis_nama"_s, 340)};
    jenis.editor = u"cmJenis"_s;
    jenis.addTitle = u"TAMBAH DATA JENIS"_s;
    jenis.changeTitle = u"UBAH DATA JENIS"_s;
    return jenis;
}

MasterList sumberdanaList()
{
    MasterList dana;
    dana.jenis = u"sumberdana"_s;
    dana.menu = u"MasterSumberDana"_s;
    dana.listCall = &calls::sumberdana_tampildata;
    dana.deleteCall = &calls::sumberdana_hapus;
    dana.columns = {C::key(u"dana_uuid"_s), C::number(u"No."_s, 30), C::data(u"SUMBER DANA"_s, u"dana_nama"_s, 340)};
    dana.editor = u"cmSumberDana"_s;
    dana.addTitle = u"TAMBAH DATA SUMBER DANA"_s;
    dana.changeTitle = u"UBAH DATA SUMBER DANA"_s;
    return dana;
}

MasterList pbfList()
{
    MasterList pbf;
    pbf.jenis = u"pbf"_s;
    pbf.menu = u"MasterPBF"_s;
    pbf.listCall = &calls::pbf_tampildata;
    pbf.deleteCall = &calls::pbf_hapus;
    pbf.columns = {C::key(u"pbf_uuid"_s),
                   C::number(),
                   C::data(u"NAMA PBF / SUPPLYER"_s, u"pbf_nama"_s, 450),
                   C::data(u"ALAMAT"_s, u"pbf_alamat"_s, 650),
                   C::data(u"TELEFON"_s, u"pbf_telephone"_s, 180),
                   C::data(u"EMAIL"_s, u"pbf_email"_s, 320)};
    pbf.editor = u"cmPBF"_s;
    pbf.addTitle = u"TAMBAH DATA PBF"_s;
    pbf.changeTitle = u"UBAH DATA PBF"_s;
    return pbf;
}

MasterList principalList()
{
    MasterList prcp;
    prcp.jenis = u"principal"_s;
    prcp.menu = u"MasterPrincipal"_s;
    prcp.listCall = &calls::principal_tampildata;
    prcp.deleteCall = &calls::principal_hapus;
    prcp.columns = {C::key(u"prcp_uuid"_s),
                    C::number(),
                    C::data(u"NAMA PRINCIPAL"_s, u"prcp_nama"_s, 370),
                    C::data(u"ALAMAT"_s, u"prcp_alamat"_s, 800),
                    C::data(u"TELEFON"_s, u"prcp_telephone"_s, 120),
                    C::data(u"EMAIL"_s, u"prcp_email"_s, 360)};
    prcp.editor = u"cmPrincipal"_s;
    prcp.addTitle = u"TAMBAH DATA PRINCIPAL"_s;
    prcp.changeTitle = u"UBAH DATA PRINCIPAL"_s;
    return prcp;
}

// The first column, spc_uuid, is the delete key; spc_unit travels as a key column beside the unit
// name that is shown.
MasterList specimenList()
{
    MasterList spc;
    spc.jenis = u"specimen"_s;
    spc.menu = u"Specimen1"_s;
    spc.listCall = &calls::specimen_tampildata;
    spc.deleteCall = &calls::specimen_hapus;
    spc.columns = {C::key(u"spc_uuid"_s),
                   C::key(u"spc_unit"_s),
                   C::number(u"No."_s, 30),
                   C::data(u"NAMA UNIT"_s, u"unit_nama"_s, 300),
                   C::data(u"NIP PEJABAT"_s, u"spc_nip"_s, 160),
                   C::data(u"NAMA PEJABAT"_s, u"spc_nama"_s, 400),
                   C::data(u"JABATAN"_s, u"spc_jabatan"_s, 400)};
    spc.editor = u"cmSpecimen"_s;
    spc.addTitle = u"TAMBAH DATA SPECIMEN"_s;
    spc.changeTitle = u"UBAH DATA SPECIMEN"_s;
    return spc;
}

// The only list with statusToggle, which makes enter() show the Ubah Status Keaktifan button. It
// is also the only list whose Cetak answers with the "not available" message.
MasterList userList()
{
    MasterList user;
    user.jenis = u"user"_s;
    user.menu = u"User1"_s;
    user.listCall = &calls::user_tampildata;
    user.deleteCall = &calls::user_hapus;
    user.columns = {C::key(u"user_uuid"_s),
                    C::key(u"user_unit"_s),
                    C::number(),
                    C::data(u"NIP USER"_s, u"user_nip"_s, 150),
                    C::data(u"NAMA USER"_s, u"user_nama"_s, 250),
                    C::data(u"ROLE"_s, u"user_role_nama"_s, 150),
                    C::data(u"NAMA UNIT"_s, u"unit_nama"_s, 480),
                    C::data(u"KEAKTIFAN"_s, u"user_status"_s, 120),
                    C::key(u"user_role_uuid"_s)};
    user.editor = u"cmUser"_s;
    user.addTitle = u"TAMBAH DATA USER"_s;
    user.changeTitle = u"UBAH DATA USER"_s;
    user.print = MasterList::Print::NotAvailable;
    user.statusToggle = true;
    return user;
}

// The only list with a fixedField. A row whose role_fix cell is exactly "1" is refused by Ubah and
// Hapus with a warning.
MasterList roleList()
{
    MasterList role;
    role.jenis = u"role"_s;
    role.menu = u"RoleHakAkses1"_s;
    role.listCall = &calls::role_tampildata;
    role.deleteCall = &calls::role_hapus;
    role.columns = {C::key(u"role_uuid"_s),
                    C::key(u"role_fix"_s),
                    C::number(),
                    C::data(u"NAMA ROLE"_s, u"role_nama"_s, 150),
                    C::data(u"AKSES"_s, u"role_akses"_s, 400),
                    C::data(u"STATUS"_s, u"role_fix_formatted"_s, 120),
                    C::data(u"Created At"_s, u"created_at"_s, 150),
                    C::data(u"Created By"_s, u"created_by"_s, 120)};
    role.editor = u"cmRole"_s;
    role.addTitle = u"TAMBAH DATA ROLE"_s;
    role.changeTitle = u"UBAH DATA ROLE"_s;
    role.fixedField = u"role_fix"_s;
    return role;
}

// The order of this list is the order in which masterLists() hands the lists out.
QList<MasterList> buildLists()
{
    return {sediaanList(),   zatList(),      jenisList(), sumberdanaList(), pbfList(),
            principalList(), specimenList(), userList(),  roleList()};
}

} // namespace

// A function-local static, built on the first call and never changed afterwards, so the pointers
// that findMasterList returns into it stay valid.
const QList<MasterList>& masterLists()
{
    static const QList<MasterList> lists = buildLists();
    return lists;
}

// Linear search on jenis. It returns nullptr for an unknown jenis, which the card's actions treat
// as nothing to do.
const MasterList* findMasterList(const QString& jenis)
{
    for (const MasterList& l : masterLists())
        if (l.jenis == jenis)
            return &l;
    return nullptr;
}

QString deleteConfirmationText()
{
    // Each \r starts a new line, so the warning and the question are set apart by an empty line.
    return QStringLiteral("Penghapusan data master akan berpengaruh terhadap semua transaksi yang menggunakan data "
                          "master ini!\r\rLanjutkan penghapusan data?");
}

// The widgets are created first, because buildPrintMenu and layOutWidgets use the pointers made
// here.
DataCard::DataCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    cData_sb1 = ListKit::searchEdit(this, u"cData_sb1"_s);
    PngSpeedButton13 = ListKit::toolButton(this, u"PngSpeedButton13"_s, u"Cari"_s, u"Cari"_s);
    // Cari stays unpressed after a click; the other tool buttons are released by LepasTombol_cData
    // after their action.
    PngSpeedButton13->setCheckable(false);
    cData_btTambah = ListKit::toolButton(this, u"cData_btTambah"_s, u" Tambah"_s, u"Tambah"_s);
    cData_btUbah = ListKit::toolButton(this, u"cData_btUbah"_s, u" Ubah"_s, u"Ubah"_s);
    cData_btHapus = ListKit::toolButton(this, u"cData_btHapus"_s, u" Hapus"_s, u"Hapus"_s);
    cData_btCetak = ListKit::toolButton(this, u"cData_btCetak"_s, u"Cetak"_s, u"Cetak"_s);
    cData_btUbahStatus =
        ListKit::toolButton(this, u"cData_btUbahStatus"_s, u"Ubah Status Keaktifan"_s, u"Ubah Status Keaktifan"_s);
    // Hidden until enter() opens a list with statusToggle.
    cData_btUbahStatus->setVisible(false);
    cData_lbJumlah = ListKit::counterLabel(this, u"cData_lbJumlah"_s);
    sgData = ListKit::listGrid(this, u"sgData"_s);

    buildPrintMenu();
    layOutWidgets();

    // A cell cut by its column (long preparation names) shows its whole text on hover.
    sgData->viewport()->installEventFilter(this);

    // Enter in the search field and the Cari button run the same reload.
    connect(cData_sb1, &QLineEdit::returnPressed, this, [this] { cData_btCariClick(); });
    connect(PngSpeedButton13, &QToolButton::clicked, this, [this] { cData_btCariClick(); });
    connect(cData_btTambah, &QToolButton::clicked, this, [this] { cData_btTambahClick(); });
    connect(cData_btUbah, &QToolButton::clicked, this, [this] { cData_btUbahClick(); });
    connect(cData_btHapus, &QToolButton::clicked, this, [this] { cData_btHapusClick(); });
    connect(cData_btCetak, &QToolButton::clicked, this, [this] { cData_btCetakClick(); });
    connect(cData_btUbahStatus, &QToolButton::clicked, this, [this] { cData_btUbahStatusClick(); });
}

void DataCard::buildPrintMenu()
{
    pmCetak = new QMenu(this);
    pmCetak->setObjectName(u"pmCetak"_s);
    QAction* kartu = pmCetak->addAction(u"Kartu Stok"_s);
    kartu->setObjectName(u"KartuStok1"_s);
    QAction* label = pmCetak->addAction(u"Label Stok"_s);
    label->setObjectName(u"LabelStok1"_s);
    QAction* rak = pmCetak->addAction(u"Label Rak"_s);
    rak->setObjectName(u"LabelRak1"_s);

    connect(kartu, &QAction::triggered, this, [this] { KartuStok1Click(); });
    connect(label, &QAction::triggered, this, [this] { LabelStok1Click(); });
    // The shelf label asks hasDataRow before reading sed_uuid and sed_nama of the current row. The
    // stock card and stock label actions check selectedRow instead.
    connect(rak, &QAction::triggered, this, [this] {
        if (sgData->hasDataRow())
            StokDocuments::cetakLabelRak(this->ctx, sgData->cellByField(u"sed_uuid"_s, sgData->Row()),
                                         sgData->cellByField(u"sed_nama"_s, sgData->Row()));
    });
}

// The search row, the tool row with the counter, the grid.
void DataCard::layOutWidgets()
{
    auto* search = new QHBoxLayout;
    // The field and the trailing stretch both have stretch 1, so they share the spare width of the
    // search row.
    search->addWidget(cData_sb1, 1);
    search->addWidget(PngSpeedButton13);
    search->addStretch(1);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    tools->addWidget(cData_btTambah);
    tools->addWidget(cData_btUbah);
    tools->addWidget(cData_btHapus);
    tools->addWidget(cData_btCetak);
    tools->addWidget(cData_btUbahStatus);
    tools->addStretch(1);
    // After the stretch, so the row counter sits at the right end of the tool row.
    tools->addWidget(cData_lbJumlah);

    // Set on the card itself; the grid takes all spare height.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addLayout(search);
    column->addLayout(tools);
    column->addWidget(sgData, 1);
}

// Only tool tip events on the grid's viewport are handled here. The cell under the pointer shows
// its text only when its rect is narrower than the text plus 6 pixels. For example, a 300-pixel
// cell shows a 320-pixel text (300 < 326), but hides a 290-pixel text (300 < 296 is false).
// Returning true keeps the grid from showing its own tip; every other event goes to Card.
bool DataCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sgData->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = sgData->indexAt(help->pos());
        // An invalid index gives an empty text, and the isValid check below then hides any tip.
        const QString text = index.data().toString();
        if (index.isValid() && sgData->visualRect(index).width() < sgData->fontMetrics().horizontalAdvance(text) + 6)
            QToolTip::showText(help->globalPos(), text, sgData->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return Card::eventFilter(watched, event);
}

const MasterList* DataCard::current() const
{
    return findMasterList(cData_jenis);
}

// cData_jenis must be set before TampilData, because current() reads it. The keyword is cleared
// first, so a newly opened list loads unfiltered.
void DataCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    cData_jenis = entry.mode;
    cData_sb1->clear();
    TampilData();
    const MasterList* list = current();
    // Shown only for a list that is found and that has statusToggle; for any other list it is
    // hidden again.
    cData_btUbahStatus->setVisible(list && list->statusToggle);
    ctx.nav->showCard(this);
    cData_sb1->setFocus();
}

// True tells the caller the key was handled; every other key returns false.
bool DataCard::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        cData_btTambahClick();
        return true;
    case Qt::Key_F6:
        cData_btUbahClick();
        return true;
    case Qt::Key_F7:
        cData_btHapusClick();
        return true;
    default:
        return false;
    }
}

bool DataCard::TampilData()
{
    const MasterList* list = current();
    if (!list)
        return false;
    // The list's call is given the trimmed search text. A negative result from loadGrid counts as
    // failure, while zero rows still count as success.
    return loadGrid(ctx, sgData, cData_lbJumlah, list->listCall(cData_sb1->text().trimmed()), list->columns) >= 0;
}

void DataCard::cData_btCariClick()
{
    // The font size is reset from ctx.GridFontSize before each reload, so reloads from editors,
    // Hapus and the status toggle pick up the current setting too.
    sgData->setFontSize(ctx.GridFontSize);
    TampilData();
}

void DataCard::LepasTombol_cData()
{
    // Unchecks the four tool buttons; the status button is unchecked only in its own click
    // handler, and only when no row is selected.
    for (QToolButton* b : {cData_btTambah, cData_btUbah, cData_btHapus, cData_btCetak})
        b->setChecked(false);
}

void DataCard::cData_btTambahClick()
{
    const MasterList* list = current();
    if (!list) {
        LepasTombol_cData();
        return;
    }
    // The editor opens only when cardAs yields a MasterEditor for the list's editor name. setList
    // comes before openForAdd so the editor holds the way back to this card.
    if (auto* editor = ctx.nav->cardAs<MasterEditor>(list->editor)) {
        ctx.nav->setHeader(list->addTitle);
        editor->setList(editorLink());
        editor->openForAdd();
    }
    LepasTombol_cData();
}

MasterEditor::ListLink DataCard::editorLink()
{
    // The first callback reloads this list through Cari; the second shows this card again.
    return {[this] { cData_btCariClick(); }, [this] { ctx.nav->showCard(this); }};
}

bool DataCard::isFixed(const MasterList& list, int row) const
{
    // An empty fixedField means no row is fixed; the cell must be the exact text "1".
    return !list.fixedField.isEmpty() && sgData->cellByField(list.fixedField, row) == QLatin1String("1");
}

void DataCard::cData_btUbahClick()
{
    const MasterList* list = current();
    // Nothing to change in an empty list.
    if (!list || sgData->selectedRow() < 0) {
        LepasTombol_cData();
        return;
    }
    // Row() is read only after selectedRow() has shown that a row is selected.
    const int row = sgData->Row();
    if (isFixed(*list, row)) {
        ctx.messages->warning(u"Fixed Role tidak bisa diubah!"_s);
        return;
    }
    if (auto* editor = ctx.nav->cardAs<MasterEditor>(list->editor)) {
        ctx.nav->setHeader(list->changeTitle);
        editor->setList(editorLink());
        // The editor gets the grid and the row, so it can read the record from it.
        editor->openForChange(sgData, row);
    }
    LepasTombol_cData();
}

void DataCard::cData_btHapusClick()
{
    // Like Ubah, this needs a list and a selected row.
    const MasterList* list = current();
    if (!list || sgData->selectedRow() < 0) {
        LepasTombol_cData();
        return;
    }
    const int row = sgData->Row();
    if (isFixed(*list, row)) {
        ctx.messages->warning(u"Fixed Role tidak bisa dihapus!"_s);
        return;
    }
    // If the user declines, nothing is deleted, but the list still reloads and this card is shown
    // again.
    if (ctx.messages->confirm(deleteConfirmationText())) {
        // The key is the first column's field of the current row; the acting user's uuid goes with
        // it. If the call fails, the method returns at once, without a reload or a message.
        if (!ctx.dm->exec(
                list->deleteCall(sgData->cellByField(list->columns.front().field, row), ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Data berhasil dihapus!"_s);
        LepasTombol_cData();
    }
    cData_btCariClick();
    ctx.nav->showCard(this);
}

void DataCard::cData_btUbahStatusClick()
{
    if (sgData->selectedRow() < 0) {
        cData_btUbahStatus->setChecked(false);
        return;
    }
    // The key is the user_uuid of the selected row, read before the confirmation.
    const QString key = sgData->selectedField(u"user_uuid"_s);
    if (ctx.messages->confirm(u"Ubah status keaktifan admin ini?"_s)) {
        // A failed call returns without a reload; a success or a declined confirmation reloads the
        // list.
        if (!ctx.dm->exec(calls::user_ubah_status(key, ctx.session.user_uuid)))
            return;
        ctx.messages->information(u"Status berhasil diubah!"_s);
    }
    cData_btCariClick();
}

void DataCard::cData_btCetakClick()
{
    const MasterList* list = current();
    // The pop-up opens at the mouse pointer, and only when a row is selected.
    if (list && list->print == MasterList::Print::StockDocuments) {
        if (sgData->selectedRow() >= 0)
            pmCetak->popup(QCursor::pos());
    } else if (list && list->print == MasterList::Print::NotAvailable) {
        ctx.messages->information(u"Laporan belum tersedia!"_s);
    }
    // Reached for every list, so Cetak never stays pressed.
    LepasTombol_cData();
}

void DataCard::KartuStok1Click()
{
    if (sgData->selectedRow() < 0)
        return;
    const int row = sgData->Row();
    // Passes the uuid and name of the current row.
    StokDocuments::cetakKartuStok(ctx, sgData->cellByField(u"sed_uuid"_s, row),
                                  sgData->cellByField(u"sed_nama"_s, row));
}

void DataCard::LabelStok1Click()
{
    if (sgData->selectedRow() < 0)
        return;
    const int row = sgData->Row();
    // Same arguments as the stock card: sed_uuid and sed_nama of the current row.
    StokDocuments::cetakLabelStok(ctx, sgData->cellByField(u"sed_uuid"_s, row),
                                  sgData->cellByField(u"sed_nama"_s, row));
}
