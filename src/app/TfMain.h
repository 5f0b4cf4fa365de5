#pragma once

#include "app/AppContext.h"
#include "app/MainMenu.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QMenuBar;
class QStackedWidget;
class CardPanel;
class DashboardCard;
class LoginCard;
class UbahPasswordCard;
class SettingAppCard;
class UpdateCheck;

// The main window: header bar, card panel, status bar, the two menus, the
// login session and the shared state of every card. It stays a shell: each
// screen is its own card class.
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
    void showDashboard() override;
    void setStatusPanel(int panel, const QString& text) override;

    QString headerText() const;
    QString statusText(int panel) const;
    QWidget* card(const QString& name) const { return cards_.value(name); }
    QWidget* activeCard() const;
    QMenuBar* currentMenu() const;
    UpdateCheck& updateCheck() { return *updateCheck_; }

    // Lets a screen take over what a menu entry does once the entry's guard
    // has passed: the hook writes the title, prepares and shows its card.
    void registerEntry(const QString& component, std::function<void()> open);
    // Runs a menu entry as if the user chose it.
    void runMenuEntry(const QString& component);
    // F5/F6/F7 on the master data card: "Tambah", "Ubah", "Hapus".
    std::function<void(int key)> onMasterDataKey;
    // Ends the program; tests replace it.
    std::function<void()> quitApplication;

    // Window events and menu handlers. FormShow runs at the first show; the
    // update check follows once the window is on screen.
    void FormShow();
    void FormAfterMonitorDpiChanged();
    double GetScreenScaling() const;
    void Login1Click();
    void Sukses_login();
    void Dashboard1Click();
    void UbahPassword1Click();
    void TentangAplikasi1Click();
    void SettingAplikasi1Click();
    void CekUpdate1Click();
    void TutupAplikasi1Click();
    void Application2Click();

    // Dots per inch to use instead of the screen's (tests move "monitors" so); 0 reads the screen.
    void setDpiOverride(double dpi) { dpiOverride_ = dpi; }
    // True once the first show has run its steps, the update check included.
    bool formShown() const { return formShown_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildCards();
    void openGuarded(const MainMenu::Entry& entry);
    void askClose();
    void useMenu(QMenuBar* menu);

    AppContext ctx_;
    std::unique_ptr<MainMenu> menus_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    QStackedWidget* menuHolder_ = nullptr;
    QLabel* pHeader = nullptr;
    CardPanel* cp = nullptr;
    QList<QLabel*> sb1Panels_;
    QHash<QString, QWidget*> cards_;
    QHash<QString, std::function<void()>> entryHooks_;
    DashboardCard* cDashboard = nullptr;
    LoginCard* cLogin = nullptr;
    UbahPasswordCard* cUbahPassword = nullptr;
    SettingAppCard* cSettingApp = nullptr;
    QMetaObject::Connection dpiWatch_;
    double dpiOverride_ = 0;
    bool showHandled_ = false;
    bool formShown_ = false;
};
