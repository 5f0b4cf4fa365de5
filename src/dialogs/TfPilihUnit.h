#pragma once

#include "dialogs/PilihDialog.h"

// Units. The list depends on the transaction kind last active in the main
// window (ctx.screen.cTransMaster_jenis) and on the logged-in unit's kind,
// whoever opens the dialog. Callers: "fStokAwal_Edit" (the opening-stock
// dialog), "cmTransMaster" (header editor of "alokasi_keluar" and
// "usul_transfer"), "cmUser_edNamaUnit" (user editor; opens with an empty
// list), "cmPemakaian_edUnit" (usage editor), "cmSpecimen_edUnit" (official
// editor). Esc closes it without a choice.
class TfPilihUnit : public PilihDialog {
    Q_OBJECT
public:
    explicit TfPilihUnit(AppContext& ctx, QWidget* parent = nullptr);

    // Opens the dialog as the caller `pemanggil` does and routes the choice
    // to it; true when a row was picked.
    static bool open(AppContext& ctx, const QString& pemanggil, QWidget* parent = nullptr);

protected:
    QString callText() const override;
    Params callParams() const override;
    QList<GridColumn> columns() const override;
    void showEmptyList() override;
    bool escapeCloses() const override { return true; }

private:
    // Whether the chosen procedure takes the logged-in unit's key.
    bool takesUnit() const;
};
