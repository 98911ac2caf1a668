// The end of hands and games on the stand-in's core: the hand report that
// deals the next hand (once), the dealer of later hands, results by points,
// forfeit claims and the glove compensation.

#include "GameRules.h"
#include "game_fixture.h"

using namespace gametest;

namespace {

class GameResults : public GameCore {
protected:
    void SetUp() override {
        anna = player("Anna", "Bianchi");
        bruno = player("Bruno", "Verdi");
    }

    // A two-seat table whose first hand seat 1 closes by melding its whole
    // hand: seat 2 is left with 13 cards, 100 points.
    int closedHand(int target) {
        // The rig has to come before table(), because table() deals the first hand from it.
        // deckStarting() gives the same order for the same cards, so calling it again below finds
        // the card that was dealt.
        control("game_rig", {{"deck", deckStarting(hand)}});
        const int g = table(2, {anna, bruno}, {{"target", std::to_string(target)}});
        // Seat 1 draws a covered card and holds 14. Melds of 6 and 7 use up the 13 cards dealt to
        // him, which leaves the drawn card for the discard that closes the hand.
        insert(g, 1, 1, "1", 1);
        insert(g, 1, 2, meldText({hand.begin(), hand.begin() + 6}), 1);
        insert(g, 1, 3, meldText({hand.begin() + 6, hand.end()}, 1), 1);
        // Two seats take cards 0 to 25 and card 26 opens the pile, so the covered card just drawn
        // is 27.
        insert(g, 1, 99, cardAt(deckStarting(hand), 27), 1);
        return g;
    }

    // "GAMEOVER" as the phone in `seat` sends it at a two-seat table.
    Pairs result(int g, int seat, int mine, int other, bool claim = false) {
        // Works on a copy, so the table's own token stays as it was dealt out. The length test
        // also keeps replace() from throwing on a token shorter than 14 characters.
        std::string token = game(g).token;
        if (token.size() > 18)
            token.replace(14, 2, "MB"); // the phone's own tag goes there
        // The sender puts himself first whatever his seat: p1 is his id and score1 his own total.
        // So result(g, 2, 100, 0) is seat 2 saying that he has 100 and seat 1 has 0.
        Pairs vars{{"GAMEID", std::to_string(g)},
                   {"FRIENDLY", "0"},
                   {"WINSCORE", std::to_string(game(g).target)},
                   {"GAMETYPE", "1"},
                   {"NUMPLAYERS", "2"},
                   {"p1", pid(g, seat)},
                   {"p2", "1001"},
                   {"p3", "0"},
                   {"p4", "0"},
                   {"p5", "0"},
                   {"p6", claim ? "1" : "0"},
                   {"p7", "0"},
                   {"p8", "0"},
                   {"score1", std::to_string(mine)},
                   {"score2", std::to_string(other)},
                   {"score3", "0"},
                   {"score4", "0"},
                   {"score5", "0"},
                   {"score6", "0"},
                   {"score7", token},
                   {"score8", std::to_string(game(g).stake)},
                   {"isweb", "0"}};
        // A forfeit claim differs from a result by points in p6 and in these two extra fields; POS
        // names the seat that claims.
        if (claim) {
            vars.emplace_back("VTAV", "1");
            vars.emplace_back("POS", std::to_string(seat));
        }
        return vars;
    }

    Vars gameOver(const Pairs& vars) { return call("sp", "GAMEOVER", vars); }

