/*
 * Runs callbacks once after a delay, either from Qt timer events or when advance moves a
 * hand-driven time forward. Code asks current() for the clock and gets the installed one or a
 * lasting default. Each clock enters itself in a shared set for its lifetime, and both kinds draw
 * handles from one counter, so a holder can test alive before cancelling.
 */
#include "Platform/Clock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

namespace {

// Created at the latest inside the first clock's constructor, hence destroyed after any clock with
// static lifetime, whose destructor still needs it.
QSet<const Clock*>& liveClocks() {
    static QSet<const Clock*> clocks;
    return clocks;
}

Clock* g_installed = nullptr;

} // namespace

Clock::Clock() {
    liveClocks().insert(this);
}

Clock::~Clock() {
    liveClocks().remove(this);
    if (g_installed == this)
        g_installed = nullptr;
}

// Only the address is compared, so a pointer to a destroyed clock may be passed.
bool Clock::alive(const Clock* clock) {
    return clock && liveClocks().contains(clock);
}

// Counts from 1, so 0 never names a callback. Should a new clock take a dead one's address, an old
// handle still matches nothing on it.
Clock::Handle Clock::nextHandle() {
    static Handle next = 0;
    return ++next;
}

Clock& Clock::current() {
    if (g_installed)
        return *g_installed;
    // Never destroyed: timers may still be cancelled on it while statics are
    // torn down at exit.
    static QtClock* production = new QtClock;
    return *production;
}

void Clock::install(Clock* clock) {
    g_installed = clock;
}

// ---------------------------------------------------------------- QtClock

namespace {

// Receives the Qt timer events of the production clock; one precise Qt timer
// per scheduled callback, killed after its one shot.
class Scheduler : public QObject {
public:
    struct Pending {
        int timerId;
        Clock::Callback fn;
    };
    QHash<Clock::Handle, Pending> pending;
    QHash<int, Clock::Handle> byTimer;

protected:
    void timerEvent(QTimerEvent* event) override {
        const int id = event->timerId();
        killTimer(id);
        const auto handle = byTimer.take(id);
        auto it = pending.find(handle);
        if (it == pending.end())
            return;
        // The entry leaves both tables before fn runs, so the callback may schedule again or
        // cancel its own handle without disturbing an iterator in use.
        Clock::Callback fn = std::move(it->fn);
        pending.erase(it);
        if (fn)
            fn();
    }
};

} // namespace

struct QtClock::Impl {
    QElapsedTimer monotonic;
    Scheduler scheduler;
};

QtClock::QtClock() : d(new Impl) {
    d->monotonic.start();
}

QtClock::~QtClock() {
    delete d;
}

qint64 QtClock::monotonicMs() const {
    return d->monotonic.elapsed();
}

QDateTime QtClock::now() const {
    return QDateTime::currentDateTime();
}

Clock::Handle QtClock::schedule(qint64 delayMs, Callback fn) {
    const Handle handle = nextHandle();
    // A negative delay becomes 0 and one too large for an int is cut to INT_MAX; even 0 waits for
    // the event loop.
    const int id =
        d->scheduler.startTimer(int(std::clamp<qint64>(delayMs, 0, INT_MAX)), Qt::PreciseTimer);
    d->scheduler.pending.insert(handle, {id, std::move(fn)});
    d->scheduler.byTimer.insert(id, handle);
    return handle;
}

void QtClock::cancel(Handle handle) {
    auto it = d->scheduler.pending.find(handle);
    if (it == d->scheduler.pending.end())
        return;
    d->scheduler.killTimer(it->timerId);
    d->scheduler.byTimer.remove(it->timerId);
    d->scheduler.pending.erase(it);
}

// ------------------------------------------------------------ ManualClock

struct ManualClock::Entry {
    qint64 due;
    Handle handle; // handles grow, so they also give the scheduling order
    Callback fn;
};

ManualClock::ManualClock(QDateTime start) : m_wallStart(start), m_entries(new std::vector<Entry>) {}

ManualClock::~ManualClock() {
    delete m_entries;
}

Clock::Handle ManualClock::schedule(qint64 delayMs, Callback fn) {
    const Handle handle = nextHandle();
    m_entries->push_back({m_now + std::max<qint64>(delayMs, 0), handle, std::move(fn)});
    return handle;
}

void ManualClock::cancel(Handle handle) {
    auto it = std::find_if(m_entries->begin(), m_entries->end(),
                           [handle](const Entry& e) { return e.handle == handle; });
    if (it != m_entries->end())
        m_entries->erase(it);
}

// From 0, with callbacks due at 100 and 250, advance(200) runs the first while m_now is 100,
// leaves the second and ends at 200. If the first schedules another 50 later, that one is due at
// 150 and runs in the same call.
void ManualClock::advance(qint64 ms) {
    const qint64 target = m_now + std::max<qint64>(ms, 0);
    for (;;) {
        auto next = std::min_element(
            m_entries->begin(), m_entries->end(), [](const Entry& a, const Entry& b) {
                return a.due != b.due ? a.due < b.due : a.handle < b.handle;
            });
        if (next == m_entries->end() || next->due > target)
            break;
        m_now = std::max(m_now, next->due);
        // Moved out and erased before the call, since fn may add entries and reallocate the
        // vector; the search then starts afresh.
        Callback fn = std::move(next->fn);
        m_entries->erase(next);
        if (fn)
            fn();
    }
    m_now = target;
}

int ManualClock::pendingCount() const {
    return int(m_entries->size());
}
