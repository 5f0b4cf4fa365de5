#pragma once

#include "screens/transactions/TransHeaderRecord.h"

#include <QDialog>
#include <functional>

struct AppContext;
class DateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The header dialog of an opening stock (add and change) and of a new
// outgoing allocation: unit, funding source, date, number, description.
// The unit and funding-source pickers fill the fields `unit_uuid` /
// `sumberdana_uuid` and the labels `lbUnit` / `lbSumberDana`; the unit list
// is the one of the header's kind.
class TfStokAwal_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString unit_uuid MEMBER unit_uuid)
    Q_PROPERTY(QString sumberdana_uuid MEMBER sumberdana_uuid)
    Q_PROPERTY(QString transaksi_uuid MEMBER transaksi_uuid)
    Q_PROPERTY(QString action MEMBER action)
public:
    TfStokAwal_Edit(AppContext& ctx, QWidget* parent = nullptr);

    // A new header of `kind` ("stok_awal" or "alokasi_keluar").
    void prepareAdd(const QString& kind);
    // The opening-stock header `rec`.
    void prepareChange(const HeaderRecord& rec);

    void btPilihUnitClick();
    void btPilihSumberDanaClick();
    void cmTransMaster_btSimpanClick();
    void cmTransMaster_btBatalClick();

    QString transaksi_uuid;
    QString unit_uuid;
    QString sumberdana_uuid;
    QString action;

    // Runs after a successful save, before the dialog closes (the list reloads).
    std::function<void()> onSaved;

private:
    QGridLayout* buildFields();
    AppContext& ctx;
    QString kind_; // "stok_awal" or "alokasi_keluar"
    QPushButton* btPilihUnit;
    QLabel* lbUnit;
    QPushButton* btPilihSumberDana;
    QLabel* lbSumberDana;
    DateEdit* dtTanggal;
    QLineEdit* edNomor;
    QLineEdit* edKeterangan;
    QPushButton* cmTransMaster_btSimpan;
    QPushButton* cmTransMaster_btBatal;
};
