// The report, monitoring, opname, stock card and planning procedures through
// the client's catalogue, over a small history of two preparations of our
// own whose figures are written out below.
//
// Preparation X (narcotic, on the availability list), at a second central
// store "Gudang Uji" (kind "p", so it plans like the central pharmacy):
//   2031-01-10  in   batch A 100 @ 1.000 (expires 2031-02-15), batch B 50 @ 2.000
//   2031-02-05  out  batch B 20 to "PKM Baru" (arrives there)
//   2031-02-20  daily usage of batch A 80
// Preparation Y: batch E expiring in 20 days, batch F in 45 days, today,
// at the central pharmacy (E 10, F 4), a sub-unit of Bantarwangi (E 7) and a
// new health centre without a named column, "PKM Baru" (E 5).

#include "data/Tdm.h"
#include "data/calls/Laporan.h"
#include "data/calls/Monitoring.h"
#include "ScriptedMessages.h"
#include "StockSeed.h"
#include "TestServer.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Seeds two test preparations and their stock movements once, in initTestCase, into the one shared
// TestServer database. Each test then opens a report, monitoring, opname, stock card or planning
// procedure through the Tdm catalogue. It checks the returned cells against figures traced by hand
// from that history, or against sums recomputed with direct SQL on stok_kartu. Several tests check
// invariants over the whole demo data instead, so they keep meaning as the demo grows. Refusals
// come back as a falsy result, and the server's reason is read from ScriptedMessages. Every test
// relies on the rows initTestCase wrote.
const QString& kIF = demo::kUnitIF;
const QString kX = u"e1000000-0000-4000-8000-00000000000x"_s;
const QString kY = u"e1000000-0000-4000-8000-00000000000y"_s;
const QString kBaru = u"e1000000-0000-4000-8000-0000000000u1"_s;
const QString kUji = u"e1000000-0000-4000-8000-0000000000u2"_s;

// All tests reach the same process-wide server, so rows written in initTestCase are still there
// for every later test.
TestServer& srv()
{
    return TestServer::instance();
}

// The date is quoted here, but ed goes into the SQL as it stands. Callers therefore pass either a
// quoted literal such as '2031-02-15' or an SQL expression such as CURDATE() + INTERVAL 20 DAY.
// lawan is the counterpart unit of an allocation and stays empty for other kinds.
QString mutasi(const QString& unit, const QString& sed, const QString& batch, const QString& ed, int harga, int qty,
               const QString& date, const QString& jenis, const QString& lawan = {})
{
    return seed::stokMutasi({unit, sed, batch, ed, {}, harga, qty, seed::quoted(date), jenis, lawan});
}

// Rows of a result whose column `col` equals `value`.
QList<int> rowsWhere(const ResultSet& r, const QString& col, const QString& value)
{
    // Compares the displayed text of each cell, so numbers must be given as formatted. The indices
    // come back in row order, and the list is empty when nothing matches.
    QList<int> out;
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.value(i, col) == value)
            out << i;
    return out;
}

} // namespace

