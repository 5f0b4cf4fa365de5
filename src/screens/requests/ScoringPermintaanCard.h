#pragma once

#include <utility>

#include "shell/Card.h"
#include "ui/ListKit.h"

#include <memory>

class QHBoxLayout;
class DateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class StringGrid;
namespace reports {
class PrintOperations;
}

// cScoringPermintaan: verification of the drug-loan ("usul_bonobat") or
// vaccine ("usul_vaksin") requests of every unit: their lines, the
// approvals from the central pharmacy's stock, approve or reject, and the
// documents of an approved request.
class ScoringPermintaanCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cScoringPermintaan";

    explicit ScoringPermintaanCard(AppContext& ctx, QWidget* parent = nullptr);
    ~ScoringPermintaanCard() override;
    void enter(const MenuEntry& entry) override;

    // The verification kind and the request kind of the menu entry that
    // opened the card.
    QString cTransMaster_jenis, cScoring_jenis;

    void cScoring_btTampilDataClick();
    void cScoring_btReloadDetailClick();
    void cScoring_btReloadPersetujuanClick();
    void cScoring_sgMasterClick();
    void cScoring_btApproveClick();
    void cScoring_btRejectClick();
    void cScoring_btTambahPersetujuanClick();
    void cScoring_btHapusPersetujuanClick();
    void cScoringPermintaan_btSpecimen1Click();
    void cScoringPermintaan_btSpecimen2Click();
    void PngSpeedButton15Click();

    QToolButton* cScoring_btApprove = nullptr;
    QToolButton* cScoring_btReject = nullptr;
    QToolButton* PngSpeedButton12 = nullptr;
    QLabel* cScoring_lbJumlah = nullptr;
    StringGrid* cScoring_sgMaster = nullptr;
    QGroupBox* cScoringPermintaan_pSpecimen = nullptr;
    QToolButton* PngSpeedButton15 = nullptr;
    QToolButton* cScoringPermintaan_btSpecimen1 = nullptr;
    QToolButton* cScoringPermintaan_btSpecimen2 = nullptr;
    QPlainTextEdit* cScoringPermintaan_mSpecimen1 = nullptr;
    QPlainTextEdit* cScoringPermintaan_mSpecimen2 = nullptr;
    QLabel* cScoring_pnDetail = nullptr;
    QToolButton* cScoring_btReloadDetail = nullptr;
    StringGrid* cScoring_sgDetail = nullptr;
    QLabel* cScoring_pnPersetujuan = nullptr;
    QToolButton* cScoring_btTambahPersetujuan = nullptr;
    QToolButton* cScoring_btHapusPersetujuan = nullptr;
    QToolButton* cScoring_btReloadPersetujuan = nullptr;
    StringGrid* cScoring_sgPersetujuan = nullptr;
    QSpinBox* cScoring_edGrandTotalPersetujuan = nullptr;
    QMenu* pmVaksin = nullptr;

private:
    std::pair<QHBoxLayout*, QHBoxLayout*> buildToolbars();
    QWidget* buildRequestsPane();
    QWidget* buildLinesPane();
    void ubahStatus(const QString& question, const QString& index);
    void clearSpecimens();
    // Tambah/Hapus only for a selected request that is neither approved nor rejected.
    void updateApprovalButtons();
    // "Tambah" of a vaccine request: the approved quantity of the selected line.
    void tambahPersetujuanVaksin();
    QString selectedStatus() const;

    QString title_;
    // cScoring_dtAwal, cScoring_dtAkhir and cScoring_btTampilData
    ListKit::DateBar dates_;
    double grandTotal_ = 0;
    std::unique_ptr<reports::PrintOperations> print_;
};
