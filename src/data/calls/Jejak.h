#pragma once
// The audit trail and batch recall.

#include "data/Tdm.h"

namespace calls {

extern const Proc P_audit_tampildata;
extern const Proc P_audit_dokumen;
extern const Proc P_recall_tambah;
extern const Proc P_recall_hapus;
extern const Proc P_recall_tampildata;
extern const Proc P_recall_sebaran;
extern const Proc P_recall_mutasi;
extern const Proc P_recall_unit;

// The trail, newest first: by table (empty: all), user (NIP or key; empty:
// all) and period (empty ends: open).
Call audit_tampildata(const QString& tabel, const QString& user, const QString& awal, const QString& akhir);
// The history of one document: its header's records and its lines'.
Call audit_dokumen(const QString& uuid);

// Recalls a batch code of a preparation; lifts a recall.
Call recall_tambah(const QString& sed, const QString& batch, const QString& alasan, const QString& admin);
Call recall_hapus(const QString& recall, const QString& admin);
// Recalls in force and lifted; the units holding a recalled batch now; its
// movements; the recalled batches a unit holds.
Call recall_tampildata(const QString& cari);
Call recall_sebaran(const QString& recall);
Call recall_mutasi(const QString& recall);
Call recall_unit(const QString& unit);

QList<const Proc*> jejakProcs();

} // namespace calls
