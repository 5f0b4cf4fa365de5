// The procurement plan that accounts for expiry and stock-outs, over one
// preparation of our own at a central store of our own ("p"), planned for
// 2034 from 2033 (counting day: today, the year not having begun):
//   2033-01-05 in  batch P (no expiry) 60; used 30 on 01-20 and 30 on 03-10
//   (April to September: none on hand)
//   2033-10-02 in  batch Q 100, expiring two months and a day from today;
//              used 30 on 11-15
//   2033-12-20 in  batch R (no expiry) 10
//   batch S 25, expired ten days ago, received 2033-12-21
// Use U = 90; months with stock M' = 6 (January–March, October–December);
// stock now 105: S 25 (usable 0 months), Q 70 (2 months), R 10 (no limit).
// Corrected average A' = 15; usable S' = min(105, 0 + 80, 30 + 10) = 40.

#include "data/Tdm.h"
#include "data/calls/Laporan.h"
#include "ScriptedMessages.h"
#include "StockSeed.h"
#include "TestServer.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kZ = u"e2000000-0000-4000-8000-00000000000z"_s;
const QString kGudang = u"e2000000-0000-4000-8000-0000000000g1"_s;

TestServer& srv()
{
    return TestServer::instance();
}

QString mutasi(const QString& batch, const QString& ed, int qty, const QString& date, const QString& jenis)
{
    return seed::stokMutasi({kGudang, kZ, batch, ed, {}, 1000, qty, seed::quoted(date), jenis, {}});
}

} // namespace

class TstRkoKoreksi : public QObject {
    Q_OBJECT
    ScriptedMessages msg;
    Tdm* dm = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(srv().port() > 0);
        dm = new Tdm(srv().settings(), &msg, this);
        QString s =
            u"USE farmasi_kalisora;\n"
            "INSERT INTO master_unit (unit_uuid, unit_nama, unit_jenis) VALUES ('%1', 'Gudang Koreksi', 'p');\n"_s.arg(
                kGudang);
        s += seed::sediaan(kZ, 9101, u"Uji Sediaan Z"_s);
        const QString never = u"'9999-12-31'"_s, q = u"CURDATE() + INTERVAL 2 MONTH + INTERVAL 1 DAY"_s,
                      gone = u"CURDATE() - INTERVAL 10 DAY"_s;
        s += mutasi(u"P"_s, never, 60, u"2033-01-05 01:01:01"_s, u"pengadaan"_s);
        s += mutasi(u"P"_s, never, -30, u"2033-01-20 01:01:01"_s, u"pemakaian"_s);
        s += mutasi(u"P"_s, never, -30, u"2033-03-10 01:01:01"_s, u"pemakaian"_s);
        s += mutasi(u"Q"_s, q, 100, u"2033-10-02 01:01:01"_s, u"pengadaan"_s);
        s += mutasi(u"Q"_s, q, -30, u"2033-11-15 01:01:01"_s, u"pemakaian"_s);
        s += mutasi(u"R"_s, never, 10, u"2033-12-20 01:01:01"_s, u"pengadaan"_s);
        s += mutasi(u"S"_s, gone, 25, u"2033-12-21 01:01:01"_s, u"pengadaan"_s);
        QVERIFY(srv().sql(s));
    }

    // Figures of Z: the plain plan's and the corrected plan's.
    void plans_data()
    {
        QTest::addColumn<bool>("koreksi");
        QTest::addColumn<QString>("bulan");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QString>("lead");
        // average, x12, buffer, lead time, need, procurement
        QTest::addColumn<QStringList>("figures");
        // plain: 7.5; 90; 9; 22.5; need 121.5 -> 122; 121.5 - 105 = 16.5 -> 17
        QTest::newRow("plain, 12 months, 10 %, 3 months")
            << false << u"12"_s << u"10"_s << u"3"_s
            << QStringList{u"8"_s, u"90"_s, u"9"_s, u"23"_s, u"122"_s, u"17"_s};
        // corrected: 15; 180; 18; 45; need 243; 243 - 40 = 203
        QTest::newRow("corrected, 12 months, 10 %, 3 months")
            << true << u"12"_s << u"10"_s << u"3"_s
            << QStringList{u"15"_s, u"180"_s, u"18"_s, u"45"_s, u"243"_s, u"203"_s};
        // no buffer, no lead time: need 180; 180 - 40 = 140
        QTest::newRow("corrected, 12 months, 0 %, 0 months")
            << true << u"12"_s << u"0"_s << u"0"_s
            << QStringList{u"15"_s, u"180"_s, u"0"_s, u"0"_s, u"180"_s, u"140"_s};
        // a longer window adds only stock-out months: the corrected figures stay
        QTest::newRow("corrected, 24 months: 2032 held nothing")
            << true << u"24"_s << u"10"_s << u"3"_s
            << QStringList{u"15"_s, u"180"_s, u"18"_s, u"45"_s, u"243"_s, u"203"_s};
        // plain over 24 months: 3.75; 45; 4.5; 11.25; need 60.75 -> 61, below the stock
        QTest::newRow("plain, 24 months: diluted by the empty year")
            << false << u"24"_s << u"10"_s << u"3"_s << QStringList{u"4"_s, u"45"_s, u"5"_s, u"12"_s, u"61"_s, u"0"_s};
    }
    void plans()
    {
        QFETCH(bool, koreksi);
        QFETCH(QString, bulan);
        QFETCH(QString, buffer);
        QFETCH(QString, lead);
        QFETCH(QStringList, figures);
        const auto r = dm->open(calls::rko_ratarata(u"2034"_s, bulan, buffer, lead, koreksi));
        QVERIFY(r);
        int i = -1;
        for (int row = 0; row < r->rowCount(); ++row)
            if (r->value(row, u"sed_uuid"_s) == kZ)
                i = row;
        QVERIFY(i >= 0);
        QCOMPARE(r->value(i, u"stok_awal"_s), u"105"_s);
        QCOMPARE(r->value(i, u"jumlah_pemakaian"_s), u"90"_s);
        QCOMPARE(r->value(i, u"jumlah_bulan"_s), bulan);
        if (koreksi) {
            QCOMPARE(r->value(i, u"bulan_berstok"_s), u"6"_s);
            QCOMPARE(r->value(i, u"stok_terpakai"_s), u"40"_s);
            QCOMPARE(r->value(i, u"stok_kadaluarsa"_s), u"65"_s);
        }
        const QStringList got = {r->value(i, u"ratarata_pemakaian"_s), r->value(i, u"ratarata_pemakaian_x12"_s),
                                 r->value(i, u"jumlah_buffer"_s),      r->value(i, u"jumlah_leadtime"_s),
                                 r->value(i, u"kebutuhan"_s),          r->value(i, u"pengadaan"_s)};
        QCOMPARE(got, figures);
    }

    void refusesNonsense()
    {
        QVERIFY(!dm->open(calls::rko_ratarata(u"2034"_s, u"0"_s, u"10"_s, u"3"_s, true)));
        QVERIFY(msg.lastText().contains(u"Parameter perencanaan tidak valid"_s));
    }
};

QTEST_GUILESS_MAIN(TstRkoKoreksi)
#include "tst_rkokoreksi.moc"