    const Cards hand = suitHand('p', '2');
    int anna = 0, bruno = 0;
};

// With a target of 101 the loser's 100 points leave the game open, so the report has to lead to a
// second hand. A repeated report must be harmless, since a phone that lost the reply sends it
// again.
TEST_F(GameResults, AHandReportDealsTheNextHandOnce) {
    const int g = closedHand(101);
    const std::string firstDeck = game(g).hands[1].deck;
    EXPECT_EQ(report(g, 1, 1, {0, 100})["-1"], "0");
    expectNoViolations();
    const Vars next = tableInfo(g, 2);
    EXPECT_EQ(next.at("matchidx"), "2");
    EXPECT_EQ(next.at("dealer"), "2"); // the seats alternate
    EXPECT_EQ(next.at("score1"), "0");
    EXPECT_EQ(next.at("score2"), "100");
    EXPECT_NE(next.at("deck"), firstDeck); // a new shuffle, never the last hand's deck
    EXPECT_EQ(tableInfo(g).at("deck"), firstDeck);

    // The same report again (a retry after a lost reply) changes nothing.
    report(g, 1, 1, {0, 100});
    // The repeat is counted on hand 1 but deals nothing: the current hand stays 2 instead of
    // moving on to 3.
    EXPECT_EQ(game(g).currentHand, 2);
    EXPECT_EQ(game(g).hands[1].reportCount, 2);
    expectNoViolations();
    report(g, 1, 1, {0, 90});
    EXPECT_TRUE(mentions(takeViolations(), "a second report of hand 1 with other values"));
    // The first accepted report stands. The differing one is recorded as a violation and its 90
    // does not replace the 100.
    EXPECT_EQ(game(g).totals, (std::vector<int>{0, 100}));
}

// Three reports that contradict the table: a total the cards don't give (13 unmelded cards cost
// 100, not 90), a hand still being played, and a total of 100 at a target of 51, where the game is
// over and a result is due instead of another hand.
TEST_F(GameResults, AHandReportMustAgreeWithTheCards) {
    const int g = closedHand(101);
    report(g, 1, 1, {0, 90});
    EXPECT_TRUE(mentions(takeViolations(), "the cards give 0,100"));

    control("game_rig", {{"deck", deckStarting({})}});
    const int open = table(2, {anna, bruno}, {{"target", "101"}});
    turn(open, 1, 1, cardAt(deckStarting({}), 0));
    report(open, 1, 1, {0, 100});
    EXPECT_TRUE(mentions(takeViolations(), "before hand 1 was closed"));

    const int over = closedHand(51);
    report(over, 1, 1, {0, 100});
    EXPECT_TRUE(mentions(takeViolations(), "end the game"));
}

// A rig for a coming hand must be in place before the report that deals it. Here it also overrides
// the dealer: seat 1 dealt hand 1, so alternation would have given seat 2.
TEST_F(GameResults, LaterHandsRiggedAhead) {
    const std::string second = deckStarting(suitHand('q', '2'));
    const int g = closedHand(101);
    control("game_rig",
            {{"game", std::to_string(g)}, {"hand", "2"}, {"deck", second}, {"dealer", "1"}});
    control("game_rig", {{"game", std::to_string(g)}, {"hand", "1"}, {"deck", second}},
            400); // dealt already
    report(g, 1, 1, {0, 100});
    EXPECT_EQ(tableInfo(g, 2).at("deck"), second);
    EXPECT_EQ(tableInfo(g, 2).at("dealer"), "1");
    expectNoViolations();
}

// Four seats go round downwards, 4, 3, 2, 1 and back to 4, both for the deal and for the turn. The
// dealer moves on by seat number alone, while the turn skips seats that are out.
TEST_F(GameResults, DealerOfLaterHands) {
    Game two;
    two.seats = 2;
    EXPECT_EQ(dealerAfter(two, 1), 2);
    EXPECT_EQ(dealerAfter(two, 2), 1);
    Game four;
    four.seats = 4;
    EXPECT_EQ(dealerAfter(four, 1), 4);
    EXPECT_EQ(dealerAfter(four, 4), 3);
    EXPECT_EQ(dealerAfter(four, 2), 1);
    // A dealer who is out still deals; the first seat still in below him plays.
    four.seat.resize(4);
    // The vector counts from 0 and seats from 1, so entry s is seat s + 1. Each gets a player id
    // of its own, 10 to 13.
    for (int s = 0; s < 4; ++s)
        four.seat[static_cast<std::size_t>(s)].playerId = 10 + s;
    // With seat 3 out, his own deal is opened by seat 2, and the turn after seat 4 passes over 3
    // to 2 as well.
    four.out = {3};
    Hand hand;
    hand.dealer = 3;
    EXPECT_EQ(firstPlayer(four, hand), 2);
    EXPECT_EQ(nextPlayer(four, 4), 2);
}

// Seat 2's 100 points pass the target of 51, so seat 1 wins. Sending the identical result again is
// accepted quietly, but a result from the other seat for the same game is a violation.
TEST_F(GameResults, AResultByPointsEndsTheGameOnce) {
    const int g = closedHand(51);
    EXPECT_EQ(gameOver(result(g, 1, 0, 100)).at("0"), "OK");
    expectNoViolations();
    EXPECT_EQ(game(g).status, GameStatus::Over);
    EXPECT_EQ(game(g).winnerSeat, 1);
    gameOver(result(g, 1, 0, 100)); // a repeat after a transport failure
    expectNoViolations();
    gameOver(result(g, 2, 100, 0));
    EXPECT_TRUE(mentions(takeViolations(), "a second result"));
}

TEST_F(GameResults, AResultMustComeFromTheWinnerWithTheTablesTokenAndStake) {
    const int g = closedHand(51);
    gameOver(result(g, 2, 100, 0));
    EXPECT_TRUE(mentions(takeViolations(), "which has not won"));

    // A fresh table, with the rightful winner sending, so the token and the stake are what is
    // wrong with this result.
    const int h = closedHand(51);
    Pairs wrong = result(h, 1, 0, 100);
    // Changing the first character to one it surely isn't makes the token differ whatever was
    // dealt. Both errors travel in one request, and both must be recorded: the first one found may
    // not hide the other.
    for (auto& [name, value] : wrong) {
        if (name == "score7")
            value[0] = value[0] == 'A' ? 'B' : 'A';
        if (name == "score8")
            value = "4";
    }
    gameOver(wrong);
    const auto problems = takeViolations();
    EXPECT_TRUE(mentions(problems, "game token"));
    EXPECT_TRUE(mentions(problems, "stake \"4\""));
}

TEST_F(GameResults, FourSeatsWonByPointsBesideAPlayerPutOut) {
    control("game_rig", {{"deck", deckStarting(hand)}});
    const int g = table(4, {anna, bruno, player("Carla"), player("Dario")});
    // Seats 3 and 4 are out by points; seat 2 abandoned and was put out.
    game(g).hands[1].startTotals = {0, 0, 150, 120};
    // Set after table() has dealt, so the hand itself was dealt with all four in: 52 cards, card
    // 52 on the pile and card 53 the first covered one. Had seats 3 and 4 been out at the deal,
    // their cards would have been drawn first and the discard below would not match.
    game(g).out = {3, 4};
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "2"}});
    insert(g, 1, 1, "1", 1);
    insert(g, 1, 2, meldText({hand.begin(), hand.begin() + 6}), 1);
    insert(g, 1, 3, meldText({hand.begin() + 6, hand.end()}, 1), 1);
    insert(g, 1, 99, cardAt(deckStarting(hand), 53), 1);
    std::string token = game(g).token;
    token.replace(14, 2, "MB");
    const Vars reply = gameOver({{"GAMEID", std::to_string(g)},
                                 {"FRIENDLY", "0"},
                                 {"WINSCORE", "101"},
                                 {"GAMETYPE", "2"},
                                 {"NUMPLAYERS", "4"},
                                 {"p1", pid(g, 1)},
                                 {"p2", "1001"},
                                 {"p3", "1002"},
                                 {"p4", "1003"},
                                 {"p5", "0"},
                                 {"p6", "0"},
                                 {"p7", "0"},
                                 {"p8", "0"},
                                 {"score1", "0"},
                                 {"score2", "100"},
                                 {"score3", "150"},
                                 {"score4", "120"},
                                 {"score5", "0"},
                                 {"score6", "0"},
                                 {"score7", token},
                                 {"score8", "2"},
                                 {"isweb", "0"}});
    // Seat 2 stands at 100, one short of 101, so by points alone the game would go on. His abandon
    // is what leaves seat 1 as the last player in.
    EXPECT_EQ(reply.at("0"), "OK");
    expectNoViolations();
    EXPECT_EQ(game(g).winnerSeat, 1);
}

