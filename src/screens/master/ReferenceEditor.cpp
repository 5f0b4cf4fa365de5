/*
 * Builds table-driven editors for six small master lists. Each ReferenceEditorDef is made once in
 * a static list and names the card, its fields in check order, its add and change procedures, and
 * where the card goes after a save, a failure and Batal. ReferenceEditor lays out one edit per
 * Edit field and a button with a bold label per Choice field, keeping them in hashes by field
 * name. Opening sets action_, uuid_ and the choice keys; Simpan checks the fields in order, builds
 * the parameters, hands both calls to MasterEditor::save and then leaves as the definition says.
 */
#include "screens/master/ReferenceEditor.h"

#include "data/HiddenText.h"

#include "shell/AppContext.h"
#include "data/calls/Master.h"
#include "dialogs/TfPilihUnit.h"
#include "ui/FormUi.h"
#include "base/Messages.h"
#include "ui/FocusField.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

using F = ReferenceField;
using S = ReferenceEditorDef;

// Builds an Edit field. A maxLength of 0 sets no limit on the edit, and exactLength stays false.
F edit(const QString& name, const QString& caption, const QString& param, int minLength, const QString& warning,
       const QString& column, int maxLength = 0)
{
    F f;
    f.maxLength = maxLength;
    f.name = name;
    f.caption = caption;
    f.param = param;
    f.minLength = minLength;
    f.warning = warning;
    f.column = column;
    return f;
}

// Name, address, telephone and e-mail of a supplier or producer.
// `columns` names the list's columns: "pbf" for pbf_nama, pbf_alamat, ...
QList<F> companyFields(const QString& prefix, const QString& telephone, int nameMin, const QString& nameWarning,
                       const QString& columns)
{
    // Example: prefix "cmPBF", telephone "_edTelephone" and columns "pbf" give the edits
    // cmPBF_edNama, cmPBF_edAlamat, cmPBF_edTelephone and cmPBF_edEmail, which Ubah fills from
    // pbf_nama, pbf_alamat, pbf_telephone and pbf_email. Only the name's minimum length and
    // warning vary; the other three fields need 10 characters.
    return {edit(prefix + u"_edNama"_s, u"Nama"_s, u"var_nama"_s, nameMin, nameWarning, columns + u"_nama"_s, 200),
            edit(prefix + u"_edAlamat"_s, u"Alamat"_s, u"var_alamat"_s, 10, u"Isikan alamatnya! *minimal 10 karakter"_s,
                 columns + u"_alamat"_s, 300),
            edit(prefix + telephone, u"Telephone"_s, u"var_telefon"_s, 10,
                 u"Isikan nomor telefon nya! *minimal 10 karakter"_s, columns + u"_telephone"_s, 50),
            edit(prefix + u"_edEmail"_s, u"Email"_s, u"var_email"_s, 10,
                 u"Isikan alamat email nya! *minimal 10 karakter"_s, columns + u"_email"_s, 150)};
}

S zatEditor()
{
    S zat;
    zat.key = u"zat_uuid"_s;
    zat.card = u"cmZat"_s;
    zat.boxTitle = u"Data Bahan / Zat"_s;
    zat.fields = {edit(u"cmZat_edNama"_s, u"Nama Zat"_s, u"var_nama"_s, 4, u"Isikan nama Zatnya! *minimal 4 karakter"_s,
                       u"zat_nama"_s, 150),
                  edit(u"cmZat_edKeterangan"_s, u"Keterangan"_s, u"var_keterangan"_s, 1,
                       u"Isikan keterangan Zatnya! *minimal 1 karakter"_s, u"zat_keterangan"_s, 500)};
    zat.addCall = &calls::P_zat_tambah;
    zat.changeCall = &calls::P_zat_ubah;
    zat.menu = u"MasterBahan"_s;
    // Zat returns to the list as it is after a save or a failure, but Batal reruns the menu, which
    // empties the keyword.
    zat.afterSave = S::Leave::ShowList;
    zat.afterFailure = S::Leave::ShowList;
    zat.onCancel = S::Leave::RerunMenu;
    return zat;
}

