#pragma once

#include "screens/master/MasterEditor.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The user editor: unit, NIP, name, a new password (twice) and role.
class UserEditor : public MasterEditor {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmUser";

    UserEditor(AppContext& ctx, QWidget* parent = nullptr);

    void openForAdd() override;
    void openForChange(const StringGrid* grid, int row) override;

    void cmUser_btNamaUnitClick();
    void cmUser_btRoleClick();
    void cmUser_btSimpanClick();
    void cmUser_btBatalClick();

    // The editor's own state: "tambah" or "ubah", the user's key, the unit and role chosen.
    QString cmUser_action, cmUser_uuid, cmUser_unit_uuid, cmUser_role_uuid;

private:
    // True when the NIP in the box is held by a user other than the one
    // edited (any user when adding); nullopt when the check failed.
    std::optional<bool> nipTakenByAnother();

    QLineEdit* cmUser_edNamaUnit;
    QPushButton* cmUser_btNamaUnit;
    QLineEdit* cmUser_edNIP;
    QLineEdit* cmUser_edUsername;
    QLineEdit* cmUser_edPassLama;
    QLineEdit* cmUser_edPassBaru1;
    QLineEdit* cmUser_edPassBaru2;
    QLineEdit* cmUser_edRole;
    QPushButton* cmUser_btRole;
    QPushButton* cmUser_btSimpan;
    QPushButton* cmUser_btBatal;
};
