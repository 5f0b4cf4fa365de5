// Daily usage, the LPLPO figures and suggestion, approvals and their posting,
// called through the client's data layer (Tdm and the typed catalogue)
// against the real server. Fixture units, users and batches are made as
// root so that every figure below is known.

#include "data/Tdm.h"
#include "data/calls/Requests.h"
#include "data/calls/Transactions.h"
#include "ScriptedMessages.h"
#include "TestServer.h"
#include "TransaksiFixture.h"

#include <QDate>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using fx::q;

namespace {

// A health centre with one user and a sub-unit, created once.
const QString kUnitU = u"a1000000-0000-4000-8000-000000000001"_s;
// Drives the usage, LPLPO and approval procedures through Tdm clients against the shared
// TestServer. initTestCase writes the fixture units and users as root. gerak writes ledger
// movements straight through stok_mutasi, and saldo, ledgerRows and lplpoKey read the results back
// with fx::q. Each test checks a call's success or refusal, its reason text, and then the stock,
// ledger rows or status that must or must not have changed. Batch names differ per test (PMK-,
// SUB-, APR-, BON-, HAK-, CON-), so balances summed by batch stay apart in the shared database.
// LPLPO periods of kUnitU accumulate across tests and are chosen so they never collide.
const QString kSubU = u"a1000000-0000-4000-8000-000000000002"_s;
const QString kAdmU = u"b1000000-0000-4000-8000-000000000001"_s;
// A second health centre, used as the outsider in the unit-ownership refusals.
const QString kUnitV = u"a1000000-0000-4000-8000-000000000003"_s; // another health centre
const QString kAdmV = u"b1000000-0000-4000-8000-000000000003"_s;

// One client: its own messages and data module, as a screen would have.
struct Client {
    // msg is declared before dm, so it is already constructed when dm takes its address; swapping
    // the two members would hand Tdm an unconstructed object.
    ScriptedMessages msg;
    Tdm dm{TestServer::instance().settings(), &msg};
    // The server's reason of the last refusal (the second line of the message).
    QString reason() const { return dm.serverReason(); }
};

// A stock movement of a batch as root, dated: the ledger exactly as a
// posting would write it.
void gerak(const QString& unit, const QString& sed, const QString& batch, const QString& ed, int qty,
           const QString& date, const QString& jenis = u"stok_awal"_s)
{
    // Price is fixed at 1000 and the time at 01:01:01; @s is reset before the call. A negative qty
    // writes an outflow, and date must be YYYY-MM-DD.
    QVERIFY(
        fx::srv().sql(QStringLiteral("USE farmasi_kalisora; SET @s = NULL; CALL stok_mutasi('%1', '%2', '%3', '%4', "
                                     "'', 1000, %5, '%6 01:01:01', '%7', 'uji', NULL, NULL, NULL, 0, NULL, @s);")
                          .arg(unit, sed, batch, ed)
                          .arg(qty)
                          .arg(date, jenis)));
}

int saldo(const QString& unit, const QString& batch)
{
    // Sums over every preparation at the unit with that batch name, so distinct batch names per
    // test keep the figure specific; with no rows it is 0.
    return q(QStringLiteral(
                 "SELECT COALESCE(SUM(stok_qty), 0) FROM stok_saldo WHERE stok_unit = '%1' AND sed_batch = '%2'")
                 .arg(unit, batch))
        .toInt();
}

int ledgerRows(const QString& ref)
{
    // Counts ledger rows of a document, including reversing rows written later.
    return q(QStringLiteral("SELECT COUNT(*) FROM stok_kartu WHERE ks_ref_uuid = '%1'").arg(ref)).toInt();
}

QString lplpoKey(const QString& unit, const QString& periode)
{
    // Returns an empty string when the unit has no LPLPO for that period.
    return q(QStringLiteral("SELECT lplpo_uuid FROM lplpo_master WHERE lplpo_unit = '%1' AND lplpo_periode = '%2'")
                 .arg(unit, periode));
}

} // namespace

class TstRequests : public QObject {
    Q_OBJECT

    QString sedA, sedB, sedC, sedD, sedX;

private slots:
    void initTestCase()
    {
        QVERIFY(TestServer::instance().port() > 0);
        // The sub-unit's unit_induk points at PKM Uji, so lists and rules that take in sub-units
        // reach it through kAdmU.
        QVERIFY(fx::srv().sql(
            QStringLiteral(
                "USE farmasi_kalisora;"
                "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis, unit_induk) VALUES"
                " ('%1', 'PKM Uji', 'i', NULL), ('%2', 'Pustu Uji', 'i', '%1'), ('%3', 'PKM Uji Lain', 'i', NULL);"
                "INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
                " user_pass_salt, user_pass_hash) VALUES"
                " ('%4', '%1', '100000000000000001', 'Uji U', 'admin_puskesmas', 1, REPEAT('0', 32), REPEAT('0', 64)),"
                " ('%5', '%3', '100000000000000003', 'Uji V', 'admin_puskesmas', 1, REPEAT('0', 32), REPEAT('0', 64));")
                .arg(kUnitU, kSubU, kUnitV, kAdmU, kAdmV)));
        // Five different preparations are taken from the fixture data; the check below requires at
        // least the first, fourth and fifth to be found.
        sedA = fx::sediaan(3);
        sedB = fx::sediaan(6);
        sedC = fx::sediaan(9);
        sedD = fx::sediaan(12);
        sedX = fx::sediaan(15);
        QVERIFY(!sedA.isEmpty() && !sedD.isEmpty() && !sedX.isEmpty());
    }

    // ------------------------------------------------------------ usage

