/*
 * Edits a role's name and three rights, each stored as 'x' or '-' in a character mask.
 * openForChange copies the row's key, name and mask and ticks the boxes from positions 47 to 49.
 * Simpan rebuilds the mask from the loaded one so that all other positions are kept, checks the
 * name and saves through MasterEditor::save, then reruns the role menu.
 */
#include "screens/master/RoleEditor.h"

#include "shell/AppContext.h"
#include "data/calls/Master.h"
#include "ui/FormUi.h"
#include "base/Messages.h"
#include "ui/FocusField.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

RoleEditor::RoleEditor(AppContext& ctx, QWidget* parent) : MasterEditor(ctx, Name, parent)
{
    QGroupBox* box = FormUi::editorBox(this, u"Data Role"_s, 480);
    auto* form = new QVBoxLayout(box);
    form->setContentsMargins(16, 12, 16, 12);
    form->setSpacing(2);

    cmRole_edNama = FormUi::labelledEdit(form, box, u"cmRole_edNama"_s, u"Nama Role"_s);
    // The name starts read-only; openForAdd unlocks it and openForChange locks it again.
    cmRole_edNama->setReadOnly(true);
    cmRole_edNama->setMaxLength(100);
    form->addSpacing(6);
    form->addWidget(new QLabel(u"Pilih hak akses"_s, box));
    cmRole_cbStokGudang = new QCheckBox(u"Monitoring Stok Gudang"_s, box);
    cmRole_cbStokGudang->setObjectName(u"cmRole_cbStokGudang"_s);
    cmRole_cbStokPersediaan = new QCheckBox(u"Monitoring Persediaan Barang"_s, box);
    cmRole_cbStokPersediaan->setObjectName(u"cmRole_cbStokPersediaan"_s);
    cmRole_cbLaporan = new QCheckBox(u"Laporan"_s, box);
    cmRole_cbLaporan->setObjectName(u"cmRole_cbLaporan"_s);
    for (QCheckBox* b : {cmRole_cbStokGudang, cmRole_cbStokPersediaan, cmRole_cbLaporan})
        form->addWidget(b);

    cmRole_btSimpan = FormUi::button(box, u"cmRole_btSimpan"_s, u"Simpan"_s);
    cmRole_btBatal = FormUi::button(box, u"cmRole_btBatal"_s, u"Batal"_s);
    FormUi::saveCancelRow(form, cmRole_btSimpan, cmRole_btBatal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    connect(cmRole_btSimpan, &QPushButton::clicked, this, [this] { cmRole_btSimpanClick(); });
    connect(cmRole_btBatal, &QPushButton::clicked, this, [this] { cmRole_btBatalClick(); });
}

QString RoleEditor::buildMask(const QString& base, bool stokGudang, bool stokPersediaan, bool laporan)
{
    // leftJustified pads a shorter base with '-' to 55 characters and keeps a longer one whole.
    // Example: an empty base gives 55 dashes, and with only laporan set, index 48 (position 49)
    // becomes 'x'.
    QString mask = base.leftJustified(55, QLatin1Char('-'));
    // Indices 46, 47 and 48 are the 1-based positions 47, 48 and 49 that openForChange reads.
    mask[46] = QLatin1Char(stokGudang ? 'x' : '-');
    mask[47] = QLatin1Char(stokPersediaan ? 'x' : '-');
    mask[48] = QLatin1Char(laporan ? 'x' : '-');
    return mask;
}

void RoleEditor::openForAdd()
{
    cmRole_action = u"tambah"_s;
    // An empty loaded mask makes buildMask start from 55 dashes, so a new role carries only the
    // rights that are ticked.
    loadedMask_.clear();
    cmRole_edNama->clear();
    // A new role needs a name; a role's name is not changed afterwards.
    cmRole_edNama->setReadOnly(false);
    ctx.nav->showCard(this);
    cmRole_edNama->setFocus();
}

void RoleEditor::openForChange(const StringGrid* grid, int row)
{
    for (QCheckBox* b : {cmRole_cbStokGudang, cmRole_cbStokPersediaan, cmRole_cbLaporan})
        b->setChecked(false);
    cmRole_action = u"ubah"_s;
    cmRole_uuid = cell(grid, u"role_uuid"_s, row);
    cmRole_edNama->setText(cell(grid, u"role_nama"_s, row));
    cmRole_edNama->setReadOnly(true);
    const QString mask = cell(grid, u"role_akses"_s, row);
    loadedMask_ = mask;
    // A position counts as granted only if the mask reaches it and holds 'x' there. A mask of 47
    // characters can grant Stok Gudang but neither of the other two.
    auto granted = [&mask](int position) { return mask.size() >= position && mask[position - 1] == u'x'; };
    cmRole_cbStokGudang->setChecked(granted(47));
    cmRole_cbStokPersediaan->setChecked(granted(48));
    cmRole_cbLaporan->setChecked(granted(49));
    ctx.nav->showCard(this);
    cmRole_edNama->setFocus();
}

void RoleEditor::cmRole_btSimpanClick()
{
    const QString mask = buildMask(loadedMask_, cmRole_cbStokGudang->isChecked(), cmRole_cbStokPersediaan->isChecked(),
                                   cmRole_cbLaporan->isChecked());
    if (cmRole_edNama->text().size() < 6) {
        ctx.messages->warning(u"Isikan nama Role nya! *minimal 6 karakter"_s);
        focusField(cmRole_edNama);
        return;
    }
    const QString admin = ctx.session.user_uuid;
    const Outcome outcome =
        save(cmRole_action, calls::role_tambah(cmRole_edNama->text(), mask, admin),
             calls::role_ubah(cmRole_uuid, cmRole_edNama->text(), mask, admin),
             u"Perubahan data master akan mempengaruhi login berikutnya untuk user yang terkait dengan role ini, "
             u"lanjutkan?"_s);
    // After a failure the card stays open. A save or a declined change reruns RoleHakAkses1, which
    // empties the list's keyword and loads the whole list.
    if (outcome == Outcome::Failed)
        return;
    rerunMenu(u"RoleHakAkses1"_s);
}

void RoleEditor::cmRole_btBatalClick()
{
    rerunMenu(u"RoleHakAkses1"_s);
}