// Pins the exact moment the server grants a claim on a silent opponent. Ages count in whole
// seconds and must exceed 60: at 60,999 ms seat 2 is 60 s behind and the claim fails, one
// millisecond later he is 61 s behind and it succeeds.
TEST_F(GameResults, ForfeitClaimAtTwoSeats) {
    control("game_rig", {{"deck", deckStarting({})}});
    const int g = table(2, {anna, bruno});
    keepAlive(g, 1);
    keepAlive(g, 2);
    advance(60999);
    keepAlive(g, 1);
    EXPECT_EQ(gameOver(result(g, 1, 0, 51, true)).at("0"), "NOK"); // not yet a minute gone
    EXPECT_TRUE(mentions(takeViolations(), "no keep-alive reply showing seat 2 gone"));
    // The server's rule is the minute; the phone's countdown is the referee's
    // (ForfeitCountdown in the referee's tests).
    advance(1);
    EXPECT_EQ(gameOver(result(g, 1, 0, 51, true)).at("0"), "OK");
    EXPECT_TRUE(mentions(takeViolations(), "claimed the game by forfeit"));
    // The claim is granted although the referee has just recorded it as unfair: no reply to seat 1
    // had yet shown seat 2 gone.
    EXPECT_EQ(game(g).status, GameStatus::Over);
    EXPECT_EQ(game(g).reason, "forfeit");
    EXPECT_EQ(keepAlive(g, 2).at("-4"), "1"); // the absent phone learns it lost
    EXPECT_EQ(gameOver(result(g, 1, 0, 51, true)).at("0"), "NOK");
    expectNoViolations();

    const int h = table(2, {anna, bruno});
    control("game_flag", {{"game", std::to_string(h)}, {"seat", "1"}});
    EXPECT_EQ(gameOver(result(h, 2, 0, 51, true)).at("0"), "OK"); // an abandon is claimed at once
    EXPECT_EQ(game(h).winnerSeat, 2);
}

