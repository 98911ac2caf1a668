#pragma once

#include "Platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <functional>

// A timer with a period and a repeat count, on the installed Clock.
// repeatCount 0 repeats for ever; otherwise complete() follows the last tick.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int delayMs, int repeatCount = 0, QObject* parent = nullptr);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

    bool running() const { return m_running; }
    int currentCount() const { return m_count; }
    int delay() const { return m_delay; }
    // Takes effect from the next tick scheduled.
    void setDelay(int delayMs);
    int repeatCount() const { return m_repeat; }
    void setRepeatCount(int repeatCount) { m_repeat = repeatCount; }

signals:
    void tick();
    void complete();

private:
    void arm();
    void fire();

    int m_delay;
    int m_repeat;
    int m_count = 0;
    bool m_running = false;
    Clock::Handle m_handle = 0;
    Clock* m_clock = nullptr;
};

// Runs fn once after ms, unless context has been destroyed by then.
void singleShot(int ms, QObject* context, std::function<void()> fn);
