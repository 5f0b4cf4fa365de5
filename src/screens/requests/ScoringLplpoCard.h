#pragma once

#include "shell/Card.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class StringGrid;

// cScoringLPLPO: the central pharmacy's list of the LPLPOs of one period,
// their verification status (pmStatus_ScoringLPLPO) and their detail.
class ScoringLplpoCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cScoringLPLPO";

    explicit ScoringLplpoCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    void cScoringLPLPO_btTampildataClick();
    void cScoringLPLPO_btProsesClick();
    void cScoringLPLPO_btStatusClick();
    // One entry of the status menu: its question, then the status.
    void ubahStatus(const QString& question, const QString& index);

    QComboBox* cScoringLPLPO_cbBulan = nullptr;
    QLineEdit* cScoringLPLPO_edTahun = nullptr;
    QPushButton* cScoringLPLPO_btTampildata = nullptr;
    QToolButton* cScoringLPLPO_btProses = nullptr;
    QToolButton* cScoringLPLPO_btStatus = nullptr;
    QLabel* cScoringLPLPO_lbJumlah = nullptr;
    StringGrid* cScoringLPLPO_sgScoring = nullptr;
    QMenu* pmStatus_ScoringLPLPO = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* Diajukan1 = nullptr;
    QAction* MenuItem6 = nullptr;

private:
    void buildStatusMenu();
};
