/*
 * Shows a prepared report in a modal preview window where the user pages through it, zooms,
 * searches its text, prints it and exports it. PreviewWindow owns a copy of the ShownDocument and
 * draws the current page through a PageView inside a scroll area; every page change goes through
 * showPage, which clamps the index, hands it to the view and refreshes the page box and status
 * line. Find keeps its last match (page and item) so each search continues from there. Export and
 * print both use progressDialog, which reports progress, lets the user cancel, and does nothing
 * when there is no widget application.
 */
#include "reports/Preview.h"

#include "reports/Export.h"
#include "reports/PrintAccess.h"
#include "base/Messages.h"
#include "reports/Xlsx.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The document's name, as the window title shows it and exports propose it:
// the proposed PDF name without its extension, with "-" for what a file name
// cannot hold ("SBBK 001/IF/2026" becomes "SBBK 001-IF-2026"); the layout's
// name when none was proposed.
QString documentName(const ShownDocument& doc)
{
    // The extension test ignores case, so "BAST 12.PDF" also loses its last four characters;
    // trimming follows, so "X .pdf" gives "X".
    QString name =
        doc.pdfName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? doc.pdfName.chopped(4) : doc.pdfName;
    name = name.trimmed();
    // No usable proposed name: "report/RTF_report.fr3" gives "RTF_report".
    if (name.isEmpty())
        name = QFileInfo(doc.layout).completeBaseName();
    for (QChar& c : name)
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    return name;
}

// Keeps the window, its frame included, inside the available area of its
// screen (the task bar left free): smaller where needed, and moved in.
void fitToAvailableArea(QWidget* window)
{
    // A window not yet placed on a screen is left as it is.
    const QScreen* s = window->screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // The frame around the window: as the window manager drew it once shown,
    // else a title bar's height and a border.
    QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                   window->geometry().top() - window->frameGeometry().top(),
                   window->frameGeometry().right() - window->geometry().right(),
                   window->frameGeometry().bottom() - window->geometry().bottom());
    // Before the window is first shown, geometry and frame geometry are the same, so the margins
    // are all zero and a border is estimated instead.
    if (frame.isNull() && !window->isVisible()) {
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        frame = QMargins(4, title + 4, 4, 4);
    }
    // The window only shrinks, never grows: a 1000-pixel width stays 1000 when the area minus the
    // frame leaves room for it.
    const QSize size(std::min(window->width(), area.width() - frame.left() - frame.right()),
                     std::min(window->height(), area.height() - frame.top() - frame.bottom()));
    window->resize(size);
    // The frame rectangle is moved in from the right and bottom first, then from the left and top,
    // so a window still larger than the area keeps its top-left corner visible. Example: a
    // 1920-wide area and a 1000-wide outer rectangle at x 1500 end at 2499, so moveRight puts the
    // left edge at 920.
    QRect outer(window->frameGeometry().topLeft(),
                QSize(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom()));
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    window->move(outer.topLeft());
}

} // namespace

ProgressFn progressDialog(QWidget* parent, const QString& label)
{
    // Without a QApplication (no widgets, as in the render command's QGuiApplication) the returned
    // function is empty, and callers then run without progress.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    // The shared pointer is captured by the returned function, so the dialog stays alive for as
    // long as any copy of that function exists.
    auto dlg = std::make_shared<QProgressDialog>(label, QStringLiteral("Batal"), 0, 100, parent);
    dlg->setWindowModality(Qt::WindowModal);
    // The dialog appears only for work lasting longer than 400 ms; without auto close and reset,
    // the dialog is hidden and reset only by the function below.
    dlg->setMinimumDuration(400);
    dlg->setAutoClose(false);
    dlg->setAutoReset(false);
    dlg->setObjectName(QStringLiteral("ReportProgress"));
    // The dialog's own timer would show it after the minimum duration even
    // when the work has ended by then (over the preview, modal, with an
    // empty bar); it runs only while work is under way.
    dlg->reset();
    return [dlg, label](int done, int total) {
        // A total of zero still gives a maximum of 1, and a done count above the total is held at
        // the total.
        dlg->setMaximum(std::max(1, total));
        dlg->setValue(std::min(done, total));
        dlg->setLabelText(QStringLiteral("%1 %2 dari %3").arg(label).arg(done).arg(total));
        // Processing events here repaints the dialog and delivers a click on "Batal" while the
        // caller's loop keeps the event loop busy.
        QCoreApplication::processEvents();
        const bool go = !dlg->wasCanceled();
        // When the last step is reported or the user cancels, the dialog is hidden; the return
        // value tells the caller whether to continue.
        if (done >= total || !go) {
            dlg->reset();
            dlg->hide();
        }
        return go;
    };
}

