/*
 * Runs the print entries of the transaction list, the request verification and the stock opname
 * screens, and builds the menus that call them. Each entry first checks that the user has filled
 * the specimen or signatory memo. It then either fills the minutes variables in the Reports
 * document or loads the "frSBBK" dataset through Tdm, and then shows a layout under a proposed PDF
 * name. The menus call the row and memo functions only when an entry is chosen, so each entry
 * reads what the screen shows at that moment.
 */
#include "reports/PrintOps.h"

#include "data/Tdm.h"
#include "data/calls/Reports.h"
#include "reports/Reports.h"
#include "reports/Terbilang.h"
#include "base/Messages.h"

#include <QMenu>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace reports {

namespace {
// The message shown when the first party's memo is empty.
const QString kPilihSpecimen = QStringLiteral("Pilih dulu specimen nya!");
const QString kPilihPenandatangan = QStringLiteral("Pilih dulu penandatangannya!");

// a whole value as its plain digits, otherwise the shortest general form
QString general(double v)
{
    // Whole values below 1e15 are written as plain digits: 1500.0 gives "1500" rather than
    // "1500.0" or "1.5e+03", while 1500.5 gives "1500.5". The bound keeps the value within qint64;
    // infinity and NaN go to the general form.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}
} // namespace

bool PrintOperations::BA1Click(const TransMasterRow& row, const QString& mSpecimen1)
{
    if (mSpecimen1.trimmed().isEmpty()) {
        messages_.information(kPilihSpecimen);
        return false;
    }
    // The minutes variables are filled before the document is shown, since the RTF template reads
    // them when it is shown.
    DocumentVariables& d = reports_.doc();
    d.tanggalterbilang = TanggalTerbilang(row.tanggal_transaksi);
    d.nomor = row.trans_no.trimmed();
    d.nominal = row.trans_nominal_formatted.trimmed();
    // The amount in words comes from the raw amount, not from the formatted one shown on screen.
    d.nominalterbilang = Terbilang(wholeDigits(row.trans_nominal)).trimmed();
    d.tanggal = row.tanggal_transaksi.trimmed();
    return reports_.TampilkanBeritaAcara(QStringLiteral("report/RTF_report.fr3"),
                                         QStringLiteral("report/Template BA Transaksi.rtf"),
                                         QStringLiteral("BAST ") + row.trans_no.trimmed() + QStringLiteral(".pdf"));
}

bool PrintOperations::openSbbk(const calls::Call& call)
{
    // A failed call returns nothing; the user has already been told, and the entry shows nothing.
    auto rs = dm_.open(call);
    if (!rs)
        return false;
    // Every SBBK and VAR entry puts its rows under the one name "frSBBK", replacing what an
    // earlier entry loaded.
    reports_.datasets.set(QStringLiteral("frSBBK"), std::move(*rs));
    return true;
}

bool PrintOperations::BA2Click(const TransMasterRow& row, const QString& mSpecimen1)
{
    if (mSpecimen1.trimmed().isEmpty()) {
        messages_.information(kPilihSpecimen);
        return false;
    }
    if (!openSbbk(calls::cetak_sbbk_master(row.trans_uuid)))
        return false;
    return reports_.TampilkanLaporan(QStringLiteral("Report/sbbk_transaksi.fr3"),
                                     QStringLiteral("SBBK ") + row.trans_no.trimmed() + QStringLiteral(".pdf"));
}

bool PrintOperations::BeritaAcara1Click(const ScoringRow& row, double totalNominal, const QString& mSpecimen1)
{
    if (mSpecimen1.trimmed().isEmpty()) {
        messages_.information(kPilihSpecimen);
        return false;
    }
    DocumentVariables& d = reports_.doc();
    d.nomor = row.trans_no.trimmed();
    d.nominal = general(totalNominal);
    // The amount in words is derived from the text just written, so 2500000.0 gives "2500000" and
    // then its words.
    d.nominalterbilang = Terbilang(wholeDigits(d.nominal)).trimmed();
    d.tanggal = row.tanggal_transaksi.trimmed();
    // The date in words is taken after the date is trimmed, so the order of these two lines
    // matters.
    d.tanggalterbilang = TanggalTerbilang(d.tanggal);
    return reports_.TampilkanBeritaAcara(
        QStringLiteral("report/RTF_report.fr3"), QStringLiteral("report/Template BA Vaksin.rtf"),
        QStringLiteral("BAST Vaksin ") + row.trans_no.trimmed() + QStringLiteral(".pdf"));
}

bool PrintOperations::BeritaAcara2Click(const ScoringRow& row, const QString& mSpecimen1)
{
    if (mSpecimen1.trimmed().isEmpty()) {
        messages_.information(kPilihSpecimen);
        return false;
    }
    if (!openSbbk(calls::cetak_sbbk_scoring(row.trans_uuid)))
        return false;
    return reports_.TampilkanLaporan(QStringLiteral("Report/sbbk_scoring.fr3"),
                                     QStringLiteral("SBBK ") + row.trans_no.trimmed() + QStringLiteral(".pdf"));
}

bool PrintOperations::VAR1Click(const ScoringRow& row, const QString& mSpecimen1)
{
    if (mSpecimen1.trimmed().isEmpty()) {
        messages_.information(kPilihSpecimen);
        return false;
    }
    // VAR reads the same scoring SBBK call as the SBBK entry and differs only in its layout.
    if (!openSbbk(calls::cetak_sbbk_scoring(row.trans_uuid)))
        return false;
    return reports_.TampilkanLaporan(QStringLiteral("Report/var.fr3"),
                                     QStringLiteral("VAR ") + row.trans_no.trimmed() + QStringLiteral(".pdf"));
}

bool PrintOperations::KartuKontrol1Click()
{
    // No check and no loading: the stock-opname screen has already filled the dataset and
    // variables.
    return reports_.TampilkanLaporan(QStringLiteral("Report/stokopname_kartu_kontrol.fr3"),
                                     QStringLiteral("Kartu Kontrol Stok Opname.pdf"));
}

bool PrintOperations::KartuKontrol2Click(QWidget* mSpecimen)
{
    // Without a widget the text is empty, so the entry only shows the message.
    const QString text = mSpecimen ? mSpecimen->property("plainText").toString() : QString();
    if (text.trimmed().isEmpty()) {
        messages_.information(kPilihPenandatangan);
        if (mSpecimen)
            mSpecimen->setFocus();
        return false;
    }
    return reports_.TampilkanBeritaAcara(QStringLiteral("Report/RTF_report.fr3"),
                                         QStringLiteral("report/Template BA Stok Opname.rtf"),
                                         QStringLiteral("BA Stok Opname.pdf"));
}

QMenu* pmCetak_TransMaster(QWidget* parent, PrintOperations& ops, std::function<TransMasterRow()> row,
                           std::function<QString()> mSpecimen1)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QStringLiteral("pmCetak_TransMaster"));
    QAction* ba1 =
        m->addAction(QStringLiteral("BAST"), m, [&ops, row, mSpecimen1] { ops.BA1Click(row(), mSpecimen1()); });
    ba1->setObjectName(QStringLiteral("BA1"));
    QAction* ba2 =
        m->addAction(QStringLiteral("SBBK"), m, [&ops, row, mSpecimen1] { ops.BA2Click(row(), mSpecimen1()); });
    ba2->setObjectName(QStringLiteral("BA2"));
    return m;
}

