#pragma once

#include "shell/Card.h"

#include <QDate>
#include <functional>

namespace gs1 {
struct Scan;
}

class QLabel;
class QPushButton;
class QSpinBox;

// cmPemakaian: one usage of a batch on hand of the unit or one of its
// sub-units, on the day chosen in the usage list.
class PemakaianEditCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cmPemakaian";

    explicit PemakaianEditCard(AppContext& ctx, QWidget* parent = nullptr);

    // A new usage on `day`; `done(saved)` returns to the list.
    void prepare(const QDate& day, std::function<void(bool)> done);

    void cmPemakaian_btPilihUnitClick();
    void cmPemakaian_btPilihSediaanClick();
    // A scanned pack: the picker of the unit's batches with that pack's batch found.
    void applyScan(const gs1::Scan& scan);
    void cmPemakaian_btReloadStokClick();
    void cmPemakaian_btSimpanClick();

    QLabel* cmPemakaian_edNamaUnit = nullptr;
    QPushButton* cmPemakaian_btPilihUnit = nullptr;
    QLabel* cmPemakaian_edNamaSediaan = nullptr;
    QPushButton* cmPemakaian_btPilihSediaan = nullptr;
    QLabel* cmPemakaian_edBatch = nullptr;
    QLabel* cmPemakaian_edExpired = nullptr;
    QLabel* cmPemakaian_edHarga = nullptr;
    QLabel* cmPemakaian_edSumberDana = nullptr;
    QLabel* cmPemakaian_edStok = nullptr;
    QPushButton* cmPemakaian_btReloadStok = nullptr;
    QSpinBox* cmPemakaian_edStokDigunakan = nullptr;
    QPushButton* cmPemakaian_btSimpan = nullptr;
    QPushButton* cmPemakaian_btBatal = nullptr;

    // The chosen unit and batch (this editor's own state).
    QString unitUuid() const { return unit_; }
    void setUnit(const QString& uuid, const QString& name);
    void setBatch(const QString& sediaanUuid, const QString& sumberdanaUuid);

private:
    void pilihSediaan(const gs1::Scan* scan);
    // Preparation, batch and quantity emptied; the unit kept when asked.
    void clearEntry(bool keepUnit);

    QDate day_;
    QString unit_, sediaan_, sumberdana_;
    std::function<void(bool)> done_;
};
