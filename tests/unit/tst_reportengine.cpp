// The report engine: every row printed across pages, headings and page
// numbers on every page, variables by any case, layout and dataset checks,
// the minutes' rich-text object, CSV bytes, and no file after a cancel.

#include "reports/Engine.h"
#include "reports/Export.h"
#include "reports/Layout.h"
#include "reports/Reports.h"
#include "ScriptedMessages.h"
#include "ScriptedPreview.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

namespace {

// Builds n frSBBK rows. Names are zero-padded to four digits, such as Sediaan uji 0001, so for n
// up to 9999 no name is a prefix of another. The first n/3 rows are BMHP and the rest Obat, which
// gives two groups. Row i, counted from 0, has quantity i+1 and total (i+1)*1000, so row 0 totals
// 1000.00.
ResultSet sbbkRows(int n)
{
    ResultSet rs;
    rs.setColumns({"sed_nama", "sed_qty", "satuan_nama", "sed_dosis", "sed_batch", "harga_satuan", "harga_total",
                   "sed_ed", "sed_ed_formatted1", "sed_ed_formatted2", "dana_nama", "jenis_nama", "nama_unit",
                   "nama_unit_tujuan", "nomor_transaksi", "tanggal_transaksi"});
    for (int i = 0; i < n; ++i) {
        const QString jenis = i < n / 3 ? QStringLiteral("BMHP") : QStringLiteral("Obat");
        rs.appendRow({QStringLiteral("Sediaan uji %1").arg(i + 1, 4, 10, QLatin1Char('0')), QString::number(i + 1),
                      "Tablet", "", QStringLiteral("B%1").arg(i), "1000.00", QString::number((i + 1) * 1000) + ".00",
                      "2026-05-31", "31-05-2026", "05/2026", "APBD Kota", jenis, "Instalasi Farmasi", "PKM Bantarwangi",
                      "027/SBBK/2024", "05-03-2024"});
    }
    return rs;
}

// Text of a PDF from pdftotext -layout, with columns kept on their lines. A timeout gives an empty
// string, which the callers' isEmpty checks catch.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A PDF page as the writer makes it at 600 dpi, without its time of creation.
QByteArray pdfOf(const std::function<void(QPainter&)>& paint)
{
    // The writer and its painter live in an inner scope. The painter is destroyed first, then the
    // writer, which finishes the PDF into the buffer before its bytes are read.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&out);
        w.setResolution(int(kDotsPerInch));
        QPainter p(&w);
        paint(p);
    }
    QByteArray bytes = out.data();
    // The creation date is cut from /CreationDate through the next ')', so two PDFs made at
    // different moments can be compared byte for byte.
    const qsizetype at = bytes.indexOf("/CreationDate");
    if (at >= 0)
        bytes.remove(at, bytes.indexOf(')', at) - at + 1);
    return bytes;
}