    void usageStockRules_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("left");
        // left is kUnitU's balance of the row's batch afterwards: 0 after the whole 40, and
        // untouched 40 otherwise. The last row posts to kUnitV as kAdmU, so kUnitU is untouched
        // there too.
        QTest::newRow("the whole batch") << kUnitU << u"40"_s << true << QString() << 0;
        QTest::newRow("one more than on hand") << kUnitU << u"41"_s << false << u"melebihi stok"_s << 40;
        QTest::newRow("negative") << kUnitU << u"-5"_s << false << u"bilangan bulat"_s << 40;
        QTest::newRow("zero") << kUnitU << u"0"_s << false << u"bilangan bulat"_s << 40;
        QTest::newRow("fraction") << kUnitU << u"1.5"_s << false << u"bilangan bulat"_s << 40;
        QTest::newRow("a unit not its own") << kUnitV << u"1"_s << false << u"unit sendiri"_s << 40;
    }

    // A usage posts at once: the whole batch is accepted, one more refused;
    // anything but a whole number from 1 changes nothing; deleting gives it
    // back exactly.
    void usageStockRules()
    {
        QFETCH(QString, unit);
        QFETCH(QString, qty);
        QFETCH(bool, accepted);
        QFETCH(QString, reason);
        QFETCH(int, left);
        // The batch name comes from the data tag, for example "PMK-the whole ba", so each row
        // starts from its own fresh 40.
        const QString batch = u"PMK-"_s + QString::fromLatin1(QTest::currentDataTag()).left(12);
        // Both units get 40 of the batch, dated three days back, so the own-unit refusal is not
        // caused by missing stock.
        gerak(kUnitU, sedA, batch, u"2030-01-31"_s, 40, QDate::currentDate().addDays(-3).toString(Qt::ISODate));
        gerak(kUnitV, sedA, batch, u"2030-01-31"_s, 40, QDate::currentDate().addDays(-3).toString(Qt::ISODate));

        Client c;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The quantity goes as its raw text, so the server's own check for a whole number from 1
        // is what is tested.
        const bool ok =
            c.dm.exec(calls::pemakaian_tambah({unit, today + u" 01:01:01"_s, sedA, QString(), batch, qty, kAdmU}));
        QCOMPARE(ok, accepted);
        QVERIFY2(accepted || c.reason().contains(reason), qPrintable(c.reason()));
        QCOMPARE(saldo(kUnitU, batch), left);

        // A refused call must leave no usage record.
        const QString pmk = q(QStringLiteral("SELECT pmk_uuid FROM pemakaian WHERE sed_batch = '%1'").arg(batch));
        QCOMPARE(pmk.isEmpty(), !accepted);
        if (accepted) {
            // Posting writes one ledger row. Deleting adds a reversing row instead of removing it,
            // giving 2, and a second delete must be refused without reversing again.
            QCOMPARE(ledgerRows(pmk), 1);
            QVERIFY(c.dm.exec(calls::pemakaian_hapus(pmk, kAdmU)));
            QCOMPARE(saldo(kUnitU, batch), 40);
            QCOMPARE(ledgerRows(pmk), 2);
            QVERIFY(!c.dm.exec(calls::pemakaian_hapus(pmk, kAdmU))); // gone: refused, not reversed twice
            QCOMPARE(saldo(kUnitU, batch), 40);
        }
    }

    // No record selected sends an empty key: refused, not reported as done.
    // The day list and the monitoring cover the unit and its sub-units, and
    // the stock look-up by the joined index matches.
    void usageListsAndRefusals()
    {
        Client c;
        QVERIFY(!c.dm.exec(calls::pemakaian_hapus(QString(), kAdmU)));
        QVERIFY(c.reason().contains(u"tidak ditemukan"_s));
        // The date is tomorrow, but the reason reported is the unknown user's.
        QVERIFY(!c.dm.exec(calls::pemakaian_tambah({kUnitU, QDate::currentDate().addDays(1).toString(Qt::ISODate), sedA,
                                                    QString(), u"X"_s, u"1"_s, fx::kAdmTakDikenal})));
        QVERIFY(c.reason().contains(u"tidak dikenal"_s));

        const QString day = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        gerak(kSubU, sedB, u"SUB-1"_s, u"2031-05-31"_s, 30, day);
        gerak(kUnitU, sedB, u"SUB-2"_s, u"2031-05-31"_s, 30, day);
        // The look-up key is the preparation uuid joined with the batch. value_or("?") turns a
        // refusal into a visible mismatch; 30 − 7 = 23 afterwards.
        QCOMPARE(c.dm.open(calls::pilihSediaan_unit_Now_byIndex(kSubU, sedB + u"SUB-1"_s)).value_or(u"?"_s), u"30"_s);
        QVERIFY(c.dm.exec(
            calls::pemakaian_tambah({kSubU, day + u" 01:01:01"_s, sedB, QString(), u"SUB-1"_s, u"7"_s, kAdmU})));
        QVERIFY(c.dm.exec(
            calls::pemakaian_tambah({kUnitU, day + u" 01:01:01"_s, sedB, QString(), u"SUB-2"_s, u"5"_s, kAdmU})));
        QCOMPARE(c.dm.open(calls::pilihSediaan_unit_Now_byIndex(kSubU, sedB + u"SUB-1"_s)).value_or(u"?"_s), u"23"_s);
        // another health centre may not write the sub-unit's usage
        QVERIFY(!c.dm.exec(calls::pemakaian_tambah({kSubU, day, sedB, QString(), u"SUB-1"_s, u"1"_s, kAdmV})));

        const auto list = c.dm.open(calls::pemakaian_tampildata(kUnitU, day));
        QVERIFY(list);
        QStringList units;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->value(r, u"sed_batch"_s).startsWith(u"SUB-"_s))
                units << list->value(r, u"unit_nama"_s) + u':' + list->value(r, u"sed_qty"_s);
        // The list for PKM Uji includes its sub-unit's usage; only the SUB- batches written here
        // are compared.
        QCOMPARE(units, (QStringList{u"PKM Uji:5"_s, u"Pustu Uji:7"_s}));

        const auto mon = c.dm.open(calls::pemakaian_monitoring(kUnitU, day, day));
        QVERIFY(mon);
        QCOMPARE(mon->rowCount(), 1);
        QCOMPARE(mon->value(0, u"tanggal_formatted"_s), QDate::currentDate().addDays(-1).toString(u"dd-MM-yyyy"_s));
        // One monitoring row per day, summing the unit and its sub-unit: 5 + 7 = 12.
        QCOMPARE(mon->value(0, u"jumlah_qty_formatted"_s), u"12"_s);
        const auto range = c.dm.open(calls::tanggal_ujung());
        QVERIFY(range && range->awal.startsWith(QDate::currentDate().toString(u"yyyy-MM-01"_s)));
    }

    // ------------------------------------------------------------ LPLPO figures

    // One LPLPO of the fixture unit for March 2025 (window January–March,
    // 90 days; the window before it October–December 2024, 92 days); each
    // row a preparation with its movements and the figures expected.
    void lplpoFigures_data()
    {
        // Each row gets its own unit and user, so ledger sums stay per preparation. Usage dated
        // after March, such as the April rows, must not enter the March figures.
        QTest::addColumn<QString>("sed");
        QTest::addColumn<QStringList>("moves");  // "date qty batch ed jenis"
        QTest::addColumn<QList<int>>("figures"); // awal masuk persediaan distribusi sisa optimal
        QTest::addColumn<QList<int>>("working"); // stocked days, expiring, suggestion

        // 100 a month used, never out of stock: A = 100, optimal 200,
        // suggestion 200 - 150
        QTest::newRow("never stocked out")
            << u"A"_s
            << QStringList{u"2024-12-15 400 A1 2030-01-01 stok_awal"_s,    u"2025-01-10 -100 A1 2030-01-01 pemakaian"_s,
                           u"2025-02-10 -100 A1 2030-01-01 pemakaian"_s,   u"2025-03-10 -100 A1 2030-01-01 pemakaian"_s,
                           u"2025-03-20 50 A1 2030-01-01 alokasi_masuk"_s, u"2025-04-05 -20 A1 2030-01-01 pemakaian"_s}
            << QList<int>{200, 50, 250, 100, 150, 200} << QList<int>{90, 0, 50};
        // out of stock 11..20 February (10 days): A = 210 x 90 / 80 / 3 =
        // 78.75, optimal ceil(157.5) = 158, suggestion 158 - 140
        QTest::newRow("ten days stocked out")
            << u"B"_s
            << QStringList{u"2024-12-15 150 B1 2030-01-01 stok_awal"_s, u"2025-02-10 -150 B1 2030-01-01 pemakaian"_s,
                           u"2025-02-21 200 B1 2030-01-01 alokasi_masuk"_s, u"2025-03-10 -60 B1 2030-01-01 pemakaian"_s}
            << QList<int>{200, 0, 200, 60, 140, 158} << QList<int>{80, 0, 18};
        // a batch of 100 expires 10 April, before the next delivery (16
        // April): A = 30, optimal 60, suggestion 60 - 110 + 100
        QTest::newRow("stock expiring before the next delivery")
            << u"C"_s
            << QStringList{u"2024-12-15 100 C1 2025-04-10 stok_awal"_s, u"2024-12-15 100 C2 2027-01-01 stok_awal"_s,
                           u"2025-01-10 -30 C2 2027-01-01 pemakaian"_s, u"2025-02-10 -30 C2 2027-01-01 pemakaian"_s,
                           u"2025-03-10 -30 C2 2027-01-01 pemakaian"_s, u"2025-04-05 -10 C1 2025-04-10 pemakaian"_s}
            << QList<int>{140, 0, 140, 30, 110, 60} << QList<int>{90, 100, 50};
        // none held in January–March: the window before (46 of 92 days
        // stocked, 100 used) gives A = 66.67, optimal 134
        QTest::newRow("stocked out throughout")
            << u"D"_s
            << QStringList{u"2024-10-01 100 D1 2030-01-01 stok_awal"_s, u"2024-11-15 -100 D1 2030-01-01 pemakaian"_s}
            << QList<int>{0, 0, 0, 0, 0, 134} << QList<int>{46, 0, 134};
    }

    void lplpoFigures()
    {
        QFETCH(QString, sed);
        QFETCH(QStringList, moves);
        QFETCH(QList<int>, figures);
        QFETCH(QList<int>, working);
        // A, B and C map to their preparations; anything else falls to sedD.
        const QString sedUuid = sed == u"A"_s ? sedA : sed == u"B"_s ? sedB : sed == u"C"_s ? sedC : sedD;
        // The letter's offset from 'A' ends the uuids, for example C gives ...0000000000002, and
        // also the user's NIP.
        const QString unit = u"a2000000-0000-4000-8000-00000000000"_s + QString::number(sed.at(0).unicode() - 'A');
        const QString adm = u"b2000000-0000-4000-8000-00000000000"_s + QString::number(sed.at(0).unicode() - 'A');
        QVERIFY(fx::srv().sql(
            QStringLiteral(
                "USE farmasi_kalisora;"
                "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES ('%1', 'PKM Rumus %3', 'i');"
                "INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
                " user_pass_salt, user_pass_hash) VALUES ('%2', '%1', '20000000000000000%4', 'Uji', 'admin_puskesmas', "
                "1,"
                " REPEAT('0', 32), REPEAT('0', 64));")
                .arg(unit, adm, sed, QString::number(sed.at(0).unicode() - 'A'))));
        for (const QString& m : moves) {
            const QStringList p = m.split(u' ');
            gerak(unit, sedUuid, p[2], p[3], p[1].toInt(), p[0], p[4]);
        }

        Client c;
        // Comparing with optional<bool> tells false ("no LPLPO yet") apart from a refused call
        // (nullopt).
        QCOMPARE(c.dm.open(calls::lplpo_master_cek(unit, u"202503"_s)), std::optional<bool>(false));
        QVERIFY2(c.dm.exec(calls::lplpo_master_tambah(unit, u"202503"_s, adm)), qPrintable(c.reason()));
        QCOMPARE(c.dm.open(calls::lplpo_master_cek(unit, u"202503"_s)), std::optional<bool>(true));
        const QString lp = lplpoKey(unit, u"202503"_s);

        const auto lines = c.dm.open(calls::lplpo_detail_tampildata(lp, false));
        QVERIFY(lines);
        // The fresh unit holds one preparation, so exactly one line is listed.
        QCOMPARE(lines->rowCount(), 1);
        QList<int> got;
        for (const char* col : {"stok_awal", "stok_masuk", "persediaan", "distribusi", "stok_sisa", "stok_optimal"})
            got << lines->value(0, QString::fromLatin1(col)).toInt();
        QCOMPARE(got, figures);
        // remaining = the ledger balance at the end of the month; opening =
        // the balance at the end of the month before
        QCOMPARE(figures[4], q(QStringLiteral("SELECT COALESCE(SUM(ks_masuk - ks_keluar), 0) FROM stok_kartu WHERE"
                                              " ks_unit = '%1' AND ks_date < '2025-04-01'")
                                   .arg(unit))
                                 .toInt());
        QCOMPARE(figures[0], q(QStringLiteral("SELECT COALESCE(SUM(ks_masuk - ks_keluar), 0) FROM stok_kartu WHERE"
                                              " ks_unit = '%1' AND ks_date < '2025-03-01'")
                                   .arg(unit))
                                 .toInt());

        // hari_stok counts days with stock in the window; stok_kadaluarsa is stock expiring before
        // the next delivery. For C, 60 − 110 + 100 = 50.
        const auto saran = c.dm.open(calls::lplpo_detail_saran(lp));
        QVERIFY(saran);
        QCOMPARE((QList<int>{saran->value(0, u"hari_stok"_s).toInt(), saran->value(0, u"stok_kadaluarsa"_s).toInt(),
                             saran->value(0, u"saran"_s).toInt()}),
                 working);
    }

    // The demo data: for every line of a health centre's LPLPO of last
    // month, remaining = ledger balance at the month's end and the figures
    // add up.
    void lplpoFiguresOfTheDemoMonth()
    {
        const QDate m0 = QDate::currentDate().addMonths(-1);
        const QString periode = m0.toString(u"yyyyMM"_s);
        const QString unit = fx::kUnitCikar;
        QString lp = lplpoKey(unit, periode);
        Client c;
        // The demo data may already hold last month's LPLPO; it is created only when it is
        // missing.
        if (lp.isEmpty()) {
            QVERIFY2(c.dm.exec(calls::lplpo_master_tambah(unit, periode, fx::kAdmCikar)), qPrintable(c.reason()));
            lp = lplpoKey(unit, periode);
        }
        // The first day of the month after m0, that is, the first of the current month; the ledger
        // sum before it is the month-end balance.
        const QString end = QDate(m0.year(), m0.month(), 1).addMonths(1).toString(Qt::ISODate);
        QCOMPARE(q(QStringLiteral(
                       "SELECT COUNT(*) FROM lplpo_detail d WHERE d.lplpo_uuid = '%1' AND d.stok_sisa <>"
                       " (SELECT COALESCE(SUM(k.ks_masuk - k.ks_keluar), 0) FROM stok_kartu k WHERE k.ks_unit = '%2'"
                       " AND k.sed_uuid = d.sed_uuid AND k.ks_date < '%3')")
                       .arg(lp, unit, end)),
                 u"0"_s);
        QCOMPARE(
            q(QStringLiteral("SELECT COUNT(*) FROM lplpo_detail WHERE lplpo_uuid = '%1' AND (persediaan <> stok_awal"
                             " + stok_masuk OR stok_sisa <> persediaan - distribusi)")
                  .arg(lp)),
            u"0"_s);
        // A positive distribution keeps the two zero counts above from passing on an empty LPLPO.
        QVERIFY(q(QStringLiteral("SELECT SUM(distribusi) FROM lplpo_detail WHERE lplpo_uuid = '%1'").arg(lp)).toInt()
                > 0);
    }

    // The figures of a health centre whose working rows outgrow the session's
    // limit for in-memory tables are the same as under a large limit.
    void lplpoFiguresBeyondTheMemoryTableLimit()
    {
        const QString unit = fx::kUnitCikar;
        // The LPLPO is inserted directly under a fixed key and an unused period, so lplpo_hitung
        // can run on the demo unit without clashing with its real LPLPOs. It is deleted at the
        // end.
        QVERIFY(fx::srv().sql(QStringLiteral("USE farmasi_kalisora; INSERT INTO lplpo_master (lplpo_uuid, lplpo_unit,"
                                             " lplpo_periode, lplpo_status) VALUES ('lp-heap', '%1', '199912', 0);")
                                  .arg(unit)));
        const QString m0 = QDate::currentDate().addMonths(-1).toString(u"yyyy-MM-01"_s);
        const QString figures =
            QStringLiteral("SELECT CONCAT_WS(',', COUNT(*), SUM(stok_awal), SUM(stok_sisa), SUM(stok_optimal),"
                           " SUM(hari_stok), SUM(saran)) FROM lplpo_detail WHERE lplpo_uuid = 'lp-heap'");
        // The SET and the CALL go in one script, so the session's table limit is in force for that
        // call.
        auto hitung = [&](int heap) {
            return fx::srv().sql(QStringLiteral("USE farmasi_kalisora; SET SESSION max_heap_table_size = %1;"
                                                " CALL lplpo_hitung('lp-heap', '%2', '%3', NULL);")
                                     .arg(heap)
                                     .arg(unit, m0));
        };
        QVERIFY(hitung(256 * 1024 * 1024));
        const QString large = q(figures);
        // More than 20 lines makes the small limit of 16 KiB actually exceeded while the figures
        // are worked out.
        QVERIFY(large.section(u',', 0, 0).toInt() > 20);
        QVERIFY(hitung(16 * 1024));
        // The same counts and sums under 256 MiB and 16 KiB show the result does not depend on
        // where the working rows are kept.
        QCOMPARE(q(figures), large);
        QVERIFY(fx::srv().sql(u"USE farmasi_kalisora; DELETE FROM lplpo_master WHERE lplpo_uuid = 'lp-heap';"_s));
    }

    // Period keys are checked by the server; one LPLPO per unit and period;
    // only the unit itself creates it; requests are whole numbers from 0,
    // only while draft.
    void lplpoRules()
    {
        Client c;
        // Malformed periods are refused outright, so open yields nullopt, not false.
        for (const QString& bad : {u"20253"_s, u"202513"_s, u"2025AB"_s, u"25031"_s, u""_s})
            QVERIFY2(!c.dm.open(calls::lplpo_master_cek(kUnitU, bad)), qPrintable(bad));
        // Month 00 is refused, and so is next month, which has not run yet.
        QVERIFY(!c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202500"_s, kAdmU)));
        QVERIFY(!c.dm.exec(
            calls::lplpo_master_tambah(kUnitU, QDate::currentDate().addMonths(1).toString(u"yyyyMM"_s), kAdmU)));
        QVERIFY(c.reason().contains(u"belum berjalan"_s));
        QVERIFY(!c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202501"_s, kAdmV))); // not its unit
        // The central pharmacy's admin may not create it either; only the unit's own user
        // succeeds.
        QVERIFY(!c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202501"_s, fx::kAdmFarmasi)));
        QVERIFY(c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202501"_s, kAdmU)));
        QVERIFY(!c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202501"_s, kAdmU)));
        QCOMPARE(c.reason(), u"Pengajuan LPLPO ini sudah ada di sistem!"_s);

        const QString lp = lplpoKey(kUnitU, u"202501"_s);
        const auto all = c.dm.open(calls::lplpo_master_tampildata(kUnitU, u"2025"_s));
        QVERIFY(all && all->rowCount() >= 1);
        // The January LPLPO reports January and requests for February, the following month; status
        // 0 is draft.
        QCOMPARE(all->value(0, u"pelaporan_formatted"_s), u"Januari 2025"_s);
        QCOMPARE(all->value(0, u"permintaan_formatted"_s), u"Februari 2025"_s);
        QCOMPARE(all->value(0, u"lplpo_status"_s), u"0"_s);

        QCOMPARE(c.dm.open(calls::lplpo_detail_permintaan_cek(lp, sedA)), std::optional<bool>(false));
        for (const QString& bad : {u"-1"_s, u"2.5"_s, u"abc"_s, u""_s})
            QVERIFY2(!c.dm.exec(calls::lplpo_detail_permintaan_tambah(lp, sedA, bad, kAdmU)), qPrintable(bad));
        QVERIFY(!c.dm.exec(calls::lplpo_detail_permintaan_tambah(lp, sedA, u"5"_s, kAdmV)));
        // 0 is a valid request, while negatives, fractions, text and empty are not.
        QVERIFY(c.dm.exec(calls::lplpo_detail_permintaan_tambah(lp, sedA, u"0"_s, kAdmU)));
        QCOMPARE(c.dm.open(calls::lplpo_detail_permintaan_cek(lp, sedA)), std::optional<bool>(true));
        QVERIFY(c.dm.exec(calls::lplpo_detail_permintaan_ubah(lp, sedA, u"25"_s, kAdmU)));
        const auto filled = c.dm.open(calls::lplpo_detail_tampildata(lp, true));
        QVERIFY(filled);
        QCOMPARE(filled->rowCount(), 1);
        QCOMPARE(filled->value(0, u"permintaan"_s), u"25"_s);

        // The unit's user may only submit (1) and only once; after that, requests can no longer be
        // edited.
        QVERIFY(!c.dm.exec(calls::lplpo_master_ubahstatus(lp, u"2"_s, kAdmU)));
        QVERIFY(!c.dm.exec(calls::lplpo_master_ubahstatus(lp, u"1"_s, kAdmV)));
        QVERIFY(c.dm.exec(calls::lplpo_master_ubahstatus(lp, u"1"_s, kAdmU)));
        QVERIFY(!c.dm.exec(calls::lplpo_master_ubahstatus(lp, u"1"_s, kAdmU)));
        QVERIFY(!c.dm.exec(calls::lplpo_detail_permintaan_ubah(lp, sedA, u"30"_s, kAdmU)));
        QVERIFY(c.reason().contains(u"DRAFT"_s));
        // verification belongs to the central pharmacy
        QVERIFY(!c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"2"_s, kAdmU)));
        QCOMPARE(c.dm.open(calls::scoring_lplpo_cekstatus(lp)).value_or(QString()), u"1"_s);
    }

    // ------------------------------------------------------------ approvals

    // An LPLPO of the fixture unit in status 1 with approvals from a central
    // batch of 100: beyond the available refused; approve moves the stock
    // once; back reverses; reject leaves stock; back after use refused.
    void lplpoApprovalPosting()
    {
        // kUnitU's 5 of X in January gives the February LPLPO a line for X, which an approval must
        // match.
        gerak(fx::kUnitIF, sedX, u"APR-1"_s, u"2031-08-31"_s, 100, u"2026-01-05"_s);
        gerak(kUnitU, sedX, u"APR-0"_s, u"2031-08-31"_s, 5, u"2025-01-05"_s); // a line of the LPLPO
        Client c;
        QVERIFY(c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202502"_s, kAdmU)));
        const QString lp = lplpoKey(kUnitU, u"202502"_s);
        // Fields follow the order used throughout: document, preparation, quantity, batch, an
        // empty field, price, ISO expiry date and acting user.
        calls::Persetujuan p{lp, sedX, u"60"_s, u"APR-1"_s, QString(), 1000, u"2031-08-31"_s, fx::kAdmFarmasi};

        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_tambah(p))); // still a draft
        QVERIFY(c.reason().contains(u"DIAJUKAN"_s));
        QVERIFY(c.dm.exec(calls::lplpo_master_ubahstatus(lp, u"1"_s, kAdmU)));

        auto withQty = [&](const QString& qty) {
            auto x = p;
            x.qty = qty;
            return x;
        };
        auto other = p;
        other.admin = kAdmU;
        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_tambah(other))); // not the central pharmacy
        other = p;
        // The same expiry in dd-MM-yyyy display form is refused.
        other.ed = u"31-08-2031"_s;
        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_tambah(other))); // a display text is no date
        other = p;
        other.sediaan = sedD;
        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_tambah(other))); // not a line of this LPLPO
        for (const QString& bad : {u"0"_s, u"-3"_s, u"2.5"_s})
            QVERIFY2(!c.dm.exec(calls::scoring_persetujuan_tambah(withQty(bad))), qPrintable(bad));
        // The first 60 fits; a second 60 would need 120 of 100, and the reason names the 40 still
        // available, which then fits exactly.
        QVERIFY2(c.dm.exec(calls::scoring_persetujuan_tambah(p)), qPrintable(c.reason()));
        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_tambah(p))); // 60 + 60 > 100
        QVERIFY2(c.reason().contains(u"tersedia 40"_s), qPrintable(c.reason()));
        QVERIFY(c.dm.exec(calls::scoring_persetujuan_tambah(withQty(u"40"_s))));
        QCOMPARE(saldo(fx::kUnitIF, u"APR-1"_s), 100); // nothing moves before approval

        const auto lines = c.dm.open(calls::lplpo_detail_tampildata(lp, false));
        QVERIFY(lines);
        int approved = -1;
        for (int r = 0; r < lines->rowCount(); ++r)
            if (lines->value(r, u"sed_uuid"_s) == sedX)
                approved = lines->value(r, u"persetujuan"_s).toInt();
        // The line's approved figure sums both approvals, 60 + 40; −1 remains if X has no line.
        QCOMPARE(approved, 100);

        // approve: central -100, health centre +100, once
        QVERIFY(c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"2"_s, fx::kAdmFarmasi)));
        // Approving twice posts once. Two approvals × (out of the central pharmacy + into the
        // health centre) = 4 ledger rows.
        QVERIFY(c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"2"_s, fx::kAdmFarmasi)));
        QCOMPARE(saldo(fx::kUnitIF, u"APR-1"_s), 0);
        QCOMPARE(saldo(kUnitU, u"APR-1"_s), 100);
        QCOMPARE(ledgerRows(lp), 4);
        // posted approvals cannot be deleted
        const QString rec =
            q(QStringLiteral("SELECT persetujuan_uuid FROM scoring_persetujuan WHERE persetujuan_ref = '%1'"
                             " LIMIT 1")
                  .arg(lp));
        // Neither delete path may remove an approval once it is posted.
        QVERIFY(!c.dm.exec(calls::transaksi_detail_hapus(rec, fx::kAdmFarmasi), CallTexts::remove()));
        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_hapus(rec)));

        // back to submitted reverses exactly; rejecting moves nothing
        QVERIFY(c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"1"_s, fx::kAdmFarmasi)));
        QCOMPARE(saldo(fx::kUnitIF, u"APR-1"_s), 100);
        QCOMPARE(saldo(kUnitU, u"APR-1"_s), 0);
        // Rejecting from submitted moves no stock.
        QVERIFY(c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"3"_s, fx::kAdmFarmasi)));
        QCOMPARE(saldo(fx::kUnitIF, u"APR-1"_s), 100);
        QCOMPARE(saldo(kUnitU, u"APR-1"_s), 0);

        // approve again, the health centre uses some: moving it back is refused whole
        QVERIFY(c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"2"_s, fx::kAdmFarmasi)));
        QVERIFY(c.dm.exec(calls::pemakaian_tambah(
            {kUnitU, QDate::currentDate().toString(Qt::ISODate), sedX, QString(), u"APR-1"_s, u"1"_s, kAdmU})));
        // With 1 of the 100 used, reversing would take 100 from a balance of 99. The whole change
        // is refused: the status stays 2 and both balances stay as they were.
        QVERIFY(!c.dm.exec(calls::scoring_lplpo_updatestatus(lp, u"0"_s, fx::kAdmFarmasi)));
        // The first line is the client's failure heading; the second is the server's reason.
        QVERIFY2(c.msg.lastText().startsWith(u"Gagal mengambil data!\nPembatalan ditolak"_s),
                 qPrintable(c.msg.lastText()));
        QCOMPARE(c.dm.open(calls::scoring_lplpo_cekstatus(lp)).value_or(QString()), u"2"_s);
        QCOMPARE(saldo(fx::kUnitIF, u"APR-1"_s), 0);
        QCOMPARE(saldo(kUnitU, u"APR-1"_s), 99);
    }

    // A drug-loan request: approvals on the request, posted by its status
    // change; the lists of the request verification.
    void requestApprovalPosting()
    {
        gerak(fx::kUnitIF, sedX, u"BON-1"_s, u"2031-09-30"_s, 50, u"2026-01-05"_s);
        const QString nomor = u"BO/UJI/REQ/1"_s;
        // The drug-loan request is made and submitted through the fixture helpers as the Bantar
        // unit's user, not through Tdm.
        const QString h = fx::header(fx::kAdmBantar, u"usul_bonobat"_s, fx::kUnitBantar, QString(), QString(), nomor,
                                     QDate::currentDate().toString(Qt::ISODate) + u" 01:01:01"_s);
        QVERIFY(!h.isEmpty());
        QVERIFY(fx::call(fx::kTambahDetail, fx::lineParams(h, sedX, QString(), u"30"_s, QString(), QString(), QString(),
                                                           QString(), fx::kAdmBantar)));
        Client c;
        const QString start = QDate::currentDate().toString(Qt::ISODate) + u" 00:00:01"_s;
        const QString end = QDate::currentDate().toString(Qt::ISODate) + u" 23:59:59"_s;
        // Returns the request's status in today's verification list, or empty when it is not
        // listed.
        auto listed = [&] {
            const auto r = c.dm.open(calls::scoring_master_tampildata(u"usul_bonobat"_s, QString(), start, end));
            for (int i = 0; r && i < r->rowCount(); ++i)
                if (r->value(i, u"trans_uuid"_s) == h)
                    return r->value(i, u"trans_status"_s);
            return QString();
        };
        QCOMPARE(listed(), QString()); // a draft is the health centre's own
        QVERIFY(fx::status(fx::kAdmBantar, h, u"1"_s));
        QCOMPARE(listed(), u"1"_s);
        const auto lines = c.dm.open(calls::scoring_detail_tampildata(h));
        QVERIFY(lines && lines->rowCount() == 1 && lines->value(0, u"sed_qty"_s) == u"30"_s);

        const calls::Persetujuan p{h, sedX, u"30"_s, u"BON-1"_s, QString(), 1000, u"2031-09-30"_s, fx::kAdmFarmasi};
        QVERIFY(c.dm.exec(calls::scoring_persetujuan_tambah(p)));
        const auto ap = c.dm.open(calls::scoring_persetujuan_tampildata(h));
        QVERIFY(ap && ap->rowCount() == 1);
        // 30 × 1000 displayed with '.' thousands separators; the expiry is shown as dd-MM-yyyy.
        QCOMPARE(ap->value(0, u"harga_grandtotal"_s), u"30.000"_s);
        QCOMPARE(ap->value(0, u"sed_ed"_s), u"30-09-2031"_s);
        // Before posting, an approval can still be deleted and added again.
        QVERIFY(c.dm.exec(calls::scoring_persetujuan_hapus(ap->value(0, u"record_uuid"_s))));
        QVERIFY(c.dm.exec(calls::scoring_persetujuan_tambah(p)));

        // The status change posts the approval: central 50 − 30 = 20, and the requesting unit +30.
        QVERIFY(c.dm.exec(calls::trans_master_updatestatus(h, u"2"_s, fx::kAdmFarmasi)));
        QCOMPARE(saldo(fx::kUnitIF, u"BON-1"_s), 20);
        QCOMPARE(saldo(fx::kUnitBantar, u"BON-1"_s), 30);
        QCOMPARE(listed(), u"2"_s);
        QVERIFY(!c.dm.exec(calls::scoring_persetujuan_tambah(p))); // approved: no more approvals
    }

    // Every write of usage, LPLPO and approval needs the menu entry of its
    // list in the acting user's role, whatever else would let it through: a
    // user of the health centre whose role only monitors, and a warehouse
    // operator of the central pharmacy who does not verify.
    void rightsFollowTheRole()
    {
        // A role made as root with its own access string, given to a user of PKM Uji; the test
        // expects it to lack the entries for every write below.
        const QString kPantauU = u"b1000000-0000-4000-8000-000000000009"_s;
        QVERIFY(fx::srv().sql(
            QStringLiteral(
                "USE farmasi_kalisora;"
                "INSERT INTO master_role (role_uuid, role_nama, role_akses) VALUES"
                " ('uji_pantau', 'Uji Pantau', CONCAT(REPEAT('-', 45), 'xxx'));"
                "INSERT INTO master_user (user_uuid, user_unit, user_nip, user_nama, user_role_uuid, user_status,"
                " user_pass_salt, user_pass_hash) VALUES"
                " ('%1', '%2', '100000000000000009', 'Uji Pantau', 'uji_pantau', 1, REPEAT('0', 32), REPEAT('0', 64));")
                .arg(kPantauU, kUnitU)));
        const QString day = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        // Stock dated mid-2024 gives the July and August LPLPOs a line for preparation C.
        gerak(kUnitU, sedC, u"HAK-1"_s, u"2031-05-31"_s, 20, u"2024-06-03"_s);
        gerak(fx::kUnitIF, sedC, u"HAK-2"_s, u"2031-05-31"_s, 20, u"2024-06-03"_s);
        Client c;
        // One usage by kAdmU leaves 19, and its record is the target of the delete attempt.
        QVERIFY(c.dm.exec(calls::pemakaian_tambah({kUnitU, day, sedC, QString(), u"HAK-1"_s, u"1"_s, kAdmU})));
        const QString pmk = q(u"SELECT pmk_uuid FROM pemakaian WHERE sed_batch = 'HAK-1'"_s);
        QVERIFY(c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202407"_s, kAdmU)));
        QVERIFY(c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202408"_s, kAdmU)));
        const QString draft = lplpoKey(kUnitU, u"202407"_s);
        const QString sent = lplpoKey(kUnitU, u"202408"_s);
        QVERIFY(c.dm.exec(calls::lplpo_master_ubahstatus(sent, u"1"_s, kAdmU)));
        const QString bon = fx::header(fx::kAdmBantar, u"usul_bonobat"_s, fx::kUnitBantar, QString(), QString(),
                                       u"BO/UJI/HAK/1"_s, day + u" 01:01:01"_s);
        QVERIFY(!bon.isEmpty());
        QVERIFY(fx::call(fx::kTambahDetail, fx::lineParams(bon, sedC, QString(), u"5"_s, QString(), QString(),
                                                           QString(), QString(), fx::kAdmBantar)));
        QVERIFY(fx::status(fx::kAdmBantar, bon, u"1"_s));
        const auto approval = [&](const QString& doc) {
            // Every approval here is by the warehouse operator; byFarmasi below swaps in the
            // central pharmacy's admin.
            return calls::Persetujuan{doc, sedC, u"1"_s, u"HAK-2"_s, QString(), 1000, u"2031-05-31"_s, fx::kGudang};
        };

        const struct {
            const char* name;
            std::function<bool()> write;
        } cases[] = {
            {"usage by a monitoring role",
             [&] {
                 return c.dm.exec(
                     calls::pemakaian_tambah({kUnitU, day, sedC, QString(), u"HAK-1"_s, u"1"_s, kPantauU}));
             }},
            {"usage deleted by a monitoring role", [&] { return c.dm.exec(calls::pemakaian_hapus(pmk, kPantauU)); }},
            {"LPLPO created by a monitoring role",
             [&] { return c.dm.exec(calls::lplpo_master_tambah(kUnitU, u"202409"_s, kPantauU)); }},
            {"LPLPO request typed by a monitoring role",
             [&] { return c.dm.exec(calls::lplpo_detail_permintaan_tambah(draft, sedC, u"3"_s, kPantauU)); }},
            {"LPLPO suggestion copied by a monitoring role",
             [&] { return c.dm.exec(calls::lplpo_detail_salin_saran(draft, kPantauU)); }},
            {"LPLPO submitted by a monitoring role",
             [&] { return c.dm.exec(calls::lplpo_master_ubahstatus(draft, u"1"_s, kPantauU)); }},
            {"LPLPO verified by a warehouse operator",
             [&] { return c.dm.exec(calls::scoring_lplpo_updatestatus(sent, u"3"_s, fx::kGudang)); }},
            {"LPLPO approval by a warehouse operator",
             [&] { return c.dm.exec(calls::scoring_persetujuan_tambah(approval(sent))); }},
            {"drug-loan approval by a warehouse operator",
             [&] { return c.dm.exec(calls::scoring_persetujuan_tambah(approval(bon))); }},
        };
        // Each refusal is checked by its reason on the same client, so a refusal for another cause
        // fails with the name of the case.
        for (const auto& k : cases) {
            QVERIFY2(!k.write(), k.name);
            QVERIFY2(c.reason().contains(u"tidak berhak"_s),
                     qPrintable(QString::fromLatin1(k.name) + u": "_s + c.reason()));
        }
        // nothing of it happened
        QCOMPARE(saldo(kUnitU, u"HAK-1"_s), 19);
        QCOMPARE(c.dm.open(calls::lplpo_master_cek(kUnitU, u"202409"_s)), std::optional<bool>(false));
        QCOMPARE(q(QStringLiteral("SELECT CONCAT(l.lplpo_status, '/', (SELECT COUNT(*) FROM lplpo_detail d"
                                  " WHERE d.lplpo_uuid = l.lplpo_uuid AND d.permintaan IS NOT NULL))"
                                  " FROM lplpo_master l WHERE l.lplpo_uuid = '%1'")
                       .arg(draft)),
                 u"0/0"_s);
        QCOMPARE(c.dm.open(calls::scoring_lplpo_cekstatus(sent)).value_or(QString()), u"1"_s);
        QCOMPARE(q(u"SELECT COUNT(*) FROM scoring_persetujuan WHERE sed_batch = 'HAK-2'"_s), u"0"_s);
        // the same writes by users whose role has the entry go through
        QVERIFY2(c.dm.exec(calls::pemakaian_hapus(pmk, kAdmU)), qPrintable(c.reason()));
        auto byFarmasi = approval(sent);
        byFarmasi.admin = fx::kAdmFarmasi;
        QVERIFY2(c.dm.exec(calls::scoring_persetujuan_tambah(byFarmasi)), qPrintable(c.reason()));
    }

    // Several clients approving from one batch at once: exactly as many as
    // the batch covers are recorded; approving the documents at once posts
    // each exactly once.
    void concurrentApprovals()
    {
        gerak(fx::kUnitIF, sedX, u"CON-1"_s, u"2031-10-31"_s, 100, u"2026-01-05"_s);
        // kUnitV's CON-0 gives each of its LPLPOs a line for X.
        gerak(kUnitV, sedX, u"CON-0"_s, u"2031-10-31"_s, 5, u"2024-01-05"_s); // a line of the LPLPOs
        QStringList lps;
        for (const QString& per : {u"202410"_s, u"202411"_s, u"202412"_s}) {
            Client c;
            QVERIFY(c.dm.exec(calls::lplpo_master_tambah(kUnitV, per, kAdmV)));
            lps << lplpoKey(kUnitV, per);
            QVERIFY(c.dm.exec(calls::lplpo_master_ubahstatus(lps.last(), u"1"_s, kAdmV)));
        }
        // each thread its own client, all released at once
        auto together = [](int n, const std::function<bool(int)>& job) {
            std::atomic<int> ready{0};
            std::atomic<int> ok{0};
            std::vector<std::thread> threads;
            for (int i = 0; i < n; ++i)
                threads.emplace_back([&, i] {
                    ++ready;
                    while (ready.load() < n)
                        std::this_thread::yield();
                    if (job(i))
                        ++ok;
                });
            for (auto& t : threads)
                t.join();
            return ok.load();
        };
        // Eight approvals of 30 are spread over three LPLPOs (i % 3) from one batch of 100. Only
        // three fit (90); a fourth would need 120.
        QCOMPARE(together(8,
                          [&](int i) {
                              Client c;
                              return c.dm.exec(
                                  calls::scoring_persetujuan_tambah({lps[i % 3], sedX, u"30"_s, u"CON-1"_s, QString(),
                                                                     1000, u"2031-10-31"_s, fx::kAdmFarmasi}));
                          }),
                 3);
        QCOMPARE(q(u"SELECT SUM(sed_qty) FROM scoring_persetujuan WHERE sed_batch = 'CON-1'"_s), u"90"_s);

        // Three status changes at once all succeed, and each approval posts once: central 100 − 90
        // = 10, kUnitV +90, and 90 out in the ledger.
        QCOMPARE(together(3,
                          [&](int i) {
                              Client c;
                              return c.dm.exec(calls::scoring_lplpo_updatestatus(lps[i], u"2"_s, fx::kAdmFarmasi));
                          }),
                 3);
        QCOMPARE(saldo(fx::kUnitIF, u"CON-1"_s), 10);
        QCOMPARE(saldo(kUnitV, u"CON-1"_s), 90);
        QCOMPARE(q(u"SELECT SUM(ks_keluar) FROM stok_kartu WHERE sed_batch = 'CON-1'"_s), u"90"_s);
    }
};

QTEST_GUILESS_MAIN(TstRequests)
#include "tst_requests.moc"
