#pragma once

#include "shell/Card.h"

class QComboBox;
class DateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

// The monthly books and reports of the whole office and the range reports
// of the user's unit: each one procedure whose rows a layout prints.
class LaporanCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cLaporan";

    LaporanCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    bool btCetakBulananClick();
    bool cLaporan_btCetakPeriodikClick();

    QTabWidget* pgLaporan;
    QWidget* tabBulanan;
    QWidget* tabRange;
    QTreeWidget* tvBulanan;
    QComboBox* cLaporan_cbBulan;
    QLineEdit* cLaporan_edTahun;
    QPushButton* btCetakBulanan;
    QTreeWidget* tvPeriodik;
    DateEdit* dt_awal;
    DateEdit* dt_akhir;
    QPushButton* cLaporan_btCetakPeriodik;
};