S jenisEditor()
{
    S jenis;
    jenis.key = u"jenis_uuid"_s;
    jenis.card = u"cmJenis"_s;
    jenis.boxTitle = u"Data Jenis Inventory"_s;
    jenis.fields = {edit(u"cmJenis_edNama"_s, u"Nama Jenis"_s, u"var_nama"_s, 4,
                         u"Isikan nama jenisnya! *minimal 4 karakter"_s, u"jenis_nama"_s, 100)};
    jenis.addCall = &calls::P_jenis_tambah;
    jenis.changeCall = &calls::P_jenis_ubah;
    jenis.menu = u"MasterJenis"_s;
    jenis.afterSave = S::Leave::ShowList;
    jenis.afterFailure = S::Leave::ShowList;
    jenis.onCancel = S::Leave::ShowList;
    return jenis;
}

S sumberDanaEditor()
{
    S dana;
    dana.key = u"dana_uuid"_s;
    dana.card = u"cmSumberDana"_s;
    dana.boxTitle = u"Data Sumber Dana"_s;
    dana.fields = {edit(u"cmSumberDana_edNama"_s, u"Sumber Dana"_s, u"var_nama"_s, 4,
                        u"Isikan nama SumberDana nya! *minimal 4 karakter"_s, u"dana_nama"_s, 150)};
    dana.addCall = &calls::P_sumberdana_tambah;
    dana.changeCall = &calls::P_sumberdana_ubah;
    dana.menu = u"MasterSumberDana"_s;
    // After a save the whole list is reloaded by rerunning the menu; after a failure the card
    // stays open with what was typed.
    dana.afterSave = S::Leave::RerunMenu;
    dana.afterFailure = S::Leave::StayOpen;
    dana.onCancel = S::Leave::RerunMenu;
    return dana;
}

S pbfEditor()
{
    S pbf;
    pbf.key = u"pbf_uuid"_s;
    pbf.card = u"cmPBF"_s;
    pbf.boxTitle = u"Data PBF / Supplier"_s;
    pbf.fields =
        companyFields(u"cmPBF"_s, u"_edTelephone"_s, 10, u"Isikan nama PBF nya! *minimal 10 karakter"_s, u"pbf"_s);
    pbf.addCall = &calls::P_pbf_tambah;
    pbf.changeCall = &calls::P_pbf_ubah;
    pbf.menu = u"MasterPBF"_s;
    pbf.afterSave = S::Leave::RerunMenu;
    pbf.afterFailure = S::Leave::StayOpen;
    pbf.onCancel = S::Leave::RerunMenu;
    return pbf;
}

S principalEditor()
{
    S prcp;
    prcp.key = u"prcp_uuid"_s;
    prcp.card = u"cmPrincipal"_s;
    prcp.boxTitle = u"Data Principal / Produsen"_s;
    // The principal's telephone edit is named cmPrincipal_edtelephone, with a lower-case t, while
    // the PBF one is cmPBF_edTelephone.
    prcp.fields = companyFields(u"cmPrincipal"_s, u"_edtelephone"_s, 6,
                                u"Isikan nama Principal nya! *minimal 6 karakter"_s, u"prcp"_s);
    prcp.addCall = &calls::P_principal_tambah;
    prcp.changeCall = &calls::P_principal_ubah;
    prcp.menu = u"MasterPrincipal"_s;
    prcp.afterSave = S::Leave::RerunMenu;
    prcp.afterFailure = S::Leave::StayOpen;
    prcp.onCancel = S::Leave::RerunMenu;
    return prcp;
}

