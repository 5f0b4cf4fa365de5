#pragma once

#include "shell/Card.h"

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

// cmLPLPO_detail: the request of one line of a draft LPLPO.
class LplpoRequestCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmLPLPO_detail";

    struct Line {
        QString lplpo, sediaan, unit, periode, status, namaSediaan, permintaan;
    };

    explicit LplpoRequestCard(AppContext& ctx, QWidget* parent = nullptr);

    // `done(saved)` returns to the lines (reloaded after a save).
    void prepare(const Line& line, std::function<void(bool)> done);

    void cmLPLPO_detail_btSimpanClick();

    QLabel* cmLPLPO_detail_lbNamaUnit = nullptr;
    QLabel* cmLPLPO_detail_lbPeriode = nullptr;
    QLabel* cmLPLPO_detail_lbStatus = nullptr;
    QLabel* cmLPLPO_detail_lbNamaSediaan = nullptr;
    QSpinBox* cmLPLPO_detail_edPermintaan = nullptr;
    QPushButton* cmLPLPO_detail_btSimpan = nullptr;
    QPushButton* cmLPLPO_detail_btBatal = nullptr;

private:
    Line line_;
    std::function<void(bool)> done_;
};
