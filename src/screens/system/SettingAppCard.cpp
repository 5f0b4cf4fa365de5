/*
 * Holds the settings for grid row height and grid font size, as two sliders that write straight
 * into ctx.GridRowHeight and ctx.GridFontSize. Each change redraws a small sample grid as a
 * preview. The widgets are built on the first open, not in the constructor. open builds them if
 * needed, selects the tab and loads the current values into the sliders. A font change sets the
 * sample's font and then redraws it through the row height handler.
 */
#include "screens/system/SettingAppCard.h"

#include "shell/AppContext.h"
#include "shell/MenuTable.h"
#include "ui/StringGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tabs at least `width` pixels wide.
class TabBarOfWidth : public QTabBar {
public:
    // width_ is a floor for each tab's width, not a fixed width.
    TabBarOfWidth(int width, QWidget* parent) : QTabBar(parent), width_(width) {}

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        // With a width of 120, a hint 90 pixels wide becomes 120, while one 150 wide stays 150.
        s.setWidth(qMax(s.width(), width_));
        return s;
    }

private:
    int width_;
};

class TabsOfWidth : public QTabWidget {
public:
    // The custom bar is installed in the constructor, before any tab is added, because QTabWidget
    // expects its bar to be replaced before tabs exist.
    TabsOfWidth(int width, QWidget* parent) : QTabWidget(parent) { setTabBar(new TabBarOfWidth(width, this)); }
};

} // namespace

// Nothing is built here. build() runs on the first open().
SettingAppCard::SettingAppCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent) {}

void SettingAppCard::build()
{
    // The tab widget is non-null only after a build, so later calls return at once and no widget
    // is made twice.
    if (pgSettingAplikasi)
        return;

    pgSettingAplikasi = new TabsOfWidth(120, this);
    pgSettingAplikasi->setObjectName(QStringLiteral("pgSettingAplikasi"));
    tabTampilan = new QWidget(pgSettingAplikasi);
    tabTampilan->setObjectName(QStringLiteral("tabTampilan"));
    pgSettingAplikasi->addTab(tabTampilan, QStringLiteral("Tampilan Grid"));

    QGridLayout* grid = buildSliders();

    auto* note = new QLabel(
        QStringLiteral("* Atur ketinggian grid dan ukuran font di semua form, data otomatis tersimpan"), tabTampilan);
    QPalette noteColours = note->palette();
    noteColours.setColor(QPalette::WindowText, QColor(0x5A, 0x6B, 0x7A));
    note->setPalette(noteColours);
    QFont noteFont = note->font();
    noteFont.setItalic(true);
    note->setFont(noteFont);

    auto* preview = new QGroupBox(QStringLiteral("[ Preview ]"), tabTampilan);
    sgSample = new StringGrid(preview);
    sgSample->setObjectName(QStringLiteral("sgSample"));
    sgSample->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgSample->horizontalHeader()->setSectionsMovable(false);
    sgSample->setMinimumHeight(220);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(sgSample);

    auto* page = new QVBoxLayout(tabTampilan);
    page->setContentsMargins(16, 16, 16, 16);
    page->addLayout(grid);
    page->addWidget(note);
    page->addSpacing(8);
    page->addWidget(preview, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pgSettingAplikasi);

    // These connections need the sliders, so they come after buildSliders.
    connect(tbGridRowHeight, &QSlider::valueChanged, this, [this] { tbGridRowHeightChange(); });
    connect(tbGridFontSize, &QSlider::valueChanged, this, [this] { tbGridFontSizeChange(); });
}

