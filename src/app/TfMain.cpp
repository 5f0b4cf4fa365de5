#include "app/TfMain.h"

#include "shell/Card.h"
#include "app/DashboardCard.h"
#include "app/LoginCard.h"
#include "app/Scaling.h"
#include "app/TfAbout.h"
#include "app/UpdateCheck.h"
#include "data/ServerProbe.h"
#include "reports/Preview.h"
#include "reports/Reports.h"
#include "data/Tdm.h"
#include "data/calls/Session.h"
#include "ui/CardPanel.h"
#include "ui/Fonts.h"
#include "ui/StringGrid.h"
#include "base/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A panel of the status bar: its given width where the window has room; on
// a narrow screen the panels give up width evenly instead of running off the
// window's edge, the last (always empty) panel first.
class StatusPanel : public QLabel {
public:
    StatusPanel(int width, QWidget* parent) : QLabel(parent), width_(width)
    {
        setAlignment(Qt::AlignCenter);
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setMargin(0);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setMaximumWidth(width);
    }
    QSize sizeHint() const override { return {width_, 20}; }
    QSize minimumSizeHint() const override { return {24, 20}; }

private:
    int width_;
};

} // namespace

TfMain::TfMain(Tdm* dm, Messages* messages, QWidget* parent) : QMainWindow(parent)
{
    Fonts::installSubstitutions();
    ctx_.dm = dm;
    ctx_.messages = messages;
    ctx_.nav = this;
    preview_ = std::make_unique<reports::DialogPreview>(messages, this);
    reports_ = std::make_unique<reports::Reports>(messages, &ctx_.doc, preview_.get());
    ctx_.reports = reports_.get();

    setObjectName(QStringLiteral("fMain"));
    setFont(Fonts::make(QStringLiteral("Segoe UI"), 13));
    setMinimumSize(800, 600);
    resize(1121, 582 + 44 + 20 + 24);

    menus_ = std::make_unique<MainMenu>(this, [this](const QString& c) { runMenuEntry(c); });
    menuHolder_ = new QStackedWidget(this);
    menuHolder_->addWidget(menus_->mmLogout());
    setMenuWidget(menuHolder_);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pHeader = buildHeader(central);
    column->addWidget(pHeader);

    cp = new CardPanel(central);
    cp->setObjectName(QStringLiteral("cp"));
    cp->setBorderWidth(5);
    column->addWidget(cp, 1);
    setCentralWidget(central);

    column->addWidget(buildStatusBar(central));

    // The menu table names cards by text: a name that no factory builds is
    // a programming error that must not reach a user as an empty screen.
    const QStringList problems = menuTableProblems(menuTable(), registeredCardNames());
    if (!problems.isEmpty())
        qFatal("menu table: %s", qPrintable(problems.join(QStringLiteral("; "))));
    // The dashboard (and its charts) is built when it is first shown, after
    // a login: the login card, shown first, does not wait for it.
    cLogin = Navigator::card<LoginCard>();
    cLogin->onLoggedIn = [this] {
        Sukses_login();
        dashboard()->setGreeting(QStringLiteral("Selamat datang ") + ctx_.session.user_nama);
        dashboard()->loadFigures();
    };

    updateCheck_ = std::make_unique<UpdateCheck>(ctx_);
    updateCheck_->quit = [this] { quitApplication(); };
    // Queued, so that it also ends a program whose event loop has not started yet.
    quitApplication = [this] {
        hide();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };

    connect(dm, &Tdm::serverConnected, this, [this] {
        setStatusPanel(0, QStringLiteral("Connected on server : ") + ctx_.dm->currentHost());
        setStatusPanel(4, QStringLiteral("Database : ") + ctx_.dm->settings().database);
    });
    qApp->installEventFilter(this);

    FormCreate();
}

