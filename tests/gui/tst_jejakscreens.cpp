// The trail and recall screens as the central pharmacy's administrator opens
// them from the menu: a batch recalled through the data layer shows in the
// recall list with the units holding it and its movements, and the trail
// lists the recall's record with the acting user and its new values.

#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"
#include "DemoKeys.h"

#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "data/calls/Jejak.h"
#include "shell/AppContext.h"
#include "shell/Card.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using GuiTest::find;
using GuiTest::type;
using namespace Qt::Literals::StringLiterals;

class TestJejakScreens : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;
    QString sed, batch;

    AppContext& ctx() { return w->context(); }
    template <typename T = QWidget> T* the(const QString& name) { return find<T>(w.get(), name); }
    QString card() const { return w->activeCard() ? w->activeCard()->objectName() : QString(); }
    int rows(const QString& grid)
    {
        StringGrid* g = the<StringGrid>(grid);
        return g->FixedRows() == 0 ? 0 : g->RowCount() - 1;
    }
    // The cell under `heading` in row `r` of the grid (1: the first data row).
    QString cell(const QString& grid, int r, const QString& heading)
    {
        StringGrid* g = the<StringGrid>(grid);
        for (int c = 0; c < g->ColCount(); ++c)
            if (g->Cells(c, 0) == heading)
                return g->Cells(c, r);
        return u"(no column %1)"_s.arg(heading);
    }

private slots:
    void initTestCase()
    {
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = std::make_unique<TfMain>(dm.get(), &msg);
        w->updateCheck().launch = [](const QString&) { return false; };
        w->resize(1366, 768);
        w->show();
        QTRY_VERIFY(w->formShown());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        type(the<QLineEdit>("cLogin_edUsername"), u"198001012006041001"_s);
        type(the<QLineEdit>("cLogin_edPassword"), u"Farmasi#2024"_s);
        QTest::mouseClick(the<QPushButton>("cLogin_btLogin"), Qt::LeftButton);
        QVERIFY(!ctx().session.user_uuid.isEmpty());

        // the batch the central pharmacy holds most of, recalled by this user
        const QString pair = support::q(
            u"SELECT CONCAT(sed_uuid, '|', sed_batch) FROM stok_saldo WHERE stok_unit = '%1' AND stok_qty > 0"
            " ORDER BY stok_qty DESC, stok_uuid LIMIT 1"_s.arg(demo::kUnitIF));
        sed = pair.section(u'|', 0, 0);
        batch = pair.section(u'|', 1);
        QVERIFY(!sed.isEmpty() && !batch.isEmpty());
        QVERIFY2(ctx().dm->exec(calls::recall_tambah(sed, batch, u"Partikel asing"_s, ctx().session.user_uuid)),
                 qPrintable(ctx().dm->lastError()));
    }

    void init() { msg.clear(); }

    // The recall in force on top, the units holding the batch with what
    // they hold, and the batch's movements below.
    void recallScreen()
    {
        w->runMenuEntry(u"PenarikanBatch1"_s);
        QCOMPARE(card(), u"cPenarikan"_s);
        QCOMPARE(w->headerText(), u"PENARIKAN BATCH SEDIAAN FARMASI"_s);
        QVERIFY(rows(u"cPenarikan_sgData"_s) >= 1);
        QCOMPARE(cell(u"cPenarikan_sgData"_s, 1, u"BATCH"_s), batch);
        QCOMPARE(cell(u"cPenarikan_sgData"_s, 1, u"STATUS"_s), u"Aktif"_s);
        QCOMPARE(cell(u"cPenarikan_sgData"_s, 1, u"ALASAN"_s), u"Partikel asing"_s);

        const int units = support::q(u"SELECT COUNT(DISTINCT stok_unit) FROM stok_saldo WHERE sed_uuid = '%1'"
                                     " AND sed_batch = '%2' AND stok_qty > 0"_s.arg(sed, batch))
                              .toInt();
        QCOMPARE(rows(u"cPenarikan_sgSebaran"_s), units);
        const QString held = support::q(u"SELECT SUM(stok_qty) FROM stok_saldo WHERE stok_unit = '%1'"
                                        " AND sed_uuid = '%2' AND sed_batch = '%3'"_s.arg(demo::kUnitIF, sed, batch));
        const QString ifName =
            support::q(u"SELECT unit_nama FROM master_unit WHERE unit_uuid = '%1'"_s.arg(demo::kUnitIF));
        QCOMPARE(cell(u"cPenarikan_sgSebaran"_s, 1, u"UNIT"_s), ifName);
        QCOMPARE(cell(u"cPenarikan_sgSebaran"_s, 1, u"JUMLAH STOK"_s), held);
        QVERIFY(rows(u"cPenarikan_sgMutasi"_s) >= 1);
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u"; "_s)));
    }

    // The trail of recalls lists this user's recall, newest first, with the
    // new values beside the (empty) old ones.
    void trailScreen()
    {
        w->runMenuEntry(u"JejakAudit1"_s);
        QCOMPARE(card(), u"cJejakAudit"_s);
        QCOMPARE(w->headerText(), u"JEJAK AUDIT PERUBAHAN DATA"_s);
        auto* tabel = the<QComboBox>(u"cJejakAudit_cbTabel"_s);
        tabel->setCurrentIndex(tabel->findData(u"batch_recall"_s));
        QTest::mouseClick(the<QPushButton>(u"cJejakAudit_btTampil"_s), Qt::LeftButton);
        QVERIFY(rows(u"cJejakAudit_sgData"_s) >= 1);
        QCOMPARE(cell(u"cJejakAudit_sgData"_s, 1, u"TABEL"_s), u"batch_recall"_s);
        QCOMPARE(cell(u"cJejakAudit_sgData"_s, 1, u"AKSI"_s), u"tambah"_s);
        QCOMPARE(cell(u"cJejakAudit_sgData"_s, 1, u"NIP"_s), u"198001012006041001"_s);
        // one changed column a row: a new record has no old values
        QStringList baru;
        for (int r = 1; r <= rows(u"cJejakAudit_sgNilai"_s); ++r) {
            QCOMPARE(cell(u"cJejakAudit_sgNilai"_s, r, u"NILAI LAMA"_s), QString());
            baru << cell(u"cJejakAudit_sgNilai"_s, r, u"KOLOM"_s) + u": "_s
                        + cell(u"cJejakAudit_sgNilai"_s, r, u"NILAI BARU"_s);
        }
        QVERIFY2(baru.contains(u"sed_batch: "_s + batch) && baru.contains(u"recall_alasan: Partikel asing"_s),
                 qPrintable(baru.join(u"; "_s)));
        QCOMPARE(the<QLabel>(u"cJejakAudit_lbJumlah"_s)->text(),
                 u"Jumlah data : %1"_s.arg(rows(u"cJejakAudit_sgData"_s)));
        QVERIFY2(msg.log.isEmpty(), qPrintable(msg.texts().join(u"; "_s)));
    }
};

QTEST_MAIN(TestJejakScreens)
#include "tst_jejakscreens.moc"
