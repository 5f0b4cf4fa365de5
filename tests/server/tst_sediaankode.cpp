// Codes on preparations as the client calls them: attaching a pack's GTIN or
// authorisation number, finding the preparation by it, taking it off; a code
// names one preparation, and only the central pharmacy's catalogue keepers
// change codes.

#include "data/Tdm.h"
#include "data/calls/Laporan.h"
#include "data/calls/SediaanKode.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using support::q;

namespace {

const QString kAdmFarmasi = u"b0000000-0000-4000-8000-000000000001"_s; // admin_farmasi at the central pharmacy
const QString kAdmPkm = u"b0000000-0000-4000-8000-000000000002"_s;     // admin_puskesmas
const QString kPkmPenuh = u"b0000000-0000-4000-8000-0000000000c1"_s;   // fixture: every right, at a health centre
const QString kUnitBantar = u"a0000000-0000-4000-8000-000000000002"_s;

QString sediaan(const QString& nama)
{
    return q(u"SELECT sed_uuid FROM master_sediaan WHERE sed_nama = '%1'"_s.arg(nama));
}

// The server's refusal, or empty when the call went through.
QString run(const calls::Call& call)
{
    ScriptedMessages msg;
    Tdm dm(TestServer::instance().settings(), &msg);
    return dm.exec(call) ? QString() : dm.serverReason();
}

// sed_nama of the preparation carrying the code, "" when none does.
QString found(const QString& kode)
{
    ScriptedMessages msg;
    Tdm dm(TestServer::instance().settings(), &msg);
    const auto rs = dm.open(calls::sediaan_cari_kode(kode));
    if (!rs)
        return u"<gagal>"_s;
    if (rs->rowCount() > 1)
        return u"<lebih dari satu>"_s;
    return rs->rowCount() ? rs->value(0, u"sed_nama"_s) : QString();
}

int codes()
{
    return q(u"SELECT COUNT(*) FROM sediaan_kode"_s).toInt();
}

} // namespace

