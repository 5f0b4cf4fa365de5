#pragma once

#include "dialogs/PilihDialog.h"

// Which units the unit picker lists; the opener says which.
enum class UnitList {
    Umum,          // central pharmacy and health centres (user and official editors, procurement)
    SubUnit,       // the logged-in unit and its sub-units (opening stock)
    Puskesmas,     // health centres (transfer proposals)
    Pemasok,       // the units that allocate (incoming allocations)
    AlokasiKeluar, // the central pharmacy: health centres and outside parties; any other unit: itself and its sub-units
    Pemakaian,     // the logged-in unit and its sub-units (usage)
};

// The unit picker. Columns: key `unit_uuid`, "No.", "Nama Unit" (`unit_nama`).
// Esc closes it without a choice; an empty result keeps the three columns.
//
//   if (const auto row = TfPilihUnit::choose(ctx, UnitList::Umum, this))
//       edUnit->setText(row->value(u"unit_nama"_s));
class TfPilihUnit : public PilihDialog {
    Q_OBJECT
public:
    TfPilihUnit(AppContext& ctx, UnitList list, QWidget* parent = nullptr);

    // Opens the list modally with `caption`; it is loaded at once unless
    // `loadOnOpen` is false (then empty until the user searches). The
    // chosen row, or nothing when closed without one.
    static std::optional<PilihRow> choose(AppContext& ctx, UnitList list, QWidget* parent,
                                          const QString& caption = QStringLiteral("Pilih Unit"),
                                          bool loadOnOpen = true);

    UnitList list() const { return list_; }

protected:
    const Proc& proc() const override;
    Params callParams() const override;
    QList<GridColumn> columns() const override;
    void showEmptyList() override;
    bool escapeCloses() const override { return true; }

private:
    UnitList list_;
};
