// The championship record built from a "getCampCurr" reply.
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Utils/Utils.h"
#include "support/ReplyVars.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Gives each numeric field its own value, so two fields read from each other's key would show.
TEST(Campionato, FullReply) {
    const Campionato c = Campionato::fromReply(vars({{"STATUS", "1"},
                                                     {"ID", "314"},
                                                     {"START_DATE", "2026-12-07"},
                                                     {"END_DATE", "2026-12-11 23:00:00"},
                                                     {"DAYS", "1:2:3:4:5"},
                                                     {"NUM_GAMES_MAX", "30"},
                                                     {"NUM_GAMES_MAX_PLAYER", "10"},
                                                     {"POINTS_FACTOR", "3"},
                                                     {"START_HOUR1", "13"},
                                                     {"START_HOUR2", "21"},
                                                     {"terminato", "0"}}));
    EXPECT_EQ(c.idCamp(), 314.0);
    EXPECT_EQ(c.startdate(), QStringLiteral("2026-12-07"));
    EXPECT_EQ(c.endDate(), QStringLiteral("2026-12-11 23:00:00"));
    EXPECT_EQ(c.days(), QStringLiteral("1:2:3:4:5"));
    EXPECT_EQ(c.numgamesmax(), 30);
    EXPECT_EQ(c.numgamesmaxplayer(), 10);
    EXPECT_EQ(c.pointsfactor(), 3);
    EXPECT_EQ(c.starthour1(), 13);
    EXPECT_EQ(c.starthour2(), 21);
    EXPECT_FALSE(c.isTerminato());
    // The end carries a time of day and must still parse as a date.
    EXPECT_TRUE(Utils::dateParser(c.endDate()).has_value());
    // The id is held as a real, yet must be sent as "314" with no decimal part.
    EXPECT_EQ(Utils::numberText(c.idCamp()), QStringLiteral("314")) << "CAMPID goes as digits";
}

// Each row names only the keys it is about, so the rest of the reply is missing. Whole-number
// fields fall back to 0 when missing or unreadable and lose any fraction, 2.5 giving 2. The id
// instead becomes NaN, except that an empty text gives 0. The finished flag is set by the value 1
// alone.
TEST(Campionato, FieldTable) {
    struct Case {
        Pairs reply;
        const char* what;
        std::function<bool(const Campionato&)> holds;
    };
    // The id 9007199254740993 is 2^53 + 1, which a double cannot hold exactly; that row therefore
    // checks its magnitude and not equality.
    const Case cases[] = {
        {{{"terminato", "1"}}, "terminato 1 is finished", [](auto& c) { return c.isTerminato(); }},
        {{{"terminato", "1.0"}}, "whole-number value 1", [](auto& c) { return c.isTerminato(); }},
        {{{"terminato", "0"}}, "0 is running", [](auto& c) { return !c.isTerminato(); }},
        {{{"terminato", "2"}}, "2 is running", [](auto& c) { return !c.isTerminato(); }},
        {{}, "missing is running", [](auto& c) { return !c.isTerminato(); }},
        {{{"POINTS_FACTOR", "2.5"}}, "fraction cut", [](auto& c) { return c.pointsfactor() == 2; }},
        {{}, "missing hour is 0", [](auto& c) { return c.starthour2() == 0; }},
        {{{"NUM_GAMES_MAX", "molte"}},
         "non-numeric is 0",
         [](auto& c) { return c.numgamesmax() == 0; }},
        {{{"NUM_GAMES_MAX_PLAYER", "-3"}},
         "negative kept",
         [](auto& c) { return c.numgamesmaxplayer() == -3; }},
        {{}, "missing id is NaN", [](auto& c) { return std::isnan(c.idCamp()); }},
        {{{"ID", "x7"}}, "non-numeric id is NaN", [](auto& c) { return std::isnan(c.idCamp()); }},
        {{{"ID", ""}}, "empty id is 0", [](auto& c) { return c.idCamp() == 0.0; }},
        {{{"ID", "9007199254740993"}},
         "a large id stays a real",
         [](auto& c) { return c.idCamp() > 9.0e15; }},
        {{},
         "missing texts are no text",
         [](auto& c) {
             // Null marks a key that was not in the reply.
             return c.startdate().isNull() && c.endDate().isNull() && c.days().isNull();
         }},
        {{{"START_DATE", ""}, {"DAYS", ""}},
         "empty texts are empty, not missing",
         [](auto& c) {
             // isEmpty() is also true for a null string, so isNull() is what tells an empty value
             // from a missing key.
             return !c.startdate().isNull() && c.startdate().isEmpty() && !c.days().isNull();
         }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.holds(Campionato::fromReply(vars(c.reply)))) << c.what;
}

TEST(Campionato, OnlyTheFinishedFlagChangesAfterwards) {
    // The numbers after the days are the two hours, the games in all, the games per player and the
    // points factor. They all differ, so swapped arguments would fail below.
    Campionato c(7, "a", "2026-12-11 23:00:00", "1:2", 13, 21, 30, 10, 2, false);
    // The one change made after construction; the checks that follow show that the id and the
    // numbers stay as they were.
    c.setIsTerminato(true);
    EXPECT_TRUE(c.isTerminato());
    EXPECT_EQ(c.idCamp(), 7.0);
    EXPECT_EQ(c.starthour1(), 13);
    EXPECT_EQ(c.starthour2(), 21);
    EXPECT_EQ(c.numgamesmax(), 30);
    EXPECT_EQ(c.numgamesmaxplayer(), 10);
    EXPECT_EQ(c.pointsfactor(), 2);
}

} // namespace
