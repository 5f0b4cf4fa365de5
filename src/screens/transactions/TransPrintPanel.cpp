/*
 * Builds the print group of the transaction list: two signing-party memos, each filled by its own
 * pick button, and a Cetak button that pops up a menu with BAST and SBBK. The selected header is
 * not stored here; the row callback given to the constructor is asked for it only when a document
 * is chosen. That row and the memo text are then passed to a PrintOperations built for that one
 * click. clearSpecimens empties both memos, for instance when the list is entered again.
 */
#include "screens/transactions/TransPrintPanel.h"

#include "shell/AppContext.h"
#include "screens/Signatory.h"
#include "reports/PrintOps.h"
#include "ui/StringGrid.h"

#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

TransPrintPanel::TransPrintPanel(AppContext& ctx, std::function<TransPrintRow()> row, QWidget* parent)
    : QGroupBox(u"Data untuk pencatakan"_s, parent), ctx(ctx), row_(std::move(row))
{
    setObjectName(u"cTransMaster_pSpecimen"_s);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    // Each memo takes the grid's design font forced to 12 pixels and a light grey base colour. Its
    // width floor of 360 keeps both memos readable side by side.
    auto memo = [this](const QString& name) {
        // the grid's fixed font on grey; its height for that font
        QFont f = StringGrid::designFont();
        f.setPixelSize(12);
        QPlainTextEdit* m = signatoryMemo(this, name, &f);
        QPalette p = m->palette();
        p.setColor(QPalette::Base, QColor(0xE6, 0xE6, 0xE6));
        m->setPalette(p);
        m->setMinimumWidth(360);
        return m;
    };
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Auto-default is off, so none of these buttons becomes the button that Enter presses if
        // the panel ends up inside a dialog.
        b->setAutoDefault(false);
        return b;
    };
    cTransMaster_btSpecimen1 = button(u"cTransMaster_btSpecimen1"_s, u"Pilih Pihak Ke-1"_s);
    cTransMaster_btSpecimen2 = button(u"cTransMaster_btSpecimen2"_s, u"Pilih Pihak Ke-2"_s);
    cTransMaster_mSpecimen1 = memo(u"cTransMaster_mSpecimen1"_s);
    cTransMaster_mSpecimen2 = memo(u"cTransMaster_mSpecimen2"_s);
    cTransMaster_btCetak = button(u"cTransMaster_btCetak"_s, u"Cetak"_s);
    cTransMaster_btCetak->setMinimumSize(90, 40);

    layout->addWidget(cTransMaster_btSpecimen1, 0, 0, Qt::AlignLeft);
    layout->addWidget(cTransMaster_mSpecimen1, 1, 0);
    layout->addWidget(cTransMaster_btSpecimen2, 0, 1, Qt::AlignLeft);
    layout->addWidget(cTransMaster_mSpecimen2, 1, 1);
    // Row 0 holds the two pick buttons and row 1 the memos under them; Cetak sits in column 2,
    // aligned to the bottom of the memo row.
    layout->addWidget(cTransMaster_btCetak, 1, 2, Qt::AlignBottom);
    // The empty column 3 takes all spare width, which keeps the three used columns packed to the
    // left.
    layout->setColumnStretch(3, 1);

    pmCetak_TransMaster = new QMenu(this);
    pmCetak_TransMaster->setObjectName(u"pmCetak_TransMaster"_s);
    QAction* ba1 = pmCetak_TransMaster->addAction(u"BAST"_s);
    ba1->setObjectName(u"BA1"_s);
    QAction* ba2 = pmCetak_TransMaster->addAction(u"SBBK"_s);
    ba2->setObjectName(u"BA2"_s);

    connect(cTransMaster_btSpecimen1, &QPushButton::clicked, this, [this] { cTransMaster_btSpecimen1Click(); });
    connect(cTransMaster_btSpecimen2, &QPushButton::clicked, this, [this] { cTransMaster_btSpecimen2Click(); });
    connect(cTransMaster_btCetak, &QPushButton::clicked, this, [this] { cTransMaster_btCetakClick(); });
    connect(ba1, &QAction::triggered, this, [this] { BA1Click(); });
    connect(ba2, &QAction::triggered, this, [this] { BA2Click(); });
}

void TransPrintPanel::cTransMaster_btSpecimen1Click()
{
    pickSignatory(ctx, 1, cTransMaster_mSpecimen1, this, u"Pilih Specimen 1"_s);
}

void TransPrintPanel::cTransMaster_btSpecimen2Click()
{
    pickSignatory(ctx, 2, cTransMaster_mSpecimen2, this, u"Pilih Specimen 2"_s);
}

void TransPrintPanel::cTransMaster_btCetakClick()
{
    // The popup does not block. Picking BAST or SBBK then runs BA1Click or BA2Click through the
    // connections made in the constructor.
    pmCetak_TransMaster->popup(QCursor::pos());
}

namespace {

// Copies the five fields by position into the report's row type, so reordering either side changes
// which value lands where.
reports::TransMasterRow printRow(const TransPrintRow& r)
{
    return {r.trans_uuid, r.tanggal_transaksi, r.trans_no, r.trans_nominal_formatted, r.trans_nominal};
}

} // namespace

void TransPrintPanel::BA1Click()
{
    // Without the reports object, printing is skipped with no message. dm and messages are
    // dereferenced below without a check, so both must be set.
    if (!ctx.reports)
        return;
    reports::PrintOperations ops(*ctx.dm, *ctx.messages, *ctx.reports);
    // row_() is called here, so the header printed is the one selected at the moment of the click.
    ops.BA1Click(printRow(row_()), cTransMaster_mSpecimen1->toPlainText());
}

void TransPrintPanel::BA2Click()
{
    if (!ctx.reports)
        return;
    reports::PrintOperations ops(*ctx.dm, *ctx.messages, *ctx.reports);
    ops.BA2Click(printRow(row_()), cTransMaster_mSpecimen1->toPlainText());
}

void TransPrintPanel::clearSpecimens()
{
    cTransMaster_mSpecimen1->clear();
    cTransMaster_mSpecimen2->clear();
}
