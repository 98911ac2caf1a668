// Presence on the stand-in's core: the keep-alive reply with every seat's
// time and flag, its resync and loss keys, and leaving or abandoning.

#include "GameRules.h"
#include "game_fixture.h"

using namespace gametest;

namespace {

// Sets up a dealt two-seat table without a rigged deck, since no test here looks at the cards.
class GamePresence : public GameCore {
protected:
    void SetUp() override {
        anna = player("Anna", "Bianchi");
        bruno = player("Bruno", "Verdi");
        id = table(2, {anna, bruno});
    }
    // Gives the stamp for a moment agoMs before the core's present time, in the form the replies
    // use.
    std::string stamp(std::int64_t agoMs = 0) { return serverStamp(core.clock().nowMs() - agoMs); }
    int anna = 0, bruno = 0, id = 0;
};

TEST_F(GamePresence, KeepAliveGivesEverySeatsTimeAndFlag) {
    // Five seconds after the deal only Anna reports. In the reply "-1" is the present time, "0"
    // and "1" are the times of seats 1 and 2, and "4" and "5" their flags.
    advance(5000);
    // Bruno has not kept alive yet: his join time stands for it.
    EXPECT_EQ(keepAlive(id, 1),
              (Vars{{"-1", stamp()}, {"0", stamp()}, {"1", stamp(5000)}, {"4", "0"}, {"5", "0"}}));
    advance(61000);
    control("game_flag", {{"game", std::to_string(id)}, {"seat", "1"}});
    const Vars reply = keepAlive(id, 2);
    // Anna's last keep-alive is now 61 seconds old, while Bruno's own time is stored before the
    // reply is built and so reads as the present.
    EXPECT_EQ(reply.at("0"), stamp(61000));
    EXPECT_EQ(reply.at("1"), stamp());
    EXPECT_EQ(reply.at("4"), "1");
    EXPECT_EQ(game(id).seat[1].lastKeepAliveMs, core.clock().nowMs());
    expectNoViolations();
}

TEST_F(GamePresence, LossesComeWithTheirOwnKeys) {
    control("game_disconnect", {{"game", std::to_string(id)}, {"seat", "2"}});
    // A player lost by disconnection gets this key alone, with no times or flags.
    EXPECT_EQ(keepAlive(id, 2), (Vars{{"-9", "99"}}));
    game(id).seat[0].lostByForfeit = true;
    EXPECT_EQ(keepAlive(id, 1).at("-4"), "1");
}

TEST_F(GamePresence, ResyncOnlyWhenAskedAndTheSeatingChanged) {
    const Vars first = keepAlive(id, 1, true);
    EXPECT_EQ(first.at("SYNC"), "1");
    EXPECT_EQ(first.at("p2name"), "Bruno Verdi");
    EXPECT_EQ(first.at("player2"), std::to_string(bruno));
    EXPECT_EQ(first.at("p2pic"), "http://127.0.0.1/pic/Bruno.png");
    EXPECT_EQ(first.count("player2name"), 0u); // the resync keys are not the table info's
    // Nothing changed since the last resync, so asking again brings no seating keys.
    EXPECT_EQ(keepAlive(id, 1, true).count("SYNC"), 0u);
    // Bruno's seat is emptied: the next resync leaves its id key out.
    control("game_seat", {{"game", std::to_string(id)}, {"seat", "2"}});
    // A keep-alive that does not ask must not use up the change; the next one that asks still gets
    // it.
    EXPECT_EQ(keepAlive(id, 1).count("SYNC"), 0u); // not asked for
    const Vars emptied = keepAlive(id, 1, true);
    EXPECT_EQ(emptied.at("SYNC"), "1");
    EXPECT_EQ(emptied.count("player2"), 0u);
    EXPECT_EQ(emptied.count("1"), 0u); // and no time: the seat is gone
    EXPECT_EQ(emptied.at("player1"), std::to_string(anna));
    expectNoViolations();
}

TEST_F(GamePresence, KeepAliveForASeatNotHeld) {
    // This is posted by hand because keepAlive() sends the id of whoever holds the seat.
    call("sp", "KEEPALIVE",
         {{"GAMEID", std::to_string(id)},
          {"GAMETYPE", "1"},
          {"PLAYERID", std::to_string(anna)},
          {"PLAYERPOS", "2"}});
    EXPECT_TRUE(mentions(takeViolations(), "seat 2 is not held by player"));
    // The refused call leaves Bruno without a keep-alive time.
    EXPECT_FALSE(game(id).seat[1].lastKeepAliveMs.has_value());
}

TEST_F(GamePresence, LeavingBeforeTheTableFilledFreesTheSeat) {
    const int carla = player("Carla");
    const int waiting = table(2, {carla});
    const Vars left = call("sp", "leaveTable",
                           {{"GAMEID", std::to_string(waiting)}, {"GAMETYPE", "1"}, {"PPOS", "1"}});
    EXPECT_EQ(left.at("0"), "1");
    EXPECT_EQ(core.state().game(waiting), nullptr); // its last player went
    // After the deal leaving is abandoning: the immediate flag.
    call("sp", "leaveTable", {{"GAMEID", std::to_string(id)}, {"GAMETYPE", "1"}, {"PPOS", "2"}});
    // Once the hand is dealt, the same call only sets a flag and keeps the table.
    EXPECT_TRUE(game(id).seat[1].immediateAbandon);
    call("sp", "ABBANDONA",
         {{"GAMEID", std::to_string(id)}, {"GAMETYPE", "1"}, {"PLAYERPOS", "1"}});
    EXPECT_TRUE(game(id).seat[0].immediateAbandon);
    // Abandoning does not empty the seat, so the replies can still name the player.
    EXPECT_EQ(game(id).seat[0].playerId, anna);
    expectNoViolations();
}

TEST_F(GamePresence, ChampionshipLeaveIsRefusedOnceAnOpponentCame) {
    const int carla = player("Carla");
    const int dario = player("Dario");
    const int alone = table(2, {carla}, {{"championship", "7"}});
    const int full = table(2, {carla, dario}, {{"championship", "7"}});
    // Carla sits in seat 1 at both tables, so one fixed "PPOS" serves both.
    auto leave = [&](int g, int pid) {
        return call("sp", "lasciagamecamp",
                    {{"GAMEID", std::to_string(g)},
                     {"GAMETYPE", "1"},
                     {"PPOS", "1"},
                     {"PLAYER", std::to_string(pid)},
                     {"CAMPID", "7"}});
    };
    // A "99" is the refusal at the full table. At the other she is alone, so leaving works and the
    // emptied table is removed.
    EXPECT_EQ(leave(full, carla).at("0"), "99");
    EXPECT_EQ(leave(alone, carla).at("0"), "1");
    EXPECT_EQ(core.state().game(alone), nullptr);
    expectNoViolations();
    call("sp", "abbandonagamecamp", {{"GAMEID", std::to_string(full)}, {"PLAYERPOS", "2"}});
    // The flag is set although the call names no game type, and adding one is recorded as a
    // violation below.
    EXPECT_TRUE(game(full).seat[1].immediateAbandon);
    expectNoViolations();
    // "abbandonagamecamp" carries no "GAMETYPE".
    call("sp", "abbandonagamecamp",
         {{"GAMEID", std::to_string(full)}, {"GAMETYPE", "1"}, {"PLAYERPOS", "2"}});
    EXPECT_TRUE(mentions(takeViolations(), "unexpected variable \"GAMETYPE\""));
}

} // namespace
