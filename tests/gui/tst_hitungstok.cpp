// The Hitung Stok screen as a health centre's administrator counts the
// shelves: a count started, lines found by typed batch code and by a
// scanned pack (a batch the sheet lacks becomes a found batch through the
// line editor), the blind option, the progress, a finish held back for
// uncounted lines and then confirmed with its summary, the minutes, and a
// count cancelled.

#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "ScriptedPreview.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "reports/Reports.h"
#include "screens/stock/HitungStokCard.h"
#include "shell/AppContext.h"
#include "shell/Card.h"
#include "ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using GuiTest::find;
using GuiTest::type;
using support::q;
using Kind = Messages::Kind;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString GS(QChar(29));
// Amoksisilin 500 mg Tablet carries this GTIN in the demo catalogue; the
// health centre holds no batch AMX-HS1.
const QString kScanTemuan = u"]d2010899909100001817270500"_s + u"10AMX-HS1"_s + GS + u"21SN1"_s;
const QString kBantar = u"a0000000-0000-4000-8000-000000000002"_s;
} // namespace

class TestHitungStokGui : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    ScriptedPreview preview;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;
    ulong clock = 1000000;

    AppContext& ctx() { return w->context(); }
    template <typename T = QWidget> T* the(const QString& name) { return find<T>(w.get(), name); }
    QString card() const { return w->activeCard() ? w->activeCard()->objectName() : QString(); }
    void click(const QString& name) { QTest::mouseClick(the<QAbstractButton>(name), Qt::LeftButton); }
    StringGrid* grid() { return the<StringGrid>(u"sgHitungStok"_s); }
    QStringList headings()
    {
        QStringList out;
        for (int c = 0; c < grid()->ColCount(); ++c)
            out << grid()->Cells(c, 0);
        return out;
    }
    // The grid row of a batch code, -1 when the sheet does not show it.
    int rowOf(const QString& batch)
    {
        for (int r = 1; grid()->hasDataRow() && r < grid()->RowCount(); ++r)
            if (grid()->cellByField(u"sed_batch"_s, r) == batch)
                return r;
        return -1;
    }
    // Keys typed into the focused widget `gap` ms apart, then Enter (a
    // scanner types every few ms, a person every 100 or so).
    void typeKeys(QWidget* field, const QString& text, int gap)
    {
        field->setFocus();
        auto press = [&](Qt::Key k, const QString& t) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
            e.setTimestamp(clock);
            clock += gap;
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        };
        for (QChar c : text)
            press(Qt::Key_unknown, QString(c));
        press(Qt::Key_Return, u"\r"_s);
        clock += 1000;
    }
    void shot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("GUDARIN_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QTest::qWait(100);
        w->grab().save(dir + u'/' + name + u".png"_s);
    }