class TestSediaanKode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        q(u"INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
          " user_pass_salt, user_pass_hash) VALUES ('%1', '%2', '199001012015011099', 'Uji Kode PKM',"
          " 'admin_farmasi', 1, REPEAT('0', 32), REPEAT('0', 64))"_s.arg(kPkmPenuh, kUnitBantar));
    }

    // Attach (a 13-digit EAN is kept as its GTIN-14), find by either form,
    // attach again (nothing changes), take off, no longer found.
    void attachFindDetach()
    {
        const QString alopurinol = sediaan(u"Alopurinol 100 mg Tablet"_s);
        QCOMPARE(found(u"08999091000063"_s), QString());
        const int before = codes();
        QCOMPARE(run(calls::sediaan_kode_tambah(alopurinol, u"8999091000063"_s, kAdmFarmasi)), QString());
        QCOMPARE(found(u"08999091000063"_s), u"Alopurinol 100 mg Tablet"_s);
        QCOMPARE(found(u" 8999091000063 "_s), u"Alopurinol 100 mg Tablet"_s);
        QCOMPARE(run(calls::sediaan_kode_tambah(alopurinol, u"08999091000063"_s, kAdmFarmasi)), QString());
        QCOMPARE(codes(), before + 1);
        QCOMPARE(q(u"SELECT CONCAT(kode_jenis, ' ', kode_created_by) FROM sediaan_kode"
                   " WHERE kode_kode = '08999091000063'"_s),
                 u"gtin "_s + kAdmFarmasi);

        // An authorisation number as a second code of the same preparation.
        QCOMPARE(run(calls::sediaan_kode_tambah(alopurinol, u"gkl9900000001a1"_s, kAdmFarmasi)), QString());
        QCOMPARE(found(u"GKL9900000001A1"_s), u"Alopurinol 100 mg Tablet"_s);

        QCOMPARE(run(calls::sediaan_kode_hapus(u"08999091000063"_s, kAdmFarmasi)), QString());
        QCOMPARE(run(calls::sediaan_kode_hapus(u"GKL9900000001A1"_s, kAdmFarmasi)), QString());
        QCOMPARE(found(u"08999091000063"_s), QString());
        QCOMPARE(codes(), before);
        QCOMPARE(run(calls::sediaan_kode_hapus(u"08999091000063"_s, kAdmFarmasi)), u"Data tidak ditemukan!"_s);
    }

    // The demo packs are found; a deleted preparation's code finds nothing.
    void demoCodes()
    {
        QCOMPARE(found(u"08999091000025"_s), u"Parasetamol 500 mg Tablet"_s);
        QCOMPARE(found(u"GKL0000000025A1"_s), u"Parasetamol 500 mg Tablet"_s);
        QCOMPARE(found(u"unknown"_s), QString());
    }

    // The labels carry the preparation's GTIN: one shelf label per batch on
    // hand, the earliest expiry first; none for a preparation without one.
    void labelsCarryTheGtin()
    {
        const QString unitIF = u"a0000000-0000-4000-8000-000000000001"_s;
        ScriptedMessages msg;
        Tdm dm(TestServer::instance().settings(), &msg);
        const auto rak = dm.open(calls::labelrak_cetak(sediaan(u"Parasetamol 500 mg Tablet"_s), unitIF, kAdmFarmasi));
        QVERIFY(rak);
        QCOMPARE(
            QString::number(rak->rowCount()),
            q(u"SELECT COUNT(DISTINCT s.sed_batch, s.sed_ed) FROM stok_saldo s JOIN master_sediaan m USING (sed_uuid)"
              " WHERE m.sed_nama = 'Parasetamol 500 mg Tablet' AND s.stok_unit = '%1' AND s.stok_qty > 0"_s.arg(
                  unitIF)));
        QVERIFY(rak->rowCount() > 1);
        for (int r = 0; r < rak->rowCount(); ++r) {
            QCOMPARE(rak->value(r, u"sed_gtin"_s), u"08999091000025"_s);
            QVERIFY(rak->value(r, u"jumlah_stok"_s).toInt() > 0);
            if (r > 0)
                QVERIFY(rak->value(r - 1, u"sed_ed_iso"_s) <= rak->value(r, u"sed_ed_iso"_s));
        }
        const auto kartu = dm.open(calls::kartustok_cetak(sediaan(u"Alopurinol 100 mg Tablet"_s), unitIF, kAdmFarmasi));
        QVERIFY(kartu && kartu->rowCount() > 0);
        QCOMPARE(kartu->value(0, u"sed_gtin"_s), QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("sediaan");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("error");
        const QString metformin = u"Metformin 500 mg Tablet"_s;
        QTest::newRow("code of another preparation")
            << metformin << u"08999091000018"_s << kAdmFarmasi
            << u"Kode 08999091000018 sudah dipakai sediaan lain: Amoksisilin 500 mg Tablet!"_s;
        QTest::newRow("wrong check digit")
            << metformin << u"08999091000019"_s << kAdmFarmasi
            << u"Kode tidak valid: GTIN 8 sampai 14 digit dengan digit pemeriksa yang benar, atau nomor izin edar!"_s;
        QTest::newRow("a name, not a code")
            << metformin << u"Metformin 500"_s << kAdmFarmasi
            << u"Kode tidak valid: GTIN 8 sampai 14 digit dengan digit pemeriksa yang benar, atau nomor izin edar!"_s;
        QTest::newRow("unknown preparation")
            << QString() << u"08999091000070"_s << kAdmFarmasi << u"Data tidak ditemukan!"_s;
        QTest::newRow("health centre administrator")
            << metformin << u"08999091000070"_s << kAdmPkm << u"Role pengguna tidak berhak mengubah data ini!"_s;
        QTest::newRow("health centre user with every right")
            << metformin << u"08999091000070"_s << kPkmPenuh
            << u"Hanya Instalasi Farmasi yang bisa mengubah kode sediaan!"_s;
    }
    void refusals()
    {
        QFETCH(QString, sediaan);
        QFETCH(QString, kode);
        QFETCH(QString, admin);
        QFETCH(QString, error);
        const QString sed = sediaan.isEmpty() ? u"no-such-preparation"_s : ::sediaan(sediaan);
        const QString before =
            q(u"SELECT GROUP_CONCAT(CONCAT(kode_kode, sed_uuid) ORDER BY kode_kode) FROM sediaan_kode"_s);
        QCOMPARE(run(calls::sediaan_kode_tambah(sed, kode, admin)), error);
        QCOMPARE(q(u"SELECT GROUP_CONCAT(CONCAT(kode_kode, sed_uuid) ORDER BY kode_kode) FROM sediaan_kode"_s), before);
        // Taking a code off is refused to the same people.
        if (admin != kAdmFarmasi)
            QCOMPARE(run(calls::sediaan_kode_hapus(u"08999091000018"_s, admin)), error);
    }
};

QTEST_GUILESS_MAIN(TestSediaanKode)
#include "tst_sediaankode.moc"
