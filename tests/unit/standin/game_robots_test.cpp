// Robots on the stand-in's clock: a seat left empty is taken after the
// delay, and the robot keeps alive, follows the other phone's moves and
// plays its own turns by the phones' deck rules, hand after hand.

#include "Robots.h"
#include "SharedCore.h"
#include "game_fixture.h"

#include <thread>

using namespace gametest;

namespace {

class RobotGame : public GameCore {
protected:
    RobotGame() : GameCore(true) {}

    // Runs the robots in 100 ms steps of the clock.
    void run(std::int64_t ms) {
        for (std::int64_t t = 0; t < ms; t += 100) {
            robots.step(core);
            advance(100);
        }
    }

    const StoredMove& move(int g, int hand, int index) {
        return game(g).hands[hand].moves.at(index);
    }

    Robots robots;
};

// Thirteen cards with no two of one number and no two of one suit within
// two of each other: no card drawn makes a meld of them.
Cards scattered(char first, char second, char third, char pack) {
    Cards cards;
    const auto card = [&](char suit, int n) {
        return std::string(1, suit) + char('0' + n / 10) + char('0' + n % 10) + pack;
    };
    for (int n : {1, 4, 7, 10, 13})
        cards.push_back(card(first, n));
    for (int n : {2, 5, 8, 11})
        cards.push_back(card(second, n));
    for (int n : {3, 6, 9, 12})
        cards.push_back(card(third, n));
    return cards;
}

Cards joined(std::initializer_list<Cards> parts) {
    Cards all;
    for (const Cards& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(RobotGame, TakesAnEmptySeatAndPlaysItsTurns) {
    const int anna = player("Anna");
    const Cards mine = suitHand('f', '1');
    const std::string deck = deckStarting(joined({mine, scattered('c', 'q', 'p', '1')}));
    control("game_rig", {{"deck", deck}});
    const int g = table(2, {anna}, {{"target", "101"}});

    run(4900);
    EXPECT_TRUE(game(g).seat[1].empty());
    run(200);
    ASSERT_FALSE(game(g).seat[1].empty());
    EXPECT_TRUE(game(g).seat[1].robot);
    EXPECT_EQ(game(g).status, GameStatus::Playing);
    EXPECT_EQ(tableInfo(g).at("player2name").substr(0, 6), "Robot ");

    // Anna deals and plays; the robot, which has nothing to meld, answers
    // with a covered draw and a discard of a card of its own hand (the
    // stand-in checks that).
    turn(g, 1, 1, cardAt(deck, 27));
    run(8000);
    ASSERT_EQ(game(g).hands[1].moves.size(), 4u);
    EXPECT_EQ(move(g, 1, 3).seat, 2);
    EXPECT_EQ(move(g, 1, 3).payload, "1");
    EXPECT_EQ(move(g, 1, 3).turn, 2);
    EXPECT_EQ(move(g, 1, 4).moveType, 99);
    EXPECT_NE(move(g, 1, 4).payload[0], 'j');
    EXPECT_FALSE(core.requests("KEEPALIVE").empty());
    expectNoViolations();

    // Anna closes the hand; the robot holds 13 cards, 100 points.
    EXPECT_EQ(insert(g, 1, 1, "1", 3)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 2, meldText({mine.begin(), mine.begin() + 7}), 3)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 3, meldText({mine.begin() + 7, mine.end()}, 1), 3)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, cardAt(deck, 29), 3)["-1"], "0");
    run(3000);
    EXPECT_EQ(game(g).hands[1].moves.size(), 8u); // the robot waits for the next deal
    report(g, 1, 1, {0, 100});
    expectNoViolations();

    // The robot deals the second hand and plays its first turn to the discard.
    run(20000);
    const auto& second = game(g).hands[2].moves;
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(move(g, 2, 1).seat, 2);
    const auto discard = std::find_if(second.begin(), second.end(),
                                      [](const auto& m) { return m.second.moveType == 99; });
    ASSERT_NE(discard, second.end());
    EXPECT_EQ(discard->second.seat, 2);
    expectNoViolations();

