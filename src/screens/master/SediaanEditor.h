#pragma once

#include "screens/master/MasterEditor.h"

class QCheckBox;
class QGroupBox;
class QToolButton;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RadioGroup;
class StringGrid;

// The preparation editor: name, kind, unit of measure, dose, NUSP, the five
// flags, the programme, the ABC priority and the VEN class; the composition
// is shown (read only) while an existing preparation is edited.
class SediaanEditor : public MasterEditor {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmSediaan";

    SediaanEditor(AppContext& ctx, QWidget* parent = nullptr);

    void openForAdd() override;
    void openForChange(const StringGrid* grid, int row) override;

    void cmSediaan_btJenisClick();
    void cmSediaan_btSatuanClick();
    void cmSediaan_btProgramClick();
    void cmSediaan_cbObatProgramClick();
    void cmSediaan_komposisi_btReloadClick();
    void TampilData_Komposisi();
    void cmSediaan_btSimpanClick();
    void cmSediaan_btBatalClick();

    // The editor's own state: "tambah" or "ubah", the record's key, and the
    // keys of the kind, unit of measure and programme chosen.
    QString cmSediaan_action, cmSediaan_uuid, cmSediaan_jenis_uuid, cmSediaan_satuan_uuid, cmSediaan_program_uuid;

private:
    QGroupBox* buildDataBox();
    QToolButton* buildKomposisiPanel();
    void buildFlags(QGroupBox* box, QVBoxLayout* form);
    QLineEdit* cmSediaan_edNama;
    QPushButton* cmSediaan_btJenis;
    QLabel* cmSediaan_edJenis;
    QPushButton* cmSediaan_btSatuan;
    QLabel* cmSediaan_edSatuan;
    QLineEdit* cmSediaan_edDosis;
    QLineEdit* cmSediaan_edNUSP;
    QCheckBox* cmSediaan_cbGenerik;
    QCheckBox* cmSediaan_cbObatProgram;
    QPushButton* cmSediaan_btProgram;
    QLabel* cmSediaan_edProgram;
    QCheckBox* cmSediaan_cbKetersediaan;
    QCheckBox* cmSediaan_cbNarkotika;
    QCheckBox* cmSediaan_cbPsikotropika;
    RadioGroup* cmSediaan_rgPrioritas;
    RadioGroup* cmSediaan_rgKlasifikasi;
    QPushButton* cmSediaan_btSimpan;
    QPushButton* cmSediaan_btBatal;
    QWidget* cmSediaan_pKomposisi;
    QLabel* cmSediaan_lbJumlah;
    StringGrid* sgKomposisi;
};
