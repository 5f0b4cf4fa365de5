// The selection lists: their columns, how a keyword matches, which units
// each unit list offers, and the stock picker's batches.

#include "TransaksiFixture.h"
#include "data/calls/Master.h"

#include <QtTest>

using namespace fx;

namespace {

using support::column;
using support::open;

// Answers the unit names a unit-list call returns, in the order the call gives them, or the single
// entry "<failed>" when the call fails, so size and first-name checks fail visibly rather than
// pass on an empty list.
QStringList unitNames(const QString& call, const Params& params)
{
    const auto rs = open(call, params, {"unit_uuid", "unit_nama"});
    return rs ? column(*rs, "unit_nama") : QStringList{"<failed>"};
}

} // namespace

// Each slot opens a catalogued selection call with keyword parameters and checks the rows against
// direct counts or the fixture's known units and batches.
class TestPilih : public QObject {
    Q_OBJECT

private slots:
    void lists_data()
    {
        QTest::addColumn<QString>("call");
        // The column order matters: lists() takes the key from columns[0] and the searchable name
        // from columns[1].
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("table"); // rows expected for an empty keyword
        QTest::newRow("sumberdana") << calls::P_sumberdana_tampildata.sql << QStringList{"dana_uuid", "dana_nama"}
                                    << "master_sumberdana";
        QTest::newRow("jenis") << calls::P_pilihJenis.sql << QStringList{"jenis_uuid", "jenis_nama"} << "master_jenis";
        QTest::newRow("satuan") << calls::P_pilihSatuan.sql << QStringList{"satuan_uuid", "satuan_nama"}
                                << "master_satuan";
        QTest::newRow("program") << calls::P_pilihProgram.sql << QStringList{"program_uuid", "program_nama"}
                                 << "master_program";
        QTest::newRow("role") << calls::P_pilihRole.sql << QStringList{"role_uuid", "role_nama", "role_keterangan"}
                              << "master_role";
        QTest::newRow("principal") << calls::P_pilihPrincipal.sql << QStringList{"prcp_uuid", "prcp_nama"}
                                   << "master_principal";
        QTest::newRow("pbf") << calls::P_pilihPBF.sql << QStringList{"pbf_uuid", "pbf_nama"} << "master_pbf";
        QTest::newRow("specimen") << calls::P_pilihSpecimen.sql
                                  << QStringList{"spc_uuid", "spc_nip", "spc_nama", "spc_jabatan", "unit_nama"}
                                  << "master_specimen";
        QTest::newRow("sediaan") << calls::P_pilihSediaan.sql
                                 << QStringList{"sed_uuid", "sed_nama", "jenis_nama", "satuan_nama"}
                                 << "master_sediaan";
    }

