// Quick-game entry and table creation on the stand-in's core: waiting tables
// are joined in arrival order, otherwise the phone is told to create one.

#include "Core.h"
#include "Wire.h"
#include "unit/standin/reply_vars.h"

#include <gtest/gtest.h>

#include <map>

using namespace standin;

namespace {

using standin_test::decoded;
using standin_test::Vars;

// Plays the phone's side of entry and creation against a core of its own for each test. Table ids
// therefore start afresh, and the first table created in a test is 1001.
class Entry : public ::testing::Test {
protected:
    // The two values that identify a player in later calls, kept as the text the reply carried so
    // they can be sent back unchanged.
    struct Signed {
        std::string id;
        std::string session;
    };

    // Signs up a new player on each call. The id arrives as "fbid" and the session as "gamename";
    // at() throws if either is missing, which fails the test at once.
    Signed guest() {
        const Vars reply =
            decoded(core.handle(Endpoint::Entry, {{"storeprocedure", "getUserGhost"}}));
        return {reply.at("fbid"), reply.at("gamename")};
    }

    // Kind 1 asks for a two-seat table and any other value for a four-seat one. The session
    // travels as "gname" here, but as "gamename" in a creation, where "gName" is the name of the
    // table.
    Vars enter(const Signed& who, int kind, const std::string& ws) {
        return decoded(
            core.handle(Endpoint::Entry, {{"storeprocedure", kind == 1 ? "entra1v1" : "entra2v2"},
                                          {"PLAYERID", who.id},
                                          {"ppic", "p"},
                                          {"pname", "n"},
                                          {"purl", "u"},
                                          {"gname", who.session},
                                          {"ws", ws}}));
    }

    // Seats and kind are separate texts, so the bad creations can send pairs that disagree or
    // numbers that do not exist.
    Pairs createVars(const Signed& who, const std::string& seats, const std::string& kind,
                     const std::string& ws, const std::string& stake) {
        return {{"REQUEST", "dl"},
                {"dlRequest", "sp"},
                {"storeprocedure", "CREATEGAME_1"},
                {"p1", who.id},
                {"gName", "Ospite 09:05:07"},
                {"gamename", who.session},
                {"pname", "n"},
                {"ppic", "p"},
                {"purl", "u"},
                {"numplayer", seats},
                {"gtype", kind},
                {"ws", ws},
                {"isPassword", "0"},
                {"punticl", stake},
                {"Isfriendly", "1"}};
    }

    // Derives the seats from the kind, 2 for kind 1 and otherwise 4, so the two agree. A four-seat
    // table also needs "101" as ws, or the creation is refused.
    Vars create(const Signed& who, int kind, const std::string& ws,
                const std::string& stake = "2") {
        return decoded(core.handle(Endpoint::Main, createVars(who, kind == 1 ? "2" : "4",
                                                              std::to_string(kind), ws, stake)));
    }

    // For commands expected to succeed. The ASSERT leaves only this helper, so after a failure the
    // calling test still runs on. Commands that should be refused go to runControl directly.
    void control(const std::string& command, const Pairs& vars) {
        const ControlResult result = core.runControl(command, Call::plain(vars));
        ASSERT_EQ(result.status, 200) << result.json;
    }
    void expectNoViolations() { EXPECT_TRUE(core.violations().empty()) << core.violationsJson(); }

