#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransDetailHeader.h"

class AmountField;
class QLabel;
class QLineEdit;
class QPushButton;

// cmTransDetail_BonObat: a line of a drug-loan or vaccine request, a
// preparation and the quantity needed.
class CmTransDetailBonObatCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmTransDetail_BonObat";

    explicit CmTransDetailBonObatCard(AppContext& ctx, QWidget* parent = nullptr);

    // A new line of a header of `kind`; `done` returns to the detail screen.
    void prepareAdd(const QString& kind, const TransDetailHeader& header, LineEditorDone done);

    void cmTransDetail_BonObat_btPilihClick();
    void BitBtn14Click();
    void BitBtn10Click();

    // The preparation chosen.
    QString cmTransDetail_BonObat_sediaan_uuid;

    QString cmTransDetail_master_uuid; // the header the line belongs to
private:
    QString kind_;
    LineEditorDone done_;
    QLabel* edTanggal;
    QLabel* edNomor;
    QLabel* edKeterangan;
    QLineEdit* cmTransDetail_BonObat_edSediaan;
    QPushButton* cmTransDetail_BonObat_btPilih;
    QLineEdit* cmTransDetail_BonObat_edJumlah;
    QPushButton* BitBtn14;
    QPushButton* BitBtn10;
    AmountField* jumlah_ = nullptr;
};
