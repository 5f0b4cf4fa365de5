/*
 * An event filter on one line edit that swallows key presses typing characters missing from the
 * allowed list. install parents the filter to the edit, so it is deleted together with the edit.
 */
#include "ui/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

KeyFilter::KeyFilter(QObject* parent, const QString& allowed, bool shortcuts)
    : QObject(parent), allowed_(allowed), shortcuts_(shortcuts)
{
}

KeyFilter* KeyFilter::install(QLineEdit* edit, const QString& allowed, bool shortcuts)
{
    auto* f = new KeyFilter(edit, allowed, shortcuts);
    edit->installEventFilter(f);
    return f;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace)
        return false;
    if (key->modifiers() & Qt::ControlModifier) {
        const bool editing = key->key() == Qt::Key_A || key->key() == Qt::Key_C || key->key() == Qt::Key_V;
        // With Ctrl held, every key is swallowed except Ctrl+A, C or V, and those three only when
        // shortcuts was set.
        return !(editing && shortcuts_);
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false; // keys that type no character: arrows, Home, Delete, Tab
    for (const QChar c : text)
        if (!allowed_.contains(c))
            return true;
    return false;
}
