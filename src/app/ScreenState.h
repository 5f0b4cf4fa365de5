#pragma once

#include <QString>

// State that lives across actions and that several cards read or write:
// the screen mode fields set by menu entries, the action and key fields of
// the editor cards (set by the card that opens an editor, read by its save),
// and the status last read for a transaction header. All text; empty until
// something sets it. Fields are named after the screens that own them.
struct ScreenState {
    // Modes set by menu entries.
    QString cData_jenis;        // master list shown by cData ("sediaan", "zat", ..., "unit")
    QString cTransMaster_jenis; // transaction kind ("pengadaan", "usul_transfer", ...)
    QString cScoring_jenis;     // request kind of the verification screens
    QString monitoring_jenis;   // "stok_gudang", "stok_persediaan", "..._expired"
    QString TransMaster_Status; // status index of the header last checked ("0" to "3")

    // Master data editors.
    QString cmSediaan_action, cmSediaan_uuid, cmSediaan_jenis_uuid, cmSediaan_satuan_uuid,
        cmSediaan_program_uuid;
    QString cmZat_action, cmZat_uuid;
    QString cmUnit_action, cmUnit_uuid;
    QString cmSubUnit_Action, cmSubUnit_UnitUUID;
    QString cmUser_action, cmUser_uuid, cmUser_unit_uuid, cmUser_role_uuid;
    QString cmRole_action, cmRole_uuid;
    QString cmJenis_action, cmJenis_uuid;
    QString cmSumberdana_action, cmSumberdana_uuid;
    QString cmPBF_action, cmPBF_uuid;
    QString cmPrincipal_action, cmPrincipal_uuid;
    QString cmSpecimen_action, cmSpecimen_uuid, cmSpecimen_unit_uuid;

    // Transaction editors.
    QString cmTransMaster_action, cmTransMaster_uuid, cmTransMaster_SumberDana_uuid;
    QString cmTransDetail_master_uuid;
    QString cmTransDetail_action, cmTransDetail_transd_uuid, cmTransDetail_sediaan_uuid,
        cmTransDetail_pbf_uuid, cmTransDetail_principal_uuid, cmTransDetail_sumberdana_uuid,
        cmTransDetail_atribusi;
    QString cmTransDetail_Transfer_sediaan_uuid, cmTransDetail_Transfer_sumberdana_uuid;
    QString cmTransDetail_BonObat_sediaan_uuid;
    QString cmPemakaian_action, cmPemakaian_unit_uuid, cmPemakaian_sediaan_uuid, cmPemakaian_sumberdana_uuid;

    // Verification.
    QString cmPersetujuanScoring_sed_uuid, cmPersetujuanScoring_sumberdana_uuid, cmPersetujuanScoring_jumlah,
        cmPersetujuanScoring_hargasatuan;
};
