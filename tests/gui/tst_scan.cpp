// A barcode scanner typing into the procurement line editor: a burst that
// ends in Enter fills preparation, batch and expiry at once, whichever field
// has the focus; the same keys typed at a person's pace stay typing; a code
// nobody carries is offered for attaching to catalogue keepers only.

#include "tst_trans_kit.h"

#include "screens/transactions/CmTransDetailCard.h"

#include <QKeyEvent>
#include <QLabel>

using namespace transkit;
using namespace Qt::Literals::StringLiterals;
using Kind = Messages::Kind;

namespace {
const QString GS(QChar(29));
// Amoksisilin 500 mg Tablet carries this GTIN in the demo catalogue.
const QString kAmoksisilinScan = u"]d2010899909100001817270500"_s + u"10AMX-2305"_s + GS + u"21SN77"_s;
} // namespace

class TestScan : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TfMain> w;
    CmTransDetailCard* editor = nullptr;

    QLabel* label(const QString& name) { return child<QLabel>(w.get(), name); }
    QLineEdit* edit(const QString& name) { return child<QLineEdit>(w.get(), name); }

    ulong clock = 1000000; // the key events' own time (ms), as an input device stamps them

    // Types `text` and Enter into `field`, stamped `gap` ms apart (a scanner
    // types a character every few ms, a person every 100 or so).
    void typeKeys(QWidget* field, const QString& text, int gap)
    {
        field->setFocus();
        auto press = [&](Qt::Key k, const QString& t) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
            e.setTimestamp(clock);
            clock += gap;
            QApplication::sendEvent(field, &e);
        };
        for (QChar c : text)
            press(Qt::Key_unknown, QString(c));
        press(Qt::Key_Return, u"\r"_s);
        clock += 1000;
    }

    void openEmptyLine()
    {
        TransDetailHeader header;
        header.trans_uuid = u"scan-test"_s;
        header.nomor = u"SP-SCAN"_s;
        editor->prepareAdd(u"pengadaan"_s, header, [](bool) {});
        QCOMPARE(w->activeCard()->objectName(), u"cmTransDetail"_s);
        QCOMPARE(label(u"cmTransDetail_edSediaan"_s)->text(), QString());
    }

private slots:
    void initTestCase()
    {
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = makeWindow(dm.get(), &msg);
        login(w.get(), kFarmasiNip, kFarmasiPass);
        w->runMenuEntry(u"Pengadaan1"_s);
        editor = w->context().nav->card<CmTransDetailCard>();
        QVERIFY(editor);
    }
    void init()
    {
        msg.clear();
        openEmptyLine();
    }

    void scanFillsPreparationBatchAndExpiry()
    {
        edit(u"cmTransDetail_edJumlah"_s)->setText(u"12"_s);
        typeKeys(edit(u"cmTransDetail_edJumlah"_s), kAmoksisilinScan, 4);
        QCOMPARE(msg.texts(), QStringList());
        QCOMPARE(label(u"cmTransDetail_edSediaan"_s)->text(), u"Amoksisilin 500 mg Tablet"_s);
        QCOMPARE(editor->cmTransDetail_sediaan_uuid,
                 q(u"SELECT sed_uuid FROM master_sediaan WHERE sed_nama = 'Amoksisilin 500 mg Tablet'"_s));
        QCOMPARE(label(u"cmTransDetail_lbSatuan"_s)->text(), u"Tablet"_s);
        QCOMPARE(edit(u"cmTransDetail_edBatch"_s)->text(), u"AMX-2305"_s);
        QCOMPARE(edit(u"cmTransDetail_dtKadaluarsa"_s)->text(), u"31-05-2027"_s);
        // What the scanner typed into the focused field is gone again.
        QCOMPARE(edit(u"cmTransDetail_edJumlah"_s)->text(), u"12"_s);
    }

    void personTypingStaysTyping()
    {
        const QString typed = u"0108999091000018"_s;
        typeKeys(edit(u"cmTransDetail_edBatch"_s), typed, 120);
        QCOMPARE(msg.texts(), QStringList());
        QCOMPARE(edit(u"cmTransDetail_edBatch"_s)->text(), typed);
        QCOMPARE(label(u"cmTransDetail_edSediaan"_s)->text(), QString());
    }

    void unreadableScanIsSaid()
    {
        typeKeys(edit(u"cmTransDetail_edBatch"_s), u"]d20108999091000019"_s, 4);
        QCOMPARE(msg.texts(),
                 QStringList{u"Digit pemeriksa GTIN (01) salah: 08999091000019 seharusnya berakhir dengan 8."_s});
        QCOMPARE(msg.lastKind(), Kind::Warning);
        QCOMPARE(edit(u"cmTransDetail_edBatch"_s)->text(), QString());
    }

    // A catalogue keeper attaches an unknown GTIN to the preparation chosen in
    // the picker; the line is filled with it, and the next scan finds it.
    void unknownCodeAttachedByACatalogueKeeper()
    {
        const QString scan = u"]d2010899909100007017280200"_s + u"10ALO-1"_s;
        msg.answers = {true};
        pick<TfPilihSediaan>(2, u"Alopurinol 100 mg Tablet"_s);
        typeKeys(edit(u"cmTransDetail_edBatch"_s), scan, 4);
        QCOMPARE(msg.texts(),
                 (QStringList{u"GTIN 08999091000070 belum terdaftar pada sediaan mana pun. Kaitkan ke sediaan?"_s,
                              u"GTIN 08999091000070 dikaitkan ke Alopurinol 100 mg Tablet."_s}));
        QCOMPARE(label(u"cmTransDetail_edSediaan"_s)->text(), u"Alopurinol 100 mg Tablet"_s);
        QCOMPARE(edit(u"cmTransDetail_dtKadaluarsa"_s)->text(), u"29-02-2028"_s);

        msg.clear();
        openEmptyLine();
        typeKeys(edit(u"cmTransDetail_edBatch"_s), scan, 4);
        QCOMPARE(msg.texts(), QStringList());
        QCOMPARE(label(u"cmTransDetail_edSediaan"_s)->text(), u"Alopurinol 100 mg Tablet"_s);
        q(u"DELETE FROM sediaan_kode WHERE kode_kode = '08999091000070'"_s);
    }

    // Anyone else is told, and batch and expiry are still filled.
    void unknownCodeToldToOthers()
    {
        AppContext& ctx = w->context();
        const QString jenis = ctx.session.unit_jenis;
        ctx.session.unit_jenis = u"i"_s;
        typeKeys(edit(u"cmTransDetail_edBatch"_s), u"]d2010899909100007010ALO-1"_s, 4);
        ctx.session.unit_jenis = jenis;
        QCOMPARE(msg.texts(), QStringList{u"GTIN 08999091000070 belum terdaftar pada sediaan mana pun. Minta Admin "
                                          u"Instalasi Farmasi mengaitkannya ke sediaan yang benar."_s});
        QCOMPARE(label(u"cmTransDetail_edSediaan"_s)->text(), QString());
        QCOMPARE(edit(u"cmTransDetail_edBatch"_s)->text(), u"ALO-1"_s);
    }
};

QTEST_MAIN(TestScan)
#include "tst_scan.moc"
