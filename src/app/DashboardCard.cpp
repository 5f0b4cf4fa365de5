/*
 * Shows the start card: a greeting, then the emblem and program caption before login, or stock
 * warnings for the session's unit after it. loadFigures reads summary rows into figures_ and from
 * them draws two bar charts (expired or expiring batches, empty or short stock), a pie of stock
 * value per funding source, a recall notice and, for users with the right unit kind and access
 * position, recent wrong passwords. Every line button and chart element opens openRincian, a
 * dialog listing the detail rows behind that figure. Charts come from DashboardCharts::instance();
 * when it is null, the panels keep only their text lines.
 */
#include "app/DashboardCard.h"

#include "app/AccessMask.h"
#include "app/DashboardCharts.h"

#include "shell/AppContext.h"
#include "app/Look.h"
#include "data/Formats.h"
#include "data/calls/Dashboard.h"
#include "data/calls/Jejak.h"
#include "ui/Fonts.h"
#include "ui/ListKit.h"
#include "ui/GridLoader.h"
#include "ui/StringGrid.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kMerah(0xC6, 0x28, 0x28);
const QColor kJingga(0xEF, 0x8A, 0x17);
const QColor kAbu(0x78, 0x86, 0x94);
const QColor kBiru(0x2D, 0x4E, 0x69);

// Colours of the funding-source slices, in turn.
const QList<QColor> kDanaWarna = {QColor(0x2D, 0x4E, 0x69), QColor(0x3E, 0x8E, 0x7E), QColor(0xD9, 0xA4, 0x41),
                                  QColor(0x7A, 0x5C, 0xA8), QColor(0xB5, 0x4A, 0x4A), QColor(0x5A, 0x9B, 0xD5),
                                  QColor(0x8C, 0x8C, 0x8C)};

// Counts go through Formats::grouped as doubles, so a count beyond double's exact integer range
// would lose digits.
QString batchText(qint64 n)
{
    return Formats::grouped(double(n)) + u" batch"_s;
}
QString sediaanText(qint64 n)
{
    return Formats::grouped(double(n)) + u" sediaan"_s;
}
QString rpText(const QString& v)
{
    // An empty value is shown as "Rp 0" instead of passing an empty string to the formatter.
    return u"Rp "_s + Formats::groupedWhole(v.isEmpty() ? u"0"_s : v);
}

} // namespace

// Only the widgets are built here; nothing is loaded until loadFigures runs, and the card starts
// with the emblem shown and the figures hidden.
DashboardCard::DashboardCard(AppContext& ctx, QWidget* parent) : Card(ctx, Name, parent)
{
    build();
}

