/*
 * Builds and runs the header dialog for an opening stock or an outgoing allocation. The
 * constructor lays out the unit and funding-source pickers and the date, number and note fields,
 * then wires the buttons. A caller runs prepareAdd or prepareChange to fill the fields before the
 * dialog is shown. The pickers store the chosen keys in unit_uuid and sumberdana_uuid, while the
 * labels show the names. Simpan gathers every field into TransHeaderForm::Values and leaves
 * checking and saving to TransHeaderForm::save; only a successful save runs onSaved and closes the
 * dialog with accept.
 */
#include "screens/transactions/TfStokAwal_Edit.h"

#include "shell/AppContext.h"
#include "screens/transactions/TransHeaderForm.h"
#include "dialogs/TfPilih.h"
#include "dialogs/TfPilihUnit.h"
#include "screens/transactions/TransKinds.h"
#include "base/Messages.h"
#include "ui/DateEdit.h"
#include "ui/FocusField.h"
#include "ui/FormUi.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfStokAwal_Edit::TfStokAwal_Edit(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx(ctx)
{
    setObjectName(u"fStokAwal_Edit"_s);
    // Asks for a fixed-size frame on Windows and keeps only the title bar and the close button in
    // it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 14);
    root->addLayout(buildFields());

    cmTransMaster_btSimpan = FormUi::button(this, u"cmTransMaster_btSimpan"_s, u"Simpan"_s);
    cmTransMaster_btBatal = FormUi::button(this, u"cmTransMaster_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(root, cmTransMaster_btSimpan, cmTransMaster_btBatal);

    connect(btPilihUnit, &QPushButton::clicked, this, [this] { btPilihUnitClick(); });
    connect(btPilihSumberDana, &QPushButton::clicked, this, [this] { btPilihSumberDanaClick(); });
    connect(cmTransMaster_btSimpan, &QPushButton::clicked, this, [this] { cmTransMaster_btSimpanClick(); });
    connect(cmTransMaster_btBatal, &QPushButton::clicked, this, [this] { cmTransMaster_btBatalClick(); });
}

// The unit and funding source chosen in pickers, the date, number and note.
QGridLayout* TfStokAwal_Edit::buildFields()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    // Picker buttons have autoDefault off, so pressing Enter in a field never fires a picker; the
    // 170 minimum width lines both buttons up in column 0.
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
        return b;
    };
    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setMinimumWidth(260);
        return l;
    };
    btPilihUnit = button(u"btPilihUnit"_s, u"Pilih Unit / Sub Unit"_s);
    lbUnit = label(u"lbUnit"_s);
    btPilihSumberDana = button(u"btPilihSumberDana"_s, u"Pilih Sumber Dana"_s);
    lbSumberDana = label(u"lbSumberDana"_s);
    // Rows 0 to 4 are unit, funding source, date, number and note; column 0 holds the button or
    // caption and column 1 the value.
    grid->addWidget(btPilihUnit, 0, 0);
    grid->addWidget(lbUnit, 0, 1);
    grid->addWidget(btPilihSumberDana, 1, 0);
    grid->addWidget(lbSumberDana, 1, 1);

    dtTanggal = DateEdit::make(this, u"dtTanggal"_s, u"Tanggal Transaksi"_s);
    edNomor = new QLineEdit(this);
    edNomor->setObjectName(u"edNomor"_s);
    edNomor->setMaxLength(100);
    edKeterangan = new QLineEdit(this);
    edKeterangan->setObjectName(u"edKeterangan"_s);
    edKeterangan->setMaxLength(500);
    grid->addWidget(new QLabel(u"Tanggal Transaksi"_s, this), 2, 0);
    grid->addWidget(dtTanggal, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(u"Nomor SBBK"_s, this), 3, 0);
    grid->addWidget(edNomor, 3, 1);
    grid->addWidget(new QLabel(u"Keterangan"_s, this), 4, 0);
    grid->addWidget(edKeterangan, 4, 1);
    return grid;
}

