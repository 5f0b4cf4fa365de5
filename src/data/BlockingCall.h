#pragma once

#include <functional>

// Runs a blocking job (a call of the database client library) so that the
// window stays alive while it waits: on the thread that owns the program's
// windows (as its host says), the job runs on a thread of its own; a job that
// has not ended after a moment lets the windows repaint meanwhile, while
// keyboard and mouse input to them is dropped (nothing can be started twice),
// and closing a window hides the program's windows, cuts the waiting call off
// and ends the program once the job is over. Anywhere else (threads of tests
// and tools, programs without a window) the job runs right there. Returns
// when the job has ended.
namespace blocking {

// What a program with windows lends the blocking jobs. The data layer knows
// no widgets: the user interface installs its host (ui/GuiBlockingHost).
class Host {
public:
    virtual ~Host() = default;
    // Whether the calling thread is the one that keeps the windows painted.
    virtual bool ownsWindows() const = 0;
    // The busy pointer on or off (asked on that thread only).
    virtual void showBusy(bool on) = 0;
    // While a job runs long: input to the windows is dropped, and a request to
    // close one hides them all and calls requestClose().
    virtual void holdInput(bool on) = 0;
};

// The host in use (nullptr: none, every job runs where it is asked).
void setHost(Host* host);

void run(const std::function<void()>& job);

// From inside a job: runs `task` on the thread that waits for the job (for
// work that touches widgets) and returns when it has run. Outside a job it
// simply runs `task`.
void onWaitingThread(const std::function<void()>& task);

// The user asked to close the program while a job waited: the job is told to
// give up (cancelHandle() becomes readable) and the program ends after it.
void requestClose();

// Whether the user asked to close the program while a job ran: callers then
// show no message about its outcome.
bool closeRequested();

// Whether this thread is waiting for a job now (a call started from an event
// handled while it waits must not reuse the connection of the job). Other
// threads, with data modules of their own, are not concerned.
bool busy();

// Inside a job: a file descriptor that becomes readable when the job should
// give up its wait (the program is being closed); -1 outside a job.
int cancelHandle();

// The busy pointer for as long as the object lives, on the thread that owns
// the windows (nothing elsewhere).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Host* shown_;
};

} // namespace blocking