void DashboardCard::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 16, 10, 10);

    cDashboard_l1 = new QLabel(this);
    cDashboard_l1->setObjectName(QStringLiteral("cDashboard_l1"));
    cDashboard_l1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cDashboard_l1->setFont(Fonts::make(QStringLiteral("Segoe UI Semibold"), 27, true));
    QPalette greetingColours = cDashboard_l1->palette();
    greetingColours.setColor(QPalette::WindowText, kBiru);
    cDashboard_l1->setPalette(greetingColours);
    layout->addWidget(cDashboard_l1);

    // Before login: the emblem and the program's name.
    emblemArea_ = new QWidget(this);
    auto* emblemColumn = new QVBoxLayout(emblemArea_);
    auto* emblem = new QLabel(emblemArea_);
    emblem->setPixmap(Look::logo(180));
    emblem->setAlignment(Qt::AlignCenter);
    // Stretches of 1 above and 2 below split the free height 1:2, which puts the emblem about a
    // third of the way down.
    emblemColumn->addStretch(1);
    emblemColumn->addWidget(emblem);
    auto* caption = new QLabel(QStringLiteral("Gudarin Persediaan Farmasi\nPemerintah Kota Kalisora"), emblemArea_);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setFont(Fonts::make(QStringLiteral("Segoe UI"), 16));
    QPalette captionColours = caption->palette();
    captionColours.setColor(QPalette::WindowText, QColor(0x5A, 0x6B, 0x7A));
    caption->setPalette(captionColours);
    emblemColumn->addWidget(caption);
    emblemColumn->addStretch(2);
    layout->addWidget(emblemArea_, 1);

    // After login: the warnings.
    figuresArea_ = new QWidget(this);
    figuresArea_->setObjectName(u"cDashboard_pnPeringatan"_s);
    auto* figuresColumn = new QVBoxLayout(figuresArea_);
    figuresColumn->setContentsMargins(0, 4, 0, 0);
    auto* bar = new QHBoxLayout;
    cDashboard_lbLingkup = new QLabel(figuresArea_);
    cDashboard_lbLingkup->setObjectName(u"cDashboard_lbLingkup"_s);
    cDashboard_lbLingkup->setFont(Fonts::make(QStringLiteral("Segoe UI"), 11, true));
    cDashboard_btReload = new QToolButton(figuresArea_);
    cDashboard_btReload->setObjectName(u"cDashboard_btReload"_s);
    cDashboard_btReload->setText(u" Muat Ulang"_s);
    cDashboard_btReload->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(cDashboard_btReload, &QToolButton::clicked, this, [this] { loadFigures(); });
    bar->addWidget(cDashboard_lbLingkup, 1);
    bar->addWidget(cDashboard_btReload);
    figuresColumn->addLayout(bar);
    // recalled batches the unit holds, above everything else
    cDashboard_lbPenarikan = new QLabel(figuresArea_);
    cDashboard_lbPenarikan->setObjectName(u"cDashboard_lbPenarikan"_s);
    cDashboard_lbPenarikan->setWordWrap(true);
    cDashboard_lbPenarikan->setStyleSheet(u"QLabel { background: #fde2e1; color: #9b1c1c; border: 1px solid #e0a3a0;"
                                          " padding: 6px; font-weight: bold; }"_s);
    cDashboard_lbPenarikan->hide();
    // Inserting at index 0 puts the recall notice above the scope-and-reload bar added just
    // before, at the very top of the figures column.
    figuresColumn->insertWidget(0, cDashboard_lbPenarikan);

    DashboardCharts* module = DashboardCharts::instance();
    // Without a chart module every view is null. chartPanel then leaves a stretch in the view's
    // place, and the drawing and clearing code skips null modules, so null views are never drawn.
    auto makeView = [this, module](const QString& name) -> QWidget* {
        if (!module)
            return nullptr;
        QWidget* view = module->newView(figuresArea_);
        view->setObjectName(name);
        view->setMinimumHeight(150);
        view->setCursor(Qt::PointingHandCursor);
        return view;
    };
    expiredView_ = makeView(u"cDashboard_chExpired"_s);
    stokView_ = makeView(u"cDashboard_chStok"_s);
    danaView_ = makeView(u"cDashboard_chDana"_s);
    auto* charts = new QHBoxLayout;
    charts->setSpacing(8);
    charts->addWidget(chartPanel(u"cDashboard_pnExpired"_s, u"Kadaluarsa"_s, expiredView_, &expiredLines_), 1);
    charts->addWidget(chartPanel(u"cDashboard_pnStok"_s, u"Ketersediaan Stok"_s, stokView_, &stokLines_), 1);
    charts->addWidget(chartPanel(u"cDashboard_pnDana"_s, u"Nilai Stok per Sumber Dana"_s, danaView_, &danaLines_), 1);
    figuresColumn->addLayout(charts, 1);
    // The central pharmacy's administrators: who is being guessed.
    cDashboard_lbTebakan = new QLabel(figuresArea_);
    cDashboard_lbTebakan->setObjectName(u"cDashboard_lbTebakan"_s);
    cDashboard_lbTebakan->setWordWrap(true);
    cDashboard_lbTebakan->setStyleSheet(u"QLabel { color: %1; }"_s.arg(kMerah.name()));
    cDashboard_lbTebakan->hide();
    figuresColumn->addWidget(cDashboard_lbTebakan);
    layout->addWidget(figuresArea_, 1);
    // Hidden until loadFigures succeeds for a session that has a unit.
    figuresArea_->hide();
}

