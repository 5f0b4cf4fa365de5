// gudarin --render: a layout with sample data to PDF without server or
// display, and a clear refusal for what it cannot use.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int code = -1;
    QString err;
    QString out;
};

Run render(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral(GUDARIN_SOURCE_DIR));
    p.start(QStringLiteral(GUDARIN_PROGRAM), QStringList{QStringLiteral("--render")} + args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}

const QByteArray kHeader = "sed_nama,sed_qty,satuan_nama,sed_dosis,sed_batch,harga_satuan,harga_total,sed_ed,"
                           "sed_ed_formatted1,sed_ed_formatted2,dana_nama,jenis_nama,nama_unit,nama_unit_tujuan,"
                           "nomor_transaksi,tanggal_transaksi\n";

} // namespace

class TestRenderCommand : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(tmp.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void rendersWithoutDisplay()
    {
        const QString csv = write(QStringLiteral("ok.csv"),
                                  kHeader + "\"Salep 2-4, 30 g\",12,Pot,,B1,1500.00,18000.00,2026-05-31,31-05-2026,05/2026,"
                                            "APBD Kota,Obat,Instalasi Farmasi,PKM Bantarwangi,027/SBBK/2024,05-03-2024\n");
        const QString pdf = tmp.filePath(QStringLiteral("ok.pdf"));
        const Run r = render({QStringLiteral("SBBK_Transaksi"), QStringLiteral("--dataset"), QStringLiteral("frSBBK=") + csv,
                              QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("1 page")));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    void minutesWithVariables()
    {
        const QString pdf = tmp.filePath(QStringLiteral("ba.pdf"));
        const Run r = render({QStringLiteral("Report/RTF_report.fr3"), QStringLiteral("--rtf"),
                              QStringLiteral("Template BA Transaksi.rtf"), QStringLiteral("--var"),
                              QStringLiteral("NOMOR=99/BA"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Nomor : 99/BA")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        const QByteArray row = "a,1,Pot,,B1,1,1,x,x,x,x,x,x,x,x,x\n";
        QTest::newRow("missing layout") << "no_such_layout" << "frSBBK" << kHeader << "layout no_such_layout not found";
        QTest::newRow("missing csv") << "sbbk_transaksi" << "frSBBK" << QByteArray() << "cannot open";
        QTest::newRow("unknown dataset") << "sbbk_transaksi" << "frOther" << kHeader << "unknown dataset \"frSBBK\"";
        QTest::newRow("unknown field") << "sbbk_transaksi" << "frSBBK" << QByteArray("sed_nama,sed_qty\na,1\n")
                                       << "unknown field \"satuan_nama\"";
        QTest::newRow("unterminated quote") << "sbbk_transaksi" << "frSBBK" << kHeader + "\"a,1\n" << "line 2: a quote is never closed";
        QTest::newRow("short row") << "sbbk_transaksi" << "frSBBK" << kHeader + row + "a,1\n" << "line 3: 2 values";
        QTest::newRow("stray quote") << "sbbk_transaksi" << "frSBBK" << kHeader + "a\"b" + row.mid(1) << "line 2: a quote inside";
    }
    void refusals()
    {
        QFETCH(QString, layout);
        QFETCH(QString, dataset);
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        const QString file = csv.isNull() ? tmp.filePath(QStringLiteral("absent.csv")) : write(QStringLiteral("in.csv"), csv);
        const QString pdf = tmp.filePath(QStringLiteral("refused.pdf"));
        const Run r = render({layout, QStringLiteral("--dataset"), dataset + QLatin1Char('=') + file,
                              QStringLiteral("--pdf"), pdf});
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
    }

    // The reports, books, stock card and label over rows the procedures
    // returned for the demo data (tests/data/reports): each renders, repeats
    // its column headings on every page, and ends with its totals and
    // signature block.
    void officeReports_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QStringList>("expected"); // title, a heading, a value; totals where the layout has them
        auto row = [](const char* layout, const char* ds, const char* csv, QStringList expected) {
            QTest::newRow(layout) << QString::fromLatin1(layout) << QString::fromLatin1(ds) << QString::fromLatin1(csv)
                                  << expected;
        };
        row("laporan_bulanan_persediaan", "frPersediaan", "persediaan",
            {"LAPORAN SISA PERSEDIAAN SEDIAAN FARMASI", "Unit Lain", "Alopurinol 100 mg Tablet"});
        row("laporan_bulanan_buku_penerimaan", "frPenggunaan", "buku_penerimaan",
            {"BUKU PENERIMAAN SEDIAAN FARMASI", "Jumlah Harga", "TOTAL"});
        row("laporan_bulanan_buku_pengeluaran", "frPengeluaran", "buku_pengeluaran",
            {"BUKU PENGELUARAN SEDIAAN FARMASI", "Kepada", "TOTAL"});
        row("laporan_bulanan_ketersediaan", "frKetersediaan", "ketersediaan",
            {"(132 ITEM)", "September", "Alopurinol 100 mg Tablet"});
        row("laporan_bulanan_obat_program", "frObatProgram", "obat_program",
            {"OBAT PROGRAM", "Program:", "Kedaluwarsa"});
        row("laporan_bulanan_narkotika", "frNarkotika", "narkotika", {"PENGGUNAAN NARKOTIKA", "Kodein", "Akhir"});
        row("laporan_bulanan_psikotropika", "frPsikotropika", "psikotropika",
            {"PENGGUNAAN PSIKOTROPIKA", "Diazepam", "Untuk"});
        row("laporan_periodik_penggunaan", "frPenggunaan", "periodik_penggunaan",
            {"LAPORAN PENGGUNAAN SEDIAAN FARMASI", "PKM Bantarwangi", "TOTAL"});
        row("laporan_periodik_transaksi", "frPenggunaan", "periodik_transaksi",
            {"LAPORAN TRANSAKSI SEDIAAN FARMASI", "Unit Lawan", "TOTAL"});
        row("laporan_periodik_sediaan_expired", "frExpired", "periodik_expired",
            {"KEDALUWARSA", "Nilai (Rp)", "TOTAL"});
        row("laporan_periodik_transfer", "frPenggunaan", "periodik_transfer",
            {"LAPORAN TRANSFER SEDIAAN FARMASI", "PKM Cikarangsa", "TOTAL"});
        row("kartu_stok", "frxReport", "kartu_stok", {"KARTU STOK", "Sisa", "Instalasi Farmasi"});
        row("label_stok", "frxReport", "kartu_stok", {"LABEL STOK", "Sisa", "Tablet"});
    }
    void officeReports()
    {
        QFETCH(QString, layout);
        QFETCH(QString, dataset);
        QFETCH(QString, csv);
        QFETCH(QStringList, expected);
        const QString pdf = tmp.filePath(layout + QStringLiteral(".pdf"));
        const Run r = render({layout, QStringLiteral("--dataset"),
                              dataset + QStringLiteral("=tests/data/reports/") + csv + QStringLiteral(".csv"),
                              QStringLiteral("--var"), QStringLiteral("bulan2=September 2026"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(!pages.isEmpty());
        const QString all = pages.join(QLatin1Char('\n'));
        for (const QString& e : expected)
            QVERIFY2(all.contains(e), qPrintable(e));
        // the headings of the table on every page, the signatures on the last
        const QString heading = layout == QStringLiteral("label_stok") ? QStringLiteral("Masuk") : QStringLiteral("No");
        for (const QString& page : pages)
            QVERIFY2(page.contains(heading), qPrintable(page.left(300)));
        if (layout != QStringLiteral("label_stok"))
            QVERIFY(pages.last().contains(QStringLiteral("NIP.")));
        QVERIFY(pages.last().contains(QStringLiteral("dari %1").arg(pages.size())) ||
                pages.last().contains(QStringLiteral("/%1").arg(pages.size())));
    }
};

QTEST_MAIN(TestRenderCommand)
#include "tst_rendercommand.moc"
