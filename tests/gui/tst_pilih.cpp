/*
 * Tests the record-picker dialogs, meaning the unit picker and eight simple lists, against a test
 * database server seeded with a fixture whose records are all named with "ZQ". initTestCase loads
 * the fixture and builds the data module and main window around one scripted message sink. init
 * clears that sink and resets the session unit before every test, so a test that changes the
 * session does not affect the next one. make builds a dialog by its objectName, routing the unit
 * dialog through TransKinds::unitList and every other dialog through simpleLists. Each test types
 * a keyword and runs the search, then checks the grid's shape and widths, the picked row, the
 * messages shown, or whether the dialog is still visible after clicks and keys.
 */
#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "app/TfMain.h"
#include "data/Tdm.h"
#include "dialogs/TfPilih.h"
#include "dialogs/TfPilihUnit.h"
#include "app/CardRegistry.h"
#include "screens/transactions/TransKinds.h"
#include "ui/StringGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using GuiTest::find;
using GuiTest::type;

namespace {

// Session unit set by initTestCase and init. The fixture's signatories also belong to this unit,
// which is why the specimen list shows "Instalasi Farmasi" in its unit column.
const QString kFarmasi = u"a0000000-0000-4000-8000-000000000001"_s;
// Unit expected as the only match for "PKM Bantar". It is also the session unit in the rows that
// use the unit kind "i".
const QString kBantarwangi = u"a0000000-0000-4000-8000-000000000002"_s;
// The exact text the tests expect as the single Information message when Pilih is clicked with no
// data row.
const QString kNoRow = u"Tidak ada data yang bisa dipilih!"_s;

// Records of our own, named so that the keyword "ZQ" finds only them.
const char* kFixture = R"sql(
INSERT INTO master_sumberdana (dana_uuid, dana_nama) VALUES
  ('zq-dana-1', 'ZQ Dana Satu'), ('zq-dana-2', 'ZQ Dana Dua');
INSERT INTO master_jenis (jenis_uuid, jenis_nama) VALUES
  ('zq-jenis-1', 'ZQ Jenis Obat Dengan Nama Yang Panjang Sekali'), ('zq-jenis-2', 'ZQ Alkes');
INSERT INTO master_satuan (satuan_uuid, satuan_nama) VALUES
  ('zq-satuan-1', 'ZQ Tube'), ('zq-satuan-2', 'ZQ Botol');
INSERT INTO master_program (program_uuid, program_nama) VALUES
  ('zq-program-1', 'ZQ Program TB'), ('zq-program-2', 'ZQ Program Malaria');
INSERT INTO master_role (role_uuid, role_nama, role_keterangan) VALUES
  ('zq-role-1', 'zq_gudang', 'Petugas gudang'), ('zq-role-2', 'zq_apoteker', 'Apoteker pelaksana');
INSERT INTO master_principal (prcp_uuid, prcp_nama) VALUES
  ('zq-prcp-1', 'ZQ Principal Nusantara Sejahtera Abadi Farmasindo'), ('zq-prcp-2', 'ZQ Beta');
INSERT INTO master_pbf (pbf_uuid, pbf_nama) VALUES
  ('zq-pbf-1', 'ZQ PBF Sumber Waras Distribusi Nusantara Raya'), ('zq-pbf-2', 'ZQ Anugrah');
INSERT INTO master_specimen (spc_uuid, spc_unit, spc_nip, spc_nama, spc_jabatan) VALUES
  ('zq-spc-1', 'a0000000-0000-4000-8000-000000000001', '198002022005012002', 'ZQ Siti Aminah', 'Kepala Instalasi Farmasi'),
  ('zq-spc-2', 'a0000000-0000-4000-8000-000000000001', '197001011990031001', 'ZQ dr. Anwar', 'Kepala Dinas Kesehatan');
)sql";

