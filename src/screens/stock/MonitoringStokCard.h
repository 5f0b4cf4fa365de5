#pragma once

#include "shell/Card.h"
#include "ui/ToolbarGroup.h"

class QLabel;
class QToolButton;
class StringGrid;

// Live stock of every batch at the central pharmacy and every health centre,
// in the variant the menu chose (monitoring_jenis "stok_gudang" or
// "stok_persediaan").
class MonitoringStokCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cMonitoring_Stok";

    MonitoringStokCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    // The view ("stok_gudang", "stok_persediaan", ...) of the menu entry that opened the card.
    QString monitoring_jenis;

    void cMonitoring_Stok_btReloadClick();

    QLabel* cMonitoring_Stok_lbJumlah;
    QToolButton* cMonitoring_Stok_btReload;
    StringGrid* sgMonitoring_Stok;

private:
    ToolbarGroup group_;
};
