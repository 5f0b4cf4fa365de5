#pragma once

#include "shell/Card.h"
#include "ui/ToolbarGroup.h"

class QComboBox;
class QLabel;
class QToolButton;
class StringGrid;

// The batches that expire within the chosen number of months, in the variant
// the menu chose (monitoring_jenis "stok_gudang_expired" or
// "stok_persediaan_expired"). The range keeps the user's choice while the
// program runs.
class MonitoringExpiredCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cMonitoring_Expired";

    MonitoringExpiredCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    // The view ("..._expired") of the menu entry that opened the card.
    QString monitoring_jenis;

    void cMonitoring_Expired_btReloadClick();

    QLabel* cMonitoring_Expired_lbJumlah;
    QToolButton* cMonitoring_Expired_btReload;
    QComboBox* cMonitoring_Expired_cbRange;
    StringGrid* sgMonitoring_Expired;

private:
    ToolbarGroup group_;
};
