// The main menu's calls on the stand-in's core: online figure, terms,
// championship, glove spend.

#include "Core.h"
#include "Wire.h"
#include "unit/standin/reply_vars.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <map>

using namespace standin;

namespace {

using standin_test::decoded;
using standin_test::Vars;

// Calls the core directly, with no process or HTTP between, under a clock that stands still. The
// helpers build the variables for one of the two endpoints and decode the reply into a map, while
// control() sets up state the way a test would from outside. Each test gets a fresh core, so
// players and violations start from nothing and add up within one test.
class Menu : public ::testing::Test {
protected:
    Menu() : core(wednesdayNoon()) {}

    // Static because the constructor calls it to build the core. The fields follow std::tm: years
    // count from 1900, so 2024 is 124, and months from 0, so 4 is May. The -1 leaves it to mktime
    // to find out whether summer time applies.
    static Core::Options wednesdayNoon() {
        std::tm when{};
        when.tm_year = 2024 - 1900;
        when.tm_mon = 4; // Wednesday 15 May 2024
        when.tm_mday = 15;
        when.tm_hour = 12;
        when.tm_isdst = -1;
        const auto tp = std::chrono::system_clock::from_time_t(std::mktime(&when));
        Core::Options options;
        // Captures the instant by value, so each reading of the clock gives the same time after
        // this function has returned.
        options.clockSource = [tp] { return tp; };
        return options;
    }

    // The variable that carries the name differs by kind: the tests pass "query" with "q" and
    // "storeprocedure" with "sp".
    Vars main(const char* kind, const char* nameVar, const char* name, const Pairs& more = {}) {
        Pairs vars{{"REQUEST", "dl"}, {"dlRequest", kind}, {nameVar, name}};
        vars.insert(vars.end(), more.begin(), more.end());
        return decoded(core.handle(Endpoint::Main, vars));
    }
    Vars entry(const char* name, const Pairs& more = {}) {
        Pairs vars{{"storeprocedure", name}};
        vars.insert(vars.end(), more.begin(), more.end());
        return decoded(core.handle(Endpoint::Entry, vars));
    }
    // Signs in a new guest and returns its id; at() throws if the reply has no fbid, which fails
    // the test.
    int guest() { return std::stoi(entry("getUserGhost").at("fbid")); }
    // Returns nothing because ASSERT_EQ needs a void function. A failure here leaves only this
    // helper, and the test goes on.
    void control(const std::string& command, const Pairs& vars) {
        const ControlResult result = core.runControl(command, Call::plain(vars));
        ASSERT_EQ(result.status, 200) << result.json;
    }
    void expectNoViolations() { EXPECT_TRUE(core.violations().empty()) << core.violationsJson(); }

    Core core;
};

TEST_F(Menu, OnlineFigureCountsPlayersSignedInUnlessATestSetsIt) {
    EXPECT_EQ(main("q", "query", "getOnlinPl"), (Vars{{"numpl", "0"}}));
    guest();
    guest();
    EXPECT_EQ(main("q", "query", "getOnlinPl"), (Vars{{"numpl", "2"}}));
    control("online", {{"numpl", "10"}});
    EXPECT_EQ(main("q", "query", "getOnlinPl"), (Vars{{"numpl", "10"}}));
    // An empty figure lifts the override, and the count of the two guests shows again.
    control("online", {{"numpl", ""}});
    EXPECT_EQ(main("q", "query", "getOnlinPl"), (Vars{{"numpl", "2"}}));
    expectNoViolations();

    main("q", "query", "getOnlinPl", {{"PLAYERID", "1"}}); // the poll names no player
    EXPECT_EQ(core.violations().size(), 1u);
}

TEST_F(Menu, FirstLoginClearsTheTermsOfThatPlayer) {
    const int id = guest();
    control("player", {{"id", std::to_string(id)}, {"terms", "1"}});
    EXPECT_TRUE(core.state().player(id)->termsPending);
    EXPECT_EQ(main("sp", "storeprocedure", "firstLogin",
                   {{"FINAL", std::to_string(id)}, {"gamename", "1"}}),
              Vars{});
    EXPECT_FALSE(core.state().player(id)->termsPending);
    expectNoViolations();
    // No player has this id, so the call is a violation.
    main("sp", "storeprocedure", "firstLogin", {{"FINAL", "424242"}, {"gamename", "1"}});
    EXPECT_EQ(core.violations().size(), 1u);
}

TEST_F(Menu, TheChampionshipIsNoneOrTheOneATestSet) {
    const std::string pid = std::to_string(guest());
    EXPECT_EQ(main("sp", "storeprocedure", "getCampCurr", {{"PLAYERID", pid}}), (Vars{{"0", "0"}}));

    control("championship", {{"status", "1"}, {"id", "77"}});
    const Vars running = main("sp", "storeprocedure", "getCampCurr", {{"PLAYERID", pid}});
    // "0" is the name used by the reply for no championship, so it must be gone once one is set.
    EXPECT_EQ(running.count("0"), 0u);
    EXPECT_EQ(running.at("ID"), "77");
    EXPECT_EQ(running.at("STATUS"), "1");
    // Both dates follow from the fixed clock: Wednesday the 15th lies in the week from Monday the
    // 13th to Friday the 17th.
    EXPECT_EQ(running.at("START_DATE"), "2024-05-13 00:00:00"); // this week's Monday
    EXPECT_EQ(running.at("END_DATE"), "2024-05-17 22:00:00");   // Friday, end of the second window
    EXPECT_EQ(running.at("DAYS"), "1:2:3:4:5");
    EXPECT_EQ(running.at("terminato"), "0");
    for (const char* key :
         {"START_HOUR1", "START_HOUR2", "NUM_GAMES_MAX", "NUM_GAMES_MAX_PLAYER", "POINTS_FACTOR"})
        EXPECT_EQ(running.count(key), 1u) << key;

    for (const char* status : {"2", "3"}) {
        control("championship", {{"status", status}});
        const Vars reply = main("sp", "storeprocedure", "getCampCurr", {{"PLAYERID", pid}});
        EXPECT_EQ(reply.at("STATUS"), status);
        // Of the statuses tried here, 1 and 2 give "0" and only 3 gives "1".
        EXPECT_EQ(reply.at("terminato"), std::string(status) == "3" ? "1" : "0");
    }
    control("championship", {{"status", "none"}});
    EXPECT_EQ(main("sp", "storeprocedure", "getCampCurr", {{"PLAYERID", pid}}), (Vars{{"0", "0"}}));
    expectNoViolations();
    // Goes past control(), which would fail the test on any status but 200.
    EXPECT_EQ(core.runControl("championship", Call::plain({{"status", "x"}})).status, 400);
}

TEST_F(Menu, AGloveSpendIsCountedAndOneTooManyIsAViolation) {
    const int id = guest();
    control("player", {{"id", std::to_string(id)}, {"gloves", "1"}});
    EXPECT_EQ(entry("sottraiGuanto", {{"PLAYERID", std::to_string(id)}}), Vars{});
    EXPECT_EQ(core.state().player(id)->gloves, 0);
    EXPECT_EQ(core.state().player(id)->glovesSpent, 1);
    expectNoViolations();
    entry("sottraiGuanto", {{"PLAYERID", std::to_string(id)}});
    // The second spend finds no glove left: the stock stays at 0 and does not go negative, yet the
    // spend is still counted, 1 to 2, and noted as a violation.
    EXPECT_EQ(core.state().player(id)->gloves, 0);
    EXPECT_EQ(core.state().player(id)->glovesSpent, 2);
    EXPECT_EQ(core.violations().size(), 1u);
}

} // namespace
