// The stand-in as referee: melds, openings and jokers judged by the rules of
// play. A breach is a violation and the move is still stored.
#include "Arbitro.h"
#include "GameRules.h"
#include "game_fixture.h"

using namespace gametest;

namespace {

TEST(MeldRules, RunsAndSetsWithAtMostOneJoker) {
    struct Case {
        Cards cards;
        bool legal;
        int value; // toward the opening, when legal
    };
    const Case cases[] = {
        {{"c051", "c061", "c071"}, true, 18},
        {{"c051", "c071", "j151"}, true, 18}, // the joker as the six
        {{"c121", "c131", "c011"}, true, 31}, // the ace high
        {{"c011", "c021", "c031"}, true, 6},  // the ace low
        {{"c131", "c011", "c021"}, false, 0}, // no wrap from king to two
        {{"c111", "c121", "c131", "c011"}, true, 41},
        {{"c011", "c021", "j151"}, true, 6},  // the joker as the three
        {{"c091", "c101", "j151"}, true, 29}, // the joker as the jack
        {{"c051", "q051", "f051", "j151"}, true, 20},
        {{"c011", "q011", "f011", "j161"}, true, 44}, // a set of aces
        {{"c051", "q051", "f051", "p051"}, true, 20},
        {{"c051", "q051", "f051", "p051", "j151"}, false, 0}, // five cards
        {{"c051", "c052", "q051"}, false, 0},                 // a suit twice
        {{"c051", "q051", "j151", "j152"}, false, 0},         // two jokers
        {{"c051", "c061", "j151", "j152"}, false, 0},
        {{"c051", "c061", "q071"}, false, 0},
        {{"c051", "c061"}, false, 0},
    };
    for (const Case& c : cases) {
        const auto verdict = judgeMeld(c.cards);
        EXPECT_EQ(verdict.has_value(), c.legal) << c.cards[0] << " " << c.cards[1];
        if (verdict && c.legal) {
            EXPECT_EQ(openingValue(c.cards, *verdict), c.value) << c.cards[0] << " " << c.cards[1];
        }
    }
    // A joker on the table keeps its place: hearts 5, the joker as the nine,
    // 7 and 8 take no card that would move it to the gap at six.
    const Cards run{"c051", "c071", "j151", "c081"};
    EXPECT_TRUE(judgeMeld(run).has_value());
    EXPECT_FALSE(judgeMeld(run, JokerPlace{'c', 9}, true).has_value());
    EXPECT_TRUE(judgeMeld({"c061", "c071", "j151", "c081"}, JokerPlace{'c', 9}, true).has_value());
}

// Seat 1 holds a set of fives (15), hearts 7-9 (24), hearts 10-Q with a
// joker (40 with the joker as the king) and the king itself.
class Referee : public GameCore {
protected:
    Referee() {
        anna = player("Anna");
        bruno = player("Bruno");
        control("game_rig", {{"deck", deck}});
        g = table(2, {anna, bruno}, {{"target", "101"}});
    }

    Vars meld(int seat, int type, const std::string& text, int mano = 1) {
        return insert(g, seat, type, text, mano);
    }

