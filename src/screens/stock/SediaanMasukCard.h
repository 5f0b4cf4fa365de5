/*
 * Declares a card with a keyword field, a filter button, a counter label and a string grid, all
 * reachable as public pointers. Its filter handler is public too, and it keeps a ToolbarGroup
 * member of its own.
 */
#pragma once

#include "shell/Card.h"
#include "ui/ToolbarGroup.h"

class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// Incoming stock batches with their prices, filtered by a keyword.
class SediaanMasukCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cMonitoring_SediaanMasuk";

    SediaanMasukCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    void cMonitoring_SediaanMasuk_btFilterClick();

    QLabel* cMonitoring_SediaanMasuk_lbJumlah;
    QToolButton* cMonitoring_SediaanMasuk_btFilter;
    QLineEdit* cMonitoring_SediaanMasuk_edKeyword;
    StringGrid* cMonitoring_SediaanMasuk_sgData;

private:
    ToolbarGroup group_;
};
