#pragma once

#include "screens/master/MasterEditor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The role editor: a name and the three monitoring rights that the role's
// access mask carries at positions 47 to 49.
class RoleEditor : public MasterEditor {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmRole";

    RoleEditor(AppContext& ctx, QWidget* parent = nullptr);

    void openForAdd() override;
    void openForChange(const StringGrid* grid, int row) override;

    void cmRole_btSimpanClick();
    void cmRole_btBatalClick();

    // The mask to save: `base` (padded with "-" to 55 characters) with
    // positions 47, 48 and 49 set from the rights given; every other position
    // is kept as it was.
    static QString buildMask(const QString& base, bool stokGudang, bool stokPersediaan, bool laporan);

    // The editor's own state: "tambah" or "ubah" and the role's key.
    QString cmRole_action, cmRole_uuid;

private:
    // The mask of the role being changed; empty for a new role (no rights).
    QString loadedMask_;
    QLineEdit* cmRole_edNama;
    QCheckBox* cmRole_cbStokGudang;
    QCheckBox* cmRole_cbStokPersediaan;
    QCheckBox* cmRole_cbLaporan;
    QPushButton* cmRole_btSimpan;
    QPushButton* cmRole_btBatal;
};
