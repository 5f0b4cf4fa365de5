#pragma once

#include "screens/PlaceholderCard.h"

// Stock opname of the user's unit. Its title names the unit.
class StokOpnameCard : public PlaceholderCard {
    Q_OBJECT
public:
    StokOpnameCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;
};