// msg collects every message the data module shows; refusal tests read its last text. dm gets this
// object as parent, so it lives exactly as long as the test object.
class TstReports : public QObject {
    Q_OBJECT
    ScriptedMessages msg;
    Tdm* dm = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(srv().port() > 0);
        dm = new Tdm(srv().settings(), &msg, this);
        // All seed statements are appended to one script and run by the single sql call at the
        // end, so a failure anywhere fails initTestCase.
        QString s = u"USE farmasi_kalisora;\n"
                    "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES ('%1', 'PKM Baru', 'i'),"
                    " ('%2', 'Gudang Uji', 'p');\n"_s.arg(kBaru, kUji);
        // The two trailing fragments add the narcotic and availability flag columns set to 1; Y
        // keeps the defaults, so only X should appear in the narcotics and availability reports.
        s += seed::sediaan(kX, 9001, u"Uji Sediaan X"_s, u", sed_narkotika, sed_ketersediaan"_s, u", 1, 1"_s);
        s += seed::sediaan(kY, 9002, u"Uji Sediaan Y"_s);
        s += mutasi(kUji, kX, u"A"_s, u"'2031-02-15'"_s, 1000, 100, u"2031-01-10 01:01:01"_s, u"pengadaan"_s);
        s += mutasi(kUji, kX, u"B"_s, u"'2032-12-31'"_s, 2000, 50, u"2031-01-10 01:01:01"_s, u"pengadaan"_s);
        // One allocation is written as two ledger rows: -20 at Gudang Uji naming PKM Baru, and +20
        // at PKM Baru naming Gudang Uji. Both rows carry the same kind and timestamp.
        s += mutasi(kUji, kX, u"B"_s, u"'2032-12-31'"_s, 2000, -20, u"2031-02-05 01:01:01"_s, u"alokasi_keluar"_s,
                    kBaru);
        s +=
            mutasi(kBaru, kX, u"B"_s, u"'2032-12-31'"_s, 2000, 20, u"2031-02-05 01:01:01"_s, u"alokasi_keluar"_s, kUji);
        s += mutasi(kUji, kX, u"A"_s, u"'2031-02-15'"_s, 1000, -80, u"2031-02-20 01:01:01"_s, u"pemakaian"_s);
        // Y's expiry dates are relative to the server's CURDATE. E (20 days) then always falls in
        // the one-month expiry window and F (45 days) only in the two-month one, whatever day the
        // test runs.
        const QString e = u"CURDATE() + INTERVAL 20 DAY"_s, f = u"CURDATE() + INTERVAL 45 DAY"_s;
        const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd 01:01:01"_s);
        // The sub-unit comes from the demo data by its name; without it the inventory column
        // checks have nothing to count.
        const QString sub = srv().query(
            u"SELECT unit_uuid FROM farmasi_kalisora.master_unit WHERE unit_nama = 'Pustu Bantarwangi Kidul'"_s);
        QVERIFY(!sub.isEmpty());
        s += mutasi(kIF, kY, u"E"_s, e, 500, 10, now, u"pengadaan"_s);
        s += mutasi(kIF, kY, u"F"_s, f, 500, 4, now, u"pengadaan"_s);
        s += mutasi(sub, kY, u"E"_s, e, 500, 7, now, u"stok_awal"_s);
        s += mutasi(kBaru, kY, u"E"_s, e, 500, 5, now, u"stok_awal"_s);
        QVERIFY(srv().sql(s));
    }

    // Values are per-batch quantity times purchase price. January: A 100 × 1.000 + B 50 × 2.000 =
    // 200000. February: B's 30 left × 2.000 = 60000 usable, and A's 20 × 1.000 = 20000 expired on
    // the 15th. PKM Baru: B 20 × 2.000 = 40000, and Y's E 5 × 500 = 2500, past expiry by February
    // 2031. Malformed periods and periods before any stock give an empty set, not a refusal.
    void opname_data()
    {
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("expired");
        QTest::addColumn<QString>("tanggal");
        QTest::newRow("January: both batches usable")
            << u"203101"_s << kUji << 2 << u"200000"_s << u"0"_s << u"31-01-2031"_s;
        QTest::newRow("February: A expired on the 15th")
            << u"203102"_s << kUji << 2 << u"60000"_s << u"20000"_s << u"28-02-2031"_s;
        QTest::newRow("the receiving health centre, with Y expired by then")
            << u"203102"_s << kBaru << 2 << u"40000"_s << u"2500"_s << u"28-02-2031"_s;
        QTest::newRow("before any stock") << u"203012"_s << kUji << 0 << QString() << QString() << QString();
        QTest::newRow("month 13 is no period") << u"203113"_s << kUji << 0 << QString() << QString() << QString();
        QTest::newRow("the year alone is no period") << u"2031"_s << kUji << 0 << QString() << QString() << QString();
    }
    void opname()
    {
        QFETCH(QString, periode);
        QFETCH(QString, unit);
        QFETCH(int, rows);
        // A falsy result would mean the call was refused; an empty set is a valid answer for the
        // last three rows.
        const auto r = dm->open(calls::stok_opname_tampildata(periode, unit));
        QVERIFY(r);
        QCOMPARE(r->rowCount(), rows);
        if (!rows)
            return;
        QFETCH(QString, total);
        QFETCH(QString, expired);
        QFETCH(QString, tanggal);
        // The totals are checked on the last row only.
        const int last = r->rowCount() - 1;
        QCOMPARE(r->value(last, u"total_sediaan"_s), total);
        QCOMPARE(r->value(last, u"total_sediaan_expired"_s), expired);
        QCOMPARE(r->value(last, u"tanggal_opname"_s), tanggal);
        QCOMPARE(r->value(last, u"stok_opname_status_formatted"_s), u"BELUM DIBUKA"_s);
        // the totals are the sums of the rows
        qint64 sum = 0;
        for (int i = 0; i < r->rowCount(); ++i)
            sum += r->value(i, u"harga_total"_s).remove(u'.').toLongLong();
        QCOMPARE(sum, total.toLongLong() + expired.toLongLong());
    }

    // Every unit's opname of every month the ledger covers (the demo year
    // and the history above) lists the batches, with the quantities, that
    // the sums of the unit's ledger rows dated up to the month's end give.
    void opnameIsTheLedgerSum()
    {
        // The query returns one value per line. Units and months (YYYYMM) are taken from whatever
        // the ledger holds, the demo data included.
        const QStringList units =
            srv().query(u"SELECT DISTINCT ks_unit FROM farmasi_kalisora.stok_kartu ORDER BY 1"_s).split(u'\n');
        const QStringList months =
            srv()
                .query(u"SELECT DISTINCT DATE_FORMAT(ks_date, '%Y%m') FROM farmasi_kalisora.stok_kartu ORDER BY 1"_s)
                .split(u'\n');
        // Guards against the loops passing vacuously on an almost empty ledger.
        QVERIFY(units.size() > 5 && months.size() > 10);
        int listed = 0;
        for (const QString& unit : units) {
            for (const QString& month : months) {
                const auto r = dm->open(calls::stok_opname_tampildata(month, unit));
                QVERIFY(r);
                QStringList got;
                for (int i = 0; i < r->rowCount(); ++i)
                    got << r->value(i, u"sed_batch"_s) + u'|' + r->value(i, u"expired"_s) + u'|'
                               + r->value(i, u"sed_hargaperolehan"_s) + u'|' + r->value(i, u"sed_qty"_s);
                got.sort();
                // For each stock record, the expected quantity is the sum of ledger rows before
                // the first day of the next month, keeping only positive balances. fmt_ed and
                // fmt_angka format the values the way the procedure displays them.
                // group_concat_max_len is raised so long lists are not cut. COALESCE returns ''
                // when nothing qualifies, which SkipEmptyParts turns into an empty list.
                QStringList want = srv()
                                       .query(uR"sql(
SET SESSION group_concat_max_len = 1073741824;
SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', s.sed_batch, fmt_ed(s.sed_ed), fmt_angka(s.sed_hargaperolehan), x.qty)
                             ORDER BY 1 SEPARATOR '#'), '')
  FROM (SELECT k.ks_stok_uuid, SUM(k.ks_masuk - k.ks_keluar) AS qty FROM stok_kartu k
         WHERE k.ks_unit = '%1' AND k.ks_date < periode_awal('%2') + INTERVAL 1 MONTH
         GROUP BY k.ks_stok_uuid HAVING qty > 0) x
  JOIN stok_saldo s ON s.stok_uuid = x.ks_stok_uuid;)sql"_s.arg(unit, month)
                                                  .prepend(u"USE farmasi_kalisora;"_s))
                                       .split(u'#', Qt::SkipEmptyParts);
                want.sort();
                QCOMPARE(got, want);
                listed += got.size();
            }
        }
        // Proves that many batches were actually compared across all unit-month pairs.
        QVERIFY(listed > 1000);
    }

    void stockCardEndsAtStockOnHand()
    {
        // The card holds the four ledger rows of X at Gudang Uji in date order. The running
        // balance goes 100, 150 after batch B, 130 after the 20 allocated out, and 50 after the 80
        // used. Only the two procurement rows carry a quantity in.
        const auto r = dm->open(calls::kartustok_cetak(kX, kUji, demo::kAdmFarmasi));
        QVERIFY(r);
        QCOMPARE(r->rowCount(), 4);
        const QStringList saldo = {u"100"_s, u"150"_s, u"130"_s, u"50"_s};
        const QStringList masuk = {u"100"_s, u"50"_s, u"0"_s, u"0"_s};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r->value(i, u"saldo"_s), saldo[i]);
            QCOMPARE(r->value(i, u"sed_qty_p"_s), masuk[i]);
        }
        // The last balance on the card must equal stock on hand in stok_saldo.
        QCOMPARE(
            srv().query(
                u"SELECT SUM(stok_qty) FROM farmasi_kalisora.stok_saldo WHERE stok_unit = '%1' AND sed_uuid = '%2'"_s
                    .arg(kUji, kX)),
            u"50"_s);
        QCOMPARE(r->value(3, u"jenis_transaksi"_s), u"Pemakaian"_s);
        // The process stamp has the shape of eight digits, an underscore, then six digits.
        QVERIFY(QRegularExpression(u"^\\d{8}_\\d{6}$"_s).match(r->value(0, u"tanggal_proses2"_s)).hasMatch());

        // an unknown user is refused with the server's reason
        QVERIFY(!dm->open(calls::kartustok_cetak(kX, kUji, u"nobody"_s)));
        QVERIFY(msg.lastText().contains(u"Pengguna tidak dikenal"_s));
    }

    // Rows an approved LPLPO brought in or took out are named like every
    // other kind, with the LPLPO's month as their document.
    void stockCardNamesLplpoRows()
    {
        // Takes the earliest LPLPO ledger row of the demo data as unit,preparation,period. An
        // empty result splits into one element, so the size check proves such a row exists.
        const QStringList found =
            srv()
                .query(
                    u"SELECT CONCAT_WS(',', k.ks_unit, k.sed_uuid, l.lplpo_periode) FROM farmasi_kalisora.stok_kartu k"
                    " JOIN farmasi_kalisora.lplpo_master l ON l.lplpo_uuid = k.ks_ref_uuid"
                    " WHERE k.ks_jenis = 'lplpo' ORDER BY k.ks_seq LIMIT 1"_s)
                .split(u',');
        QCOMPARE(found.size(), 3);
        const auto r = dm->open(calls::kartustok_cetak(found[1], found[0], demo::kAdmFarmasi));
        QVERIFY(r);
        const QList<int> lplpo = rowsWhere(*r, u"trans_jenis"_s, u"lplpo"_s);
        QVERIFY(!lplpo.isEmpty());
        for (int i : lplpo) {
            QCOMPARE(r->value(i, u"jenis_transaksi"_s), u"LPLPO"_s);
            QCOMPARE(r->value(i, u"jenis_trans"_s), u"LPLPO"_s);
            const QString periode =
                srv().query(u"SELECT lplpo_periode FROM farmasi_kalisora.lplpo_master WHERE lplpo_uuid = '%1'"_s.arg(
                    r->value(i, u"trans_uuid"_s)));
            // Uses the Indonesian standalone month name of the period's month digits. For example,
            // period 202502 must give "LPLPO Februari 2025".
            const QString bulan = QLocale(QLocale::Indonesian).standaloneMonthName(periode.mid(4, 2).toInt());
            QCOMPARE(r->value(i, u"trans_no"_s), u"LPLPO "_s + bulan + u' ' + periode.left(4));
        }
    }

    void monthlyBooks_data()
    {
        // The reports take only a period and no unit; the 2031 periods hold only the rows seeded
        // here.
        QTest::addColumn<int>("report"); // 0 receipts, 1 issues
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QStringList>("quantities");
        QTest::newRow("receipts January") << 0 << u"203101"_s << QStringList{u"100"_s, u"50"_s};
        // The 20 that reached PKM Baru is an allocation between units and is not a receipt.
        QTest::newRow("receipts February: the allocation is internal") << 0 << u"203102"_s << QStringList{};
        QTest::newRow("issues January") << 1 << u"203101"_s << QStringList{};
        // The 80 used in February is not an issue in this book; only the allocation of 20 appears.
        QTest::newRow("issues February: allocation, not usage") << 1 << u"203102"_s << QStringList{u"20"_s};
    }
    void monthlyBooks()
    {
        QFETCH(int, report);
        QFETCH(QString, periode);
        QFETCH(QStringList, quantities);
        // Both books go through the same call and differ only in the procedure passed.
        const Proc& p =
            report == 0 ? calls::P_laporan_bulanan_buku_penerimaan : calls::P_laporan_bulanan_buku_pengeluaran;
        const auto r = dm->open(calls::laporan_bulanan(p, periode));
        QVERIFY(r);
        QStringList got;
        for (int i = 0; i < r->rowCount(); ++i)
            got << r->value(i, u"sed_qty"_s);
        QCOMPARE(got, quantities);
    }

    void narcoticsBalance()
    {
        const auto r = dm->open(calls::laporan_bulanan(calls::P_laporan_bulanan_narkotika, u"203102"_s));
        QVERIFY(r);
        const QList<int> x = rowsWhere(*r, u"sed_nama"_s, u"Uji Sediaan X"_s);
        QCOMPARE(x.size(), 1);
        const int i = x[0];
        // X is counted across units. The 20 moved to PKM Baru is neither in nor out, so 150 − 80
        // usage = 70.
        QCOMPARE(r->value(i, u"sed_qty_awal"_s), u"150"_s);
        QCOMPARE(r->value(i, u"sed_qty_masuk"_s), u"0"_s);
        QCOMPARE(r->value(i, u"sed_qty_keluar"_s), u"80"_s);
        QCOMPARE(r->value(i, u"sed_qty_total2"_s), u"70"_s);
        QCOMPARE(r->value(i, u"keluar_untuk"_s), u"Pemakaian"_s);
        QCOMPARE(r->value(i, u"bulan"_s), u"Februari"_s);

        // The March availability report looks back over three months: the period labels run from
        // March in tanggal0 back to January in tanggal2.
        const auto k = dm->open(calls::laporan_bulanan(calls::P_laporan_bulanan_ketersediaan, u"203103"_s));
        QVERIFY(k);
        const QList<int> kx = rowsWhere(*k, u"sed_nama"_s, u"Uji Sediaan X"_s);
        QCOMPARE(kx.size(), 1);
        QCOMPARE(k->value(kx[0], u"sisa"_s), u"70"_s);
        QCOMPARE(k->value(kx[0], u"jumlah1"_s), u"80"_s); // February, the month before March
        QCOMPARE(k->value(kx[0], u"rerata"_s), u"27"_s);  // 80 / 3 rounded up
        QCOMPARE(k->value(0, u"tanggal0_formatted"_s), u"Maret 2031"_s);
        QCOMPARE(k->value(0, u"tanggal2_formatted"_s), u"Januari 2031"_s);
    }

    // X: 20 to a health centre and 80 used in 2031 = 100; stock now 50.
    void rko_data()
    {
        // Parameters travel as text, as the call takes them, so the server validates them itself.
        QTest::addColumn<QString>("bulan");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QStringList>("figures"); // average, x12, buffer, lead time, need, procurement
        // 100/12 = 8.33; 100; 5; 25; need 130; 130 - 50 = 80
        QTest::newRow("12 months, 5 %, 3 months")
            << u"12"_s << u"5"_s << u"3"_s << QStringList{u"9"_s, u"100"_s, u"5"_s, u"25"_s, u"130"_s, u"80"_s};
        // 100/36 = 2.78; 33.33; 5; 5.56; need 43.89 -> 44 (the rounded parts would give 45); below stock
        QTest::newRow("36 months, 15 %, 2 months: need from exact parts")
            << u"36"_s << u"15"_s << u"2"_s << QStringList{u"3"_s, u"34"_s, u"5"_s, u"6"_s, u"44"_s, u"0"_s};
    }
    void rko()
    {
        QFETCH(QString, bulan);
        QFETCH(QString, buffer);
        QFETCH(QString, lead);
        QFETCH(QStringList, figures);
        // Planning for 2032 uses 2031's outflow from Gudang Uji: 20 allocated plus 80 used, in 2
        // transactions. Stock is Gudang Uji's balance of 50; the 20 now at PKM Baru counts as
        // usage, not stock.
        const auto r = dm->open(calls::rko_ratarata(u"2032"_s, bulan, buffer, lead));
        QVERIFY(r);
        const QList<int> x = rowsWhere(*r, u"sed_nama"_s, u"Uji Sediaan X"_s);
        QCOMPARE(x.size(), 1);
        const int i = x[0];
        QCOMPARE(r->value(i, u"stok_awal"_s), u"50"_s);
        QCOMPARE(r->value(i, u"jumlah_pemakaian"_s), u"100"_s);
        QCOMPARE(r->value(i, u"jumlah_transaksi"_s), u"2"_s);
        QCOMPARE(r->value(i, u"jumlah_bulan"_s), bulan);
        const QStringList got = {r->value(i, u"ratarata_pemakaian"_s), r->value(i, u"ratarata_pemakaian_x12"_s),
                                 r->value(i, u"jumlah_buffer"_s),      r->value(i, u"jumlah_leadtime"_s),
                                 r->value(i, u"kebutuhan"_s),          r->value(i, u"pengadaan"_s)};
        QCOMPARE(got, figures);
    }

    void rkoRefusesNonsense_data()
    {
        // Each row breaks exactly one parameter; all are refused with the same reason.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("short year") << QStringList{u"203"_s, u"12"_s, u"10"_s, u"3"_s};
        QTest::newRow("no months") << QStringList{u"2032"_s, u""_s, u"10"_s, u"3"_s};
        QTest::newRow("zero months") << QStringList{u"2032"_s, u"0"_s, u"10"_s, u"3"_s};
        QTest::newRow("buffer over 100") << QStringList{u"2032"_s, u"12"_s, u"101"_s, u"3"_s};
    }
    void rkoRefusesNonsense()
    {
        QFETCH(QStringList, args);
        QVERIFY(!dm->open(calls::rko_ratarata(args[0], args[1], args[2], args[3])));
        QVERIFY(msg.lastText().contains(u"Parameter perencanaan tidak valid"_s));
    }

    void expiryIndex_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("batches");
        // The index selects a window in months: 0 takes E at 20 days, and 1 adds F at 45 days.
        // Out-of-range indices yield an empty list, not a refusal.
        QTest::newRow("index 0 is one month") << u"stok_gudang_expired"_s << u"0"_s << QStringList{u"E"_s};
        QTest::newRow("index 1 is two months") << u"stok_gudang_expired"_s << u"1"_s << QStringList{u"E"_s, u"F"_s};
        QTest::newRow("-1: none selected") << u"stok_gudang_expired"_s << u"-1"_s << QStringList{};
        QTest::newRow("12 is out of range") << u"stok_gudang_expired"_s << u"12"_s << QStringList{};
        QTest::newRow("inventory variant") << u"stok_persediaan_expired"_s << u"0"_s << QStringList{u"E"_s};
    }
    void expiryIndex()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, index);
        QFETCH(QStringList, batches);
        const auto r = dm->open(calls::monitoring(jenis, index));
        QVERIFY(r);
        QStringList got;
        // Only Y rows are compared, since the demo data has expiring batches of its own. E shows
        // once although three units hold it.
        for (int i : rowsWhere(*r, u"sed_nama"_s, u"Uji Sediaan Y"_s))
            got << r->value(i, u"sed_batch"_s);
        QCOMPARE(got, batches);
    }

    // Batch E of Y: 10 at the central pharmacy, 7 at a sub-unit of
    // Bantarwangi, 5 at a health centre without a named column.
    void liveStockColumns_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("bantar");
        QTest::addColumn<QString>("total");
        // Totals for batch E: the warehouse view counts only the central pharmacy and PKM Baru, 10
        // + 5 = 15. The inventory view adds the sub-unit's 7 to its unit's column, giving 22.
        QTest::newRow("warehouse: the sub-unit is not a store") << u"stok_gudang"_s << u"0"_s << u"15"_s;
        QTest::newRow("inventory: the sub-unit counts with its unit") << u"stok_persediaan"_s << u"7"_s << u"22"_s;
    }
    void liveStockColumns()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, bantar);
        QFETCH(QString, total);
        const auto r = dm->open(calls::monitoring(jenis, QString()));
        QVERIFY(r);
        // The columns declared for the procedure come first, in order. Units without a declared
        // column are appended after them.
        const QStringList named = calls::P_monitoring_stok_gudang_live.columns;
        QCOMPARE(r->columnNames().mid(0, named.size()), named);
        // An appended column is headed by the unit name in capitals.
        const int baru = r->columnIndex(u"PKM BARU"_s);
        QVERIFY(baru >= named.size());
        QList<int> e;
        for (int i : rowsWhere(*r, u"sed_nama"_s, u"Uji Sediaan Y"_s))
            if (r->value(i, u"sed_batch"_s) == u"E")
                e << i;
        QCOMPARE(e.size(), 1);
        QCOMPARE(r->value(e[0], u"qty_if"_s), u"10"_s);
        QCOMPARE(r->value(e[0], u"qty_bantarwangi"_s), bantar);
        QCOMPARE(r->value(e[0], baru), u"5"_s);
        QCOMPARE(r->value(e[0], u"qty_total"_s), total);
        // on every row the total is the sum over every unit column
        for (int i = 0; i < r->rowCount(); ++i) {
            qint64 sum = 0;
            // Columns from index 4 on are taken as unit quantities, so qty_total must lie among
            // the first four; otherwise the sum would include it. Thousands separators are
            // stripped as in the opname test.
            for (int c = 4; c < r->columnCount(); ++c)
                sum += r->value(i, c).remove(u'.').toLongLong();
            QCOMPARE(sum, r->value(i, u"qty_total"_s).remove(u'.').toLongLong());
        }
    }

    void incomingKeywordIsLiteral()
    {
        // An empty keyword lists every incoming preparation; the filtered results must be
        // non-empty proper subsets of it.
        const auto all = dm->open(calls::monitoring_sediaanmasuk(QString()));
        QVERIFY(all && all->rowCount() > 0);
        // "%" and "_" are characters, not patterns
        const auto pct = dm->open(calls::monitoring_sediaanmasuk(u"%"_s));
        QVERIFY(pct && pct->rowCount() > 0 && pct->rowCount() < all->rowCount());
        for (int i = 0; i < pct->rowCount(); ++i)
            QVERIFY(pct->value(i, u"sed_nama"_s).contains(u'%'));
        // As a wildcard, "_" would match names with any character between a and b; taken
        // literally, it matches no name.
        const auto underscore = dm->open(calls::monitoring_sediaanmasuk(u"a_b"_s));
        QVERIFY(underscore);
        QCOMPARE(underscore->rowCount(), 0);
        const auto amox = dm->open(calls::monitoring_sediaanmasuk(u"amoksisilin"_s));
        QVERIFY(amox && amox->rowCount() > 0 && amox->rowCount() < all->rowCount());
    }
};

QTEST_GUILESS_MAIN(TstReports)
#include "tst_reports.moc"