// Parses layout text and prints the parser's error as a warning when parsing fails, so a failing
// test shows why; the optional is returned unchanged.
std::optional<Layout> parse(const QString& text)
{
    QString err;
    auto lay = Layout::parse(text, &err);
    if (!lay)
        qWarning("%s", qPrintable(err));
    return lay;
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    void initTestCase()
    {
        // Every test resolves report paths under the source directory; showOperations points the
        // roots elsewhere and sets them back at its end.
        QVERIFY(tmp.isValid());
        Reports::setSearchRoots({QStringLiteral(GUDARIN_SOURCE_DIR)});
    }

    // Every line of a long issue note is on a page, in order, once; the
    // column headings and "Halaman N dari M" are on every page.
    void everyRowAcrossPages()
    {
        const int rows = 300;
        QString err;
        auto lay = Layout::load(Reports::resolve(QStringLiteral("Report/sbbk_transaksi.fr3")), &err);
        QVERIFY2(lay, qPrintable(err));
        Datasets ds;
        ds.set(QStringLiteral("frSBBK"), sbbkRows(rows));
        // checkReferences returns a list of problems, and an empty list means every dataset and
        // field the layout names exists.
        QVERIFY(checkReferences(*lay, ds).isEmpty());
        auto rep = prepare(*lay, ds, {}, nullptr, &err);
        QVERIFY(rep);
        const int pages = rep->pageCount();
        QVERIFY(pages > 3);
        const QString pdf = tmp.filePath(QStringLiteral("sbbk.pdf"));
        QVERIFY(exportPdf(*rep, pdf, &err));
        const QString text = pdfText(pdf);
        QVERIFY(!text.isEmpty());
        // at moves forward to each name found, so name i must come after name i-1. A count of
        // exactly 1 rules out a row printed twice, for example on two pages.
        int at = 0;
        for (int i = 1; i <= rows; ++i) {
            const QString name = QStringLiteral("Sediaan uji %1").arg(i, 4, 10, QLatin1Char('0'));
            const int found = text.indexOf(name, at);
            QVERIFY2(found >= 0, qPrintable(name + QStringLiteral(" is missing or out of order")));
            QCOMPARE(text.count(name), 1);
            at = found;
        }
        // The heading Nama Sediaan must appear exactly once per page, so its count must equal the
        // page count.
        QCOMPARE(text.count(QStringLiteral("Nama Sediaan")), pages);
        for (int p = 1; p <= pages; ++p)
            QVERIFY(text.contains(QStringLiteral("Halaman %1 dari %2").arg(p).arg(pages)));
        // group subtotals and the grand total
        const qint64 all = qint64(rows) * (rows + 1) / 2 * 1000;
        // The grand total is 1000 times the sum of 1 to rows, computed in qint64. For 300 rows
        // that is 300*301/2*1000 = 45150000, looked for as formatNumber prints it with no
        // decimals.
        QVERIFY(text.contains(formatNumber(double(all), 0)));
        QVERIFY(text.contains(QStringLiteral("Jumlah BMHP")));
    }

    void variablesIgnoreCase()
    {
        DocumentVariables doc;
        doc.nomor = QStringLiteral("027/BA/2024");
        doc.nama1 = QStringLiteral("dr. Ratna");
        // Only document variables are supplied here, and no message or preview object.
        // frbaGetValue reads doc, and frGetValue reads the object's own fields such as bulan1.
        Reports r(nullptr, &doc, nullptr);
        r.bulan1 = QStringLiteral("Februari 2024");
        // Every spelling of NOMOR resolves to the same value and NaMa1 to nama1, while the unknown
        // name prints as empty; the pipes show each slot.
        auto lay = parse(QStringLiteral("band ReportTitle 20\n"
                                        "  text 0 0 100 5 \"[NOMOR]|[Nomor]|[nomor]|[NaMa1]|[unknown]|\"\n"));
        QVERIFY(lay);
        QString err;
        const Provider ba = [&r](const QString& n) { return r.frbaGetValue(n); };
        auto rep = prepare(*lay, {}, ba, nullptr, &err);
        QVERIFY(rep);
        QCOMPARE(rep->pageText(0), QStringLiteral("027/BA/2024|027/BA/2024|027/BA/2024|dr. Ratna||"));
        // frGetValue serves bulan1 but not nomor, and frbaGetValue the reverse. Names ignore case
        // within one provider, but the two providers do not share variables.
        QCOMPARE(r.frGetValue(QStringLiteral("BULAN1")).value_or(QString()), QStringLiteral("Februari 2024"));
        QVERIFY(!r.frGetValue(QStringLiteral("nomor")));
        QVERIFY(!r.frbaGetValue(QStringLiteral("bulan1")));
    }

    // Amounts come from the database as text; formatted fields and sums read
    // them exactly as a full conversion to double would, and leave what is
    // not a number as written.
    void numbersAsTheDatabaseWritesThem_data()
    {
        QTest::addColumn<QString>("value");
        for (const char* v : {"1234.5",
                              "0.125",
                              "-0.5",
                              "-0",
                              "007",
                              "  12 ",
                              "0.1",
                              "2.675",
                              "1005.005",
                              "123456789012345",
                              "1234567890123456",
                              "99999999999999999",
                              "12345678901234.56",
                              "0.00000000000000001",
                              "1e3",
                              "1.",
                              ".5",
                              "+7",
                              "-",
                              "",
                              "abc",
                              "1.2.3",
                              "1,5"})
            QTest::newRow(v[0] ? v : "empty") << QString::fromLatin1(v);
    }

    void numbersAsTheDatabaseWritesThem()
    {
        QFETCH(QString, value);
        auto lay = parse(QStringLiteral("band MasterData 5 dataset=ds\n"
                                        "  text 0 0 100 5 \"[ds.v:n2]|[ds.v:n0]\"\n"
                                        "band Summary 5\n"
                                        "  text 0 0 100 5 \"[SUM(ds.v)]\"\n"));
        QVERIFY(lay);
        ResultSet rs;
        rs.setColumns({"v"});
        rs.appendRow({value});
        Datasets ds;
        ds.set(QStringLiteral("ds"), std::move(rs));
        QString err;
        auto rep = prepare(*lay, ds, {}, nullptr, &err);
        QVERIFY(rep);
        bool ok = false;
        const double d = value.trimmed().toDouble(&ok);
        const QString row =
            ok ? formatNumber(d, 2) + QLatin1Char('|') + formatNumber(d, 0) : value + QLatin1Char('|') + value;
        QCOMPARE(rep->pageText(0), row + QLatin1Char('\n') + QString::number(d, 'f', 2));
    }

    void layoutErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown statement") << "band MasterData 5\n  txt 0 0 1 1 \"a\""
                                           << "line 2: unknown statement txt";
        QTest::newRow("object outside band") << "text 0 0 1 1 \"a\""
                                             << "line 1: text outside a band";
        QTest::newRow("unbalanced") << "band Summary 5\n text 0 0 1 1 \"[a\""
                                    << "line 2: unbalanced [";
        QTest::newRow("quote") << "band Summary 5\n text 0 0 1 1 \"a"
                               << "line 2: unterminated quoted text";
        QTest::newRow("band kind") << "band Footer 5"
                                   << "line 1: unknown band kind Footer";
        QTest::newRow("group") << "band GroupHeader 5"
                               << "line 1: a group header needs condition";
        QTest::newRow("format") << "band Summary 5\n text 0 0 1 1 \"[x:q]\""
                                << "line 2: unknown format :q";
    }
    void layoutErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString err;
        // Parsing must fail, and the error must start with the expected text; whatever follows is
        // free.
        QVERIFY(!Layout::parse(text, &err));
        QVERIFY2(err.startsWith(error), qPrintable(err));
    }

    void unknownDatasetOrField()
    {
        auto lay = parse(QStringLiteral("band MasterData 5 dataset=frSBBK\n"
                                        "  text 0 0 50 5 \"[frSBBK.sed_nama] [frSBBK.no_such]\"\n"
                                        "  text 50 0 50 5 \"[frOther.x]\"\n"));
        QVERIFY(lay);
        Datasets ds;
        QCOMPARE(checkReferences(*lay, ds).size(), 2); // frSBBK (band and fields), frOther
        // The dataset is registered as FRSBBK and still satisfies frSBBK, so dataset names match
        // regardless of case. After that, only the missing field no_such and the unknown frOther
        // remain.
        ds.set(QStringLiteral("FRSBBK"), sbbkRows(1));
        const QStringList errs = checkReferences(*lay, ds);
        QCOMPARE(errs.size(), 2);
        QVERIFY(errs.join(' ').contains(QStringLiteral("unknown field \"no_such\"")));
        QVERIFY(errs.join(' ').contains(QStringLiteral("unknown dataset \"frOther\"")));
    }

    // Showing: a missing layout is reported; a minutes layout without
    // "Rich1" shows nothing and says nothing; a missing template gives the
    // file-open error; a good one is shown with its variables filled.
    void showOperations()
    {
        // The files go under lower-case report/, while the calls ask for Report/,
        // report/WITHRICH.FR3 and REPORT/template x.RTF, so resolution has to ignore case in both
        // directory and file names.
        QDir root(tmp.path());
        root.mkpath(QStringLiteral("report"));
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(root.filePath(QStringLiteral("report/") + name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // norich's rich object is Rich2 and withrich's is rich1; since withrich is shown, the
        // Rich1 check ignores case.
        write(QStringLiteral("norich.fr3"), "band MasterData 100\n  rich Rich2 0 0 100 100\n");
        write(QStringLiteral("withrich.fr3"), "band MasterData 100\n  rich rich1 0 0 100 100\n");
        // The template's [NOMOR] and [nama1] are filled from doc, giving Nomor 12/BA a.n. Budi.
        write(QStringLiteral("Template X.rtf"),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0 Nomor [NOMOR] a.n. [nama1]\\par}");
        Reports::setSearchRoots({tmp.path()});
        ScriptedMessages msg;
        ScriptedPreview preview;
        DocumentVariables doc;
        doc.nomor = QStringLiteral("12/BA");
        doc.nama1 = QStringLiteral("Budi");
        Reports r(&msg, &doc, &preview);

        // A missing layout returns false and gives exactly one Error message that names the file.
        QVERIFY(!r.TampilkanLaporan(QStringLiteral("Report/absent.fr3"), QStringLiteral("xxxx.pdf")));
        QCOMPARE(msg.log.size(), 1);
        QCOMPARE(msg.lastKind(), Messages::Kind::Error);
        QVERIFY(msg.lastText().contains(QStringLiteral("absent.fr3")));
        msg.clear();

        QVERIFY(!r.TampilkanBeritaAcara(QStringLiteral("Report/NORICH.fr3"), QStringLiteral("report/Template X.rtf"),
                                        QStringLiteral("BAST.pdf")));
        QVERIFY(msg.log.isEmpty());
        QVERIFY(preview.shown.isEmpty());

        // Template Y does not exist, so the single message must equal fileOpenError for the path
        // as given and the system's file-not-found text, and nothing is previewed.
        QVERIFY(!r.TampilkanBeritaAcara(QStringLiteral("Report/withrich.fr3"), QStringLiteral("report/Template Y.rtf"),
                                        QStringLiteral("BAST.pdf")));
        QCOMPARE(msg.log.size(), 1);
        QCOMPARE(msg.lastText(), Reports::fileOpenError(QStringLiteral("report/Template Y.rtf"),
                                                        QStringLiteral("No such file or directory")));
        QVERIFY(preview.shown.isEmpty());
        msg.clear();

        QVERIFY(r.TampilkanBeritaAcara(QStringLiteral("report/WITHRICH.FR3"), QStringLiteral("REPORT/template x.RTF"),
                                       QStringLiteral("BAST.pdf")));
        QVERIFY(msg.log.isEmpty());
        QCOMPARE(preview.shown.size(), 1);
        QCOMPARE(preview.last().pdfName, QStringLiteral("BAST.pdf"));
        // The preview receives the pdf name given to the call and frba as its report object name.
        QCOMPARE(preview.last().reportObject, QStringLiteral("frba"));
        QVERIFY(preview.lastText().contains(QStringLiteral("Nomor 12/BA a.n. Budi")));
        // The prepared pages keep the filled RTF alongside the plain text.
        QVERIFY(preview.last().pages->rtf.contains("Nomor 12/BA a.n. Budi"));
        // The search roots are set through a static call, so they are restored here for the tests
        // that follow.
        Reports::setSearchRoots({QStringLiteral(GUDARIN_SOURCE_DIR)});
    }

    // CSV: separator ",", Windows-1252 bytes, quotes only where needed.
    void csvIsWindows1252()
    {
        ResultSet rs;
        rs.setColumns({"a", "b"});
        // The first row holds characters outside ASCII that Windows-1252 encodes in one byte each,
        // plus a comma; the second row holds embedded quotes.
        rs.appendRow(QStringList{QStringLiteral("Café – 5 µg “x”"), QStringLiteral("1,5")});
        rs.appendRow(QStringList{QStringLiteral("plain"), QStringLiteral("say \"hi\"")});
        Datasets ds;
        ds.set(QStringLiteral("d"), rs);
        auto lay =
            parse(QStringLiteral("band MasterData 5 dataset=d\n text 0 0 50 5 \"[d.a]\"\n text 50 0 50 5 \"[d.b]\"\n"));
        QVERIFY(lay);
        QString err;
        auto rep = prepare(*lay, ds, {}, nullptr, &err);
        QVERIFY(rep);
        // Only the value with a comma and the value with quotes are quoted, and quotes inside are
        // doubled, so say "hi" becomes "say ""hi""". Each line ends in CR LF.
        const QByteArray expected =
            QByteArray("Caf\xE9 \x96 5 \xB5g \x93x\x94,\"1,5\"\r\n") + "plain,\"say \"\"hi\"\"\"\r\n";
        // csvBytes and the exported file must give exactly the same bytes.
        QCOMPARE(csvBytes(*rep), expected);
        const QString path = tmp.filePath(QStringLiteral("out.csv"));
        QVERIFY(exportCsv(*rep, path, &err));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);
    }

    // A cancelled export leaves no file, and an older file as it was.
    // Pages paint one-line texts from glyphs worked out once per document;
    // every text must still land exactly where the painter's own text
    // layout puts it, and the texts it cannot take (wrapped, clipped,
    // justified, underlined, with tabs) look as they always did.
    void textsWhereThePainterPutsThem_data()
    {
        // halign 0 to 3 stand for left, centre, right and justify, and valign 0 to 2 for top,
        // centre and bottom, as the tables in the expected drawing map them.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("halign");
        QTest::addColumn<int>("valign");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("heightMm");
        QTest::newRow("left top") << "Alkohol Swab" << 0 << 0 << false << false << 40.0 << 5.0;
        QTest::newRow("center top") << "BN00408" << 1 << 0 << false << false << 20.0 << 5.0;
        QTest::newRow("right top") << "1.138.500" << 2 << 0 << false << false << 19.0 << 5.0;
        QTest::newRow("center center bold") << "Kedaluwarsa" << 1 << 1 << true << false << 17.0 << 10.0;
        QTest::newRow("right bottom") << "Jumlah" << 2 << 2 << false << false << 14.0 << 10.0;
        QTest::newRow("left center, kerned") << "AVATAR Tablet" << 0 << 1 << false << false << 40.0 << 6.0;
        QTest::newRow("trailing blanks right") << "Pcs  " << 2 << 0 << false << false << 15.0 << 5.0;
        QTest::newRow("wraps") << "Auto Disable Syringe 5 ml (Pencampur)" << 0 << 0 << false << false << 30.0 << 12.0;
        QTest::newRow("too wide, one word") << "Oksitetrasiklin" << 2 << 0 << false << false << 8.0 << 5.0;
        QTest::newRow("too tall") << "Nama" << 1 << 1 << false << false << 20.0 << 2.0;
        QTest::newRow("justified") << "Terbilang: seratus rupiah" << 3 << 0 << false << false << 60.0 << 5.0;
        QTest::newRow("underlined") << "SURAT BUKTI BARANG KELUAR" << 1 << 0 << true << true << 90.0 << 6.0;
        QTest::newRow("two lines") << "Yang Menerima,\nKepala" << 1 << 0 << false << false << 60.0 << 12.0;
        QTest::newRow("tab") << "No\tNama" << 0 << 0 << false << false << 60.0 << 5.0;
        QTest::newRow("ampersand") << "Obat & BMHP" << 0 << 0 << false << false << 40.0 << 5.0;
    }

    void textsWhereThePainterPutsThem()
    {
        QFETCH(QString, text);
        QFETCH(int, halign);
        QFETCH(int, valign);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(double, widthMm);
        QFETCH(double, heightMm);

        // The page is built by hand: one style and one item on one page, all in dots, using
        // mmToDots for sizes given in millimetres.
        TextStyle st;
        st.family = QStringLiteral("Liberation Serif");
        st.size = 8;
        st.bold = bold;
        st.underline = underline;
        st.halign = halign;
        st.valign = valign;
        PreparedReport rep;
        rep.pageSize = QSizeF(mmToDots(100), mmToDots(30));
        rep.styles.push_back(st);
        PItem it;
        it.style = 0;
        it.rect = QRectF(mmToDots(3.3), mmToDots(4.7), mmToDots(widthMm), mmToDots(heightMm));
        it.text = text;
        rep.pages.push_back({it});

        const double dpi = 300;
        // A white RGB32 page whose pixel size is pageSize in dots scaled to 300 dpi, with the
        // image resolution set to match.
        auto image = [&] {
            QImage img((rep.pageSize * (dpi / kDotsPerInch)).toSize(), QImage::Format_RGB32);
            img.setDotsPerMeterX(qRound(dpi / 0.0254));
            img.setDotsPerMeterY(qRound(dpi / 0.0254));
            img.fill(Qt::white);
            return img;
        };
        QImage painted = image();
        {
            QPainter p(&painted);
            p.scale(dpi / kDotsPerInch, dpi / kDotsPerInch);
            paintPage(p, rep, 0);
        }
        QImage expected = image();
        {
            QPainter p(&expected);
            p.scale(dpi / kDotsPerInch, dpi / kDotsPerInch);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            QFont f(st.family);
            // The painter scale and the image's own resolution would shrink the font twice, so the
            // point size is multiplied by kDotsPerInch/dpi. If kDotsPerInch is 600, for instance,
            // 8 pt is set as 16 pt.
            f.setPointSizeF(st.size * kDotsPerInch / dpi);
            f.setBold(st.bold);
            f.setUnderline(st.underline);
            p.setFont(f);
            p.setPen(st.color);
            const int h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
            const int v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
            // The text box is the item's rect inset by the style's padding on the left and right,
            // and by 0.6 of it at the top and bottom.
            const double pad = mmToDots(st.padding);
            p.drawText(it.rect.adjusted(pad, pad * 0.6, -pad, -pad * 0.6), h[halign] | v[valign] | Qt::TextWordWrap,
                       text);
        }
        // This makes sure the equality below does not compare two blank pages.
        QVERIFY(painted != image()); // something was drawn
        // Pixels must match exactly: paintPage must draw what a plain word-wrapped drawText draws,
        // both for texts it puts together itself and for the ones it leaves to the painter.
        QVERIFY(painted == expected);

        // and in a PDF, to the 1/64 dot its text layout places glyphs at
        const QByteArray pdfPainted = pdfOf([&](QPainter& p) { paintPage(p, rep, 0); });
        const QByteArray pdfExpected = pdfOf([&](QPainter& p) {
            QFont f(st.family);
            // In the PDF the painter is unscaled at the writer's resolution, so the style's size
            // is used as it stands.
            f.setPointSizeF(st.size);
            f.setBold(st.bold);
            f.setUnderline(st.underline);
            p.setFont(f);
            const int h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
            const int v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
            const double pad = mmToDots(st.padding);
            p.drawText(it.rect.adjusted(pad, pad * 0.6, -pad, -pad * 0.6), h[halign] | v[valign] | Qt::TextWordWrap,
                       text);
        });
        // Byte equality of the two PDFs, with creation dates removed, checks every glyph position
        // exactly.
        QVERIFY(pdfPainted == pdfExpected);
    }

    // A long page: after a few hundred texts, those made of characters that
    // shape alone are put together from their glyphs; kerned pairs ("11",
    // "AV", "Te") and everything else must still come out as the painter
    // itself lays them out.
    void manyTextsAsThePainterLaysThemOut()
    {
        TextStyle st;
        st.family = QStringLiteral("Liberation Serif");
        st.size = 8;
        st.halign = 2;
        PreparedReport rep;
        // A 460 mm page holds 90 rows of 10 texts, each 20 by 5 mm; the last row starts at 450 mm.
        rep.pageSize = QSizeF(mmToDots(210), mmToDots(460));
        rep.styles.push_back(st);
        st.halign = 1;
        st.bold = true;
        rep.styles.push_back(st);
        const QStringList words = {"AVATAR", "Tetes", "BN01111", "11-11-2025", "1.111.100", "WAVE", "f1/f2", "(7)",
                                   "Yo",     "P.",    "L'T",     "ffi",        "1,75",      "r.",   "F.A"};
        std::vector<PItem> items;
        // Two texts in three are the number i*111, such as 111 and 222. Every third text is a word
        // with i appended: i = 0 gives AVATAR0 and i = 3 gives Tetes3.
        for (int i = 0; i < 900; ++i) {
            PItem it;
            // Styles alternate: even items are right-aligned and plain, odd items centred and
            // bold.
            it.style = i % 2;
            const int col = i % 10, row = i / 10;
            it.rect = QRectF(mmToDots(5 + col * 20), mmToDots(5 + row * 5), mmToDots(20), mmToDots(5));
            // every text new, so that most of them are put together
            it.text = i % 3 ? QString::number(i * 111) : words[(i / 3) % words.size()] + QString::number(i);
            items.push_back(it);
        }
        rep.pages.push_back(items);

        // (drawn on an image: the page's texts come as one glyph run per
        // font and colour, so the PDF groups them otherwise than text by text)
        const double dpi = 300;
        // The same 300 dpi white page as in the test above, large enough for the whole tall page.
        auto image = [&] {
            QImage img((rep.pageSize * (dpi / kDotsPerInch)).toSize(), QImage::Format_RGB32);
            img.setDotsPerMeterX(qRound(dpi / 0.0254));
            img.setDotsPerMeterY(qRound(dpi / 0.0254));
            img.fill(Qt::white);
            return img;
        };
        QImage painted = image();
        {
            QPainter p(&painted);
            p.scale(dpi / kDotsPerInch, dpi / kDotsPerInch);
            paintPage(p, rep, 0);
        }
        QImage expected = image();
        {
            QPainter p(&expected);
            p.scale(dpi / kDotsPerInch, dpi / kDotsPerInch);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            // Both styles are copies of one TextStyle and so share a padding, which is read from
            // the first.
            const double pad = mmToDots(rep.styles[0].padding);
            for (const PItem& it : items) {
                const TextStyle& s = rep.styles[it.style];
                QFont f(s.family);
                f.setPointSizeF(s.size * kDotsPerInch / dpi);
                f.setBold(s.bold);
                p.setFont(f);
                // Style 0 is right-aligned and style 1 centred; with no vertical flag, drawText
                // puts the text at the top, as the styles leave it.
                p.drawText(it.rect.adjusted(pad, pad * 0.6, -pad, -pad * 0.6),
                           (s.halign == 2 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::TextWordWrap, it.text);
            }
        }
        QVERIFY(painted != image());
        QVERIFY(painted == expected);
    }

    void cancelLeavesNoFile()
    {
        Datasets ds;
        ds.set(QStringLiteral("frSBBK"), sbbkRows(400));
        QString err;
        auto lay = Layout::load(Reports::resolve(QStringLiteral("Report/sbbk_transaksi.fr3")), &err);
        QVERIFY(lay);
        auto rep = prepare(*lay, ds, {}, nullptr, &err);
        QVERIFY(rep && rep->pageCount() > 3);
        const QString pdf = tmp.filePath(QStringLiteral("cancel.pdf"));
        // The callback receives the pages done and returns false once two are done, stopping the
        // export partway.
        auto stopAt2 = [](int done, int) { return done < 2; };
        // A cancelled PDF or RTF export must return false and leave no file at the path.
        QVERIFY(!exportPdf(*rep, pdf, &err, stopAt2));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!exportRtf(*rep, tmp.filePath(QStringLiteral("cancel.rtf")), &err, stopAt2));
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("cancel.rtf"))));
        {
            // An existing file at the output path must keep its content when the export is
            // cancelled.
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older");
        }
        QVERIFY(!exportPdf(*rep, pdf, &err, stopAt2));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
        // cancelling while the pages are laid out
        auto stopEarly = [](int, int) { return false; };
        // A progress callback that refuses at once makes prepare itself return no report.
        QVERIFY(!prepare(*lay, ds, {}, nullptr, &err, stopEarly));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
