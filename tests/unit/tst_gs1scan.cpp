// Reading GS1 element strings as a scanner or a person sends them, and the
// --scan command run as a program.

#include "base/Gs1Scan.h"

#include <QProcess>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The group separator character, as a string, ends a variable-length field before the next AI.
const QString GS(gs1::GroupSeparator);
// A fixed today keeps the century chosen for two-digit years the same whenever the test runs.
const QDate kToday(2026, 12, 13);
} // namespace

class TestGs1Scan : public QObject {
    Q_OBJECT

private slots:
    // What is read (as the --scan lines) or the message that refuses it.
    void parse_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("error");

        // Batch (10) and serial (21) are variable length and end at a GS. GTIN (01) and expiry
        // (17) have fixed lengths and need none.
        QTest::newRow("group separators")
            << u"0108992112003012"_s + u"10B2301-A"_s + GS + u"17270531"_s + u"21SN0001"_s + GS + u"90DKL1234567890A1"_s
            << u"gtin=08992112003012\nbatch=B2301-A\nexpiry=2027-05-31\nserial=SN0001\nnie=DKL1234567890A1\n"_s
            << QString();
        // A variable-length field at the very end needs no separator.
        QTest::newRow("variable field at the end")
            << u"010899211200301217270531"_s + u"10B2301"_s
            << u"gtin=08992112003012\nbatch=B2301\nexpiry=2027-05-31\n"_s << QString();
        QTest::newRow("parentheses") << u"(01)08992112003012(17)270531(10)B2301(21)SN-9"_s
                                     << u"gtin=08992112003012\nbatch=B2301\nexpiry=2027-05-31\nserial=SN-9\n"_s
                                     << QString();
        // The ]d2 identifier is stripped, and the carriage return a scanner sends as Enter is
        // ignored.
        QTest::newRow("DataMatrix prefix, Enter at the end")
            << u"]d2010899211200301217270531"_s + u"10B2301\r"_s
            << u"gtin=08992112003012\nbatch=B2301\nexpiry=2027-05-31\n"_s << QString();
        QTest::newRow("QR prefix") << u"]Q3010899211200301210X1"_s << u"gtin=08992112003012\nbatch=X1\n"_s << QString();
        // A GS straight after ]C1 is skipped instead of being read as an empty field.
        QTest::newRow("GS1-128 prefix, FNC1 first")
            << u"]C1"_s + GS + u"17280300"_s << u"expiry=2028-03-31\n"_s << QString();
        // Day 00 means the last day of the month, which in February 2028 is the 29th.
        QTest::newRow("day 00 in a leap February") << u"(17)280200"_s << u"expiry=2028-02-29\n"_s << QString();
        QTest::newRow("day 00 in a common February") << u"(17)270200"_s << u"expiry=2027-02-28\n"_s << QString();
        QTest::newRow("29 February of a common year")
            << u"(17)270229"_s << QString()
            << u"Tanggal kadaluarsa (17) tidak valid: tanggal 29 tidak ada di bulan 02/2027."_s;
        // Today is 2026: 76 is 50 years ahead (this century), 77 is 51 ahead (the last one).
        QTest::newRow("century: 50 years ahead") << u"(17)761231"_s << u"expiry=2076-12-31\n"_s << QString();
        QTest::newRow("century: 51 years ahead") << u"(17)771231"_s << u"expiry=1977-12-31\n"_s << QString();
        // Thirteen bare digits are read as EAN-13 and padded with a leading zero to a 14-digit
        // GTIN.
        QTest::newRow("EAN-13 digits") << u"8992112003012"_s << u"gtin=08992112003012\n"_s << QString();
        // The message gives the check digit the other thirteen digits call for; the valid GTIN
        // used elsewhere ends in 2.
        QTest::newRow("wrong check digit")
            << u"(01)08992112003019(10)B1"_s << QString()
            << u"Digit pemeriksa GTIN (01) salah: 08992112003019 seharusnya berakhir dengan 2."_s;
        QTest::newRow("month 13") << u"0108992112003012"_s + u"17271315"_s << QString()
                                  << u"Tanggal kadaluarsa (17) tidak valid: bulan 13 tidak ada."_s;
        // 21 characters are refused and the next row's 20 are accepted, so the limit is exactly
        // 20.
        QTest::newRow("21-character batch") << u"(10)ABCDEFGHIJ0123456789K"_s << QString()
                                            << u"Kode batch (10) lebih dari 20 karakter: \"ABCDEFGHIJ0123456789K\"."_s;
        QTest::newRow("20-character batch")
            << u"(10)ABCDEFGHIJ0123456789"_s << u"batch=ABCDEFGHIJ0123456789\n"_s << QString();
        QTest::newRow("21-character serial") << u"0108992112003012"_s + u"21ABCDEFGHIJ0123456789K"_s << QString()
                                             << u"Nomor seri (21) lebih dari 20 karakter: \"ABCDEFGHIJ0123456789K\"."_s;
        QTest::newRow("not GS1 at all") << u"Paracetamol 500 mg"_s << QString()
                                        << u"Bukan kode GS1: \"Paracetamol 500 mg\" tidak diawali AI yang dikenal."_s;
        QTest::newRow("unknown AI")
            << u"0108992112003012"_s + u"400ORDER7"_s << QString()
            << u"AI (40) tidak dikenal: hanya (01), (10), (11), (15), (17), (21) dan (90)-(99) yang dibaca."_s;
        // A GTIN needs 14 digits, and the message shows the 9 that were there.
        QTest::newRow("short GTIN") << u"01089921120"_s << QString() << u"GTIN (01) terpotong: \"089921120\"."_s;
        // The GS straight after AI 10 leaves the batch empty.
        QTest::newRow("empty batch") << u"10"_s + GS + u"17270531"_s << QString() << u"Kode batch (10) kosong."_s;
        QTest::newRow("blank in a batch")
            << u"(10)B 23"_s << QString() << u"Kode batch (10) berisi karakter yang tidak diizinkan: \"B 23\"."_s;
        // Only the three symbology identifiers named in the message are read.
        QTest::newRow("other symbology") << u"]E0899211200301"_s << QString()
                                         << u"Simbologi \"]E0\" tidak dibaca: hanya ]d2, ]Q3 dan ]C1."_s;
        // A scanner's lone Enter counts as an empty code.
        QTest::newRow("nothing") << u"\r"_s << QString() << u"Kode kosong: tidak ada yang terbaca."_s;
    }
    void parse()
    {
        QFETCH(QString, input);
        QFETCH(QString, lines);
        QFETCH(QString, error);
        const gs1::Result r = gs1::parse(input, kToday);
        QCOMPARE(r.error, error);
        // Lines are compared only on success, since a refused scan has none to check.
        if (error.isEmpty())
            QCOMPARE(r.scan.lines(), lines);
    }

    // A scan written back in either notation reads as the same scan.
    void writesBack()
    {
        // The expiry has day 00 of February 2028. Written back, it becomes 280229 in both
        // notations, so the resolved day is kept.
        const gs1::Result r = gs1::parse(u"]d2010899211200301217280200"_s + u"10B/7"_s + GS + u"21S1"_s, kToday);
        QVERIFY(r.ok());
        QCOMPARE(r.scan.humanReadable(), u"(01)08992112003012(17)280229(10)B/7(21)S1"_s);
        QCOMPARE(r.scan.bracketed(), u"[01]08992112003012[17]280229[10]B/7[21]S1"_s);
        // Parsing the human-readable form again yields the same lines, which proves the round
        // trip.
        QCOMPARE(gs1::parse(r.scan.humanReadable(), kToday).scan.lines(), r.scan.lines());
    }

    // What the scan catcher takes for a scan rather than typing.
    void shape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("scan");
        // Scans are recognised by a symbology prefix, a parenthesised AI, a 16-digit string
        // starting with 01, or 13 digits. A name, a four-digit number and a hand-typed batch stay
        // typing.
        QTest::newRow("prefix") << u"]d2010899"_s << true;
        QTest::newRow("parenthesised AI") << u"(10)B1"_s << true;
        QTest::newRow("element string with GTIN") << u"0108992112003012"_s << true;
        QTest::newRow("EAN-13") << u"8992112003012"_s << true;
        QTest::newRow("a name") << u"Amoksisilin"_s << false;
        QTest::newRow("a quantity") << u"1200"_s << false;
        QTest::newRow("a batch typed by hand") << u"B2301"_s << false;
    }
    void shape()
    {
        QFETCH(QString, text);
        QFETCH(bool, scan);
        QCOMPARE(gs1::looksLikeScan(text), scan);
    }

    // gudarin --scan as a program: lines and exit 0, or the message and exit 2.
    void command_data()
    {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("read") << u"]d2010899211200301217280200"_s + u"10B1"_s + GS + u"90DKL1234567890A1"_s << 0
                              << u"gtin=08992112003012\nbatch=B1\nexpiry=2028-02-29\nnie=DKL1234567890A1\n"_s
                              << QString();
        QTest::newRow("refused")
            << u"(01)08992112003019"_s << 2 << QString()
            << u"Digit pemeriksa GTIN (01) salah: 08992112003019 seharusnya berakhir dengan 2.\n"_s;
    }
    void command()
    {
        QFETCH(QString, arg);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without a platform or display setting, --scan has to run as a plain command-line
        // program.
        env.remove(u"QT_QPA_PLATFORM"_s);
        env.remove(u"DISPLAY"_s);
        p.setProcessEnvironment(env);
        // GUDARIN_PROGRAM must expand to a string literal naming the program, because
        // QStringLiteral takes only literals.
        p.start(QStringLiteral(GUDARIN_PROGRAM), {u"--scan"_s, arg});
        // The test fails if the program has not finished within 30 seconds.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), err);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), out);
        // The exit code is checked last, so a mismatch in the printed text is reported first.
        QCOMPARE(p.exitCode(), code);
    }
};

QTEST_GUILESS_MAIN(TestGs1Scan)
#include "tst_gs1scan.moc"
