#pragma once
// The counted stock take of a unit: starting a count at a cut-off, the
// count sheet, entering counted quantities, finishing (the differences
// booked) and cancelling.

#include "data/Tdm.h"

#include <optional>

namespace calls {

extern const Proc P_opname_hitung_mulai;
extern const Proc P_opname_hitung_tampildata;
extern const Proc P_opname_hitung_detail;
extern const Proc P_opname_hitung_isi;
extern const Proc P_opname_hitung_tambah;
extern const Proc P_opname_hitung_selesai;
extern const Proc P_opname_hitung_batal;

// Every function: the call pattern of Tdm (connect, call, close; failures
// shown, with the server's reason under the message when it refused).
// nullopt / false after a failure.

// Starts a count of the unit; the new count's key.
std::optional<QString> opname_hitung_mulai(Tdm& dm, const QString& unit, const QString& admin);
// The unit's counts, newest first (`hitung_status` 0 open, 1 finished, 2 cancelled).
std::optional<ResultSet> opname_hitung_tampildata(Tdm& dm, const QString& unit);
// The count sheet: one row per preparation and batch code.
std::optional<ResultSet> opname_hitung_detail(Tdm& dm, const QString& hitung);
// Enters or corrects the counted quantity (whole digits) of a line.
bool opname_hitung_isi(Tdm& dm, const QString& hitung, const QString& sediaan, const QString& batch,
                       const QString& jumlah, const QString& admin);

// A batch found on the shelf that the count sheet does not hold.
struct BatchTemuan {
    QString hitung, sediaan, batch;
    QString ed;  // "yyyy-mm-dd", empty for no expiry
    QString jumlah, admin;
};
bool opname_hitung_tambah(Tdm& dm, const BatchTemuan& t);
// Books the differences of the counted lines; uncounted lines stay unadjusted.
bool opname_hitung_selesai(Tdm& dm, const QString& hitung, const QString& admin);
bool opname_hitung_batal(Tdm& dm, const QString& hitung, const QString& admin);

QList<const Proc*> opnameProcs();

} // namespace calls