// The header bar: the title of the card shown, on a grey gradient.
QLabel* TfMain::buildHeader(QWidget* central)
{
    auto* pHeader = new QLabel(central);
    pHeader->setObjectName(QStringLiteral("pHeader"));
    pHeader->setFixedHeight(44);
    pHeader->setAlignment(Qt::AlignCenter);
    pHeader->setFont(Fonts::make(QStringLiteral("Arial"), 16, true));
    // grey to medium grey, left to right
    QLinearGradient headerGradient(0, 0, 1, 0);
    headerGradient.setCoordinateMode(QGradient::ObjectMode);
    headerGradient.setColorAt(0, QColor(0xD9, 0xDE, 0xE3));
    headerGradient.setColorAt(1, QColor(0xA9, 0xB3, 0xBD));
    QPalette headerColours = pHeader->palette();
    headerColours.setBrush(QPalette::Window, headerGradient);
    headerColours.setColor(QPalette::WindowText, Qt::black);
    pHeader->setPalette(headerColours);
    pHeader->setAutoFillBackground(true);
    pHeader->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pHeader->setLineWidth(1);
    return pHeader;
}

QWidget* TfMain::buildStatusBar(QWidget* central)
{
    // The status bar: six panels in a 20-pixel band under the cards. A plain
    // row rather than QStatusBar, which keeps 3 pixels above its widgets and
    // so would cut the panels' lower frames and the text's descenders.
    auto* sb1 = new QWidget(central);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setFixedHeight(20);
    auto* panels = new QHBoxLayout(sb1);
    panels->setContentsMargins(2, 0, 2, 0);
    panels->setSpacing(2);
    const int widths[] = {250, 200, 200, 200, 200, 200};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new StatusPanel(widths[i], sb1);
        panel->setObjectName(QStringLiteral("sb1_panel%1").arg(i));
        // The last panel takes only the room the others leave.
        if (i == 5)
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        panels->addWidget(panel, i == 5 ? 1 : 0);
        sb1Panels_ << panel;
    }
    panels->setAlignment(Qt::AlignLeft);
    return sb1;
}

TfMain::~TfMain()
{
    qApp->removeEventFilter(this);
}

Card* TfMain::card(const QString& name)
{
    if (Card* built = cards_.value(name))
        return built;
    CardFactory make = factoryOverrides_.value(name);
    if (!make)
        make = findCardFactory(name);
    if (!make) {
        qCritical("TfMain: no card is registered as \"%s\"", qPrintable(name));
        return nullptr;
    }
    Card* c = make(ctx_, cp);
    if (c->objectName() != name)
        qFatal("TfMain: the card registered as \"%s\" calls itself \"%s\"", qPrintable(name),
               qPrintable(c->objectName()));
    cards_.insert(name, c);
    cp->addCard(c);
    return c;
}

DashboardCard* TfMain::dashboard()
{
    return Navigator::card<DashboardCard>();
}

Card* TfMain::showCard(const QString& name)
{
    Card* c = card(name);
    if (c)
        showCard(static_cast<QWidget*>(c));
    else
        ctx_.messages->error(QStringLiteral("Layar \"%1\" tidak dikenal.").arg(name));
    return c;
}

void TfMain::replaceCardFactory(const QString& name, CardFactory make)
{
    if (cards_.contains(name))
        qFatal("TfMain: card \"%s\" is already built", qPrintable(name));
    factoryOverrides_.insert(name, std::move(make));
}

void TfMain::FormCreate()
{
    setStatusPanel(3, QStringLiteral("Versi : ") + ctx_.app_version.left(1) + QLatin1Char('.')
                          + ctx_.app_version.mid(1, 2) + QStringLiteral("   "));
    setWindowTitle(ctx_.AppNickName + QStringLiteral(" - ") + ctx_.AppName);
    setHeader(QStringLiteral("DASHBOARD"));
    ctx_.sx = GetScreenScaling();
    ctx_.GridRowHeight = Scaling::rowHeightAtStart(ctx_.sx);
    setStatusPanel(2, Scaling::statusText(ctx_.sx));
    ctx_.GridFontSize = 10;
}

