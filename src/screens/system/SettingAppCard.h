#pragma once

#include "shell/Card.h"

struct AppContext;
class QGridLayout;
class QLabel;
class QSlider;
class QTabWidget;
class StringGrid;

// Client settings: grid row height and font size, with a live preview. The
// values live in memory for the run; grids take them at their next load.
class SettingAppCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cSettingApp";

    SettingAppCard(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the current values, then the card.
    void enter(const MenuEntry& entry) override;
    void open();

    void tbGridRowHeightChange();
    void tbGridFontSizeChange();

private:
    QGridLayout* buildSliders();
    // The controls are made when the card is first opened.
    void build();

    QTabWidget* pgSettingAplikasi = nullptr;
    QWidget* tabTampilan = nullptr;
    QSlider* tbGridRowHeight = nullptr;
    QLabel* lbGridRowHeight = nullptr;
    QSlider* tbGridFontSize = nullptr;
    QLabel* lbGridFontSize = nullptr;
    StringGrid* sgSample = nullptr;
};
