#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransHeaderRecord.h"

class DateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// cmTransMaster: adds or changes the header of a transaction of the current
// kind: date, number, description and, for some kinds, a counterpart (funding
// source, allocating party or destination unit) chosen in a picker.
class CmTransMasterCard : public Card {
    Q_OBJECT
public:
    explicit CmTransMasterCard(AppContext& ctx, QWidget* parent = nullptr);

    // Empty editor for a new header of `kind`, shown.
    void prepareAdd(const QString& kind);
    // Editor filled with `rec`, shown.
    void prepareChange(const QString& kind, const HeaderRecord& rec);

    void cmTransMaster_btSumberDanaClick();
    void cmTransMaster_btSimpanClick();
    void cmTransMaster_btBatalClick();

    // The editor's own state: "tambah" or "ubah", the header's key, and the
    // key of the funding source or unit chosen.
    QString cmTransMaster_action, cmTransMaster_uuid, cmTransMaster_SumberDana_uuid;

private:
    // The chosen funding source or unit: its key and the name shown.
    void setCounterpart(const QString& key, const QString& name);
    void setupKind(const QString& kind, bool adding);
    void showEditor();

    DateEdit* cmTransMaster_dtTanggal;
    QLineEdit* cmTransMaster_edNomor;
    QLineEdit* cmTransMaster_edKeterangan;
    QPushButton* cmTransMaster_btSumberDana;
    QLabel* cmTransMaster_edSumberDana;
    QPushButton* cmTransMaster_btSimpan;
    QPushButton* cmTransMaster_btBatal;
};
