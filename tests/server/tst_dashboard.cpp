// The dashboard's figures and the rows behind them, over a health centre of
// our own ("PKM Dasbor") with a sub-unit ("Pustu Dasbor"), dates relative to
// today:
//   D1  batch X1 at the centre, 10 @ 1.000, expired five days ago;
//       batch X2 at the sub-unit, 4 @ 2.500, expiring in a month;
//       batch X3 at the centre, 20 @ 100 (second funding source), in a year
//   D2  10 received and 10 used twenty days ago: held, none on hand
//   D3  50 received, 45 used ten days ago: 5 on hand, optimal ceil(2 × 45 / 3) = 30
//   D4  10 received, moved to the sub-unit and back twice: moves inside the
//       scope are no use, so 10 on hand is not below an optimal of 0
// First funding source: X1 10.000 + X2 10.000 + D3 5 @ 200 + D4 10 @ 100 = 22.000
// in four batches; second: X3 2.000.

#include "data/Tdm.h"
#include "data/calls/Dashboard.h"
#include "ScriptedMessages.h"
#include "StockSeed.h"
#include "TestServer.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using demo::kUnitIF;
const QString kPkm = u"e3000000-0000-4000-8000-0000000000p1"_s;
const QString kPustu = u"e3000000-0000-4000-8000-0000000000p2"_s;
const QString& kDana1 = demo::kDanaAPBD;
const QString& kDana2 = demo::kDanaDAK;

TestServer& srv()
{
    return TestServer::instance();
}

QString sed(int n)
{
    return u"e3000000-0000-4000-8000-0000000000d%1"_s.arg(n);
}

QString mutasi(const QString& unit, int d, const QString& batch, const QString& ed, const QString& dana, int harga,
               int qty, int hariLalu, const QString& jenis, const QString& lawan = {})
{
    return seed::stokMutasi({unit, sed(d), batch, ed, dana, harga, qty, seed::daysAgo(hariLalu), jenis, lawan});
}

int row(const ResultSet& r, const QString& kelompok, const QString& kunci = {})
{
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.value(i, u"kelompok"_s) == kelompok && r.value(i, u"kunci"_s) == kunci)
            return i;
    return -1;
}

} // namespace

