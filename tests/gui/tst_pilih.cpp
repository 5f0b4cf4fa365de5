#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "TestServer.h"

#include "app/Card.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "dialogs/PilihRouting.h"
#include "dialogs/TfPilihJenis.h"
#include "dialogs/TfPilihPBF.h"
#include "dialogs/TfPilihPrincipal.h"
#include "dialogs/TfPilihProgram.h"
#include "dialogs/TfPilihRole.h"
#include "dialogs/TfPilihSatuan.h"
#include "dialogs/TfPilihSpecimen.h"
#include "dialogs/TfPilihSumberDana.h"
#include "dialogs/TfPilihUnit.h"
#include "screens/CardRegistry.h"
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

const QString kFarmasi = u"a0000000-0000-4000-8000-000000000001"_s;
const QString kBantarwangi = u"a0000000-0000-4000-8000-000000000002"_s;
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

// Stands in for a caller's screen: the controls the dialogs write into,
// and the usage editor's stock reload.
class ProbeCard : public Card {
    Q_OBJECT
public:
    ProbeCard(AppContext& ctx, const QString& name, const QStringList& controls, QWidget* parent)
        : Card(ctx, name, parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (const QString& c : controls) {
            QWidget* w;
            if (c.contains(u"_mSpecimen"_s))
                w = new QPlainTextEdit(this);
            else if (c.contains(u"_lb"_s))
                w = new QLabel(this);
            else
                w = new QLineEdit(this);
            w->setObjectName(c);
            layout->addWidget(w);
        }
    }
    QString text(const QString& control) const
    {
        QWidget* w = findChild<QWidget*>(control);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return m->toPlainText();
        return u"<no control>"_s;
    }
};

// Stands in for the opening-stock dialog: its two key fields and labels.
class StokAwalProbe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString unit_uuid MEMBER unit_uuid)
    Q_PROPERTY(QString sumberdana_uuid MEMBER sumberdana_uuid)
public:
    StokAwalProbe()
    {
        setObjectName(u"fStokAwal_Edit"_s);
        lbUnit = new QLabel(this);
        lbUnit->setObjectName(u"lbUnit"_s);
        lbSumberDana = new QLabel(this);
        lbSumberDana->setObjectName(u"lbSumberDana"_s);
    }
    QString unit_uuid, sumberdana_uuid;
    QLabel* lbUnit;
    QLabel* lbSumberDana;
};

const QHash<QString, QStringList>& probeControls()
{
    static const QHash<QString, QStringList> controls = {
        {u"cmTransMaster"_s, {u"cmTransMaster_edSumberDana"_s}},
        {u"cmUser"_s, {u"cmUser_edNamaUnit"_s, u"cmUser_edRole"_s}},
        {u"cmPemakaian"_s, {u"cmPemakaian_edNamaUnit"_s}},
        {u"cmSpecimen"_s, {u"cmSpecimen_edUnit"_s}},
        {u"cmSediaan"_s, {u"cmSediaan_edJenis"_s, u"cmSediaan_edSatuan"_s, u"cmSediaan_edProgram"_s}},
        {u"cmTransDetail"_s, {u"cmTransDetail_edPrincipal"_s, u"cmTransDetail_edPBF"_s}},
        {u"cStokOpname"_s, {u"cStokOpname_mSpecimen"_s}},
        {u"cTransMaster"_s, {u"cTransMaster_mSpecimen1"_s, u"cTransMaster_mSpecimen2"_s}},
        // the second memo is missing: the dialog must go on without it
        {u"cScoringPermintaan"_s, {u"cScoringPermintaan_mSpecimen1"_s}},
    };
    return controls;
}

using Factory = std::function<PilihDialog*(AppContext&, QWidget*)>;

