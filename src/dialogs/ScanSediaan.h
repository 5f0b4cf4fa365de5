#pragma once

#include "base/Gs1Scan.h"

#include <QString>
#include <optional>

struct AppContext;
class QWidget;

// The preparation a scanned pack names, by its GTIN (or else its
// authorisation number) through sediaan_cari_kode.
struct ScannedSediaan {
    QString sed_uuid;
    QString sed_nama;
    QString satuan_nama;
};

namespace ScanSediaan {

enum class Unknown {
    Offer, // a code nobody carries: a catalogue keeper may attach it to a preparation chosen in the picker
    Tell,  // a code nobody carries: say so
};

// The preparation of the scan; nothing when the scan names none (no code in
// it, a code nobody carries, a failed call; each said to the user except
// the first).
std::optional<ScannedSediaan> find(AppContext& ctx, const gs1::Scan& scan, Unknown unknown, QWidget* parent);

// True when the logged-in user may change the catalogue's codes: a role
// that shows the preparation list, at the central pharmacy.
bool mayAttach(const AppContext& ctx);

} // namespace ScanSediaan
