// The counted stock take through the calls the client makes: a count
// started at a cut-off, quantities entered while the unit keeps posting,
// the differences booked at the finish (stock = counted + what was posted
// since the cut-off), refusals that change nothing, one open count per
// unit, and counts started and finished while allocations post on the same
// batches from other connections.

#include "MonthBalances.h"
#include "SqlTdm.h"
#include "StockSeed.h"
#include "TransaksiFixture.h"
#include "data/calls/Opname.h"
#include "data/calls/Requests.h"

#include <QDate>
#include <QtTest>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

using namespace fx;
using namespace Qt::StringLiterals;

namespace {

// Stock of batch `batch` of amoxicillin at `unit`, posted as root through
// the posting routine (so ledger, balance and month-end balances agree).
void seedBatch(const QString& unit, const QString& batch, qint64 qty, const QString& dana = kDanaAPBD)
{
    seed::Movement m;
    m.unit = unit;
    m.sediaan = amox();
    m.batch = batch;
    m.expiry = seed::quoted(u"2030-06-30"_s);
    m.dana = dana;
    m.harga = 1000;
    m.qty = qty;
    m.at = seed::daysAgo(3);
    m.jenis = u"pengadaan"_s;
    QVERIFY(srv().sql(u"USE farmasi_kalisora;\n"_s + seed::stokMutasi(m)));
}

// One call through the client's data layer, as `admin` would make it; the
// server's reason in *error when refused.
struct Desk {
    ScriptedMessages msg;
    SqlTdm dm{srv().settings(), &msg};
    QString error() const { return dm.lastError(); }
};

QString mulai(const QString& unit, const QString& admin, QString* error = nullptr)
{
    Desk d;
    const auto h = d.dm.open(calls::opname_hitung_mulai(unit, admin), CallTexts::save());
    if (error)
        *error = h ? QString() : d.error();
    return h.value_or(QString());
}

bool isi(const QString& hitung, const QString& batch, qint64 jumlah, const QString& admin, QString* error = nullptr)
{
    Desk d;
    const bool ok =
        d.dm.exec(calls::opname_hitung_isi(hitung, amox(), batch, QString::number(jumlah), admin), CallTexts::save());
    if (error)
        *error = ok ? QString() : d.error();
    return ok;
}

bool selesai(const QString& hitung, const QString& admin, QString* error = nullptr)
{
    Desk d;
    const bool ok = d.dm.exec(calls::opname_hitung_selesai(hitung, admin), CallTexts::save());
    if (error)
        *error = ok ? QString() : d.error();
    return ok;
}

bool batal(const QString& hitung, const QString& admin, QString* error = nullptr)
{
    Desk d;
    const bool ok = d.dm.exec(calls::opname_hitung_batal(hitung, admin), CallTexts::save());
    if (error)
        *error = ok ? QString() : d.error();
    return ok;
}

// The count sheet's line of amoxicillin batch `batch`: column -> value.
QHash<QString, QString> line(const QString& hitung, const QString& batch)
{
    Desk d;
    const auto r = d.dm.open(calls::opname_hitung_detail(hitung));
    QHash<QString, QString> out;
    for (int i = 0; r && i < r->rowCount(); ++i)
        if (r->value(i, u"sed_uuid"_s) == amox() && r->value(i, u"sed_batch"_s) == batch)
            for (const QString& c : r->columnNames())
                out.insert(c, r->value(i, c));
    return out;
}

bool useAt(const QString& unit, const QString& batch, int qty, const QString& admin, const QString& day)
{
    Desk d;
    return d.dm.exec(
        calls::pemakaian_tambah({unit, day + u" 01:01:01"_s, amox(), kDanaAPBD, batch, QString::number(qty), admin}));
}

// Every balance equals its ledger, every ledger row's running balance its
// history, and the month-end balances follow the ledger.
void ledgerConsistent()
{
    QCOMPARE(
        q("SELECT COUNT(*) FROM stok_saldo s WHERE s.stok_qty <> (SELECT COALESCE(SUM(k.ks_masuk - k.ks_keluar), 0)"
          " FROM stok_kartu k WHERE k.ks_stok_uuid = s.stok_uuid) OR s.stok_qty < 0"),
        u"0"_s);
    QCOMPARE(q(monthbalances::mismatches(monthbalances::ledgerMonths())), u"0"_s);
}

// For every batch row of a count's snapshot: its balance then was its
// ledger's running balance at the snapshot's ledger row, and its balance
// now is that plus every ledger row after it. So the cut-off is one point
// of each batch's history, and "posted since" is exact.
QString snapshotMismatches(const QString& hitung)
{
    return q(
        QStringLiteral(
            "SELECT COUNT(*) FROM opname_hitung_saldo h JOIN stok_saldo s ON s.stok_uuid = h.hs_stok_uuid"
            " WHERE h.hs_hitung = '%1' AND (h.hs_qty <> (SELECT k.ks_saldo FROM stok_kartu k WHERE k.ks_seq = h.hs_seq)"
            "   OR s.stok_qty <> h.hs_qty + (SELECT COALESCE(SUM(CAST(k.ks_masuk AS SIGNED) - k.ks_keluar), 0)"
            "      FROM stok_kartu k WHERE k.ks_stok_uuid = s.stok_uuid AND k.ks_seq > h.hs_seq))")
            .arg(hitung));
}

QString stockFingerprint()
{
    return q(
        "SELECT CONCAT_WS('/', (SELECT SHA2(GROUP_CONCAT(CONCAT_WS('|', stok_uuid, stok_qty) ORDER BY stok_uuid), 256)"
        " FROM stok_saldo), (SELECT COUNT(*) FROM stok_kartu), (SELECT COUNT(*) FROM stok_saldo_bulan),"
        " (SELECT COUNT(*) FROM opname_hitung_penyesuaian))");
}

QString today()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}
QString yesterday()
{
    return QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd"_s);
}

} // namespace

