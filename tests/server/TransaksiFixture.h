#pragma once
// Shared by the transaction, stock and selection-list tests: the demo
// users and units they act as, the CALL texts as the client sends them, and
// small helpers that make headers and lines through those calls and read the
// outcome as root.

#include "SqlTdm.h"
#include "ScriptedMessages.h"
#include "DemoKeys.h"
#include "ServerCalls.h"
#include "TestServer.h"
#include "data/calls/Pilih.h"
#include "data/calls/Transactions.h"

#include <QString>

namespace fx {

// Demo users (server/seed/10_units_users.sql).
using demo::kAdmBantar;
using demo::kAdmFarmasi;
const QString kAdmCikar = QStringLiteral("b0000000-0000-4000-8000-000000000004");    // PKM Cikarangsa, "i"
const QString kGudang = QStringLiteral("b0000000-0000-4000-8000-000000000003");      // operator_gudang, "p"
const QString kPimpinan = QStringLiteral("b0000000-0000-4000-8000-000000000005");    // monitoring only, "p"
const QString kAdmNonaktif = QStringLiteral("b0000000-0000-4000-8000-000000000007"); // inactive
const QString kAdmTakDikenal = QStringLiteral("b0000000-0000-4000-8000-0000000000ff");

using demo::kUnitBantar;
using demo::kUnitCikar;
using demo::kUnitIF;
const QString kUnitRSUD = QStringLiteral("a0000000-0000-4000-8000-000000000009"); // external
using demo::kDanaAPBD;
using demo::kDanaDAK;

const QString& kTambahMaster = calls::P_transaksi_master_tambah.sql;
const QString& kUbahMaster = calls::P_transaksi_master_ubah.sql;
const QString& kHapusMaster = calls::P_transaksi_master_hapus.sql;
const QString& kAmbilMaster = calls::P_trans_master_ambildata.sql;
const QString& kCekStatus = calls::P_trans_master_cekstatus.sql;
const QString& kUpdateStatus = calls::P_trans_master_updatestatus.sql;
const QString& kTambahDetail = calls::P_transaksi_detail_tambah.sql;
const QString& kUbahDetail = calls::P_transaksi_detail_ubah.sql;
const QString& kHapusDetail = calls::P_transaksi_detail_hapus.sql;
const QString& kStokNow = calls::P_pilihSediaan_unit_Now.sql;

inline TestServer& srv()
{
    return TestServer::instance();
}

using support::q;

// The key of a preparation of the demo catalogue by its catalogue number.
inline QString sediaan(int index)
{
    return q(QStringLiteral("SELECT sed_uuid FROM master_sediaan WHERE sed_index = %1").arg(index));
}

// One call through the client's call pattern; false and the server's text
// in *error when refused.
inline bool call(const QString& sql, const Params& params, QString* error = nullptr)
{
    ScriptedMessages msg;
    SqlTdm dm(srv().settings(), &msg);
    const bool ok = dm.exec(sql, params);
    if (error)
        *error = ok ? QString() : dm.lastError();
    return ok;
}

// A new header by the card's or the dialog's call; its key (found by its
// unique number), empty when refused.
inline QString header(const QString& admin, const QString& jenis, const QString& unit, const QString& tujuan,
                      const QString& dana, const QString& nomor,
                      const QString& tanggal = QStringLiteral("2031-03-15 01:01:01"), QString* error = nullptr)
{
    if (!call(kTambahMaster,
              {{"var_jenis", jenis},
               {"var_unit", unit},
               {"var_unit_tujuan", tujuan},
               {"var_sumberdana", dana},
               {"var_tanggal", tanggal},
               {"var_no", nomor},
               {"var_keterangan", QStringLiteral("uji")},
               {"var_admin", admin}},
              error))
        return QString();
    return q(QStringLiteral("SELECT trans_uuid FROM transaksi_master WHERE trans_no = '%1'").arg(nomor));
}

inline Params lineParams(const QString& trans, const QString& sed, const QString& dana, const QString& qty,
                         const QString& batch, const QString& ed, const QString& harga, const QString& atribusi,
                         const QString& admin)
{
    return {{"var_trans_uuid", trans},      {"var_sed_uuid", sed},      {"var_sumberdana", dana}, {"var_pbf_uuid", ""},
            {"var_prcp_uuid", ""},          {"var_sed_qty", qty},       {"var_sed_batch", batch}, {"var_sed_ed", ed},
            {"var_sed_hargasatuan", harga}, {"var_atribusi", atribusi}, {"var_admin", admin}};
}

// An incoming line as the first line editor sends it (funding source empty).
inline bool lineIn(const QString& admin, const QString& trans, const QString& sed, int qty, const QString& batch,
                   const QString& ed = QStringLiteral("2030-06-30"), const QString& harga = QStringLiteral("1000"),
                   QString* error = nullptr)
{
    return call(kTambahDetail, lineParams(trans, sed, "", QString::number(qty), batch, ed, harga, "0", admin), error);
}

// An outgoing line as the transfer editor sends it.
inline bool lineOut(const QString& admin, const QString& trans, const QString& sed, const QString& dana, int qty,
                    const QString& batch, QString* error = nullptr)
{
    return call(kTambahDetail,
                lineParams(trans, sed, dana, QString::number(qty), batch, "2000-01-01", "0.00", "0", admin), error);
}

inline bool status(const QString& admin, const QString& trans, const QString& index, QString* error = nullptr)
{
    return call(kUpdateStatus, {{"var_uuid", trans}, {"var_index", index}, {"var_admin", admin}}, error);
}

// Stock on hand of a batch code at a unit (all its balance rows).
inline int stock(const QString& unit, const QString& batch)
{
    return q(QStringLiteral(
                 "SELECT COALESCE(SUM(stok_qty), 0) FROM stok_saldo WHERE stok_unit = '%1' AND sed_batch = '%2'")
                 .arg(unit, batch))
        .toInt();
}

inline int ledgerRows(const QString& batch)
{
    return q(QStringLiteral("SELECT COUNT(*) FROM stok_kartu WHERE sed_batch = '%1'").arg(batch)).toInt();
}

// Fingerprint of everything a write may touch: headers, lines, approvals,
// balance and ledger.
inline QString fingerprint()
{
    return q(QStringLiteral(
        "SET SESSION group_concat_max_len = 1073741824;"
        "SELECT CONCAT_WS('/',"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', trans_uuid, trans_status, trans_no, trans_date, "
        "COALESCE(trans_sumberdana,''),"
        "   COALESCE(trans_unit_tujuan,''), COALESCE(trans_posted_at,'')) ORDER BY trans_uuid), 256) FROM "
        "transaksi_master),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', transd_uuid, sed_uuid, sed_qty, sed_batch, sed_ed, "
        "sed_hargaperolehan)"
        "   ORDER BY transd_uuid), 256) FROM transaksi_detail),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', stok_uuid, stok_qty) ORDER BY stok_uuid), 256) FROM stok_saldo),"
        " (SELECT COUNT(*) FROM stok_kartu), (SELECT COUNT(*) FROM scoring_persetujuan))"));
}

// The demo administrator of a unit the stock cases act in.
inline QString adminOf(const QString& unit)
{
    if (unit == kUnitIF)
        return kAdmFarmasi;
    if (unit == kUnitBantar)
        return kAdmBantar;
    return kAdmCikar;
}

// A header number unique in this test program, beginning with `tag`.
inline QString nomor(const QString& tag)
{
    static int serial = 0;
    return QStringLiteral("%1-%2").arg(tag).arg(++serial);
}

inline QString amox()
{
    static const QString s = sediaan(6);
    return s;
}

// A finished incoming header of `qty` of batch `tag` at `unit` (procurement
// at the central pharmacy, an incoming allocation at a health centre); its
// header key.
inline QString stockAt(const QString& unit, const QString& tag, int qty)
{
    const QString admin = adminOf(unit);
    const QString jenis = unit == kUnitIF ? QStringLiteral("pengadaan") : QStringLiteral("alokasi_masuk");
    const QString h = header(admin, jenis, unit, "", kDanaAPBD, nomor(tag));
    if (h.isEmpty() || !lineIn(admin, h, amox(), qty, tag) || !status(admin, h, "2"))
        return QString();
    return h;
}

// A DRAFT procurement at the central pharmacy with one line of `tag`.
inline QString draftIn(const QString& tag, int qty = 100)
{
    const QString h = header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, nomor(tag));
    return h.isEmpty() || !lineIn(kAdmFarmasi, h, amox(), qty, tag) ? QString() : h;
}

// A DRAFT outgoing header of `unit` to `tujuan` (the dialog's form) taking
// `qtys` of batch `tag`.
inline QString draftOut(const QString& jenis, const QString& unit, const QString& tujuan, const QString& tag,
                        const QList<int>& qtys)
{
    const QString admin = adminOf(unit);
    const QString h = header(admin, jenis, unit, tujuan, kDanaAPBD, nomor(tag));
    if (h.isEmpty())
        return QString();
    for (int qty : qtys)
        if (!lineOut(admin, h, amox(), kDanaAPBD, qty, tag))
            return QString();
    return h;
}

} // namespace fx
