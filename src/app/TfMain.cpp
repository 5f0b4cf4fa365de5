#include "app/TfMain.h"

#include "app/DashboardCard.h"
#include "app/LoginCard.h"
#include "app/Scaling.h"
#include "app/SettingAppCard.h"
#include "app/TfAbout.h"
#include "app/UbahPasswordCard.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "ui/CardPanel.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Every card of the card panel, in the order of the card list. Cards that a
// screen class builds replace their placeholder in buildCards().
const char* const kCardNames[] = {
    "cDashboard", "cLogin", "cUbahPassword", "cSettingApp", "cData", "cmSediaan", "cmZat", "cUnit",
    "cmUnit", "cmSubUnit", "cmUser", "cmRole", "cmJenis", "cmSumberDana", "cmPBF", "cmPrincipal",
    "cmSpecimen", "cTransMaster", "cmTransMaster", "cTransDetail", "cmTransDetail",
    "cmTransDetail_Transfer", "cmTransDetail_BonObat", "cPemakaian", "cmPemakaian", "cLPLPO", "cmLPLPO",
    "cLPLPO_detail", "cmLPLPO_detail", "cScoringLPLPO", "cScoringLPLPO_detail", "cmPersetujuanScoring",
    "cScoringPermintaan", "cmPersetujuanVaksin", "cStokOpname", "cMonitoring_Stok", "cMonitoring_Expired",
    "cMonitoring_SediaanMasuk", "cLaporan", "cRKO",
};

} // namespace

TfMain::TfMain(Tdm* dm, Messages* messages, QWidget* parent) : QMainWindow(parent)
{
    Fonts::installSubstitutions();
    ctx_.dm = dm;
    ctx_.messages = messages;
    ctx_.nav = this;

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

    pHeader = new QLabel(central);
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
    column->addWidget(pHeader);

    cp = new CardPanel(central);
    cp->setObjectName(QStringLiteral("cp"));
    cp->setBorderWidth(5);
    column->addWidget(cp, 1);
    setCentralWidget(central);

    auto* sb1 = new QStatusBar(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setFixedHeight(20);
    sb1->setSizeGripEnabled(false);
    const int widths[] = {250, 200, 200, 200, 200, 200};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(sb1);
        panel->setObjectName(QStringLiteral("sb1_panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFixedWidth(widths[i]);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        sb1->addWidget(panel);
        sb1Panels_ << panel;
    }
    setStatusBar(sb1);

    buildCards();

    updateCheck_ = std::make_unique<UpdateCheck>(ctx_);
    updateCheck_->quit = [this] { quitApplication(); };
    // Queued, so that it also ends a program whose event loop has not started yet.
    quitApplication = [this] {
        hide();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                  Qt::QueuedConnection);
    };

    connect(dm, &Tdm::serverConnected, this, [this] {
        setStatusPanel(0, QStringLiteral("Connected on server : ") + ctx_.dm->settings().server);
        setStatusPanel(4, QStringLiteral("Database : ") + ctx_.dm->settings().database);
    });
    qApp->installEventFilter(this);

    FormCreate();
}

TfMain::~TfMain()
{
    qApp->removeEventFilter(this);
}

void TfMain::buildCards()
{
    cDashboard = new DashboardCard(cp);
    cLogin = new LoginCard(ctx_, cp);
    cLogin->onLoggedIn = [this] {
        Sukses_login();
        cDashboard->setGreeting(QStringLiteral("Selamat datang ") + ctx_.session.user_nama);
    };
    cUbahPassword = new UbahPasswordCard(ctx_, cp);
    cSettingApp = new SettingAppCard(ctx_, cp);

    for (const char* name : kCardNames) {
        const QString n = QLatin1String(name);
        QWidget* card = cp->findChild<QWidget*>(n, Qt::FindDirectChildrenOnly);
        if (!card) {
            card = new QWidget(cp);
            card->setObjectName(n);
        }
        cards_.insert(n, card);
        cp->addCard(card);
    }
}

void TfMain::FormCreate()
{
    setStatusPanel(3, QStringLiteral("Versi : ") + ctx_.app_version.left(1) + QLatin1Char('.')
                          + ctx_.app_version.mid(1, 2) + QStringLiteral("   "));
    setWindowTitle(ctx_.AppNickName + QStringLiteral(" - ") + ctx_.AppName);
    setHeader(QStringLiteral("DASHBOARD"));
    showCard(cDashboard);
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
                dpiWatch_ = connect(s, &QScreen::logicalDotsPerInchChanged, this,
                                    [this] { FormAfterMonitorDpiChanged(); });
        };
        watchScreen(w->screen());
        connect(w, &QWindow::screenChanged, this, [this, watchScreen](QScreen* s) {
            watchScreen(s);
            FormAfterMonitorDpiChanged();
        });
    }
    // Maximise and show the login card before the first paint; the update
    // check talks to the server once the window is on screen.
    FormShow();
    QMetaObject::invokeMethod(this, [this] {
        updateCheck_->cekUpdate();
        formShown_ = true;
    }, Qt::QueuedConnection);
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
    // The window sees key releases before the focused control does.
    if (event->type() == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && activeCard() == cards_.value(QStringLiteral("cData"))) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7) && onMasterDataKey
                && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                onMasterDataKey(key);
                return false;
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
    showCard(cDashboard);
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
    setHeader(QString());
    useMenu(menus_->mmLogout());
    showCard(cLogin);
    cLogin->focusUsername();
}

