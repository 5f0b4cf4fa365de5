// The windows' side of the blocking calls: a call started on the thread of a
// GUI application runs on a worker while the windows stay painted; its input
// is dropped meanwhile and a close hides the windows and cuts the call off.
// Installed for every program linked with the user interface (this file is
// linked whole); programs without a QGuiApplication run their calls inline.

#include "data/BlockingCall.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <memory>

namespace {

class InputGate : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            if (obj->isWindowType()) {
                for (QWindow* w : QGuiApplication::topLevelWindows())
                    w->hide();
                e->ignore();
                blocking::requestClose();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

class GuiBlockingHost : public blocking::Host {
public:
    GuiBlockingHost() { blocking::setHost(this); }
    ~GuiBlockingHost() override { blocking::setHost(nullptr); }

    // A QCoreApplication (tools, guiless tests) has no windows to keep alive.
    bool ownsWindows() const override
    {
        const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return app && QThread::currentThread() == app->thread();
    }

    void showBusy(bool on) override
    {
        if (on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    }

    void holdInput(bool on) override
    {
        if (on && !gate_) {
            gate_ = std::make_unique<InputGate>();
            QCoreApplication::instance()->installEventFilter(gate_.get());
        } else if (!on && gate_) {
            QCoreApplication::instance()->removeEventFilter(gate_.get());
            gate_.reset();
        }
    }

private:
    std::unique_ptr<InputGate> gate_;
};

const GuiBlockingHost host;

} // namespace
