/*
 * Checks the version comparison and the rating limits as plain functions, with no stage, clock or
 * stored record. The rating check takes a record and a time and returns what to show and what to
 * store, so a small helper carries that state from one check to the next.
 */
#include "Mobile/MobUtils/AppVersion.h"
#include "Mobile/MobUtils/RateRules.h"

#include <gtest/gtest.h>

// The number is first * 1000000 + second * 1000 + third, so 1.10.3 gives 1010003. The text must be
// exactly three groups of digits; a sign, a space or an empty group leaves no value.
TEST(StoreRules, VersionNumbers) {
    struct Case {
        const char* text;
        qint64 number; // -1: not a version
    };
    const Case cases[] = {
        {"1.2.3", 1002003},
        {"0.0.0", 0},
        {"1.10.3", 1010003},
        {"10.0.1", 10000001},
        {"3000.0.0", qint64(3000) * 1000000}, // past 32 bits' 2147
        {"1.2", -1},
        {"1.2.3.4", -1},
        {"1..3", -1},
        {"a.b.c", -1},
        {"1.2.3 ", -1},
        {"-1.2.3", -1},
        {"", -1},
        {"1234567890.0.0", -1},
    };
    for (const Case& c : cases) {
        const auto n = AppVersion::number(c.text);
        if (c.number < 0) {
            EXPECT_FALSE(n.has_value()) << c.text;
        } else {
            ASSERT_TRUE(n.has_value()) << c.text;
            EXPECT_EQ(*n, c.number) << c.text;
        }
    }
}

TEST(StoreRules, UpgradeDueOnlyForANewerReadableServerVersion) {
    struct Case {
        const char* installed;
        const char* remote;
        bool due;
    };
    // An unreadable version on either side means no upgrade. The large cases need 64 bits:
    // 4295.0.0 gives 4295000000, which would wrap to 32704 in 32 bits and look older than 1.0.0.
    const Case cases[] = {
        {"1.2.3", "1.2.3", false},   {"1.2.3", "1.2.4", true}, {"1.3.0", "1.2.9", false},
        {"1.9.12", "1.10.3", true},  {"1.2.3", "", false},     {"1.2.3", "1.3", false},
        {"1.2.3", "x", false},       {"", "9.9.9", false},     {"2147.0.0", "2148.0.0", true},
        {"1.0.0", "4295.0.0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppVersion::upgradeDue(c.installed, c.remote), c.due)
            << c.installed << " vs " << c.remote;
    }
}

namespace {
constexpr qint64 kDay = RateRules::msPerDay;
constexpr qint64 kStart = qint64(1796000000000); // a moment in 2026

// Runs checks one after another as the app would, feeding each record back.
struct RateRun {
    RateRules::Record record;
    qint64 opens = 0, days = 0;
    bool check(qint64 now) {
        const auto out = RateRules::check(record, now, opens, days);
        // The record changes only when the check asks for a write, but both counts are always
        // passed on to the next check.
        if (out.write) {
            record = out.record;
        }
        opens = out.numOpens;
        days = out.numDays;
        return out.mustShow;
    }
};
} // namespace

TEST(StoreRules, FirstCheckStartsTheCountingAndShowsNothing) {
    RateRun run;
    EXPECT_FALSE(run.check(kStart));
    EXPECT_EQ(run.record.numOpens, 0);
    EXPECT_EQ(run.record.dayInstallTime, kStart);
}

TEST(StoreRules, PromptAtTheFiftySecondCheck) {
    RateRun run;
    int firstShown = 0;
    for (int i = 1; i <= 60 && firstShown == 0; ++i) {
        // Steps of one millisecond keep the day count at 0, so only the number of checks can bring
        // up the prompt.
        if (run.check(kStart + i)) {
            firstShown = i;
        }
    }
    EXPECT_EQ(firstShown, 52);
}

TEST(StoreRules, PromptAfterSevenWholeDays) {
    RateRun run;
    run.check(kStart);
    // Days are counted whole: 6 days and 23 hours are still 6.
    EXPECT_FALSE(run.check(kStart + 6 * kDay + 23 * 3600 * 1000));
    EXPECT_TRUE(run.check(kStart + 7 * kDay));
}

TEST(StoreRules, NoRestartsBothCounts) {
    RateRun run;
    run.check(kStart);
    EXPECT_TRUE(run.check(kStart + 8 * kDay));
    // "No": counting starts again from that moment.
    const qint64 no = kStart + 8 * kDay + 1000;
    run.record.numOpens = 0;
    run.record.dayInstallTime = no;
    int shownAt = 0;
    for (int i = 1; i <= 60 && shownAt == 0; ++i) {
        if (run.check(no + i)) {
            shownAt = i;
        }
    }
    // One check sooner than with a new record: the count of 0 is already stored, so check n reads
    // n - 1 and check 51 reads 50.
    EXPECT_EQ(shownAt, 51);
    // The count is set back again so that the two checks below depend on the days alone.
    run.record.numOpens = 0;
    run.record.dayInstallTime = no;
    EXPECT_FALSE(run.check(no + 7 * kDay - 1));
    EXPECT_TRUE(run.check(no + 7 * kDay));
}

TEST(StoreRules, DontShowStopsForGood) {
    RateRun run;
    // Both limits are far exceeded here, so dontShow must win over them, and nothing is written
    // either.
    run.record = {.numOpens = 500, .dayInstallTime = 0, .dontShow = true};
    const auto out = RateRules::check(run.record, kStart + 100 * kDay, 0, 0);
    EXPECT_FALSE(out.mustShow);
    EXPECT_FALSE(out.write);
}

TEST(StoreRules, ATimeInTheFutureCountsNoDays) {
    RateRun run;
    // A start 30 days ahead, as after the device clock is set back, must give 0 days rather than a
    // negative number.
    run.record = {.numOpens = 1, .dayInstallTime = kStart + 30 * kDay};
    EXPECT_FALSE(run.check(kStart));
    EXPECT_EQ(run.days, 0);
}
