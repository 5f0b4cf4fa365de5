/*
 * Two editor cards for the unit master. UnitEditor edits a unit's name, address, phone and kind:
 * openForAdd or openForChange fills the form and sets cmUnit_action. Its Simpan checks the fields,
 * sends the add or change call and returns to the MasterUnit menu entry, which Batal also does.
 * SubUnitEditor edits only a sub-unit name under a displayed parent unit. Its open methods store a
 * Done callback, and Simpan or Batal report through it with true or false, leaving navigation to
 * the caller.
 */
#include "screens/master/UnitEditors.h"

#include "data/HiddenText.h"
#include "shell/AppContext.h"
#include "data/calls/Master.h"
#include "data/Tdm.h"
#include "ui/FormUi.h"
#include "base/Messages.h"
#include "ui/FocusField.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Puts the group box at the card's top left with a stretch below it, so the form keeps its natural
// size. Returns the box's own vertical layout, which takes the fields.
QVBoxLayout* placeBox(QWidget* card, QGroupBox* box)
{
    auto* form = new QVBoxLayout(box);
    form->setContentsMargins(16, 12, 16, 12);
    form->setSpacing(2);
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);
    return form;
}

} // namespace

UnitEditor::UnitEditor(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    QGroupBox* box = FormUi::editorBox(this, u"Data Unit"_s, 560);
    QVBoxLayout* form = placeBox(this, box);
    cmUnit_edNama = FormUi::labelledEdit(form, box, u"cmUnit_edNama"_s, u"Nama Unit"_s);
    cmUnit_edAlamat = FormUi::labelledEdit(form, box, u"cmUnit_edAlamat"_s, u"Alamat"_s);
    cmUnit_edTelephone = FormUi::labelledEdit(form, box, u"cmUnit_edTelephone"_s, u"Nomor Telephone"_s);
    // These caps limit what can be typed; Simpan separately requires at least 5 characters in each
    // field.
    cmUnit_edNama->setMaxLength(150);
    cmUnit_edAlamat->setMaxLength(300);
    cmUnit_edTelephone->setMaxLength(50);
    auto* jenisLabel = new QLabel(u"Jenis"_s, box);
    cmUnit_cbJenis = new QComboBox(box);
    cmUnit_cbJenis->setObjectName(u"cmUnit_cbJenis"_s);
    // Item 0 is Internal and item 1 is Eksternal; kindCode turns the selected index into the code
    // that is sent.
    cmUnit_cbJenis->addItems({u"Internal"_s, u"Eksternal"_s});
    cmUnit_cbJenis->setMinimumHeight(28);
    jenisLabel->setBuddy(cmUnit_cbJenis);
    form->addWidget(jenisLabel);
    form->addWidget(cmUnit_cbJenis);
    cmUnit_btSimpan = FormUi::button(box, u"cmUnit_btSimpan"_s, u"Simpan"_s);
    cmUnit_btBatal = FormUi::button(box, u"cmUnit_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(form, cmUnit_btSimpan, cmUnit_btBatal);

    connect(cmUnit_btSimpan, &QPushButton::clicked, this, [this] { cmUnit_btSimpanClick(); });
    connect(cmUnit_btBatal, &QPushButton::clicked, this, [this] { cmUnit_btBatalClick(); });
}

// Maps 0 to "i" and 2 to "p"; every other index, including 1 and -1 for no selection, maps to "e".
QString UnitEditor::kindCode(int itemIndex)
{
    switch (itemIndex) {
    case 0:
        return u"i"_s;
    case 2:
        return u"p"_s;
    default:
        return u"e"_s;
    }
}

void UnitEditor::openForAdd()
{
    cmUnit_action = u"tambah"_s;
    cmUnit_edNama->clear();
    cmUnit_edAlamat->clear();
    cmUnit_edTelephone->clear();
    // A new unit starts as Eksternal (index 1).
    cmUnit_cbJenis->setCurrentIndex(1);
    ctx.nav->showCard(this);
    cmUnit_edNama->setFocus();
}

void UnitEditor::openForChange(const StringGrid* grid, int row)
{
    cmUnit_action = u"ubah"_s;
    cmUnit_uuid = grid->cellByField(u"unit_uuid"_s, row);
    cmUnit_edNama->setText(grid->cellByField(u"unit_nama"_s, row));
    cmUnit_edAlamat->setText(grid->cellByField(u"unit_alamat"_s, row));
    cmUnit_edTelephone->setText(grid->cellByField(u"unit_telephone"_s, row));
    bool ok = false;
    const int index = grid->cellByField(u"unit_jenis_index"_s, row).toInt(&ok);
    // Text that is not a number, or an index outside the box, leaves no item selected (-1). For
    // example, "2" with two items selects nothing.
    cmUnit_cbJenis->setCurrentIndex(ok && index >= 0 && index < cmUnit_cbJenis->count() ? index : -1);
    ctx.nav->showCard(this);
    cmUnit_edNama->setFocus();
}

void UnitEditor::cmUnit_btSimpanClick()
{
    // Shows the warning and moves focus to the field at fault. Each check returns its result, so
    // only the first failing field is reported.
    auto refuse = [this](const QString& text, QWidget* focus) {
        ctx.messages->warning(text);
        focusField(focus);
    };
    // The checks run in field order. A name of "Apt" has size 3, so it is refused before the
    // address is looked at.
    if (cmUnit_edNama->text().size() < 5)
        return refuse(u"Isikan nama unitnya | minimal 5 karakter!"_s, cmUnit_edNama);
    if (Formats::hasHiddenCharacter(cmUnit_edNama->text()))
        return refuse(Formats::hiddenCharacterText(u"Nama"_s), cmUnit_edNama);
    if (cmUnit_edAlamat->text().size() < 5)
        return refuse(u"Isikan alamat unitnya | minimal 5 karakter!"_s, cmUnit_edAlamat);
    if (cmUnit_edTelephone->text().size() < 5)
        return refuse(u"Isikan nomor telefonnya| minimal 5 karakter!"_s, cmUnit_edTelephone);

    const QString nama = cmUnit_edNama->text();
    const QString alamat = cmUnit_edAlamat->text();
    const QString telephone = cmUnit_edTelephone->text();
    const QString jenis = kindCode(cmUnit_cbJenis->currentIndex());
    const QString admin = ctx.session.user_uuid;
    calls::Call call;
    // Any other action value sends nothing and leaves the form open.
    if (cmUnit_action == QLatin1String("tambah"))
        call = calls::unit_tambah(nama, alamat, telephone, jenis, admin);
    else if (cmUnit_action == QLatin1String("ubah"))
        call = calls::unit_ubah(cmUnit_uuid, nama, alamat, telephone, jenis, admin);
    else
        return;
    // On failure the form stays open with what was typed, so the user can retry.
    if (!ctx.dm->exec(call, CallTexts::save()))
        return;
    ctx.messages->information(u"Berhasil menyimpan data!"_s);
    ctx.nav->runMenuEntry(u"MasterUnit"_s);
}

void UnitEditor::cmUnit_btBatalClick()
{
    ctx.nav->runMenuEntry(u"MasterUnit"_s);
}

SubUnitEditor::SubUnitEditor(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    QGroupBox* box = FormUi::editorBox(this, u"Data Sub Unit"_s, 560);
    QVBoxLayout* form = placeBox(this, box);
    cmSubUnit_edNamaUnit = FormUi::choiceLabel(box, u"cmSubUnit_edNamaUnit"_s);
    form->addWidget(cmSubUnit_edNamaUnit);
    form->addSpacing(6);
    cmSubUnit_edNamaSubUnit = FormUi::labelledEdit(form, box, u"cmSubUnit_edNamaSubUnit"_s, u"Nama SubUnit"_s);
    cmSubUnit_edNamaSubUnit->setMaxLength(150);
    cmSubUnit_btSimpan = FormUi::button(box, u"cmSubUnit_btSimpan"_s, u"Simpan"_s);
    cmSubUnit_btBatal = FormUi::button(box, u"cmSubUnit_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(form, cmSubUnit_btSimpan, cmSubUnit_btBatal);

    connect(cmSubUnit_btSimpan, &QPushButton::clicked, this, [this] { cmSubUnit_btSimpanClick(); });
    connect(cmSubUnit_btBatal, &QPushButton::clicked, this, [this] { cmSubUnit_btBatalClick(); });
}

void SubUnitEditor::openForAdd(const QString& unitName, const QString& unitKey, Done done)
{
    // parentKey_ is used only when adding. Change clears it and identifies the sub-unit by its own
    // key in cmSubUnit_UnitUUID.
    parentKey_ = unitKey;
    done_ = std::move(done);
    cmSubUnit_Action = u"tambah"_s;
    cmSubUnit_edNamaUnit->setText(u"Nama Unit : "_s + unitName);
    cmSubUnit_UnitUUID.clear();
    cmSubUnit_edNamaSubUnit->clear();
    ctx.nav->showCard(this);
    cmSubUnit_edNamaSubUnit->setFocus();
}

void SubUnitEditor::openForChange(const QString& unitName, const QString& subUnitKey, const QString& subUnitName,
                                  Done done)
{
    parentKey_.clear();
    done_ = std::move(done);
    cmSubUnit_Action = u"ubah"_s;
    cmSubUnit_edNamaUnit->setText(unitName);
    cmSubUnit_UnitUUID = subUnitKey;
    cmSubUnit_edNamaSubUnit->setText(subUnitName);
    ctx.nav->showCard(this);
    cmSubUnit_edNamaSubUnit->setFocus();
}

void SubUnitEditor::cmSubUnit_btSimpanClick()
{
    const QString name = cmSubUnit_edNamaSubUnit->text();
    const QString admin = ctx.session.user_uuid;
    if (cmSubUnit_Action == QLatin1String("tambah")) {
        const QString& parent = parentKey_;
        // Any row returned for this parent and name counts as a duplicate and is refused. A failed
        // check call returns with no message from this method.
        const auto rs = ctx.dm->open(calls::subunit_cek_jumlah(parent, name));
        if (!rs)
            return;
        if (rs->rowCount() > 0) {
            ctx.messages->warning(u"Data sub unit dengan nama "_s + name
                                  + u" sudah ada di bawah unit yang dipilih !"_s);
            return;
        }
        if (!ctx.dm->exec(calls::subunit_tambah(parent, name, admin)))
            return;
        ctx.messages->information(u"Data berhasil ditambahkan!"_s);
    } else if (cmSubUnit_Action == QLatin1String("ubah")) {
        if (!ctx.dm->exec(calls::subunit_ubah(name, cmSubUnit_UnitUUID, admin)))
            return;
        ctx.messages->information(u"Data berhasil diubah!"_s);
    } else {
        return;
    }
    // done_ is empty until an open method sets it; this check avoids calling an empty
    // std::function, which would throw.
    if (done_)
        done_(true);
}

void SubUnitEditor::cmSubUnit_btBatalClick()
{
    // Reports false, so the caller shows its card again without reloading.
    if (done_)
        done_(false);
}
