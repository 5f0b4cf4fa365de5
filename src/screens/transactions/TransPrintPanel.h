#pragma once

#include <QGroupBox>
#include <functional>

struct AppContext;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The selected header of the list as the print entries take it.
struct TransPrintRow {
    QString trans_uuid;
    QString tanggal_transaksi;
    QString trans_no;
    QString trans_nominal_formatted;
    QString trans_nominal;
};

// cTransMaster_pSpecimen, "Data untuk pencatakan": the two signing parties
// of the documents of a finished header and the "Cetak" button with the
// menu of documents.
class TransPrintPanel : public QGroupBox {
    Q_OBJECT
public:
    TransPrintPanel(AppContext& ctx, std::function<TransPrintRow()> row, QWidget* parent = nullptr);

    void cTransMaster_btSpecimen1Click();
    void cTransMaster_btSpecimen2Click();
    void cTransMaster_btCetakClick();
    // "BAST" (handover minutes) and "SBBK" (delivery note) of the print menu,
    // for the selected header and the first party of memo 1.
    void BA1Click();
    void BA2Click();
    // Entering the list empties both memos.
    void clearSpecimens();

    QPushButton* btCetak() const { return cTransMaster_btCetak; }
    QMenu* menu() const { return pmCetak_TransMaster; }

private:
    AppContext& ctx;
    std::function<TransPrintRow()> row_;
    QPushButton* cTransMaster_btSpecimen1;
    QPushButton* cTransMaster_btSpecimen2;
    QPlainTextEdit* cTransMaster_mSpecimen1;
    QPlainTextEdit* cTransMaster_mSpecimen2;
    QPushButton* cTransMaster_btCetak;
    QMenu* pmCetak_TransMaster;
};
