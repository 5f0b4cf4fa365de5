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
    RoleEditor(AppContext& ctx, QWidget* parent = nullptr);

    void openForAdd() override;
    void openForChange(const StringGrid* grid, int row) override;

    void cmRole_btSimpanClick();
    void cmRole_btBatalClick();

    // The 55-character mask: "-" everywhere but "x" at 47, 48 and 49 for the
    // rights given.
    static QString buildMask(bool stokGudang, bool stokPersediaan, bool laporan);

    // The editor's own state: "tambah" or "ubah" and the role's key.
    QString cmRole_action, cmRole_uuid;

private:
    QLineEdit* cmRole_edNama;
    QCheckBox* cmRole_cbStokGudang;
    QCheckBox* cmRole_cbStokPersediaan;
    QCheckBox* cmRole_cbLaporan;
    QPushButton* cmRole_btSimpan;
    QPushButton* cmRole_btBatal;
};