// A phone claims an opponent who is only silent once its forfeit panel has
// counted 30 s from the keep-alive reply that first showed him gone; the
// referee sees those replies and records a claim that comes sooner.
TEST_F(GameResults, ForfeitCountdown) {
    struct Case {
        const char* what;
        std::int64_t opponentAt;                      // his last keep-alive, ms
        std::vector<std::int64_t> claimantKeepAlives; // ms
        std::int64_t claimAt;
        const char* problem; // nullptr: a fair claim
    };
    // In the second case the countdown starts at 61,000 and ends at 91,000, so a claim at 90,999
    // is 1 ms early. The third shows that further replies with him still gone don't restart it.
    const Case cases[] = {
        {"no reply showed him gone", 0, {10000, 60000}, 95000, "no keep-alive reply showing"},
        {"one showed him gone at 61 s", 0, {61000}, 90999, "before the 30 s countdown"},
        {"the countdown ran", 0, {61000, 71000, 81000}, 91000, nullptr},
        // The replies carry whole seconds: 60.1 s later reads 61 s behind.
        {"stamps 61 whole seconds apart", 900, {61000}, 91000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control("game_rig", {{"deck", deckStarting({})}});
        const int g = table(2, {anna, bruno});
        // Offsets such as 900 ms must fall at a known place within a second, as the stamps drop
        // the fraction. Rounding up also keeps the clock from running backwards between cases.
        const auto start = std::chrono::ceil<std::chrono::seconds>(now); // a whole second
        now = start + std::chrono::milliseconds(c.opponentAt);
        keepAlive(g, 2);
        for (std::int64_t at : c.claimantKeepAlives) {
            now = start + std::chrono::milliseconds(at);
            keepAlive(g, 1);
        }
        now = start + std::chrono::milliseconds(c.claimAt);
        EXPECT_EQ(gameOver(result(g, 1, 0, 51, true)).at("0"), "OK"); // the server's minute
        const auto problems = takeViolations();
        if (c.problem)
            EXPECT_TRUE(mentions(problems, c.problem));
        else
            EXPECT_TRUE(problems.empty()) << problems.front();
    }

    // A reply that shows the opponent back ends the countdown: it starts
    // again at the next reply that shows him gone.
    const int g = table(2, {anna, bruno});
    // Seat 1 sees seat 2 gone at 61 s, back at 66 s and gone again at 127 s. The claim at 147 s is
    // 20 s into the second countdown; measured from the first it would be 86 s and pass.
    keepAlive(g, 2);
    advance(61000);
    keepAlive(g, 1);
    advance(5000);
    keepAlive(g, 2);
    // Must follow seat 2's keep-alive: the countdown ends with a reply to the claimant that shows
    // the opponent back, not with his return itself.
    keepAlive(g, 1);
    advance(61000);
    keepAlive(g, 1);
    advance(20000);
    EXPECT_EQ(gameOver(result(g, 1, 0, 51, true)).at("0"), "OK");
    EXPECT_TRUE(mentions(takeViolations(), "before the 30 s countdown"));

    // A flagged opponent is claimed at once.
    const int h = table(2, {anna, bruno});
    control("game_flag", {{"game", std::to_string(h)}, {"seat", "2"}});
    EXPECT_EQ(gameOver(result(h, 1, 0, 51, true)).at("0"), "OK");
    expectNoViolations();
}

TEST_F(GameResults, ForfeitClaimAtFourSeatsNeedsNobodyElseInPlay) {
    const std::vector<int> players{anna, bruno, player("Carla"), player("Dario")};
    const int g = table(4, players);
    // Builds the same claim from seat 1 on each call, so the different answers below come from the
    // state of the table alone.
    auto claim = [&] {
        Pairs vars{{"GAMEID", std::to_string(g)},
                   {"FRIENDLY", "0"},
                   {"WINSCORE", "101"},
                   {"GAMETYPE", "2"},
                   {"NUMPLAYERS", "4"},
                   {"p1", pid(g, 1)},
                   {"p2", "1001"},
                   {"p3", "1002"},
                   {"p4", "1003"},
                   {"p5", "0"},
                   {"p6", "1"},
                   {"p7", "1"},
                   {"p8", "1"},
                   {"score1", "0"},
                   {"score2", "101"},
                   {"score3", "101"},
                   {"score4", "101"},
                   {"score5", "0"},
                   {"score6", "0"},
                   {"score7", "MB"},
                   {"score8", "2"},
                   {"isweb", "0"},
                   {"VTAV", "1"},
                   {"POS", "1"}};
        std::string token = game(g).token;
        token.replace(14, 2, "MB");
        for (auto& [name, value] : vars)
            if (name == "score7")
                value = token;
        return gameOver(vars).at("0");
    };
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "2"}});
    EXPECT_EQ(claim(), "NOK"); // seats 3 and 4 still play: the phones put seat 2 out
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "3"}});
    // Put out directly in the state, as if by points. Now seats 2 and 3 have abandoned and seat 4
    // is out, so nobody but the claimant is in play.
    game(g).out.insert(4);
    EXPECT_EQ(claim(), "OK");
    // Indexes count from 0: seat[1] is seat 2 and seat[3] is seat 4.
    EXPECT_TRUE(game(g).seat[1].lostByForfeit);
    EXPECT_FALSE(game(g).seat[3].lostByForfeit); // out by points already
    expectNoViolations();
}

