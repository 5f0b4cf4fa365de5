/*
 * Builds and drives the form for adding or changing a user: the unit and role are picked from
 * lists, while the NIP, name and passwords are typed. openForAdd or openForChange sets
 * cmUser_action and fills or clears the fields, then shows the card. The save handler checks the
 * fields in a fixed order, asks nipTakenByAnother whether another user holds the NIP, and runs the
 * add or change call with the session user recorded as the one acting. The unit and role keys live
 * in cmUser_unit_uuid and cmUser_role_uuid, set from the grid row or by the pick buttons, while
 * the edits show only the names. A successful save and Batal both rerun the "User1" menu.
 */
#include "screens/master/UserEditor.h"

#include "shell/AppContext.h"
#include "data/Tdm.h"
#include "data/calls/Master.h"
#include "dialogs/TfPilih.h"
#include "dialogs/TfPilihUnit.h"
#include "ui/FormUi.h"
#include "base/Messages.h"
#include "ui/FocusField.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A read-only edit with its caption above and a "Pilih" button beside it.
QLineEdit* pickedEdit(QVBoxLayout* form, QWidget* parent, const QString& name, const QString& caption,
                      QPushButton* button)
{
    // The edit is read-only, so its text only ever comes from code. Making it the label's buddy
    // lets the caption's shortcut move focus to it.
    auto* label = new QLabel(caption, parent);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setMinimumHeight(28);
    label->setBuddy(e);
    // The edit gets stretch 1, so it takes the row's spare width while the button keeps its own
    // size.
    auto* row = new QHBoxLayout;
    row->addWidget(e, 1);
    row->addWidget(button);
    form->addWidget(label);
    form->addLayout(row);
    form->addSpacing(4);
    return e;
}

} // namespace

UserEditor::UserEditor(AppContext& ctx, QWidget* parent) : MasterEditor(ctx, Name, parent)
{
    QGroupBox* box = FormUi::editorBox(this, u"Data Pengguna"_s, 560);
    auto* form = new QVBoxLayout(box);
    form->setContentsMargins(16, 12, 16, 12);
    form->setSpacing(2);

    // The button is created before pickedEdit because pickedEdit places it in the row beside the
    // edit.
    cmUser_btNamaUnit = FormUi::button(box, u"cmUser_btNamaUnit"_s, u"Pilih"_s);
    cmUser_edNamaUnit = pickedEdit(form, box, u"cmUser_edNamaUnit"_s, u"Nama Unit"_s, cmUser_btNamaUnit);
    cmUser_edNIP = FormUi::labelledEdit(form, box, u"cmUser_edNIP"_s, u"NIP"_s);
    cmUser_edNIP->setMaxLength(18);
    // The pattern accepts 0 to 18 digits, so a half-typed NIP is allowed while typing; only the
    // save demands exactly 18.
    cmUser_edNIP->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,18}"_s), cmUser_edNIP));
    cmUser_edUsername = FormUi::labelledEdit(form, box, u"cmUser_edUsername"_s, u"Nama ASN"_s);
    cmUser_edUsername->setMaxLength(150);
    cmUser_edPassLama = new QLineEdit(box);
    cmUser_edPassLama->setObjectName(u"cmUser_edPassLama"_s);
    cmUser_edPassLama->setVisible(false);
    cmUser_edPassBaru1 = FormUi::labelledEdit(form, box, u"cmUser_edPassBaru1"_s, u"Password"_s);
    cmUser_edPassBaru1->setEchoMode(QLineEdit::Password);
    cmUser_edPassBaru2 = FormUi::labelledEdit(form, box, u"cmUser_edPassBaru2"_s, u"Konfirmasi Password"_s);
    cmUser_edPassBaru2->setEchoMode(QLineEdit::Password);
    cmUser_btRole = FormUi::button(box, u"cmUser_btRole"_s, u"Pilih"_s);
    cmUser_edRole = pickedEdit(form, box, u"cmUser_edRole"_s, u"Role"_s, cmUser_btRole);
    auto* hint = new QLabel(u"* Sesuaikan role dengan unit, misal admin puskesmas berikan role admin puskesmas"_s, box);
    hint->setWordWrap(true);
    QFont italic = hint->font();
    italic.setItalic(true);
    hint->setFont(italic);
    form->addWidget(hint);

    cmUser_btSimpan = FormUi::button(box, u"cmUser_btSimpan"_s, u"Simpan"_s);
    cmUser_btBatal = FormUi::button(box, u"cmUser_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(form, cmUser_btSimpan, cmUser_btBatal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // The box is pinned top-left, and the stretch below it takes the rest of the card's height.
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    connect(cmUser_btNamaUnit, &QPushButton::clicked, this, [this] { cmUser_btNamaUnitClick(); });
    connect(cmUser_btRole, &QPushButton::clicked, this, [this] { cmUser_btRoleClick(); });
    connect(cmUser_btSimpan, &QPushButton::clicked, this, [this] { cmUser_btSimpanClick(); });
    connect(cmUser_btBatal, &QPushButton::clicked, this, [this] { cmUser_btBatalClick(); });
}

