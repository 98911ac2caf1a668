/*
 * Checks timed behaviour against a clock that is moved by hand, so no test waits in real time.
 * ManualClock keeps the scheduled callbacks and runs them from inside advance(). ScopedManualClock
 * makes such a clock the one that Timer and singleShot() follow, although neither is handed it.
 * Its order matters: the scoped clock must exist before start() or singleShot() is called, and
 * results are read after advance() has returned.
 */
#include "Platform/Clock.h"
#include "Platform/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ManualClock, FiresWhatFallsDueInOrder) {
    ManualClock clock;
    std::vector<int> fired;
    clock.schedule(30, [&] { fired.push_back(30); });
    clock.schedule(10, [&] { fired.push_back(10); });
    clock.schedule(10, [&] { fired.push_back(11); }); // a tie keeps scheduling order
    const auto dropped = clock.schedule(20, [&] { fired.push_back(20); });
    clock.cancel(dropped);

    // A callback is due once the clock reaches its time: 9 is one short of 10, and the next single
    // step releases both callbacks of that time.
    clock.advance(9);
    EXPECT_TRUE(fired.empty());
    clock.advance(1);
    EXPECT_EQ(fired, (std::vector<int>{10, 11}));
    clock.advance(100);
    EXPECT_EQ(fired, (std::vector<int>{10, 11, 30}));
    // The clock ends at 9 + 1 + 100 = 110, the full distance asked for, not at the last callback's
    // time of 30.
    EXPECT_EQ(clock.monotonicMs(), 110);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ManualClock, CallbacksScheduledWhileAdvancingRunAtTheirOwnTime) {
    ManualClock clock;
    std::vector<qint64> seen;
    // While a callback runs, the clock shows that callback's own due time, not the end of the
    // advance. The nested delays therefore count from 10 and fall due at 15 and 60; only the first
    // lies within advance(20).
    clock.schedule(10, [&] {
        seen.push_back(clock.monotonicMs());
        clock.schedule(5, [&] { seen.push_back(clock.monotonicMs()); });
        clock.schedule(50, [&] { seen.push_back(clock.monotonicMs()); });
    });
    clock.advance(20);
    EXPECT_EQ(seen, (std::vector<qint64>{10, 15}));
    EXPECT_EQ(clock.pendingCount(), 1);
    clock.advance(40);
    EXPECT_EQ(seen, (std::vector<qint64>{10, 15, 60}));
}

TEST(ManualClock, WallTimeMovesWithIt) {
    // 45 seconds after 23:59:30 is 00:00:15 on the following day, so the date has to roll over
    // too.
    ManualClock clock(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 30)));
    clock.advance(45000);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 1, 6), QTime(0, 0, 15)));
    clock.setWallTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    clock.advance(1000);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 3, 1), QTime(8, 0, 1)));
}

TEST(Timer, RepeatCountTicksExactlyThatOftenHoweverFarTimeMoves) {
    // The steps lie below, just under, on and far beyond the period of 100. With the last one, all
    // three ticks must come out of a single advance().
    for (const qint64 step : {qint64(1), qint64(99), qint64(100), qint64(1000000)}) {
        ScopedManualClock time;
        Timer timer(100, 3);
        int ticks = 0;
        int completes = 0;
        QObject::connect(&timer, &Timer::tick, [&] { ++ticks; });
        // The count is checked inside the handler because complete must come after the last tick,
        // not merely some time in the same advance.
        QObject::connect(&timer, &Timer::complete, [&] {
            ++completes;
            EXPECT_EQ(ticks, 3);
        });
        timer.start();
        for (int i = 0; i < 20 && time.clock.monotonicMs() < 5000; ++i)
            time.clock.advance(step);
        // With step 1 the loop reaches only 20 ms, so this jump brings the ticks. For the other
        // steps it shows that no fourth one follows.
        time.clock.advance(1000000);
        EXPECT_EQ(ticks, 3) << "step " << step;
        EXPECT_EQ(completes, 1) << "step " << step;
        EXPECT_EQ(timer.currentCount(), 3);
        EXPECT_FALSE(timer.running());
        EXPECT_EQ(time.clock.pendingCount(), 0);
    }
}

TEST(Timer, TicksOnItsPeriodUntilStopped) {
    ScopedManualClock time;
    Timer timer(700);
    std::vector<qint64> at;
    QObject::connect(&timer, &Timer::tick, [&] { at.push_back(time.clock.monotonicMs()); });
    timer.start();
    timer.start(); // a second start changes nothing
    // The third tick falls exactly on the end of the advance and still counts.
    time.clock.advance(2100);
    EXPECT_EQ(at, (std::vector<qint64>{700, 1400, 2100}));
    timer.stop();
    time.clock.advance(5000);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(timer.currentCount(), 3);
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    // The clock stands at 2100 + 5000 = 7100 here, so the new delay puts the next tick at 7110.
    // stop() kept the count; only reset() cleared it.
    timer.setDelay(10);
    timer.start();
    time.clock.advance(10);
    EXPECT_EQ(at.back(), 7110);
}

TEST(Timer, StopOrDeleteInsideTickEndsIt) {
    ScopedManualClock time;
    Timer stopping(10);
    int ticks = 0;
    QObject::connect(&stopping, &Timer::tick, [&] {
        if (++ticks == 2)
            stopping.stop();
    });
    stopping.start();

    auto* deleting = new Timer(10, 5);
    int deletingTicks = 0;
    bool completed = false;
    QObject::connect(deleting, &Timer::tick, [&] {
        ++deletingTicks;
        // Deleting the sender from its own signal works only if the emitting code touches no
        // member afterwards. Four of the five repeats are still open, yet neither tick nor
        // complete may follow.
        delete deleting;
    });
    QObject::connect(deleting, &Timer::complete, [&] { completed = true; });
    deleting->start();

    time.clock.advance(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(deletingTicks, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(time.clock.pendingCount(), 0);
}

TEST(Timer, OutlivingItsClockIsHarmless) {
    // The timer must not cancel on a clock that is gone (ASan would see it).
    auto timer = std::make_unique<Timer>(10);
    // Kept for its address only. It dangles after the inner scope, so alive() has to answer
    // without reading through it.
    const Clock* dead = nullptr;
    {
        ScopedManualClock time;
        dead = &time.clock;
        timer->start();
        EXPECT_TRUE(Clock::alive(dead));
    }
    EXPECT_FALSE(Clock::alive(dead));
    // The end of the clock does not stop the timer; it counts as running until stop() is called.
    EXPECT_TRUE(timer->running());
    timer->stop();
    EXPECT_FALSE(timer->running());
    timer.reset();
}

TEST(SingleShot, FiresOnceAfterItsDelayWhileItsContextLives) {
    ScopedManualClock time;
    auto context = std::make_unique<QObject>();
    int fired = 0;
    singleShot(500, context.get(), [&] { ++fired; });
    time.clock.advance(499);
    EXPECT_EQ(fired, 0);
    time.clock.advance(1);
    EXPECT_EQ(fired, 1);
    time.clock.advance(10000);
    EXPECT_EQ(fired, 1);
}

TEST(SingleShot, NeverFiresWhenItsContextIsGone) {
    ScopedManualClock time;
    auto context = std::make_unique<QObject>();
    bool fired = false;
    singleShot(500, context.get(), [&] { fired = true; });
    // The context goes before any time has passed, so the callback is still waiting when its owner
    // disappears.
    context.reset();
    time.clock.advance(10000);
    EXPECT_FALSE(fired);
}

} // namespace
