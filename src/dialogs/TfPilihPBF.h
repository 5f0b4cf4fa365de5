#pragma once

#include "dialogs/PilihDialog.h"

// Suppliers. Caller: "cmTransDetail_edPBF" (line editor).
class TfPilihPBF : public PilihDialog {
    Q_OBJECT
public:
    explicit TfPilihPBF(AppContext& ctx, QWidget* parent = nullptr);

    // Opens the dialog as the caller `pemanggil` does and routes the choice
    // to it; true when a row was picked.
    static bool open(AppContext& ctx, const QString& pemanggil, QWidget* parent = nullptr);

protected:
    QString callText() const override;
    QList<GridColumn> columns() const override;
};