// Reparents the view into a framed panel under a heading and creates the empty text-line layout.
// The layout is handed back through lines into the member the caller passes (expiredLines_,
// stokLines_ or danaLines_), which loadFigures later fills and clearLines empties, so build must
// run before any load.
QWidget* DashboardCard::chartPanel(const QString& name, const QString& title, QWidget* view, QVBoxLayout** lines)
{
    auto* panel = new QFrame(figuresArea_);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    auto* heading = new QLabel(title, panel);
    heading->setFont(Fonts::make(QStringLiteral("Segoe UI"), 11, true));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    if (view) {
        view->setParent(panel);
        column->addWidget(view, 1);
    } else {
        column->addStretch(1);
    }
    *lines = new QVBoxLayout;
    (*lines)->setSpacing(0);
    column->addLayout(*lines);
    return panel;
}

QPushButton* DashboardCard::lineButton(const Figure& f, const QString& text)
{
    auto* b = new QPushButton(text, figuresArea_);
    // The object name is the kelompok plus the kunci when there is one: kelompok "dana" with kunci
    // "k1" gives cDashboard_bt_dana_k1, and kelompok "expired" with no kunci gives
    // cDashboard_bt_expired.
    b->setObjectName(u"cDashboard_bt_"_s + f.kelompok + (f.kunci.isEmpty() ? QString() : u"_"_s + f.kunci));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton { text-align: left; padding: 2px 4px; color: #1F4E79; }"
                     "QPushButton:hover { text-decoration: underline; }"_s);
    b->setToolTip(u"Klik untuk melihat rinciannya"_s);
    // f is captured by value, so the button keeps its own copy after figures_ is cleared and
    // refilled.
    connect(b, &QPushButton::clicked, this, [this, f] { openRincian(f); });
    return b;
}

// For an administrator of the central pharmacy (the users menu): the
// accounts and sources with wrong passwords in the last day, one line.
void DashboardCard::loadGuesses()
{
    // The label is hidden first, so a user who does not qualify, a failed query or an empty result
    // all leave it hidden.
    cDashboard_lbTebakan->hide();
    // Needs unit kind "p" and an "x" at mask position 14. A 13-character mask, or one with any
    // other character there, skips the query.
    if (ctx.session.unit_jenis != u"p"_s || !maskAllows(ctx.session.menuakses, 14))
        return;
    const auto r = ctx.dm->open(calls::login_tebakan_tampildata(ctx.session.user_uuid));
    if (!r || r->rowCount() == 0)
        return;
    QStringList parts;
    for (int i = 0; i < r->rowCount(); ++i) {
        const QString akun = r->value(i, u"akun"_s);
        // An empty akun is shown as "(nama lain)", and " (ditolak)" is added only when ditolak is
        // exactly "1".
        parts << u"%1 dari %2: %3×, terakhir %4%5"_s.arg(
            akun.isEmpty() ? u"(nama lain)"_s : akun, r->value(i, u"sumber"_s), r->value(i, u"jumlah"_s),
            r->value(i, u"terakhir"_s), r->value(i, u"ditolak"_s) == u"1"_s ? u" (ditolak)"_s : QString());
    }
    cDashboard_lbTebakan->setText(u"Password salah dalam 24 jam terakhir – "_s + parts.join(u"; "_s));
    cDashboard_lbTebakan->show();
}

