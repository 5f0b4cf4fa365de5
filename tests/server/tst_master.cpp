// The master data procedures as the client calls them: the lists and their
// columns, saves and deletions, and the server's own checks (who may write,
// unique names, records in use, fixed roles, the central pharmacy,
// passwords).

#include "SqlTdm.h"
#include "data/calls/Master.h"
#include "data/calls/Session.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include <QtTest>

namespace {

// Runs the master data procedures the way the client calls them, through SqlTdm over the fixtures'
// account, which names the acting user in var_admin. call() runs one write and returns its success
// and error text, while open and q from support read lists and single values. fingerprint() hashes
// ten master tables, so each refusal test compares it before and after and shows that a refused
// call changed nothing. Three tests are table-driven (lists, refusedWrites, selfLockout).
// selfLockout and deleteRefusedWhileUsed insert rows directly with srv().sql() and remove them
// again, so later rows see the starting data.
const QString kAdmFarmasi = QStringLiteral("b0000000-0000-4000-8000-000000000001"); // admin_farmasi, all rights
const QString kAdmPkm = QStringLiteral("b0000000-0000-4000-8000-000000000002");     // admin_puskesmas
const QString kGudang = QStringLiteral("b0000000-0000-4000-8000-000000000003");     // operator_gudang: 1-7 only
const QString kPimpinan = QStringLiteral("b0000000-0000-4000-8000-000000000005");   // pimpinan: monitoring only
const QString kNonaktif = QStringLiteral("b0000000-0000-4000-8000-000000000007");   // inactive
const QString kTakDikenal = QStringLiteral("b0000000-0000-4000-8000-0000000000ff");
const QString kPengelola =
    QStringLiteral("b0000000-0000-4000-8000-0000000000e1"); // made by selfLockout: position 14 only
const QString kAdminKedua =
    QStringLiteral("b0000000-0000-4000-8000-0000000000e2"); // made by selfLockout: admin_farmasi

const QString kUnitIF = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kUnitBantar = QStringLiteral("a0000000-0000-4000-8000-000000000002");
const QString kUnitCikar = QStringLiteral("a0000000-0000-4000-8000-000000000003");
const QString kUnitKlinik = QStringLiteral("a0000000-0000-4000-8000-000000000012"); // external, unused

// References to the call text of procedures used in several tests.
const QString& kSediaanTambah = calls::P_sediaan_tambah.sql;
const QString& kSediaanUbah = calls::P_sediaan_ubah.sql;
const QString& kUserTambah = calls::P_user_tambah.sql;
const QString& kUserUbah = calls::P_user_ubah.sql;
const QString& kUserUbahNopass = calls::P_user_ubah_nopass.sql;
const QString& kLoginCek = calls::P_login_cek.sql;

// The one shared TestServer, whose settings are the fixtures' account.
TestServer& srv()
{
    return TestServer::instance();
}

using support::q;

// Every master table as one text: a refused write must leave it unchanged.
QString fingerprint()
{
    // group_concat_max_len is raised to 1073741824 (2^30) because GROUP_CONCAT cuts its result at
    // that limit, and a cut text could hide a change in later rows. Each table's rows are joined
    // in key order and hashed with SHA-256, and the ten hashes are joined with '/'. COALESCE keeps
    // nullable columns in place, since CONCAT_WS skips NULLs. The deletion stamps are part of the
    // hash, so even a refused soft delete must leave them NULL.
    return q(QStringLiteral(
        "SET SESSION group_concat_max_len = 1073741824;"
        "SELECT CONCAT_WS('/',"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', sed_uuid, sed_nama, jenis_uuid, satuan_uuid, sed_dosis,"
        "   sed_program, COALESCE(sed_program_uuid,''), sed_prioritas, sed_nusp, COALESCE(sed_deleted_at,''))"
        "   ORDER BY sed_uuid), 256) FROM master_sediaan),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', zat_uuid, zat_nama, zat_keterangan, COALESCE(zat_deleted_at,''))"
        "   ORDER BY zat_uuid), 256) FROM master_zat),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', jenis_uuid, jenis_nama, COALESCE(jenis_deleted_at,''))"
        "   ORDER BY jenis_uuid), 256) FROM master_jenis),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', dana_uuid, dana_nama, COALESCE(dana_deleted_at,''))"
        "   ORDER BY dana_uuid), 256) FROM master_sumberdana),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', pbf_uuid, pbf_nama, pbf_alamat, COALESCE(pbf_deleted_at,''))"
        "   ORDER BY pbf_uuid), 256) FROM master_pbf),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', prcp_uuid, prcp_nama, prcp_alamat, COALESCE(prcp_deleted_at,''))"
        "   ORDER BY prcp_uuid), 256) FROM master_principal),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', spc_uuid, spc_unit, spc_nip, spc_nama, COALESCE(spc_deleted_at,''))"
        "   ORDER BY spc_uuid), 256) FROM master_specimen),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', unit_uuid, unit_nama, unit_alamat, unit_jenis,"
        "   COALESCE(unit_induk,''), COALESCE(unit_deleted_at,'')) ORDER BY unit_uuid), 256) FROM master_unit),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', role_uuid, role_nama, role_akses, COALESCE(role_deleted_at,''))"
        "   ORDER BY role_uuid), 256) FROM master_role),"
        " (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', user_uuid, user_unit, user_nip, user_nama, user_role_uuid,"
        "   user_status, user_pass_salt, user_pass_hash, COALESCE(user_deleted_at,'')) ORDER BY user_uuid), 256)"
        "   FROM master_user))"));
}

// Result of call(): error is empty whenever ok is true.
struct Outcome {
    bool ok = false;
    QString error;
};

// A new message sink and data layer for every call, so no earlier error text can reach the next
// outcome.
Outcome call(const QString& sql, const Params& params)
{
    ScriptedMessages msg;
    SqlTdm dm(srv().settings(), &msg);
    Outcome o;
    o.ok = dm.exec(sql, params);
    o.error = o.ok ? QString() : dm.lastError();
    return o;
}

using support::open;

// The key of the kind named Obat, which the duplicate and in-use cases below rely on.
QString jenisObat()
{
    return q(QStringLiteral("SELECT jenis_uuid FROM master_jenis WHERE jenis_nama = 'Obat'"));
}

// The key of the unit named Tablet.
QString satuanTablet()
{
    return q(QStringLiteral("SELECT satuan_uuid FROM master_satuan WHERE satuan_nama = 'Tablet'"));
}

// Fourteen parameters in a fixed order that other tests index: 0 is var_nama and 4 is var_generik.
// By default the preparation is not a programme drug and has no programme key.
Params sediaanParams(const QString& nama, const QString& admin, const QString& program = QStringLiteral("0"),
                     const QString& programUuid = QString())
{
    return {{"var_nama", nama},
            {"var_jenis_uuid", jenisObat()},
            {"var_satuan_uuid", satuanTablet()},
            {"var_dosis", "10 tablet"},
            {"var_generik", "1"},
            {"var_program", program},
            {"var_program_uuid", programUuid},
            {"var_ketersediaan", "0"},
            {"var_narkotika", "0"},
            {"var_psikotropika", "0"},
            {"var_prioritas", "2"},
            {"var_klasifikasi", "1"},
            {"var_nusp", "9.99"},
            {"var_admin", admin}};
}

// A new user of the central pharmacy; parameter 2 is var_user_nip, and the role is pimpinan unless
// given.
Params userParams(const QString& nip, const QString& pass, const QString& admin, const QString& role = "pimpinan")
{
    return {{"var_user_unit", kUnitIF}, {"var_user_nip", nip},        {"var_user_nama", "Pengguna Uji Master"},
            {"var_user_pass", pass},    {"var_user_role_uuid", role}, {"var_admin", admin}};
}

int loginRows(const QString& nip, const QString& pass)
{
    // -1 when the login check cannot be opened, so a failed call is not taken for zero matching
    // users.
    const auto rs = open(kLoginCek, {{"var_user", nip}, {"var_pass", pass}});
    return rs ? rs->rowCount() : -1;
}

QString userKey(const QString& nip)
{
    // Found by user_nip_aktif; empty when no user holds the NIP.
    return q(QStringLiteral("SELECT user_uuid FROM master_user WHERE user_nip_aktif = '%1'").arg(nip));
}

} // namespace

