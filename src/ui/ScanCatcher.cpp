#include "ui/ScanCatcher.h"

#include "base/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

ScanCatcher::ScanCatcher(QWidget* screen, Messages* messages) : QObject(screen), screen_(screen), messages_(messages)
{
    qApp->installEventFilter(this);
}

ScanCatcher::~ScanCatcher()
{
    qApp->removeEventFilter(this);
}

bool ScanCatcher::mine(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    return w && screen_->isVisible() && (w == screen_ || screen_->isAncestorOf(w));
}

void ScanCatcher::reset()
{
    burst_.clear();
    field_.clear();
    fieldBefore_.clear();
}

bool ScanCatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A key press is offered to the filter once per widget it travels
    // through (a widget that ignores it hands it to its parent): only its
    // first receiver, the focused widget, is looked at.
    if (event->type() != QEvent::KeyPress || !mine(watched))
        return false;
    if (QWidget* focus = QApplication::focusWidget(); focus && mine(focus) && watched != focus)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return false;
    // When the key was typed: the input device's time where the event
    // carries it (keys that waited for a busy program still show their own
    // pace), else when it arrived.
    if (!clock_.isValid())
        clock_.start();
    const qint64 now = key->timestamp() ? qint64(key->timestamp()) : clock_.elapsed();
    const bool slow = last_ < 0 || now - last_ > maximumGap || now < last_;
    last_ = now;
    if (slow)
        reset();

    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (slow || burst_.size() < minimumLength || !gs1::looksLikeScan(burst_)) {
            reset();
            return false;
        }
        finish();
        return true;
    }

    QString text = key->text();
    // A group separator sent as Ctrl+] by scanners that emulate a keyboard.
    if (key->key() == Qt::Key_BracketRight && key->modifiers().testFlag(Qt::ControlModifier))
        text = QString(gs1::GroupSeparator);
    if (text.isEmpty())
        return false; // shift and the like
    if (burst_.isEmpty()) {
        field_ = qobject_cast<QLineEdit*>(watched);
        if (field_)
            fieldBefore_ = field_->text();
    }
    burst_ += text;
    return false;
}

void ScanCatcher::finish()
{
    const QString code = burst_;
    if (field_)
        field_->setText(fieldBefore_);
    reset();
    last_ = -1;
    const gs1::Result r = gs1::parse(code);
    if (!r.ok()) {
        if (messages_)
            messages_->warning(r.error);
        return;
    }
    emit scanned(r.scan);
}
