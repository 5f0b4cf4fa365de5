#pragma once

#include <QString>

struct AppContext;

// The documents printed for one preparation from the preparation list's
// "Cetak" menu. Each is one call: the key and the name of the preparation.
namespace StokDocuments {

// "Kartu Stok": the stock card of the preparation.
void cetakKartuStok(AppContext& ctx, const QString& sedUuid, const QString& sedNama);
// "Label Stok": the ledger label of the preparation.
void cetakLabelStok(AppContext& ctx, const QString& sedUuid, const QString& sedNama);
// "Label Rak": a shelf label per batch of the preparation the unit holds,
// each with the batch's GS1 DataMatrix.
void cetakLabelRak(AppContext& ctx, const QString& sedUuid, const QString& sedNama);

} // namespace StokDocuments
