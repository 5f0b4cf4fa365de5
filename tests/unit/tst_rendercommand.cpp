// gudarin --render: a layout with sample data to PDF without server or
// display, and a clear refusal for what it cannot use.

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one render run. The code is -1 when the process timed out or did not exit normally;
// err and out hold standard error and standard output.
struct Run {
    int code = -1;
    QString err;
    QString out;
};

// Runs the program with --render and the given arguments from the source directory, so relative
// layout and data paths resolve there. QT_QPA_PLATFORM and DISPLAY are removed, so the run has to
// work without a display. After 60 s without finishing, a default Run comes back: code -1 and
// empty texts.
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

// The frSBBK columns used by these tests. There are sixteen names, and each data row here gives
// sixteen values to match.
const QByteArray kHeader = "sed_nama,sed_qty,satuan_nama,sed_dosis,sed_batch,harga_satuan,harga_total,sed_ed,"
                           "sed_ed_formatted1,sed_ed_formatted2,dana_nama,jenis_nama,nama_unit,nama_unit_tujuan,"
                           "nomor_transaksi,tanggal_transaksi\n";

// The values of one CSV line (double quotes around values with commas).
QStringList csvCells(const QString& line)
{
    // The list starts with one empty cell, so the first characters have somewhere to go and an
    // empty line gives one empty value. A quote only toggles quoting and is itself dropped, so
    // both characters of a doubled quote disappear. Commas split only outside quotes; for example
    // "a,b",1 gives the cells a,b and 1.
    QStringList out{QString()};
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            out << QString();
        else
            out.last() += c;
    }
    return out;
}

} // namespace

