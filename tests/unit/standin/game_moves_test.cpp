// A hand on the stand-in's core: table info, the move store by index with
// its duplicate and gap rules, the turn order at two and four seats, and
// the poll that hands each stored move to the other phones.

#include "game_fixture.h"

using namespace gametest;

namespace {

// Starts each test with a dealt two-seat table whose cards are known by position: seat 1 holds
// cards 0 to 12 of the order, seat 2 holds 13 to 25, card 26 opens the pile and 27 is the first
// covered draw.
class GameMoves : public GameCore {
protected:
    void SetUp() override {
        anna = player("Anna", "Bianchi");
        bruno = player("Bruno", "Verdi");
        order = deckStarting({});
        // The rig names no game and the full table is dealt as soon as it is made, so the rig has
        // to come first.
        control("game_rig", {{"deck", order}});
        id = table(2, {anna, bruno});
    }
    int anna = 0, bruno = 0, id = 0;
    std::string order;
};

TEST_F(GameMoves, TableInfoOfADealtHand) {
    const Vars info = tableInfo(id);
    // The key "-1" marks a reply with no table to show, so a dealt hand must come without it.
    EXPECT_EQ(info.count("-1"), 0u);
    EXPECT_EQ(info.at("dealer"), "1");
    EXPECT_EQ(info.at("deck"), order); // the rigged deck, the same on every reply
    EXPECT_EQ(info.at("matchidx"), "1");
    EXPECT_EQ(info.at("numteam"), "2");
    EXPECT_EQ(info.at("score1"), "0");
    EXPECT_EQ(info.at("score2"), "0");
    EXPECT_EQ(info.at("winscore"), "51");
    EXPECT_EQ(info.at("winpoints"), "2");
    EXPECT_EQ(info.at("player1"), std::to_string(anna));
    EXPECT_EQ(info.at("player2name"), "Bruno Verdi");
    EXPECT_EQ(info.at("player2pic"), "http://127.0.0.1/pic/Bruno.png");
    EXPECT_EQ(info.at("p1url"), "http://127.0.0.1/profile/Anna");
    EXPECT_EQ(info.at("p1keepalive").size(), 14u);
    EXPECT_EQ(info.at("points1"), "1000");
    EXPECT_EQ(info.at("gift2"), "0");
    EXPECT_EQ(info.count("score3"), 0u);
    // With the clock standing still, asking again gives the identical reply, so reading the table
    // changes nothing in it.
    EXPECT_EQ(tableInfo(id), info);
    expectNoViolations();
}

TEST_F(GameMoves, TableInfoNotReady) {
    // A waiting table, a hand not dealt yet, a game that does not exist.
    const int waiting = table(2, {anna});
    // Comparing the whole map also shows that no other key comes along with the "not ready"
    // answer.
    EXPECT_EQ(tableInfo(waiting), (Vars{{"-1", "0"}}));
    EXPECT_EQ(tableInfo(id, 2), (Vars{{"-1", "0"}}));
    expectNoViolations();
    // The phone gets the same answer as for a waiting table; only the recorded violation tells the
    // two apart.
    EXPECT_EQ(call("q", "getGRInfo", {{"GAMEID", "999"}, {"GAMETYPE", "1"}}), (Vars{{"-1", "0"}}));
    EXPECT_TRUE(mentions(takeViolations(), "no game that exists"));
    // The first hand is asked without "matchidx".
    tableInfo(id, 1);
    // This goes through call() because tableInfo() leaves "matchidx" out for hand 1.
    call("q", "getGRInfo", {{"GAMEID", std::to_string(id)}, {"GAMETYPE", "1"}, {"matchidx", "1"}});
    EXPECT_TRUE(mentions(takeViolations(), "without it"));
}

TEST_F(GameMoves, AnEmptiedSeatKeepsItsNameKeyEmpty) {
    // Naming no player empties the seat. Its keys must still be there with empty values, as at()
    // throws on a missing one.
    control("game_seat", {{"game", std::to_string(id)}, {"seat", "2"}});
    const Vars info = tableInfo(id);
    EXPECT_EQ(info.at("player2"), "");
    EXPECT_EQ(info.at("player2name"), "");
    EXPECT_EQ(info.at("player1name"), "Anna Bianchi");
}

TEST_F(GameMoves, StoredMovesComeBackOneByOne) {
    // A single "-2" means that no move follows the ones already known.
    EXPECT_EQ(poll(id, 0), (Vars{{"-2", "1"}}));
    turn(id, 1, 1, cardAt(order, 0));
    // After the tab the second field is the move type and the last is the payload, so type 1 is
    // the draw and type 99 the discard.
    EXPECT_EQ(poll(id, 0), (Vars{{"0", "\t1;1;1;1"}}));
    EXPECT_EQ(poll(id, 1), (Vars{{"0", "\t1;99;1;" + cardAt(order, 0)}}));
    EXPECT_EQ(poll(id, 2), (Vars{{"-2", "1"}}));
    const std::string meld = meldText({cardAt(order, 13), cardAt(order, 14), cardAt(order, 15)});
    EXPECT_EQ(insert(id, 2, 1, "2", 2)["-1"], "0");
    EXPECT_EQ(insert(id, 2, 2, meld, 2)["-1"], "0");
    EXPECT_EQ(poll(id, 2), (Vars{{"0", "\t2;1;2;2"}}));
    EXPECT_EQ(poll(id, 3), (Vars{{"0", "\t2;2;2;" + meld}})); // the payload exactly as posted
    // Hand 2 was never dealt. The reply looks like an ordinary empty poll, and the mistake shows
    // only as a violation.
    EXPECT_EQ(poll(id, 0, 2), (Vars{{"-2", "1"}}));
    EXPECT_TRUE(mentions(takeViolations(), "never dealt"));
    expectNoViolations();
}

TEST_F(GameMoves, ARepeatedIndexIsADuplicateAndStoresNothing) {
    EXPECT_EQ(insert(id, 1, 1, "1", 1)["-1"], "0");
    // The last argument forces index 1 again, where insert() would have chosen 2.
    const Vars again = insert(id, 1, 1, "1", 1, 1);
    EXPECT_EQ(again.at("-1"), "Duplicate entry '" + std::to_string(id) + "-1-1' for key 'PRIMARY'");
    EXPECT_EQ(game(id).hands[1].moves.size(), 1u);
    expectNoViolations(); // a lost reply's retry is no fault
    // Another move under a stored index is.
    EXPECT_NE(insert(id, 1, 1, "2", 1, 1)["-1"].find("Duplicate entry"), std::string::npos);
    // The reply is the same duplicate error as for an honest retry, but a different payload is
    // recorded as a problem, and the first move stays stored.
    EXPECT_TRUE(mentions(takeViolations(), "posted again with another move"));
    EXPECT_EQ(game(id).hands[1].moves.at(1).payload, "1");
}

TEST_F(GameMoves, RefusedMovesAreViolations) {
    struct Case {
        const char* label;
        // Each post is a function so that it runs inside the loop, after the case before it has
        // been checked and its violations taken.
        std::function<Vars()> post;
        const char* problem;
    };
    // Seat 1's first draw, posted by the given player against the given database.
    auto firstDrawAs = [&](int player, const std::string& dbUrl) {
        // The call is spelled out because insert() takes the player and the database from the
        // table itself and so cannot send wrong ones.
        return call("spl", "INSERTMOVEGAME",
                    {{"GAMEID", std::to_string(id)},
                     {"GAMETYPE", "1"},
                     {"PLAYERID", std::to_string(player)},
                     {"PLAYERTYPE", "1"},
                     {"MOVE", "1"},
                     {"MOVETYPE", "1"},
                     {"MANO", "1"},
                     {"MOVEIDX", "1"},
                     {"MATCHIDX", "1"},
                     {"DBURL", dbUrl}});
    };
    const std::vector<Case> cases{
        {"a gap", [&] { return insert(id, 1, 1, "1", 1, 2); }, "where the next is 1"},
        {"out of turn", [&] { return insert(id, 2, 1, "1", 1); }, "out of turn"},
        {"discard before the draw", [&] { return insert(id, 1, 99, cardAt(order, 0), 1); },
         "before the turn's draw"},
        {"wrong turn counter", [&] { return insert(id, 1, 1, "1", 2); }, "turn counter is 1"},
        {"an old hand", [&] { return insert(id, 1, 1, "1", 1, 1, 2); }, "while hand 1 is played"},
        {"no such move", [&] { return insert(id, 1, 1, "3", 1); }, "is no move of type 1"},
        {"no such card", [&] { return insert(id, 1, 99, "c141", 1); }, "is no move of type 99"},
        {"a seat not his", [&] { return firstDrawAs(bruno, game(id).dbUrl); },
         "is not held by player"},
        {"another database", [&] { return firstDrawAs(anna, "elsewhere"); }, "\"DBURL\""},
    };
    // A refused move stores nothing, so each case meets the same empty hand, with seat 1 on turn
    // and index 1 next.
    for (const Case& c : cases) {
        EXPECT_EQ(c.post()["-1"], "-3") << c.label;
        const auto problems = takeViolations();
        EXPECT_TRUE(mentions(problems, c.problem)) << c.label << ": " << problems.size();
        EXPECT_TRUE(game(id).hands[1].moves.empty()) << c.label;
    }
}

TEST_F(GameMoves, TurnsAlternateAtTwoSeatsFromTheDealer) {
    turn(id, 1, 1, cardAt(order, 0));
    // Index and turn counter are right here, so the seat is the only thing to refuse.
    EXPECT_EQ(insert(id, 1, 1, "1", 2)["-1"], "-3"); // seat 1 again
    EXPECT_TRUE(mentions(takeViolations(), "out of turn (seat 2 is on turn)"));
    EXPECT_EQ(insert(id, 2, 1, "1", 2)["-1"], "0");
    // The refused draw leaves seat 2's turn open, and his discard below is still accepted with the
    // same counter.
    EXPECT_EQ(insert(id, 2, 1, "1", 2)["-1"], "-3");
    EXPECT_TRUE(mentions(takeViolations(), "a second draw"));
    EXPECT_EQ(insert(id, 2, 99, cardAt(order, 13), 2)["-1"], "0");
    turn(id, 1, 3, cardAt(order, 1));
    expectNoViolations();
}

TEST_F(GameMoves, FourSeatsPlayDownwardSkippingThoseOut) {
    std::vector<int> four{anna, bruno, player("Carla"), player("Dario")};
    // With this deck, cards 0, 13, 26 and 39 are the first cards of seats 1 to 4, and each seat
    // below discards its own.
    control("game_rig", {{"deck", order}});
    control("game_dealer", {{"seat", "2"}});
    const int g = table(4, four);
    EXPECT_EQ(tableInfo(g).at("dealer"), "2");
    // Dealer 2 plays first, then 1, 4, 3; a flagged seat 2 is then passed over.
    turn(g, 2, 1, cardAt(order, 13));
    turn(g, 1, 2, cardAt(order, 0));
    turn(g, 4, 3, cardAt(order, 39));
    // Seat 3 is on turn when seat 2 is flagged. The turn after his would be seat 2's and goes to
    // seat 1 instead.
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "2"}});
    turn(g, 3, 4, cardAt(order, 26));
    EXPECT_EQ(insert(g, 2, 1, "1", 5)["-1"], "-3");
    EXPECT_TRUE(mentions(takeViolations(), "seat 1 is on turn"));
    turn(g, 1, 5, cardAt(order, 1));
    expectNoViolations();
}