class TestMaster : public QObject {
    Q_OBJECT

private slots:
    void lists_data()
    {
        // Each row gives the procedure, the name and value of its one parameter, the expected
        // columns in order, and the column whose name is used to filter.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("nameColumn");

        // The preparation list's columns, which lists() compares in exactly this order.
        QTest::newRow("sediaan") << calls::P_sediaan_tampildata.sql << "var_keyword"
                                 << ""
                                 << QStringList{"sed_uuid",
                                                "jenis_uuid",
                                                "satuan_uuid",
                                                "sed_generik",
                                                "sed_program",
                                                "sed_program_uuid",
                                                "sed_ketersediaan",
                                                "sed_narkotika",
                                                "sed_psikotropika",
                                                "sed_prioritas",
                                                "sed_klasifikasi",
                                                "sed_nama",
                                                "sed_jenis",
                                                "sed_satuan",
                                                "generik_formatted",
                                                "program_formatted",
                                                "program_nama",
                                                "ketersediaan_formatted",
                                                "narkotika_formatted",
                                                "psikotropika_formatted",
                                                "prioritas_formatted",
                                                "klasifikasi_formatted",
                                                "sed_nusp_formatted",
                                                "sed_komposisi",
                                                "sed_dosis"}
                                 << "sed_nama";
        QTest::newRow("zat") << calls::P_zat_tampildata.sql << "var_keyword"
                             << "" << QStringList{"zat_uuid", "zat_nama", "zat_keterangan"} << "zat_nama";
        QTest::newRow("jenis") << calls::P_jenis_tampildata.sql << "var_keyword"
                               << "" << QStringList{"jenis_uuid", "jenis_nama"} << "jenis_nama";
        // The funding sources take var_a instead of a keyword, so lists() skips the filtering part
        // for this row.
        QTest::newRow("sumberdana") << calls::P_sumberdana_tampildata.sql << "var_a"
                                    << "" << QStringList{"dana_uuid", "dana_nama"} << "dana_nama";
        QTest::newRow("pbf") << calls::P_pbf_tampildata.sql << "var_keyword"
                             << "" << QStringList{"pbf_uuid", "pbf_nama", "pbf_alamat", "pbf_telephone", "pbf_email"}
                             << "pbf_nama";
        QTest::newRow("principal") << calls::P_principal_tampildata.sql << "var_keyword"
                                   << ""
                                   << QStringList{"prcp_uuid", "prcp_nama", "prcp_alamat", "prcp_telephone",
                                                  "prcp_email"}
                                   << "prcp_nama";
        QTest::newRow("specimen") << calls::P_specimen_tampildata.sql << "var_keyword"
                                  << "" << QStringList{"spc_uuid", "spc_unit", "unit_nama",
                                                       "spc_nip",  "spc_nama", "spc_jabatan"}
                                  << "spc_nama";
        QTest::newRow("user") << calls::P_user_tampildata.sql << "var_keyword"
                              << "" << QStringList{"user_uuid",      "user_unit", "user_nip",    "user_nama",
                                                   "user_role_nama", "unit_nama", "user_status", "user_role_uuid"}
                              << "user_nama";
        QTest::newRow("role") << calls::P_role_tampildata.sql << "var_keyword"
                              << "" << QStringList{"role_uuid",          "role_fix",   "role_nama", "role_akses",
                                                   "role_fix_formatted", "created_at", "created_by"}
                              << "role_nama";
        QTest::newRow("unit")
            << calls::P_unit_tampildata.sql << "var_keyword"
            << ""
            << QStringList{"unit_uuid",       "unit_nama", "unit_alamat", "unit_telephone", "unit_jenis_formatted",
                           "unit_jenis_index"}
            << "unit_nama";
        // Sub-units are listed for their parent unit, here Bantarwangi.
        QTest::newRow("subunit") << calls::P_subunit_tampildata.sql << "var_unit" << kUnitBantar
                                 << QStringList{"unit_uuid", "unit_nama"} << "unit_nama";
        // The composition of the preparation with sed_index 6.
        QTest::newRow("komposisi") << calls::P_komposisi_tampildata.sql << "var_uuid"
                                   << q("SELECT sed_uuid FROM master_sediaan WHERE sed_index = 6")
                                   << QStringList{"komposisi_uuid", "zat_nama", "zat_keterangan"} << "zat_nama";
    }

