#pragma once

#include "shell/Card.h"

#include <QString>

namespace gs1 {
struct Scan;
}

class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class StringGrid;

// Stock opname of the user's unit: its batches at the end of a month with
// the usable and expired totals and the count's status; prints the control
// card and the minutes. Its title names the unit.
class StokOpnameCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cStokOpname";

    StokOpnameCard(AppContext& ctx, QWidget* parent = nullptr);
    void enter(const MenuEntry& entry) override;

    void cStokOpname_btLihatDataClick();
    void cStokOpname_btPilihSpecimenClick();
    void cStokOpname_btCetakClick();
    // A scanned pack: the listed row of its preparation and batch selected.
    void applyScan(const gs1::Scan& scan);
    bool KartuKontrol1Click();
    // The month and year chosen, "November 2026": the period in document names.
    QString periodeText() const;
    bool KartuKontrol2Click();

    // "yyyymm" from the year field and the month list; empty without a month.
    QString periode() const;

    QComboBox* cStokOpname_cbBulan;
    QLineEdit* cStokOpname_edTahun;
    QPushButton* cStokOpname_btLihatData;
    QLabel* cStokOpname_lbJumlah;
    QLabel* cStokOpname_pStatus;
    StringGrid* sgStokOpname;
    QPushButton* cStokOpname_btPilihSpecimen;
    QPlainTextEdit* cStokOpname_mSpecimen;
    QPushButton* cStokOpname_btCetak;
    QLineEdit* cStokOpname_edNominal;
    QLineEdit* cStokOpname_edNominalExpired;
    QMenu* pmStokOpname;

private:
    QGridLayout* buildFilter();
    QGridLayout* buildPrintPanel();
    // Totals, status and minutes values of the loaded month; cleared by a
    // month without rows, which then has nothing to put into minutes.
    void setTotals(const QString& total, const QString& expired, const QString& status, const QString& tanggal);
    bool hasRows_ = false;
};
