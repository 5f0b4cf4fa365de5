/*
 * Edits a preparation: its name, jenis, satuan, dose, NUSP, flags, programme, and the ABC and VEN
 * choices, with a composition grid beside the form when an existing record is changed. The
 * constructor builds the data box and the composition panel before connecting their widgets. The
 * choice buttons open TfPilih, keep the chosen key in a member and put its name in the label. Ubah
 * fills the members and controls from the list row and loads the composition. Simpan checks the
 * name and the chosen labels, gathers a calls::Sediaan record and passes the add and change calls
 * to MasterEditor::save.
 */
#include "screens/master/SediaanEditor.h"

#include "data/HiddenText.h"
#include "shell/AppContext.h"
#include "data/calls/Master.h"
#include "dialogs/TfPilih.h"
#include "ui/FormUi.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "base/Messages.h"
#include "ui/FocusField.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A "Pilih ..." button with the bold label of the chosen record beside it.
QHBoxLayout* choiceRow(QPushButton* button, QLabel* label)
{
    auto* row = new QHBoxLayout;
    // The fixed width lines up the labels of every choice row in the form.
    button->setFixedWidth(120);
    row->addWidget(button);
    row->addWidget(label, 1);
    return row;
}

} // namespace

SediaanEditor::SediaanEditor(AppContext& ctx, QWidget* parent) : MasterEditor(ctx, Name, parent)
{
    // buildKomposisiPanel must run before the layout adds cmSediaan_pKomposisi, and both builders
    // must run before the connections, which use the widgets they create.
    QGroupBox* box = buildDataBox();
    QToolButton* reload = buildKomposisiPanel();

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(16);
    outer->addWidget(box, 0, Qt::AlignTop);
    outer->addWidget(cmSediaan_pKomposisi, 1);
    outer->addStretch(0);

    connect(cmSediaan_btJenis, &QPushButton::clicked, this, [this] { cmSediaan_btJenisClick(); });
    connect(cmSediaan_btSatuan, &QPushButton::clicked, this, [this] { cmSediaan_btSatuanClick(); });
    connect(cmSediaan_btProgram, &QPushButton::clicked, this, [this] { cmSediaan_btProgramClick(); });
    // toggled fires on every change of the check state, including setChecked in openForAdd and
    // openForChange, not only on clicks.
    connect(cmSediaan_cbObatProgram, &QCheckBox::toggled, this, [this] { cmSediaan_cbObatProgramClick(); });
    connect(reload, &QToolButton::clicked, this, [this] { cmSediaan_komposisi_btReloadClick(); });
    connect(cmSediaan_btSimpan, &QPushButton::clicked, this, [this] { cmSediaan_btSimpanClick(); });
    connect(cmSediaan_btBatal, &QPushButton::clicked, this, [this] { cmSediaan_btBatalClick(); });
}

