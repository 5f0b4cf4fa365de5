#pragma once
// Transaction headers and lines: the status workflow.

#include "data/calls/Proc.h"

#include <QDate>

namespace calls {

extern const Proc P_trans_master_cekstatus;
extern const Proc P_trans_master_updatestatus;
extern const Proc P_trans_master_ambildata;
extern const Proc P_transaksi_master_tambah;
extern const Proc P_transaksi_master_ubah;
extern const Proc P_transaksi_master_hapus;
extern const Proc P_transaksi_master_tampildata;
extern const Proc P_transaksi_master_tampildata_allunit;
extern const Proc P_transaksi_master_tampildata_transfermasuk;
extern const Proc P_transaksi_detail_tampildata;
extern const Proc P_transaksi_detail_ambildata;
extern const Proc P_transaksi_detail_tambah;
extern const Proc P_transaksi_detail_ubah;
extern const Proc P_transaksi_detail_hapus;
extern const Proc P_scoring_persetujuan_tampildata;

// The header's status ("0" .. "3"), or an empty text for a header that no
// longer exists.
Query<QString> trans_master_cekstatus(const QString& transUuid);

// Sets the header's status to `index`.
Call trans_master_updatestatus(const QString& transUuid, const QString& index, const QString& admin);

// One header, for its editor.
Call trans_master_ambildata(const QString& transUuid);

// A header as transaksi_master_tambah and transaksi_master_ubah store it;
// `tanggal` is sent as the record's own date ("yyyy-mm-dd 01:01:01").
struct TransHeader {
    QString sumberdanaUuid;
    QDate tanggal;
    QString nomor;
    QString keterangan;
};
// A new header of kind `jenis` for `unitUuid`; `unitTujuanUuid` names the
// receiving unit of a transfer (empty otherwise).
Call transaksi_master_tambah(const QString& jenis, const QString& unitUuid, const QString& unitTujuanUuid,
                             const TransHeader& header, const QString& admin);
Call transaksi_master_ubah(const QString& transUuid, const TransHeader& header, const QString& admin);
Call transaksi_master_hapus(const QString& transUuid, const QString& admin);

// The headers of a kind between two dates (whole days): of one unit (an
// empty `unitUuid` for every unit), of every unit, and the transfers coming
// in with status `status`. The grids name the columns they read.
Call transaksi_master_tampildata(const QString& jenis, const QString& unitUuid, const QDate& from, const QDate& to);
Call transaksi_master_tampildata_allunit(const QString& jenis, const QDate& from, const QDate& to);
Call transaksi_master_tampildata_transfermasuk(const QString& jenis, const QString& unitUuid, const QString& status,
                                               const QDate& from, const QDate& to);

// The lines of a header, with the header's total in every row.
Call transaksi_detail_tampildata(const QString& transUuid);
// One line, for its editor.
Call transaksi_detail_ambildata(const QString& lineUuid);
// The approvals of a header.
Call scoring_persetujuan_tampildata(const QString& transUuid);

// A line as transaksi_detail_tambah and transaksi_detail_ubah store it. The
// amounts and the expiry are sent as the user typed them (the expiry as
// "yyyy-mm-dd"): the server checks them.
struct TransLine {
    QString transUuid;
    QString sediaanUuid;
    QString sumberdanaUuid;
    QString pbfUuid;
    QString principalUuid;
    QString qty;
    QString batch;
    QString expiry;
    QString hargaSatuan;
    QString atribusi;
};
Call transaksi_detail_tambah(const TransLine& line, const QString& admin);
Call transaksi_detail_ubah(const QString& lineUuid, const TransLine& line, const QString& admin);
Call transaksi_detail_hapus(const QString& lineUuid, const QString& admin);

QList<const Proc*> transactionProcs();

} // namespace calls
