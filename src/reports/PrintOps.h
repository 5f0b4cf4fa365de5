#pragma once

#include <QString>
#include <functional>

class Messages;
class QMenu;
class QWidget;
class Tdm;
namespace calls {
struct Call;
}

namespace reports {

class Reports;

// The selected row of the transaction list, as the print entries read it.
struct TransMasterRow {
    QString trans_uuid;        // the hidden key
    QString tanggal_transaksi; // "dd-mm-yyyy"
    QString trans_no;
    QString trans_nominal_formatted; // total amount as shown
    QString trans_nominal;           // raw total amount (hidden)
};

// The selected request of the request verification screen (cScoring_sgMaster).
struct ScoringRow {
    QString trans_uuid; // the hidden key
    QString tanggal_transaksi;
    QString trans_no;
};

// The print entries of the transaction list, the request verification and
// the stock opname. Each checks what it needs, fills the minutes variables,
// loads its data and shows the document; a failed call has already been
// reported and shows nothing.
class PrintOperations {
public:
    PrintOperations(Tdm& dm, Messages& messages, Reports& reports) : dm_(dm), messages_(messages), reports_(reports) {}

    // pmCetak_TransMaster: "BAST" and "SBBK". mSpecimen1 is the text of the
    // first party's memo.
    bool BA1Click(const TransMasterRow& row, const QString& mSpecimen1);
    bool BA2Click(const TransMasterRow& row, const QString& mSpecimen1);

    // pmVaksin: "BA", "SBBK", "VAR". totalNominal is the total value of the approvals.
    bool BeritaAcara1Click(const ScoringRow& row, double totalNominal, const QString& mSpecimen1);
    bool BeritaAcara2Click(const ScoringRow& row, const QString& mSpecimen1);
    bool VAR1Click(const ScoringRow& row, const QString& mSpecimen1);

    // pmStokOpname: "Kartu Kontrol", "Berita Acara", "Berita Acara - Lampiran".
    // The stock-opname screen has filled "frStokOpname" and the variables.
    bool KartuKontrol1Click();
    // mSpecimen: the signatory memo (any widget with a plainText property);
    // it gets the focus when empty.
    bool KartuKontrol2Click(QWidget* mSpecimen);
    void BeritaAcaraLampiran1Click() {}

private:
    bool openSbbk(const calls::Call& call);

    Tdm& dm_;
    Messages& messages_;
    Reports& reports_;
};

// The print menus, their entries wired to the operations. The functions give
// what the screen shows at the moment the entry is chosen.
QMenu* pmCetak_TransMaster(QWidget* parent, PrintOperations& ops, std::function<TransMasterRow()> row,
                           std::function<QString()> mSpecimen1);
// "VAR" is offered only when `vaksin` says the screen verifies vaccine requests.
QMenu* pmVaksin(QWidget* parent, PrintOperations& ops, std::function<ScoringRow()> row,
                std::function<double()> totalNominal, std::function<QString()> mSpecimen1,
                std::function<bool()> vaksin);
QMenu* pmStokOpname(QWidget* parent, PrintOperations& ops, QWidget* mSpecimen);

} // namespace reports
