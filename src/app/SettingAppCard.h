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
    AppContext& ctx_;
    QTabWidget* pgSettingAplikasi;
    QWidget* tabTampilan;
    QSlider* tbGridRowHeight;
    QLabel* lbGridRowHeight;
    QSlider* tbGridFontSize;
    QLabel* lbGridFontSize;
    StringGrid* sgSample;
};
