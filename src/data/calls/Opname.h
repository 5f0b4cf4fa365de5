#pragma once
// The counted stock take of a unit: starting a count at a cut-off, the
// count sheet, entering counted quantities, finishing (the differences
// booked) and cancelling.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_opname_hitung_mulai;
extern const Proc P_opname_hitung_tampildata;
extern const Proc P_opname_hitung_detail;
extern const Proc P_opname_hitung_isi;
extern const Proc P_opname_hitung_tambah;
extern const Proc P_opname_hitung_selesai;
extern const Proc P_opname_hitung_batal;

// Starts a count of the unit; the new count's key.
Query<QString> opname_hitung_mulai(const QString& unit, const QString& admin);
// The unit's counts, newest first (`hitung_status` 0 open, 1 finished, 2 cancelled).
Call opname_hitung_tampildata(const QString& unit);
// The count sheet: one row per preparation and batch code.
Call opname_hitung_detail(const QString& hitung);
// Enters or corrects the counted quantity (whole digits) of a line.
Call opname_hitung_isi(const QString& hitung, const QString& sediaan, const QString& batch, const QString& jumlah,
                       const QString& admin);

// A batch found on the shelf that the count sheet does not hold.
struct BatchTemuan {
    QString hitung, sediaan, batch;
    QString ed; // "yyyy-mm-dd", empty for no expiry
    QString jumlah, admin;
};
Call opname_hitung_tambah(const BatchTemuan& t);
// Books the differences of the counted lines; uncounted lines stay unadjusted.
Call opname_hitung_selesai(const QString& hitung, const QString& admin);
Call opname_hitung_batal(const QString& hitung, const QString& admin);

QList<const Proc*> opnameProcs();

} // namespace calls
