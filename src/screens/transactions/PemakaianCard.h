#pragma once

#include "shell/Card.h"

class DateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class StringGrid;

// cPemakaian: daily usage of the unit and its sub-units ("Pemakaian
// Harian": the records of one day, add and delete) and its monitoring per
// day over a range.
class PemakaianCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cPemakaian";

    explicit PemakaianCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    // Back from the usage editor, the day list reloaded when asked.
    void showAgain(bool reload);

    void tabHarian_btTampilDataClick();
    void tabHarian_btTambahClick();
    void tabHarian_btHapusClick();
    void tabMonitoring_dtTampilDataClick();

    QTabWidget* pgPemakaian = nullptr;
    QWidget* cPemakaian_tabHarian = nullptr;
    QWidget* cPemakaian_tabMonitoring = nullptr;
    DateEdit* tabHarian_dtPemakaian = nullptr;
    QPushButton* tabHarian_btTampilData = nullptr;
    QToolButton* tabHarian_btTambah = nullptr;
    QToolButton* tabHarian_btHapus = nullptr;
    QLabel* tabHarian_lbJumlah = nullptr;
    StringGrid* sgPemakaian = nullptr;
    DateEdit* tabMonitoring_dtAwal = nullptr;
    DateEdit* tabMonitoring_dtAkhir = nullptr;
    QPushButton* tabMonitoring_dtTampilData = nullptr;
    QLabel* tabMonitoring_pnJumlah = nullptr;
    StringGrid* sgPemakaian_monitoring = nullptr;

private:
    QWidget* buildHarianTab();
    QWidget* buildMonitoringTab();
    QString title_;
};
