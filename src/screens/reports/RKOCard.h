#pragma once

#include "shell/Card.h"

#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The drug requirement plan of a year from the usage history, on screen and
// saved as a comma-separated file.
class RKOCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cRKO";

    RKOCard(AppContext& ctx, QWidget* parent = nullptr);

    void cRKO_btProsesClick();
    void cRKO_btExportClick();

    // The file stem of the last successful generation.
    QString rko_filename;
    // Asks where to save, the proposed path given; empty when cancelled.
    // A save dialog by default; tests replace it.
    std::function<QString(const QString& proposed)> chooseFile;

private:
    QLineEdit* cRKO_edTahun;
    QComboBox* cRKO_cbBulan;
    QComboBox* cRKO_cbBuffer;
    QComboBox* cRKO_cbLeadTime;
    // the plain plan (0) or the one corrected for expiry and stock-outs (1)
    QComboBox* cRKO_cbMetode;
    QPushButton* cRKO_btProses;
    QPushButton* cRKO_btExport;
    QLabel* cRKO_lbJumlah;
    StringGrid* sgRKO;

    QString folder_; // where the last file was written
};