// The two sliders with their captions and the values they show.
QGridLayout* SettingAppCard::buildSliders()
{
    // A step and page of one, with a tick for each value, so every slider position is a whole
    // value.
    auto makeSlider = [this](const QString& name, int min, int max) {
        auto* s = new QSlider(Qt::Horizontal, tabTampilan);
        s->setObjectName(name);
        s->setRange(min, max);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(1);
        s->setFixedWidth(360);
        return s;
    };
    // Row heights range from 16 to 48 px and font sizes from 8 to 18. The label texts are only
    // placeholders until open sets the values.
    tbGridRowHeight = makeSlider(QStringLiteral("tbGridRowHeight"), 16, 48);
    lbGridRowHeight = new QLabel(QStringLiteral("20px"), tabTampilan);
    lbGridRowHeight->setObjectName(QStringLiteral("lbGridRowHeight"));
    tbGridFontSize = makeSlider(QStringLiteral("tbGridFontSize"), 8, 18);
    lbGridFontSize = new QLabel(QStringLiteral("8"), tabTampilan);
    lbGridFontSize->setObjectName(QStringLiteral("lbGridFontSize"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Ketinggian baris pada data grid"), tabTampilan), 0, 0);
    grid->addWidget(tbGridRowHeight, 0, 1);
    grid->addWidget(lbGridRowHeight, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ukuran Font"), tabTampilan), 1, 0);
    grid->addWidget(tbGridFontSize, 1, 1);
    grid->addWidget(lbGridFontSize, 1, 2);
    grid->setColumnStretch(3, 1);
    return grid;
}

void SettingAppCard::enter(const MenuEntry& entry)
{
    ctx.nav->setHeader(entry.title);
    // open runs before showCard, so the card appears with the stored values already loaded.
    open();
    ctx.nav->showCard(this);
}

void SettingAppCard::open()
{
    build();
    pgSettingAplikasi->setCurrentWidget(tabTampilan);
    {
        // The blocker stops setValue from firing the handler. The handler is then called once
        // below, so the preview is drawn even when the value did not change. A stored value
        // outside 16–48 is clamped by the slider and written back to ctx.
        const QSignalBlocker quiet(tbGridRowHeight);
        tbGridRowHeight->setValue(ctx.GridRowHeight);
    }
    tbGridRowHeightChange();
    // This is not blocked, so it runs tbGridFontSizeChange only when the value differs from the
    // slider's current one.
    tbGridFontSize->setValue(ctx.GridFontSize);
}

void SettingAppCard::tbGridRowHeightChange()
{
    // The context value is the one other grids read, so it changes with every slider step.
    ctx.GridRowHeight = tbGridRowHeight->value();
    lbGridRowHeight->setText(QString::number(ctx.GridRowHeight) + QStringLiteral("px"));

    // The whole sample is rebuilt each time: 4 columns and 4 rows, with one fixed header row and
    // one fixed column.
    sgSample->setColCount(4);
    sgSample->setRowCount(4);
    sgSample->setFixedCols(1);
    sgSample->setFixedRows(1);
    const int widths[] = {30, 250, 150, 150};
    for (int c = 0; c < 4; ++c)
        sgSample->setColWidths(c, widths[c]);
    // The header row stays 28 px, and only rows 1 to 3 follow the slider.
    sgSample->setRowHeights(0, 28);
    // setCells takes the column first, then the row.
    sgSample->setCells(0, 0, QStringLiteral("No."));
    sgSample->setCells(1, 0, QStringLiteral("Nama Barang"));
    sgSample->setCells(2, 0, QStringLiteral("Alamat"));
    sgSample->setCells(3, 0, QStringLiteral("Telephone"));
    for (int r = 1; r <= 3; ++r) {
        sgSample->setRowHeights(r, tbGridRowHeight->value());
        sgSample->setCells(0, r, QString::number(r));
        for (int c = 1; c <= 3; ++c)
            sgSample->setCells(c, r, QStringLiteral("Sample Data"));
    }
}

void SettingAppCard::tbGridFontSizeChange()
{
    ctx.GridFontSize = tbGridFontSize->value();
    // The font is applied before the redraw, so the rebuilt rows use the new size.
    sgSample->setFontSize(ctx.GridFontSize);
    lbGridFontSize->setText(QString::number(ctx.GridFontSize));
    tbGridRowHeightChange();
}
