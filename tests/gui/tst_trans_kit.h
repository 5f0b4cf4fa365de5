#pragma once
// Driving the transaction screens in tests: a logged-in main window against
// the private server, modal dialogs answered the QtTest way, grid look-ups.

#include "GuiTest.h"
#include "ScriptedMessages.h"
#include "ServerCalls.h"
#include "TestServer.h"

#include "app/TfMain.h"
#include "app/UpdateCheck.h"
#include "data/Tdm.h"
#include "dialogs/PilihDialog.h"
#include "dialogs/TfPilihSediaan.h"
#include "ui/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace transkit {

const QString kFarmasiNip = QStringLiteral("198001012006041001");
const QString kFarmasiPass = QStringLiteral("Farmasi#2024");
const QString kGudangNip = QStringLiteral("199003032015031003"); // central pharmacy, not its administrator
const QString kGudangPass = QStringLiteral("Gudang#2024");
const QString kPkmNip = QStringLiteral("198502022010012002"); // PKM Bantarwangi
const QString kPkmPass = QStringLiteral("Puskesmas#2024");

using support::q;

// The main window on the test server, shown, with the update check silenced.
inline std::unique_ptr<TfMain> makeWindow(Tdm* dm, Messages* msg)
{
    auto w = std::make_unique<TfMain>(dm, msg);
    w->quitApplication = [] {};
    w->updateCheck().launch = [](const QString&) { return false; };
    w->resize(1366, 740);
    w->show();
    if (!QTest::qWaitFor([&] { return w->formShown(); }, 10000))
        qWarning("transkit: the window did not finish showing");
    return w;
}

inline void login(TfMain* w, const QString& nip, const QString& pass)
{
    w->Login1Click();
    GuiTest::type(GuiTest::find<QLineEdit>(w, QStringLiteral("cLogin_edUsername")), nip);
    GuiTest::type(GuiTest::find<QLineEdit>(w, QStringLiteral("cLogin_edPassword")), pass);
    GuiTest::find<QPushButton>(w, QStringLiteral("cLogin_btLogin"))->click();
}

template <typename T = QWidget> T* child(QWidget* root, const QString& name)
{
    return GuiTest::find<T>(root, name);
}

inline void click(QWidget* root, const QString& button)
{
    auto* b = child<QAbstractButton>(root, button);
    QVERIFY2(b, qPrintable(button));
    QVERIFY2(b->isEnabled(), qPrintable(button + QStringLiteral(" is disabled")));
    b->click();
}

// Runs `act` on the modal dialog of type T as soon as it is shown (the
// caller then does what opens it). Gives up after five seconds.
template <typename T> void whenModal(std::function<void(T*)> act)
{
    GuiTest::onModal<T>(std::move(act), false);
}

// The first data row of `grid` whose column `col` contains `text`; -1 if none.
inline int findRow(const StringGrid* grid, int col, const QString& text)
{
    if (grid->FixedRows() != 1)
        return -1;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(col, r).contains(text))
            return r;
    return -1;
}

// In a selection dialog: select the row whose column `col` contains `text`
// and press "Pilih" (or close the dialog when there is no such row).
template <typename D> void pick(int col, const QString& text)
{
    whenModal<D>([col, text](D* d) {
        const int r = findRow(d->sgData, col, text);
        if (r < 0) {
            qWarning("transkit: no row with \"%s\" in %s", qPrintable(text), D::staticMetaObject.className());
            d->reject();
            return;
        }
        d->sgData->setRow(r);
        d->btPilih->click();
    });
}

} // namespace transkit
