// The barcodes of the labels, read back: a shelf label and a stock label
// rendered headless to PDF (gudarin --render), the page rasterised at
// 300 dpi (pdftoppm), each DataMatrix decoded by an independent reader and
// its element string read by the scan parser must give the data printed.

#include "base/Gs1Scan.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kDpi = 300;

QString run(const QString& program, const QStringList& args, int* code)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral(GUDARIN_SOURCE_DIR));
    p.start(program, args);
    *code = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardError());
}

// The first page of `layout` rendered over one dataset, as a 300 dpi image.
QImage renderPage(const QTemporaryDir& tmp, const QString& layout, const QString& dataset, const QByteArray& csv)
{
    const QString csvFile = tmp.filePath(layout + u".csv"_s);
    QFile f(csvFile);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(csv);
    f.close();
    const QString pdf = tmp.filePath(layout + u".pdf"_s);
    int code = 0;
    const QString err = run(QStringLiteral(GUDARIN_PROGRAM),
                            {u"--render"_s, layout, u"--dataset"_s, dataset + u'=' + csvFile, u"--pdf"_s, pdf}, &code);
    if (code != 0) {
        qWarning("render: %s", qPrintable(err));
        return {};
    }
    run(u"pdftoppm"_s,
        {u"-r"_s, QString::number(kDpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-gray"_s, u"-singlefile"_s, u"-png"_s, pdf,
         tmp.filePath(layout)},
        &code);
    return QImage(tmp.filePath(layout + u".png"_s)).convertToFormat(QImage::Format_Grayscale8);
}

// What the DataMatrix inside `mm` (a rectangle of the page in millimetres)
// carries, as the scan parser's name=value lines; the reader's or the
// parser's complaint otherwise.
QString decodeAt(const QImage& page, const QRectF& mm)
{
    const QRect px =
        QRectF(mm.x() * kDpi / 25.4, mm.y() * kDpi / 25.4, mm.width() * kDpi / 25.4, mm.height() * kDpi / 25.4)
            .toAlignedRect()
            .intersected(page.rect());
    const QImage part = page.copy(px);
    ZXing::ImageView view(part.constBits(), part.width(), part.height(), ZXing::ImageFormat::Lum,
                          int(part.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    if (!r.isValid())
        return u"<no DataMatrix>"_s;
    const gs1::Result read = gs1::parse(QString::fromStdString(r.symbologyIdentifier() + r.text()));
    return read.ok() ? read.scan.lines() : read.error;
}

} // namespace

class TestLabelBarcode : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    // One shelf label per batch: the preparation's GTIN where it has one,
    // the batch, the expiry (a leap day, a batch with a slash).
    void shelfLabel()
    {
        const QImage page = renderPage(
            tmp, u"label_rak"_s, u"frLabelRak"_s,
            "unit_nama,sed_nama,sed_satuan,sed_gtin,sed_batch,sed_ed,sed_ed_iso,jumlah_stok,tanggal_cetak\n"
            "Instalasi Farmasi,Parasetamol 500 mg Tablet,Tablet,08999091000025,SA0222,29-02-2028,2028-02-29,23,"
            "13-12-2026 14:46\n"
            "Instalasi Farmasi,Salep 2-4,Pot,,B/77-X,01-09-2028,2028-09-01,720,13-12-2026 14:46\n");
        QVERIFY(!page.isNull());
        // Labels are 34 mm apart from the top margin (6 mm); the code at the right.
        QCOMPARE(decodeAt(page, QRectF(66, 6, 33, 30)), u"gtin=08999091000025\nbatch=SA0222\nexpiry=2028-02-29\n"_s);
        QCOMPARE(decodeAt(page, QRectF(66, 40, 33, 30)), u"batch=B/77-X\nexpiry=2028-09-01\n"_s);
    }

    // The stock label: a code in each movement row, for that row's batch.
    void stockLabel()
    {
        const QImage page = renderPage(
            tmp, u"label_stok"_s, u"frxReport"_s,
            "unit_nama,sed_nama,sed_satuan,tanggal_transaksi,jenis_transaksi,sed_batch,tanggal_expired,sed_qty_p,"
            "sed_qty_m,saldo,tanggal_proses2,sed_gtin\n"
            "Instalasi Farmasi,Amoksisilin 500 mg Tablet,Tablet,02-01-2026,Pengadaan,AMX-2305,31-05-2027,1000,0,1000,"
            "20261213_144600,08999091000018\n"
            "Instalasi Farmasi,Amoksisilin 500 mg Tablet,Tablet,05-01-2026,Alokasi Keluar,AMX-2401,30-11-2027,0,200,"
            "800,20261213_144600,08999091000018\n");
        QVERIFY(!page.isNull());
        // Title 30 mm and headings 6 mm below the top margin, rows 10 mm, the code in the last column.
        QCOMPARE(decodeAt(page, QRectF(87, 41, 14, 12)), u"gtin=08999091000018\nbatch=AMX-2305\nexpiry=2027-05-31\n"_s);
        QCOMPARE(decodeAt(page, QRectF(87, 51, 14, 12)), u"gtin=08999091000018\nbatch=AMX-2401\nexpiry=2027-11-30\n"_s);
    }
};

QTEST_GUILESS_MAIN(TestLabelBarcode)
#include "tst_labelbarcode.moc"
