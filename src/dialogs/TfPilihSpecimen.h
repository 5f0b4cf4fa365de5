#pragma once

#include "dialogs/PilihDialog.h"

// Signing officials for printed documents. Pilih writes the four-line memo
// of the caller and the document variables of the first or second party.
// Callers: "cStokOpname", "cTransMaster1", "cTransMaster2",
// "cScoringPermintaan_btSpecimen1", "cScoringPermintaan_btSpecimen2".
class TfPilihSpecimen : public PilihDialog {
    Q_OBJECT
public:
    explicit TfPilihSpecimen(AppContext& ctx, QWidget* parent = nullptr);

    // Opens the dialog as the caller `pemanggil` does and routes the choice
    // to it; true when a row was picked.
    static bool open(AppContext& ctx, const QString& pemanggil, QWidget* parent = nullptr);

protected:
    QString callText() const override;
    QList<GridColumn> columns() const override;
};