// The simple lists by the objectName of their dialog.
const QHash<QString, PilihList>& simpleLists()
{
    // A function-local static, built once and returned by reference. definitionsAreComplete calls
    // simpleLists() for both begin() and end(), and those iterators are only comparable because
    // both calls return this one object.
    static const QHash<QString, PilihList> lists = {
        {u"TfPilihSumberDana"_s, PilihList::SumberDana},
        {u"TfPilihJenis"_s, PilihList::Jenis},
        {u"TfPilihSatuan"_s, PilihList::Satuan},
        {u"TfPilihProgram"_s, PilihList::Program},
        {u"TfPilihRole"_s, PilihList::Role},
        {u"TfPilihPrincipal"_s, PilihList::Principal},
        {u"TfPilihPBF"_s, PilihList::PBF},
        {u"TfPilihSpecimen"_s, PilihList::Specimen},
    };
    // Any name missing from the table would reach make as QHash::value's default-constructed
    // PilihList, so callers pass only listed names.
    return lists;
}

} // namespace

// Data-driven QtTest case. Rows added with QTest::newRow in each *_data slot are fed to the slot
// of the same name through QFETCH.
class TestPilih : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    // Declared before w, so it is destroyed after w. The main window is built from dm.get() and
    // must not outlive it.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    // Valid only after initTestCase has created w. Every session change in the tests goes through
    // this context.
    AppContext& ctx() { return w->context(); }
    // The dialog named `dialog`; the unit list as the kind `jenis` asks for it.
    std::unique_ptr<PilihDialog> make(const QString& dialog, const QString& jenis = {})
    {
        // The unit dialog takes its list from the transaction kind. An empty jenis is the "no kind
        // yet" case in unitListByKind.
        if (dialog == u"TfPilihUnit"_s)
            return std::make_unique<TfPilihUnit>(ctx(), TransKinds::unitList(jenis));
        return std::make_unique<TfPilih>(ctx(), simpleLists().value(dialog));
    }