// Championship games end through a request of their own, which names winner and loser by player
// id, but a forfeit there needs the same proof that the opponent is gone.
TEST_F(GameResults, ChampionshipResults) {
    const int g = table(2, {anna, bruno}, {{"championship", "7"}});
    auto camp = [&](const Pairs& more) {
        Pairs vars{{"GAMEID", std::to_string(g)},
                   {"CAMPID", "7"},
                   {"PFACT", "2"},
                   {"PWIN", std::to_string(anna)},
                   {"PLOSE", std::to_string(bruno)},
                   {"PAREGGIO", "0"}};
        vars.insert(vars.end(), more.begin(), more.end());
        return call("sp", "GAMEOVERCAMP", vars).at("0");
    };
    EXPECT_EQ(camp({{"POS", "1"}, {"VTAV", "1"}}), "NOK"); // Bruno is still there
    EXPECT_TRUE(mentions(takeViolations(), "no keep-alive reply showing seat 2 gone"));
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "2"}});
    EXPECT_EQ(camp({{"POS", "1"}, {"VTAV", "1"}}), "OK");
    expectNoViolations();

    // Without POS and VTAV this is a result by points. The wrong championship number is recorded,
    // yet the game still gets its winner: PWIN holds Bruno's id, which is seat 2.
    const int h = table(2, {anna, bruno}, {{"championship", "7"}});
    Pairs byPoints{{"GAMEID", std::to_string(h)},
                   {"CAMPID", "8"},
                   {"PFACT", "2"},
                   {"PWIN", std::to_string(bruno)},
                   {"PLOSE", std::to_string(anna)},
                   {"PAREGGIO", "1"}};
    call("sp", "GAMEOVERCAMP", byPoints);
    EXPECT_TRUE(mentions(takeViolations(), "another championship"));
    EXPECT_EQ(game(h).winnerSeat, 2);
}

