#pragma once
// Transaction headers and lines: the status workflow.

#include "data/Tdm.h"

#include <optional>

namespace calls {

extern const Proc P_trans_master_cekstatus;
extern const Proc P_trans_master_updatestatus;

// The header's status ("0" .. "3"), or an empty text for a header that no
// longer exists; nullopt after a failed call (already shown).
std::optional<QString> trans_master_cekstatus(Tdm& dm, const QString& transUuid);

// Sets the header's status to `index`; false after a failure (shown, with the
// server's reason when it refused).
bool trans_master_updatestatus(Tdm& dm, const QString& transUuid, const QString& index, const QString& admin);

extern const Proc P_transaksi_master_tambah;
extern const Proc P_transaksi_master_ubah;

// What a header editor saves.
struct HeaderValues {
    QString sumberdana;   // funding source or counterpart unit key
    QString tanggal;      // "yyyy-mm-dd"
    QString nomor;
    QString keterangan;
};

// A new header of `jenis` for `unit`; `unitTujuan` is the destination unit
// of the opening-stock dialog (empty from the header card). False after a
// failure (shown as "Gagal menyimpan data!", with the server's reason when
// it refused).
bool transaksi_master_tambah(Tdm& dm, const QString& jenis, const QString& unit, const QString& unitTujuan,
                             const HeaderValues& v, const QString& admin);
// The header `transUuid` changed; false after a failure (shown as above).
bool transaksi_master_ubah(Tdm& dm, const QString& transUuid, const HeaderValues& v, const QString& admin);

QList<const Proc*> transactionProcs();

} // namespace calls
