#pragma once

#include "shell/Card.h"
#include "screens/transactions/TransHeaderRecord.h"

#include <functional>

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
    static constexpr auto Name = u"cmTransMaster";

    explicit CmTransMasterCard(AppContext& ctx, QWidget* parent = nullptr);

    // How the editor hands control back: `saved` after a save, false after Batal.
    using Done = std::function<void(bool saved)>;

    // Empty editor for a new header of `kind`, shown.
    void prepareAdd(const QString& kind, Done done);
    // Editor filled with `rec`, shown.
    void prepareChange(const QString& kind, const HeaderRecord& rec, Done done);

    void cmTransMaster_btSumberDanaClick();
    void cmTransMaster_btSimpanClick();
    void cmTransMaster_btBatalClick();

    // The editor's own state: "tambah" or "ubah", the header's key, and the
    // key of the funding source or unit chosen.
    QString cmTransMaster_action, cmTransMaster_uuid, cmTransMaster_SumberDana_uuid;

private:
    QString kind_;
    Done done_;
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
