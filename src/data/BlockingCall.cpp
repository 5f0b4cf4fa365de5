#include "data/BlockingCall.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace blocking {

namespace {

// What the waiting thread and the job's thread share.
struct Bridge {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::function<void()> task;  // to run on the waiting thread
    bool taskDone = false;
};

thread_local Bridge* current = nullptr;
bool running = false;
bool closing = false;

// While a job runs long: drops input to the windows, turns a close into
// "hide now, quit when the job is over".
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
                closing = true;
                for (QWindow* w : QGuiApplication::topLevelWindows())
                    w->hide();
                e->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

bool onMainThreadWithWindows()
{
    return qGuiApp && QThread::currentThread() == qGuiApp->thread();
}

// How long a job may take before the windows are kept painted (shorter
// calls, nearly all of them, pass without any event being handled).
constexpr int kQuietMs = 150;

} // namespace

void run(const std::function<void()>& job)
{
    if (!onMainThreadWithWindows() || current) {
        job();
        return;
    }
    auto bridge = std::make_shared<Bridge>();
    running = true;
    std::thread worker([bridge, &job] {
        current = bridge.get();
        job();
        current = nullptr;
        std::lock_guard lock(bridge->m);
        bridge->done = true;
        bridge->cv.notify_all();
    });
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<InputGate> gate;
    for (;;) {
        std::unique_lock lock(bridge->m);
        bridge->cv.wait_for(lock, std::chrono::milliseconds(gate ? 5 : 20),
                            [&] { return bridge->done || bridge->task; });
        if (bridge->task) {
            auto task = std::move(bridge->task);
            bridge->task = nullptr;
            lock.unlock();
            task();
            lock.lock();
            bridge->taskDone = true;
            bridge->cv.notify_all();
            continue;
        }
        if (bridge->done)
            break;
        lock.unlock();
        if (clock.elapsed() >= kQuietMs) {
            if (!gate) {
                gate = std::make_unique<InputGate>();
                qGuiApp->installEventFilter(gate.get());
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    worker.join();
    running = false;
    if (gate) {
        qGuiApp->removeEventFilter(gate.get());
        if (closing)
            QMetaObject::invokeMethod(qGuiApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

void onWaitingThread(const std::function<void()>& task)
{
    Bridge* b = current;
    if (!b) {
        task();
        return;
    }
    std::unique_lock lock(b->m);
    b->taskDone = false;
    b->task = task;
    b->cv.notify_all();
    b->cv.wait(lock, [b] { return b->taskDone; });
}

bool closeRequested() { return closing; }

bool busy() { return running; }

} // namespace blocking