S specimenEditor()
{
    S spc;
    spc.key = u"spc_uuid"_s;
    spc.card = u"cmSpecimen"_s;
    spc.boxTitle = u"Data Pejabat Penandatangan"_s;
    F unit;
    // The unit is a Choice field. Its label shows unit_nama, and its key comes from spc_unit on
    // Ubah or from unit_uuid of the chosen row. That key, not the label, is sent as var_unit. A
    // minLength of 1 refuses the save while the label is empty.
    unit.kind = F::Kind::Choice;
    unit.name = u"cmSpecimen_edUnit"_s;
    unit.caption = u"Pilih Unit"_s;
    unit.param = u"var_unit"_s;
    unit.minLength = 1;
    unit.warning = u"Pilih dulu unitnya!"_s;
    unit.column = u"unit_nama"_s;
    unit.button = u"cmSpecimen_btPilihUnit"_s;
    unit.keyColumn = u"spc_unit"_s;
    unit.pick = [](AppContext& ctx, QWidget* parent) { return TfPilihUnit::choose(ctx, UnitList::Umum, parent); };
    unit.pickKey = u"unit_uuid"_s;
    unit.pickName = u"unit_nama"_s;
    F nip = edit(u"cmSpecimen_edNIP"_s, u"NIP"_s, u"var_nip"_s, 18,
                 u"Isikan NIP Specimen nya! *18 digit angka tanpa spasi"_s, u"spc_nip"_s);
    // With exactLength the NIP must have exactly 18 characters, so 17 or 19 are refused; maxLength
    // 18 stops the edit from taking more.
    nip.exactLength = true;
    nip.maxLength = 18;
    spc.fields = {unit, nip,
                  edit(u"cmSpecimen_edNama"_s, u"Nama Pejabat"_s, u"var_nama"_s, 5,
                       u"Isikan Nama telefon nya! *minimal 5 karakter"_s, u"spc_nama"_s, 150),
                  edit(u"cmSpecimen_edJabatan"_s, u"Jabatan"_s, u"var_jabatan"_s, 10,
                       u"Isikan jabatan nya! *minimal 10 karakter"_s, u"spc_jabatan"_s, 150)};
    spc.addCall = &calls::P_specimen_tambah;
    spc.changeCall = &calls::P_specimen_ubah;
    spc.menu = u"Specimen1"_s;
    spc.afterSave = S::Leave::ShowList;
    spc.afterFailure = S::Leave::ShowList;
    spc.onCancel = S::Leave::RerunMenu;
    return spc;
}

QList<S> build()
{
    return {zatEditor(), jenisEditor(), sumberDanaEditor(), pbfEditor(), principalEditor(), specimenEditor()};
}

} // namespace

const QList<ReferenceEditorDef>& referenceEditors()
{
    // The list is built on the first call and lives for the rest of the program. References and
    // pointers from referenceEditors and findReferenceEditor therefore stay valid, and
    // ReferenceEditor keeps such a reference in def_.
    static const QList<ReferenceEditorDef> specs = build();
    return specs;
}

const ReferenceEditorDef* findReferenceEditor(const QString& card)
{
    // Returns the first definition whose card matches exactly, or null when none does.
    for (const ReferenceEditorDef& s : referenceEditors())
        if (s.card == card)
            return &s;
    return nullptr;
}

