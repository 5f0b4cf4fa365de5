/*
 * Describes the procedures that list, add, change and delete sediaan, zat, jenis, sumberdana, pbf,
 * principal, specimen, user, role and unit rows, and builds the Call for each. Listing and check
 * descriptors carry Proc::Repeat::Read, while the writes omit the third argument. Each builder
 * binds the caller's strings by placeholder name. A sediaan is the one structured input:
 * sediaanParams turns it into the fourteen named strings shared by its add and change calls.
 */
#include "data/calls/Master.h"

using namespace Qt::Literals::StringLiterals;

namespace calls {

// Like each listing and check query here, it declares no column names; user_nip_cek is the only
// descriptor in this file that names one.
const Proc P_sediaan_tampildata{u"CALL `sediaan_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
// Every _hapus and every _tambah or _ubah write here omits Proc::Repeat::Read.
const Proc P_sediaan_hapus{u"CALL `sediaan_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_zat_tampildata{u"CALL `zat_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_zat_hapus{u"CALL `zat_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_jenis_tampildata{u"CALL `jenis_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_jenis_hapus{u"CALL `jenis_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_sumberdana_tampildata{u"CALL `sumberdana_tampildata`(:var_a) "_s, {}, Proc::Repeat::Read};
const Proc P_sumberdana_hapus{u"CALL `sumberdana_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_pbf_tampildata{u"CALL `pbf_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_pbf_hapus{u"CALL `pbf_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_principal_tampildata{u"CALL `principal_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_principal_hapus{u"CALL `principal_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_specimen_tampildata{u"CALL `specimen_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_specimen_hapus{u"CALL `specimen_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_user_tampildata{u"CALL `user_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_user_hapus{u"CALL `user_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_role_tampildata{u"CALL `role_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_role_hapus{u"CALL `role_hapus`(:var_uuid, :var_admin) "_s, {}};
// a switch (active <-> inactive): sent again after a lost answer it would switch back
const Proc P_user_ubah_status{u"CALL `user_ubah_status`(:var_user,:var_admin) "_s, {}};
// A lookup marked Read; its one declared column is user_uuid.
const Proc P_user_nip_cek{u"CALL `user_nip_cek`(:var_nip) "_s, {u"user_uuid"_s}, Proc::Repeat::Read};
// The placeholders here have no spaces after the commas. The SQL text is also the key findBySql
// matches, so its exact spelling matters, not only the names.
const Proc P_user_tambah{u"CALL `user_tambah`(:var_user_unit,:var_user_nip,:var_user_nama,:var_user_pass,"
                         u":var_user_role_uuid,:var_admin) "_s,
                         {}};
const Proc P_user_ubah{u"CALL `user_ubah`(:var_user_uuid, :var_user_unit,:var_user_nip,:var_user_nama,"
                       u":var_user_pass,:var_user_role_uuid,:var_admin) "_s,
                       {}};
// Has the same placeholders as user_ubah without :var_user_pass; user_ubah_nopass binds the other
// six.
const Proc P_user_ubah_nopass{u"CALL `user_ubah_nopass`(:var_user_uuid, :var_user_unit,:var_user_nip,"
                              u":var_user_nama,:var_user_role_uuid,:var_admin) "_s,
                              {}};
// The CALL names Role_tambah and Role_ubah with a capital R. This text is also the findBySql key,
// so keep it exactly as written.
const Proc P_role_tambah{u"CALL `Role_tambah`(:var_nama, :var_akses, :var_admin) "_s, {}};
const Proc P_role_ubah{u"CALL `Role_ubah`(:var_uuid, :var_nama, :var_akses, :var_admin) "_s, {}};
const Proc P_unit_tampildata{u"CALL `unit_tampildata`(:var_keyword) "_s, {}, Proc::Repeat::Read};
const Proc P_subunit_tampildata{u"CALL `subunit_tampildata`(:var_unit) "_s, {}, Proc::Repeat::Read};
const Proc P_unit_hapus{u"CALL `unit_hapus`(:var_uuid, :var_admin) "_s, {}};
const Proc P_unit_tambah{u"CALL `unit_tambah`(:var_nama, :var_alamat, :var_telephone, :var_jenis, :var_admin) "_s, {}};
const Proc P_unit_ubah{u"CALL `unit_ubah`(:var_uuid, :var_nama, :var_alamat, :var_telephone, :var_jenis,"
                       u" :var_admin) "_s,
                       {}};
// Takes the same two keys as subunit_tambah, but no admin.
const Proc P_subunit_cek_jumlah{
    u"CALL `subunit_cek_jumlah`(:var_unit_atas, :var_unit_nama) "_s, {}, Proc::Repeat::Read};
const Proc P_subunit_tambah{u"CALL `subunit_tambah`(:var_unit_atas, :var_unit_nama, :var_admin) "_s, {}};
// The name comes before the key here, unlike unit_ubah.
const Proc P_subunit_ubah{u"CALL `subunit_ubah`(:var_unit_nama, :var_unit_uuid, :var_admin) "_s, {}};
const Proc P_komposisi_tampildata{u"CALL `komposisi_tampildata`(:var_uuid) "_s, {}, Proc::Repeat::Read};
// These fourteen placeholders are exactly the names sediaanParams produces.
const Proc P_sediaan_tambah{u"CALL `sediaan_tambah`(:var_nama, :var_jenis_uuid, :var_satuan_uuid, :var_dosis,"
                            u" :var_generik, :var_program, :var_program_uuid, :var_ketersediaan, :var_narkotika,"
                            u" :var_psikotropika, :var_prioritas, :var_klasifikasi, :var_nusp, :var_admin) "_s,
                            {}};
// Adds :var_sed_uuid after :var_nusp, giving fifteen placeholders to sediaan_tambah's fourteen.
const Proc P_sediaan_ubah{u"CALL `sediaan_ubah`(:var_nama, :var_jenis_uuid, :var_satuan_uuid, :var_dosis,"
                          u" :var_generik, :var_program, :var_program_uuid, :var_ketersediaan, :var_narkotika,"
                          u" :var_psikotropika, :var_prioritas, :var_klasifikasi, :var_nusp, :var_sed_uuid,"
                          u" :var_admin) "_s,
                          {}};
const Proc P_zat_tambah{u"CALL `zat_tambah`(:var_nama, :var_keterangan, :var_admin) "_s, {}};
const Proc P_zat_ubah{u"CALL `zat_ubah`(:var_uuid, :var_nama, :var_keterangan, :var_admin) "_s, {}};
const Proc P_jenis_tambah{u"CALL `jenis_tambah`(:var_nama, :var_admin) "_s, {}};
const Proc P_jenis_ubah{u"CALL `jenis_ubah`(:var_uuid, :var_nama, :var_admin) "_s, {}};
const Proc P_sumberdana_tambah{u"CALL `sumberdana_tambah`(:var_nama, :var_admin) "_s, {}};
const Proc P_sumberdana_ubah{u"CALL `sumberdana_ubah`(:var_uuid, :var_nama, :var_admin) "_s, {}};
// The pbf and principal SQL spell the placeholder :var_telefon, while the unit SQL spells it
// :var_telephone. Each builder follows its own spelling.
const Proc P_pbf_tambah{u"CALL `pbf_tambah`(:var_nama, :var_alamat, :var_telefon, :var_email, :var_admin) "_s, {}};
const Proc P_pbf_ubah{u"CALL `pbf_ubah`(:var_uuid, :var_nama, :var_alamat, :var_telefon, :var_email, :var_admin) "_s,
                      {}};
// Principal_ and Specimen_tambah are capitalised while specimen_ubah is not; keep each spelling as
// it stands.
const Proc P_principal_tambah{u"CALL `Principal_tambah`(:var_nama, :var_alamat, :var_telefon, :var_email,"
                              u" :var_admin) "_s,
                              {}};
const Proc P_principal_ubah{u"CALL `Principal_ubah`(:var_uuid, :var_nama, :var_alamat, :var_telefon, :var_email,"
                            u" :var_admin) "_s,
                            {}};
const Proc P_specimen_tambah{u"CALL `Specimen_tambah`(:var_unit, :var_nip, :var_nama, :var_jabatan, :var_admin) "_s,
                             {}};
const Proc P_specimen_ubah{u"CALL `specimen_ubah`(:var_uuid, :var_unit, :var_nip, :var_nama, :var_jabatan,"
                           u" :var_admin) "_s,
                           {}};

Call sediaan_tampildata(const QString& keyword)
{
    return {&P_sediaan_tampildata, {{u"var_keyword"_s, keyword}}};
}

// Every _hapus builder binds the row's key as var_uuid and the admin as var_admin.
Call sediaan_hapus(const QString& uuid, const QString& admin)
{
    return {&P_sediaan_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call zat_tampildata(const QString& keyword)
{
    return {&P_zat_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call zat_hapus(const QString& uuid, const QString& admin)
{
    return {&P_zat_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call jenis_tampildata(const QString& keyword)
{
    return {&P_jenis_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call jenis_hapus(const QString& uuid, const QString& admin)
{
    return {&P_jenis_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

// The keyword is bound as var_a, to match the placeholder of P_sumberdana_tampildata.
Call sumberdana_tampildata(const QString& keyword)
{
    return {&P_sumberdana_tampildata, {{u"var_a"_s, keyword}}};
}

Call sumberdana_hapus(const QString& uuid, const QString& admin)
{
    return {&P_sumberdana_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call pbf_tampildata(const QString& keyword)
{
    return {&P_pbf_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call pbf_hapus(const QString& uuid, const QString& admin)
{
    return {&P_pbf_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call principal_tampildata(const QString& keyword)
{
    return {&P_principal_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call principal_hapus(const QString& uuid, const QString& admin)
{
    return {&P_principal_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call specimen_tampildata(const QString& keyword)
{
    return {&P_specimen_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call specimen_hapus(const QString& uuid, const QString& admin)
{
    return {&P_specimen_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call user_tampildata(const QString& keyword)
{
    return {&P_user_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call user_hapus(const QString& uuid, const QString& admin)
{
    return {&P_user_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call role_tampildata(const QString& keyword)
{
    return {&P_role_tampildata, {{u"var_keyword"_s, keyword}}};
}

Call role_hapus(const QString& uuid, const QString& admin)
{
    return {&P_role_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

// The argument is called userUuid here but is bound as var_user, the SQL's placeholder.
Call user_ubah_status(const QString& userUuid, const QString& admin)
{
    return {&P_user_ubah_status, {{u"var_user"_s, userUuid}, {u"var_admin"_s, admin}}};
}

Call user_nip_cek(const QString& nip)
{
    return {&P_user_nip_cek, {{u"var_nip"_s, nip}}};
}

// Binds six names that match P_user_tambah's placeholders; the unit key comes first, as in the
// SQL.
Call user_tambah(const QString& unitUuid, const QString& nip, const QString& nama, const QString& password,
                 const QString& roleUuid, const QString& admin)
{
    return {&P_user_tambah,
            {{u"var_user_unit"_s, unitUuid},
             {u"var_user_nip"_s, nip},
             {u"var_user_nama"_s, nama},
             {u"var_user_pass"_s, password},
             {u"var_user_role_uuid"_s, roleUuid},
             {u"var_admin"_s, admin}}};
}

// Always binds var_user_pass, even when it is empty; user_ubah_nopass is the variant that sends no
// password at all.
Call user_ubah(const QString& uuid, const QString& unitUuid, const QString& nip, const QString& nama,
               const QString& password, const QString& roleUuid, const QString& admin)
{
    return {&P_user_ubah,
            {{u"var_user_uuid"_s, uuid},
             {u"var_user_unit"_s, unitUuid},
             {u"var_user_nip"_s, nip},
             {u"var_user_nama"_s, nama},
             {u"var_user_pass"_s, password},
             {u"var_user_role_uuid"_s, roleUuid},
             {u"var_admin"_s, admin}}};
}

Call user_ubah_nopass(const QString& uuid, const QString& unitUuid, const QString& nip, const QString& nama,
                      const QString& roleUuid, const QString& admin)
{
    return {&P_user_ubah_nopass,
            {{u"var_user_uuid"_s, uuid},
             {u"var_user_unit"_s, unitUuid},
             {u"var_user_nip"_s, nip},
             {u"var_user_nama"_s, nama},
             {u"var_user_role_uuid"_s, roleUuid},
             {u"var_admin"_s, admin}}};
}

Call role_tambah(const QString& nama, const QString& akses, const QString& admin)
{
    return {&P_role_tambah, {{u"var_nama"_s, nama}, {u"var_akses"_s, akses}, {u"var_admin"_s, admin}}};
}

// Adds the role key to role_tambah's three bindings.
Call role_ubah(const QString& uuid, const QString& nama, const QString& akses, const QString& admin)
{
    return {&P_role_ubah,
            {{u"var_uuid"_s, uuid}, {u"var_nama"_s, nama}, {u"var_akses"_s, akses}, {u"var_admin"_s, admin}}};
}

Call unit_tampildata(const QString& keyword)
{
    return {&P_unit_tampildata, {{u"var_keyword"_s, keyword}}};
}

// The parent unit's key is bound as var_unit.
Call subunit_tampildata(const QString& unitUuid)
{
    return {&P_subunit_tampildata, {{u"var_unit"_s, unitUuid}}};
}

Call unit_hapus(const QString& uuid, const QString& admin)
{
    return {&P_unit_hapus, {{u"var_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

Call unit_tambah(const QString& nama, const QString& alamat, const QString& telephone, const QString& jenis,
                 const QString& admin)
{
    return {&P_unit_tambah,
            {{u"var_nama"_s, nama},
             {u"var_alamat"_s, alamat},
             {u"var_telephone"_s, telephone},
             {u"var_jenis"_s, jenis},
             {u"var_admin"_s, admin}}};
}

// Works like unit_tambah with the unit key first; jenis and admin go last, as in the SQL.
Call unit_ubah(const QString& uuid, const QString& nama, const QString& alamat, const QString& telephone,
               const QString& jenis, const QString& admin)
{
    return {&P_unit_ubah,
            {{u"var_uuid"_s, uuid},
             {u"var_nama"_s, nama},
             {u"var_alamat"_s, alamat},
             {u"var_telephone"_s, telephone},
             {u"var_jenis"_s, jenis},
             {u"var_admin"_s, admin}}};
}

// Binds the parent unit and the proposed subunit name; no admin, since the descriptor is a read.
Call subunit_cek_jumlah(const QString& unitAtas, const QString& nama)
{
    return {&P_subunit_cek_jumlah, {{u"var_unit_atas"_s, unitAtas}, {u"var_unit_nama"_s, nama}}};
}

Call subunit_tambah(const QString& unitAtas, const QString& nama, const QString& admin)
{
    return {&P_subunit_tambah, {{u"var_unit_atas"_s, unitAtas}, {u"var_unit_nama"_s, nama}, {u"var_admin"_s, admin}}};
}

// The name comes before the key, mirroring the SQL of P_subunit_ubah. Both arguments are QString,
// so the compiler cannot catch a call site that swaps them.
Call subunit_ubah(const QString& nama, const QString& uuid, const QString& admin)
{
    return {&P_subunit_ubah, {{u"var_unit_nama"_s, nama}, {u"var_unit_uuid"_s, uuid}, {u"var_admin"_s, admin}}};
}

// The sediaan key is bound as var_uuid.
Call komposisi_tampildata(const QString& sediaanUuid)
{
    return {&P_komposisi_tampildata, {{u"var_uuid"_s, sediaanUuid}}};
}

namespace {

// Turns a Sediaan and the admin into fourteen named strings. The five bools become "1" or "0",
// prioritas and klasifikasi become their QString::number text, and the other fields pass
// unchanged. For example, generik=true and prioritas=2 give var_generik "1" and var_prioritas "2".
Params sediaanParams(const Sediaan& s, const QString& admin)
{
    auto flag = [](bool b) { return b ? u"1"_s : u"0"_s; };
    return {{u"var_nama"_s, s.nama},
            {u"var_jenis_uuid"_s, s.jenisUuid},
            {u"var_satuan_uuid"_s, s.satuanUuid},
            {u"var_dosis"_s, s.dosis},
            {u"var_generik"_s, flag(s.generik)},
            {u"var_program"_s, flag(s.program)},
            {u"var_program_uuid"_s, s.programUuid},
            {u"var_ketersediaan"_s, flag(s.ketersediaan)},
            {u"var_narkotika"_s, flag(s.narkotika)},
            {u"var_psikotropika"_s, flag(s.psikotropika)},
            {u"var_prioritas"_s, QString::number(s.prioritas)},
            {u"var_klasifikasi"_s, QString::number(s.klasifikasi)},
            {u"var_nusp"_s, s.nusp},
            {u"var_admin"_s, admin}};
}

} // namespace

// Binds exactly the fourteen sediaanParams pairs, which match P_sediaan_tambah's placeholders.
Call sediaan_tambah(const Sediaan& s, const QString& admin)
{
    return {&P_sediaan_tambah, sediaanParams(s, admin)};
}

Call sediaan_ubah(const QString& uuid, const Sediaan& s, const QString& admin)
{
    // Starts from the same fourteen pairs and appends var_sed_uuid. The key therefore ends up last
    // in the list, while the SQL places :var_sed_uuid before :var_admin.
    Params p = sediaanParams(s, admin);
    p.append({u"var_sed_uuid"_s, uuid});
    return {&P_sediaan_ubah, p};
}

// Registers every one of the forty-eight descriptors above for calls::all(); findBySql cannot find
// any descriptor that this list omits.
QList<const Proc*> masterProcs()
{
    return {&P_sediaan_tampildata,
            &P_sediaan_hapus,
            &P_zat_tampildata,
            &P_zat_hapus,
            &P_jenis_tampildata,
            &P_jenis_hapus,
            &P_sumberdana_tampildata,
            &P_sumberdana_hapus,
            &P_pbf_tampildata,
            &P_pbf_hapus,
            &P_principal_tampildata,
            &P_principal_hapus,
            &P_specimen_tampildata,
            &P_specimen_hapus,
            &P_user_tampildata,
            &P_user_hapus,
            &P_role_tampildata,
            &P_role_hapus,
            &P_user_ubah_status,
            &P_user_nip_cek,
            &P_user_tambah,
            &P_user_ubah,
            &P_user_ubah_nopass,
            &P_role_tambah,
            &P_role_ubah,
            &P_unit_tampildata,
            &P_subunit_tampildata,
            &P_unit_hapus,
            &P_unit_tambah,
            &P_unit_ubah,
            &P_subunit_cek_jumlah,
            &P_subunit_tambah,
            &P_subunit_ubah,
            &P_komposisi_tampildata,
            &P_sediaan_tambah,
            &P_sediaan_ubah,
            &P_zat_tambah,
            &P_zat_ubah,
            &P_jenis_tambah,
            &P_jenis_ubah,
            &P_sumberdana_tambah,
            &P_sumberdana_ubah,
            &P_pbf_tambah,
            &P_pbf_ubah,
            &P_principal_tambah,
            &P_principal_ubah,
            &P_specimen_tambah,
            &P_specimen_ubah};
}

} // namespace calls
