#pragma once

#include <QWidget>

struct AppContext;
class QLabel;
class QSlider;
class QTabWidget;
class StringGrid;

// Client settings: grid row height and font size, with a live preview. The
// values live in memory for the run; grids take them at their next load.
class SettingAppCard : public QWidget {
    Q_OBJECT
public:
    SettingAppCard(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the current values (the menu entry calls this before showing the card).
    void open();

    void tbGridRowHeightChange();
    void tbGridFontSizeChange();

private:
    // The controls are made when the card is first opened.
    void build();

    AppContext& ctx_;
    QTabWidget* pgSettingAplikasi = nullptr;
    QWidget* tabTampilan = nullptr;
    QSlider* tbGridRowHeight = nullptr;
    QLabel* lbGridRowHeight = nullptr;
    QSlider* tbGridFontSize = nullptr;
    QLabel* lbGridFontSize = nullptr;
    StringGrid* sgSample = nullptr;
};
