#pragma once

#include "shell/Card.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

// cLPLPO: a health centre's LPLPOs of one year; new LPLPO, its lines,
// submission for verification.
class LplpoCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cLPLPO";

    explicit LplpoCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    // Shows the list again (after the editors), reloading it when asked.
    void showList(bool reload);

    void cLPLPO_btTampilDataClick();
    void cLPLPO_btTambahClick();
    void cLPLPO_btProsesClick();
    void PngSpeedButton10Click();

    QLineEdit* cLPLPO_edTahun = nullptr;
    QPushButton* cLPLPO_btTampilData = nullptr;
    QToolButton* cLPLPO_btTambah = nullptr;
    QToolButton* cLPLPO_btProses = nullptr;
    QToolButton* PngSpeedButton10 = nullptr;
    QLabel* cLPLPO_lbJumlah = nullptr;
    StringGrid* sgLPLPO = nullptr;

private:
    QString title_;
};