    // Every list answers with its columns in order, lists every record for
    // an empty keyword (none of them deleted), and filters by a trimmed keyword.
    void lists()
    {
        QFETCH(QString, sql);
        QFETCH(QString, param);
        QFETCH(QString, value);
        QFETCH(QStringList, columns);
        QFETCH(QString, nameColumn);

        // The parameter's value as given: empty for keyword lists, so every record is returned.
        const auto all = open(sql, {{param, value}});
        QVERIFY(all);
        QCOMPARE(all->columnNames(), columns);
        QVERIFY(all->rowCount() > 0);
        for (int r = 0; r < all->rowCount(); ++r)
            QVERIFY(!all->value(r, columns.first()).isEmpty());
        if (param != QLatin1String("var_keyword"))
            return;

        // a keyword taken from the middle of the last row's name
        const QString name = all->value(all->rowCount() - 1, nameColumn);
        const QString word = name.mid(1, qMin(5, int(name.size()) - 1)).trimmed();
        const auto some = open(sql, {{param, word}});
        QVERIFY(some);
        QVERIFY(some->rowCount() >= 1);
        QVERIFY(some->rowCount() <= all->rowCount());
        // A keyword matching nothing gives zero rows but still the same columns.
        const auto none = open(sql, {{param, QStringLiteral("zzqx-tidak-ada")}});
        QVERIFY(none);
        QCOMPARE(none->rowCount(), 0);
        QCOMPARE(none->columnNames(), columns);
    }

    void listValues()
    {
        const auto units = open(calls::P_unit_tampildata.sql, {{"var_keyword", ""}});
        QVERIFY(units);
        // the central pharmacy first with index "2", sub-units not among the units
        QCOMPARE(units->value(0, "unit_uuid"), kUnitIF);
        // The central pharmacy comes first with index 2; every other unit has 0 or 1, and no
        // sub-unit, whose names begin with "Poli ", is among them.
        QCOMPARE(units->value(0, "unit_jenis_index"), QStringLiteral("2"));
        for (int r = 1; r < units->rowCount(); ++r) {
            QVERIFY(units->value(r, "unit_jenis_index") == "0" || units->value(r, "unit_jenis_index") == "1");
            QVERIFY(!units->value(r, "unit_nama").startsWith("Poli "));
        }
        const auto roles = open(calls::P_role_tampildata.sql, {{"var_keyword", ""}});
        QVERIFY(roles);
        // The first role is admin_farmasi, marked fixed.
        QCOMPARE(roles->value(0, "role_uuid"), QStringLiteral("admin_farmasi"));
        QCOMPARE(roles->value(0, "role_fix"), QStringLiteral("1"));
        // One known preparation from the demo data checks the raw and display values of programme,
        // priority and dose.
        const auto sed = open(calls::P_sediaan_tampildata.sql, {{"var_keyword", "Asam Folat"}});
        QVERIFY(sed);
        QCOMPARE(sed->rowCount(), 1);
        QCOMPARE(sed->value(0, "sed_program"), QStringLiteral("1"));
        QCOMPARE(sed->value(0, "program_nama"), QStringLiteral("Kesehatan Ibu dan Anak (KIA)"));
        QCOMPARE(sed->value(0, "sed_prioritas"), QStringLiteral("1"));
        QCOMPARE(sed->value(0, "prioritas_formatted"), QStringLiteral("Kategori B"));
        QCOMPARE(sed->value(0, "sed_dosis"), QStringLiteral("1000 tablet/botol"));
    }

    // No list nor check hands out a password, its hash or its salt.
    void noSecretsInLists()
    {
        // The user list with an empty keyword and the NIP check with an existing NIP; the
        // parameter name is chosen by whether the call text mentions nip.
        for (const auto& [sql, param] : QList<QPair<QString, QString>>{
                 {calls::P_user_tampildata.sql, ""}, {calls::P_user_nip_cek.sql, "198001012006041001"}}) {
            const auto rs = open(sql, {{sql.contains("nip") ? "var_nip" : "var_keyword", param}});
            QVERIFY(rs);
            QVERIFY(rs->rowCount() > 0);
            for (const QString& c : rs->columnNames()) {
                // No column may be named after a password, hash or salt, and no value may equal
                // the administrator's stored hash.
                QVERIFY2(!c.contains("pass") && !c.contains("hash") && !c.contains("salt"), qPrintable(c));
                for (int r = 0; r < rs->rowCount(); ++r) {
                    const QString v = rs->value(r, c);
                    QVERIFY(v != q("SELECT user_pass_hash FROM master_user WHERE user_uuid = '" + kAdmFarmasi + "'"));
                }
            }
        }
    }

    void refusedWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Params>("params");