    Core core;
};

TEST_F(Entry, AGuestCreatesA1v1WithAGloveAndAnotherPlayerJoinsIt) {
    const Signed creator = guest();
    const Signed joiner = guest();
    // "0" = "0" tells the phone that no table is waiting and it must create one; "6" repeats the
    // kind it asked for.
    EXPECT_EQ(enter(creator, 1, "51"), (Vars{{"0", "0"}, {"6", "1"}}));
    const Vars created = create(creator, 1, "51", "4");
    ASSERT_EQ(created.count("@ID"), 1u);
    EXPECT_EQ(created.at("@ID"), "1001");
    EXPECT_EQ(created.at("gametoken").size(), 24u);
    EXPECT_FALSE(created.at("dbURL").empty());

    // Held by reference, so the checks after the join see this same table change from Waiting to
    // Playing.
    const Game& game = core.state().games.at(1001);
    EXPECT_EQ(game.seats, 2);
    EXPECT_EQ(game.target, 51);
    EXPECT_EQ(game.stake, 4);
    EXPECT_EQ(game.name, "Ospite 09:05:07");
    EXPECT_EQ(game.seat[0].playerId, std::stoi(creator.id));
    EXPECT_EQ(game.status, GameStatus::Waiting);

    const Vars joined = enter(joiner, 1, "51");
    // The joiner receives the same dbURL and token as the creator. "3" is his seat counted from 1,
    // so seat 2 in the reply is seat[1] in the game.
    EXPECT_EQ(joined, (Vars{{"0", "1"},
                            {"1", "1001"},
                            {"2", "Ospite 09:05:07"},
                            {"3", "2"},
                            {"4", created.at("dbURL")},
                            {"5", "1"},
                            {"6", "1"},
                            {"7", created.at("gametoken")}}));
    EXPECT_EQ(game.seat[1].playerId, std::stoi(joiner.id));
    EXPECT_EQ(game.status, GameStatus::Playing);
    EXPECT_EQ(enter(guest(), 1, "51").at("0"), "0"); // full now: create another
    expectNoViolations();
}

TEST_F(Entry, OnlyAWaitingTableOfTheSameSizeAndTargetIsJoined) {
    const Signed creator = guest();
    create(creator, 1, "51");
    const Signed other = guest();
    EXPECT_EQ(enter(other, 1, "101").at("0"), "0");  // another target
    EXPECT_EQ(enter(other, 2, "51").at("0"), "0");   // another size
    EXPECT_EQ(enter(creator, 1, "51").at("0"), "0"); // his own table is not joined twice
    // The three refused entries left the table as it was, still waiting with one free seat.
    EXPECT_EQ(enter(other, 1, "51").at("1"), "1001");
    expectNoViolations();
}

TEST_F(Entry, AFourSeatTableFillsInArrivalOrderWhateverTargetIsSent) {
    const Signed creator = guest();
    // A four-seat entry is not matched by target: the players sending "1", "51" and "101" all join
    // the one table, which keeps its own target of 101.
    EXPECT_EQ(enter(creator, 2, "1"), (Vars{{"0", "0"}, {"6", "2"}}));
    EXPECT_EQ(create(creator, 2, "101").at("@ID"), "1001");
    const char* targets[] = {"1", "51", "101"};
    // The creator holds seat 1, so seat 2 sends targets[0], seat 3 targets[1] and seat 4
    // targets[2]. The fourth player fills the table and starts play.
    for (int seat = 2; seat <= 4; ++seat) {
        const Vars joined = enter(guest(), 2, targets[seat - 2]);
        EXPECT_EQ(joined.at("1"), "1001");
        EXPECT_EQ(joined.at("3"), std::to_string(seat));
        EXPECT_EQ(joined.at("6"), "2");
    }
    EXPECT_EQ(core.state().games.at(1001).status, GameStatus::Playing);
    EXPECT_EQ(core.state().games.at(1001).target, 101);
    expectNoViolations();
}

TEST_F(Entry, RefusalsSetByATestAnswerTheNextEntriesOrCreations) {
    const Signed a = guest();
    const Signed b = guest();
    // With no player named, the refusal applies to whoever enters next: a and then b use up the
    // count of 2, and a's second try goes through.
    control("refuse", {{"name", "entra1v1"}, {"as", "limit"}, {"count", "2"}});
    // Tied to b, this one stays pending while a enters the same call. Without a count it is used
    // once.
    control("refuse", {{"name", "entra2v2"}, {"as", "authok"}, {"player", b.id}});
    EXPECT_EQ(enter(a, 1, "1"), (Vars{{"0", "2"}, {"6", "1"}}));
    EXPECT_EQ(enter(b, 1, "1"), (Vars{{"0", "2"}, {"6", "1"}}));
    EXPECT_EQ(enter(a, 1, "1").at("0"), "0");
    EXPECT_EQ(enter(a, 2, "1").at("0"), "0"); // the 2v2 refusal is b's only
    // The two refusals look different to the phone: "limit" puts "2" in "0", while "authok" leaves
    // "1" there and adds AUTHOK.
    EXPECT_EQ(enter(b, 2, "1"), (Vars{{"0", "1"}, {"AUTHOK", "2"}, {"6", "2"}}));

    // Refusals for the same call are used in the order they were set, so the first creation has
    // expired, the second meets the limit and the third succeeds.
    control("refuse", {{"name", "CREATEGAME_1"}, {"as", "expired"}});
    control("refuse", {{"name", "CREATEGAME_1"}, {"as", "limit"}});
    EXPECT_EQ(create(a, 1, "1"), (Vars{{"@AUTHOK", "0"}}));
    EXPECT_EQ(create(a, 1, "1"), (Vars{{"AUTHOK", "2"}}));
    EXPECT_EQ(create(a, 1, "1").count("@ID"), 1u);
    // Used-up refusals are removed, not kept with a count of zero.
    EXPECT_TRUE(core.state().refusals.empty());
    expectNoViolations();
    // "authok" is accepted for an entry, as above, but not for a creation.
    EXPECT_EQ(
        core.runControl("refuse", Call::plain({{"name", "CREATEGAME_1"}, {"as", "authok"}})).status,
        400);
}

TEST_F(Entry, ACreationWithAnOldSessionHasExpired) {
    const Signed player = guest();
    Signed stale = player;
    // The session is a number sent as text, so adding 100 gives one that is well formed but is not
    // this player's.
    stale.session = std::to_string(std::stoll(player.session) + 100);
    // The answer is the same as for a refusal set as "expired". It is an ordinary outcome for a
    // phone, so no violation is recorded.
    EXPECT_EQ(create(stale, 1, "51"), (Vars{{"@AUTHOK", "0"}}));
    EXPECT_TRUE(core.state().games.empty());
    expectNoViolations();
}

// The fields are sent exactly as written, and the label becomes part of the test name.
struct BadCreation {
    const char* label;
    const char* seats;
    const char* kind;
    const char* ws;
    const char* stake;
};

// Entry already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class EntryBadCreation : public Entry, public ::testing::WithParamInterface<BadCreation> {};

TEST_P(EntryBadCreation, IsAViolationAndCreatesNothing) {
    const BadCreation& c = GetParam();
    const Signed player = guest();
    // An empty reply decodes to no variables at all, which sets a violation apart from a refusal,
    // where the phone is told something.
    EXPECT_EQ(
        decoded(core.handle(Endpoint::Main, createVars(player, c.seats, c.kind, c.ws, c.stake))),
        Vars{});
    EXPECT_TRUE(core.state().games.empty());
    EXPECT_EQ(core.violations().size(), 1u) << core.violationsJson();
}

// Accepted values for comparison: kind 1 with 2 seats, or kind 2 with 4 seats and target 101, and
// a stake of 2 or 4. Each case departs from these.
INSTANTIATE_TEST_SUITE_P(Creation, EntryBadCreation,
                         ::testing::Values(BadCreation{"four_seats_not_101", "4", "2", "51", "2"},
                                           BadCreation{"seats_and_kind_disagree", "2", "2", "51",
                                                       "2"},
                                           BadCreation{"unknown_kind", "3", "3", "51", "2"},
                                           BadCreation{"target_not_offered", "2", "1", "61", "2"},
                                           BadCreation{"stake_not_2_or_4", "2", "1", "51", "3"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Entry, AnEntryNamingNoKnownPlayerOrTargetIsAViolation) {
    // No guest was signed up under this id, so the entry fails on the player although its target
    // is valid. The next entry is the reverse, a real player with target 52, and each adds its own
    // violation.
    const Signed ghost{"999999", "1"};
    EXPECT_EQ(enter(ghost, 1, "51"), Vars{});
    EXPECT_EQ(enter(guest(), 1, "52"), Vars{});
    EXPECT_EQ(core.violations().size(), 2u) << core.violationsJson();
}

} // namespace
