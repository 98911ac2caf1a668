#pragma once

#include <QDateTime>
#include <functional>

// The one source of time for the app. Production runs on Qt timers; tests
// install a ManualClock and move time by hand with advance().
class Clock {
public:
    using Callback = std::function<void()>;
    using Handle = quint64;

    Clock();
    virtual ~Clock();

    // Milliseconds of a monotonic clock.
    virtual qint64 monotonicMs() const = 0;
    // The phone's local date and time.
    virtual QDateTime now() const = 0;

    // Runs fn once, delayMs from now (never synchronously inside the call).
    virtual Handle schedule(qint64 delayMs, Callback fn) = 0;
    virtual void cancel(Handle handle) = 0;

    // The installed clock (a QtClock unless a test installed another).
    static Clock& current();
    // Installs clock (not owned); nullptr puts the production clock back.
    static void install(Clock* clock);
    // Whether clock still exists: a timer that outlives a test's clock must
    // not cancel on it. Handles are unique across all clocks.
    static bool alive(const Clock* clock);

protected:
    static Handle nextHandle();
};

// Qt-timer backed clock used by the app.
class QtClock final : public Clock {
public:
    QtClock();
    ~QtClock() override;
    qint64 monotonicMs() const override;
    QDateTime now() const override;
    Handle schedule(qint64 delayMs, Callback fn) override;
    void cancel(Handle handle) override;

private:
    struct Impl;
    Impl* d;
};

// Test clock: nothing fires until advance(); advance fires every callback that
// falls due, in due order (ties in scheduling order), including callbacks
// scheduled by callbacks while advancing, as long as they fall due in range.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 7), QTime(10, 0)));
    ~ManualClock() override;
    qint64 monotonicMs() const override { return m_now; }
    QDateTime now() const override { return m_wallStart.addMSecs(m_now); }
    Handle schedule(qint64 delayMs, Callback fn) override;
    void cancel(Handle handle) override;

    void advance(qint64 ms);
    void setWallTime(const QDateTime& wall) { m_wallStart = wall.addMSecs(-m_now); }
    int pendingCount() const;

private:
    struct Entry;
    qint64 m_now = 0;
    QDateTime m_wallStart;
    std::vector<Entry>* m_entries;
};

// Installs a ManualClock for the life of the object (tests).
class ScopedManualClock {
public:
    ScopedManualClock() { Clock::install(&clock); }
    ~ScopedManualClock() { Clock::install(nullptr); }
    ManualClock clock;
};
