#pragma once

#include "shell/Card.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// cmLPLPO: a new LPLPO of the session's unit for a month.
class LplpoNewCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmLPLPO";

    explicit LplpoNewCard(AppContext& ctx, QWidget* parent = nullptr);

    // Current year and month; `saved` runs after a creation, `cancelled` on "Batal".
    void prepare(std::function<void()> saved, std::function<void()> cancelled);

    void cmLPLPO_btSimpanClick();

    QComboBox* cmLPLPO_cbBulan = nullptr;
    QLineEdit* cmLPLPO_edTahun = nullptr;
    QPushButton* cmLPLPO_btSimpan = nullptr;
    QPushButton* BitBtn16 = nullptr;

private:
    std::function<void()> saved_, cancelled_;
};