private slots:
    // Runs once before all tests. The fixture must be inserted before the data module connects,
    // and if the SQL fails, the whole case stops here.
    void initTestCase()
    {
        QVERIFY(TestServer::instance().sql(QString::fromUtf8(kFixture)));
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        ctx().session.unit_uuid = kFarmasi;
        ctx().session.unit_jenis = u"p"_s;
        // The row height that listsWithColumnsAndWidths later expects on every data row.
        ctx().GridRowHeight = 24;
    }

    void init()
    {
        // Each test checks msg.log or msg.texts, so it must see only the messages it raised
        // itself.
        msg.clear();
        // unitListByKind and chooseAsOpener change the session unit and its kind. These lines put
        // back the values from initTestCase.
        ctx().session.unit_uuid = kFarmasi;
        ctx().session.unit_jenis = u"p"_s;
    }

    // Each member lists its records with its own columns and widths; fitted
    // columns take their widest text plus 15.
    void listsWithColumnsAndWidths_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("headings");
        // A value of -1 marks a fitted column, whose expected width is the grid's maxTextWidth for
        // that column plus 15. The jenis, principal and pbf rows use it, and their fixtures
        // include a long name so the fitting shows.
        QTest::addColumn<QList<int>>("startWidths"); // -1: fitted
        QTest::addColumn<QStringList>("firstRow");
        // In every row, column 0 holds the key and has width 0, and column 1 is the "No." counter
        // at width 30.
        QTest::newRow("unit") << "TfPilihUnit" << QStringList{"", "No.", "Nama Unit"} << QList<int>{0, 30, 220}
                              << QStringList{kBantarwangi, "1", "PKM Bantarwangi"};
        // The first data row is "Dua", not "Satu". In every pair below, the name that comes first
        // in case-insensitive alphabetical order is expected first, so "ZQ dr. Anwar" comes before
        // "ZQ Siti Aminah".
        QTest::newRow("sumber dana") << "TfPilihSumberDana" << QStringList{"", "No.", "Sumber Dana"}
                                     << QList<int>{0, 30, 220} << QStringList{"zq-dana-2", "1", "ZQ Dana Dua"};
        QTest::newRow("jenis") << "TfPilihJenis" << QStringList{"", "No.", "JENIS"} << QList<int>{0, -1, -1}
                               << QStringList{"zq-jenis-2", "1", "ZQ Alkes"};
        QTest::newRow("satuan") << "TfPilihSatuan" << QStringList{"", "No.", "Nama"} << QList<int>{0, 30, 220}
                                << QStringList{"zq-satuan-2", "1", "ZQ Botol"};
        QTest::newRow("program") << "TfPilihProgram" << QStringList{"", "No.", "NAMA PROGRAM"} << QList<int>{0, 30, 220}
                                 << QStringList{"zq-program-2", "1", "ZQ Program Malaria"};
        QTest::newRow("role") << "TfPilihRole" << QStringList{"", "No.", "ROLE", "KETERANGAN"}
                              << QList<int>{0, 30, 150, 150}
                              << QStringList{"zq-role-2", "1", "zq_apoteker", "Apoteker pelaksana"};
        QTest::newRow("principal") << "TfPilihPrincipal" << QStringList{"", "No.", "NAMA PRINCIPAL"}
                                   << QList<int>{0, -1, -1} << QStringList{"zq-prcp-2", "1", "ZQ Beta"};
        QTest::newRow("pbf") << "TfPilihPBF" << QStringList{"", "No.", "NAMA PBF"} << QList<int>{0, -1, -1}
                             << QStringList{"zq-pbf-2", "1", "ZQ Anugrah"};
        // NAMA UNIT is not stored on the signatory's fixture row. It is expected as the name of
        // the unit whose uuid the row holds.
        QTest::newRow("specimen")
            << "TfPilihSpecimen" << QStringList{"", "No.", "NIP PEJABAT", "NAMA PEJABAT", "NAMA JABATAN", "NAMA UNIT"}
            << QList<int>{0, 30, 120, 220, 220, 220}
            << QStringList{"zq-spc-2",         "1", "197001011990031001", "ZQ dr. Anwar", "Kepala Dinas Kesehatan",
                           "Instalasi Farmasi"};
    }
    void listsWithColumnsAndWidths()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, startWidths);
        QFETCH(QStringList, firstRow);
        auto d = make(dialog);
        // The unit list is searched with a narrower keyword so that it returns exactly one record.
        // Every other list returns both fixture rows.
        const QString keyword = dialog == u"TfPilihUnit"_s ? u"PKM Bantar"_s : u"ZQ"_s;
        type(d->edKeyword, keyword);
        QTest::mouseClick(d->btCari, Qt::LeftButton);
        // An empty log shows the search raised no message. On failure, the message texts are
        // printed joined by '|'.
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'|')));
        StringGrid* g = d->sgData;
        const int records = dialog == u"TfPilihUnit"_s ? 1 : 2;
        QCOMPARE(g->ColCount(), headings.size());
        // One heading row plus the records. With two records, for example, RowCount must be 3.
        QCOMPARE(g->RowCount(), records + 1);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(g->FixedCols(), 1);
        QCOMPARE(GuiTest::gridRow(g, 0), headings);
        QCOMPARE(GuiTest::gridRow(g, 1), firstRow);
        // The counter column numbers the data rows from 1, so the second data row reads "2".
        if (records > 1)
            QCOMPARE(g->Cells(1, 2), u"2"_s);
        for (int c = 0; c < startWidths.size(); ++c) {
            // Worked example: for a fitted column whose widest text is 200 pixels, the expected
            // width is 215.
            const int expected = startWidths[c] >= 0 ? startWidths[c] : g->maxTextWidth(c) + 15;
            QVERIFY2(g->ColWidths(c) == expected,
                     qPrintable(u"column %1: %2 != %3"_s.arg(c).arg(g->ColWidths(c)).arg(expected)));
        }
        // Row 0 is the heading and is skipped. 24 is the GridRowHeight set in initTestCase.
        for (int r = 1; r < g->RowCount(); ++r)
            QCOMPARE(g->RowHeights(r), 24);
        // the design font is kept: the main window's grid font size does not apply
        QCOMPARE(g->font().family(), StringGrid::designFont().family());
    }

    // Every simple list has its own dialog name, caption and procedure, and
    // its key and name columns are columns of its grid.
    void definitionsAreComplete()
    {
        QSet<QString> names;
        // Relies on simpleLists() returning the same static hash on each call, so begin() and
        // end() belong to one container.
        for (auto it = simpleLists().begin(); it != simpleLists().end(); ++it) {
            const PilihDef& def = pilihDef(it.value());
            QCOMPARE(def.objectName, it.key());
            QVERIFY2(!names.contains(def.objectName), qPrintable(def.objectName));
            names.insert(def.objectName);
            // Each definition must have a caption starting with "Pilih " and a non-empty proc.
            QVERIFY2(def.caption.startsWith(u"Pilih "_s) && def.proc, qPrintable(def.objectName));
            QStringList fields;
            for (const GridColumn& c : def.columns)
                fields << c.field;
            // The key and name fields must be grid columns, since chosen()->value reads the picked
            // row by field name, as pilihReturnsRow checks.
            QVERIFY2(fields.contains(def.key) && fields.contains(def.name), qPrintable(def.objectName));
        }
        // Eight names, one per entry in simpleLists, all different.
        QCOMPARE(names.size(), 8);
    }

    // The keyword goes to the server as typed: with blanks around it, the
    // names that start with it are not found.
    void keywordIsSentAsTyped()
    {
        auto d = make(u"TfPilihSumberDana"_s);
        // The leading blank is kept, so nothing starts with " ZQ Dana".
        type(d->edKeyword, u" ZQ Dana"_s);
        d->btCariClick();
        // A search with no match collapses to a 1×1 grid with no fixed rows or columns. The unit
        // list behaves differently, as pilihWithoutDataRow shows.
        QCOMPARE(d->sgData->RowCount(), 1);
        QCOMPARE(d->sgData->ColCount(), 1);
        QCOMPARE(d->sgData->FixedRows(), 0);
        QCOMPARE(d->sgData->FixedCols(), 0);
        type(d->edKeyword, u"ZQ Dana"_s);
        d->btCariClick();
        // Without the blank, both fixture rows come back: heading plus 2 gives 3.
        QCOMPARE(d->sgData->RowCount(), 3);
    }

    // The unit list follows the list its opener asks for (a transaction
    // screen: the one of its kind) and the logged-in unit's kind.
    void unitListByKind_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("unitJenis");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString pustu = u"Pustu Bantarwangi Kidul"_s;
        // An empty jenis means no transaction kind yet, leaving only the session unit's kind to
        // choose the list.
        QTest::newRow("no kind yet") << ""
                                     << "p" << kFarmasi << QStringList{"Instalasi Farmasi", "PKM Bantarwangi"}
                                     << QStringList{"RSUD Kota Kalisora", pustu};
        QTest::newRow("stok_awal") << "stok_awal"
                                   << "i" << kBantarwangi << QStringList{"PKM Bantarwangi", pustu}
                                   << QStringList{"Instalasi Farmasi", "PKM Cikarangsa"};
        // Transfer proposals leave out the logged-in unit itself, its sub-unit and the central
        // units.
        QTest::newRow("usul_transfer") << "usul_transfer"
                                       << "i" << kBantarwangi << QStringList{"PKM Cikarangsa", "BKPM"}
                                       << QStringList{"PKM Bantarwangi", "Instalasi Farmasi", "RSUD Kota Kalisora",
                                                      pustu};
        QTest::newRow("alokasi_masuk") << "alokasi_masuk"
                                       << "i" << kBantarwangi << QStringList{"Instalasi Farmasi", "RSUD Kota Kalisora"}
                                       << QStringList{"PKM Cikarangsa"};
        QTest::newRow("alokasi_keluar, health centre") << "alokasi_keluar"
                                                       << "i" << kBantarwangi << QStringList{"PKM Bantarwangi", pustu}
                                                       << QStringList{"PKM Cikarangsa", "RSUD Kota Kalisora"};
        // Same kind as the previous row, but the session unit's kind is "p", and the expected list
        // changes completely.
        QTest::newRow("alokasi_keluar, central")
            << "alokasi_keluar"
            << "p" << kFarmasi << QStringList{"PKM Cikarangsa", "RSUD Kota Kalisora"}
            << QStringList{"Instalasi Farmasi", pustu};
        QTest::newRow("pemakaian") << "pemakaian"
                                   << "i" << kBantarwangi << QStringList{"PKM Bantarwangi", pustu}
                                   << QStringList{"PKM Cikarangsa"};
        QTest::newRow("pengadaan") << "pengadaan"
                                   << "p" << kFarmasi << QStringList{"Instalasi Farmasi"}
                                   << QStringList{"RSUD Kota Kalisora"};
    }
    void unitListByKind()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, unitJenis);
        QFETCH(QString, unit);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Set after init has run, so these values apply to this row only. The next init resets
        // them.
        ctx().session.unit_jenis = unitJenis;
        ctx().session.unit_uuid = unit;
        auto d = make(u"TfPilihUnit"_s, jenis);
        // No keyword is typed, so the expected names must come out of an empty-keyword search.
        d->btCariClick();
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'|')));
        QStringList names;
        // Column 2 holds the unit name. Row 0 is the heading and is skipped.
        for (int r = 1; r < d->sgData->RowCount(); ++r)
            names << d->sgData->Cells(2, r);
        for (const QString& n : present)
            QVERIFY2(names.contains(n), qPrintable(n + u" missing from "_s + names.join(u", "_s)));
        for (const QString& n : absent)
            QVERIFY2(!names.contains(n), qPrintable(n + u" listed in "_s + names.join(u", "_s)));
    }

    // Pilih returns the selected row by its columns: the key and the name
    // the opener shows.
    void pilihReturnsRow_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // the second data row is picked
        QTest::newRow("unit") << "TfPilihUnit"
                              << "PKM"
                              << "unit_uuid"
                              << "unit_nama"
                              << "PKM Cikarangsa"
                              << "a0000000-0000-4000-8000-000000000003";
        QTest::newRow("funding") << "TfPilihSumberDana"
                                 << "ZQ"
                                 << "dana_uuid"
                                 << "dana_nama"
                                 << "ZQ Dana Satu"
                                 << "zq-dana-1";
        QTest::newRow("jenis") << "TfPilihJenis"
                               << "ZQ"
                               << "jenis_uuid"
                               << "jenis_nama"
                               << "ZQ Jenis Obat Dengan Nama Yang Panjang Sekali"
                               << "zq-jenis-1";
        QTest::newRow("satuan") << "TfPilihSatuan"
                                << "ZQ"
                                << "satuan_uuid"
                                << "satuan_nama"
                                << "ZQ Tube"
                                << "zq-satuan-1";
        QTest::newRow("program") << "TfPilihProgram"
                                 << "ZQ"
                                 << "program_uuid"
                                 << "program_nama"
                                 << "ZQ Program TB"
                                 << "zq-program-1";
        QTest::newRow("role") << "TfPilihRole"
                              << "zq"
                              << "role_uuid"
                              << "role_nama"
                              << "zq_gudang"
                              << "zq-role-1";
        QTest::newRow("principal") << "TfPilihPrincipal"
                                   << "ZQ"
                                   << "prcp_uuid"
                                   << "prcp_nama"
                                   << "ZQ Principal Nusantara Sejahtera Abadi Farmasindo"
                                   << "zq-prcp-1";
        QTest::newRow("pbf") << "TfPilihPBF"
                             << "ZQ"
                             << "pbf_uuid"
                             << "pbf_nama"
                             << "ZQ PBF Sumber Waras Distribusi Nusantara Raya"
                             << "zq-pbf-1";
        QTest::newRow("specimen") << "TfPilihSpecimen"
                                  << "ZQ"
                                  << "spc_uuid"
                                  << "spc_nama"
                                  << "ZQ Siti Aminah"
                                  << "zq-spc-1";
    }
    void pilihReturnsRow()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, keyword);
        QFETCH(QString, keyColumn);
        QFETCH(QString, nameColumn);
        QFETCH(QString, name);
        QFETCH(QString, key);
        auto d = make(dialog);
        type(d->edKeyword, keyword);
        d->btCariClick();
        // At least two data rows are needed for row 2 to exist.
        QVERIFY(d->sgData->RowCount() > 2);
        // Shown first so that the dialog hiding after Pilih can be checked.
        d->show();
        // Row 2 is the second data row. Given the sort seen in listsWithColumnsAndWidths, that is
        // the fixture name later in order, such as "ZQ Dana Satu".
        d->sgData->setRow(2);
        QTest::mouseClick(d->btPilih, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QVERIFY(d->picked());
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(d->chosen()->value(nameColumn), name);
        QCOMPARE(d->chosen()->value(keyColumn), key);
        // Asking for a field the row lacks gives an empty string rather than failing.
        QCOMPARE(d->chosen()->value(u"no_such_column"_s), QString());
    }

    // A signatory's row gives the memo's four lines.
    void signatoryMemo()
    {
        auto d = make(u"TfPilihSpecimen"_s);
        type(d->edKeyword, u"ZQ"_s);
        d->btCariClick();
        // Row 2 is the second signatory in the sort, the Kepala Instalasi Farmasi row.
        d->sgData->setRow(2);
        d->btPilihClick();
        QVERIFY(d->picked());
        // Four labelled lines joined by newlines, padded so the colons line up: NIP, name,
        // position, then the unit's name.
        QCOMPARE(signatoryLines(*d->chosen()), u"NIP  : 198002022005012002\nNama : ZQ Siti Aminah\n"
                                               "Jab  : Kepala Instalasi Farmasi\nUnit : Instalasi Farmasi"_s);
    }

    // With no data row there is nothing to pick: Pilih says so, stays open
    // and writes nothing.
    void pilihWithoutDataRow_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("specimen") << "TfPilihSpecimen";
        QTest::newRow("unit") << "TfPilihUnit";
        QTest::newRow("funding") << "TfPilihSumberDana";
    }
    void pilihWithoutDataRow()
    {
        QFETCH(QString, dialog);
        auto d = make(dialog);
        // Shown before Pilih, so "stays open" is a real check.
        d->show();
        // A keyword that matches no fixture or unit name.
        type(d->edKeyword, u"tidak ada yang seperti ini"_s);
        d->btCariClick();
        if (dialog == u"TfPilihUnit"_s) {
            // the unit list keeps its columns and shows its headings in an unfixed row
            QCOMPARE(d->sgData->ColCount(), 3);
            QCOMPARE(d->sgData->RowCount(), 1);
            QCOMPARE(d->sgData->FixedRows(), 0);
            QCOMPARE(GuiTest::gridRow(d->sgData, 0), (QStringList{"", "No.", "Nama Unit"}));
            QCOMPARE(GuiTest::colWidths(d->sgData), (QList<int>{0, 30, 220}));
        } else {
            QCOMPARE(d->sgData->ColCount(), 1);
            QCOMPARE(d->sgData->RowCount(), 1);
        }
        QTest::mouseClick(d->btPilih, Qt::LeftButton);
        // Exactly one message, and it is the no-row text.
        QCOMPARE(msg.texts(), QStringList{kNoRow});
        QCOMPARE(msg.lastKind(), Messages::Kind::Information);
        QVERIFY(d->isVisible());
        QVERIFY(!d->picked());
    }

    // A double-click picks, except in the programme list; Esc closes only
    // the unit list.
    void doubleClickAndEscape_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("doubleClickPicks");
        QTest::addColumn<bool>("escapeCloses");
        QTest::newRow("program") << "TfPilihProgram" << false << false;
        QTest::newRow("satuan") << "TfPilihSatuan" << true << false;
        QTest::newRow("unit") << "TfPilihUnit" << true << true;
    }
    void doubleClickAndEscape()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, doubleClickPicks);
        QFETCH(bool, escapeCloses);
        {
            auto d = make(dialog);
            d->edKeyword->setText(dialog == u"TfPilihUnit"_s ? u"PKM"_s : u"ZQ"_s);
            d->btCariClick();
            d->show();
            // Waits until the window is exposed, so the key and mouse events that follow reach its
            // widgets.
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            // Escape is sent to the keyword field. Only the unit row expects the dialog to hide,
            // and no row expects a pick.
            QTest::keyClick(d->edKeyword, Qt::Key_Escape);
            QCOMPARE(!d->isVisible(), escapeCloses);
            QVERIFY(!d->picked());
        }
        auto d = make(dialog);
        d->edKeyword->setText(dialog == u"TfPilihUnit"_s ? u"PKM"_s : u"ZQ"_s);
        d->btCariClick();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Centre of the cell at model row 0, column 2. It is clicked first and then double-clicked
        // there.
        const QRect cell = d->sgData->visualRect(d->sgData->model()->index(0, 2));
        QTest::mouseClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(d->picked(), doubleClickPicks);
        QCOMPARE(!d->isVisible(), doubleClickPicks);
    }

    // Opening as an opener does: its caption, the list loaded (or, for the
    // user editor, empty until "Cari Data"), modal, and the chosen row back.
    void chooseAsOpener()
    {
        ctx().session.unit_jenis = u"i"_s;
        ctx().session.unit_uuid = kBantarwangi;
        QString caption;
        int rows = 0;
        // Registered before choose because choose runs the dialog modally and does not return
        // until this callback's Pilih closes it.
        GuiTest::onModal<QDialog>([&](QDialog* d) {
            caption = d->windowTitle();
            auto* p = static_cast<PilihDialog*>(d);
            rows = p->sgData->RowCount();
            // Row 1 is expected to hold the session unit.
            p->sgData->setRow(1);
            p->btPilihClick();
        });
        // Pemakaian with kind "i" lists the unit and its sub-units, as in unitListByKind. More
        // than one data row is expected.
        auto row = TfPilihUnit::choose(ctx(), UnitList::Pemakaian, w.get(), u"Pilih Unit / Sub Unit"_s);
        QVERIFY(row);
        QCOMPARE(caption, u"Pilih Unit / Sub Unit"_s);
        QVERIFY(rows > 2);
        QCOMPARE(row->value(u"unit_uuid"_s), kBantarwangi);
        QCOMPARE(row->value(u"unit_nama"_s), u"PKM Bantarwangi"_s);

        // the user editor's list: nothing listed until the user searches
        int emptyCols = 0, emptyRows = 0;
        GuiTest::onModal<QDialog>([&](QDialog* d) {
            auto* p = static_cast<PilihDialog*>(d);
            caption = d->windowTitle();
            emptyCols = p->sgData->ColCount();
            emptyRows = p->sgData->RowCount();
            type(p->edKeyword, u"Cikarangsa"_s);
            QTest::keyClick(p->edKeyword, Qt::Key_Return); // Enter searches
            p->sgData->setRow(1);
            p->btPilihClick();
        });
        // With the trailing false, the dialog opens with the collapsed 1×1 grid until the user
        // searches.
        row = TfPilihUnit::choose(ctx(), UnitList::Umum, w.get(), u"Pilih Unit"_s, false);
        QVERIFY(row);
        QCOMPARE(caption, u"Pilih Unit"_s);
        QCOMPARE(emptyCols, 1);
        QCOMPARE(emptyRows, 1);
        // Expected uuid of PKM Cikarangsa, the only unit found by "Cikarangsa".
        QCOMPARE(row->value(u"unit_uuid"_s), u"a0000000-0000-4000-8000-000000000003"_s);

        // closed without a choice: nothing back
        GuiTest::onModal<QDialog>([&](QDialog* d) { caption = d->windowTitle(); });
        // The callback only reads the caption and does not pick, so choose returns an empty
        // result.
        QVERIFY(!TfPilih::choose(ctx(), PilihList::Specimen, w.get(), u"Pilih Specimen 2"_s));
        QCOMPARE(caption, u"Pilih Specimen 2"_s);
        // no caption given: the list's own
        GuiTest::onModal<QDialog>([&](QDialog* d) { caption = d->windowTitle(); });
        // With no caption argument, the window title comes from the list's own definition.
        QVERIFY(!TfPilih::choose(ctx(), PilihList::PBF, w.get()));
        QCOMPARE(caption, u"Pilih PBF"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // With the server away the list says so and keeps what it showed.
    void serverAwayKeepsList()
    {
        auto d = make(u"TfPilihSumberDana"_s);
        type(d->edKeyword, u"ZQ"_s);
        d->btCariClick();
        QCOMPARE(d->sgData->RowCount(), 3);
        // The server is stopped to force a failed search. The messages are captured first, and the
        // server is restarted before any assertion, so a failed compare cannot leave it down for
        // later tests.
        TestServer::instance().stop();
        d->btCariClick();
        const QStringList said = msg.texts();
        QVERIFY(TestServer::instance().start());
        QCOMPARE(said, QStringList{u"Gagal terhubung ke Sistem !"_s});
        // The three rows from before the failure are kept, with the same second fixture row name.
        QCOMPARE(d->sgData->RowCount(), 3);
        QCOMPARE(d->sgData->Cells(2, 1), u"ZQ Dana Dua"_s);
    }
};

// QTEST_MAIN supplies main and the application object that the widgets need.
QTEST_MAIN(TestPilih)
#include "tst_pilih.moc"