    // An empty keyword lists every record; the keyword is matched as typed,
    // so surrounding blanks and "_" are part of it.
    void lists()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, columns);
        QFETCH(QString, table);
        const auto all = open(call, {{"var_a", ""}}, columns);
        QVERIFY(all);
        // The count is turned into text because q answers the database value as text; the row
        // count must equal every record of the table.
        QCOMPARE(QString::number(all->rowCount()), q("SELECT COUNT(*) FROM " + table));
        // Guards against an empty table, where the count check and the keyword checks below would
        // pass without proving anything.
        QVERIFY(all->rowCount() > 0);
        // Zero rows means "_" is not acting as a single-character wildcard, which would match
        // every non-empty name.
        QCOMPARE(open(call, {{"var_a", "_"}})->rowCount(), 0);

        // a word from the second column of the first row finds that row
        const QString name = all->value(0, columns[1]);
        // Takes the last four characters of the name's first space-separated word: for
        // "Paracetamol 500" the word is "Paracetamol" and the keyword "amol"; a shorter word is
        // used whole.
        const QString word = name.section(' ', 0, 0).right(4);
        const auto some = open(call, {{"var_a", word}}, columns);
        QVERIFY(some && some->rowCount() >= 1 && some->rowCount() <= all->rowCount());
        // The first row's key must be among the matches, not just some row.
        QVERIFY(column(*some, columns[0]).contains(all->value(0, columns[0])));
        // The full name padded with blanks finds nothing, so the keyword is not trimmed before
        // matching.
        QCOMPARE(open(call, {{"var_a", "  " + name + "  "}})->rowCount(), 0);
    }

    // The alphabet bar sends one letter: names starting with it; ">>" lists all.
    void catalogueLetters()
    {
        const auto a = open(calls::P_pilihSediaan.sql, {{"var_a", "A"}});
        QVERIFY(a && a->rowCount() > 0);
        // Every returned name must start with the letter, in either case.
        for (const QString& n : column(*a, "sed_nama"))
            QVERIFY2(n.startsWith('A', Qt::CaseInsensitive), qPrintable(n));
        // The number of rows must also equal the database's own prefix match, so no name starting
        // with the letter is left out.
        QCOMPARE(QString::number(a->rowCount()), q("SELECT COUNT(*) FROM master_sediaan WHERE sed_nama LIKE 'A%'"));
        QCOMPARE(QString::number(open(calls::P_pilihSediaan.sql, {{"var_a", ">>"}})->rowCount()),
                 q("SELECT COUNT(*) FROM master_sediaan"));
        // "%" is looked for as a character, not as a wildcard
        const auto percent = open(calls::P_pilihSediaan.sql, {{"var_a", "%"}});
        QVERIFY(percent);
        for (const QString& n : column(*percent, "sed_nama"))
            QVERIFY2(n.contains('%'), qPrintable(n));
        // Checked after the loop so an empty result cannot make the containment loop pass
        // vacuously.
        QVERIFY(percent->rowCount() > 0);
    }

    void unitLists()
    {
        const QStringList own =
            unitNames(calls::P_unit_su_tampildata.sql, {{"var_uuid", kUnitBantar}, {"var_keyword", ""}});
        // The unit itself comes first, followed by its sub-units, five names in all in this data
        // set.
        QCOMPARE(own.value(0), QStringLiteral("PKM Bantarwangi"));
        QCOMPARE(own.size(), 5);
        QVERIFY(own.contains("Pustu Bantarwangi Kidul"));
        // The keyword narrows the list to the two poli sub-units, expected in name order.
        QCOMPARE(unitNames(calls::P_unit_su2_tampildata.sql, {{"var_uuid", kUnitBantar}, {"var_keyword", "Poli"}}),
                 QStringList({"Poli Gigi PKM Bantarwangi", "Poli Umum PKM Bantarwangi"}));

        // Lists health centres and BKPM, but not the pharmacy, the hospital or any sub-unit.
        const QStringList i = unitNames(calls::P_unit_i_tampildata.sql, {{"var_keyword", ""}});
        QVERIFY(i.contains("PKM Cikarangsa") && i.contains("BKPM"));
        QVERIFY(!i.contains("Instalasi Farmasi") && !i.contains("RSUD Kota Kalisora")
                && !i.contains("Pustu Bantarwangi Kidul"));

        // transfer destinations: the health centres but the sender itself
        const QStringList tujuan =
            unitNames(calls::P_unit_i_tujuan_tampildata.sql, {{"var_uuid", kUnitBantar}, {"var_keyword", ""}});
        // Exactly one fewer than the full list: only the sending unit is removed.
        QCOMPARE(tujuan.size(), i.size() - 1);
        QVERIFY(tujuan.contains("PKM Cikarangsa") && !tujuan.contains("PKM Bantarwangi"));

        // Centres and the hospital are offered; the pharmacy and sub-units are not.
        const QStringList ie = unitNames(calls::P_unit_ie_tampildata.sql, {{"var_keyword", ""}});
        QVERIFY(ie.contains("PKM Cikarangsa") && ie.contains("RSUD Kota Kalisora"));
        QVERIFY(!ie.contains("Instalasi Farmasi") && !ie.contains("Poli Umum PKM Bantarwangi"));

        // The pharmacy and centres are offered; the hospital and sub-units are not.
        const QStringList pi = unitNames(calls::P_unit_pi_tampildata.sql, {{"var_keyword", ""}});
        QVERIFY(pi.contains("Instalasi Farmasi") && pi.contains("PKM Cikarangsa"));
        QVERIFY(!pi.contains("RSUD Kota Kalisora") && !pi.contains("Poli Umum PKM Bantarwangi"));

        // Only pharmacy units are offered; a health centre is not.
        const QStringList s = unitNames(calls::P_unit_s_tampildata.sql, {{"var_keyword", ""}});
        QVERIFY(s.contains("Instalasi Farmasi") && s.contains("Instalasi Farmasi Provinsi"));
        QVERIFY(!s.contains("PKM Cikarangsa"));
    }

    // The batches a unit holds now: earliest expiry first within a
    // preparation, emptied batches and other units' stock left out, raw and
    // display values side by side.
    void stockPicker()
    {
        const QString sed = sediaan(12);
        // Creates an incoming allocation for the Cikarangsa unit funded by kDanaAPBD; an empty key
        // means creation failed.
        const QString h = header(kAdmCikar, "alokasi_masuk", kUnitCikar, "", kDanaAPBD, "PL-1");
        QVERIFY(!h.isEmpty());
        // Batch PL-B1 gets an explicit price of 10000 with 2.5 added on, giving the 10250 unit
        // value checked below: 10000 × 1.025 = 10250, and 1200 × 10250 = 12.300.000.
        QVERIFY(call(kTambahDetail, lineParams(h, sed, "", "1200", "PL-B1", "2032-01-31", "10000", "2.5", kAdmCikar)));
        QVERIFY(lineIn(kAdmCikar, h, sed, 30, "PL-B2", "2030-03-31"));
        QVERIFY(lineIn(kAdmCikar, h, sed, 40, "PL-B3", "2031-07-31"));
        QVERIFY(lineIn(kAdmCikar, h, sed, 5, "PL-B4", "2029-01-31"));
        // Status "2" posts the document, after which its batches are counted as stock.
        QVERIFY(status(kAdmCikar, h, "2"));
        const QString out = header(kAdmCikar, "usul_penghapusan", kUnitCikar, "", "", "PL-2");
        // Takes all 5 units of PL-B4 out through an approved removal proposal, so that batch is
        // emptied and must vanish from the list even though its expiry is the earliest.
        QVERIFY(lineOut(kAdmCikar, out, sed, kDanaAPBD, 5, "PL-B4"));
        QVERIFY(status(kAdmFarmasi, out, "2"));

        const QStringList cols = {"sed_uuid",          "sed_nama",
                                  "sed_batch",         "ed_formatted",
                                  "nilai_perolehan",   "nilai_perolehan_formatted",
                                  "jumlah_stok",       "jumlah_stok_formatted",
                                  "jumlah_nilai_stok", "dana_nama",
                                  "sed_sumberdana"};
        // The preparation's name is used as the keyword so the picker narrows to this preparation.
        const QString name = q(QStringLiteral("SELECT sed_nama FROM master_sediaan WHERE sed_uuid = '%1'").arg(sed));
        const auto rs = open(kStokNow, {{"var_unit", kUnitCikar}, {"var_a", name}}, cols);
        QVERIFY(rs);
        QStringList batches;
        int b1 = -1;
        for (int r = 0; r < rs->rowCount(); ++r) {
            // Other stock of the same preparation may exist in the unit; only batches created here
            // are compared.
            if (!rs->value(r, "sed_batch").startsWith("PL-"))
                continue;
            batches << rs->value(r, "sed_batch");
            if (rs->value(r, "sed_batch") == "PL-B1")
                b1 = r;
        }
        // Expiry order: PL-B2 (2030-03-31), PL-B3 (2031-07-31), PL-B1 (2032-01-31); if PL-B1 were
        // missing this comparison fails and returns before b1 is used as -1.
        QCOMPARE(batches, QStringList({"PL-B2", "PL-B3", "PL-B1"}));
        QCOMPARE(rs->value(b1, "jumlah_stok"), QStringLiteral("1200"));
        // Display values use "." as the thousands separator, and ed_formatted shows the date as
        // day-month-year.
        QCOMPARE(rs->value(b1, "jumlah_stok_formatted"), QStringLiteral("1.200"));
        QCOMPARE(rs->value(b1, "nilai_perolehan"), QStringLiteral("10250"));
        QCOMPARE(rs->value(b1, "nilai_perolehan_formatted"), QStringLiteral("10.250"));
        QCOMPARE(rs->value(b1, "jumlah_nilai_stok"), QStringLiteral("12.300.000"));
        QCOMPARE(rs->value(b1, "ed_formatted"), QStringLiteral("31-01-2032"));
        QCOMPARE(rs->value(b1, "dana_nama"), QStringLiteral("APBD Kota"));
        QCOMPARE(rs->value(b1, "sed_sumberdana"), kDanaAPBD);

        const auto other = open(kStokNow, {{"var_unit", kUnitBantar}, {"var_a", ""}});
        QVERIFY(other);
        // Stock held by Cikarangsa must not appear in Bantarwangi's picker.
        QVERIFY(!column(*other, "sed_batch").contains("PL-B1"));
    }
};

// Builds main with a non-GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestPilih)
#include "tst_pilih.moc"
