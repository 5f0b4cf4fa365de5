#pragma once

#include <QObject>
#include <functional>

struct AppContext;
class QAction;
class QMenu;
class QWidget;

// pmStatus_TransMaster: which status entries a unit may use for a kind, the
// confirmation of each, the status change on the server and the reload.
class TransStatusMenu : public QObject {
    Q_OBJECT
public:
    // `kind` gives the list's transaction kind; `selectedKey` the header key
    // of its selected row; `reload` reloads the list; `released` runs when
    // the menu closes.
    TransStatusMenu(AppContext& ctx, QWidget* parent, std::function<QString()> kind,
                    std::function<QString()> selectedKey, std::function<void()> reload, std::function<void()> released);

    // cTransMaster_btStatusClick: chooses the visible entries and pops the menu
    // up at the mouse position (without waiting for it to close).
    void cTransMaster_btStatusClick(bool hasDataRow);

    void Setujui1Click();
    void Tolak1Click();
    void Diajukan2Click();
    void Draft1Click();

    QMenu* menu() const { return pmStatus_TransMaster; }

private:
    void change(const QString& question, const QString& index);

    AppContext& ctx;
    std::function<QString()> kind_;
    std::function<QString()> selectedKey_;
    std::function<void()> reload_;
    std::function<void()> released_;
    QMenu* pmStatus_TransMaster;
    QAction* Setujui1;
    QAction* Tolak1;
    QAction* Diajukan2;
    QAction* Draft1;
};
