/*
 * Drives the status popup of the transaction list. A click on the status button checks that a row
 * exists, asks TransKinds which entries the list's kind and the session's unit kind allow, and
 * pops the menu up. Each entry asks for confirmation, then writes its status code (Draft 0,
 * Diajukan 1, Setujui 2, Tolak 3) for the selected key and reloads the list. The released callback
 * runs whenever the menu hides, and also when the rule asks for no menu.
 */
#include "screens/transactions/TransStatusMenu.h"

#include "shell/AppContext.h"
#include "screens/transactions/TransKinds.h"
#include "screens/transactions/TransStatus.h"
#include "base/Messages.h"

#include <QCursor>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

TransStatusMenu::TransStatusMenu(AppContext& ctx, QWidget* parent, std::function<QString()> kind,
                                 std::function<QString()> selectedKey, std::function<void()> reload,
                                 std::function<void()> released)
    : QObject(parent), ctx(ctx), kind_(std::move(kind)), selectedKey_(std::move(selectedKey)),
      reload_(std::move(reload)), released_(std::move(released))
{
    // The menu is parented to the given widget, not to this object, so that widget owns it and
    // deletes it.
    pmStatus_TransMaster = new QMenu(parent);
    pmStatus_TransMaster->setObjectName(u"pmStatus_TransMaster"_s);
    auto add = [this](const QString& name, const QString& caption) {
        QAction* a = pmStatus_TransMaster->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    Setujui1 = add(u"Setujui1"_s, u"Setujui / Finish"_s);
    Tolak1 = add(u"Tolak1"_s, u"Tolak"_s);
    pmStatus_TransMaster->addSeparator();
    Diajukan2 = add(u"Diajukan2"_s, u"Diajukan"_s);
    Draft1 = add(u"Draft1"_s, u"Draft"_s);

    connect(Setujui1, &QAction::triggered, this, [this] { Setujui1Click(); });
    connect(Tolak1, &QAction::triggered, this, [this] { Tolak1Click(); });
    connect(Diajukan2, &QAction::triggered, this, [this] { Diajukan2Click(); });
    connect(Draft1, &QAction::triggered, this, [this] { Draft1Click(); });
    connect(pmStatus_TransMaster, &QMenu::aboutToHide, this, [this] {
        if (released_)
            released_();
    });
}

void TransStatusMenu::cTransMaster_btStatusClick(bool hasDataRow)
{
    // With no row, the message is shown and released_ is not called.
    if (!hasDataRow) {
        ctx.messages->information(u"Tidak ada data yang bisa diubah statusnya!"_s);
        return;
    }
    const TransKinds::StatusMenuRule rule = TransKinds::statusMenuRule(kind_(), ctx.session.unit_jenis);
    // A nullopt in the rule leaves that entry as the previous popup left it. Its visibility
    // therefore carries over from one click to the next.
    auto apply = [](QAction* a, std::optional<bool> v) {
        if (v)
            a->setVisible(*v);
    };
    apply(Setujui1, rule.setujui);
    apply(Tolak1, rule.tolak);
    apply(Diajukan2, rule.diajukan);
    apply(Draft1, rule.draft);
    if (rule.popup)
        pmStatus_TransMaster->popup(QCursor::pos());
    else if (released_)
        released_(); // no menu for this unit kind: the toolbar is released all the same
}

void TransStatusMenu::Setujui1Click()
{
    change(u"Setujui transaksi ini?"_s, u"2"_s);
}

void TransStatusMenu::Tolak1Click()
{
    change(u"Tolak transaksi ini?"_s, u"3"_s);
}

void TransStatusMenu::Diajukan2Click()
{
    change(u"Ubah status transaksi menjadi DIAJUKAN?"_s, u"1"_s);
}

void TransStatusMenu::Draft1Click()
{
    change(u"Kembalikan status transaksi menjadi DRAFT?"_s, u"0"_s);
}

void TransStatusMenu::change(const QString& question, const QString& index)
{
    // Cancelling stops here. The key is read only after a yes, from whatever row is selected at
    // that moment.
    if (!ctx.messages->confirm(question))
        return;
    // A failed change has been reported; the list is reloaded either way.
    TransStatus::trans_master_updatestatus(ctx, selectedKey_(), index);
    reload_();
}
