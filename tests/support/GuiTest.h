#pragma once

#include "ui/StringGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Small helpers for driving real windows in tests.
namespace GuiTest {

template <typename T = QWidget> T* find(QWidget* root, const QString& objectName)
{
    T* w = root->findChild<T*>(objectName);
    if (!w)
        qWarning("GuiTest::find: no %s named %s", T::staticMetaObject.className(), qPrintable(objectName));
    return w;
}

// Replaces the text of a line edit the way a user types it (non-ASCII included).
inline void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClicks(edit, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Runs `step` on the modal dialog of type T as soon as it shows (the caller
// then does what opens it). With `closeAfter`, a dialog the step left open is
// rejected, so that a failing step cannot hang the test. Gives up after five
// seconds.
template <typename T = QDialog> void onModal(std::function<void(T*)> step, bool closeAfter = true)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, step, closeAfter] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(d);
            if (closeAfter && d->isVisible())
                d->reject();
            return;
        }
        if (++*tries > 250) {
            timer->stop();
            timer->deleteLater();
            qWarning("GuiTest::onModal: no %s came up", T::staticMetaObject.className());
        }
    });
    timer->start(20);
}

// The cells of one grid row, left to right.
inline QStringList gridRow(const StringGrid* g, int r)
{
    QStringList cells;
    for (int c = 0; c < g->ColCount(); ++c)
        cells << g->Cells(c, r);
    return cells;
}

// The cells of one grid column below the heading row.
inline QStringList gridColumn(const StringGrid* g, int c)
{
    QStringList cells;
    for (int r = 1; r < g->RowCount(); ++r)
        cells << g->Cells(c, r);
    return cells;
}

// Every column's width, left to right.
inline QList<int> colWidths(const StringGrid* g)
{
    QList<int> w;
    for (int c = 0; c < g->ColCount(); ++c)
        w << g->ColWidths(c);
    return w;
}

// The widget that has the keyboard focus, or null.
inline QWidget* focused()
{
    return QApplication::focusWidget();
}

} // namespace GuiTest