QMenu* pmVaksin(QWidget* parent, PrintOperations& ops, std::function<ScoringRow()> row,
                std::function<double()> totalNominal, std::function<QString()> mSpecimen1, std::function<bool()> vaksin)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QStringLiteral("pmVaksin"));
    m->addAction(QStringLiteral("BA"), m, [&ops, row, totalNominal, mSpecimen1] {
         ops.BeritaAcara1Click(row(), totalNominal(), mSpecimen1());
     })->setObjectName(QStringLiteral("BeritaAcara1"));
    m->addAction(QStringLiteral("SBBK"), m, [&ops, row, mSpecimen1] {
         ops.BeritaAcara2Click(row(), mSpecimen1());
     })->setObjectName(QStringLiteral("BeritaAcara2"));
    QAction* var =
        m->addAction(QStringLiteral("VAR"), m, [&ops, row, mSpecimen1] { ops.VAR1Click(row(), mSpecimen1()); });
    var->setObjectName(QStringLiteral("VAR1"));
    // Visibility is worked out again each time the menu opens and once at creation; an empty
    // vaksin function keeps "VAR" hidden.
    QObject::connect(m, &QMenu::aboutToShow, m, [var, vaksin] { var->setVisible(vaksin && vaksin()); });
    var->setVisible(vaksin && vaksin());
    return m;
}

QMenu* pmStokOpname(QWidget* parent, PrintOperations& ops, QWidget* mSpecimen)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QStringLiteral("pmStokOpname"));
    m->addAction(QStringLiteral("Kartu Kontrol"), m, [&ops] {
         ops.KartuKontrol1Click();
     })->setObjectName(QStringLiteral("KartuKontrol1"));
    // The memo widget pointer is stored as it is and read only when the entry is chosen.
    m->addAction(QStringLiteral("Berita Acara"), m, [&ops, mSpecimen] {
         ops.KartuKontrol2Click(mSpecimen);
     })->setObjectName(QStringLiteral("KartuKontrol2"));
    m->addAction(QStringLiteral("Berita Acara - Lampiran"), m, [&ops] {
         ops.BeritaAcaraLampiran1Click();
     })->setObjectName(QStringLiteral("BeritaAcaraLampiran1"));
    return m;
}

} // namespace reports