void TfMain::Sukses_login()
{
    useMenu(menus_->mmLogin());
    showCard(cDashboard);
    ctx_.session.menuakses.clear();
    if (const auto rs = ctx_.dm->open(QStringLiteral("CALL `akses_cek2`(:var_user) "),
                                      {{QStringLiteral("var_user"), ctx_.session.user_uuid}}, {},
                                      {QStringLiteral("akses")}))
        ctx_.session.menuakses = rs->value(0, QStringLiteral("akses"));
    menus_->applyMask(ctx_.session.menuakses);
    showCard(cDashboard);
}

void TfMain::Dashboard1Click()
{
    setHeader(QStringLiteral("DASHBOARD"));
    showCard(cDashboard);
}

void TfMain::UbahPassword1Click()
{
    setHeader(QStringLiteral("UBAH PASSWORD"));
    showCard(cUbahPassword);
    cUbahPassword->focusOld();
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

void TfMain::SettingAplikasi1Click()
{
    setHeader(QStringLiteral("PENGATURAN APLIKASI"));
    cSettingApp->open();
    showCard(cSettingApp);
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

void TfMain::registerEntry(const QString& component, std::function<void()> open)
{
    entryHooks_.insert(component, std::move(open));
}

void TfMain::runMenuEntry(const QString& component)
{
    static const QHash<QString, void (TfMain::*)()> own = {
        {QStringLiteral("Application2"), &TfMain::Application2Click},
        {QStringLiteral("TutupAplikasi1"), &TfMain::TutupAplikasi1Click},
        {QStringLiteral("CekUpdate1"), &TfMain::CekUpdate1Click},
        {QStringLiteral("UbahPassword1"), &TfMain::UbahPassword1Click},
        {QStringLiteral("TentangAplikasi1"), &TfMain::TentangAplikasi1Click},
        {QStringLiteral("Login1"), &TfMain::Login1Click},
        {QStringLiteral("Dashboard1"), &TfMain::Dashboard1Click},
        {QStringLiteral("SettingAplikasi1"), &TfMain::SettingAplikasi1Click},
    };
    if (const auto handler = own.value(component)) {
        (this->*handler)();
        return;
    }
    if (const MainMenu::Entry* e = menus_->entry(component))
        openGuarded(*e);
}

void TfMain::openGuarded(const MainMenu::Entry& entry)
{
    const QString& kind = ctx_.session.unit_jenis;
    if (entry.guard == MainMenu::Guard::HealthCentreOnly && kind != QLatin1String("i")) {
        ctx_.messages->information(QStringLiteral("Menu ini hanya untuk unit Puskesmas/KPM saja !"));
        return;
    }
    if (entry.guard == MainMenu::Guard::CentralPharmacyOnly && kind != QLatin1String("p")) {
        ctx_.messages->information(QStringLiteral("Menu Alokasi hanya untuk unit Instalasi Farmasi pusat saja !"));
        return;
    }
    if (const auto hook = entryHooks_.value(entry.component)) {
        hook();
        return;
    }
    if (entry.card.isEmpty())
        return;
    QString title = entry.title;
    if (entry.component == QLatin1String("StokOpname1"))
        title += ctx_.session.unit_nama.toUpper();
    setHeader(title);
    showCard(cards_.value(entry.card));
}