// Only the listed edits are cleared here; the NIP and role edits and the stored unit and role keys
// keep whatever the previous opening left.
void UserEditor::openForAdd()
{
    cmUser_action = u"tambah"_s;
    for (QLineEdit* e :
         {cmUser_edNamaUnit, cmUser_edUsername, cmUser_edPassLama, cmUser_edPassBaru1, cmUser_edPassBaru2})
        e->clear();
    ctx.nav->showCard(this);
    cmUser_edNamaUnit->setFocus();
}

// Each field is read from the grid row by column name. The passwords are cleared so that leaving
// them empty keeps the old password (see the save).
void UserEditor::openForChange(const StringGrid* grid, int row)
{
    cmUser_action = u"ubah"_s;
    cmUser_uuid = cell(grid, u"user_uuid"_s, row);
    cmUser_unit_uuid = cell(grid, u"user_unit"_s, row);
    cmUser_edNamaUnit->setText(cell(grid, u"unit_nama"_s, row));
    cmUser_edNIP->setText(cell(grid, u"user_nip"_s, row));
    cmUser_edUsername->setText(cell(grid, u"user_nama"_s, row));
    cmUser_edRole->setText(cell(grid, u"user_role_nama"_s, row));
    cmUser_role_uuid = cell(grid, u"user_role_uuid"_s, row);
    cmUser_edPassBaru1->clear();
    cmUser_edPassBaru2->clear();
    ctx.nav->showCard(this);
    cmUser_edNamaUnit->setFocus();
}

void UserEditor::cmUser_btNamaUnitClick()
{
    // Whatever transaction screen was open last, the user's unit comes from
    // the general list; it stays empty until the user searches.
    if (const auto row = TfPilihUnit::choose(ctx, UnitList::Umum, this, u"Pilih Unit"_s, false)) {
        // The key and the shown name change together, and only when a row is chosen; cancelling
        // the picker leaves both as they were.
        cmUser_unit_uuid = row->value(u"unit_uuid"_s);
        cmUser_edNamaUnit->setText(row->value(u"unit_nama"_s));
    }
}

void UserEditor::cmUser_btRoleClick()
{
    if (const auto row = TfPilih::choose(ctx, PilihList::Role, this)) {
        cmUser_role_uuid = row->value(u"role_uuid"_s);
        cmUser_edRole->setText(row->value(u"role_nama"_s));
    }
}

