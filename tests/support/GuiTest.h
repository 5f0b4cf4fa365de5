#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Small helpers for driving real windows in tests.
namespace GuiTest {

template <typename T = QWidget>
T* find(QWidget* root, const QString& objectName)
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

// The widget that has the keyboard focus, or null.
inline QWidget* focused()
{
    return QApplication::focusWidget();
}

} // namespace GuiTest
