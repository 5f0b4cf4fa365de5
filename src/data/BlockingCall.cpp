#include "data/BlockingCall.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace blocking {

namespace {

// What the waiting thread and the job's thread share.
struct Bridge {
    Bridge() : cancelFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Bridge()
    {
        if (cancelFd >= 0)
            ::close(cancelFd);
    }
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    void cancel() const
    {
        const std::uint64_t one = 1;
        if (cancelFd >= 0 && ::write(cancelFd, &one, sizeof one) < 0)
            qWarning("could not cut the waiting call off");
    }

    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::function<void()> task; // to run on the waiting thread
    bool taskDone = false;
    const int cancelFd;
};

std::atomic<Host*> host{nullptr};
// the job's side of the bridge, on the job's thread
thread_local Bridge* current = nullptr;
// the bridge of the job the window thread waits for
std::atomic<Bridge*> waitedFor{nullptr};
// whether this thread waits for a job now (its windows' events are handled meanwhile)
thread_local bool waiting = false;
std::atomic<bool> closing{false};

// How long a job may take before the windows are kept painted (shorter
// calls, nearly all of them, pass without any event being handled).
constexpr int kQuietMs = 150;

} // namespace

void setHost(Host* h)
{
    host.store(h);
}

void run(const std::function<void()>& job)
{
    Host* const h = host.load();
    if (!h || current || !h->ownsWindows()) {
        job();
        return;
    }
    auto bridge = std::make_shared<Bridge>();
    waiting = true;
    waitedFor = bridge.get();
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
    bool holding = false;
    for (;;) {
        std::unique_lock lock(bridge->m);
        bridge->cv.wait_for(lock, std::chrono::milliseconds(holding ? 5 : 20),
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
            if (!holding) {
                holding = true;
                h->holdInput(true);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    worker.join();
    waitedFor = nullptr;
    waiting = false;
    if (holding) {
        h->holdInput(false);
        if (closing)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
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

void requestClose()
{
    closing = true;
    // only the window thread asks, and it clears waitedFor itself
    if (Bridge* b = waitedFor.load())
        b->cancel();
}

bool closeRequested()
{
    return closing;
}

bool busy()
{
    return waiting;
}

int cancelHandle()
{
    return current ? current->cancelFd : -1;
}

BusyPointer::BusyPointer() : shown_(nullptr)
{
    Host* h = host.load();
    if (h && !current && h->ownsWindows()) {
        shown_ = h;
        h->showBusy(true);
    }
}

BusyPointer::~BusyPointer()
{
    if (shown_)
        shown_->showBusy(false);
}

} // namespace blocking
