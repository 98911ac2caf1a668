// Robots against robots on the stand-in's core: whole games of real rummy
// at two and four seats on shuffled decks, judged move by move by the
// referee.
#include "Arbitro.h"
#include "Cards.h"
#include "GameRules.h"
#include "RobotsMatch.h"

#include <gtest/gtest.h>

using namespace standin;

namespace {

// What happened in a game, counted from its stored moves.
struct Tally {
    int melds = 0;
    int openings = 0;
    int pileDraws = 0;
    int additionsToOthers = 0;
    int jokersTakenBack = 0;
    int handsClosed = 0;
};

Tally tally(const Game& game) {
    Tally t;
    for (const auto& [number, hand] : game.hands) {
        Arbitro table(game, hand);
        for (const auto& [index, move] : hand.moves) {
            const bool opened = table.opened(move.seat);
            const std::string before = table.jokerTakenBack(move.seat);
            if (move.moveType >= 2 && move.moveType <= 98) {
                ++t.melds;
                t.openings += opened ? 0 : 1;
                if (const auto text = parseMeldText(move.payload); text && text->area != 1)
                    ++t.additionsToOthers;
            }
            if (move.moveType == 1 && move.payload == "2")
                ++t.pileDraws;
            table.play(move);
            if (!table.jokerTakenBack(move.seat).empty() && before.empty())
                ++t.jokersTakenBack;
        }
        t.handsClosed += table.closed() ? 1 : 0;
    }
    return t;
}

struct Case {
    int seats;
    std::uint64_t seed;
};

class RobotRummy : public ::testing::TestWithParam<Case> {};

TEST_P(RobotRummy, PlaysAWholeGameWithNoViolation) {
    const Case c = GetParam();
    RobotsMatch match(c.seats, c.seed);
    ASSERT_TRUE(match.play()) << "the game did not end";
    const Game& game = match.game();
    EXPECT_TRUE(match.core().violations().empty()) << match.core().violationsJson();
    EXPECT_EQ(game.reason, "points");

    // Every hand dealt was closed: the earlier ones reported, the last one
    // ended the game.
    const Tally t = tally(game);
    EXPECT_EQ(t.handsClosed, static_cast<int>(game.hands.size()));
    for (const auto& [number, hand] : game.hands)
        EXPECT_EQ(hand.reported, number < game.currentHand) << "hand " << number;
    EXPECT_GT(t.openings, 0);
    EXPECT_GT(t.melds, t.openings);

    // The winner's result holds the totals the cards give, as every robot
    // counted them.
    const Hand& last = game.hands.at(game.currentHand);
    const std::vector<int> totals = totalsAfter(game, last, replayHand(game, last));
    ASSERT_GE(game.winnerSeat, 1);
    for (int k = 0; k < game.seats; ++k)
        EXPECT_EQ(
            game.result.at("score" + std::to_string(k + 1)),
            std::to_string(
                totals[static_cast<std::size_t>(seatAtOffset(game, game.winnerSeat, k) - 1)]));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.seats) + "_seats_seed_" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RobotRummy,
                         ::testing::Values(Case{2, 1}, Case{2, 2}, Case{2, 3}, Case{2, 4},
                                           Case{4, 2}, Case{4, 3}, Case{4, 4}),
                         caseName);

// Over several games the robots use the whole range of the rules.
TEST(RobotRummyRange, PileDrawsAdditionsAndJokersTakenBackOccur) {
    Tally all;
    for (int seats : {2, 4}) {
        for (std::uint64_t seed = 2; seed <= 5; ++seed) {
            RobotsMatch match(seats, seed);
            ASSERT_TRUE(match.play());
            const Tally t = tally(match.game());
            all.pileDraws += t.pileDraws;
            all.additionsToOthers += t.additionsToOthers;
            all.jokersTakenBack += t.jokersTakenBack;
        }
    }
    EXPECT_GT(all.pileDraws, 0);
    EXPECT_GT(all.additionsToOthers, 0);
    EXPECT_GT(all.jokersTakenBack, 0);
}

} // namespace