Factory factory(const QString& dialog)
{
    static const QHash<QString, Factory> all = {
        {u"TfPilihUnit"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihUnit(c, p); }},
        {u"TfPilihSumberDana"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihSumberDana(c, p); }},
        {u"TfPilihJenis"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihJenis(c, p); }},
        {u"TfPilihSatuan"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihSatuan(c, p); }},
        {u"TfPilihProgram"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihProgram(c, p); }},
        {u"TfPilihRole"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihRole(c, p); }},
        {u"TfPilihPrincipal"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihPrincipal(c, p); }},
        {u"TfPilihPBF"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihPBF(c, p); }},
        {u"TfPilihSpecimen"_s, [](AppContext& c, QWidget* p) -> PilihDialog* { return new TfPilihSpecimen(c, p); }},
    };
    return all.value(dialog);
}




} // namespace

class TestPilih : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;

    AppContext& ctx() { return w->context(); }
    ProbeCard* probe(const QString& card) { return static_cast<ProbeCard*>(ctx().nav->card(card)); }

    std::unique_ptr<PilihDialog> make(const QString& dialog, QWidget* parent = nullptr)
    {
        return std::unique_ptr<PilihDialog>(factory(dialog)(ctx(), parent));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestServer::instance().sql(QString::fromUtf8(kFixture)));
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        for (auto it = probeControls().begin(); it != probeControls().end(); ++it) {
            const QString name = it.key();
            const QStringList controls = it.value();
            w->replaceCardFactory(name, [name, controls](AppContext& c, QWidget* parent) -> Card* {
                return new ProbeCard(c, name, controls, parent);
            });
        }
        ctx().session.unit_uuid = kFarmasi;
        ctx().session.unit_jenis = u"p"_s;
        ctx().GridRowHeight = 24;
    }

    void init()
    {
        msg.clear();
        ctx().screen.cTransMaster_jenis.clear();
        ctx().session.unit_uuid = kFarmasi;
        ctx().session.unit_jenis = u"p"_s;
    }

    // Each member lists its records with its own columns and widths; fitted
    // columns take their widest text plus 15.
    void listsWithColumnsAndWidths_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("startWidths");  // -1: fitted
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("unit") << "TfPilihUnit" << QStringList{"", "No.", "Nama Unit"} << QList<int>{0, 30, 220}
                              << QStringList{kBantarwangi, "1", "PKM Bantarwangi"};
        QTest::newRow("sumber dana") << "TfPilihSumberDana" << QStringList{"", "No.", "Sumber Dana"}
                                     << QList<int>{0, 30, 220} << QStringList{"zq-dana-2", "1", "ZQ Dana Dua"};
        QTest::newRow("jenis") << "TfPilihJenis" << QStringList{"", "No.", "JENIS"} << QList<int>{0, -1, -1}
                               << QStringList{"zq-jenis-2", "1", "ZQ Alkes"};
        QTest::newRow("satuan") << "TfPilihSatuan" << QStringList{"", "No.", "Nama"} << QList<int>{0, 30, 220}
                                << QStringList{"zq-satuan-2", "1", "ZQ Botol"};
        QTest::newRow("program") << "TfPilihProgram" << QStringList{"", "No.", "NAMA PROGRAM"}
                                 << QList<int>{0, 30, 220} << QStringList{"zq-program-2", "1", "ZQ Program Malaria"};
        QTest::newRow("role") << "TfPilihRole" << QStringList{"", "No.", "ROLE", "KETERANGAN"}
                              << QList<int>{0, 30, 150, 150}
                              << QStringList{"zq-role-2", "1", "zq_apoteker", "Apoteker pelaksana"};
        QTest::newRow("principal") << "TfPilihPrincipal" << QStringList{"", "No.", "NAMA PRINCIPAL"}
                                   << QList<int>{0, -1, -1} << QStringList{"zq-prcp-2", "1", "ZQ Beta"};
        QTest::newRow("pbf") << "TfPilihPBF" << QStringList{"", "No.", "NAMA PBF"} << QList<int>{0, -1, -1}
                             << QStringList{"zq-pbf-2", "1", "ZQ Anugrah"};
        QTest::newRow("specimen") << "TfPilihSpecimen"
                                  << QStringList{"", "No.", "NIP PEJABAT", "NAMA PEJABAT", "NAMA JABATAN", "NAMA UNIT"}
                                  << QList<int>{0, 30, 120, 220, 220, 220}
                                  << QStringList{"zq-spc-2", "1", "197001011990031001", "ZQ dr. Anwar",
                                                 "Kepala Dinas Kesehatan", "Instalasi Farmasi"};
    }
    void listsWithColumnsAndWidths()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, startWidths);
        QFETCH(QStringList, firstRow);
        auto d = make(dialog);
        const QString keyword = dialog == u"TfPilihUnit"_s ? u"PKM Bantar"_s : u"ZQ"_s;
        type(d->edKeyword, keyword);
        QTest::mouseClick(d->btCari, Qt::LeftButton);
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'|')));
        StringGrid* g = d->sgData;
        const int records = dialog == u"TfPilihUnit"_s ? 1 : 2;
        QCOMPARE(g->ColCount(), headings.size());
        QCOMPARE(g->RowCount(), records + 1);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(g->FixedCols(), 1);
        QCOMPARE(GuiTest::gridRow(g, 0), headings);
        QCOMPARE(GuiTest::gridRow(g, 1), firstRow);
        if (records > 1)
            QCOMPARE(g->Cells(1, 2), u"2"_s);
        for (int c = 0; c < startWidths.size(); ++c) {
            const int expected = startWidths[c] >= 0 ? startWidths[c] : g->maxTextWidth(c) + 15;
            QVERIFY2(g->ColWidths(c) == expected, qPrintable(u"column %1: %2 != %3"_s.arg(c).arg(g->ColWidths(c)).arg(expected)));
        }
        for (int r = 1; r < g->RowCount(); ++r)
            QCOMPARE(g->RowHeights(r), 24);
        // the design font is kept: the main window's grid font size does not apply
        QCOMPARE(g->font().family(), StringGrid::designFont().family());
    }

    // Every caller of the routing tables holds its targets on a card the
    // shell knows (or is the opening-stock dialog), and is named once per dialog.
    void routesNameKnownCards()
    {
        const QStringList cards = registeredCardNames();
        QSet<QString> seen;
        for (const QList<PilihRoute>* table : {&pilihRoutes(), &pilihSediaanRoutes()}) {
            for (const PilihRoute& r : *table) {
                const QString id = r.dialog + u'/' + r.pemanggil;
                QVERIFY2(r.holder == u"fStokAwal_Edit"_s || cards.contains(r.holder), qPrintable(id));
                QVERIFY2(!r.caption.isEmpty() && !r.targets.isEmpty(), qPrintable(id));
                QVERIFY2(!seen.contains(id), qPrintable(id));
                seen.insert(id);
            }
        }
    }

    // The keyword goes to the server as typed: with blanks around it, the
    // names that start with it are not found.
    void keywordIsSentAsTyped()
    {
        auto d = make(u"TfPilihSumberDana"_s);
        type(d->edKeyword, u" ZQ Dana"_s);
        d->btCariClick();
        QCOMPARE(d->sgData->RowCount(), 1);
        QCOMPARE(d->sgData->ColCount(), 1);
        QCOMPARE(d->sgData->FixedRows(), 0);
        QCOMPARE(d->sgData->FixedCols(), 0);
        type(d->edKeyword, u"ZQ Dana"_s);
        d->btCariClick();
        QCOMPARE(d->sgData->RowCount(), 3);
    }

    // The unit list follows the transaction kind last active and the
    // logged-in unit's kind, whoever opened the dialog.
    void unitListByKind_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("unitJenis");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString pustu = u"Pustu Bantarwangi Kidul"_s;
        QTest::newRow("no kind yet") << "" << "p" << kFarmasi << QStringList{"Instalasi Farmasi", "PKM Bantarwangi"}
                                     << QStringList{"RSUD Kota Kalisora", pustu};
        QTest::newRow("stok_awal") << "stok_awal" << "i" << kBantarwangi << QStringList{"PKM Bantarwangi", pustu}
                                   << QStringList{"Instalasi Farmasi", "PKM Cikarangsa"};
        QTest::newRow("usul_transfer") << "usul_transfer" << "i" << kBantarwangi
                                       << QStringList{"PKM Cikarangsa", "BKPM"}
                                       << QStringList{"Instalasi Farmasi", "RSUD Kota Kalisora", pustu};
        QTest::newRow("alokasi_masuk") << "alokasi_masuk" << "i" << kBantarwangi
                                       << QStringList{"Instalasi Farmasi", "RSUD Kota Kalisora"}
                                       << QStringList{"PKM Cikarangsa"};
        QTest::newRow("alokasi_keluar, health centre") << "alokasi_keluar" << "i" << kBantarwangi
                                                       << QStringList{"PKM Bantarwangi", pustu}
                                                       << QStringList{"PKM Cikarangsa", "RSUD Kota Kalisora"};
        QTest::newRow("alokasi_keluar, central") << "alokasi_keluar" << "p" << kFarmasi
                                                 << QStringList{"PKM Cikarangsa", "RSUD Kota Kalisora"}
                                                 << QStringList{"Instalasi Farmasi", pustu};
        QTest::newRow("pemakaian") << "pemakaian" << "i" << kBantarwangi << QStringList{"PKM Bantarwangi", pustu}
                                   << QStringList{"PKM Cikarangsa"};
        QTest::newRow("pengadaan") << "pengadaan" << "p" << kFarmasi << QStringList{"Instalasi Farmasi"}
                                   << QStringList{"RSUD Kota Kalisora"};
    }
    void unitListByKind()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, unitJenis);
        QFETCH(QString, unit);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        ctx().screen.cTransMaster_jenis = jenis;
        ctx().session.unit_jenis = unitJenis;
        ctx().session.unit_uuid = unit;
        auto d = make(u"TfPilihUnit"_s);
        d->btCariClick();
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u'|')));
        QStringList names;
        for (int r = 1; r < d->sgData->RowCount(); ++r)
            names << d->sgData->Cells(2, r);
        for (const QString& n : present)
            QVERIFY2(names.contains(n), qPrintable(n + u" missing from "_s + names.join(u", "_s)));
        for (const QString& n : absent)
            QVERIFY2(!names.contains(n), qPrintable(n + u" listed in "_s + names.join(u", "_s)));
    }

    // Pilih writes the key and the name of the selected row into the
    // targets of the caller, and only of that caller.
    void pilihRoutesToCaller_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("pemanggil");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // the second data row is picked
        QTest::newRow("unit -> header") << "TfPilihUnit" << "cmTransMaster" << "PKM" << "cmTransMaster"
                                        << "cmTransMaster_edSumberDana" << "cmTransMaster_SumberDana_uuid"
                                        << "PKM Cikarangsa" << "a0000000-0000-4000-8000-000000000003";
        QTest::newRow("unit -> user") << "TfPilihUnit" << "cmUser_edNamaUnit" << "PKM" << "cmUser"
                                      << "cmUser_edNamaUnit" << "cmUser_unit_uuid" << "PKM Cikarangsa"
                                      << "a0000000-0000-4000-8000-000000000003";
        QTest::newRow("unit -> usage") << "TfPilihUnit" << "cmPemakaian_edUnit" << "PKM" << "cmPemakaian"
                                       << "cmPemakaian_edNamaUnit" << "cmPemakaian_unit_uuid" << "PKM Cikarangsa"
                                       << "a0000000-0000-4000-8000-000000000003";
        QTest::newRow("unit -> official") << "TfPilihUnit" << "cmSpecimen_edUnit" << "PKM" << "cmSpecimen"
                                          << "cmSpecimen_edUnit" << "cmSpecimen_unit_uuid" << "PKM Cikarangsa"
                                          << "a0000000-0000-4000-8000-000000000003";
        QTest::newRow("funding -> header") << "TfPilihSumberDana" << "cmTransMaster" << "ZQ" << "cmTransMaster"
                                           << "cmTransMaster_edSumberDana" << "cmTransMaster_SumberDana_uuid"
                                           << "ZQ Dana Satu" << "zq-dana-1";
        QTest::newRow("jenis") << "TfPilihJenis" << "cmSediaan_edJenis" << "ZQ" << "cmSediaan"
                               << "cmSediaan_edJenis" << "cmSediaan_jenis_uuid"
                               << "ZQ Jenis Obat Dengan Nama Yang Panjang Sekali" << "zq-jenis-1";
        QTest::newRow("satuan") << "TfPilihSatuan" << "cmSediaan_edSatuan" << "ZQ" << "cmSediaan"
                                << "cmSediaan_edSatuan" << "cmSediaan_satuan_uuid" << "ZQ Tube" << "zq-satuan-1";
        QTest::newRow("program") << "TfPilihProgram" << "cmSediaan_edProgram" << "ZQ" << "cmSediaan"
                                 << "cmSediaan_edProgram" << "cmSediaan_program_uuid" << "ZQ Program TB"
                                 << "zq-program-1";
        QTest::newRow("role") << "TfPilihRole" << "cmUser_edRole" << "zq" << "cmUser" << "cmUser_edRole"
                              << "cmUser_role_uuid" << "zq_gudang" << "zq-role-1";
        QTest::newRow("principal") << "TfPilihPrincipal" << "cmTransDetail_edPrincipal" << "ZQ" << "cmTransDetail"
                                   << "cmTransDetail_edPrincipal" << "cmTransDetail_principal_uuid"
                                   << "ZQ Principal Nusantara Sejahtera Abadi Farmasindo" << "zq-prcp-1";
        QTest::newRow("pbf") << "TfPilihPBF" << "cmTransDetail_edPBF" << "ZQ" << "cmTransDetail"
                             << "cmTransDetail_edPBF" << "cmTransDetail_pbf_uuid"
                             << "ZQ PBF Sumber Waras Distribusi Nusantara Raya" << "zq-pbf-1";
    }
    void pilihRoutesToCaller()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, pemanggil);
        QFETCH(QString, keyword);
        QFETCH(QString, card);
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, key);
        const std::map<QString, QString ScreenState::*> fields = {
            {u"cmTransMaster_SumberDana_uuid"_s, &ScreenState::cmTransMaster_SumberDana_uuid},
            {u"cmUser_unit_uuid"_s, &ScreenState::cmUser_unit_uuid},
            {u"cmPemakaian_unit_uuid"_s, &ScreenState::cmPemakaian_unit_uuid},
            {u"cmSpecimen_unit_uuid"_s, &ScreenState::cmSpecimen_unit_uuid},
            {u"cmSediaan_jenis_uuid"_s, &ScreenState::cmSediaan_jenis_uuid},
            {u"cmSediaan_satuan_uuid"_s, &ScreenState::cmSediaan_satuan_uuid},
            {u"cmSediaan_program_uuid"_s, &ScreenState::cmSediaan_program_uuid},
            {u"cmUser_role_uuid"_s, &ScreenState::cmUser_role_uuid},
            {u"cmTransDetail_principal_uuid"_s, &ScreenState::cmTransDetail_principal_uuid},
            {u"cmTransDetail_pbf_uuid"_s, &ScreenState::cmTransDetail_pbf_uuid},
        };
        // every target starts from a known value
        ScreenState before = ctx().screen;
        for (const auto& [n, f] : fields)
            before.*f = u"old"_s;
        ctx().screen = before;
        for (auto it = probeControls().begin(); it != probeControls().end(); ++it)
            for (const QString& c : it.value())
                if (auto* e = probe(it.key())->findChild<QLineEdit*>(c))
                    e->setText(u"old"_s);
                else if (auto* l = probe(it.key())->findChild<QLabel*>(c))
                    l->setText(u"old"_s);

        auto d = make(dialog);
        d->pemanggil = pemanggil;
        type(d->edKeyword, keyword);
        d->btCariClick();
        QVERIFY(d->sgData->RowCount() > 2);
        d->show();
        d->sgData->setRow(2);
        QTest::mouseClick(d->btPilih, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QVERIFY(d->picked());
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(probe(card)->text(control), name);
        QCOMPARE(ctx().screen.*fields.at(field), key);
        // nothing else moved
        for (const auto& [n, f] : fields)
            if (n != field)
                QVERIFY2(ctx().screen.*f == u"old"_s, qPrintable(n));
        for (auto it = probeControls().begin(); it != probeControls().end(); ++it)
            for (const QString& c : it.value())
                if (c != control && !c.contains(u"_mSpecimen"_s))
                    QVERIFY2(probe(it.key())->text(c) == u"old"_s, qPrintable(c));
    }

    // The opening-stock dialog takes the unit and the funding source into
    // its own fields and labels; the same unit list opened from the header
    // editor writes elsewhere.
    void pilihIntoOpeningStockDialog()
    {
        StokAwalProbe opener;
        ctx().screen.cmTransMaster_SumberDana_uuid = u"old"_s;
        {
            auto d = make(u"TfPilihUnit"_s, &opener);
            d->pemanggil = u"fStokAwal_Edit"_s;
            type(d->edKeyword, u"PKM Bantar"_s);
            d->btCariClick();
            d->btPilihClick();
            QVERIFY(d->picked());
        }
        QCOMPARE(opener.unit_uuid, kBantarwangi);
        QCOMPARE(opener.lbUnit->text(), u"PKM Bantarwangi"_s);
        QCOMPARE(ctx().screen.cmTransMaster_SumberDana_uuid, u"old"_s);
        {
            auto d = make(u"TfPilihSumberDana"_s, &opener);
            d->pemanggil = u"fStokAwal_Edit"_s;
            type(d->edKeyword, u"ZQ Dana Satu"_s);
            d->btCariClick();
            d->btPilihClick();
        }
        QCOMPARE(opener.sumberdana_uuid, u"zq-dana-1"_s);
        QCOMPARE(opener.lbSumberDana->text(), u"ZQ Dana Satu"_s);
        QCOMPARE(opener.unit_uuid, kBantarwangi);
        QCOMPARE(ctx().screen.cmTransMaster_SumberDana_uuid, u"old"_s);
    }

    // A signatory fills the caller's memo and the variables of its party;
    // the other party's variables stay.
    void specimenFillsMemoAndVariables_data()
    {
        QTest::addColumn<QString>("pemanggil");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("party");
        QTest::newRow("stock count") << "cStokOpname" << "cStokOpname" << "cStokOpname_mSpecimen" << 1;
        QTest::newRow("list, first") << "cTransMaster1" << "cTransMaster" << "cTransMaster_mSpecimen1" << 1;
        QTest::newRow("list, second") << "cTransMaster2" << "cTransMaster" << "cTransMaster_mSpecimen2" << 2;
        QTest::newRow("requests, first") << "cScoringPermintaan_btSpecimen1" << "cScoringPermintaan"
                                         << "cScoringPermintaan_mSpecimen1" << 1;
        // the caller's memo does not exist: the variables are still written
        QTest::newRow("requests, second") << "cScoringPermintaan_btSpecimen2" << "cScoringPermintaan" << "" << 2;
    }
    void specimenFillsMemoAndVariables()
    {
        QFETCH(QString, pemanggil);
        QFETCH(QString, card);
        QFETCH(QString, memo);
        QFETCH(int, party);
        ctx().doc = DocumentVariables();
        ctx().doc.nip1 = ctx().doc.nama1 = ctx().doc.jabatan1 = ctx().doc.unit1 = u"old"_s;
        ctx().doc.nip2 = ctx().doc.nama2 = ctx().doc.jabatan2 = ctx().doc.unit2 = u"old"_s;
        if (!memo.isEmpty())
            probe(card)->findChild<QPlainTextEdit*>(memo)->setPlainText(u"old\nold"_s);
        auto d = make(u"TfPilihSpecimen"_s);
        d->pemanggil = pemanggil;
        type(d->edKeyword, u"ZQ"_s);
        d->btCariClick();
        d->sgData->setRow(2);
        d->btPilihClick();
        QVERIFY(d->picked());
        if (!memo.isEmpty())
            QCOMPARE(probe(card)->text(memo), u"NIP  : 198002022005012002\nNama : ZQ Siti Aminah\n"
                                              "Jab  : Kepala Instalasi Farmasi\nUnit : Instalasi Farmasi"_s);
        const DocumentVariables& v = ctx().doc;
        const QStringList chosen{u"198002022005012002"_s, u"ZQ Siti Aminah"_s, u"Kepala Instalasi Farmasi"_s,
                                 u"Instalasi Farmasi"_s};
        const QStringList old(4, u"old"_s);
        QCOMPARE((QStringList{v.nip1, v.nama1, v.jabatan1, v.unit1}), party == 1 ? chosen : old);
        QCOMPARE((QStringList{v.nip2, v.nama2, v.jabatan2, v.unit2}), party == 2 ? chosen : old);
    }

    // With no data row there is nothing to pick: Pilih says so, stays open
    // and writes nothing.
    void pilihWithoutDataRow_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("pemanggil");
        QTest::newRow("specimen") << "TfPilihSpecimen" << "cTransMaster1";
        QTest::newRow("unit") << "TfPilihUnit" << "cmTransMaster";
        QTest::newRow("funding") << "TfPilihSumberDana" << "cmTransMaster";
    }
    void pilihWithoutDataRow()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, pemanggil);
        ctx().screen.cmTransMaster_SumberDana_uuid = u"old"_s;
        ctx().doc.nip1 = u"old"_s;
        auto d = make(dialog);
        d->pemanggil = pemanggil;
        d->show();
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
        QCOMPARE(msg.texts(), QStringList{kNoRow});
        QCOMPARE(msg.lastKind(), Messages::Kind::Information);
        QVERIFY(d->isVisible());
        QVERIFY(!d->picked());
        QCOMPARE(ctx().screen.cmTransMaster_SumberDana_uuid, u"old"_s);
        QCOMPARE(probe(u"cmTransMaster"_s)->text(u"cmTransMaster_edSumberDana"_s), u"old"_s);
        QCOMPARE(ctx().doc.nip1, u"old"_s);
    }

    // A caller that no table row names closes the dialog without writing.
    void unknownCallerWritesNothing()
    {
        ctx().screen.cmTransMaster_SumberDana_uuid = u"old"_s;
        auto d = make(u"TfPilihSumberDana"_s);
        d->pemanggil = u"cmTransMasterX"_s;
        type(d->edKeyword, u"ZQ"_s);
        d->btCariClick();
        d->show();
        d->btPilihClick();
        QVERIFY(!d->isVisible());
        QVERIFY(!d->picked());
        QCOMPARE(ctx().screen.cmTransMaster_SumberDana_uuid, u"old"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // A double-click picks, except in the programme list; Esc closes only
    // the unit list.
    void doubleClickAndEscape_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("pemanggil");
        QTest::addColumn<bool>("doubleClickPicks");
        QTest::addColumn<bool>("escapeCloses");
        QTest::newRow("program") << "TfPilihProgram" << "cmSediaan_edProgram" << false << false;
        QTest::newRow("satuan") << "TfPilihSatuan" << "cmSediaan_edSatuan" << true << false;
        QTest::newRow("unit") << "TfPilihUnit" << "cmSpecimen_edUnit" << true << true;
    }
    void doubleClickAndEscape()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, pemanggil);
        QFETCH(bool, doubleClickPicks);
        QFETCH(bool, escapeCloses);
        {
            auto d = make(dialog);
            d->pemanggil = pemanggil;
            d->edKeyword->setText(dialog == u"TfPilihUnit"_s ? u"PKM"_s : u"ZQ"_s);
            d->btCariClick();
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            QTest::keyClick(d->edKeyword, Qt::Key_Escape);
            QCOMPARE(!d->isVisible(), escapeCloses);
            QVERIFY(!d->picked());
        }
        auto d = make(dialog);
        d->pemanggil = pemanggil;
        d->edKeyword->setText(dialog == u"TfPilihUnit"_s ? u"PKM"_s : u"ZQ"_s);
        d->btCariClick();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QRect cell = d->sgData->visualRect(d->sgData->model()->index(0, 2));
        QTest::mouseClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d->sgData->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(d->picked(), doubleClickPicks);
        QCOMPARE(!d->isVisible(), doubleClickPicks);
    }

    // Opening as a caller does: its caption, the list loaded (or, from the
    // user editor, empty until "Cari Data"), modal, and the choice routed.
    void openAsCaller()
    {
        ctx().screen.cTransMaster_jenis = u"pemakaian"_s;
        ctx().session.unit_jenis = u"i"_s;
        ctx().session.unit_uuid = kBantarwangi;
        QString caption;
        int rows = 0;
        GuiTest::onModal<QDialog>([&](QDialog* d) {
            caption = d->windowTitle();
            auto* p = static_cast<PilihDialog*>(d);
            rows = p->sgData->RowCount();
            p->sgData->setRow(1);
            p->btPilihClick();
        });
        QVERIFY(TfPilihUnit::open(ctx(), u"cmPemakaian_edUnit"_s, w.get()));
        QCOMPARE(caption, u"Pilih Unit / Sub Unit"_s);
        QVERIFY(rows > 2);
        QCOMPARE(ctx().screen.cmPemakaian_unit_uuid, kBantarwangi);
        QCOMPARE(probe(u"cmPemakaian"_s)->text(u"cmPemakaian_edNamaUnit"_s), u"PKM Bantarwangi"_s);

        // from the user editor: nothing listed until the user searches
        int emptyCols = 0, emptyRows = 0;
        GuiTest::onModal<QDialog>([&](QDialog* d) {
            auto* p = static_cast<PilihDialog*>(d);
            caption = d->windowTitle();
            emptyCols = p->sgData->ColCount();
            emptyRows = p->sgData->RowCount();
            type(p->edKeyword, u"Cikarangsa"_s);
            QTest::keyClick(p->edKeyword, Qt::Key_Return);  // Enter searches
            p->sgData->setRow(1);
            p->btPilihClick();
        });
        ctx().screen.cTransMaster_jenis.clear();
        QVERIFY(TfPilihUnit::open(ctx(), u"cmUser_edNamaUnit"_s, w.get()));
        QCOMPARE(caption, u"Pilih Unit"_s);
        QCOMPARE(emptyCols, 1);
        QCOMPARE(emptyRows, 1);
        QCOMPARE(ctx().screen.cmUser_unit_uuid, u"a0000000-0000-4000-8000-000000000003"_s);

        // closed without a choice: false, nothing written
        ctx().doc.nip2 = u"old"_s;
        GuiTest::onModal<QDialog>([&](QDialog* d) { caption = d->windowTitle(); });
        QVERIFY(!TfPilihSpecimen::open(ctx(), u"cTransMaster2"_s, w.get()));
        QCOMPARE(caption, u"Pilih Specimen 2"_s);
        QCOMPARE(ctx().doc.nip2, u"old"_s);
        QVERIFY(msg.log.isEmpty());
    }

    // With the server away the list says so and keeps what it showed.
    void serverAwayKeepsList()
    {
        auto d = make(u"TfPilihSumberDana"_s);
        type(d->edKeyword, u"ZQ"_s);
        d->btCariClick();
        QCOMPARE(d->sgData->RowCount(), 3);
        TestServer::instance().stop();
        d->btCariClick();
        const QStringList said = msg.texts();
        QVERIFY(TestServer::instance().start());
        QCOMPARE(said, QStringList{u"Gagal terhubung ke Sistem !"_s});
        QCOMPARE(d->sgData->RowCount(), 3);
        QCOMPARE(d->sgData->Cells(2, 1), u"ZQ Dana Dua"_s);
    }
};

QTEST_MAIN(TestPilih)
#include "tst_pilih.moc"