class TestRenderCommand : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // Writes the bytes to a file of that name in the temporary directory and returns its full
    // path. A file of the same name is overwritten, so the refusal rows can all reuse in.csv.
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
        // The first value holds a comma inside quotes, so the program's CSV reader must keep Salep
        // 2-4, 30 g as one field. The dosage cell is left empty.
        const QString csv = write(QStringLiteral("ok.csv"),
                                  kHeader
                                      + "\"Salep 2-4, 30 g\",12,Pot,,B1,1500.00,18000.00,2026-05-31,31-05-2026,05/2026,"
                                        "APBD Kota,Obat,Instalasi Farmasi,PKM Bantarwangi,027/SBBK/2024,05-03-2024\n");
        const QString pdf = tmp.filePath(QStringLiteral("ok.pdf"));
        const Run r = render({QStringLiteral("SBBK_Transaksi"), QStringLiteral("--dataset"),
                              QStringLiteral("frSBBK=") + csv, QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The program reports the page count on standard output, and this single row must give
        // exactly one page.
        QVERIFY(r.out.contains(QStringLiteral("1 page")));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    void minutesWithVariables()
    {
        const QString pdf = tmp.filePath(QStringLiteral("ba.pdf"));
        // A minutes layout filled from an RTF template, with NOMOR set on the command line; the
        // text that pdftotext extracts must show the value substituted.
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
        // A valid row of sixteen values. It serves as the good line before the short row, and with
        // its first character cut it makes the tail of the stray-quote row.
        const QByteArray row = "a,1,Pot,,B1,1,1,x,x,x,x,x,x,x,x,x\n";
        QTest::newRow("missing layout") << "no_such_layout"
                                        << "frSBBK" << kHeader << "layout no_such_layout not found";
        QTest::newRow("missing csv") << "sbbk_transaksi"
                                     << "frSBBK" << QByteArray() << "cannot open";
        QTest::newRow("unknown dataset") << "sbbk_transaksi"
                                         << "frOther" << kHeader << "unknown dataset \"frSBBK\"";
        // The header has only sed_nama and sed_qty, so satuan_nama, a field the layout uses, is
        // reported as unknown.
        QTest::newRow("unknown field") << "sbbk_transaksi"
                                       << "frSBBK" << QByteArray("sed_nama,sed_qty\na,1\n")
                                       << "unknown field \"satuan_nama\"";
        QTest::newRow("unterminated quote") << "sbbk_transaksi"
                                            << "frSBBK" << kHeader + "\"a,1\n"
                                            << "line 2: a quote is never closed";
        QTest::newRow("short row") << "sbbk_transaksi"
                                   << "frSBBK" << kHeader + row + "a,1\n"
                                   << "line 3: 2 values";
        QTest::newRow("stray quote") << "sbbk_transaksi"
                                     << "frSBBK" << kHeader + "a\"b" + row.mid(1) << "line 2: a quote inside";
    }
    void refusals()
    {
        QFETCH(QString, layout);
        QFETCH(QString, dataset);
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        // A null csv (QByteArray()) points at a file that is never written, which gives the
        // cannot-open error.
        const QString file =
            csv.isNull() ? tmp.filePath(QStringLiteral("absent.csv")) : write(QStringLiteral("in.csv"), csv);
        const QString pdf = tmp.filePath(QStringLiteral("refused.pdf"));
        const Run r = render(
            {layout, QStringLiteral("--dataset"), dataset + QLatin1Char('=') + file, QStringLiteral("--pdf"), pdf});
        // A refusal must show all three: a non-zero exit, the expected message on standard error,
        // and no PDF left at the output path.
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
    }

    // The printed LPLPO over the lines a demo LPLPO's screen shows
    // (lplpo_detail_tampildata_all) and its header row: the column headings
    // on every page, each row's figures, the totals of the columns, both
    // signatories with their NIP, and the page count.
    void lplpo()
    {
        // The datasets are given by paths relative to the source directory, which is the program's
        // working directory.
        const QString pdf = tmp.filePath(QStringLiteral("lplpo.pdf"));
        const Run r =
            render({QStringLiteral("lplpo"), QStringLiteral("--dataset"),
                    QStringLiteral("frLPLPO=tests/data/reports/lplpo.csv"), QStringLiteral("--dataset"),
                    QStringLiteral("frLPLPOInfo=tests/data/reports/lplpo_info.csv"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after
        // the last one, so pages.size() is the page count.
        const QStringList pages =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() > 1);
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages[i].contains(QStringLiteral("Nama Sediaan"))
                         && pages[i].contains(QStringLiteral("Stok Optimum")),
                     qPrintable(pages[i].left(400)));
            // Page i, counted from 0, must read Halaman i+1 dari N; for example, the second of
            // three pages shows Halaman 2 dari 3.
            QVERIFY(pages[i].contains(QStringLiteral("Halaman %1 dari %2").arg(i + 1).arg(pages.size())));
        }
        QVERIFY(pages.first().contains(QStringLiteral("LAPORAN PENGGUNAAN DAN LAPORAN PERMINTAAN OBAT (LPLPO)")));
        QVERIFY(pages.first().contains(QStringLiteral("Oktober 2026")));

        // every line with its figures, the totals of the columns on the last page
        QFile f(QStringLiteral(GUDARIN_SOURCE_DIR "/tests/data/reports/lplpo.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first CSV line names the columns, and every value below is looked up by name, so the
        // order of columns in the file does not matter.
        const QStringList names = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
        const QStringList summed{QStringLiteral("stok_awal"),  QStringLiteral("stok_masuk"),
                                 QStringLiteral("persediaan"), QStringLiteral("distribusi"),
                                 QStringLiteral("stok_sisa"),  QStringLiteral("stok_optimal"),
                                 QStringLiteral("permintaan"), QStringLiteral("persetujuan")};
        // One running total per summed column, kept in the order of summed.
        QList<qint64> total(summed.size(), 0);
        // Figures are expected in Indonesian digit grouping, so 1500 is looked for as 1.500.
        const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
        const QString all = pages.join(QLatin1Char('\n'));
        int lines = 0;
        while (!f.atEnd()) {
            const QStringList cells = csvCells(QString::fromUtf8(f.readLine()).trimmed());
            QStringList shown;
            for (int i = 0; i < summed.size(); ++i) {
                // A missing column gives index -1 and cells.value returns an empty string. An
                // empty value converts to 0, so it adds nothing to the total and is shown as an
                // empty slot.
                const QString v = cells.value(names.indexOf(summed[i]));
                total[i] += v.toLongLong();
                shown << (v.isEmpty() ? QString() : id.toString(v.toLongLong()));
            }
            // the row as printed: its name (long names wrap), then the unit and
            // the figures in their columns
            QVERIFY(all.contains(cells.value(names.indexOf(QStringLiteral("sed_nama"))).left(24)));
            // The pattern is the escaped unit followed by each figure, with any whitespace between
            // them. Dots are escaped because they are grouping separators, not any-character. An
            // empty figure leaves two \s+ in a row, which still matches the gap of an empty
            // column.
            const QRegularExpression row(
                QRegularExpression::escape(cells.value(names.indexOf(QStringLiteral("satuan_nama"))))
                + QStringLiteral("\\s+")
                + shown.join(QStringLiteral("\\s+")).replace(QStringLiteral("."), QStringLiteral("\\.")));
            // all joins every page, so a row is found whichever page it landed on.
            QVERIFY2(all.contains(row), qPrintable(row.pattern()));
            ++lines;
        }
        // The file must supply more than 40 data rows, so an empty or cut-short file cannot pass
        // the row checks.
        QVERIFY(lines > 40);
        QStringList totals;
        for (qint64 t : total)
            totals << QRegularExpression::escape(id.toString(t));
        // The last page must show JUMLAH followed by every column total, in the order of summed
        // and formatted with the same locale.
        QVERIFY2(pages.last().contains(
                     QRegularExpression(QStringLiteral("JUMLAH\\s+") + totals.join(QStringLiteral("\\s+")))),
                 qPrintable(pages.last()));
        for (const char* s :
             {"Mengetahui,", "Yang melaporkan,", "dr. Ratna Sari Dewi", "NIP. 197803122006042015",
              "Apt. Bagus Pratama, S.Farm.", "NIP. 198905172019031004", "Kepala UPTD Puskesmas Cikarangsa"})
            QVERIFY2(pages.last().contains(QString::fromUtf8(s)), s);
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
        // Each row is named after its layout; csv is a base name under tests/data/reports.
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
        // The same bulan2 month is passed to every layout; layouts that do not use it are
        // unaffected.
        const Run r =
            render({layout, QStringLiteral("--dataset"),
                    dataset + QStringLiteral("=tests/data/reports/") + csv + QStringLiteral(".csv"),
                    QStringLiteral("--var"), QStringLiteral("bulan2=September 2026"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList pages =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(!pages.isEmpty());
        const QString all = pages.join(QLatin1Char('\n'));
        for (const QString& e : expected)
            QVERIFY2(all.contains(e), qPrintable(e));
        // the headings of the table on every page, the signatures on the last
        const QString heading = layout == QStringLiteral("label_stok") ? QStringLiteral("Masuk") : QStringLiteral("No");
        // label_stok is checked for Masuk on every page instead of No, and it is the only layout
        // excused from the NIP. check.
        for (const QString& page : pages)
            QVERIFY2(page.contains(heading), qPrintable(page.left(300)));
        if (layout != QStringLiteral("label_stok"))
            QVERIFY(pages.last().contains(QStringLiteral("NIP.")));
        // Either page-number form is accepted, dari N or /N, where N must equal the number of
        // pages pdftotext produced.
        QVERIFY(pages.last().contains(QStringLiteral("dari %1").arg(pages.size()))
                || pages.last().contains(QStringLiteral("/%1").arg(pages.size())));
    }
};

QTEST_MAIN(TestRenderCommand)
#include "tst_rendercommand.moc"