void DialogPreview::show(const ShownDocument& doc)
{
    // The window lives on the stack: exec blocks until the user closes it, and the window is
    // destroyed when show returns.
    PreviewWindow w(doc, messages_, parent_);
    w.exec();
}

ProgressFn DialogPreview::progress(const QString& label)
{
    return progressDialog(parent_, label);
}

// ---- the page -----------------------------------------------------------------

class PageView : public QWidget {
public:
    explicit PageView(const PreparedReport* rep, QWidget* parent) : QWidget(parent), rep_(rep)
    {
        setObjectName(QStringLiteral("ReportPreviewPage"));
        // paintEvent fills the whole widget, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPage(int p)
    {
        // A new page always drops the find highlight; find sets its highlight only after changing
        // the page.
        page_ = p;
        highlight_ = QRectF();
        relayout();
    }
    void setZoom(double z)
    {
        zoom_ = z;
        relayout();
    }
    void setHighlight(const QRectF& r)
    {
        highlight_ = r;
        update();
    }
    double zoom() const { return zoom_; }

    // device pixels per dot at this zoom
    double scale() const { return logicalDpiX() / kDotsPerInch * zoom_; }

    void relayout()
    {
        const QSizeF s = rep_->pageSize * scale();
        // The fixed size (page plus a 12-pixel gap on each side) is what the scroll area scrolls
        // over, so every zoom or page change must pass through here.
        setFixedSize(int(s.width()) + 2 * kGap, int(s.height()) + 2 * kGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const QSizeF s = rep_->pageSize * scale();
        const QRectF paper(kGap, kGap, s.width(), s.height());
        // A darker copy of the paper, offset by 3 pixels, makes the page's shadow.
        p.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(paper, Qt::white);
        p.save();
        p.translate(paper.topLeft());
        // After this scale the painter works in report dots, so paintPage and the highlight
        // rectangle use the item coordinates of the prepared report, and the 12-wide pen is 12
        // dots, not 12 pixels.
        p.scale(scale(), scale());
        paintPage(p, *rep_, page_);
        if (!highlight_.isNull()) {
            p.setPen(QPen(QColor(0xE0, 0x80, 0x00), 12));
            p.setBrush(QColor(0xFF, 0xE0, 0x40, 90));
            p.drawRect(highlight_);
        }
        p.restore();
    }

private:
    static constexpr int kGap = 12;
    const PreparedReport* rep_;
    int page_ = 0;
    double zoom_ = 1.0;
    QRectF highlight_;
};

// ---- the window ---------------------------------------------------------------

PreviewWindow::PreviewWindow(const ShownDocument& doc, Messages* messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Pratinjau - %1").arg(documentName(doc)));
    // A document without pages is drawn as this empty report, so the view never holds a null
    // report; the real pages stay alive through the shared pointer in doc_.
    static const PreparedReport empty;
    view_ = new PageView(doc_.pages ? doc_.pages.get() : &empty, this);

    QToolBar* bar = buildToolBar();

    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbStatus"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(scroll_, 1);
    lay->addWidget(status_);

    // The signals are connected only after the tool bar has set its initial values, so choosing
    // 100 % in the zoom box does not call setZoom; the view's default zoom of 1.0 already matches.
    connectControls();

    // 1000 by 800 is the starting size, reduced to fit the screen.
    resize(1000, 800);
    fitToAvailableArea(this);
    // Once shown, the window manager's frame is known: fit again with it.
    QTimer::singleShot(0, this, [this] { fitToAvailableArea(this); });
    // PageView does not size itself when constructed; this first relayout gives it the page size
    // at 100 %.
    view_->relayout();
    updateControls();
}

QToolButton* PreviewWindow::exportButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btExport"));
    button->setText(QStringLiteral("Ekspor"));
    // InstantPopup opens the format menu on the first click, since the button has no action of its
    // own.
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->addAction(QStringLiteral("PDF"), this, [this] { exportAs(QStringLiteral("pdf")); });
    menu->addAction(QStringLiteral("RTF"), this, [this] { exportAs(QStringLiteral("rtf")); });
    menu->addAction(QStringLiteral("CSV"), this, [this] { exportAs(QStringLiteral("csv")); });
    menu->addAction(QStringLiteral("Excel (XLSX)"), this, [this] { exportAs(QStringLiteral("xlsx")); });
    button->setMenu(menu);
    return button;
}

// Print, export, the page steps and box, the zoom, the search, close.
QToolBar* PreviewWindow::buildToolBar()
{
    auto* bar = new QToolBar(this);
    // Each action gets an object name, and the window is the receiver, so the lambdas die with it.
    auto add = [&](const QString& name, const QString& text, auto fn) {
        QAction* a = bar->addAction(text, this, fn);
        a->setObjectName(name);
        return a;
    };
    add(QStringLiteral("actPrint"), QStringLiteral("Cetak"), [this] { print(); });
    bar->addWidget(exportButton(bar));
    bar->addSeparator();
    add(QStringLiteral("actFirst"), QStringLiteral("|<"), [this] { showPage(0); });
    // No bound check is needed here: showPage clamps, so "<" on the first page stays on page 0.
    add(QStringLiteral("actPrior"), QStringLiteral("<"), [this] { showPage(page_ - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("sePage"));
    // The page box's range is set once, from the page count at construction, with at least 1 so an
    // empty document still has a valid range.
    pageBox_->setRange(1, std::max(1, pageCount()));
    bar->addWidget(pageBox_);
    pageLabel_ = new QLabel(bar);
    bar->addWidget(pageLabel_);
    add(QStringLiteral("actNext"), QStringLiteral(">"), [this] { showPage(page_ + 1); });
    add(QStringLiteral("actLast"), QStringLiteral(">|"), [this] { showPage(pageCount() - 1); });
    bar->addSeparator();
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("cbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    // A zoom of 0.0 stands for fit to page width, which the zoom box handler turns into a factor.
    zoomBox_->addItem(QStringLiteral("Lebar halaman"), 0.0);
    // Index 2 is the 100 % entry of the list above.
    zoomBox_->setCurrentIndex(2);
    bar->addWidget(zoomBox_);
    bar->addSeparator();
    findEdit_ = new QLineEdit(bar);
    findEdit_->setObjectName(QStringLiteral("edFind"));
    findEdit_->setPlaceholderText(QStringLiteral("Cari teks"));
    findEdit_->setMaximumWidth(180);
    bar->addWidget(findEdit_);
    add(QStringLiteral("actFind"), QStringLiteral("Cari"), [this] { find(findEdit_->text()); });
    bar->addSeparator();
    add(QStringLiteral("actClose"), QStringLiteral("Tutup"), [this] { accept(); });
    return bar;
}

void PreviewWindow::connectControls()
{
    // The box shows pages from 1 and page_ counts from 0; the comparison skips a call when the
    // value already matches.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != page_)
            showPage(v - 1);
    });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int) {
        double z = zoomBox_->currentData().toDouble();
        // Fit to width: the viewport's width less 30 pixels, divided by the page's width in pixels
        // at 100 %. Example: 830 pixels give 800 available, and a page 1000 pixels wide at 100 %
        // gives a zoom of 0.8. Without pages z stays 0 and setZoom raises it to 0.1.
        if (z <= 0 && doc_.pages) {
            const double avail = scroll_->viewport()->width() - 30;
            z = avail / (doc_.pages->pageSize.width() * logicalDpiX() / kDotsPerInch);
        }
        setZoom(z);
    });
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] { find(findEdit_->text()); });
}