double TfMain::GetScreenScaling() const
{
    double dpi = dpiOverride_;
    if (dpi <= 0) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        dpi = s ? s->logicalDotsPerInchX() * s->devicePixelRatio() : 96.0;
    }
    return Scaling::fromDpi(dpi);
}

void TfMain::FormAfterMonitorDpiChanged()
{
    ctx_.sx = GetScreenScaling();
    ctx_.GridRowHeight = Scaling::rowHeightAfterDpiChange(ctx_.sx);
    setStatusPanel(2, Scaling::statusText(ctx_.sx));
}

void TfMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (showHandled_)
        return;
    showHandled_ = true;
    if (QWindow* w = windowHandle()) {
        auto watchScreen = [this](QScreen* s) {
            disconnect(dpiWatch_);
            if (s)
                dpiWatch_ =
                    connect(s, &QScreen::logicalDotsPerInchChanged, this, [this] { FormAfterMonitorDpiChanged(); });
        };
        watchScreen(w->screen());
        connect(w, &QWindow::screenChanged, this, [this, watchScreen](QScreen* s) {
            watchScreen(s);
            FormAfterMonitorDpiChanged();
        });
    }
    // Maximise and show the login card before the first paint. The server is
    // asked once the window has painted (or after a second, should it never
    // paint), without blocking, so the window paints at once even when its
    // address does not answer; the update check follows when it answers.
    FormShow();
    QTimer::singleShot(1000, this, [this] { queueServerProbe(); });
}

void TfMain::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    queueServerProbe();
}

void TfMain::queueServerProbe()
{
    if (probeQueued_ || !showHandled_)
        return;
    probeQueued_ = true;
    QMetaObject::invokeMethod(this, &TfMain::probeServer, Qt::QueuedConnection);
}

void TfMain::probeServer()
{
    auto* probe = new ServerProbe(ctx_.dm->settings(), this);
    connect(probe, &ServerProbe::finished, this, [this, probe](bool reachable, const QString& why) {
        probe->deleteLater();
        if (reachable)
            updateCheck_->cekUpdate();
        else
            ctx_.messages->warning(
                QStringLiteral("Gagal terhubung ke Sistem !\r\rServer database %1:%2 tidak dapat dihubungi:\r%3\r\r"
                               "Aplikasi tetap dibuka; login dapat dicoba lagi setelah server aktif.")
                    .arg(ctx_.dm->settings().server)
                    .arg(ctx_.dm->settings().port)
                    .arg(why));
        formShown_ = true;
    });
    probe->start();
}

void TfMain::FormShow()
{
    // Without a window manager a maximise request does nothing; the window
    // then takes the screen's free area itself.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    Login1Click();
}

void TfMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The minimum size keeps the window at 800 by 600 at least.
    cLogin->centreBox();
}