    // Once the game is over the robot is silent.
    game(g).status = GameStatus::Over;
    const std::size_t calls = core.requests().size();
    run(30000);
    EXPECT_EQ(core.requests().size(), calls);
}

TEST_F(RobotGame, RobotsAtFourSeatsFollowEachOther) {
    const int anna = player("Anna");
    const std::string deck =
        deckStarting(joined({suitHand('f', '1'), scattered('c', 'q', 'p', '1'),
                             scattered('c', 'q', 'p', '2'), scattered('q', 'p', 'c', '1')}));
    control("game_rig", {{"deck", deck}});
    control("game_dealer", {{"seat", "3"}});
    const int g = table(4, {anna});
    run(5200);
    ASSERT_EQ(game(g).filledSeats(), 4);
    // Dealer 3 and then 2 are robots with nothing to meld; Anna in seat 1
    // plays third.
    run(15000);
    ASSERT_EQ(game(g).hands[1].moves.size(), 4u);
    EXPECT_EQ(move(g, 1, 1).seat, 3);
    EXPECT_EQ(move(g, 1, 3).seat, 2);
    turn(g, 1, 3, cardAt(deck, 0));
    run(15000);
    EXPECT_EQ(move(g, 1, 7).seat, 4);
    EXPECT_EQ(move(g, 1, 9).seat, 3);
    expectNoViolations();
}

TEST_F(RobotGame, ClaimsTheGameOfAnOpponentWhoLeft) {
    const int anna = player("Anna");
    const int g = table(2, {anna, 0});
    run(8000);
    ASSERT_TRUE(game(g).seat[1].robot);
    keepAlive(g, 1);
    run(2000);
    EXPECT_EQ(game(g).status, GameStatus::Playing);
    call("sp", "ABBANDONA", {{"GAMEID", std::to_string(g)}, {"GAMETYPE", "1"}, {"PLAYERPOS", "1"}});
    run(1000);
    EXPECT_EQ(game(g).status, GameStatus::Over);
    EXPECT_EQ(game(g).winnerSeat, 2);
    EXPECT_EQ(game(g).reason, "forfeit");
    expectNoViolations();
}

// An opponent who is only silent is claimed as a phone claims him: at the
// first keep-alive reply that shows him a minute behind the forfeit panel
// opens, and the claim goes 30 s later (the referee checks it).
TEST_F(RobotGame, WaitsForTheCountdownBeforeClaimingASilentOpponent) {
    const int anna = player("Anna");
    const int g = table(2, {anna, 0});
    run(8000);
    ASSERT_TRUE(game(g).seat[1].robot);
    keepAlive(g, 1);
    run(90000);
    EXPECT_EQ(game(g).status, GameStatus::Playing);
    run(15000);
    EXPECT_EQ(game(g).status, GameStatus::Over);
    EXPECT_EQ(game(g).winnerSeat, 2);
    EXPECT_EQ(game(g).reason, "forfeit");
    expectNoViolations();
}

TEST(RobotRunner, StepsInItsOwnThreadAndStops) {
    Core::Options options;
    options.robots = true;
    SharedCore shared(options);
    const int id = shared.with([](Core& core) {
        core.state().robotDelayMs = 0;
        Player anna;
        anna.firstName = "Anna";
        const int pid = core.state().addPlayer(anna).id;
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(
                       core.runControl("game_new", Call::plain({{"players", std::to_string(pid)}}))
                           .json))
            .object()
            .value("id")
            .toInt();
    });
    {
        RobotRunner runner(shared, std::chrono::milliseconds(5));
        for (int i = 0; i < 400; ++i) {
            if (shared.with([&](Core& core) { return core.state().game(id)->filledSeats(); }) == 2)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        runner.stop();
    } // stopping twice is fine
    EXPECT_EQ(shared.with([&](Core& core) { return core.state().game(id)->filledSeats(); }), 2);
}

} // namespace
