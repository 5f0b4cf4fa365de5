#pragma once

#include "shell/Card.h"
#include "screens/master/UnitEditors.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// The unit screen: units above, the sub-units of the selected unit below.
// The central pharmacy is neither changed nor deleted here.
class UnitCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cUnit";

    UnitCard(AppContext& ctx, QWidget* parent = nullptr);

    void enter(const MenuEntry& entry) override;

    // "unit" once the menu entry opened the card; Tambah and Ubah act only then.
    QString cData_jenis;

    void TampilData_Unit();
    void TampilData_SubUnit();
    void cUnit_btTampilDataClick();
    void sgUnitClick();
    void cSubUnit_btRefreshClick();
    void cUnit_btTambahClick();
    void cUnit_btUbahClick();
    void cUnit_btHapusClick();
    void cSubUnit_btTambahClick();
    void cSubUnit_btUbahClick();
    void cSubUnit_btHapusClick();

    // Key and name of the selected unit; empty when none is selected.
    QString selectedUnitKey() const;
    QString selectedUnitName() const;

    StringGrid* unitGrid() const { return sgUnit; }
    StringGrid* subUnitGrid() const { return sgSubUnit; }

private:
    // Where the sub-unit editor returns: the sub-units reloaded after a save.
    SubUnitEditor::Done subUnitEditorDone();
    QHBoxLayout* buildSubUnitTools();
    void connectHandlers();
    QLineEdit* cUnit_sb1;
    QToolButton* PngSpeedButton14;
    QToolButton* cUnit_btTambah;
    QToolButton* cUnit_btUbah;
    QToolButton* cUnit_btHapus;
    QLabel* cUnit_lbJumlah;
    StringGrid* sgUnit;
    QToolButton* cSubUnit_btTambah;
    QToolButton* cSubUnit_btUbah;
    QToolButton* cSubUnit_btHapus;
    QToolButton* cSubUnit_btRefresh;
    QLabel* cSubUnit_lbJumlah;
    StringGrid* sgSubUnit;
    bool loadingUnits_ = false;
};
