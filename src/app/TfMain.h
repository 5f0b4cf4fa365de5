#pragma once

#include "shell/AppContext.h"
#include "app/MainMenu.h"
#include "app/CardRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QMenuBar;
class QStackedWidget;
class Card;
class CardPanel;
class DashboardCard;
class LoginCard;
class UpdateCheck;
namespace reports {
class DialogPreview;
class Reports;
} // namespace reports

// The main window: header bar, card panel, status bar, the two menus, the
// login session and the shared state of every card. It stays a shell: it
// knows no particular screen. Cards come from the card registry, built the
// first time they are shown; menu entries come from the menu table.
class TfMain : public QMainWindow, public Navigator {
    Q_OBJECT
public:
    TfMain(Tdm* dm, Messages* messages, QWidget* parent = nullptr);
    ~TfMain() override;

    AppContext& context() { return ctx_; }
    MainMenu& menus() { return *menus_; }

    // Navigator
    void setHeader(const QString& title) override;
    void showCard(QWidget* card) override;
    Card* card(const QString& name) override;
    // The dashboard card, built on first use.
    DashboardCard* dashboard();
    Card* showCard(const QString& name) override;
    void showDashboard() override;
    void runMenuEntry(const QString& component) override;
    void setStatusPanel(int panel, const QString& text) override;

    QString headerText() const;
    QString statusText(int panel) const;
    QWidget* activeCard() const;
    QMenuBar* currentMenu() const;
    UpdateCheck& updateCheck() { return *updateCheck_; }
    // Cards built so far (a card is built the first time it is shown).
    bool cardBuilt(const QString& name) const { return cards_.contains(name); }

    // Builds the named card with another factory from now on (tests put a
    // probe in place of a screen). Only for a card not built yet.
    void replaceCardFactory(const QString& name, CardFactory make);
    // Ends the program; tests replace it.
    std::function<void()> quitApplication;

    // Window events and menu handlers. FormShow runs at the first show; the
    // update check follows once the window is on screen.
    void FormShow();
    void FormAfterMonitorDpiChanged();
    double GetScreenScaling() const;
    void Login1Click();
    void Sukses_login();
    void TentangAplikasi1Click();
    void CekUpdate1Click();
    void TutupAplikasi1Click();
    void Application2Click();

    // Dots per inch to use instead of the screen's (tests move "monitors" so); 0 reads the screen.
    void setDpiOverride(double dpi) { dpiOverride_ = dpi; }
    // True once the first show has run its steps, the update check included.
    bool formShown() const { return formShown_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    QLabel* buildHeader(QWidget* central);
    QWidget* buildStatusBar(QWidget* central);
    void openGuarded(const MenuEntry& entry);
    void askClose();
    // Asks the server (then the update check) once, after the first paint.
    void queueServerProbe();
    void probeServer();
    void useMenu(QMenuBar* menu);

    AppContext ctx_;
    std::unique_ptr<MainMenu> menus_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    std::unique_ptr<reports::DialogPreview> preview_;
    std::unique_ptr<reports::Reports> reports_;
    QStackedWidget* menuHolder_ = nullptr;
    QLabel* pHeader = nullptr;
    CardPanel* cp = nullptr;
    QList<QLabel*> sb1Panels_;
    QHash<QString, Card*> cards_;
    QHash<QString, CardFactory> factoryOverrides_;
    LoginCard* cLogin = nullptr;
    QMetaObject::Connection dpiWatch_;
    double dpiOverride_ = 0;
    bool showHandled_ = false;
    bool formShown_ = false;
    bool probeQueued_ = false;
    // The function key pressed and not yet acted on (0: none). A key release
    // travels from the focused control up through its parents, and the
    // application filter sees it at every step; acting only on the release
    // of an armed press acts once per press.
    int fKeyArmed_ = 0;
};