// Any kind other than StokAwal gets the outgoing-allocation title. The unit starts as the
// session's own unit (key and name), and the funding source is emptied so it has to be picked. The
// date starts as today, and the number and note start as "-". The action "tambah" later makes the
// save an insert.
void TfStokAwal_Edit::prepareAdd(const QString& kind)
{
    action = u"tambah"_s;
    kind_ = kind;
    setWindowTitle(kind == TransKinds::StokAwal ? u"TAMBAH DATA STOK AWAL"_s
                                                : u"TAMBAH DATA TRANSAKSI ALOKASI KELUAR"_s);
    // Every field is made visible on each prepare, because Simpan reads whether lbSumberDana is
    // hidden to decide if the counterpart is checked.
    btPilihUnit->setVisible(true);
    lbUnit->setVisible(true);
    btPilihSumberDana->setVisible(true);
    lbSumberDana->setVisible(true);
    lbUnit->setText(ctx.session.unit_nama);
    unit_uuid = ctx.session.unit_uuid;
    lbSumberDana->clear();
    sumberdana_uuid.clear();
    dtTanggal->setDate(QDate::currentDate());
    edNomor->setText(u"-"_s);
    edKeterangan->setText(u"-"_s);
}

// Sets the kind to StokAwal whatever record is passed, and keeps trans_uuid in transaksi_uuid,
// which the save sends as transUuid with action "ubah".
void TfStokAwal_Edit::prepareChange(const HeaderRecord& rec)
{
    action = u"ubah"_s;
    kind_ = TransKinds::StokAwal;
    setWindowTitle(u"UBAH DATA STOK AWAL"_s);
    ctx.nav->setHeader(u"UBAH DATA STOK AWAL"_s);
    btPilihUnit->setVisible(true);
    lbUnit->setVisible(true);
    btPilihSumberDana->setVisible(true);
    lbSumberDana->setVisible(true);
    lbUnit->setText(rec.unit_nama);
    lbSumberDana->setText(rec.xlabel);
    dtTanggal->setDate(rec.trans_date);
    edNomor->setText(rec.trans_no);
    edKeterangan->setText(rec.trans_keterangan);
    sumberdana_uuid = rec.trans_sumberdana;
    transaksi_uuid = rec.trans_uuid;
}

void TfStokAwal_Edit::btPilihUnitClick()
{
    // The unit list offered depends on kind_. A cancelled picker yields no row and leaves the
    // current unit and label as they were.
    if (const auto row = TfPilihUnit::choose(ctx, TransKinds::unitList(kind_), this)) {
        unit_uuid = row->value(u"unit_uuid"_s);
        lbUnit->setText(row->value(u"unit_nama"_s));
    }
}

void TfStokAwal_Edit::btPilihSumberDanaClick()
{
    // Same pattern for the funding source, read from the dana_uuid and dana_nama columns of the
    // chosen row.
    if (const auto row = TfPilih::choose(ctx, PilihList::SumberDana, this)) {
        sumberdana_uuid = row->value(u"dana_uuid"_s);
        lbSumberDana->setText(row->value(u"dana_nama"_s));
    }
}

void TfStokAwal_Edit::cmTransMaster_btSimpanClick()
{
    // The date editor checks its own value and reports through the messages object; an unaccepted
    // date stops here with nothing sent.
    if (!dtTanggal->accept(*ctx.messages))
        return;
    TransHeaderForm::Values v;
    v.kind = kind_;
    // Only prepareAdd sets "tambah"; after prepareChange the action is "ubah", so adding is false.
    v.adding = action == u"tambah"_s;
    v.transUuid = transaksi_uuid;
    v.unitTujuan = unit_uuid;
    // isHidden reads the label's own hidden flag, so this is true even though the dialog itself
    // may not be on screen yet.
    v.counterpartShown = !lbSumberDana->isHidden();
    v.counterpartText = lbSumberDana->text();
    v.counterpartKey = sumberdana_uuid;
    v.counterpartWarning = u"Pilih dulu sumber dana nya!"_s;
    v.tanggal = dtTanggal->date();
    v.nomor = edNomor->text();
    v.keterangan = edKeterangan->text();
    // On a refusal the reason has been shown; the dialog stays open with the input.
    const bool saved = TransHeaderForm::save(ctx, v, [this](TransHeaderForm::Field f) {
        // The form reports which field it refused; focus moves there, and for the counterpart it
        // goes to the picker button because there is no text field to edit.
        switch (f) {
        case TransHeaderForm::Field::Nomor:
            focusField(edNomor);
            break;
        case TransHeaderForm::Field::Counterpart:
            btPilihSumberDana->setFocus();
            break;
        case TransHeaderForm::Field::Keterangan:
            focusField(edKeterangan);
            break;
        }
    });
    if (!saved)
        return;
    // onSaved is optional and runs while the dialog is still open, before accept closes it.
    if (onSaved)
        onSaved();
    accept();
}

void TfStokAwal_Edit::cmTransMaster_btBatalClick()
{
    // Closes without saving; keys picked so far stay in the members until the next prepare.
    reject();
}
