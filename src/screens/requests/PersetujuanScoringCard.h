#pragma once

#include "shell/Card.h"
#include "screens/requests/Persetujuan.h"

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

// cmPersetujuanScoring: one approval of the central pharmacy, a batch of its
// own stock and a quantity, for the LPLPO or request the opener names.
class PersetujuanScoringCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmPersetujuanScoring";

    explicit PersetujuanScoringCard(AppContext& ctx, QWidget* parent = nullptr);

    // The preparation requested on the line being approved (empty when none).
    struct Requested {
        QString sedUuid, nama;
    };
    // The document the approval is for, the line's requested preparation and
    // the request as shown (may be empty); `done(saved)` returns to the opener.
    // The batch picker offers that preparation's batches.
    void prepare(const QString& documentUuid, const Requested& requested, const QString& diminta,
                 std::function<void(bool)> done);

    // The batch picked (what the stock picker's chosen row gives).
    using Batch = requests_ui::ApprovalBatch;
    void setBatch(const Batch& batch);

    void cmPersetujuanScoring_btPilihClick();
    void cmPersetujuanScoring_btSimpanClick();

    QLabel* cmPersetujuanScoring_lbSediaanDiminta = nullptr;
    QLabel* cmPersetujuanScoring_lbNama = nullptr;
    QLabel* cmPersetujuanScoring_lbBatch = nullptr;
    QLabel* cmPersetujuanScoring_lbED = nullptr;
    QLabel* cmPersetujuanScoring_lbJumlah = nullptr;
    QLabel* cmPersetujuanScoring_lbHargaPerolehan = nullptr;
    QLabel* cmPersetujuanScoring_lbSumbereDana = nullptr;
    QPushButton* cmPersetujuanScoring_btPilih = nullptr;
    QSpinBox* cmPersetujuanScoring_edJumlah = nullptr;
    QPushButton* cmPersetujuanScoring_btSimpan = nullptr;
    QPushButton* cmPersetujuanScoring_btBatal = nullptr;

private:
    QString document_;
    Requested requested_;
    Batch batch_;
    std::function<void(bool)> done_;
};
