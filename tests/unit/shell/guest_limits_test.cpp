/*
 * Tests the daily limits on a guest's play: the pure rules on days and counts first, then the
 * manager that applies them to a stored record. The record holds the abandoned games, the timer
 * count and the day they belong to. That day comes from a server date plus the time elapsed since
 * it arrived, and the counts start afresh when it changes. The manager's state is static, so each
 * test begins from a reset, a manual clock and a record store in memory.
 */
#include "Mobile/MobUtils/GhostAbbRules.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Platform/AppServices.h"
#include "Platform/Clock.h"
#include "Platform/Records.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kHour = 3600 * 1000;

class GuestLimits : public ::testing::Test {
protected:
    // The store is installed before the reset, so whatever the manager reads or writes from here
    // on goes to memory.
    void SetUp() override {
        Records::install(&records);
        UserAbbMan::resetForRun();
        MobSettings::isGhostUser = true;
        MobSettings::gameRunning = false;
    }
    void TearDown() override {
        UserAbbMan::resetForRun();
        MobSettings::isGhostUser = false;
        MobSettings::gameRunning = false;
        // Comes last: the installed pointer refers to a member of this fixture, which is about to
        // be destroyed.
        Records::install(nullptr);
    }
    // Writes the record directly, as though an earlier run had left it. Called before the server
    // date is taken, because taking it already runs the check.
    void store(int abandons, const QString& day, int timer) {
        records.write(UserAbbMan::soGhostAbbName,
                      {{"numDayAbb", abandons}, {"latestDateAbb", day}, {"numTimerGhost", timer}});
    }
    QVariantMap saved() const { return records.read(UserAbbMan::soGhostAbbName); }

    ScopedManualClock time;
    MemoryRecordStore records;
};
} // namespace

TEST(GhostAbbRulesTest, DayTexts) {
    struct Case {
        const char* text;
        QDate day; // invalid: not a day
    };
    // A day is exactly eight digits that name a real date: 29 February passes in 2024 and fails in
    // 2025. "+2026013" has the right length but starts with a sign.
    const Case cases[] = {
        {"20260131", QDate(2026, 1, 31)},
        {"20261231", QDate(2026, 12, 31)},
        {"20240229", QDate(2024, 2, 29)},
        {"20250229", QDate()},
        {"20261301", QDate()},
        {"20260100", QDate()},
        {"2026131", QDate()},
        {"202601311", QDate()},
        {"2026-1-3", QDate()},
        {"2026013a", QDate()},
        {"", QDate()},
        {"+2026013", QDate()},
    };
    for (const Case& c : cases) {
        const auto day = GhostAbbRules::parseDay(c.text);
        if (c.day.isValid()) {
            ASSERT_TRUE(day.has_value()) << c.text;
            EXPECT_EQ(*day, c.day);
            // Writing the day back must give the same text, leading zeros included.
            EXPECT_EQ(GhostAbbRules::dayText(*day), c.text);
        } else {
            EXPECT_FALSE(day.has_value()) << c.text;
        }
    }
}

TEST(GhostAbbRulesTest, TodayMovesOn24HoursAfterTheReply) {
    const QDate jan31(2026, 1, 31);
    // Only full periods of 24 hours count: one millisecond short is still the 31st.
    EXPECT_EQ(GhostAbbRules::today(jan31, 0), jan31);
    EXPECT_EQ(GhostAbbRules::today(jan31, 24 * kHour - 1), jan31);
    EXPECT_EQ(GhostAbbRules::today(jan31, 24 * kHour), QDate(2026, 2, 1));
    EXPECT_EQ(GhostAbbRules::today(QDate(2026, 12, 31), 24 * kHour), QDate(2027, 1, 1));
    // A clock that went back is no time at all; a run of years does not wrap.
    EXPECT_EQ(GhostAbbRules::today(jan31, -5 * kHour), jan31);
    // 400 days are 34,560,000,000 ms, more than 32 bits hold, hence the qint64. From 31 January
    // 2026, 365 days reach the same day of 2027 and 35 more reach 7 March.
    EXPECT_EQ(GhostAbbRules::today(jan31, qint64(400) * 24 * kHour), QDate(2027, 3, 7));
}

TEST(GhostAbbRulesTest, LimitsAtTheirEdges) {
    struct Case {
        int abandons, timer;
        bool may;
    };
    // Up to 5 abandoned games and a timer count up to 100 may play; 6 or 101 refuses, whatever the
    // other count is. Negative counts pass.
    const Case cases[] = {{0, 0, true},    {5, 0, true},    {6, 0, false}, {0, 100, true},
                          {0, 101, false}, {5, 100, true},  {7, 0, false}, {6, 101, false},
                          {-1, -1, true},  {0, 1000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GhostAbbRules::mayPlay(c.abandons, c.timer), c.may)
            << c.abandons << " " << c.timer;
    }
}

TEST_F(GuestLimits, NoServerDateNeverRefusesAndCountsNothing) {
    // Both counts are over their limits, so only the missing server date can explain that the
    // guest may play. The updates must leave the record as it is.
    store(9, "20261207", 200);
    EXPECT_TRUE(UserAbbMan::checkGhostAbb());
    UserAbbMan::updateGhostAbb();
    UserAbbMan::updateGhostTimer();
    EXPECT_EQ(saved().value("numDayAbb").toInt(), 9);
    EXPECT_EQ(saved().value("numTimerGhost").toInt(), 200);
}

