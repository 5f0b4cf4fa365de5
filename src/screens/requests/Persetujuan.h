#pragma once
// What the two approval entry cards share: the batch picked from the
// central pharmacy's stock and the checks and call that record an approval.

#include "dialogs/PilihDialog.h"

#include <QString>

struct AppContext;
class QWidget;

namespace requests_ui {

// A batch as the stock picker's chosen row gives it.
struct ApprovalBatch {
    QString sedUuid, nama, batch, ed /* "dd-mm-yyyy" or empty */, harga, jumlahText, sumberdanaNama, sumberdanaUuid;
    qint64 jumlah = 0, hargaSatuan = 0;
};

// Opens the stock picker on the session unit's batches on hand (the central
// pharmacy's): only those of preparation `onlySediaan` until a keyword is
// searched, and only preparations of the group `onlyKelompok` ("vaksin"),
// where given; nothing when it was closed without a choice.
std::optional<ApprovalBatch> pickApprovalBatch(AppContext& ctx, QWidget* parent, const QString& onlySediaan = {},
                                               const QString& onlyKelompok = {});

// True when the batch chosen is of what was requested (`same`), or when the
// verifier confirms approving `chosen` instead of `requested`; `what` is
// "sediaan" or "vaksin".
bool acceptChosen(AppContext& ctx, bool same, const QString& chosen, const QString& requested, const QString& what);

// Records an approval of `qty` from `batch` for the document: refuses (with
// a warning, focusing `pick` or `qty`) a missing batch, a quantity below 1
// or above the batch's stock, and an expiry that is not a date; then sends
// it and says so. False when nothing was recorded.
bool saveApproval(AppContext& ctx, const QString& document, const ApprovalBatch& batch, int qty, QWidget* pick,
                  QWidget* qtyEdit);

} // namespace requests_ui
