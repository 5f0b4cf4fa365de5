// Every screen a user reaches from the menu, at the two screen sizes the
// office works with: no control lies past the window's edge or on top of
// another one. With GUDARIN_SCREENSHOTS=<dir> each screen is also saved as
// a picture to look at.

#include "tst_trans_kit.h"

#include "ScriptedPreview.h"
#include "reports/Reports.h"
#include "shell/AppContext.h"
#include "shell/Card.h"
#include "shell/MenuTable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

using namespace transkit;

namespace {

// The controls a user reads or works: their rectangles are checked.
bool isControl(const QWidget* w)
{
    // Buttons, combo boxes, memos, spin boxes and grids count as controls as a whole;
    // insideCompound then keeps their inner parts from being checked a second time.
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const StringGrid*>(w))
        return true;
    // A line edit that is the inner editor of a spin box or a combo box is left out, because the
    // outer widget's rectangle is already checked; a free-standing line edit counts.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QAbstractSpinBox*>(w->parentWidget())
               && !qobject_cast<const QComboBox*>(w->parentWidget());
    // An empty label shows nothing to read, so it may sit under another control without raising a
    // fault.
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    return false;
}

// Inside a grid, a spin box or a combo box the widget's own parts are its business.
bool insideCompound(const QWidget* w, const QWidget* top)
{
    // Walks up from the parent and stops at the card without testing it, so a card that is itself
    // a scroll area still has its own controls checked; any grid, spin box, combo box, scroll area
    // or tool bar on the way makes the widget an inner part.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const StringGrid*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p) || p->inherits("QAbstractScrollArea") || p->inherits("QToolBar"))
            return true;
    return false;
}

// Reports cut labels, memos with hidden lines and controls outside the card in one pass over the
// card's children, then compares every pair of collected controls for overlap; an empty list means
// the card's layout passed.
QStringList layoutFaults(QWidget* card)
{
    QStringList faults;
    const QRect area = card->rect();
    QList<QWidget*> controls;
    for (QWidget* w : card->findChildren<QWidget*>()) {
        // isVisibleTo judges visibility relative to the card, so controls on a hidden page or
        // panel are skipped even while the card is shown; child windows have their own placement
        // and are skipped too.
        if (!w->isVisibleTo(card) || !isControl(w) || insideCompound(w, card) || w->isWindow())
            continue;
        // The rectangle is taken in the card's coordinates, so controls nested at any depth are
        // compared against the same area and against each other.
        const QRect r(w->mapTo(card, QPoint(0, 0)), w->size());
        // a label shorter than its text, a memo showing part of its lines
        auto* label = qobject_cast<QLabel*>(w);
        // Only single-line text labels are measured, since a word-wrapping label can grow downward
        // and a picture label has no text width; a label 80 pixels wide whose hint asks for 95
        // gives "is cut: 80 of 95 pixels".
        if (label && !label->wordWrap() && label->pixmap().isNull()
            && label->width() < label->minimumSizeHint().width())
            faults << QStringLiteral("%1 \"%2\" is cut: %3 of %4 pixels")
                          .arg(w->objectName(), label->text().left(40))
                          .arg(label->width())
                          .arg(label->minimumSizeHint().width());
        // A vertical scroll bar with a maximum above zero means the memo cannot show all its lines
        // at its present height.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && memo->verticalScrollBar()->maximum() > 0)
            faults << QStringLiteral("%1 shows part of its lines").arg(w->objectName());
        // contains needs the whole rectangle inside, so a button reaching one pixel past the right
        // edge is reported.
        if (!area.contains(r))
            faults << QStringLiteral("%1 (%2) reaches past the window: %3,%4 %5x%6")
                          .arg(w->objectName(), w->metaObject()->className())
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        // A control that reaches past the edge is still kept, so it is also tested for overlap.
        controls << w;
    }
    // Each pair is compared once because j starts after i: ten controls give 45 comparisons.
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A control placed inside another control is nesting, not overlap.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(card, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(card, QPoint(0, 0)), b->size());
            // intersects is true only when at least one pixel lies in both rectangles, so controls
            // that merely touch edges pass; an unnamed control is named by its class and, for a
            // label, the first 20 characters of its text.
            if (ra.intersects(rb))
                faults << QStringLiteral("%1 overlaps %2")
                              .arg(a->objectName().isEmpty()
                                       ? QString::fromLatin1(a->metaObject()->className()) + u':'
                                             + (qobject_cast<QLabel*>(a) ? qobject_cast<QLabel*>(a)->text().left(20)
                                                                         : QString())
                                       : a->objectName(),
                                   b->objectName().isEmpty()
                                       ? QString::fromLatin1(b->metaObject()->className()) + u':'
                                             + (qobject_cast<QLabel*>(b) ? qobject_cast<QLabel*>(b)->text().left(20)
                                                                         : QString())
                                       : b->objectName());
        }
    }
    return faults;
}

} // namespace