ReferenceEditor::ReferenceEditor(AppContext& ctx, const ReferenceEditorDef& def, QWidget* parent)
    : MasterEditor(ctx, def.card, parent), def_(def)
{
    QGroupBox* box = FormUi::editorBox(this, def.boxTitle, 560);
    auto* form = new QVBoxLayout(box);
    form->setContentsMargins(16, 14, 16, 14);
    form->setSpacing(2);

    // Fields are laid out in the order of def.fields, which is also the order of the save checks
    // and of the call parameters.
    for (const ReferenceField& f : def.fields) {
        if (f.kind == ReferenceField::Kind::Choice) {
            auto* row = new QHBoxLayout;
            QPushButton* b = FormUi::button(box, f.button, f.caption);
            QLabel* l = FormUi::choiceLabel(box, f.name);
            row->addWidget(b);
            row->addWidget(l, 1);
            form->addLayout(row);
            form->addSpacing(6);
            // The label and button are stored under the field's name so that text, setText and
            // focusTarget can find them; field names must differ within one definition.
            labels_.insert(f.name, l);
            buttons_.insert(f.name, b);
            connect(b, &QPushButton::clicked, this, [this, f, l] {
                if (!f.pick)
                    return;
                // A cancelled dialog returns an empty optional and leaves both key and label
                // unchanged. Otherwise the key goes into keys_, which btSimpanClick sends in place
                // of the label text.
                if (const auto chosen = f.pick(this->ctx, this)) {
                    keys_[f.name] = chosen->value(f.pickKey);
                    l->setText(chosen->value(f.pickName));
                }
            });
        } else {
            QLineEdit* e = FormUi::labelledEdit(form, box, f.name, f.caption);
            if (f.maxLength > 0)
                e->setMaxLength(f.maxLength);
            edits_.insert(f.name, e);
        }
    }

    QPushButton* simpan = FormUi::button(box, def.card + u"_btSimpan"_s, u"Simpan"_s);
    QPushButton* batal = FormUi::button(box, def.card + u"_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(form, simpan, batal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    connect(simpan, &QPushButton::clicked, this, [this] { btSimpanClick(); });
    connect(batal, &QPushButton::clicked, this, [this] { btBatalClick(); });
}

QString ReferenceEditor::text(const ReferenceField& f) const
{
    // Choice fields are read from their label, so their length check in btSimpanClick tests the
    // chosen name, not the key.
    if (f.kind == ReferenceField::Kind::Choice)
        return labels_.value(f.name)->text();
    return edits_.value(f.name)->text();
}

void ReferenceEditor::setText(const ReferenceField& f, const QString& value)
{
    if (f.kind == ReferenceField::Kind::Choice)
        labels_.value(f.name)->setText(value);
    else
        edits_.value(f.name)->setText(value);
}

QWidget* ReferenceEditor::focusTarget(const ReferenceField& f) const
{
    if (f.kind == ReferenceField::Kind::Choice)
        return buttons_.value(f.name);
    return edits_.value(f.name);
}

void ReferenceEditor::openForAdd()
{
    action_ = u"tambah"_s;
    for (const ReferenceField& f : def_.fields)
        setText(f, QString());
    ctx.nav->showCard(this);
    // The first field gets the focus; first() needs at least one field, and each of the six
    // definitions has one.
    focusTarget(def_.fields.first())->setFocus();
}

void ReferenceEditor::openForChange(const StringGrid* grid, int row)
{
    action_ = u"ubah"_s;
    uuid_ = cell(grid, def_.key, row);
    for (const ReferenceField& f : def_.fields) {
        // keys_ is set only for Choice fields with a keyColumn; every field with a column gets its
        // text from the row.
        if (f.kind == ReferenceField::Kind::Choice && !f.keyColumn.isEmpty())
            keys_[f.name] = cell(grid, f.keyColumn, row);
        if (!f.column.isEmpty())
            setText(f, cell(grid, f.column, row));
    }
    ctx.nav->showCard(this);
    focusTarget(def_.fields.first())->setFocus();
}

void ReferenceEditor::btSimpanClick()
{
    // The checks stop at the first refused field in definition order, after showing its warning
    // and moving the focus there.
    for (const ReferenceField& f : def_.fields) {
        const int n = int(text(f).size());
        // Example: the NIP (minLength 18, exactLength) refuses 17 or 19 characters; Nama Zat
        // (minLength 4) refuses 3 and accepts 4 or more. Blanks count toward the length.
        const bool refused = f.exactLength ? n != f.minLength : n < f.minLength;
        if (refused) {
            ctx.messages->warning(f.warning);
            focusField(focusTarget(f));
            return;
        }
        // Only Edit fields are checked for hidden characters; the second argument is true only for
        // a field captioned "Keterangan".
        if (f.kind == ReferenceField::Kind::Edit
            && Formats::hasHiddenCharacter(text(f), f.caption == u"Keterangan"_s)) {
            ctx.messages->warning(Formats::hiddenCharacterText(f.caption));
            focusField(focusTarget(f));
            return;
        }
    }

    Params params;
    // Parameters follow the field order, then var_admin carries the session user's key. The change
    // call gets the same list plus var_uuid from the row opened by Ubah.
    for (const ReferenceField& f : def_.fields)
        params.append({f.param, f.kind == ReferenceField::Kind::Choice ? keys_.value(f.name) : text(f)});
    params.append({u"var_admin"_s, ctx.session.user_uuid});
    Params changeParams = params;
    changeParams.append({u"var_uuid"_s, uuid_});

    // Both calls are built every time; save uses the one that matches action_.
    const Outcome outcome =
        save(action_, {def_.addCall, params}, {def_.changeCall, changeParams}, changeConfirmationText());
    // Only a failed call uses afterFailure; a change declined at the confirmation leaves the same
    // way as a save.
    leave(outcome == Outcome::Failed ? def_.afterFailure : def_.afterSave);
}

void ReferenceEditor::btBatalClick()
{
    leave(def_.onCancel);
}

void ReferenceEditor::leave(ReferenceEditorDef::Leave how)
{
    switch (how) {
    case ReferenceEditorDef::Leave::ShowList:
        showList(def_.menu);
        break;
    case ReferenceEditorDef::Leave::RerunMenu:
        rerunMenu(def_.menu);
        break;
    case ReferenceEditorDef::Leave::StayOpen:
        // StayOpen keeps the card and its inputs as they are.
        break;
    }
}