void DashboardCard::clearLines(QVBoxLayout* lines)
{
    // takeAt(0) is repeated until the layout is empty. Deleting item->widget() destroys the button
    // or label, and deleting a null pointer for an item without a widget does nothing.
    while (QLayoutItem* item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void DashboardCard::setGreeting(const QString& text)
{
    cDashboard_l1->setText(text);
}

QString DashboardCard::greeting() const
{
    return cDashboard_l1->text();
}

// Drops the figures, the text lines and the chart contents and returns to the emblem. The recall
// and password labels are left as they are but sit inside the hidden figures area.
void DashboardCard::clearFigures()
{
    figures_.clear();
    for (QVBoxLayout* l : {expiredLines_, stokLines_, danaLines_})
        clearLines(l);
    if (DashboardCharts* charts = DashboardCharts::instance())
        for (QWidget* v : {expiredView_, stokView_, danaView_})
            charts->clear(v);
    figuresArea_->hide();
    emblemArea_->show();
}

void DashboardCard::showRecalls()
{
    QStringList lines;
    // A failed query leaves lines empty, so the notice is hidden in the same way as when there are
    // no recalls.
    if (const auto r = ctx.dm->open(calls::recall_unit(ctx.session.unit_uuid)))
        for (int i = 0; i < r->rowCount(); ++i)
            lines << u"%1 batch %2: %3 di unit ini (%4)"_s.arg(r->value(i, u"sed_nama"_s), r->value(i, u"sed_batch"_s),
                                                               r->value(i, u"jumlah_stok"_s),
                                                               r->value(i, u"recall_alasan"_s));
    cDashboard_lbPenarikan->setText(u"PENARIKAN BATCH – serahkan kembali atau hapuskan:\n"_s + lines.join(u'\n'));
    cDashboard_lbPenarikan->setVisible(!lines.isEmpty());
}

bool DashboardCard::loadFigures()
{
    // With no unit (before login), the card goes back to the emblem and this counts as success.
    if (ctx.session.unit_uuid.isEmpty()) {
        clearFigures();
        return true;
    }
    auto r = ctx.dm->open(calls::dashboard_ringkasan(ctx.session.unit_uuid));
    // On a failed query nothing is cleared, so the previous figures stay on screen and the caller
    // sees false.
    if (!r)
        return false;
    clearFigures();
    QString lingkup;
    for (int i = 0; i < r->rowCount(); ++i) {
        Figure f;
        f.kelompok = r->value(i, u"kelompok"_s);
        f.kunci = r->value(i, u"kunci"_s);
        f.keterangan = r->value(i, u"keterangan"_s);
        f.jumlah = r->value(i, u"jumlah"_s).toLongLong();
        f.nilaiText = r->value(i, u"nilai"_s);
        f.nilai = f.nilaiText.toDouble();
        // Each row overwrites lingkup, so the scope shown in the bar is the one from the last row.
        lingkup = r->value(i, u"lingkup"_s);
        figures_ << f;
    }
    cDashboard_lbLingkup->setText(u"Peringatan stok – "_s + lingkup);
    showRecalls();

    // Two bars each: expired / expiring, out of stock / below optimal.
    const Figure expired = figure(u"expired"_s), akan = figure(u"akan_expired"_s);
    showBars(expiredView_, {expired, akan}, {kMerah, kJingga});
    expiredLines_->addWidget(lineButton(
        expired, u"%1: %2, %3"_s.arg(expired.keterangan, batchText(expired.jumlah), rpText(expired.nilaiText))));
    expiredLines_->addWidget(
        lineButton(akan, u"%1: %2, %3"_s.arg(akan.keterangan, batchText(akan.jumlah), rpText(akan.nilaiText))));

    const Figure kosong = figure(u"kosong"_s), kurang = figure(u"kurang"_s);
    showBars(stokView_, {kosong, kurang}, {kAbu, kJingga});
    stokLines_->addWidget(lineButton(kosong, u"%1: %2"_s.arg(kosong.keterangan, sediaanText(kosong.jumlah))));
    stokLines_->addWidget(lineButton(kurang, u"%1: %2"_s.arg(kurang.keterangan, sediaanText(kurang.jumlah))));

    showFunding();
    loadGuesses();

    // The emblem is swapped for the figures only after every part is filled, so the figures area
    // is never shown half built.
    emblemArea_->hide();
    figuresArea_->show();
    return true;
}

DashboardCard::Figure DashboardCard::figure(const QString& kelompok) const
{
    for (const Figure& f : figures_)
        if (f.kelompok == kelompok)
            return f;
    return Figure{kelompok, {}, {}, 0, 0, {}};
}

void DashboardCard::showBars(QWidget* view, const QList<Figure>& pair, const QList<QColor>& colours)
{
    DashboardCharts* charts = DashboardCharts::instance();
    if (!charts)
        return;
    // the bars' captions, short enough for the narrow window
    static const QHash<QString, QString> shortNames = {{u"expired"_s, u"Sudah lewat"_s},
                                                       {u"akan_expired"_s, u"≤ 3 bulan lagi"_s},
                                                       {u"kosong"_s, u"Kosong"_s},
                                                       {u"kurang"_s, u"Kurang"_s}};
    QList<DashboardCharts::Bar> bars;
    qint64 top = 0;
    for (int i = 0; i < pair.size(); ++i) {
        const Figure f = pair[i];
        // The caption is the short name for the four known groups, falling back to the row's own
        // description for any other group.
        bars << DashboardCharts::Bar{shortNames.value(f.kelompok, f.keterangan), f.keterangan, double(f.jumlah),
                                     colours[i], [this, f] { openRincian(f); }};
        top = std::max(top, f.jumlah);
    }
    // The axis top is at least 4, otherwise 15% above the tallest bar. For example, a top of 20
    // gives 23, and a top of 3 gives 4, so small counts still get a scale and the tallest bar
    // never reaches the edge.
    charts->showBars(view, bars, top < 4 ? 4 : double(top) * 1.15, Fonts::make(QStringLiteral("Segoe UI"), 8));
}

void DashboardCard::showFunding()
{
    // Funding sources: a pie of the stock value.
    QList<DashboardCharts::Slice> slices;
    // The total of all "dana" values is summed first, so each slice's percentage is known when its
    // label is made.
    double total = 0;
    for (const Figure& f : std::as_const(figures_))
        if (f.kelompok == u"dana")
            total += f.nilai;
    for (const Figure& f : std::as_const(figures_)) {
        if (f.kelompok != u"dana")
            continue;
        // The seven colours repeat in turn, so the eighth source (index 7) gets the first colour
        // again.
        const QColor colour = kDanaWarna[slices.size() % kDanaWarna.size()];
        // For example, values of 300 and 100 give 75.0 % and 25.0 %. When the total is zero or
        // negative, every share is 0.
        const double share = total > 0 ? 100.0 * f.nilai / total : 0;
        // A negative value still counts in the total but gives a slice of size 0. The flag passed
        // is true only for shares of at least 4 percent.
        slices << DashboardCharts::Slice{Formats::grouped(share, 1) + u" %"_s, f.nilai > 0 ? f.nilai : 0, colour,
                                         share >= 4, [this, f] { openRincian(f); }};
        auto* b = lineButton(f, u"■ %1: %2"_s.arg(f.keterangan, rpText(f.nilaiText)));
        // The rule is appended after lineButton's own rule, so it overrides that colour and the
        // line's text matches its slice.
        b->setStyleSheet(b->styleSheet() + u"QPushButton { color: %1; }"_s.arg(colour.name()));
        danaLines_->addWidget(b);
    }
    // With no "dana" rows, a "Tidak ada stok." label takes the place of the lines, and the pie is
    // drawn with no slices.
    if (slices.isEmpty()) {
        auto* none = new QLabel(u"Tidak ada stok."_s, figuresArea_);
        none->setAlignment(Qt::AlignHCenter);
        danaLines_->addWidget(none);
    }
    if (DashboardCharts* charts = DashboardCharts::instance())
        charts->showPie(danaView_, slices);
}

// The dialog belongs to the top-level window and is deleted when it closes. Callers from buttons
// and charts ignore the returned pointer.
QWidget* DashboardCard::openRincian(const Figure& f)
{
    auto* dlg = new QDialog(window());
    dlg->setObjectName(u"dlgDashboardRincian"_s);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(u"Rincian – "_s + f.keterangan);
    dlg->resize(760, 460);
    auto* column = new QVBoxLayout(dlg);
    // section(" – ", 1) drops the "Peringatan stok" prefix and keeps everything after the first
    // separator, including any further " – " inside the scope.
    auto* heading = new QLabel(f.keterangan + u" – "_s + cDashboard_lbLingkup->text().section(u" – "_s, 1), dlg);
    heading->setFont(Fonts::make(QStringLiteral("Segoe UI"), 11, true));
    auto* counter = new QLabel(dlg);
    counter->setObjectName(u"dlgDashboardRincian_lbJumlah"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(counter);
    column->addLayout(top);
    StringGrid* grid = ListKit::listGrid(dlg, u"sgDashboardRincian"_s);
    column->addWidget(grid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dlg);
    buttons->button(QDialogButtonBox::Close)->setText(u"Tutup"_s);
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    column->addWidget(buttons);

    // Funding-source figures are neither per batch nor per sediaan, so they get no monitoring
    // button and only the number, name, stock and value columns.
    const bool perBatch = f.kelompok == u"expired" || f.kelompok == u"akan_expired";
    const bool perSediaan = f.kelompok == u"kosong" || f.kelompok == u"kurang";
    // the monitoring screen the warning comes from, one click further
    if (perBatch || perSediaan) {
        auto* open = buttons->addButton(perBatch ? u"Buka Monitoring Kadaluarsa"_s : u"Buka Monitoring Stok"_s,
                                        QDialogButtonBox::ActionRole);
        open->setObjectName(u"dlgDashboardRincian_btMonitoring"_s);
        const QString entry = perBatch ? u"SediaanKadaluarsa1"_s : u"Stok1"_s;
        connect(open, &QPushButton::clicked, dlg, [this, dlg, entry] {
            // The dialog is closed before the menu entry runs, so the opened screen is not covered
            // by this dialog.
            dlg->close();
            ctx.nav->runMenuEntry(entry);
        });
    }
    QList<GridColumn> cols = {GridColumn::number(), GridColumn::data(u"Nama Sediaan"_s, u"sed_nama"_s, 260)};
    if (perBatch)
        cols << GridColumn::data(u"Unit"_s, u"unit_nama"_s, 150) << GridColumn::data(u"Batch"_s, u"sed_batch"_s, 90)
             << GridColumn::data(u"Kadaluarsa"_s, u"sed_ed"_s, 90)
             << GridColumn::data(u"Sumber Dana"_s, u"dana_nama"_s, 120);
    // Stock is always shown; a stock-level figure then adds the optimal stock, and every other
    // figure adds the value.
    cols << GridColumn::data(u"Stok"_s, u"jumlah_stok"_s, 70);
    if (perSediaan)
        cols << GridColumn::data(u"Stok Optimal"_s, u"stok_optimal"_s, 90);
    else
        cols << GridColumn::data(u"Nilai (Rp)"_s, u"nilai"_s, 110);
    auto r = ctx.dm->open(calls::dashboard_rincian(ctx.session.unit_uuid, f.kelompok, f.kunci));
    // If the detail query fails, the dialog is deleted before it is ever shown, and null is
    // returned.
    if (!r) {
        delete dlg;
        return nullptr;
    }
    // numbers grouped the Indonesian way
    ResultSet shown;
    // The rows are copied with the same column names, and only the stok, stok_optimal and nilai
    // cells are passed through Formats::groupedWhole; all other cells are kept as they are.
    shown.setColumns(r->columnNames());
    for (int i = 0; i < r->rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r->columnCount(); ++c) {
            const QString& name = r->columnNames()[c];
            const QString v = r->value(i, c);
            cells << ((name == u"jumlah_stok" || name == u"stok_optimal" || name == u"nilai") ? Formats::groupedWhole(v)
                                                                                              : v);
        }
        shown.appendRow(cells);
    }
    // The grid and the row counter label are filled from the copied, formatted rows, using the
    // columns chosen above.
    loadGridFromResult(gridEnv(ctx), grid, counter, std::make_shared<const ResultSet>(std::move(shown)), cols);
    dlg->show();
    return dlg;
}
