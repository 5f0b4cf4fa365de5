#pragma once

#include "shell/Card.h"

struct AppContext;
class QLineEdit;
class QPushButton;

// Change of the own password: old password, new password twice.
class UbahPasswordCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cUbahPassword";

    UbahPasswordCard(AppContext& ctx, QWidget* parent = nullptr);

    // Title, the card, the focus in the old password.
    void enter(const MenuEntry& entry) override;

    void BitBtn5Click();
    void focusOld();

private:
    QLineEdit* edLama;
    QLineEdit* edBaru1;
    QLineEdit* edBaru2;
    QPushButton* BitBtn5;
};
