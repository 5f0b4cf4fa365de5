#pragma once

#include "shell/Card.h"
#include "screens/requests/Persetujuan.h"

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// cmPersetujuanVaksin: the approved quantity of one vaccine of a vaccine
// request, from a batch of the central pharmacy's stock. It shows what was
// requested and what is approved of it already, and offers the rest.
class PersetujuanVaksinCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmPersetujuanVaksin";

    explicit PersetujuanVaksinCard(AppContext& ctx, QWidget* parent = nullptr);

    // The request line the approval is for, as the verification screen shows it.
    struct Line {
        QString requestUuid, nomor, unit, vaksin, satuan;
        qint64 diminta = 0, disetujui = 0;
    };
    // Shows the card for the line; `done(saved)` returns to the opener.
    void prepare(const Line& line, std::function<void(bool)> done);

    void setBatch(const requests_ui::ApprovalBatch& batch);

    void cmPersetujuanVaksin_btPilihClick();
    void cmPersetujuanVaksin_btSimpanClick();

    QLabel* cmPersetujuanVaksin_lbNomor = nullptr;
    QLabel* cmPersetujuanVaksin_lbUnit = nullptr;
    QLabel* cmPersetujuanVaksin_lbVaksin = nullptr;
    QLabel* cmPersetujuanVaksin_lbDiminta = nullptr;
    QLabel* cmPersetujuanVaksin_lbDisetujui = nullptr;
    QLabel* cmPersetujuanVaksin_lbNama = nullptr;
    QLabel* cmPersetujuanVaksin_lbBatch = nullptr;
    QLabel* cmPersetujuanVaksin_lbED = nullptr;
    QLabel* cmPersetujuanVaksin_lbJumlah = nullptr;
    QLabel* cmPersetujuanVaksin_lbHargaPerolehan = nullptr;
    QLabel* cmPersetujuanVaksin_lbSumberDana = nullptr;
    QPushButton* cmPersetujuanVaksin_btPilih = nullptr;
    QSpinBox* cmPersetujuanVaksin_edJumlah = nullptr;
    QPushButton* cmPersetujuanVaksin_btSimpan = nullptr;
    QPushButton* cmPersetujuanVaksin_btBatal = nullptr;

    static QString title() { return QStringLiteral("ISI PERSETUJUAN PERMINTAAN VAKSIN"); }

private:
    void buildRequestSection(QVBoxLayout* root);
    void buildBatchSection(QVBoxLayout* root);
    void buildApprovalRow(QVBoxLayout* root);
    void connectHandlers();

    Line line_;
    requests_ui::ApprovalBatch batch_;
    std::function<void(bool)> done_;
};