int PreviewWindow::pageCount() const
{
    return doc_.pages ? doc_.pages->pageCount() : 0;
}

double PreviewWindow::zoom() const
{
    return view_->zoom();
}

void PreviewWindow::showPage(int page)
{
    if (pageCount() == 0)
        return;
    // Out-of-range requests land on the first or last page, so the step buttons need no checks of
    // their own.
    page_ = std::clamp(page, 0, pageCount() - 1);
    view_->setPage(page_);
    updateControls();
}

void PreviewWindow::setZoom(double factor)
{
    // Zoom is held between 10 % and 800 %.
    view_->setZoom(std::clamp(factor, 0.1, 8.0));
}

void PreviewWindow::updateControls()
{
    // Signals are blocked so that setting the box does not call showPage again through
    // valueChanged.
    pageBox_->blockSignals(true);
    pageBox_->setValue(page_ + 1);
    pageBox_->blockSignals(false);
    pageLabel_->setText(QStringLiteral(" dari %1 ").arg(pageCount()));
    // An empty document reads "Halaman 0 dari 0".
    status_->setText(QStringLiteral("Halaman %1 dari %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
}

bool PreviewWindow::find(const QString& what)
{
    if (what.isEmpty() || !doc_.pages)
        return false;
    const PreparedReport& rep = *doc_.pages;
    const int n = rep.pageCount();
    // from just after the last match, round the document once
    for (int step = 0; step <= n; ++step) {
        // The first step starts on the match's page just after the matched item; the last step
        // (step n) comes back to that page from item 0, so its earlier items are searched last.
        // Example: with 3 pages and a match on page 1, the pages searched are 1, 2, 0 and then 1
        // again.
        const int p = (findPage_ + step) % std::max(1, n);
        const auto& items = rep.pages[p];
        const int from = step == 0 ? findItem_ + 1 : 0;
        for (int i = from; i < int(items.size()); ++i) {
            const PItem& it = items[i];
            // Plain text items are matched by their own text, rich items by the plain text of
            // their rich document; an item whose doc index is negative is skipped.
            const bool hit = (it.type == PItem::Type::Text && it.text.contains(what, Qt::CaseInsensitive))
                             || (it.type == PItem::Type::Rich && it.doc >= 0
                                 && rep.docs[it.doc]->toPlainText().contains(what, Qt::CaseInsensitive));
            if (hit) {
                findPage_ = p;
                findItem_ = i;
                // showPage clears the highlight, so the highlight is set after it.
                showPage(p);
                view_->setHighlight(it.rect);
                status_->setText(QStringLiteral("Ditemukan di halaman %1").arg(p + 1));
                return true;
            }
        }
    }
    status_->setText(QStringLiteral("\"%1\" tidak ditemukan").arg(what));
    return false;
}

bool PreviewWindow::exportTo(const QString& format, const QString& path)
{
    if (!doc_.pages)
        return false;
    QString err;
    bool ok = false;
    // The progress dialog is passed only to PDF and RTF exports; CSV and XLSX run without
    // progress.
    const ProgressFn progress = progressDialog(this, QStringLiteral("Mengekspor halaman"));
    if (format == QLatin1String("pdf"))
        ok = exportPdf(*doc_.pages, path, &err, progress);
    else if (format == QLatin1String("rtf"))
        ok = exportRtf(*doc_.pages, path, &err, progress);
    else if (format == QLatin1String("csv"))
        ok = exportCsv(*doc_.pages, path, &err);
    else if (format == QLatin1String("xlsx"))
        ok = exportXlsx(*doc_.pages, path, &err);
    // An error text of "cancelled" is not reported, and without a Messages object nothing is
    // reported; an unknown format yields false with an empty reason.
    if (!ok && err != QLatin1String("cancelled") && messages_)
        messages_->warning(QStringLiteral("Gagal mengekspor laporan: %1").arg(err));
    return ok;
}

void PreviewWindow::exportAs(const QString& format)
{
    // The proposed file name is the document name plus the chosen format as its extension, for
    // example "SBBK 001-IF-2026.xlsx".
    const QString name = documentName(doc_) + QLatin1Char('.') + format;
    // The dialog starts in the user's documents folder, else in the home folder.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    static const QHash<QString, QString> filters = {{QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)")},
                                                    {QStringLiteral("rtf"), QStringLiteral("RTF (*.rtf)")},
                                                    {QStringLiteral("csv"), QStringLiteral("CSV (*.csv)")},
                                                    {QStringLiteral("xlsx"), QStringLiteral("Excel (*.xlsx)")}};
    // DontConfirmOverwrite means the dialog does not ask before an existing file is chosen.
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Ekspor"), QDir(dir).filePath(name), filters.value(format),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled, and nothing is exported.
    if (!path.isEmpty())
        exportTo(format, path);
}

void PreviewWindow::print()
{
    if (!doc_.pages)
        return;
    QString why;
    // The print module is opened here, at the first print, and why receives the reason when it
    // cannot be opened.
    PrintAccess* access = PrintAccess::instance(&why);
    if (!access) {
        if (messages_)
            messages_->warning(QStringLiteral("Modul pencetakan tidak dapat dibuka:\n") + why);
        return;
    }
    // The render callback runs only after the user accepts the printer dialog, and it draws on the
    // printer the module hands over.
    access->print(this, documentName(doc_), [this](QPagedPaintDevice& printer) {
        // A new progress dialog is made for each print run, over the preview.
        const ProgressFn progress = progressDialog(this, QStringLiteral("Mencetak halaman"));
        return reports::render(printer, *doc_.pages, progress);
    });
}

} // namespace reports
