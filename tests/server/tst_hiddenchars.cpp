// Texts that would show as something else are refused, by the server and
// by the client's own check, with the field named: control characters,
// format characters (zero-width space and joiners, soft hyphen, word
// joiner, byte order mark, bidirectional overrides) and the other
// characters that show nothing.

#include "TransaksiFixture.h"
#include "data/HiddenText.h"
#include "data/calls/Master.h"

#include <QtTest>

using namespace fx;
using namespace Qt::Literals::StringLiterals;

namespace {

// "B", the character, "1": looks like "B1" (or "B 1") wherever it is shown.
QString around(char32_t c)
{
    // (fromUcs4 would drop a byte order mark)
    return u"B"_s + (c <= 0xFFFF ? QString(QChar(char16_t(c))) : QString::fromUcs4(&c, 1)) + u"1"_s;
}

const QList<QPair<const char*, char32_t>> kHidden = {
    {"zero-width space", 0x200B}, {"zero-width joiner", 0x200D},  {"soft hyphen", 0x00AD},
    {"word joiner", 0x2060},      {"byte order mark", 0xFEFF},    {"right-to-left override", 0x202E},
    {"Hangul filler", 0x3164},    {"variation selector", 0xFE0F}, {"tag character", 0xE0041},
    {"next line", 0x0085},        {"line separator", 0x2028}};

} // namespace

class TestHiddenChars : public QObject {
    Q_OBJECT

    int serial = 0;

private slots:
    void initTestCase() { QVERIFY(srv().reload()); }

    // Each hidden character in each field: the server refuses the write
    // and names the field; the client's check finds the same character.
    void refusedInEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (const char* field : {"Nama", "Nomor transaksi", "Nomor batch", "Keterangan"})
            for (const auto& [name, c] : kHidden)
                QTest::newRow(qPrintable(QString::fromLatin1(field) + u": "_s + QString::fromLatin1(name)))
                    << QString::fromLatin1(field) << around(c);
    }

    void refusedInEveryField()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QVERIFY(Formats::hasHiddenCharacter(text, field == u"Keterangan"_s));
        const QString nomor = u"HID-%1"_s.arg(++serial);
        QString error;
        if (field == u"Nama"_s) {
            QVERIFY(!call(calls::P_jenis_tambah.sql,
                          {{u"var_nama"_s, u"Jenis "_s + text}, {u"var_admin"_s, kAdmFarmasi}}, &error));
        } else if (field == u"Nomor transaksi"_s) {
            QVERIFY(
                header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, nomor + text, u"2031-03-15 01:01:01"_s, &error)
                    .isEmpty());
        } else if (field == u"Keterangan"_s) {
            QVERIFY(!call(kTambahMaster,
                          {{"var_jenis", "pengadaan"},
                           {"var_unit", kUnitIF},
                           {"var_unit_tujuan", ""},
                           {"var_sumberdana", kDanaAPBD},
                           {"var_tanggal", "2031-03-15 01:01:01"},
                           {"var_no", nomor},
                           {"var_keterangan", text},
                           {"var_admin", kAdmFarmasi}},
                          &error));
        } else {
            const QString h = header(kAdmFarmasi, "pengadaan", kUnitIF, "", kDanaAPBD, nomor);
            QVERIFY(!h.isEmpty());
            QVERIFY(!lineIn(kAdmFarmasi, h, sediaan(6), 10, text, u"2030-06-30"_s, u"1000"_s, &error));
        }
        QCOMPARE(error, Formats::hiddenCharacterText(field));
    }

    // What stays allowed: letters of any script with their accents, the
    // usual punctuation, and line breaks and tabs in a description.
    void visibleTextAccepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("multiline");
        QTest::newRow("accents") << u"Obat Batuk Hitam é ñ ü"_s << false;
        QTest::newRow("symbols") << u"Paracetamol 500 mg/5 ml (30%) – No. 12/B"_s << false;
        QTest::newRow("other scripts") << u"アセトアミノフェン"_s << false;
        QTest::newRow("line break in a description") << u"baris satu\nbaris dua\tlagi"_s << true;
    }

    void visibleTextAccepted()
    {
        QFETCH(QString, text);
        QFETCH(bool, multiline);
        QVERIFY(!Formats::hasHiddenCharacter(text, multiline));
        if (!multiline) {
            QString error;
            QVERIFY2(call(calls::P_jenis_tambah.sql, {{u"var_nama"_s, text}, {u"var_admin"_s, kAdmFarmasi}}, &error),
                     qPrintable(error));
        }
        QVERIFY(Formats::hasHiddenCharacter(text + QChar(0x200B), multiline));
    }
};

QTEST_GUILESS_MAIN(TestHiddenChars)
#include "tst_hiddenchars.moc"