        // Every row names a call the server must refuse: the caller's rights, unique names, bad
        // text, records in use, fixed roles and the central pharmacy.
        const QString jenis = calls::P_jenis_tambah.sql;
        // An unknown user, an empty admin and an inactive user are refused before any rights check
        // matters.
        QTest::newRow("unknown user") << jenis << Params{{"var_nama", "Jenis Uji"}, {"var_admin", kTakDikenal}};
        QTest::newRow("empty admin") << jenis << Params{{"var_nama", "Jenis Uji"}, {"var_admin", ""}};
        QTest::newRow("inactive user") << jenis << Params{{"var_nama", "Jenis Uji"}, {"var_admin", kNonaktif}};
        QTest::newRow("health centre adds a kind")
            << jenis << Params{{"var_nama", "Jenis Uji"}, {"var_admin", kAdmPkm}};
        QTest::newRow("health centre adds a user")
            << kUserTambah << userParams("199901012020011111", "Rahasia#123", kAdmPkm);
        QTest::newRow("monitoring role adds a unit") << calls::P_unit_tambah.sql
                                                     << Params{{"var_nama", "Unit Uji"},
                                                               {"var_alamat", "Jl. Uji"},
                                                               {"var_telephone", "12345"},
                                                               {"var_jenis", "e"},
                                                               {"var_admin", kPimpinan}};
        QTest::newRow("warehouse operator adds a role")
            << calls::P_role_tambah.sql
            << Params{{"var_nama", "Role Uji Gudang"}, {"var_akses", "--x"}, {"var_admin", kGudang}};
        QTest::newRow("warehouse operator toggles a user")
            << calls::P_user_ubah_status.sql << Params{{"var_user", kAdmPkm}, {"var_admin", kGudang}};
        QTest::newRow("health centre deletes a supplier")
            << calls::P_pbf_hapus.sql
            << Params{{"var_uuid", q("SELECT pbf_uuid FROM master_pbf LIMIT 1")}, {"var_admin", kAdmPkm}};
        // "obat " differs from the existing kind Obat only by case and a trailing blank, and must
        // still count as a duplicate.
        QTest::newRow("duplicate kind") << jenis << Params{{"var_nama", "obat "}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("blank kind") << jenis << Params{{"var_nama", "   "}, {"var_admin", kAdmFarmasi}};
        // Names with a right-to-left override, a NUL or a line break are refused.
        QTest::newRow("name with a right-to-left override")
            << jenis
            << Params{{"var_nama", QStringLiteral("Jenis Uji") + QChar(0x202E) + "gpj"}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("name with a NUL") << jenis
                                         << Params{{"var_nama", QStringLiteral("Jenis Uji") + QChar(0) + "x"},
                                                   {"var_admin", kAdmFarmasi}};
        QTest::newRow("name with a line break")
            << jenis << Params{{"var_nama", QStringLiteral("Jenis\nUji")}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("duplicate preparation")
            << kSediaanTambah << sediaanParams("Amoksisilin 500 mg Tablet", kAdmFarmasi);
        QTest::newRow("programme drug without programme")
            << kSediaanTambah << sediaanParams("Sediaan Uji Program", kAdmFarmasi, "1", "");
        // Built by a lambda so the one out-of-range value, "7" for var_generik at index 4, can be
        // set on otherwise valid parameters.
        QTest::newRow("flag out of range") << kSediaanTambah << [] {
            Params p = sediaanParams("Sediaan Uji Bendera", kAdmFarmasi);
            p[4].second = "7";
            return p;
        }();
        QTest::newRow("duplicate NIP") << kUserTambah << userParams("198502022010012002", "Rahasia#123", kAdmFarmasi);
        // Seventeen digits, one fewer than the NIPs used elsewhere.
        QTest::newRow("NIP of 17 digits") << kUserTambah << userParams("19990101202001111", "Rahasia#123", kAdmFarmasi);
        QTest::newRow("short password") << kUserTambah << userParams("199901012020011111", "pendek", kAdmFarmasi);
        QTest::newRow("unknown role") << kUserTambah
                                      << userParams("199901012020011111", "Rahasia#123", kAdmFarmasi, "tidak_ada");
        // admin_puskesmas and admin_farmasi are fixed roles: neither may be changed or deleted,
        // and pimpinan is still held by users.
        QTest::newRow("change fixed role") << calls::P_role_ubah.sql
                                           << Params{{"var_uuid", "admin_puskesmas"},
                                                     {"var_nama", "Admin Puskesmas"},
                                                     {"var_akses", "x"},
                                                     {"var_admin", kAdmFarmasi}};
        QTest::newRow("delete fixed role")
            << calls::P_role_hapus.sql << Params{{"var_uuid", "admin_farmasi"}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("delete role in use")
            << calls::P_role_hapus.sql << Params{{"var_uuid", "pimpinan"}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("role mask with other letters")
            << calls::P_role_tambah.sql
            << Params{{"var_nama", "Role Uji Huruf"}, {"var_akses", "xX-"}, {"var_admin", kAdmFarmasi}};
        // The central pharmacy may not be changed, renamed through the sub-unit call, deleted or
        // joined by a second one.
        QTest::newRow("change central pharmacy")
            << calls::P_unit_ubah.sql << Params{{"var_uuid", kUnitIF},      {"var_nama", "Instalasi Farmasi"},
                                                {"var_alamat", "Jl. Baru"}, {"var_telephone", "12345"},
                                                {"var_jenis", "i"},         {"var_admin", kAdmFarmasi}};
        QTest::newRow("rename central pharmacy as a sub-unit")
            << calls::P_subunit_ubah.sql
            << Params{{"var_unit_nama", "Gudang"}, {"var_unit_uuid", kUnitIF}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("delete central pharmacy")
            << calls::P_unit_hapus.sql << Params{{"var_uuid", kUnitIF}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("second central pharmacy") << calls::P_unit_tambah.sql
                                                 << Params{{"var_nama", "Farmasi Kedua"},
                                                           {"var_alamat", "Jl. Uji"},
                                                           {"var_telephone", "12345"},
                                                           {"var_jenis", "p"},
                                                           {"var_admin", kAdmFarmasi}};
        // Cikarangsa still has users, Obat still has preparations, and the ingredient is taken
        // from an existing composition.
        QTest::newRow("delete unit with users")
            << calls::P_unit_hapus.sql << Params{{"var_uuid", kUnitCikar}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("delete kind of preparations")
            << calls::P_jenis_hapus.sql << Params{{"var_uuid", jenisObat()}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("delete ingredient of a preparation")
            << calls::P_zat_hapus.sql
            << Params{{"var_uuid", q("SELECT zat_uuid FROM sediaan_komposisi LIMIT 1")}, {"var_admin", kAdmFarmasi}};
        QTest::newRow("duplicate sub-unit") << calls::P_subunit_tambah.sql
                                            << Params{{"var_unit_atas", kUnitBantar},
                                                      {"var_unit_nama", "poli umum pkm bantarwangi"},
                                                      {"var_admin", kAdmFarmasi}};
        // The parent given is itself a sub-unit, and sub-units may not nest.
        QTest::newRow("sub-unit under a sub-unit")
            << calls::P_subunit_tambah.sql
            << Params{{"var_unit_atas",
                       q("SELECT unit_uuid FROM master_unit WHERE unit_nama = 'Poli Gigi PKM Bantarwangi'")},
                      {"var_unit_nama", "Kursi 1"},
                      {"var_admin", kAdmFarmasi}};
        QTest::newRow("change unknown supplier")
            << calls::P_pbf_ubah.sql << Params{{"var_uuid", "tidak-ada"}, {"var_nama", "PT Tidak Ada Sama Sekali"},
                                               {"var_alamat", ""},        {"var_telefon", ""},
                                               {"var_email", ""},         {"var_admin", kAdmFarmasi}};
    }

    // Each refusal is an error of the call and changes nothing.
    void refusedWrites()
    {
        QFETCH(QString, sql);
        QFETCH(Params, params);
        // The fingerprint must not be empty, or an unreadable state would compare equal to itself.
        const QString before = fingerprint();
        QVERIFY(!before.isEmpty());
        const Outcome o = call(sql, params);
        // Refused means the call failed and the data layer reported an error text.
        QVERIFY2(!o.ok, "the call was accepted");
        QVERIFY(!o.error.isEmpty());
        QCOMPARE(fingerprint(), before);
    }

    // Nobody locks the administrators out: not themselves, and not the last
    // active "admin_farmasi", whoever acts. A user manager of another role
    // (menu position 14 only) shows the second rule; a second administrator
    // makes the same change acceptable.
    void selfLockout_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Params>("params");
        // A fragment of the refusal message; an empty value means the call must be accepted.
        QTest::addColumn<QString>("refusal"); // empty: accepted
        // Whether the second administrator, always inserted, is active.
        QTest::addColumn<bool>("secondAdmin");
        const QString ubah = kUserUbahNopass;
        // Keeps the administrator's own unit, NIP and name, changing only the role; admin says who
        // acts.
        auto moveAdmin = [](const QString& role, const QString& admin) {
            return Params{{"var_user_uuid", kAdmFarmasi},         {"var_user_unit", kUnitIF},
                          {"var_user_nip", "198001012006041001"}, {"var_user_nama", "Apt. Ratna Wulandari, S.Farm."},
                          {"var_user_role_uuid", role},           {"var_admin", admin}};
        };
        const Params self = {{"var_user", kAdmFarmasi}, {"var_admin", kAdmFarmasi}};
        const Params selfDel = {{"var_uuid", kAdmFarmasi}, {"var_admin", kAdmFarmasi}};
        const Params byManager = {{"var_user", kAdmFarmasi}, {"var_admin", kPengelola}};
        const Params delByManager = {{"var_uuid", kAdmFarmasi}, {"var_admin", kPengelola}};
        // Refused even with a second active administrator: nobody deactivates or deletes their own
        // account.
        QTest::newRow("administrator deactivates self")
            << calls::P_user_ubah_status.sql << self << "tidak bisa dinonaktifkan" << true;
        QTest::newRow("administrator deletes self")
            << calls::P_user_hapus.sql << selfDel << "tidak bisa dihapus" << true;
        // Done by the user manager while the second administrator is inactive, so the target is
        // the last active administrator.
        QTest::newRow("last administrator deactivated")
            << calls::P_user_ubah_status.sql << byManager << "aktif terakhir" << false;
        QTest::newRow("last administrator deleted")
            << calls::P_user_hapus.sql << delByManager << "aktif terakhir" << false;
        QTest::newRow("last administrator moves self to another role")
            << ubah << moveAdmin("pimpinan", kAdmFarmasi) << "aktif terakhir" << false;
        QTest::newRow("last administrator moved by a user manager")
            << ubah << moveAdmin("pimpinan", kPengelola) << "aktif terakhir" << false;
        // Keeping the same role passes even for the last administrator.
        QTest::newRow("last administrator keeps the role")
            << ubah << moveAdmin("admin_farmasi", kAdmFarmasi) << "" << false;
        // The same deactivation as before passes once a second administrator is active.
        QTest::newRow("administrator deactivated while another is active")
            << calls::P_user_ubah_status.sql << byManager << "" << true;
    }
    void selfLockout()
    {
        QFETCH(QString, sql);
        QFETCH(Params, params);
        QFETCH(QString, refusal);
        QFETCH(bool, secondAdmin);
        // The user manager's role and both users are inserted for each row. INSERT IGNORE lets the
        // role already exist, but the users' keys must be free, which the cleanup below ensures.
        QVERIFY(srv().sql(
            QStringLiteral(
                "INSERT IGNORE INTO master_role (role_uuid, role_nama, role_akses) VALUES"
                " ('pengelola_user', 'Pengelola User Uji', '-------------x');"
                "INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
                " user_pass_salt, user_pass_hash)"
                " VALUES ('%1', '%2', '199912312020011999', 'Pengelola Uji', 'pengelola_user', 1, '', ''),"
                "        ('%3', '%2', '199912312020011998', 'Admin Kedua Uji', 'admin_farmasi', %4, '', '');")
                .arg(kPengelola, kUnitIF, kAdminKedua, secondAdmin ? "1" : "0")));
        // The administrator's role, status and deletion stamp, compared before and after each
        // refusal.
        const QString row =
            QStringLiteral(
                "SELECT CONCAT_WS('|', user_role_uuid, user_status, COALESCE(user_deleted_at, '')) FROM master_user"
                " WHERE user_uuid = '%1'")
                .arg(kAdmFarmasi);
        const QString before = q(row);
        const Outcome o = call(sql, params);
        if (refusal.isEmpty()) {
            QVERIFY2(o.ok, qPrintable(o.error));
        } else {
            QVERIFY2(!o.ok, "the call was accepted");
            QVERIFY2(o.error.contains(refusal), qPrintable(o.error));
            QCOMPARE(q(row), before);
        }
        // Puts the administrator back to active, undeleted and admin_farmasi, since accepted rows
        // change it, and removes the two users and the role so the next row can insert them again.
        QVERIFY(srv().sql(QStringLiteral("UPDATE master_user SET user_status = 1, user_deleted_at = NULL,"
                                         " user_role_uuid = 'admin_farmasi' WHERE user_uuid = '%1';"
                                         "DELETE FROM master_user WHERE user_uuid IN ('%2', '%3');"
                                         "DELETE FROM master_role WHERE role_uuid = 'pengelola_user';")
                              .arg(kAdmFarmasi, kPengelola, kAdminKedua)));
    }

    // Records that movements use are not deleted (not even stamped).
    void deleteRefusedWhileUsed()
    {
        // A supplier, principal, funding source and unit are inserted and then used by one
        // transaction line together with the preparation sed_index 2, so each of the five records
        // is in use.
        const QString sed = q("SELECT sed_uuid FROM master_sediaan WHERE sed_index = 2");
        QVERIFY(srv().sql(
            QStringLiteral(
                "INSERT INTO master_pbf (pbf_uuid, pbf_nama) VALUES ('f1000000-0000-4000-8000-000000000001', 'PBF Uji "
                "Dipakai');"
                "INSERT INTO master_principal (prcp_uuid, prcp_nama) VALUES ('f1000000-0000-4000-8000-000000000002', "
                "'Principal Uji Dipakai');"
                "INSERT INTO master_sumberdana (dana_uuid, dana_nama) VALUES ('f1000000-0000-4000-8000-000000000003', "
                "'Dana Uji Dipakai');"
                "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES "
                "('f1000000-0000-4000-8000-000000000004', 'Unit Uji Dipakai', 'e');"
                "INSERT INTO transaksi_master (trans_uuid, trans_jenis, trans_unit, trans_unit_tujuan, trans_date, "
                "trans_no)"
                " VALUES ('f1000000-0000-4000-8000-000000000005', 'alokasi_keluar', '%1', "
                "'f1000000-0000-4000-8000-000000000004', NOW(), 'UJI-MASTER-1');"
                "INSERT INTO transaksi_detail (trans_uuid, sed_uuid, sed_sumberdana, pbf_uuid, prcp_uuid, sed_qty)"
                " VALUES ('f1000000-0000-4000-8000-000000000005', '%2', 'f1000000-0000-4000-8000-000000000003',"
                "         'f1000000-0000-4000-8000-000000000001', 'f1000000-0000-4000-8000-000000000002', 5);")
                .arg(kUnitIF, sed)));
        const QList<QPair<const Proc*, QString>> cases = {
            {&calls::P_sediaan_hapus, sed},
            {&calls::P_pbf_hapus, "f1000000-0000-4000-8000-000000000001"},
            {&calls::P_principal_hapus, "f1000000-0000-4000-8000-000000000002"},
            {&calls::P_sumberdana_hapus, "f1000000-0000-4000-8000-000000000003"},
            {&calls::P_unit_hapus, "f1000000-0000-4000-8000-000000000004"},
        };
        // Each deletion is refused and the fingerprint, deletion stamps included, stays the same.
        for (const auto& [proc, key] : cases) {
            const QString before = fingerprint();
            const Outcome o = call(proc->sql, {{"var_uuid", key}, {"var_admin", kAdmFarmasi}});
            QVERIFY2(!o.ok, qPrintable(proc->name()));
            QCOMPARE(fingerprint(), before);
        }
        // Deleting the transaction header is expected to free the four inserted records.
        QVERIFY(srv().sql(
            QStringLiteral("DELETE FROM transaksi_master WHERE trans_uuid = 'f1000000-0000-4000-8000-000000000005';")));
        // free again: the same deletions now pass
        for (const auto& [proc, key] : cases) {
            // The preparation is skipped so the demo catalogue keeps it.
            if (proc == &calls::P_sediaan_hapus)
                continue; // the demo catalogue keeps its preparation
            QVERIFY2(call(proc->sql, {{"var_uuid", key}, {"var_admin", kAdmFarmasi}}).ok, qPrintable(proc->name()));
        }
    }

    // Add, find in the list, change, delete: who and when are recorded; a
    // deleted name is free again.
    void lifecycleRecordsWhoAndWhen()
    {
        const QString pbfTambah = calls::P_pbf_tambah.sql;
        // The name has blanks on both ends, and the list below shows it trimmed.
        const Params p{{"var_nama", "  PT Uji Siklus Hidup  "},
                       {"var_alamat", "Jl. Siklus No. 1"},
                       {"var_telefon", "0265-000111"},
                       {"var_email", "uji@siklus.co.id"},
                       {"var_admin", kGudang}};
        // Added by the warehouse operator, whose rights cover this entry, so pbf_created_by must
        // name that user.
        QVERIFY(call(pbfTambah, p).ok);
        // The lower-case keyword finds the capitalised name.
        const auto listed = open(calls::P_pbf_tampildata.sql, {{"var_keyword", "siklus hidup"}});
        QVERIFY(listed);
        QCOMPARE(listed->rowCount(), 1);
        QCOMPARE(listed->value(0, "pbf_nama"), QStringLiteral("PT Uji Siklus Hidup"));
        const QString key = listed->value(0, "pbf_uuid");
        QCOMPARE(q("SELECT pbf_created_by FROM master_pbf WHERE pbf_uuid = '" + key + "'"), kGudang);

        QVERIFY(call(calls::P_pbf_ubah.sql, {{"var_uuid", key},
                                             {"var_nama", "PT Uji Siklus Hidup"},
                                             {"var_alamat", "Jl. Siklus No. 2"},
                                             {"var_telefon", "0265-000111"},
                                             {"var_email", "uji@siklus.co.id"},
                                             {"var_admin", kAdmFarmasi}})
                    .ok);
        // The last field is 1 when pbf_updated_at falls within the last minute.
        QCOMPARE(q("SELECT CONCAT(pbf_alamat, '|', pbf_updated_by, '|', pbf_updated_at > NOW() - INTERVAL 1 MINUTE)"
                   " FROM master_pbf WHERE pbf_uuid = '"
                   + key + "'"),
                 "Jl. Siklus No. 2|" + kAdmFarmasi + "|1");

        // The deletion stamps pbf_deleted_by and removes the supplier from the list.
        QVERIFY(call(calls::P_pbf_hapus.sql, {{"var_uuid", key}, {"var_admin", kAdmFarmasi}}).ok);
        QCOMPARE(q("SELECT pbf_deleted_by FROM master_pbf WHERE pbf_uuid = '" + key + "'"), kAdmFarmasi);
        QCOMPARE(open(calls::P_pbf_tampildata.sql, {{"var_keyword", "siklus hidup"}})->rowCount(), 0);
        // deleting twice is an error; the name may be used again
        QVERIFY(!call(calls::P_pbf_hapus.sql, {{"var_uuid", key}, {"var_admin", kAdmFarmasi}}).ok);
        // The same parameters are accepted again, so a deleted name is free for a new record.
        QVERIFY(call(pbfTambah, p).ok);
    }

    // A preparation: stored as sent, programme key only for a programme drug,
    // changed under its own name, refused under another's.
    void preparationSaveAndChange()
    {
        const QString program = q("SELECT program_uuid FROM master_program WHERE program_nama = 'Malaria'");
        // A programme drug with the Malaria programme's key.
        QVERIFY(call(kSediaanTambah, sediaanParams("Sediaan Uji Malaria 10 mg", kAdmFarmasi, "1", program)).ok);
        auto rs = open(calls::P_sediaan_tampildata.sql, {{"var_keyword", "Sediaan Uji Malaria"}});
        QVERIFY(rs && rs->rowCount() == 1);
        const QString key = rs->value(0, "sed_uuid");
        QCOMPARE(rs->value(0, "sed_program_uuid"), program);
        QCOMPARE(rs->value(0, "sed_prioritas"), QStringLiteral("2"));
        // var_klasifikasi "1" from sediaanParams shows as Essensial.
        QCOMPARE(rs->value(0, "klasifikasi_formatted"), QStringLiteral("Essensial"));

        // The key is still sent, but with the programme flag "0" the server must store none.
        Params change = sediaanParams("Sediaan Uji Malaria 10 mg", kAdmFarmasi, "0", program);
        // The preparation's own key is appended; parameters are bound by name, so its position
        // does not matter.
        change.append(qMakePair(QStringLiteral("var_sed_uuid"), key));
        QVERIFY(call(kSediaanUbah, change).ok);
        rs = open(calls::P_sediaan_tampildata.sql, {{"var_keyword", "Sediaan Uji Malaria"}});
        QCOMPARE(rs->value(0, "sed_program"), QStringLiteral("0"));
        QCOMPARE(rs->value(0, "sed_program_uuid"), QString()); // no programme kept for a non-programme drug

        const QString before = fingerprint();
        // Renaming to another preparation's existing name must be refused without changes.
        change[0].second = "Amlodipin 5 mg Tablet";
        QVERIFY(!call(kSediaanUbah, change).ok);
        QCOMPARE(fingerprint(), before);
    }

    // Sub-unit names repeat only under different units.
    void subUnitNames()
    {
        const QString cek = calls::P_subunit_cek_jumlah.sql;
        const QString tambah = calls::P_subunit_tambah.sql;
        // The check counts a name only under the parent given: Poli Gigi PKM Bantarwangi exists
        // under Bantarwangi and not under Cikarangsa.
        QCOMPARE(
            open(cek, {{"var_unit_atas", kUnitBantar}, {"var_unit_nama", "Poli Gigi PKM Bantarwangi"}})->rowCount(), 1);
        QCOMPARE(open(cek, {{"var_unit_atas", kUnitCikar}, {"var_unit_nama", "Poli Gigi PKM Bantarwangi"}})->rowCount(),
                 0);
        // The same name may be added under two parents, but not twice under one.
        QVERIFY(call(tambah,
                     {{"var_unit_atas", kUnitCikar}, {"var_unit_nama", "Ruang Farmasi"}, {"var_admin", kAdmFarmasi}})
                    .ok);
        QVERIFY(call(tambah,
                     {{"var_unit_atas", kUnitBantar}, {"var_unit_nama", "Ruang Farmasi"}, {"var_admin", kAdmFarmasi}})
                    .ok);
        QVERIFY(!call(tambah,
                      {{"var_unit_atas", kUnitBantar}, {"var_unit_nama", "Ruang Farmasi"}, {"var_admin", kAdmFarmasi}})
                     .ok);
        QCOMPARE(open(cek, {{"var_unit_atas", kUnitBantar}, {"var_unit_nama", "Ruang Farmasi"}})->rowCount(), 1);
        const QString sub = q("SELECT unit_uuid FROM master_unit WHERE unit_induk = '" + kUnitCikar
                              + "' AND unit_nama = 'Ruang Farmasi'");
        // The new sub-unit under Cikarangsa has unit_jenis i and names the administrator as its
        // creator.
        QCOMPARE(q("SELECT CONCAT(unit_jenis, unit_created_by) FROM master_unit WHERE unit_uuid = '" + sub + "'"),
                 "i" + kAdmFarmasi);
        // renaming onto a sibling's name is refused; onto its own name passes
        const QString ubah = calls::P_subunit_ubah.sql;
        // Renaming to a sibling's name is refused; keeping its own name passes, so the check
        // leaves the unit itself out.
        QVERIFY(
            !call(ubah,
                  {{"var_unit_nama", "Poli KIA PKM Cikarangsa"}, {"var_unit_uuid", sub}, {"var_admin", kAdmFarmasi}})
                 .ok);
        QVERIFY(
            call(ubah, {{"var_unit_nama", "Ruang Farmasi"}, {"var_unit_uuid", sub}, {"var_admin", kAdmFarmasi}}).ok);
        // The sub-unit is removed with the unit deletion call.
        QVERIFY(call(calls::P_unit_hapus.sql, {{"var_uuid", sub}, {"var_admin", kAdmFarmasi}}).ok);
    }

    // user_nip_cek names the holder, so a change that keeps the NIP can pass;
    // passwords set by an administrator are salted and hashed; changing
    // without a password keeps it, with one replaces it.
    void usersAndPasswords()
    {
        const QString nip = "199905052021011005";
        const QString pass = "Mula#2024x";
        QVERIFY(call(kUserTambah, userParams(nip, pass, kAdmFarmasi)).ok);
        const QString key = userKey(nip);
        QVERIFY(!key.isEmpty());
        // The check returns only the holder's key, so the client can tell its own NIP from another
        // user's.
        auto holder = open(calls::P_user_nip_cek.sql, {{"var_nip", nip}});
        QVERIFY(holder);
        QCOMPARE(holder->columnNames(), QStringList{"user_uuid"});
        QCOMPARE(holder->rowCount(), 1);
        QCOMPARE(holder->value(0, "user_uuid"), key);
        QCOMPARE(open(calls::P_user_nip_cek.sql, {{"var_nip", "199905052021011999"}})->rowCount(), 0);

        // Salt, hash and creator as one text; the password itself must not appear in it.
        const QString stored =
            q("SELECT CONCAT(user_pass_salt, '|', user_pass_hash, '|', user_created_by) FROM master_user"
              " WHERE user_uuid = '"
              + key + "'");
        QVERIFY(!stored.contains(pass));
        // A 32-character salt and a 64-character hash.
        QCOMPARE(stored.section('|', 0, 0).size(), 32);
        QCOMPARE(stored.section('|', 1, 1).size(), 64);
        QCOMPARE(stored.section('|', 2, 2), kAdmFarmasi);
        QCOMPARE(loginRows(nip, pass), 1);

        Params nopass{{"var_user_uuid", key},
                      {"var_user_unit", kUnitBantar},
                      {"var_user_nip", nip},
                      {"var_user_nama", "Pengguna Uji Diubah"},
                      {"var_user_role_uuid", "admin_puskesmas"},
                      {"var_admin", kAdmFarmasi}};
        // Changing without a password keeps salt, hash and creator exactly, and the old password
        // still logs in.
        QVERIFY(call(kUserUbahNopass, nopass).ok);
        QCOMPARE(q("SELECT CONCAT(user_pass_salt, '|', user_pass_hash, '|', user_created_by) FROM master_user"
                   " WHERE user_uuid = '"
                   + key + "'"),
                 stored);
        QCOMPARE(loginRows(nip, pass), 1);
        // Unit, role and updated_by did change.
        QCOMPARE(q("SELECT CONCAT(user_unit, user_role_uuid, user_updated_by) FROM master_user WHERE user_uuid = '"
                   + key + "'"),
                 kUnitBantar + "admin_puskesmas" + kAdmFarmasi);

        Params withPass = nopass;
        // The same change with var_user_pass replaces the password: the old one no longer logs in,
        // the new one does, and the salt is new.
        withPass.append(qMakePair(QStringLiteral("var_user_pass"), QStringLiteral("Baru#2024xy")));
        QVERIFY(call(kUserUbah, withPass).ok);
        QCOMPARE(loginRows(nip, pass), 0);
        QCOMPARE(loginRows(nip, "Baru#2024xy"), 1);
        QVERIFY(q("SELECT user_pass_salt FROM master_user WHERE user_uuid = '" + key + "'")
                != stored.section('|', 0, 0));

        // taking another user's NIP is refused
        Params steal = nopass;
        // Index 2 is var_user_nip; the NIP of an existing user.
        steal[2].second = "198502022010012002";
        const QString before = fingerprint();
        QVERIFY(!call(kUserUbahNopass, steal).ok);
        QCOMPARE(fingerprint(), before);

        // a health centre may keep its signing officials (its role shows that entry)
        QVERIFY(call(calls::P_specimen_tambah.sql, {{"var_unit", kUnitBantar},
                                                    {"var_nip", "197001012000011001"},
                                                    {"var_nama", "Pejabat Uji"},
                                                    {"var_jabatan", "Kepala Tata Usaha"},
                                                    {"var_admin", kAdmPkm}})
                    .ok);

        // the status toggles, and an inactive user cannot log in
        const QString toggle = calls::P_user_ubah_status.sql;
        // Each toggle flips the status: the first blocks the login, the second restores it.
        QVERIFY(call(toggle, {{"var_user", key}, {"var_admin", kAdmFarmasi}}).ok);
        QCOMPARE(loginRows(nip, "Baru#2024xy"), 0);
        QVERIFY(call(toggle, {{"var_user", key}, {"var_admin", kAdmFarmasi}}).ok);
        QCOMPARE(loginRows(nip, "Baru#2024xy"), 1);

        // After deletion the login fails and the NIP check finds no holder.
        QVERIFY(call(calls::P_user_hapus.sql, {{"var_uuid", key}, {"var_admin", kAdmFarmasi}}).ok);
        QCOMPARE(loginRows(nip, "Baru#2024xy"), 0);
        QCOMPARE(open(calls::P_user_nip_cek.sql, {{"var_nip", nip}})->rowCount(), 0);
    }

    // A new user without a password cannot log in, not even with an empty one.
    void userWithoutPasswordCannotLogIn()
    {
        const QString nip = "199906062021011006";
        // An empty password is accepted when the user is added.
        QVERIFY(call(kUserTambah, userParams(nip, "", kAdmFarmasi)).ok);
        // Neither an empty password nor a string of zeros logs in.
        QCOMPARE(loginRows(nip, ""), 0);
        QCOMPARE(loginRows(nip, "00000000"), 0);
        QVERIFY(call(calls::P_user_hapus.sql, {{"var_uuid", userKey(nip)}, {"var_admin", kAdmFarmasi}}).ok);
    }

    // A custom role: added with a mask, changed, deleted once nobody has it.
    void customRole()
    {
        // Fifty-five characters with x at position 49 only.
        const QString mask = QString(48, '-') + "x" + QString(6, '-');
        QVERIFY(call(calls::P_role_tambah.sql,
                     {{"var_nama", "Pemantau Laporan"}, {"var_akses", mask}, {"var_admin", kAdmFarmasi}})
                    .ok);
        const auto rs = open(calls::P_role_tampildata.sql, {{"var_keyword", "Pemantau"}});
        QVERIFY(rs && rs->rowCount() == 1);
        QCOMPARE(rs->value(0, "role_akses"), mask);
        QCOMPARE(rs->value(0, "role_fix"), QStringLiteral("0"));
        // created_by shows the creating user's name rather than the key.
        QCOMPARE(rs->value(0, "created_by"), QStringLiteral("Apt. Ratna Wulandari, S.Farm."));
        const QString key = rs->value(0, "role_uuid");
        // The mask is replaced by 55 dashes and stored as sent.
        QVERIFY(call(calls::P_role_ubah.sql, {{"var_uuid", key},
                                              {"var_nama", "Pemantau Laporan"},
                                              {"var_akses", QString(55, '-')},
                                              {"var_admin", kAdmFarmasi}})
                    .ok);
        QCOMPARE(q("SELECT role_akses FROM master_role WHERE role_uuid = '" + key + "'"), QString(55, '-'));
        // Deletion passes because no user holds the role.
        QVERIFY(call(calls::P_role_hapus.sql, {{"var_uuid", key}, {"var_admin", kAdmFarmasi}}).ok);
    }

    // The application account runs the master procedures but not their helpers.
    void helpersAreNotCallable()
    {
        // The placeholders are named, so :a and :b may each fill several positions.
        for (const QString& sql : {QStringLiteral("CALL `master_cek_admin`(:a, :b) "),
                                   QStringLiteral("CALL `user_ubah_data`(:a, :b, :b, :b, :b, :b, :a) ")}) {
            ScriptedMessages msg;
            SqlTdm dm(srv().settings(), &msg);
            QVERIFY(!dm.exec(sql, {{"a", kAdmFarmasi}, {"b", "1"}}));
            // The error must be a permission error, not a complaint about the arguments.
            QVERIFY2(dm.lastError().contains("denied", Qt::CaseInsensitive), qPrintable(dm.lastError()));
        }
    }
};

QTEST_GUILESS_MAIN(TestMaster)
#include "tst_master.moc"
