#pragma once
// One queue for everything that must not run while the program waits for a
// page: while a synchronous page read or a page load is awaited, page events,
// timer ticks routed here and new pages are held and run afterwards, in the
// order they came, so that no handler runs inside another.

#include <functional>

class QObject;

namespace wbqueue {

// True while some wait is in progress.
bool isBusy();

// Runs fn now when nothing waits and nothing is held, else holds it.
void defer(std::function<void()> fn);

// Runs fn from a timer of the event loop, soon, in the order asked
// (dropped when context is gone).
void soon(QObject *context, std::function<void()> fn);

// Calls changed() whenever the program starts or stops waiting for a page
// (the outermost wait; isBusy() tells which): meanwhile the user can do
// nothing, so whoever keeps the user's time holds it. The test window fills
// it for its clocks. Dropped when context goes.
void watchWaits(QObject *context, std::function<void()> changed);

// Number of held calls (tests).
int pending();

// Drops the held calls (tests; only while no wait is in progress).
void reset();

// Marks a wait for the lifetime of the object.
class WaitScope
{
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;
};

} // namespace wbqueue
