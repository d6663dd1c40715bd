#include "render/wbqueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <vector>

namespace wbqueue {
namespace {

struct Watcher
{
    QPointer<QObject> context;
    std::function<void()> changed;
};

struct State
{
    int depth = 0;
    bool drainPosted = false;
    std::deque<std::function<void()>> held;
    std::vector<Watcher> watchers;
};

State &state()
{
    static State s;
    return s;
}

void drain();

void tellWatchers()
{
    State &s = state();
    std::erase_if(s.watchers, [](const Watcher &w) { return !w.context; });
    // A copy: a watcher may add another.
    const std::vector<Watcher> watchers = s.watchers;
    for (const Watcher &w : watchers) {
        if (w.context && w.changed)
            w.changed();
    }
}

void postDrain()
{
    State &s = state();
    if (s.drainPosted || s.held.empty())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    s.drainPosted = true;
    // Back at the event loop, never inside the code whose wait just ended.
    soon(app, [] { drain(); });
}

void drain()
{
    State &s = state();
    s.drainPosted = false;
    while (s.depth == 0 && !s.held.empty()) {
        std::function<void()> fn = std::move(s.held.front());
        s.held.pop_front();
        if (fn)
            fn();
    }
}

} // namespace

void soon(QObject *context, std::function<void()> fn)
{
    // A timer, not a posted event: a handler run from inside the delivery of
    // posted events would hold back the page engine's own posted work while
    // it waits for the page.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, fn = std::move(fn)] {
        timer->deleteLater();
        if (fn)
            fn();
    });
    timer->start(0);
}

bool isBusy()
{
    return state().depth > 0;
}

void defer(std::function<void()> fn)
{
    State &s = state();
    if (s.depth == 0 && s.held.empty()) {
        if (fn)
            fn();
        return;
    }
    s.held.push_back(std::move(fn));
    if (s.depth == 0)
        postDrain();
}

void watchWaits(QObject *context, std::function<void()> changed)
{
    if (context && changed)
        state().watchers.push_back({context, std::move(changed)});
}

int pending()
{
    return int(state().held.size());
}

void reset()
{
    State &s = state();
    s.held.clear();
    // A drain already posted finds nothing to do.
    s.drainPosted = false;
}

WaitScope::WaitScope()
{
    if (++state().depth == 1)
        tellWatchers();
}

WaitScope::~WaitScope()
{
    State &s = state();
    if (--s.depth == 0) {
        tellWatchers();
        postDrain();
    }
}

} // namespace wbqueue
