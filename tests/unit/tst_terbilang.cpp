// Numbers and dates in Indonesian words, blanks included as built.

#include "reports/Terbilang.h"

#include <QtTest>

// Data-driven QtTest cases for three text helpers in reports: Terbilang, which spells a digit
// string in Indonesian words, TanggalTerbilang, which does the same for a DD-MM-YYYY date, and
// wholeDigits, which rounds a raw decimal amount to whole digits. Each *_data slot builds a table,
// and QtTest runs the slot of the same name once per row, fetching the columns by name. QCOMPARE
// checks the strings exactly, so every trailing or doubled space in an expected value is part of
// the contract.
class TestTerbilang : public QObject {
    Q_OBJECT
private slots:
    void terbilang_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        // Zero and the empty string both give an empty result, not a word for nothing.
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("7") << "7"
                           << "Tujuh";
        QTest::newRow("19") << "19"
                            << "Sembilanbelas";
        // When a group ends in a zero unit, the tens word keeps its trailing space and no unit
        // word follows it.
        QTest::newRow("20") << "20"
                            << "Dua Puluh ";
        QTest::newRow("21") << "21"
                            << "Dua Puluh Satu";
        QTest::newRow("100") << "100"
                             << "Seratus ";
        QTest::newRow("115") << "115"
                             << "Seratus Limabelas";
        QTest::newRow("1000") << "1000"
                              << "Seribu ";
        QTest::newRow("1001") << "1001"
                              << "Seribu Satu";
        QTest::newRow("1500") << "1500"
                              << "Seribu Lima Ratus ";
        QTest::newRow("2024") << "2024"
                              << "Dua Ribu Dua Puluh Empat";
        QTest::newRow("11000") << "11000"
                               << "Sebelas Ribu ";
        // A hundreds group with zero tens and units leaves a blank slot, so two spaces come before
        // the scale word.
        QTest::newRow("100000") << "100000"
                                << "Seratus  Ribu ";
        QTest::newRow("1500000") << "1500000"
                                 << "Satu Juta Lima Ratus  Ribu ";
        QTest::newRow("21000000") << "21000000"
                                  << "Dua Puluh Satu Juta ";
        QTest::newRow("1000000000") << "1000000000"
                                    << "Satu Milyar ";
        // Leading zeros are skipped: "05" reads as 5.
        QTest::newRow("leading zeros") << "05"
                                       << "Lima";
        QTest::newRow("1001000") << "1001000"
                                 << "Satu Juta Seribu ";
        // Twelve nines is the largest value below a trillion, so all four groups are spelled in
        // full.
        QTest::newRow("999999999999") << "999999999999"
                                      << "Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan "
                                         "Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan "
                                         "Ratus Sembilan Puluh Sembilan";
        // thirteen to fifteen digits are written in full
        QTest::newRow("1 trillion") << "1000000000000"
                                    << "Satu Triliun ";
        // 2.5 trillion splits into groups 2 and 500, and the empty tail of the 500 group gives the
        // doubled space before Milyar.
        QTest::newRow("2.5 trillion") << "2500000000000"
                                      << "Dua Triliun Lima Ratus  Milyar ";
        // Zero groups for Milyar and Juta produce no words, and the thousands group of 1 reads as
        // Seribu.
        QTest::newRow("1 trillion 1000") << "1000000001000"
                                         << "Satu Triliun Seribu ";
        QTest::newRow("15 digits") << "123456789012345"
                                   << "Seratus Dua Puluh Tiga Triliun Empat Ratus Lima Puluh Enam Milyar Tujuh Ratus "
                                      "Delapan Puluh Sembilan Juta Duabelas Ribu Tiga Ratus Empat Puluh Lima";
        // what is not a whole number of at most fifteen digits gives nothing
        QTest::newRow("16 digits") << "1000000000000000"
                                   << "";
        // Dotted thousands separators make the input invalid, so it gives nothing; wholeDigits
        // below gives nothing for such input as well.
        QTest::newRow("separators") << "1.500.000"
                                    << "";
        // A leading blank is not trimmed away, and the row gives nothing.
        QTest::newRow("blank") << " 15"
                               << "";
        QTest::newRow("sign") << "-5"
                              << "";
    }
    // Runs once per row of terbilang_data.
    void terbilang()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(reports::Terbilang(digits), words);
    }

    void tanggalTerbilang_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("words");
        QTest::newRow("05-03-2024") << "05-03-2024"
                                    << "Tanggal Lima Bulan Maret Tahun Dua Ribu Dua Puluh Empat";
        // Day 20 carries the trailing blank of Dua Puluh, so two spaces come before Bulan.
        QTest::newRow("day 20") << "20-01-2023"
                                << "Tanggal Dua Puluh  Bulan Januari Tahun Dua Ribu Dua Puluh Tiga";
        QTest::newRow("31-12-2000") << "31-12-2000"
                                    << "Tanggal Tiga Puluh Satu Bulan Desember Tahun Dua Ribu ";
        // A month outside 1 to 12 has no name, so Bulan and Tahun meet with no space between them.
        QTest::newRow("month 13") << "01-13-2024"
                                  << "Tanggal Satu BulanTahun Dua Ribu Dua Puluh Empat";
        QTest::newRow("month 00") << "01-00-2024"
                                  << "Tanggal Satu BulanTahun Dua Ribu Dua Puluh Empat";
    }
    void tanggalTerbilang()
    {
        QFETCH(QString, date);
        QFETCH(QString, words);
        QCOMPARE(reports::TanggalTerbilang(date), words);
    }

    // raw amounts as the server sends them, made whole for Terbilang
    void wholeDigits_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("digits");
        QTest::newRow("plain") << "1500000"
                               << "1500000";
        // Decimals are dropped after rounding: 1500000.00 gives 1500000.
        QTest::newRow("decimals") << "1500000.00"
                                  << "1500000";
        // A fraction of exactly .50 rounds up: 1499.50 gives 1500.
        QTest::newRow("round up") << "1499.50"
                                  << "1500";
        // Rounding can carry into a new digit: 999.9 gives 1000.
        QTest::newRow("carry") << "999.9"
                               << "1000";
        // 10.49 stays 10 because only the first decimal decides the rounding here.
        QTest::newRow("round down") << "10.49"
                                    << "10";
        // A run of zeros collapses to a single 0.
        QTest::newRow("zeros") << "000"
                               << "0";
        QTest::newRow("formatted") << "1.500.000"
                                   << "";
        QTest::newRow("negative") << "-5"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void wholeDigits()
    {
        QFETCH(QString, amount);
        QFETCH(QString, digits);
        QCOMPARE(reports::wholeDigits(amount), digits);
    }
};

// Builds a main function that runs the test object with no application object.
QTEST_APPLESS_MAIN(TestTerbilang)
#include "tst_terbilang.moc"
