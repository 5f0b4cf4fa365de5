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
    RKOCard(AppContext& ctx, QWidget* parent = nullptr);

    void cRKO_btProsesClick();
    void cRKO_btExportClick();

    QLineEdit* cRKO_edTahun;
    QComboBox* cRKO_cbBulan;
    QComboBox* cRKO_cbBuffer;
    QComboBox* cRKO_cbLeadTime;
    QPushButton* cRKO_btProses;
    QPushButton* cRKO_btExport;
    QLabel* cRKO_lbJumlah;
    StringGrid* sgRKO;

    // The file stem of the last successful generation.
    QString rko_filename;
    // Asks where to save, the proposed path given; empty when cancelled.
    // A save dialog by default; tests replace it.
    std::function<QString(const QString& proposed)> chooseFile;

private:
    QString folder_; // where the last file was written
};
