#pragma once
// Codes on preparations: the GTINs of their packs and their marketing
// authorisation number, by which a scanned pack finds its preparation.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_sediaan_kode_tambah;
extern const Proc P_sediaan_kode_hapus;
extern const Proc P_sediaan_cari_kode;

Call sediaan_kode_tambah(const QString& sediaanUuid, const QString& kode, const QString& admin);
Call sediaan_kode_hapus(const QString& kode, const QString& admin);
// One row (sed_uuid, sed_nama, satuan_nama, kode_kode, kode_jenis), or none
// when no preparation carries the code.
Call sediaan_cari_kode(const QString& kode);

// The shelf labels of a preparation at a unit: one row per batch on hand
// (unit_nama, sed_nama, sed_satuan, sed_gtin, sed_batch, sed_ed, sed_ed_iso,
// jumlah_stok, tanggal_cetak).
extern const Proc P_labelrak_cetak;
Call labelrak_cetak(const QString& sedUuid, const QString& unitUuid, const QString& admin);

QList<const Proc*> sediaanKodeProcs();

} // namespace calls