class TstDashboard : public QObject {
    Q_OBJECT
    ScriptedMessages msg;
    Tdm* dm = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(srv().port() > 0);
        dm = new Tdm(srv().settings(), &msg, this);
        QString s = u"USE farmasi_kalisora;\n"
                    "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis, unit_induk) VALUES"
                    " ('%1', 'PKM Dasbor', 'i', NULL), ('%2', 'Pustu Dasbor', 'i', '%1');\n"_s.arg(kPkm, kPustu);
        for (int d = 1; d <= 4; ++d)
            s += seed::sediaan(sed(d), 9200 + d, u"Uji Dasbor D%1"_s.arg(d));
        const QString expired = u"CURDATE() - INTERVAL 5 DAY"_s, soon = u"CURDATE() + INTERVAL 1 MONTH"_s,
                      later = u"CURDATE() + INTERVAL 1 YEAR"_s;
        s += mutasi(kPkm, 1, u"X1"_s, expired, kDana1, 1000, 10, 200, u"pengadaan"_s);
        s += mutasi(kPustu, 1, u"X2"_s, soon, kDana1, 2500, 4, 100, u"stok_awal"_s);
        s += mutasi(kPkm, 1, u"X3"_s, later, kDana2, 100, 20, 100, u"stok_awal"_s);
        s += mutasi(kPkm, 2, u"B2"_s, later, kDana1, 100, 10, 60, u"alokasi_masuk"_s, kUnitIF);
        s += mutasi(kPkm, 2, u"B2"_s, later, kDana1, 100, -10, 20, u"pemakaian"_s);
        s += mutasi(kPkm, 3, u"B3"_s, later, kDana1, 200, 50, 60, u"alokasi_masuk"_s, kUnitIF);
        s += mutasi(kPkm, 3, u"B3"_s, later, kDana1, 200, -45, 10, u"pemakaian"_s);
        s += mutasi(kPkm, 4, u"B4"_s, later, kDana1, 100, 10, 60, u"alokasi_masuk"_s, kUnitIF);
        for (int round = 0; round < 2; ++round) {
            s += mutasi(kPkm, 4, u"B4"_s, later, kDana1, 100, -10, 9, u"alokasi_keluar"_s, kPustu);
            s += mutasi(kPustu, 4, u"B4"_s, later, kDana1, 100, 10, 9, u"alokasi_masuk"_s, kPkm);
            s += mutasi(kPustu, 4, u"B4"_s, later, kDana1, 100, -10, 8, u"alokasi_keluar"_s, kPkm);
            s += mutasi(kPkm, 4, u"B4"_s, later, kDana1, 100, 10, 8, u"alokasi_masuk"_s, kPustu);
        }
        QVERIFY(srv().sql(s));
    }

    // Each figure of the health centre, and the rows behind it agree with it.
    void figures_data()
    {
        QTest::addColumn<QString>("kelompok");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<qint64>("jumlah");
        QTest::addColumn<qint64>("nilai");
        QTest::addColumn<QStringList>("names"); // sed_nama of the rows behind it, in order
        QTest::newRow("expired: the centre's batch")
            << u"expired"_s << QString() << qint64(1) << qint64(10000) << QStringList{u"Uji Dasbor D1"_s};
        QTest::newRow("expiring within 3 months: the sub-unit's batch counts")
            << u"akan_expired"_s << QString() << qint64(1) << qint64(10000) << QStringList{u"Uji Dasbor D1"_s};
        QTest::newRow("out of stock: held before, none now")
            << u"kosong"_s << QString() << qint64(1) << qint64(0) << QStringList{u"Uji Dasbor D2"_s};
        QTest::newRow("below optimal: moves inside the scope are no use")
            << u"kurang"_s << QString() << qint64(1) << qint64(0) << QStringList{u"Uji Dasbor D3"_s};
        QTest::newRow("first funding source, largest value first")
            << u"dana"_s << kDana1 << qint64(4) << qint64(22000)
            << QStringList{u"Uji Dasbor D1"_s, u"Uji Dasbor D3"_s, u"Uji Dasbor D4"_s};
        QTest::newRow("second funding source")
            << u"dana"_s << kDana2 << qint64(1) << qint64(2000) << QStringList{u"Uji Dasbor D1"_s};
    }
    void figures()
    {
        QFETCH(QString, kelompok);
        QFETCH(QString, kunci);
        QFETCH(qint64, jumlah);
        QFETCH(qint64, nilai);
        QFETCH(QStringList, names);
        const auto r = dm->open(calls::dashboard_ringkasan(kPkm));
        QVERIFY(r);
        const int i = row(*r, kelompok, kunci);
        QVERIFY(i >= 0);
        QCOMPARE(r->value(i, u"jumlah"_s).toLongLong(), jumlah);
        QCOMPARE(r->value(i, u"nilai"_s).toLongLong(), nilai);
        QCOMPARE(r->value(i, u"lingkup"_s), u"PKM Dasbor"_s);

        const auto d = dm->open(calls::dashboard_rincian(kPkm, kelompok, kunci));
        QVERIFY(d);
        QStringList got;
        qint64 sum = 0;
        for (int k = 0; k < d->rowCount(); ++k) {
            got << d->value(k, u"sed_nama"_s);
            sum += d->value(k, u"nilai"_s).toLongLong();
        }
        QCOMPARE(got, names);
        QCOMPARE(sum, nilai);
        if (kelompok == u"kurang") {
            QCOMPARE(d->value(0, u"jumlah_stok"_s), u"5"_s);
            QCOMPARE(d->value(0, u"stok_optimal"_s), u"30"_s);
        }
    }

    // The central pharmacy sees the whole office: the centre's batches are
    // among its figures, and every figure agrees with its rows.
    void wholeOffice()
    {
        const auto r = dm->open(calls::dashboard_ringkasan(kUnitIF));
        QVERIFY(r);
        QCOMPARE(r->value(0, u"lingkup"_s), u"Seluruh unit"_s);
        for (int i = 0; i < r->rowCount(); ++i) {
            const QString kelompok = r->value(i, u"kelompok"_s);
            const auto d = dm->open(calls::dashboard_rincian(kUnitIF, kelompok, r->value(i, u"kunci"_s)));
            QVERIFY(d);
            if (kelompok != u"dana")
                QCOMPARE(qint64(d->rowCount()), r->value(i, u"jumlah"_s).toLongLong());
            qint64 sum = 0;
            for (int k = 0; k < d->rowCount(); ++k)
                sum += d->value(k, u"nilai"_s).toLongLong();
            QCOMPARE(sum, r->value(i, u"nilai"_s).toLongLong());
            if (kelompok == u"expired") {
                QStringList units;
                for (int k = 0; k < d->rowCount(); ++k)
                    units << d->value(k, u"unit_nama"_s);
                QVERIFY(units.contains(u"PKM Dasbor"_s));
            }
        }
    }

    // The figures are read without locking what they read: a posting in
    // progress that changed a batch of the scope (here a session that adds 1
    // to X3 and keeps its transaction open for 30 s) does not hold them up,
    // and they count the batch as last committed; read with locks, they
    // waited for its end (and deadlocked with postings).
    void readWhileAPostingHoldsABatch()
    {
        QProcess holder;
        holder.start(u"mariadb"_s, {u"--no-defaults"_s, u"--socket="_s + srv().socketPath(), u"-uroot"_s, u"-N"_s,
                                    u"--unbuffered"_s, u"farmasi_kalisora"_s});
        QVERIFY(holder.waitForStarted());
        holder.write(u"SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED; START TRANSACTION;"
                     " UPDATE stok_saldo SET stok_qty = stok_qty + 1 WHERE stok_unit = '%1' AND sed_batch = 'X3';"
                     " SELECT ROW_COUNT();"
                     " DO SLEEP(30); COMMIT;\n"_s.arg(kPkm)
                         .toUtf8());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("1"));

        const auto r = dm->open(calls::dashboard_ringkasan(kPkm));
        QVERIFY(r);
        QCOMPARE(holder.state(), QProcess::Running); // the batch is still held
        const int dana2 = row(*r, u"dana"_s, kDana2);
        QVERIFY(dana2 >= 0);
        QCOMPARE(r->value(dana2, u"nilai"_s).toLongLong(), 2000); // 20 @ 100, as committed
        holder.kill();
        holder.waitForFinished();
    }

    void refusesUnknownUnit()
    {
        QVERIFY(!dm->open(calls::dashboard_ringkasan(u"no-such-unit"_s)));
        QVERIFY(msg.lastText().contains(u"Unit tidak dikenal"_s));
    }
};

QTEST_GUILESS_MAIN(TstDashboard)
#include "tst_dashboard.moc"
