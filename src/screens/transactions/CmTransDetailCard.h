#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransDetailHeader.h"

#include <QHash>

namespace gs1 {
struct Scan;
}

class AmountField;
class FormGrid;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// cmTransDetail: a line of incoming stock with prices (procurement, incoming
// allocation, opening stock): preparation, supplier and producer, batch,
// expiry, quantity, invoice price and price attribution.
class CmTransDetailCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmTransDetail";

    // transaksi_detail_ambildata's row, by column name.
    using LineRecord = QHash<QString, QString>;

    explicit CmTransDetailCard(AppContext& ctx, QWidget* parent = nullptr);

    // A new line, or the change of `line`, of a header of `kind`; `done`
    // returns to the detail screen.
    void prepareAdd(const QString& kind, const TransDetailHeader& header, LineEditorDone done);
    void prepareChange(const QString& kind, const TransDetailHeader& header, const LineRecord& line,
                       LineEditorDone done);

    void cmTransDetail_btSediaanClick();
    void cmTransDetail_btPBFClick();
    void cmTransDetail_btPrincipalClick();
    // "Hitung"; false when a check refused.
    bool cmTransDetail_btAtribusiClick();
    void cmTransDetail_btSimpanClick();
    void BitBtn10Click();
    // A scanned pack: its preparation (by its code), batch and expiry.
    void applyScan(const gs1::Scan& scan);

    // The editor's own state: "tambah" or "ubah", the line's key, the keys
    // chosen, the attribution.
    QString cmTransDetail_action, cmTransDetail_transd_uuid, cmTransDetail_sediaan_uuid, cmTransDetail_pbf_uuid,
        cmTransDetail_principal_uuid, cmTransDetail_sumberdana_uuid, cmTransDetail_atribusi;

    QString cmTransDetail_master_uuid; // the header the line belongs to
private:
    QPushButton* button(const QString& name, const QString& caption);
    void buildHeaderRows(FormGrid& form);
    void buildLineRows(FormGrid& form);
    void buildButtons(QVBoxLayout* root);
    void copyHeader(const QString& kind, const TransDetailHeader& header, LineEditorDone done);
    QString kind_;
    LineEditorDone done_;

    QLabel* cmTransDetail_edTanggal;
    QLabel* cmTransDetail_edNomor;
    QLabel* cmTransDetail_edSumberdana;
    QLabel* cmTransDetail_edKeterangan;
    QLabel* cmTransDetail_edSediaan;
    QPushButton* cmTransDetail_btSediaan;
    QLabel* cmTransDetail_lbSatuan;
    QLabel* lbPBF;
    QLabel* cmTransDetail_edPBF;
    QPushButton* cmTransDetail_btPBF;
    QLabel* lbPrincipal;
    QLabel* cmTransDetail_edPrincipal;
    QPushButton* cmTransDetail_btPrincipal;
    QLineEdit* cmTransDetail_edBatch;
    QLineEdit* cmTransDetail_dtKadaluarsa;
    QLineEdit* cmTransDetail_edJumlah;
    QLineEdit* cmTransDetail_edHargaFaktur;
    QLabel* cmTransDetail_lbHargaFaktur; // the price as read: "Rp 2.500,00"
    AmountField* jumlah_;
    AmountField* harga_;
    AmountField* persen_;
    QLineEdit* cmTransDetail_edAtribusiPersen;
    QLabel* cmTransDetail_edAtribusiNominal;
    QLabel* cmTransDetail_edHargaPerolehan;
    QPushButton* cmTransDetail_btAtribusi;
    QPushButton* cmTransDetail_btSimpan;
    QPushButton* BitBtn10;
};
