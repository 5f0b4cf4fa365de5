#pragma once

#include "dialogs/PilihDialog.h"

// Health programmes. Caller: "cmSediaan_edProgram" (preparation editor). A
// double-click does not pick here: the user presses "Pilih".
class TfPilihProgram : public PilihDialog {
    Q_OBJECT
public:
    explicit TfPilihProgram(AppContext& ctx, QWidget* parent = nullptr);

    // Opens the dialog as the caller `pemanggil` does and routes the choice
    // to it; true when a row was picked.
    static bool open(AppContext& ctx, const QString& pemanggil, QWidget* parent = nullptr);

protected:
    QString callText() const override;
    QList<GridColumn> columns() const override;
    bool doubleClickPicks() const override { return false; }
};