// Runs user_nip_cek on the typed NIP. When adding, any row returned means the NIP is taken. When
// changing, rows whose user_uuid is the edited user are skipped: if user A keeps its own NIP, only
// A's row comes back and the result is false.
std::optional<bool> UserEditor::nipTakenByAnother()
{
    const auto rs = ctx.dm->open(calls::user_nip_cek(cmUser_edNIP->text()));
    if (!rs)
        return std::nullopt;
    const bool adding = cmUser_action == QLatin1String("tambah");
    for (int r = 0; r < rs->rowCount(); ++r)
        if (adding || rs->value(r, u"user_uuid"_s) != cmUser_uuid)
            return true;
    return false;
}

void UserEditor::cmUser_btSimpanClick()
{
    // The helper warns, moves focus to the offending field and is used as `return refuse(...)`, so
    // the first failing check in order decides the message.
    auto refuse = [this](const QString& text, QWidget* focus) {
        ctx.messages->warning(text);
        focusField(focus);
    };
    if (cmUser_edNamaUnit->text().isEmpty())
        return refuse(u"pilih dulu unitnya!"_s, cmUser_edNamaUnit);
    if (cmUser_edNIP->text().size() != 18)
        return refuse(u"Isikan NIP yang valid, sepanjang 18 digit!"_s, cmUser_edNIP);
    if (cmUser_edUsername->text().size() < 8)
        return refuse(u"Isikan data username nya, minimal 8 karakter!"_s, cmUser_edUsername);
    const QString pass = cmUser_edPassBaru1->text();
    // An empty password skips all three password checks. When changing, an empty password selects
    // user_ubah_nopass; when adding, it is passed on as it is.
    if (!pass.isEmpty()) {
        if (pass.size() < 8)
            return refuse(u"Isikan data password barunya, minimal 8 karakter!"_s, cmUser_edPassBaru1);
        if (cmUser_edPassBaru2->text().size() < 8)
            return refuse(u"Isikan data password barunya, minimal 8 karakter!"_s, cmUser_edPassBaru2);
        if (pass != cmUser_edPassBaru2->text())
            return refuse(u"Konfirmasi password tidak sesuai!"_s, cmUser_edPassBaru1);
    }
    if (cmUser_edRole->text().isEmpty())
        return refuse(u"pilih dulu ROLE nya!"_s, cmUser_edRole);

    // The NIP may be kept by the user being changed, never taken from another.
    const std::optional<bool> taken = nipTakenByAnother();
    // When the check itself fails, the save stops with focus on the NIP and no warning of its own.
    if (!taken) {
        cmUser_edNIP->setFocus();
        return;
    }
    if (*taken)
        return refuse(u"NIP sudah digunakan!"_s, cmUser_edNIP);

    // The logged-in user's key is sent with both add and change as the acting user.
    const QString admin = ctx.session.user_uuid;
    if (cmUser_action == QLatin1String("tambah")) {
        // If the call fails, the method returns without a message of its own and the card stays
        // open with its input intact.
        if (!ctx.dm->exec(calls::user_tambah(cmUser_unit_uuid, cmUser_edNIP->text(), cmUser_edUsername->text(), pass,
                                             cmUser_role_uuid, admin)))
            return;
        ctx.messages->information(u"Data berhasil ditambahkan!"_s);
    } else if (cmUser_action == QLatin1String("ubah")) {
        const QString nip = cmUser_edNIP->text();
        const QString nama = cmUser_edUsername->text();
        const bool ok = ctx.dm->exec(
            pass.isEmpty() ? calls::user_ubah_nopass(cmUser_uuid, cmUser_unit_uuid, nip, nama, cmUser_role_uuid, admin)
                           : calls::user_ubah(cmUser_uuid, cmUser_unit_uuid, nip, nama, pass, cmUser_role_uuid, admin));
        if (!ok)
            return;
        ctx.messages->information(u"Data berhasil diubah!"_s);
    } else {
        // Any other action value saves nothing and leaves the card as it is.
        return;
    }
    // Rerunning the menu leaves the editor and returns to the user list.
    rerunMenu(u"User1"_s);
}

void UserEditor::cmUser_btBatalClick()
{
    rerunMenu(u"User1"_s);
}