    const Cards mine{"q051", "f051", "p051", "c071", "c081", "c091", "c101",
                     "c111", "c121", "j151", "c131", "f021", "q131"};
    const std::string deck = deckStarting([this] {
        Cards all = mine;
        const Cards other = suitHand('p', '2');
        all.insert(all.end(), other.begin(), other.end());
        return all;
    }());
    const std::string kingRun = "0%1%1#c#13,c101c111c121j151";
    int anna = 0, bruno = 0, g = 0;
};

TEST_F(Referee, AFairOpeningOfFortyIsNoViolation) {
    EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
    EXPECT_EQ(meld(1, 2, kingRun)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q131", 1)["-1"], "0");
    expectNoViolations();
}

TEST_F(Referee, BreachesAreViolationsAndTheMovesAreStored) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> moves; // type, payload, all by seat 1
        const char* problem;
    };
    const Case cases[] = {
        {"a non-meld", {{2, "0%1%0#null#null,q051f051c071"}, {99, "q131"}}, "no run or set"},
        {"cards not held", {{2, "0%1%0#null#null,p022p032p042"}, {99, "q131"}}, "not in its hand"},
        {"an opening of 39",
         {{2, "0%1%0#null#null,q051f051p051"}, {3, "1%1%0#null#null,c071c081c091"}, {99, "q131"}},
         "opened with 39 points, below 40"},
        {"an addition before opening",
         {{2, "0%2%0#null#null,p022p032p042"}, {99, "q131"}},
         "before opening"},
        {"a meld beyond the four slots",
         {{2, "4%1%1#c#13,c101c111c121j151"}, {99, "q131"}},
         "which no table has"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control("game_rig", {{"deck", deck}});
        g = table(2, {anna, bruno}, {{"target", "101"}});
        EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
        for (const auto& [type, payload] : c.moves)
            EXPECT_EQ(meld(1, type, payload)["-1"], "0");
        EXPECT_EQ(game(g).hands[1].moves.size(), c.moves.size() + 1);
        EXPECT_TRUE(mentions(takeViolations(), c.problem));
    }
}

TEST_F(Referee, APileCardDrawnBeforeOpeningMustBeInTheOpening) {
    // Seat 1 takes the pile card (card 26, a spade of the first pack) and
    // opens without it.
    EXPECT_EQ(insert(g, 1, 1, "2", 1)["-1"], "0");
    EXPECT_EQ(meld(1, 2, kingRun)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q131", 1)["-1"], "0");
    EXPECT_TRUE(mentions(takeViolations(), "the pile card drawn for it"));
}

TEST_F(Referee, AJokerTakenBackMustBeLaidAgainBeforeTheDiscard) {
    EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
    EXPECT_EQ(meld(1, 2, kingRun)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q131", 1)["-1"], "0");
    turn(g, 2, 2, "p132");
    expectNoViolations();

    // The king takes the joker back: it goes into the hand, and the
    // discard while it is there is a breach.
    EXPECT_EQ(insert(g, 1, 1, "1", 3)["-1"], "0");
    EXPECT_EQ(meld(1, 2, "0%1%0#null#null,c101c111c121c131", 3)["-1"], "0");
    const HandReplay replay = replayHand(game(g), game(g).hands[1]);
    const Cards& held = replay.deck.hand(1);
    EXPECT_NE(std::find(held.begin(), held.end(), "j151"), held.end());
    EXPECT_EQ(insert(g, 1, 99, "f021", 3)["-1"], "0");
    EXPECT_TRUE(mentions(takeViolations(), "a joker taken back and not laid again"));

    // Laid again (as the ace above the king), the discard is fair.
    turn(g, 2, 4, "p122");
    EXPECT_EQ(insert(g, 1, 1, "1", 5)["-1"], "0");
    EXPECT_EQ(meld(1, 2, "0%1%1#c#14,c101c111c121c131j151", 5)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q051", 5)["-1"], "0");
    expectNoViolations();

    // Only the card it stands for takes it back: the nine does not.
    turn(g, 2, 6, "p112");
    EXPECT_EQ(insert(g, 1, 1, "1", 7)["-1"], "0");
    EXPECT_EQ(meld(1, 2, "0%1%0#null#null,c091c101c111c121c131", 7)["-1"], "0");
    EXPECT_TRUE(mentions(takeViolations(), "without playing the card it stands for"));
}

// A set's joker stands for one suit: only that card takes it back, and an
// addition keeps it where it is. Seat 1 opens with the fives of diamonds
// and clubs and a joker (hearts: the first free suit below clubs) beside
// hearts 7-K, then comes back to that set a turn later.
TEST_F(Referee, ASetsJokerKeepsItsSuit) {
    const std::string run = "1%1%0#null#null,c071c081c091c101c111c121c131";
    const std::string runWithJoker = "1%1%1#c#14,c071c081c091c101c111c121c131j151";
    struct Case {
        const char* what;
        std::string set;                // the opening's set
        std::vector<std::string> melds; // the third turn's melds
        const char* problem;
    };
    const Case cases[] = {
        {"taken back with the other missing suit",
         "0%1%1#c#05,j151q051f051",
         {"0%1%0#null#null,q051f051p051", runWithJoker},
         "took back j151 from a set without playing the card it stands for (number 5 of suit c)"},
        {"re-declared as another suit by an addition",
         "0%1%1#c#05,j151q051f051",
         {"0%1%1#p#05,j151q051f051p051"},
         "re-declared the joker of a set of 5, which stands for suit c"},
        {"kept beside the card of its own suit",
         "0%1%1#f#05,q051p051j151",
         {"0%1%1#c#05,j151q051f051p051"},
         "re-declared the joker of a set of 5, which stands for suit f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control("game_rig", {{"deck", deck}});
        g = table(2, {anna, bruno}, {{"target", "101"}});
        EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
        EXPECT_EQ(meld(1, 3, c.set)["-1"], "0");
        EXPECT_EQ(meld(1, 3, run)["-1"], "0");
        EXPECT_EQ(insert(g, 1, 99, "q131", 1)["-1"], "0");
        turn(g, 2, 2, "p132");
        expectNoViolations();

        EXPECT_EQ(insert(g, 1, 1, "1", 3)["-1"], "0");
        int type = 2;
        for (const std::string& text : c.melds)
            EXPECT_EQ(meld(1, type++, text, 3)["-1"], "0");
        EXPECT_EQ(insert(g, 1, 99, "f021", 3)["-1"], "0");
        const auto problems = takeViolations();
        EXPECT_EQ(problems.size(), 1u);
        EXPECT_TRUE(mentions(problems, c.problem)) << (problems.empty() ? "" : problems.front());
    }
}

// The card drawn from the pile is not the turn's discard; before opening it
// may be drawn only to open with it.
TEST_F(Referee, ThePileCardDrawnIsNotDiscarded) {
    EXPECT_EQ(insert(g, 1, 1, "1", 1)["-1"], "0");
    EXPECT_EQ(meld(1, 2, kingRun)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q131", 1)["-1"], "0");
    turn(g, 2, 2, "p132");
    EXPECT_EQ(insert(g, 1, 1, "2", 3)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "p132", 3)["-1"], "0");
    EXPECT_TRUE(
        mentions(takeViolations(), "discarded p132, the card it had just drawn from the pile"));

    // Another card is a fair discard after a pile draw.
    EXPECT_EQ(insert(g, 2, 1, "2", 4)["-1"], "0");
    EXPECT_EQ(insert(g, 2, 99, "p122", 4)["-1"], "0");
    EXPECT_TRUE(mentions(takeViolations(), "did not open with it")); // seat 2 has not opened
    EXPECT_EQ(insert(g, 1, 1, "2", 5)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q051", 5)["-1"], "0");
    expectNoViolations();
}

TEST_F(Referee, APileDrawBeforeOpeningThatNoOpeningUses) {
    EXPECT_EQ(insert(g, 1, 1, "2", 1)["-1"], "0");
    EXPECT_EQ(insert(g, 1, 99, "q131", 1)["-1"], "0");
    const auto problems = takeViolations();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(mentions(problems, "from the pile before opening and did not open with it"));
}

} // namespace