class TestHitungStok : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!amox().isEmpty()); }

    // A usage posted while the shelves are counted (dated the day before
    // the count, posted after its start) is not counted twice: after the
    // finish the stock is the counted quantity plus what was posted since.
    // A batch found on the shelf is booked in; an uncounted line is left.
    void finishBooksCountedPlusPostedSince()
    {
        seedBatch(kUnitBantar, u"HT1"_s, 100);
        seedBatch(kUnitBantar, u"HT1U"_s, 40);
        const QString h = mulai(kUnitBantar, kAdmBantar);
        QVERIFY(!h.isEmpty());
        QCOMPARE(line(h, u"HT1"_s).value(u"jumlah_snapshot"_s), u"100"_s);
        QCOMPARE(line(h, u"HT1"_s).value(u"jumlah_hitung"_s), QString());

        QVERIFY(isi(h, u"HT1"_s, 90, kAdmBantar));
        QVERIFY(useAt(kUnitBantar, u"HT1"_s, 30, kAdmBantar, yesterday()));
        QVERIFY(isi(h, u"HT1"_s, 95, kAdmBantar)); // corrected
        {
            Desk d;
            QVERIFY(d.dm.exec(calls::opname_hitung_tambah({h, amox(), u"HT1X"_s, u"2029-01-31"_s, u"7"_s, kAdmBantar}),
                              CallTexts::save()));
        }
        const auto open = line(h, u"HT1"_s);
        QCOMPARE(open.value(u"jumlah_hitung"_s), u"95"_s);
        QCOMPARE(open.value(u"mutasi"_s), u"-30"_s);
        QCOMPARE(open.value(u"selisih"_s), u"-5"_s);
        QCOMPARE(open.value(u"nilai_selisih"_s), u"-5000"_s);
        QCOMPARE(line(h, u"HT1X"_s).value(u"temuan"_s), u"1"_s);
        // a batch the unit has no row of is valued at the preparation's latest price
        QCOMPARE(line(h, u"HT1X"_s).value(u"nilai_selisih"_s), u"7000"_s);

        QVERIFY(selesai(h, kAdmBantar));
        QCOMPARE(stock(kUnitBantar, u"HT1"_s), 95 - 30);
        QCOMPARE(stock(kUnitBantar, u"HT1X"_s), 7);
        QCOMPARE(stock(kUnitBantar, u"HT1U"_s), 40); // not counted: no adjustment
        QCOMPARE(q(QStringLiteral("SELECT sed_ed FROM stok_saldo WHERE stok_unit = '%1' AND sed_batch = 'HT1X'")
                       .arg(kUnitBantar)),
                 u"2029-01-31"_s);
        // one adjustment row per batch moved, in the count's document
        QCOMPARE(q(QStringLiteral(
                       "SELECT GROUP_CONCAT(CAST(ks_masuk AS SIGNED) - ks_keluar ORDER BY sed_batch) FROM stok_kartu"
                       " WHERE ks_ref_uuid = '%1' AND ks_jenis = 'stok_opname'")
                       .arg(h)),
                 u"-5,7"_s);
        const auto closed = line(h, u"HT1"_s);
        QCOMPARE(closed.value(u"mutasi"_s), u"-30"_s);
        QCOMPARE(closed.value(u"nilai_selisih"_s), u"-5000"_s);
        QCOMPARE(line(h, u"HT1U"_s).value(u"selisih"_s), QString());
        QCOMPARE(line(h, u"HT1X"_s).value(u"nilai_selisih"_s), u"7000"_s);
        QCOMPARE(snapshotMismatches(h), u"0"_s);
        ledgerConsistent();

        // the count leaves its trail: the counted lines and the finish
        QCOMPARE(q(QStringLiteral("SELECT COUNT(*) FROM audit_jejak WHERE audit_tabel = 'opname_hitung_baris'"
                                  " AND audit_induk = '%1' AND audit_baru LIKE '%%hb_jumlah: 95%%'")
                       .arg(h)),
                 u"1"_s);
        QCOMPARE(q(QStringLiteral(
                       "SELECT COUNT(*) FROM audit_jejak WHERE audit_tabel = 'opname_hitung' AND audit_kunci = '%1'"
                       " AND audit_aksi = 'ubah' AND audit_baru LIKE '%%hitung_status: %%'")
                       .arg(h)),
                 u"1"_s);

        // a finished count takes nothing more
        QString error;
        QVERIFY(!isi(h, u"HT1"_s, 1, kAdmBantar, &error));
        QVERIFY2(error.contains(u"sudah ditutup"_s), qPrintable(error));
        QVERIFY(!selesai(h, kAdmBantar, &error));
        QVERIFY2(error.contains(u"sudah ditutup"_s), qPrintable(error));
    }

    // More went out after the cut-off than was counted: the finish is
    // refused whole, names the batch, and changes nothing, also of the
    // lines that could have been booked; the count stays open.
    void adjustmentBelowZeroRefusedWhole()
    {
        seedBatch(kUnitCikar, u"HT2"_s, 100);
        seedBatch(kUnitCikar, u"HT2B"_s, 50);
        const QString h = mulai(kUnitCikar, kAdmCikar);
        QVERIFY(!h.isEmpty());
        QVERIFY(isi(h, u"HT2B"_s, 45, kAdmCikar));
        QVERIFY(isi(h, u"HT2"_s, 10, kAdmCikar));
        QVERIFY(useAt(kUnitCikar, u"HT2"_s, 95, kAdmCikar, today()));

        const QString before = stockFingerprint();
        QString error;
        QVERIFY(!selesai(h, kAdmCikar, &error));
        QVERIFY2(error.contains(u"batch HT2 akan menjadi minus"_s), qPrintable(error));
        QCOMPARE(stockFingerprint(), before);
        QCOMPARE(stock(kUnitCikar, u"HT2"_s), 5);
        QCOMPARE(stock(kUnitCikar, u"HT2B"_s), 50);
        QCOMPARE(q(QStringLiteral("SELECT hitung_status FROM opname_hitung WHERE hitung_uuid = '%1'").arg(h)), u"0"_s);

        // recounted, it finishes
        QVERIFY(isi(h, u"HT2"_s, 96, kAdmCikar));
        QVERIFY2(selesai(h, kAdmCikar, &error), qPrintable(error));
        QCOMPARE(stock(kUnitCikar, u"HT2"_s), 1);
        QCOMPARE(stock(kUnitCikar, u"HT2B"_s), 45);
        ledgerConsistent();
    }

    // One open count per unit: the second start is refused, a cancelled
    // count frees the unit (and takes no more quantities); who may count.
    void oneOpenCountPerUnit()
    {
        QString error;
        const QString first = mulai(kUnitCikar, kAdmCikar);
        QVERIFY(!first.isEmpty());
        QVERIFY(mulai(kUnitCikar, kAdmCikar, &error).isEmpty());
        QVERIFY2(error.contains(u"Masih ada penghitungan stok yang terbuka di unit ini!"_s), qPrintable(error));

        struct Refused {
            const char* who;
            std::function<bool(QString*)> act;
            const char* reason;
        };
        const std::vector<Refused> refused = {
            {"another unit's user starting here",
             [](QString* e) { return !mulai(kUnitCikar, kAdmBantar, e).isEmpty(); }, "hanya untuk unit Anda sendiri"},
            {"another unit's user counting here", [&](QString* e) { return isi(first, u"HT2"_s, 1, kAdmBantar, e); },
             "hanya untuk unit Anda sendiri"},
            {"another unit's user cancelling", [&](QString* e) { return batal(first, kAdmBantar, e); },
             "hanya untuk unit Anda sendiri"},
            {"a role without the stock opname entry",
             [](QString* e) { return !mulai(kUnitIF, kPimpinan, e).isEmpty(); }, "tidak berhak"},
            {"a quantity that is not a whole number",
             [&](QString* e) {
                 Desk d;
                 const bool ok = d.dm.exec(calls::opname_hitung_isi(first, amox(), u"HT2"_s, u"-1"_s, kAdmCikar),
                                           CallTexts::save());
                 *e = d.error();
                 return ok;
             },
             "bilangan bulat"},
            {"a batch neither on the sheet nor at the unit",
             [&](QString* e) { return isi(first, u"TIDAKADA"_s, 3, kAdmCikar, e); }, "tambahkan sebagai batch temuan"},
            {"a found batch already on the sheet",
             [&](QString* e) {
                 Desk d;
                 const bool ok =
                     d.dm.exec(calls::opname_hitung_tambah({first, amox(), u"HT2"_s, u""_s, u"3"_s, kAdmCikar}),
                               CallTexts::save());
                 *e = d.error();
                 return ok;
             },
             "sudah ada di lembar hitung"},
            {"an unknown count", [](QString* e) { return selesai(u"tidak-ada"_s, kAdmCikar, e); }, "tidak ditemukan"},
        };
        const QString before = q("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(hb_jumlah), 0)) FROM opname_hitung_baris");
        for (const Refused& r : refused) {
            QString e;
            QVERIFY2(!r.act(&e), r.who);
            QVERIFY2(e.contains(QLatin1String(r.reason)), qPrintable(QLatin1String(r.who) + u": "_s + e));
        }
        QCOMPARE(q("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(hb_jumlah), 0)) FROM opname_hitung_baris"), before);

        QVERIFY(batal(first, kAdmCikar));
        QVERIFY(!isi(first, u"HT2"_s, 1, kAdmCikar, &error));
        QVERIFY2(error.contains(u"sudah ditutup"_s), qPrintable(error));
        const QString second = mulai(kUnitCikar, kAdmCikar, &error);
        QVERIFY2(!second.isEmpty(), qPrintable(error));
        QVERIFY(batal(second, kAdmCikar));
    }

    // Starts of one unit on several connections at once: exactly one opens.
    void simultaneousStartsOpenOne()
    {
        constexpr int kThreads = 6;
        std::latch go(kThreads);
        std::vector<QString> keys(kThreads), errors(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                Desk d;
                go.arrive_and_wait();
                const auto h = d.dm.open(calls::opname_hitung_mulai(kUnitCikar, kAdmCikar), CallTexts::save());
                keys[size_t(i)] = h.value_or(QString());
                errors[size_t(i)] = d.error();
            });
        for (auto& th : threads)
            th.join();
        QString opened;
        for (int i = 0; i < kThreads; ++i) {
            if (!keys[size_t(i)].isEmpty()) {
                QVERIFY2(opened.isEmpty(), "two counts opened");
                opened = keys[size_t(i)];
            } else {
                QVERIFY2(errors[size_t(i)].contains(u"Masih ada penghitungan stok yang terbuka"_s),
                         qPrintable(errors[size_t(i)]));
            }
        }
        QVERIFY(!opened.isEmpty());
        QVERIFY(batal(opened, kAdmCikar));
    }

    // Allocations out of two batches of the central pharmacy finish on
    // several connections while a count of it starts, and again while the
    // count finishes: the snapshot is one point of every batch's history,
    // the stock ends at counted + what was posted after the cut-off, and the
    // balances, the ledger and the month-end balances agree.
    void countWhileAllocationsPost()
    {
        seedBatch(kUnitIF, u"HT4A"_s, 1000);
        seedBatch(kUnitIF, u"HT4B"_s, 1000, kDanaDAK);
        constexpr int kHeaders = 12;
        int serial = 0;
        auto draftAllocations = [&](QStringList* out) {
            for (int i = 0; i < kHeaders; ++i) {
                const QString h = header(kAdmFarmasi, "alokasi_keluar", kUnitIF, i % 2 ? kUnitBantar : kUnitCikar,
                                         i % 2 ? kDanaAPBD : kDanaDAK, QStringLiteral("HT4-%1").arg(++serial));
                QVERIFY(!h.isEmpty());
                // the lines name the two batches in opposite orders
                QVERIFY(
                    lineOut(kAdmFarmasi, h, amox(), i % 2 ? kDanaAPBD : kDanaDAK, 10, i % 2 ? u"HT4A"_s : u"HT4B"_s));
                QVERIFY(
                    lineOut(kAdmFarmasi, h, amox(), i % 2 ? kDanaDAK : kDanaAPBD, 5, i % 2 ? u"HT4B"_s : u"HT4A"_s));
                *out << h;
            }
        };
        // runs `extra` beside the finishing of every header, all at once
        auto race = [&](const QStringList& headers, const std::function<void(Tdm&)>& extra) {
            std::latch go(headers.size() + 1);
            std::vector<QString> errors(size_t(headers.size()));
            std::vector<std::thread> threads;
            for (int i = 0; i < headers.size(); ++i)
                threads.emplace_back([&, i] {
                    Desk d;
                    go.arrive_and_wait();
                    if (!d.dm.exec(kUpdateStatus,
                                   {{"var_uuid", headers[i]}, {"var_index", "2"}, {"var_admin", kAdmFarmasi}}))
                        errors[size_t(i)] = d.error();
                });
            threads.emplace_back([&] {
                Desk d;
                go.arrive_and_wait();
                extra(d.dm);
            });
            for (auto& th : threads)
                th.join();
            for (const QString& e : errors)
                QVERIFY2(e.isEmpty(), qPrintable(e));
        };

        QStringList first, second;
        draftAllocations(&first);
        draftAllocations(&second);

        QString h, error;
        race(first, [&](Tdm& dm) {
            h = dm.open(calls::opname_hitung_mulai(kUnitIF, kAdmFarmasi), CallTexts::save()).value_or(QString());
            error = dm.lastError();
        });
        QVERIFY2(!h.isEmpty(), qPrintable(error));
        QCOMPARE(snapshotMismatches(h), u"0"_s);
        QCOMPARE(stock(kUnitIF, u"HT4A"_s), 1000 - 90);

        // counted: what the snapshot held, less 3 of A, plus 4 of B
        const qint64 snapA = line(h, u"HT4A"_s).value(u"jumlah_snapshot"_s).toLongLong();
        const qint64 snapB = line(h, u"HT4B"_s).value(u"jumlah_snapshot"_s).toLongLong();
        QVERIFY(isi(h, u"HT4A"_s, snapA - 3, kAdmFarmasi));
        QVERIFY(isi(h, u"HT4B"_s, snapB + 4, kAdmFarmasi));

        bool finished = false;
        race(second, [&](Tdm& dm) {
            finished = dm.exec(calls::opname_hitung_selesai(h, kAdmFarmasi), CallTexts::save());
            error = dm.lastError();
        });
        QVERIFY2(finished, qPrintable(error));

        // each round took 90 of either batch; the adjustments apply to the
        // stock whatever was posted before or after the cut-off
        QCOMPARE(stock(kUnitIF, u"HT4A"_s), 1000 - 2 * 90 - 3);
        QCOMPARE(stock(kUnitIF, u"HT4B"_s), 1000 - 2 * 90 + 4);
        QCOMPARE(q(QStringLiteral(
                       "SELECT GROUP_CONCAT(CAST(ks_masuk AS SIGNED) - ks_keluar ORDER BY sed_batch) FROM stok_kartu"
                       " WHERE ks_ref_uuid = '%1'")
                       .arg(h)),
                 u"-3,4"_s);
        ledgerConsistent();
    }
};

QTEST_GUILESS_MAIN(TestHitungStok)
#include "tst_hitungstok.moc"
