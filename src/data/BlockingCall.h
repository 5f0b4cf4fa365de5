#pragma once

#include <functional>

// Runs a blocking job (a call of the database client library) so that the
// window stays alive while it waits: on the program's main thread, when it
// has windows, the job runs on a thread of its own; a job that has not ended
// after a moment lets the main thread repaint its windows meanwhile, while
// keyboard and mouse input to them is dropped (nothing can be started twice)
// and closing a window hides the program's windows and ends it once the job
// is over. Anywhere else (threads of tests and tools, programs without a
// window) the job runs right there. Returns when the job has ended.
namespace blocking {

void run(const std::function<void()>& job);

// From inside a job: runs `task` on the thread that waits for the job (for
// work that touches widgets) and returns when it has run. Outside a job it
// simply runs `task`.
void onWaitingThread(const std::function<void()>& task);

// Whether the user asked to close the program while a job ran: callers then
// show no message about its outcome.
bool closeRequested();

// Whether a job is running now (a call started from an event handled while
// waiting must not reuse the connection of the job).
bool busy();

} // namespace blocking
