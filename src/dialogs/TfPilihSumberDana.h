#pragma once

#include "dialogs/PilihDialog.h"

// Funding sources. Callers: "cmTransMaster" (header editor of "pengadaan",
// "usul_bonobat", "alokasi_masuk"), "fStokAwal_Edit" (the opening-stock dialog).
class TfPilihSumberDana : public PilihDialog {
    Q_OBJECT
public:
    explicit TfPilihSumberDana(AppContext& ctx, QWidget* parent = nullptr);

    // Opens the dialog as the caller `pemanggil` does and routes the choice
    // to it; true when a row was picked.
    static bool open(AppContext& ctx, const QString& pemanggil, QWidget* parent = nullptr);

protected:
    QString callText() const override;
    QList<GridColumn> columns() const override;
};
