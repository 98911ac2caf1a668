#include "Platform/Timer.h"

#include <algorithm>

namespace {
// A period of 0 would make a repeating timer fall due again at the same
// instant for ever; one millisecond is the shortest period.
int sanePeriod(int ms) {
    return std::max(ms, 1);
}
} // namespace

Timer::Timer(int delayMs, int repeatCount, QObject* parent)
    : QObject(parent), m_delay(sanePeriod(delayMs)), m_repeat(std::max(repeatCount, 0)) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (m_running)
        return;
    m_running = true;
    arm();
}

void Timer::stop() {
    if (m_handle && Clock::alive(m_clock))
        m_clock->cancel(m_handle);
    m_handle = 0;
    m_clock = nullptr;
    m_running = false;
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::setDelay(int delayMs) {
    m_delay = sanePeriod(delayMs);
}

void Timer::arm() {
    m_clock = &Clock::current();
    m_handle = m_clock->schedule(m_delay, [this] { fire(); });
}

void Timer::fire() {
    m_handle = 0;
    m_clock = nullptr;
    ++m_count;
    const bool last = m_repeat > 0 && m_count >= m_repeat;
    if (last)
        m_running = false;
    else
        arm(); // armed before the tick, so a handler's stop() cancels the next one

    // A handler may destroy this timer.
    QPointer<Timer> self(this);
    emit tick();
    if (last && self)
        emit complete();
}

void singleShot(int ms, QObject* context, std::function<void()> fn) {
    if (!fn)
        return;
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    Clock::current().schedule(std::max(ms, 0), [guarded, guard, fn = std::move(fn)] {
        if (guarded && !guard)
            return;
        fn();
    });
}
