#pragma once
// Master data: medicines, substances, kinds, funds, suppliers, producers, signatories, users, roles, units.

#include "data/calls/Proc.h"

namespace calls {

extern const Proc P_sediaan_tampildata;
extern const Proc P_sediaan_hapus;
extern const Proc P_zat_tampildata;
extern const Proc P_zat_hapus;
extern const Proc P_jenis_tampildata;
extern const Proc P_jenis_hapus;
extern const Proc P_sumberdana_tampildata;
extern const Proc P_sumberdana_hapus;
extern const Proc P_pbf_tampildata;
extern const Proc P_pbf_hapus;
extern const Proc P_principal_tampildata;
extern const Proc P_principal_hapus;
extern const Proc P_specimen_tampildata;
extern const Proc P_specimen_hapus;
extern const Proc P_user_tampildata;
extern const Proc P_user_hapus;
extern const Proc P_role_tampildata;
extern const Proc P_role_hapus;
extern const Proc P_user_ubah_status;
extern const Proc P_user_nip_cek;
extern const Proc P_user_tambah;
extern const Proc P_user_ubah;
extern const Proc P_user_ubah_nopass;
extern const Proc P_role_tambah;
extern const Proc P_role_ubah;
extern const Proc P_unit_tampildata;
extern const Proc P_subunit_tampildata;
extern const Proc P_unit_hapus;
extern const Proc P_unit_tambah;
extern const Proc P_unit_ubah;
extern const Proc P_subunit_cek_jumlah;
extern const Proc P_subunit_tambah;
extern const Proc P_subunit_ubah;
extern const Proc P_komposisi_tampildata;
extern const Proc P_sediaan_tambah;
extern const Proc P_sediaan_ubah;
extern const Proc P_zat_tambah;
extern const Proc P_zat_ubah;
extern const Proc P_jenis_tambah;
extern const Proc P_jenis_ubah;
extern const Proc P_sumberdana_tambah;
extern const Proc P_sumberdana_ubah;
extern const Proc P_pbf_tambah;
extern const Proc P_pbf_ubah;
extern const Proc P_principal_tambah;
extern const Proc P_principal_ubah;
extern const Proc P_specimen_tambah;
extern const Proc P_specimen_ubah;

// The lists of the master data screen, searched by a keyword (the grid names the columns it reads),
// and the deletes by key.
Call sediaan_tampildata(const QString& keyword);
Call sediaan_hapus(const QString& uuid, const QString& admin);
Call zat_tampildata(const QString& keyword);
Call zat_hapus(const QString& uuid, const QString& admin);
Call jenis_tampildata(const QString& keyword);
Call jenis_hapus(const QString& uuid, const QString& admin);
Call sumberdana_tampildata(const QString& keyword);
Call sumberdana_hapus(const QString& uuid, const QString& admin);
Call pbf_tampildata(const QString& keyword);
Call pbf_hapus(const QString& uuid, const QString& admin);
Call principal_tampildata(const QString& keyword);
Call principal_hapus(const QString& uuid, const QString& admin);
Call specimen_tampildata(const QString& keyword);
Call specimen_hapus(const QString& uuid, const QString& admin);
Call user_tampildata(const QString& keyword);
Call user_hapus(const QString& uuid, const QString& admin);
Call role_tampildata(const QString& keyword);
Call role_hapus(const QString& uuid, const QString& admin);
// Switches the user between active and inactive.
Call user_ubah_status(const QString& userUuid, const QString& admin);
// The users that have that NIP.
Call user_nip_cek(const QString& nip);
Call user_tambah(const QString& unitUuid, const QString& nip, const QString& nama, const QString& password,
                 const QString& roleUuid, const QString& admin);
Call user_ubah(const QString& uuid, const QString& unitUuid, const QString& nip, const QString& nama,
               const QString& password, const QString& roleUuid, const QString& admin);
// The same keeping the password.
Call user_ubah_nopass(const QString& uuid, const QString& unitUuid, const QString& nip, const QString& nama,
                      const QString& roleUuid, const QString& admin);
// `akses`: the access mask.
Call role_tambah(const QString& nama, const QString& akses, const QString& admin);
Call role_ubah(const QString& uuid, const QString& nama, const QString& akses, const QString& admin);
// Units and their sub-units (read by the grids).
Call unit_tampildata(const QString& keyword);
Call subunit_tampildata(const QString& unitUuid);
// Deletes a unit or a sub-unit.
Call unit_hapus(const QString& uuid, const QString& admin);
// `jenis`: "i", "e" or "p".
Call unit_tambah(const QString& nama, const QString& alamat, const QString& telephone, const QString& jenis,
                 const QString& admin);
Call unit_ubah(const QString& uuid, const QString& nama, const QString& alamat, const QString& telephone,
               const QString& jenis, const QString& admin);
// One row per sub-unit of that name under the unit.
Call subunit_cek_jumlah(const QString& unitAtas, const QString& nama);
Call subunit_tambah(const QString& unitAtas, const QString& nama, const QString& admin);
Call subunit_ubah(const QString& nama, const QString& uuid, const QString& admin);
// The substances of a medicine (read by the grid).
Call komposisi_tampildata(const QString& sediaanUuid);

// A medicine as sediaan_tambah and sediaan_ubah store it.
struct Sediaan {
    QString nama;
    QString jenisUuid;
    QString satuanUuid;
    QString dosis;
    bool generik = false;
    bool program = false;
    QString programUuid;
    bool ketersediaan = false;
    bool narkotika = false;
    bool psikotropika = false;
    int prioritas = 0;   // item of the priority choice
    int klasifikasi = 0; // item of the classification choice
    QString nusp;
};
Call sediaan_tambah(const Sediaan& s, const QString& admin);
Call sediaan_ubah(const QString& uuid, const Sediaan& s, const QString& admin);

// The add and change procedures of the reference editors (zat, jenis,
// sumberdana, pbf, principal, specimen) take the parameters their editor's
// field table names: the editors run these Procs with those parameters.

QList<const Proc*> masterProcs();

} // namespace calls