private slots:
    void initTestCase()
    {
        reports::Reports::setSearchRoots({QStringLiteral(GUDARIN_SOURCE_DIR)});
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        w->updateCheck().launch = [](const QString&) { return false; };
        w->resize(1024, 768);
        w->show();
        QTRY_VERIFY(w->formShown());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        type(the<QLineEdit>("cLogin_edUsername"), u"198502022010012002"_s);
        type(the<QLineEdit>("cLogin_edPassword"), u"Puskesmas#2024"_s);
        click("cLogin_btLogin");
        QVERIFY(!ctx().session.user_uuid.isEmpty());
        ctx().reports->setPreviewDoor(&preview);
    }

    void init()
    {
        msg.clear();
        preview.shown.clear();
    }

    void countFinishAndMinutes()
    {
        w->runMenuEntry(u"HitungStok1"_s);
        QCOMPARE(card(), u"cHitungStok"_s);
        QCOMPARE(w->headerText(), u"HITUNG STOK - PKM BANTARWANGI"_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Belum ada penghitungan stok"_s));
        QVERIFY(!the<QPushButton>(u"cHitungStok_btSelesai"_s)->isEnabled());

        // started after a Yes
        msg.answers = {false};
        click(u"cHitungStok_btMulai"_s);
        QVERIFY(!grid()->hasDataRow());
        msg.answers = {true};
        click(u"cHitungStok_btMulai"_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Penghitungan DIBUKA sejak "_s));
        const int lines = grid()->dataRowCount();
        QVERIFY(lines > 10);
        QCOMPARE(the<QLabel>(u"cHitungStok_lbProgres"_s)->text(), u"Terhitung : 0 / %1"_s.arg(lines));
        QVERIFY(headings().contains(u"JUMLAH SISTEM"_s));

        // blind: the system quantities and differences are not shown
        the<QCheckBox>(u"cHitungStok_cbButa"_s)->setChecked(true);
        QVERIFY(!headings().contains(u"JUMLAH SISTEM"_s));
        QVERIFY(!headings().contains(u"SELISIH"_s));
        QVERIFY(headings().contains(u"JUMLAH HITUNG"_s));
        shot(u"hitungstok-buta"_s);

        // a batch code typed, Enter, the quantity, Enter
        const QString batch = grid()->cellByField(u"sed_batch"_s, 1);
        const QString snapshot = q(QStringLiteral("SELECT hb_snapshot FROM opname_hitung_baris b JOIN opname_hitung h"
                                                  " ON h.hitung_uuid = b.hb_hitung WHERE h.hitung_status = 0"
                                                  " AND b.sed_batch = '%1'")
                                       .arg(batch));
        typeKeys(the<QLineEdit>(u"cHitungStok_edKode"_s), batch, 120);
        QCOMPARE(QApplication::focusWidget(), the<QLineEdit>(u"cHitungStok_edJumlah"_s));
        // numbers as they are written here: a fraction is refused (not read
        // as ten times the count), a thousands point is read
        typeKeys(the<QLineEdit>(u"cHitungStok_edJumlah"_s), u"7,5"_s, 120);
        QCOMPARE(msg.lastText(), u"Jumlah hitung harus bilangan bulat dari 0 sampai 10.000.000!"_s);
        QCOMPARE(grid()->cellByField(u"jumlah_hitung"_s, rowOf(batch)), QString());
        QCOMPARE(QApplication::focusWidget(), the<QLineEdit>(u"cHitungStok_edJumlah"_s));
        the<QLineEdit>(u"cHitungStok_edJumlah"_s)->clear();
        typeKeys(the<QLineEdit>(u"cHitungStok_edJumlah"_s), u"1.200"_s, 120);
        QCOMPARE(grid()->cellByField(u"jumlah_hitung"_s, rowOf(batch)), u"1200"_s);
        // corrected: the code again, the new quantity
        typeKeys(the<QLineEdit>(u"cHitungStok_edKode"_s), batch, 120);
        typeKeys(the<QLineEdit>(u"cHitungStok_edJumlah"_s), u"7"_s, 120);
        QCOMPARE(the<QLabel>(u"cHitungStok_lbProgres"_s)->text(), u"Terhitung : 1 / %1"_s.arg(lines));
        QCOMPARE(grid()->cellByField(u"jumlah_hitung"_s, rowOf(batch)), u"7"_s);
        QCOMPARE(QApplication::focusWidget(), the<QLineEdit>(u"cHitungStok_edKode"_s));

        // a code the sheet does not hold
        typeKeys(the<QLineEdit>(u"cHitungStok_edKode"_s), u"TIDAK-ADA"_s, 120);
        QCOMPARE(msg.lastText(), u"Batch TIDAK-ADA tidak ada di lembar hitung. Tambahkan sebagai batch temuan."_s);

        // a scanned pack of a batch the sheet lacks: a found batch, its
        // preparation, batch and expiry taken from the code
        msg.answers = {true};
        typeKeys(the<QLineEdit>(u"cHitungStok_edKode"_s), kScanTemuan, 3);
        QCOMPARE(card(), u"cmHitungStok"_s);
        QCOMPARE(the<QLabel>(u"cmHitungStok_lbSediaan"_s)->text(), u"Amoksisilin 500 mg Tablet"_s);
        QCOMPARE(the<QLineEdit>(u"cmHitungStok_edBatch"_s)->text(), u"AMX-HS1"_s);
        QCOMPARE(the<QDateEdit>(u"cmHitungStok_dtExpired"_s)->date(), QDate(2027, 5, 31));
        click(u"cmHitungStok_btSimpan"_s);
        QCOMPARE(msg.lastText(), u"Jumlah hitung belum diisi!"_s);
        type(the<QLineEdit>(u"cmHitungStok_edJumlah"_s), u"3"_s);
        click(u"cmHitungStok_btSimpan"_s);
        QCOMPARE(card(), u"cHitungStok"_s);
        QCOMPARE(grid()->dataRowCount(), lines + 1);
        QCOMPARE(grid()->cellByField(u"jumlah_hitung"_s, rowOf(u"AMX-HS1"_s)), u"3"_s);

        // uncounted lines: the finish waits when the user says so
        msg.clear();
        msg.answers = {false};
        click(u"cHitungStok_btSelesai"_s);
        QCOMPARE(msg.lastText(), u"Penghitungan belum diselesaikan: hitung dulu baris yang tersisa."_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Penghitungan DIBUKA"_s));

        // ... or records them as not counted; the summary, then the booking
        msg.clear();
        msg.answers = {true, true};
        click(u"cHitungStok_btSelesai"_s);
        const QStringList said = msg.texts();
        QCOMPARE(said.size(), 3);
        QCOMPARE(said[0],
                 u"Masih ada %1 baris yang belum dihitung. Catat sebagai \"tidak dihitung\" (tanpa penyesuaian)"
                 " dan lanjutkan?"_s.arg(lines - 1));
        QVERIFY2(said[1].contains(u"Terhitung : 2 baris\nSelisih : 2 baris\n"_s), qPrintable(said[1]));
        const qint64 snap = snapshot.toLongLong();
        QVERIFY2(said[1].contains(u"Kurang : %1 ("_s.arg(qMax<qint64>(snap - 7, 0))), qPrintable(said[1]));
        QVERIFY2(said[1].contains(u"Lebih : %1 ("_s.arg(3 + qMax<qint64>(7 - snap, 0))), qPrintable(said[1]));
        QCOMPARE(said[2], u"Penghitungan stok selesai, selisih sudah dibukukan."_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Penghitungan SELESAI"_s));
        QVERIFY(headings().contains(u"JUMLAH SISTEM"_s)); // shown once finished
        QCOMPARE(grid()->cellByField(u"selisih"_s, rowOf(batch)), QString::number(7 - snapshot.toLongLong()));
        QCOMPARE(q(QStringLiteral("SELECT SUM(stok_qty) FROM stok_saldo WHERE stok_unit = '%1' AND sed_batch = '%2'")
                       .arg(kBantar, batch)),
                 u"7"_s);
        QCOMPARE(
            q(QStringLiteral("SELECT SUM(stok_qty) FROM stok_saldo WHERE stok_unit = '%1' AND sed_batch = 'AMX-HS1'")
                  .arg(kBantar)),
            u"3"_s);
        QVERIFY(!the<QPushButton>(u"cHitungStok_btSimpan"_s)->isEnabled());
        shot(u"hitungstok-selesai"_s);

        // the minutes: two signatories, the lines with a difference, words
        auto* c = qobject_cast<HitungStokCard*>(w->activeCard());
        QVERIFY(c);
        QVERIFY(!c->cHitungStok_btCetakClick());
        QCOMPARE(msg.lastText(), u"Pilih dulu penandatangannya!"_s);
        QVERIFY(preview.shown.isEmpty());
        ctx().doc.nama1 = u"dr. Ratna"_s;
        ctx().doc.nip1 = u"197001012000032001"_s;
        ctx().doc.nama2 = u"Siti Aminah"_s;
        ctx().doc.nip2 = u"198502022010012002"_s;
        the<QPlainTextEdit>(u"cHitungStok_mSpecimen1"_s)->setPlainText(u"NIP. 197001012000032001\ndr. Ratna"_s);
        the<QPlainTextEdit>(u"cHitungStok_mSpecimen2"_s)->setPlainText(u"NIP. 198502022010012002\nSiti Aminah"_s);
        click(u"cHitungStok_btCetak"_s);
        QCOMPARE(preview.shown.size(), 1);
        const auto& d = preview.last();
        QVERIFY2(d.pdfName.startsWith(u"BA Stok Opname HS-"_s), qPrintable(d.pdfName));
        QCOMPARE(d.datasets.value(u"frHitungStok"_s)->rowCount(), 2);
        const auto info = d.datasets.value(u"frHitungStokInfo"_s);
        const QString lebih = info->value(0, u"nilai_lebih_terbilang"_s);
        QVERIFY2(!lebih.isEmpty() && !lebih.contains(QRegularExpression(u"\\d"_s)), qPrintable(lebih));
        const QString text = preview.lastText();
        QVERIFY(text.contains(u"BERITA ACARA STOCK OPNAME"_s));
        QVERIFY(text.contains(u"AMX-HS1"_s));
        QVERIFY(text.contains(u"dr. Ratna"_s));
        QVERIFY(text.contains(lebih.section(u' ', 0, 1)));
    }

    // A count cancelled frees the unit for the next one.
    void cancelFreesTheUnit()
    {
        w->runMenuEntry(u"HitungStok1"_s);
        msg.answers = {true};
        click(u"cHitungStok_btMulai"_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Penghitungan DIBUKA"_s));
        QVERIFY(!the<QPushButton>(u"cHitungStok_btMulai"_s)->isEnabled());
        msg.answers = {true};
        click(u"cHitungStok_btBatal"_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Penghitungan DIBATALKAN"_s));
        QVERIFY(the<QPushButton>(u"cHitungStok_btMulai"_s)->isEnabled());
        QCOMPARE(the<QComboBox>(u"cHitungStok_cbHitung"_s)->count(), 2);
        msg.answers = {true};
        click(u"cHitungStok_btMulai"_s);
        QVERIFY(the<QLabel>(u"cHitungStok_lbInfo"_s)->text().startsWith(u"Penghitungan DIBUKA"_s));
        QCOMPARE(the<QComboBox>(u"cHitungStok_cbHitung"_s)->count(), 3);
        msg.answers = {true};
        click(u"cHitungStok_btBatal"_s);
    }
};

QTEST_MAIN(TestHitungStokGui)
#include "tst_hitungstok.moc"