TEST_F(GameMoves, APlayerWhoAbandonsInHisTurnIsPassedOver) {
    const int g = table(4, {anna, bruno, player("Carla"), player("Dario")});
    EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
    // Seat 1 has drawn but not discarded, so his turn never ended: seat 4 goes on with turn
    // counter 1, not 2.
    call("sp", "ABBANDONA", {{"GAMEID", std::to_string(g)}, {"GAMETYPE", "2"}, {"PLAYERPOS", "1"}});
    // No deck was rigged, so the card is cut from the dealt order: card 39, seat 4's first, starts
    // at character 156.
    turn(g, 4, 1, game(g).hands[1].deck.substr(39 * 4, 4));
    turn(g, 3, 2, game(g).hands[1].deck.substr(26 * 4, 4));
    expectNoViolations();
}

TEST_F(GameMoves, ADiscardThatEmptiesTheHandClosesIt) {
    // Seat 1 melds its whole hand after drawing card 27 and discards that card.
    const Cards hand(suitHand('c', '1'));
    control("game_rig", {{"deck", deckStarting(hand)}});
    const int g = table(2, {anna, bruno});
    EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
    // The three melds take 4, 4 and 5 cards, all 13 of the hand. Each has its own slot, and its
    // move type rises with it from 2 to 4.
    EXPECT_EQ(insert(g, 1, 2, meldText({hand.begin(), hand.begin() + 4}), 1)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 3, meldText({hand.begin() + 4, hand.begin() + 8}, 1), 1)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 4, meldText({hand.begin() + 8, hand.end()}, 2), 1)["-1"], "0");
    // Only the drawn card is left after the melds, so discarding it empties the hand.
    const std::string drawn = cardAt(deckStarting(hand), 27);
    EXPECT_EQ(insert(g, 1, 99, drawn, 1)["-1"], "0");
    expectNoViolations();
    EXPECT_EQ(insert(g, 2, 1, "1", 2)["-1"], "-3");
    EXPECT_TRUE(mentions(takeViolations(), "after the hand was closed by seat 1"));
}

TEST_F(GameMoves, AMoveOfAPlayerLostByDisconnectionTellsHim) {
    control("game_disconnect", {{"game", std::to_string(id)}, {"seat", "1"}});
    // The move is still stored and answered with "0"; the extra "-9" is what tells the phone that
    // its player has lost.
    EXPECT_EQ(insert(id, 1, 1, "1", 1), (Vars{{"-1", "0"}, {"-9", "99"}}));
    EXPECT_EQ(game(id).hands[1].moves.size(), 1u);
}

TEST_F(GameMoves, NothingIsStoredAfterTheGameEnded) {
    // The status is set directly, so the refusal depends on nothing but the ended game.
    game(id).status = GameStatus::Over;
    EXPECT_EQ(insert(id, 1, 1, "1", 1)["-1"], "-3");
    EXPECT_TRUE(mentions(takeViolations(), "after the end of the game"));
}

} // namespace
