#pragma once

#include "shell/Card.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The unit editor: name, address, telephone and kind (internal or external).
class UnitEditor : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmUnit";

    UnitEditor(AppContext& ctx, QWidget* parent = nullptr);

    void openForAdd();
    void openForChange(const StringGrid* grid, int row);

    void cmUnit_btSimpanClick();
    void cmUnit_btBatalClick();

    // The kind code stored for an item index of the drop-down ("e" for none).
    static QString kindCode(int itemIndex);

    // The editor's own state: "tambah" or "ubah" and the unit's key.
    QString cmUnit_action, cmUnit_uuid;

private:
    QLineEdit* cmUnit_edNama;
    QLineEdit* cmUnit_edAlamat;
    QLineEdit* cmUnit_edTelephone;
    QComboBox* cmUnit_cbJenis;
    QPushButton* cmUnit_btSimpan;
    QPushButton* cmUnit_btBatal;
};

// The sub-unit editor: the name of a sub-unit of the unit selected on cUnit.
class SubUnitEditor : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmSubUnit";

    SubUnitEditor(AppContext& ctx, QWidget* parent = nullptr);

    // How the editor hands control back: `saved` after a save, false after Batal.
    using Done = std::function<void(bool saved)>;

    // A new sub-unit of the unit `unitKey`.
    void openForAdd(const QString& unitName, const QString& unitKey, Done done);
    void openForChange(const QString& unitName, const QString& subUnitKey, const QString& subUnitName, Done done);

    void cmSubUnit_btSimpanClick();
    void cmSubUnit_btBatalClick();

    // The editor's own state: "tambah" or "ubah" and the key of the sub-unit's unit.
    QString cmSubUnit_Action, cmSubUnit_UnitUUID;

private:
    QString parentKey_;
    Done done_;
    QLabel* cmSubUnit_edNamaUnit;
    QLineEdit* cmSubUnit_edNamaSubUnit;
    QPushButton* cmSubUnit_btSimpan;
    QPushButton* cmSubUnit_btBatal;
};
