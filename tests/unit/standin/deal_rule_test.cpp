// Who is out of a four-seat hand from its deal: only what the table info of
// that hand tells every phone alike, the totals. A player flagged just
// before a deal keeps his cards for that hand and is passed over in play.
#include "GameRules.h"
#include "game_fixture.h"

using namespace gametest;

namespace {

TEST(DealRule, OutAtTheDealByTheStartTotalsOnly) {
    struct Case {
        int seats;
        std::vector<int> totals;
        std::set<int> out;
    };
    const Case cases[] = {
        {2, {150, 0}, {}},              // two seats: nobody is ever out of a deal
        {4, {0, 100, 100, 100}, {}},    // 100 is one short of the target
        {4, {0, 101, 99, 250}, {2, 4}}, // at the target or over it
        {4, {101, 101, 101, 0}, {1, 2, 3}},
        {4, {0, 120}, {2}}, // totals not given count as under it
    };
    for (const Case& c : cases)
        EXPECT_EQ(seatsOutAtDeal(c.seats, 101, c.totals), c.out) << c.totals.size();
}

// Thirteen cards laid from the order after the first `before` cards that
// are not in `hand`, so `hand` is dealt to the seat whose cards start there.
std::string dealtTo(const Cards& hand, int before) {
    Cards first;
    for (const std::string& c : allCardNames())
        if (static_cast<int>(first.size()) < before &&
            std::find(hand.begin(), hand.end(), c) == hand.end())
            first.push_back(c);
    first.insert(first.end(), hand.begin(), hand.end());
    return deckStarting(first);
}

class DealRuleGame : public GameCore {
protected:
    // The closer draws the first covered card, lays its 13 cards in three
    // melds and discards the card drawn.
    void closeAtOnce(int g, int seat, const Cards& hand, int mano) {
        const std::string& deck = game(g).hands[game(g).currentHand].deck;
        EXPECT_EQ(insert(g, seat, 1, "1", mano)["-1"], "0");
        EXPECT_EQ(insert(g, seat, 2, meldText({hand.begin(), hand.begin() + 4}), mano)["-1"], "0");
        EXPECT_EQ(insert(g, seat, 3, meldText({hand.begin() + 4, hand.begin() + 8}, 1), mano)["-1"],
                  "0");
        EXPECT_EQ(insert(g, seat, 4, meldText({hand.begin() + 8, hand.end()}, 2), mano)["-1"], "0");
        EXPECT_EQ(insert(g, seat, 99, cardAt(deck, 53), mano)["-1"], "0");
    }
};

TEST_F(DealRuleGame, AFlagJustBeforeTheDealTakesEffectThroughTheTotals) {
    const Cards closer = suitHand('c', '1');
    control("game_rig", {{"deck", dealtTo(closer, 0)}, {"dealer", "1"}});
    const int g = table(4, {player("Anna"), player("Bruno"), player("Carla"), player("Dario")});
    // Hand 2: seat 4 holds the closing hand.
    control("game_rig",
            {{"game", std::to_string(g)}, {"hand", "2"}, {"deck", dealtTo(closer, 39)}});
    closeAtOnce(g, 1, closer, 1);

    // Seat 3 abandons between the close and the report that deals hand 2.
    control("game_flag", {{"game", std::to_string(g)}, {"seat", "3"}});
    EXPECT_EQ(report(g, 1, 1, {0, 100, 100, 100})["-1"], "0");
    const Hand& second = game(g).hands[2];
    EXPECT_EQ(second.dealer, 4);
    EXPECT_TRUE(second.outAtDeal.empty()); // no total reached 101: his cards stay his
    const Vars info = tableInfo(g, 2);
    EXPECT_EQ(info.at("score3"), "100");

    // In play he is passed over: seat 4 deals and begins, seat 2 follows.
    turn(g, 4, 1, cardAt(second.deck, 53));
    EXPECT_EQ(insert(g, 3, 1, "1", 2)["-1"], "-3");
    EXPECT_TRUE(mentions(takeViolations(), "seat 2 is on turn"));
    turn(g, 2, 2, cardAt(second.deck, 54));
    turn(g, 1, 3, cardAt(second.deck, 55));
    // Seat 4 closes drawing the next covered card (not one of seat 3's).
    EXPECT_EQ(insert(g, 4, 1, "1", 4)["-1"], "0");
    EXPECT_EQ(insert(g, 4, 2, meldText({closer.begin(), closer.begin() + 4}), 4)["-1"], "0");
    EXPECT_EQ(insert(g, 4, 3, meldText({closer.begin() + 4, closer.begin() + 8}, 1), 4)["-1"], "0");
    EXPECT_EQ(insert(g, 4, 4, meldText({closer.begin() + 8, closer.end()}, 2), 4)["-1"], "0");
    EXPECT_EQ(insert(g, 4, 99, cardAt(second.deck, 56), 4)["-1"], "0");
    expectNoViolations();

    // His untouched 13 cards cost him 100, like everyone who laid nothing:
    // at 200 he is out of the next deal, and his cards make its leftover pile.
    EXPECT_EQ(report(g, 2, 4, {100, 200, 200, 100})["-1"], "0");
    expectNoViolations();
    EXPECT_EQ(game(g).hands[3].outAtDeal, (std::set<int>{2, 3}));
    EXPECT_EQ(tableInfo(g, 3).at("score3"), "200");
}

} // namespace