TEST_F(GuestLimits, CountsOfTodayDecide) {
    struct Case {
        int abandons, timer;
        bool may;
    };
    for (const Case c :
         {Case{5, 0, true}, Case{6, 0, false}, Case{0, 100, true}, Case{0, 101, false}}) {
        // Forgets the date and counts of the previous case before the next record is stored.
        UserAbbMan::resetForRun();
        store(c.abandons, "20261207", c.timer);
        UserAbbMan::takeServerDate("20261207");
        EXPECT_EQ(UserAbbMan::checkGhostAbb(), c.may) << c.abandons << " " << c.timer;
    }
}

TEST_F(GuestLimits, AnEarlierDayStartsAfresh) {
    // Yesterday's record with both limits passed; it must be rewritten with zeros under the new
    // day before anything asks whether the guest may play.
    store(6, "20261206", 101);
    UserAbbMan::takeServerDate("20261207"); // the date reply runs the check
    EXPECT_EQ(saved().value("numDayAbb").toInt(), 0);
    EXPECT_EQ(saved().value("numTimerGhost").toInt(), 0);
    EXPECT_EQ(saved().value("latestDateAbb").toString(), "20261207");
    EXPECT_TRUE(UserAbbMan::checkGhostAbb());
}

TEST_F(GuestLimits, UpdatesCountAndSaveUnderToday) {
    UserAbbMan::takeServerDate("20261231");
    // Five abandons from an empty record still allow a game; the sixth, below, closes the day.
    for (int i = 0; i < 5; ++i) {
        UserAbbMan::updateGhostAbb();
    }
    EXPECT_TRUE(UserAbbMan::checkGhostAbb());
    UserAbbMan::updateGhostAbb();
    EXPECT_FALSE(UserAbbMan::checkGhostAbb());
    // The timer is counted even though the guest is already refused, and the save keeps the 6
    // abandons.
    UserAbbMan::updateGhostTimer();
    EXPECT_EQ(saved(),
              (QVariantMap{{"numDayAbb", 6}, {"latestDateAbb", "20261231"}, {"numTimerGhost", 1}}));
}

TEST_F(GuestLimits, TheDayChanges24HoursAfterTheReplyNotAtMidnight) {
    // Read at 23:50 of the phone: the day is the server's for 24 hours more.
    time.clock.setWallTime(QDateTime(QDate(2026, 12, 7), QTime(23, 50)));
    store(6, "20261207", 0);
    UserAbbMan::takeServerDate("20261207");
    EXPECT_FALSE(UserAbbMan::checkGhostAbb());
    // One second short of 24 hours. The phone's own midnight passed ten minutes in, and the day is
    // still the 7th.
    time.clock.advance(24 * kHour - 1000);
    EXPECT_FALSE(UserAbbMan::checkGhostAbb());
    time.clock.advance(1000);
    EXPECT_TRUE(UserAbbMan::checkGhostAbb());
    EXPECT_EQ(saved().value("latestDateAbb").toString(), "20261208");
}

TEST_F(GuestLimits, AnAbandonAfterTheDayChangedCountsOnTheNewDay) {
    // Both counts stand at the last value allowed, so one more abandon on the same day would
    // refuse.
    store(5, "20261207", 100);
    UserAbbMan::takeServerDate("20261207");
    EXPECT_TRUE(UserAbbMan::checkGhostAbb()); // the game starts on the 7th
    time.clock.advance(25 * kHour);
    UserAbbMan::updateGhostAbb(); // abandoned on the 8th
    // The new day starts from zero before the abandon is added: 1 and not 6, with the timer count
    // cleared too.
    EXPECT_EQ(saved(),
              (QVariantMap{{"numDayAbb", 1}, {"latestDateAbb", "20261208"}, {"numTimerGhost", 0}}));
    EXPECT_TRUE(UserAbbMan::checkGhostAbb());
}

TEST_F(GuestLimits, UnreadableServerDatesAreIgnored) {
    UserAbbMan::takeServerDate("20261207");
    for (const char* bad : {"", "2026127", "20261307", "20260230", "2026120x", "abcdefgh"}) {
        // A bad text neither clears nor replaces the date taken before.
        UserAbbMan::takeServerDate(bad);
        EXPECT_EQ(UserAbbMan::serverDate, QDate(2026, 12, 7)) << bad;
    }
}

TEST_F(GuestLimits, AnUnreadableRecordLetsTheGuestPlay) {
    // The abandons are not a number and the other two fields are missing.
    records.write(UserAbbMan::soGhostAbbName, {{"numDayAbb", "many"}});
    UserAbbMan::takeServerDate("20261207");
    EXPECT_TRUE(UserAbbMan::checkGhostAbb());
}

TEST_F(GuestLimits, LeavingTheAppDuringAGameCountsForAGuestOnly) {
    UserAbbMan::takeServerDate("20261207");
    struct Case {
        bool guest, running;
        int counted;
    };
    int expected = 0;
    // Only the first row adds to the count; the total then has to stay at 1 when no game is
    // running or the player is no guest.
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        MobSettings::isGhostUser = c.guest;
        MobSettings::gameRunning = c.running;
        UserAbbMan::_applicationExitHandler();
        expected += c.counted;
        EXPECT_EQ(saved().value("numDayAbb").toInt(), expected) << c.guest << c.running;
    }
}
