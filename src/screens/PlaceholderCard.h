#pragma once

#include "shell/Card.h"

// Stands in for a screen of this program that is not built yet: the menu
// entry still writes its title and shows a card that says so.
class PlaceholderCard : public Card {
    Q_OBJECT
public:
    PlaceholderCard(AppContext& ctx, const QString& name, QWidget* parent = nullptr);
};
