#pragma once

#include "shell/Card.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class StringGrid;

// cScoringLPLPO_detail: the lines of one LPLPO beside the approvals the
// central pharmacy records for it.
class ScoringLplpoDetailCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cScoringLPLPO_detail";

    struct Header {
        QString uuid, unit, statusText, penggunaan, permintaan;
    };

    explicit ScoringLplpoDetailCard(AppContext& ctx, QWidget* parent = nullptr);

    void open(const Header& header);
    // After the approval entry: reload the approvals (and the lines' totals) and show again.
    void showAgain(bool reload);

    void cScoringLPLPO_detail_btReloadClick();
    void cScoringLPLPO_detail_btReloadPersetujuanClick();
    void cScoringLPLPO_detail_btTambahClick();
    void cScoringLPLPO_detail_btHapusClick();

    QLabel* cScoringLPLPO_detail_lbNamaUnit = nullptr;
    QLabel* cScoringLPLPO_detail_lbStatus = nullptr;
    QLabel* cScoringLPLPO_detail_lbPenggunaan = nullptr;
    QLabel* cScoringLPLPO_detail_lbPermintaan = nullptr;
    QToolButton* PngSpeedButton22 = nullptr;
    QToolButton* cScoringLPLPO_detail_btReload = nullptr;
    QCheckBox* cScoringLPLPO_detail_cbPermintaan = nullptr;
    QLabel* cScoringLPLPO_detail_lbJumlah = nullptr;
    StringGrid* cScoringLPLPO_detail_sgData = nullptr;
    QLabel* cScoringLPLPO_detail_lbJumlahPersetujuan = nullptr;
    QToolButton* cScoringLPLPO_detail_btTambah = nullptr;
    QToolButton* cScoringLPLPO_detail_btHapus = nullptr;
    QToolButton* cScoringLPLPO_detail_btReloadPersetujuan = nullptr;
    StringGrid* cScoringLPLPO_detail_sgPersetujuan = nullptr;
    QSplitter* splitter = nullptr;

private:
    QGridLayout* buildHeader();
    QHBoxLayout* buildToolbar();
    QVBoxLayout* buildLinesPane();
    QVBoxLayout* buildApprovalsPane();
    void connectHandlers();
    // The LPLPO's status read again from the server; empty after a failed
    // read (nothing acts on an old status).
    QString freshStatus();

    Header header_;
};
