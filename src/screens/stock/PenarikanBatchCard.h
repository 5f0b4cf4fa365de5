#pragma once

#include "shell/Card.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ResultSet;
class StringGrid;

// Transaksi › Penarikan Batch: the recalls (in force first), recalling a
// batch of a preparation with its reason, lifting a recall, where the
// selected recall's batch is now and how it moved, and a recall letter per
// holding unit.
class PenarikanBatchCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cPenarikan";

    explicit PenarikanBatchCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    void cPenarikan_btCariClick();
    void cPenarikan_btSediaanClick();
    void cPenarikan_btTarikClick();
    void cPenarikan_btCabutClick();
    void cPenarikan_btSpecimenClick();
    void cPenarikan_btCetakClick();
    // Loads the spread and the movements of the selected recall.
    void showSpread();

    QLineEdit* cPenarikan_edCari;
    StringGrid* cPenarikan_sgData;
    QLabel* cPenarikan_lbJumlah;
    QLabel* cPenarikan_edSediaan;
    QLineEdit* cPenarikan_edBatch;
    QLineEdit* cPenarikan_edAlasan;
    QPushButton* cPenarikan_btSediaan;
    QPushButton* cPenarikan_btTarik;
    QPushButton* cPenarikan_btCabut;
    StringGrid* cPenarikan_sgSebaran;
    QLabel* cPenarikan_lbSebaran;
    StringGrid* cPenarikan_sgMutasi;
    QLabel* cPenarikan_lbMutasi;
    QPlainTextEdit* cPenarikan_mSpecimen;
    QPushButton* cPenarikan_btSpecimen;
    QPushButton* cPenarikan_btCetak;

    QString sediaan_uuid; // the preparation chosen for a new recall

private:
    QString selectedRecall() const;
    std::shared_ptr<const ResultSet> recalls_, spread_;
};
