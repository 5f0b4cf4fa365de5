// The procurement plan's file: its name and its exact bytes.

#include "reports/RkoExport.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestRkoExport : public QObject {
    Q_OBJECT
private slots:
    // The stem starts with the timestamp as yyyyMMdd HHmmss, so 2 January 2025 at 03:04:05 gives
    // "20250102 030405". Then come " -  RKO Tahun" (two blanks after the hyphen), the year,
    // "Jumlah Bulan" with the month count, "Buffer Stok" with the percentage and "Lead Time" with
    // the months.
    void stem()
    {
        QCOMPARE(
            reports::rkoFileStem(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), u"2025"_s, u"12"_s, u"10"_s, u"3"_s),
            u"20250102 030405 -  RKO Tahun 2025 Jumlah Bulan 12 Buffer Stok 10 persen Lead Time 3 bulan"_s);
    }

    void bytes_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("every cell followed by a comma, CR LF after every line")
            << QList<QStringList>{{u"No."_s, u"NAMA SEDIAAN"_s, u"RENCANA PENGADAAN"_s},
                                  {u"1"_s, u"Parasetamol"_s, u"6.729"_s}}
            << QByteArray("No.,NAMA SEDIAAN,RENCANA PENGADAAN,\r\n1,Parasetamol,6.729,\r\n");
        // A plan with no rows collapses to one row holding one null string, and that still writes
        // one empty field, its comma and CR LF.
        QTest::newRow("the collapsed grid of an empty plan") << QList<QStringList>{{QString()}} << QByteArray(",\r\n");
        // A field with a comma or a double quote is wrapped in quotes, with each inner quote
        // doubled; the trailing comma still follows the closing quote.
        QTest::newRow("a comma or a quote stays inside one field")
            << QList<QStringList>{{u"1"_s, u"Betametason 0,1% Krim"_s, u"Salep \"A\""_s}}
            << QByteArray("1,\"Betametason 0,1% Krim\",\"Salep \"\"A\"\"\",\r\n");
        // In Windows-1252, U+00B5 is byte 0xB5 and the euro sign U+20AC is byte 0x80; nothing is
        // written before the first cell.
        QTest::newRow("Windows-1252, no byte-order mark")
            << QList<QStringList>{{u"Vitamin B\u00b5 \u20ac"_s}} << QByteArray("Vitamin B\xb5 \x80,\r\n");
    }
    void bytes()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QByteArray, expected);
        QCOMPARE(reports::rkoCsv(rows), expected);
    }
};

QTEST_GUILESS_MAIN(TestRkoExport)
#include "tst_rkoexport.moc"
