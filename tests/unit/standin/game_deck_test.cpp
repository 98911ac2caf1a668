// The cards of a hand as the stand-in lays them out: the same deal, draws,
// leftover pile and rebuilt covered deck as on the phones, and valid decks.

#include "HandDeck.h"
#include "game_fixture.h"

using namespace gametest;

namespace {

TEST(GameDeck, ShufflesAreWholeDecksFixedBySeed) {
    Random a(7), b(7), c(8);
    const std::string first = shuffledDeckOrder(a);
    EXPECT_TRUE(validDeckOrder(first));
    EXPECT_EQ(first, shuffledDeckOrder(b)); // the same seed deals the same on any library
    EXPECT_NE(first, shuffledDeckOrder(c));
    EXPECT_NE(first, shuffledDeckOrder(a)); // the next hand gets another deck
}

TEST(GameDeck, OrderStringsThatAreNoDeck) {
    std::string order = deckStarting({});
    EXPECT_TRUE(validDeckOrder(order));
    EXPECT_FALSE(validDeckOrder(order.substr(4))); // 107 cards
    std::string twice = order;
    twice.replace(0, 4, order.substr(4, 4)); // one card twice, one missing
    EXPECT_FALSE(validDeckOrder(twice));
    std::string bad = order;
    bad.replace(0, 4, "c141"); // no such card
    EXPECT_FALSE(validDeckOrder(bad));
    EXPECT_FALSE(validCardName("j171"));
    EXPECT_TRUE(validCardName("j162"));
}

TEST(GameDeck, TwoSeatsDealAndDraw) {
    const std::string order = deckStarting({});
    HandDeck deck(order, 2);
    ASSERT_TRUE(deck.valid());
    EXPECT_EQ(deck.hand(1).front(), cardAt(order, 0));
    EXPECT_EQ(deck.hand(2).front(), cardAt(order, 13));
    EXPECT_EQ(deck.topOfPile(), cardAt(order, 26));
    EXPECT_EQ(deck.coveredCount(), 81);
    EXPECT_EQ(deck.drawCovered(2), cardAt(order, 27));
    EXPECT_EQ(deck.hand(2).size(), 14u);
    // A pile draw takes the top; the top keeps its name until the next discard.
    EXPECT_EQ(deck.drawPile(1), cardAt(order, 26));
    EXPECT_FALSE(deck.drawPile(2).has_value());
    EXPECT_TRUE(deck.discard(1, cardAt(order, 0)));
    EXPECT_FALSE(deck.discard(1, cardAt(order, 0))); // no longer in his hand
}

TEST(GameDeck, FourSeatsLeftoverPileComesFirstBySuitCode) {
    // Seat 3 is out: his slice (26-38) is drawn first, q p j f c, and within
    // a suit letter in order-string order.
    Cards first;
    for (int i = 0; i < 26; ++i)
        first.push_back(allCardNames()[static_cast<std::size_t>(60 + i)]);
    const Cards out{"c051", "q021", "f071", "j151", "p131", "q131", "c011",
                    "f011", "p011", "q011", "j161", "c131", "p021"};
    first.insert(first.end(), out.begin(), out.end());
    const std::string order = deckStarting(first);
    HandDeck deck(order, 4, {3});
    ASSERT_TRUE(deck.valid());
    EXPECT_EQ(deck.coveredCount(), 67);
    const Cards expected{"q021", "q131", "q011", "p131", "p011", "p021", "j151",
                         "j161", "f071", "f011", "c051", "c011", "c131"};
    for (const std::string& card : expected)
        EXPECT_EQ(deck.drawCovered(1), card);
    EXPECT_EQ(deck.drawCovered(1), cardAt(order, 53));
    EXPECT_EQ(deck.hand(3).size(), 13u); // the out player's slice stays his

    HandDeck nobodyOut(order, 4);
    EXPECT_EQ(nobodyOut.coveredCount(), 54);
    EXPECT_EQ(nobodyOut.topOfPile(), cardAt(order, 52));
    EXPECT_EQ(nobodyOut.drawCovered(4), cardAt(order, 53));
}

TEST(GameDeck, RunOutRebuildsTheCoveredDeckFromThePile) {
    const std::string order = deckStarting({});
    HandDeck deck(order, 2);
    // Seat 1 draws and discards until one covered card is left; the pile
    // then holds card 26 and every discard.
    Cards discards;
    while (deck.coveredCount() > 1) {
        const std::string drawn = *deck.drawCovered(1);
        deck.discard(1, drawn);
        discards.push_back(drawn);
    }
    EXPECT_FALSE(deck.recycled());
    const std::string last = *deck.drawCovered(2); // the draw that empties it
    EXPECT_EQ(last, cardAt(order, 107));
    ASSERT_TRUE(deck.recycled());
    // Every pile card but the top (the last discard) comes back, oldest first.
    EXPECT_EQ(deck.topOfPile(), discards.back());
    EXPECT_EQ(deck.coveredCount(), static_cast<int>(discards.size()));
    EXPECT_EQ(deck.drawCovered(2), cardAt(order, 26));
    EXPECT_EQ(deck.drawCovered(2), discards.front());
}

TEST(GameDeck, PenaltyOfTheCardsLeft) {
    struct Case {
        Cards cards;
        int points;
    };
    const std::vector<Case> cases{
        {suitHand('c', '1'), 100}, // nothing melded
        {{"q011"}, 1},             // an ace alone
        {{"q121"}, 10},
        {{"q011", "p052"}, 16}, // an ace among others counts 11
        {{"j151", "f102", "c131"}, 45},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handPenalty(c.cards), c.points) << c.cards.size() << " cards";
}

TEST(GameDeck, MeldTextsAsThePhonesWriteThem) {
    const auto meld = parseMeldText("2%4%1#q#08,q081j151q082");
    ASSERT_TRUE(meld.has_value());
    EXPECT_EQ(meld->slot, 2);
    EXPECT_EQ(meld->area, 4);
    EXPECT_EQ(meld->cards, (Cards{"q081", "j151", "q082"}));
    EXPECT_TRUE(parseMeldText("0%1%0#null#null,p051p061p071").has_value());
    for (const char* bad : {"0%1%0#null#null p051p061p071", "0%1,p051p061p071",
                            "0%1%0#n#0,p051p061", "0%5%0#n#0,p051p061p071", "0%1%0#n#0,p051p061p07",
                            "x%1%0#n#0,p051p061p071", "0%1%0#n#0,p051p061z071"})
        EXPECT_FALSE(parseMeldText(bad).has_value()) << bad;
}

} // namespace
