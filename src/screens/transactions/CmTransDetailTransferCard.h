#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransDetailHeader.h"

class FormGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// cmTransDetail_Transfer: a line that takes a quantity out of one batch on
// hand (outgoing allocation, transfer, write-off and return proposals).
class CmTransDetailTransferCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmTransDetail_Transfer";

    explicit CmTransDetailTransferCard(AppContext& ctx, QWidget* parent = nullptr);

    // A new line of a header of `kind`; `done` returns to the detail screen.
    void prepareAdd(const QString& kind, const TransDetailHeader& header, LineEditorDone done);

    void cmTransDetail_Transfer_btPilihClick();
    void cmTransDetail_Transfer_btSimpanClick();
    void BitBtn10Click();

    // The batch chosen: its preparation and funding source.
    QString cmTransDetail_Transfer_sediaan_uuid, cmTransDetail_Transfer_sumberdana_uuid;

    QString cmTransDetail_master_uuid; // the header the line belongs to
private:
    QString kind_;
    LineEditorDone done_;
    void buildRows(FormGrid& form);
    QLabel* edTanggal;
    QLabel* edNomor;
    QLabel* cmTransDetail_Transfer_edTujuan;
    QLabel* edKeterangan;
    QLabel* cmTransDetail_Transfer_edSediaan;
    QPushButton* cmTransDetail_Transfer_btPilih;
    QLabel* cmTransDetail_Transfer_edSumberDana;
    QLabel* cmTransDetail_Transfer_edBatch;
    QLabel* cmTransDetail_Transfer_edKadaluarsa;
    QLabel* cmTransDetail_Transfer_edHarga;
    QLabel* cmTransDetail_Transfer_edStok;
    QLineEdit* cmTransDetail_Transfer_edStokDiTransfer;
    QPushButton* cmTransDetail_Transfer_btSimpan;
    QPushButton* BitBtn10;
};