bool TfMain::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees key events before the focused control does; the
    // function keys go to the card shown, once per press.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (w && w->window() == this && k >= Qt::Key_F1 && k <= Qt::Key_F12 && !key->isAutoRepeat()) {
            if (type == QEvent::KeyPress) {
                fKeyArmed_ = k;
            } else if (fKeyArmed_ == k) {
                fKeyArmed_ = 0;
                if (auto* shown = qobject_cast<Card*>(activeCard()))
                    shown->functionKey(k);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfMain::setHeader(const QString& title)
{
    pHeader->setText(title);
}

QString TfMain::headerText() const
{
    return pHeader->text();
}

void TfMain::showCard(QWidget* card)
{
    cp->setCurrentCard(card);
}

QWidget* TfMain::activeCard() const
{
    return cp->currentCard();
}

void TfMain::showDashboard()
{
    showCard(dashboard());
}

void TfMain::setStatusPanel(int panel, const QString& text)
{
    if (panel >= 0 && panel < sb1Panels_.size())
        sb1Panels_[panel]->setText(text);
}

QString TfMain::statusText(int panel) const
{
    return panel >= 0 && panel < sb1Panels_.size() ? sb1Panels_[panel]->text() : QString();
}

QMenuBar* TfMain::currentMenu() const
{
    return qobject_cast<QMenuBar*>(menuHolder_->currentWidget());
}

void TfMain::useMenu(QMenuBar* menu)
{
    if (menuHolder_->indexOf(menu) < 0)
        menuHolder_->addWidget(menu);
    menuHolder_->setCurrentWidget(menu);
}

void TfMain::Login1Click()
{
    cLogin->reset();
    if (cards_.contains(QStringView(DashboardCard::Name).toString()))
        dashboard()->clearFigures();
    setHeader(QString());
    useMenu(menus_->mmLogout());
    showCard(cLogin);
    cLogin->focusUsername();
}

void TfMain::Sukses_login()
{
    useMenu(menus_->mmLogin());
    showCard(dashboard());
    ctx_.session.menuakses.clear();
    if (const auto rs = ctx_.dm->open(calls::akses_cek2(ctx_.session.user_uuid)))
        ctx_.session.menuakses = rs->value(0, QStringLiteral("akses"));
    menus_->applyMask(ctx_.session.menuakses);
    showCard(dashboard());
}

void TfMain::TentangAplikasi1Click()
{
    TfAbout about(this);
    about.setWindowTitle(QString());
    about.lNickName->setText(ctx_.AppNickName);
    about.lName->setText(ctx_.AppName);
    if (const QScreen* s = screen())
        about.move(s->geometry().center() - about.rect().center());
    about.exec();
}

void TfMain::CekUpdate1Click()
{
    updateCheck_->CekUpdate1Click();
}

void TfMain::askClose()
{
    if (ctx_.messages->confirm(QStringLiteral("Tutup Aplikasi?")))
        quitApplication();
}

void TfMain::TutupAplikasi1Click()
{
    askClose();
}

void TfMain::Application2Click()
{
    askClose();
}

void TfMain::runMenuEntry(const QString& component)
{
    // Entries of the shell itself; every other entry opens its card.
    static const QHash<QString, void (TfMain::*)()> own = {
        {QStringLiteral("Application2"), &TfMain::Application2Click},
        {QStringLiteral("TutupAplikasi1"), &TfMain::TutupAplikasi1Click},
        {QStringLiteral("CekUpdate1"), &TfMain::CekUpdate1Click},
        {QStringLiteral("TentangAplikasi1"), &TfMain::TentangAplikasi1Click},
        {QStringLiteral("Login1"), &TfMain::Login1Click},
    };
    if (const auto handler = own.value(component)) {
        (this->*handler)();
        return;
    }
    if (const MenuEntry* e = menus_->entry(component))
        openGuarded(*e);
    else
        qCritical("TfMain: no menu entry \"%s\"", qPrintable(component));
}

void TfMain::openGuarded(const MenuEntry& entry)
{
    const QString& kind = ctx_.session.unit_jenis;
    if (entry.guard == MenuGuard::HealthCentreOnly && kind != QLatin1String("i")) {
        ctx_.messages->information(QStringLiteral("Menu ini hanya untuk unit Puskesmas/KPM saja !"));
        return;
    }
    if (entry.guard == MenuGuard::CentralPharmacyOnly && kind != QLatin1String("p")) {
        ctx_.messages->information(QStringLiteral("Menu Alokasi hanya untuk unit Instalasi Farmasi pusat saja !"));
        return;
    }
    if (entry.card.isEmpty())
        return;
    if (Card* c = card(entry.card)) {
        // A screen opened from the menu starts its lists at their first row;
        // reloads within it keep the row the user is on.
        for (StringGrid* g : c->findChildren<StringGrid*>())
            g->setKeyFields({});
        c->enter(entry);
    }
}