// Each data row logs one user in, visits every menu card and the editors behind the list buttons
// at one window size, and fails once with every fault of that row.
class TestScreens : public QObject {
    Q_OBJECT

    ScriptedMessages msg;
    std::unique_ptr<Tdm> dm;
    // One main window serves all data rows, so each row logs in again on it.
    std::unique_ptr<TfMain> w;

    void checkAll(const QString& who, const QSize& size)
    {
        // showNormal leaves a maximized state and the minimum size is cleared, so resize can reach
        // the row's size, 1024x768 included.
        w->showNormal();
        w->setMinimumSize(0, 0);
        w->resize(size);
        // The wait lets pending resize and layout events run before anything is measured.
        QTest::qWait(50);
        const QString shots = qEnvironmentVariable("GUDARIN_SCREENSHOTS");
        QStringList faults;
        for (const MenuEntry& e : menuTable()) {
            // Only menu actions that open a card are visited.
            if (e.kind != MenuEntry::Kind::Action || e.card.isEmpty())
                continue;
            msg.clear();
            w->runMenuEntry(e.component);
            QTest::qWait(20);
            QWidget* card = w->activeCard();
            if (!card)
                continue;
            for (const QString& f : layoutFaults(card))
                faults << QStringLiteral("%1 %2x%3 %4: %5")
                              .arg(who)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(e.component, f);
            // Screenshots are saved as user_width_component.png in the directory named by
            // GUDARIN_SCREENSHOTS; unset, nothing is saved.
            if (!shots.isEmpty())
                w->grab().save(
                    QDir(shots).filePath(QStringLiteral("%1_%2_%3.png").arg(who).arg(size.width()).arg(e.component)));
        }
        // the editors behind the lists' buttons
        auto press = [this](const QString& name) {
            // A missing, disabled or hidden button is not clicked, so the screen is then measured
            // as it stands.
            auto* b = w->findChild<QAbstractButton*>(name);
            if (b && b->isEnabled() && b->isVisible())
                b->click();
            QTest::qWait(20);
        };
        // Measures whatever card is active after the preceding presses, and names its faults and
        // screenshot with the step.
        auto look = [&](const QString& step) {
            QWidget* card = w->activeCard();
            for (const QString& f : layoutFaults(card))
                faults << QStringLiteral("%1 %2x%3 %4: %5").arg(who).arg(size.width()).arg(size.height()).arg(step, f);
            if (!shots.isEmpty())
                w->grab().save(
                    QDir(shots).filePath(QStringLiteral("%1_%2_%3.png").arg(who).arg(size.width()).arg(step)));
        };
        // Only the pharmacy user opens the preparation editor; its Batal button is pressed before
        // the transaction lists.
        if (who == "farmasi") {
            w->runMenuEntry(QStringLiteral("MasterSediaan"));
            press(QStringLiteral("cData_btUbah"));
            look(QStringLiteral("cmSediaan"));
            press(QStringLiteral("cmSediaan_btBatal"));
        }
        // For each transaction list the add editor, the detail view and the line editor are
        // measured in that order; the menu entry runs again before the detail button is pressed.
        for (const char* entry : {"Pengadaan1", "Transfer1", "BO1"}) {
            msg.clear();
            w->runMenuEntry(QString::fromLatin1(entry));
            // When this user's entry does not show the transaction list card, its three editors
            // are skipped.
            if (w->activeCard()->objectName() != QStringLiteral("cTransMaster"))
                continue;
            press(QStringLiteral("cTransMaster_btTambah"));
            look(QString::fromLatin1(entry) + QStringLiteral("_tambah"));
            w->runMenuEntry(QString::fromLatin1(entry));
            press(QStringLiteral("cTransMaster_btDetail"));
            look(QString::fromLatin1(entry) + QStringLiteral("_detail"));
            press(QStringLiteral("cTransDetail_btTambah"));
            look(QString::fromLatin1(entry) + QStringLiteral("_baris"));
        }
        // a finished request: its lines beside the approvals
        if (who == "pkm") {
            w->runMenuEntry(QStringLiteral("BO1"));
            auto* list = w->findChild<StringGrid*>(QStringLiteral("sgTransMaster"));
            // A row whose column 8 holds FINISH is selected; the click signal names model row r −
            // 1, one less than the grid row just set.
            const int r = list ? findRow(list, 8, QStringLiteral("FINISH")) : -1;
            if (r > 0) {
                list->setRow(r);
                emit list->clicked(list->model()->index(r - 1, 2));
                press(QStringLiteral("cTransMaster_btDetail"));
                look(QStringLiteral("BO1_selesai"));
                // every column of the request lines is in view
                auto* lines = w->findChild<StringGrid*>(QStringLiteral("sgTransDetail"));
                // Sums the column widths: columns totalling 1100 pixels in a 980-pixel viewport
                // are reported as 1100 needed, 980 shown.
                int width = 0;
                for (int c = 0; c < lines->ColCount(); ++c)
                    width += lines->ColWidths(c);
                if (width > lines->viewport()->width())
                    faults << QStringLiteral("%1 %2: the request lines need %3 pixels, %4 shown")
                                  .arg(who)
                                  .arg(size.width())
                                  .arg(width)
                                  .arg(lines->viewport()->width());
            }
        }
        // the print panels beside an approved request and a finished transaction
        if (who == "farmasi") {
            w->runMenuEntry(QStringLiteral("ScoringBO1"));
            // The start date goes back sixty days before the list is loaded; a row whose column 6
            // holds "2" is clicked, and finding none is itself a fault.
            w->findChild<QDateEdit*>(QStringLiteral("cScoring_dtAwal"))->setDate(QDate::currentDate().addDays(-60));
            press(QStringLiteral("cScoring_btTampilData"));
            auto* list = w->findChild<StringGrid*>(QStringLiteral("cScoring_sgMaster"));
            const int r = list ? findRow(list, 6, QStringLiteral("2")) : -1;
            if (r > 0) {
                list->setRow(r);
                emit list->clicked(list->model()->index(r - 1, 2));
                QTest::qWait(20);
                look(QStringLiteral("ScoringBO1_cetak"));
            } else {
                faults << QStringLiteral("no approved request to print");
            }
        }
        // the preview window of a printed report, fitted to the screen
        if (who == "farmasi") {
            // Reports go to this preview door, which keeps each shown document in preview.shown.
            ScriptedPreview preview;
            w->context().reports->setPreviewDoor(&preview);
            w->runMenuEntry(QStringLiteral("Laporan4"));
            auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("tvBulanan"));
            // The second top-level report is chosen for last month; in January that is December,
            // combo index 11, with the year before in the year field.
            tree->setCurrentItem(tree->topLevelItem(1));
            const QDate prev = QDate::currentDate().addMonths(-1);
            w->findChild<QComboBox*>(QStringLiteral("cLaporan_cbBulan"))->setCurrentIndex(prev.month() - 1);
            w->findChild<QLineEdit*>(QStringLiteral("cLaporan_edTahun"))->setText(QString::number(prev.year()));
            press(QStringLiteral("btCetakBulanan"));
            if (preview.shown.isEmpty()) {
                faults << QStringLiteral("no report to preview");
            } else {
                reports::PreviewWindow window(preview.last(), &msg, w.get());
                window.show();
                QTest::qWait(50);
                const QRect area = window.screen()->availableGeometry();
                // frameGeometry includes the title bar and borders, so the whole window must lie
                // inside the screen's available area.
                if (!area.contains(window.frameGeometry()))
                    faults << QStringLiteral("the preview window %1,%2 %3x%4 is not inside the screen's %5x%6")
                                  .arg(window.frameGeometry().x())
                                  .arg(window.frameGeometry().y())
                                  .arg(window.frameGeometry().width())
                                  .arg(window.frameGeometry().height())
                                  .arg(area.width())
                                  .arg(area.height());
                // Width is at most 1000 and height 60 less than the row's, so both row sizes give
                // 1000x708; the window is then checked like a card.
                window.resize(std::min(size.width(), 1000), size.height() - 60);
                QTest::qWait(20);
                for (const QString& f : layoutFaults(&window))
                    faults
                        << QStringLiteral("%1 %2x%3 preview: %4").arg(who).arg(size.width()).arg(size.height()).arg(f);
                if (!shots.isEmpty())
                    window.grab().save(
                        QDir(shots).filePath(QStringLiteral("%1_%2_preview.png").arg(who).arg(size.width())));
            }
            // The door points at the local preview, which ends with this block, so it is cleared
            // first.
            w->context().reports->setPreviewDoor(nullptr);
        }
        // All faults of the row are joined into one failure message, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private slots:
    void initTestCase()
    {
        dm = std::make_unique<Tdm>(TestServer::instance().settings(), &msg);
        w = makeWindow(dm.get(), &msg);
    }

    // Four rows: each of the two users at 1366x768 and at 1024x768.
    void everyScreenFits_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QSize>("size");
        for (const char* who : {"farmasi", "pkm"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(who) + QStringLiteral(" 1366x768")))
                << who << QSize(1366, 768);
            QTest::newRow(qPrintable(QString::fromLatin1(who) + QStringLiteral(" 1024x768")))
                << who << QSize(1024, 768);
        }
    }
    void everyScreenFits()
    {
        QFETCH(QString, who);
        QFETCH(QSize, size);
        if (who == "farmasi")
            login(w.get(), kFarmasiNip, kFarmasiPass);
        else
            login(w.get(), kPkmNip, kPkmPass);
        checkAll(who, size);
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