// The record's own fields, with Simpan and Batal.
QGroupBox* SediaanEditor::buildDataBox()
{
    QGroupBox* box = FormUi::editorBox(this, u"Data Sediaan"_s, 560);
    auto* form = new QVBoxLayout(box);
    form->setContentsMargins(16, 12, 16, 12);
    form->setSpacing(2);

    cmSediaan_edNama = FormUi::labelledEdit(form, box, u"cmSediaan_edNama"_s, u"Nama"_s);
    cmSediaan_edNama->setMaxLength(200);
    cmSediaan_btJenis = FormUi::button(box, u"cmSediaan_btJenis"_s, u"Pilih Jenis"_s);
    cmSediaan_edJenis = FormUi::choiceLabel(box, u"cmSediaan_edJenis"_s);
    form->addLayout(choiceRow(cmSediaan_btJenis, cmSediaan_edJenis));
    form->addSpacing(4);
    cmSediaan_btSatuan = FormUi::button(box, u"cmSediaan_btSatuan"_s, u"Pilih Satuan"_s);
    cmSediaan_edSatuan = FormUi::choiceLabel(box, u"cmSediaan_edSatuan"_s);
    form->addLayout(choiceRow(cmSediaan_btSatuan, cmSediaan_edSatuan));
    form->addSpacing(4);
    cmSediaan_edDosis = FormUi::labelledEdit(form, box, u"cmSediaan_edDosis"_s, u"Dosis per kemasan"_s);
    cmSediaan_edDosis->setMaxLength(100);
    cmSediaan_edNUSP =
        FormUi::labelledEdit(form, box, u"cmSediaan_edNUSP"_s, u"NUSP (Nomor Urut Spesifikasi Persediaan)"_s);
    cmSediaan_edNUSP->setMaxLength(30);

    buildFlags(box, form);

    // Both radio groups start on their first item, Kategori A and Vital; openForChange then sets
    // them from the row.
    cmSediaan_rgPrioritas = new RadioGroup(u"cmSediaan_rgPrioritas"_s, u"[ Prioritas obat ABC ]"_s,
                                           {u"Kategori A"_s, u"Kategori B"_s, u"Kategori C"_s}, 3, box);
    cmSediaan_rgPrioritas->setItemIndex(0);
    cmSediaan_rgKlasifikasi = new RadioGroup(u"cmSediaan_rgKlasifikasi"_s, u"[ Klasifikasi VEN ]"_s,
                                             {u"Vital"_s, u"Essensial"_s, u"Non-Essensial"_s}, 3, box);
    cmSediaan_rgKlasifikasi->setItemIndex(0);
    form->addWidget(cmSediaan_rgPrioritas);
    form->addSpacing(4);
    form->addWidget(cmSediaan_rgKlasifikasi);

    cmSediaan_btSimpan = FormUi::button(box, u"cmSediaan_btSimpan"_s, u"Simpan"_s);
    cmSediaan_btBatal = FormUi::button(box, u"cmSediaan_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(form, cmSediaan_btSimpan, cmSediaan_btBatal);
    return box;
}

// Generic, programme drug with its programme, and the catalogue flags.
void SediaanEditor::buildFlags(QGroupBox* box, QVBoxLayout* form)
{
    cmSediaan_cbGenerik = new QCheckBox(u"Generik"_s, box);
    cmSediaan_cbGenerik->setObjectName(u"cmSediaan_cbGenerik"_s);
    cmSediaan_cbObatProgram = new QCheckBox(u"Obat Program"_s, box);
    cmSediaan_cbObatProgram->setObjectName(u"cmSediaan_cbObatProgram"_s);
    cmSediaan_btProgram = FormUi::button(box, u"cmSediaan_btProgram"_s, u"Pilih Program"_s);
    // The programme button and label stay disabled until Obat Program is ticked.
    cmSediaan_btProgram->setEnabled(false);
    cmSediaan_edProgram = FormUi::choiceLabel(box, u"cmSediaan_edProgram"_s);
    cmSediaan_edProgram->setEnabled(false);
    cmSediaan_cbKetersediaan = new QCheckBox(u"Ketersediaan Obat Pokok"_s, box);
    cmSediaan_cbKetersediaan->setObjectName(u"cmSediaan_cbKetersediaan"_s);
    cmSediaan_cbNarkotika = new QCheckBox(u"Narkotika"_s, box);
    cmSediaan_cbNarkotika->setObjectName(u"cmSediaan_cbNarkotika"_s);
    cmSediaan_cbPsikotropika = new QCheckBox(u"Psikotropika"_s, box);
    cmSediaan_cbPsikotropika->setObjectName(u"cmSediaan_cbPsikotropika"_s);

    form->addSpacing(4);
    form->addWidget(cmSediaan_cbGenerik);
    form->addWidget(cmSediaan_cbObatProgram);
    form->addLayout(choiceRow(cmSediaan_btProgram, cmSediaan_edProgram));
    auto* flags = new QHBoxLayout;
    flags->addWidget(cmSediaan_cbKetersediaan);
    flags->addWidget(cmSediaan_cbNarkotika);
    flags->addWidget(cmSediaan_cbPsikotropika);
    flags->addStretch(1);
    form->addLayout(flags);
    form->addSpacing(6);
}

// The composition of a non-generic preparation, at the right; the Reload button is returned.
QToolButton* SediaanEditor::buildKomposisiPanel()
{
    cmSediaan_pKomposisi = new QGroupBox(this);
    cmSediaan_pKomposisi->setObjectName(u"cmSediaan_pKomposisi"_s);
    auto* komposisi = new QVBoxLayout(cmSediaan_pKomposisi);
    komposisi->setContentsMargins(12, 10, 12, 10);
    cmSediaan_lbJumlah = new QLabel(u"Komposisi"_s, cmSediaan_pKomposisi);
    cmSediaan_lbJumlah->setObjectName(u"cmSediaan_lbJumlah"_s);
    QFont bold = cmSediaan_lbJumlah->font();
    bold.setBold(true);
    cmSediaan_lbJumlah->setFont(bold);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    QToolButton* tambah = ListKit::toolButton(cmSediaan_pKomposisi, u"cmSediaan_komposisi_btTambah"_s, u" Tambah"_s);
    QToolButton* hapus = ListKit::toolButton(cmSediaan_pKomposisi, u"cmSediaan_komposisi_btHapus"_s, u" Hapus"_s);
    QToolButton* reload = ListKit::toolButton(cmSediaan_pKomposisi, u"cmSediaan_komposisi_btReload"_s, u" Reload"_s);
    for (QToolButton* b : {tambah, hapus, reload}) {
        b->setCheckable(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    sgKomposisi = ListKit::listGrid(cmSediaan_pKomposisi, u"sgKomposisi"_s);
    auto* catatan =
        new QLabel(u"Catatan :\nKomposisi akan diabaikan jika sediaan berstatus generik"_s, cmSediaan_pKomposisi);
    catatan->setWordWrap(true);
    komposisi->addWidget(cmSediaan_lbJumlah);
    komposisi->addLayout(bar);
    komposisi->addWidget(sgKomposisi, 1);
    komposisi->addWidget(catatan);
    // Narrow enough to sit beside the form at 1024 pixels; its grid scrolls.
    cmSediaan_pKomposisi->setMinimumWidth(300);
    // The panel stays hidden until openForChange shows it, so the composition grid and its Reload
    // button can be reached only for an existing record.
    cmSediaan_pKomposisi->setVisible(false);
    return reload;
}

void SediaanEditor::openForAdd()
{
    cmSediaan_action = u"tambah"_s;
    cmSediaan_edNama->clear();
    cmSediaan_edJenis->clear();
    cmSediaan_edSatuan->clear();
    cmSediaan_edProgram->clear();
    // If Obat Program was ticked, unticking it here runs its toggled handler, which also clears
    // the programme key and disables the programme button and label.
    for (QCheckBox* b : {cmSediaan_cbGenerik, cmSediaan_cbObatProgram, cmSediaan_cbKetersediaan, cmSediaan_cbNarkotika,
                         cmSediaan_cbPsikotropika})
        b->setChecked(false);
    cmSediaan_pKomposisi->setVisible(false);
    ctx.nav->showCard(this);
    cmSediaan_edNama->setFocus();
}

void SediaanEditor::openForChange(const StringGrid* grid, int row)
{
    cmSediaan_action = u"ubah"_s;
    // The keys are kept in members because the labels hold only names; btSimpanClick sends these
    // keys.
    cmSediaan_uuid = cell(grid, u"sed_uuid"_s, row);
    cmSediaan_jenis_uuid = cell(grid, u"jenis_uuid"_s, row);
    cmSediaan_satuan_uuid = cell(grid, u"satuan_uuid"_s, row);
    cmSediaan_edNama->setText(cell(grid, u"sed_nama"_s, row));
    cmSediaan_edJenis->setText(cell(grid, u"sed_jenis"_s, row));
    cmSediaan_edSatuan->setText(cell(grid, u"sed_satuan"_s, row));
    cmSediaan_edNUSP->setText(cell(grid, u"sed_nusp_formatted"_s, row));
    // The dose box shows this preparation's stored dose, so that a save
    // without touching it keeps that dose.
    cmSediaan_edDosis->setText(cell(grid, u"sed_dosis"_s, row));
    cmSediaan_pKomposisi->setVisible(true);
    ctx.nav->showCard(this);

    // A flag is ticked only when the cell is exactly "1"; an empty or missing column leaves it
    // unticked.
    cmSediaan_cbGenerik->setChecked(cell(grid, u"sed_generik"_s, row) == QLatin1String("1"));
    cmSediaan_cbKetersediaan->setChecked(cell(grid, u"sed_ketersediaan"_s, row) == QLatin1String("1"));
    cmSediaan_cbNarkotika->setChecked(cell(grid, u"sed_narkotika"_s, row) == QLatin1String("1"));
    cmSediaan_cbPsikotropika->setChecked(cell(grid, u"sed_psikotropika"_s, row) == QLatin1String("1"));

    if (cell(grid, u"sed_program"_s, row) == QLatin1String("1")) {
        // Ticking the box first runs cmSediaan_cbObatProgramClick, which clears the programme key
        // and label. The key and name are set after it so that they are kept.
        cmSediaan_cbObatProgram->setChecked(true);
        cmSediaan_edProgram->setEnabled(true);
        cmSediaan_btProgram->setEnabled(true);
        cmSediaan_program_uuid = cell(grid, u"sed_program_uuid"_s, row);
        cmSediaan_edProgram->setText(cell(grid, u"program_nama"_s, row));
    } else {
        // If the box was ticked, unticking it runs the same handler. The lines below clear and
        // disable as well, which covers a box that was already unticked.
        cmSediaan_cbObatProgram->setChecked(false);
        cmSediaan_program_uuid.clear();
        cmSediaan_edProgram->clear();
        cmSediaan_edProgram->setEnabled(false);
        cmSediaan_btProgram->setEnabled(false);
    }

    // toInt gives 0 for an empty or non-numeric cell, which selects the first item. The stored
    // numbers are the same item indexes that Simpan sends.
    cmSediaan_rgPrioritas->setItemIndex(cell(grid, u"sed_prioritas"_s, row).toInt());
    cmSediaan_rgKlasifikasi->setItemIndex(cell(grid, u"sed_klasifikasi"_s, row).toInt());

    // The composition is loaded after cmSediaan_uuid is set, because the query is built from it.
    cmSediaan_komposisi_btReloadClick();
    cmSediaan_edNama->setFocus();
}

void SediaanEditor::cmSediaan_btJenisClick()
{
    // A cancelled dialog returns no row and leaves the key and label as they were.
    if (const auto row = TfPilih::choose(ctx, PilihList::Jenis, this)) {
        cmSediaan_jenis_uuid = row->value(u"jenis_uuid"_s);
        cmSediaan_edJenis->setText(row->value(u"jenis_nama"_s));
    }
}

void SediaanEditor::cmSediaan_btSatuanClick()
{
    if (const auto row = TfPilih::choose(ctx, PilihList::Satuan, this)) {
        cmSediaan_satuan_uuid = row->value(u"satuan_uuid"_s);
        cmSediaan_edSatuan->setText(row->value(u"satuan_nama"_s));
    }
}

void SediaanEditor::cmSediaan_btProgramClick()
{
    if (const auto row = TfPilih::choose(ctx, PilihList::Program, this)) {
        cmSediaan_program_uuid = row->value(u"program_uuid"_s);
        cmSediaan_edProgram->setText(row->value(u"program_nama"_s));
    }
}

void SediaanEditor::cmSediaan_cbObatProgramClick()
{
    // Any toggle empties the programme, so ticking the box again needs a new choice; unticking
    // also disables the button and label.
    cmSediaan_program_uuid.clear();
    cmSediaan_edProgram->clear();
    const bool program = cmSediaan_cbObatProgram->isChecked();
    cmSediaan_edProgram->setEnabled(program);
    cmSediaan_btProgram->setEnabled(program);
    if (program)
        cmSediaan_btProgram->setFocus();
}

void SediaanEditor::cmSediaan_komposisi_btReloadClick()
{
    TampilData_Komposisi();
}

void SediaanEditor::TampilData_Komposisi()
{
    // The grid gets a komposisi_uuid key column, a No. column of width 40, and then zat_nama and
    // zat_keterangan, each at a fixed width.
    const QList<GridColumn> columns = {GridColumn::key(u"komposisi_uuid"_s),
                                       GridColumn::number(u"No."_s, 40).fixedWidth(),
                                       GridColumn::data(u"NAMA ZAT"_s, u"zat_nama"_s, 240).fixedWidth(),
                                       GridColumn::data(u"KETERANGAN"_s, u"zat_keterangan"_s, 200).fixedWidth()};
    GridLoadOptions options;
    options.font = GridLoadOptions::Font::Design;
    const int count =
        loadGrid(ctx, sgKomposisi, nullptr, calls::komposisi_tampildata(cmSediaan_uuid), columns, options);
    // A negative count leaves the heading as it was. Example: 3 rows give "Komposisi, Jumlah data
    // 3".
    if (count >= 0)
        cmSediaan_lbJumlah->setText(u"Komposisi, Jumlah data "_s + QString::number(count));
}

void SediaanEditor::cmSediaan_btSimpanClick()
{
    // The checks stop at the first failure: a name of 4 or more characters without hidden
    // characters, then a chosen jenis, a chosen satuan, and a programme when Obat Program is
    // ticked. The choices are checked by their labels.
    if (cmSediaan_edNama->text().size() < 4) {
        ctx.messages->warning(u"Isikan nama Sediaan-nya! *minimal 4 karakter"_s);
        focusField(cmSediaan_edNama);
        return;
    }
    if (Formats::hasHiddenCharacter(cmSediaan_edNama->text())) {
        ctx.messages->warning(Formats::hiddenCharacterText(u"Nama"_s));
        focusField(cmSediaan_edNama);
        return;
    }
    if (cmSediaan_edJenis->text().isEmpty()) {
        ctx.messages->warning(u"Pilih dulu jenis-nya!"_s);
        // The focus goes to the choice button, because its label takes no input.
        cmSediaan_btJenis->setFocus();
        return;
    }
    if (cmSediaan_edSatuan->text().isEmpty()) {
        ctx.messages->warning(u"Pilih dulu satuan-nya!"_s);
        cmSediaan_btSatuan->setFocus();
        return;
    }
    if (cmSediaan_cbObatProgram->isChecked() && cmSediaan_edProgram->text().isEmpty()) {
        ctx.messages->warning(u"Pilih dulu Programnya!"_s);
        cmSediaan_btProgram->setFocus();
        return;
    }

    // programUuid is empty when Obat Program is unticked, because the toggle handler cleared it.
    calls::Sediaan record;
    record.nama = cmSediaan_edNama->text();
    record.jenisUuid = cmSediaan_jenis_uuid;
    record.satuanUuid = cmSediaan_satuan_uuid;
    record.dosis = cmSediaan_edDosis->text();
    record.generik = cmSediaan_cbGenerik->isChecked();
    record.program = cmSediaan_cbObatProgram->isChecked();
    record.programUuid = cmSediaan_program_uuid;
    record.ketersediaan = cmSediaan_cbKetersediaan->isChecked();
    record.narkotika = cmSediaan_cbNarkotika->isChecked();
    record.psikotropika = cmSediaan_cbPsikotropika->isChecked();
    record.prioritas = cmSediaan_rgPrioritas->itemIndex();
    record.klasifikasi = cmSediaan_rgKlasifikasi->itemIndex();
    record.nusp = cmSediaan_edNUSP->text();
    const QString admin = ctx.session.user_uuid;

    // save picks the add or the change call by cmSediaan_action and asks changeConfirmationText
    // before a change.
    const Outcome outcome = save(cmSediaan_action, calls::sediaan_tambah(record, admin),
                                 calls::sediaan_ubah(cmSediaan_uuid, record, admin), changeConfirmationText());
    // After a failure the list is shown as it is. After a save or a declined change it is shown
    // and then its menu is rerun, which reloads the whole list with the keyword emptied.
    if (outcome == Outcome::Failed) {
        showList(u"MasterSediaan"_s);
        return;
    }
    showList(u"MasterSediaan"_s);
    rerunMenu(u"MasterSediaan"_s);
}

void SediaanEditor::cmSediaan_btBatalClick()
{
    // Batal returns to the list as it is, with nothing saved.
    showList(u"MasterSediaan"_s);
}