TEST_F(GameResults, GloveCompensationIsRecordedAndChecked) {
    table(2, {anna, bruno});
    entry("compensaClass", {{"PLAYERID", std::to_string(anna)}, {"punti", "2"}, {"isadd", "1"}});
    expectNoViolations();
    // ASSERT rather than EXPECT, so the test stops here instead of reading entry 0 of an empty
    // list.
    ASSERT_EQ(core.state().compensations.size(), 1u);
    EXPECT_TRUE(core.state().compensations[0].add);

    // One request that breaks two rules at once, by its player and by the stake of his table; both
    // must be recorded.
    Player guest;
    guest.guest = true;
    const int ghost = core.state().addPlayer(guest).id;
    table(2, {ghost, bruno}, {{"stake", "4"}});
    entry("compensaClass", {{"PLAYERID", std::to_string(ghost)}, {"punti", "2"}, {"isadd", "0"}});
    const auto problems = takeViolations();
    EXPECT_TRUE(mentions(problems, "for a guest"));
    EXPECT_TRUE(mentions(problems, "glove table"));
}

// A report of 6 automatic moves is stored without complaint, one of 3 is a violation.
TEST_F(GameResults, AutomaticMovesReport) {
    call("sp", "UPDATETIMER", {{"fbid", std::to_string(anna)}, {"numtimer", "6"}});
    expectNoViolations();
    ASSERT_EQ(core.state().timerReports.size(), 1u);
    EXPECT_EQ(core.state().timerReports[0].count, 6);
    call("sp", "UPDATETIMER", {{"fbid", std::to_string(anna)}, {"numtimer", "3"}});
    EXPECT_TRUE(mentions(takeViolations(), "only 3 automatic moves"));
}

} // namespace

namespace {

// Numbers past the range of an int are refused, never wrapped onto a
// player id, a seat's total or a count.
TEST_F(GameResults, NumbersPastTheIntRangeAreRefusedNotWrapped) {
    const int g = closedHand(101);
    // Apart from p1 the claim would be granted, since seat 2 is flagged below. If the id were cut
    // to 32 bits, 4294967296 + anna would become anna and the reply "OK", so "NOK" shows that it
    // was refused.
    Pairs claim = result(g, 1, 0, 100, true);
    for (auto& [name, value] : claim)
        if (name == "p1")
            value = std::to_string((std::int64_t(1) << 32) + anna); // anna, once narrowed
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "2"}});
    EXPECT_EQ(gameOver(claim).at("0"), "NOK");
    EXPECT_TRUE(mentions(takeViolations(), "\"p1\" out of range"));
    EXPECT_EQ(game(g).status, GameStatus::Playing);

    // Cut to 32 bits this count would read 6, which is accepted elsewhere; the empty list shows
    // that nothing was stored.
    call("sp", "UPDATETIMER",
         {{"fbid", std::to_string(anna)},
          {"numtimer", std::to_string((std::int64_t(1) << 32) + 6)}});
    EXPECT_TRUE(mentions(takeViolations(), "\"numtimer\" out of range"));
    EXPECT_TRUE(core.state().timerReports.empty());
}

} // namespace
