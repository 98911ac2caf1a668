// A robot's turn judged by the referee in the situations where a careless
// player breaks a rule: a set's joker (only the card of its own suit takes
// it back, and it keeps that suit), the card drawn from the pile (never the
// discard), a card a meld would take (not the discard while others are
// left), and an empty covered deck that cannot be rebuilt before the robot
// has opened.
#include "Arbitro.h"
#include "RobotsPlan.h"
#include "game_fixture.h"

using namespace gametest;

namespace {

struct Turn {
    std::vector<std::string> breaches;
    int jokersTakenBack = 0;
    std::vector<std::string> melds; // the meld texts, in order
    std::string discard;
};

// The rest of a robot's turn after its draw: its melds one a move, then
// its discard, each judged as it is played.
Turn robotTurn(Arbitro& table, int seat) {
    Turn turn;
    int type = 2;
    while (const auto play = robotplan::nextPlay(table, seat)) {
        const std::string text =
            meldTextOf(play->slot, table.areaOf(seat, play->owner), play->cards, play->verdict);
        turn.melds.push_back(text);
        turn.jokersTakenBack += play->takesJokerBack ? 1 : 0;
        for (const std::string& b : table.play(seat, type++, text))
            turn.breaches.push_back(b);
        if (type > 40)
            break;
    }
    turn.discard = robotplan::discard(table, seat);
    for (const std::string& b : table.play(seat, 99, turn.discard))
        turn.breaches.push_back(b);
    return turn;
}

Cards joined(std::initializer_list<Cards> parts) {
    Cards all;
    for (const Cards& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void expectFair(const std::vector<std::string>& breaches) {
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

const Cards kHeartsSevenToKing{"c071", "c081", "c091", "c101", "c111", "c121", "c131"};
const std::string kRun = "1%1%0#null#null,c071c081c091c101c111c121c131";

// Seat 1 opens with a set of fives with a joker beside hearts 7-K; seat 2
// plays a plain turn; seat 1 draws again. The cards 26-28 are the pile,
// seat 2's draw and seat 1's second draw.
Arbitro afterOpening(const Cards& seatOne, const std::string& set, const Cards& more) {
    Arbitro table(deckStarting(joined({seatOne, suitHand('p', '2'), more})), 2);
    const std::vector<std::pair<int, std::string>> opening{
        {1, "1"}, {2, set}, {2, kRun}, {99, "q131"}};
    for (const auto& [type, payload] : opening)
        expectFair(table.play(1, type, payload));
    expectFair(table.play(2, 1, "1"));
    expectFair(table.play(2, 99, more.at(1)));
    expectFair(table.play(1, 1, "1"));
    return table;
}

// The joker stands for the five of hearts: the five of spades, the other
// suit the set lacks, is a fourth card of the set and takes nothing back;
// the five of hearts takes it back, and it is laid again at once.
TEST(RobotRules, ASetsJokerIsTakenBackOnlyByTheCardOfItsSuit) {
    const Cards more{"q092", "q072", "f122"};
    {
        Arbitro table = afterOpening(
            joined({{"q051", "f051", "p051", "j151"}, kHeartsSevenToKing, {"f021", "q131"}}),
            "0%1%1#c#05,j151q051f051", more);
        const Turn turn = robotTurn(table, 1);
        expectFair(turn.breaches);
        EXPECT_EQ(turn.jokersTakenBack, 0);
        EXPECT_EQ(turn.melds.front(), "0%1%1#c#05,j151q051f051p051");
    }
    {
        Arbitro table = afterOpening(
            joined({{"q051", "f051", "c052", "j151"}, kHeartsSevenToKing, {"f021", "q131"}}),
            "0%1%1#c#05,j151q051f051", more);
        const Turn turn = robotTurn(table, 1);
        expectFair(turn.breaches);
        EXPECT_EQ(turn.jokersTakenBack, 1);
        EXPECT_TRUE(table.jokerTakenBack(1).empty());
    }
}

// The joker stands for the five of clubs and cannot be laid anywhere else:
// the robot keeps the five of clubs rather than lay it beside the joker
// (which would make the joker another suit).
TEST(RobotRules, ASetsJokerKeepsItsSuit) {
    const Cards seatOne{"q051", "p051", "j151", "f051", "c131", "q131", "f131",
                        "p131", "f021", "c081", "q111", "p061", "c041"};
    Arbitro table(deckStarting(joined({seatOne, suitHand('p', '2'), {"q092", "q072", "f122"}})), 2);
    const std::vector<std::pair<int, std::string>> opening{{1, "1"},
                                                           {2, "0%1%1#f#05,q051p051j151"},
                                                           {2, "1%1%0#null#null,c131q131f131p131"},
                                                           {99, "c041"}};
    for (const auto& [type, payload] : opening)
        expectFair(table.play(1, type, payload));
    expectFair(table.play(2, 1, "1"));
    expectFair(table.play(2, 99, "q072"));
    expectFair(table.play(1, 1, "1"));

    const Turn turn = robotTurn(table, 1);
    expectFair(turn.breaches);
    EXPECT_TRUE(turn.melds.empty());
    const Cards& hand = table.deck().hand(1);
    EXPECT_NE(std::find(hand.begin(), hand.end(), "f051"), hand.end());
}

// The ace of spades seat 2 discarded is the card seat 1 would throw first
// (the costliest, tied to nothing); drawn from the pile, it stays.
TEST(RobotRules, TheCardDrawnFromThePileIsNotTheDiscard) {
    const Cards seatOne{"c101", "c111", "c121", "j151", "f021", "q041", "p061",
                        "f081", "q121", "q091", "f051", "q071", "p091"};
    Arbitro table(deckStarting(joined({seatOne, suitHand('p', '2'), {"f132", "f112", "c062"}})), 2);
    expectFair(table.play(1, 1, "1"));
    expectFair(table.play(1, 2, "0%1%1#c#13,c101c111c121j151"));
    expectFair(table.play(1, 99, "f112"));
    expectFair(table.play(2, 1, "1"));
    expectFair(table.play(2, 99, "p012"));
    expectFair(table.play(1, 1, "2"));
    ASSERT_EQ(table.drawnFromPile(1), "p012");

    const Turn turn = robotTurn(table, 1);
    expectFair(turn.breaches);
    EXPECT_NE(turn.discard, "p012");
    EXPECT_EQ(turn.discard, "q121"); // the next costliest
}

// The ace of spades, seat 1's costliest card and tied to nothing, would
// go on seat 2's run 9-K: a phone refuses it as the discard while the hand
// holds two or more cards no meld takes, and so does the robot, opened or
// not.
TEST(RobotRules, ACardAMeldWouldTakeIsNotTheDiscard) {
    const Cards seatOne{"p011", "c041", "c071", "c101", "c131", "q021", "q051",
                        "q081", "q111", "f031", "f061", "f091", "f121"};
    Arbitro table(
        deckStarting(joined({seatOne, suitHand('p', '2'), {"f132", "f112", "c062", "f072"}})), 2);
    expectFair(table.play(1, 1, "1"));
    expectFair(table.play(1, 99, "f112"));
    expectFair(table.play(2, 1, "1"));
    expectFair(table.play(2, 2, "0%1%0#null#null,p092p102p112p122p132"));
    expectFair(table.play(2, 99, "c062"));
    expectFair(table.play(1, 1, "1"));
    const std::string card = robotplan::discard(table, 1);
    EXPECT_NE(card, "p011");
    EXPECT_FALSE(card.empty());
    expectFair(table.play(1, 99, card));
}

// Seat 1 takes every card seat 2 draws and discards, so the covered deck
// runs out with nothing under the pile's top to rebuild it from. Seat 2
// has not opened and the pile's card opens nothing: it draws from the
// empty covered deck (no card comes, as on the phones) and discards.
TEST(RobotRules, AnEmptyCoveredDeckBeforeOpeningIsStillDrawnFrom) {
    const Cards scattered{"c011", "c041", "c071", "c101", "c131", "q021", "q051",
                          "q081", "q111", "f031", "f061", "f091", "f121"};
    Arbitro table(deckStarting(joined({suitHand('p', '2'), scattered})), 2);
    expectFair(table.play(1, 1, "2"));
    for (int i = 0; i < 200 && table.deck().coveredCount() > 0; ++i) {
        table.play(2, 1, "1");
        table.play(2, 99, table.deck().hand(2).back());
        table.play(1, 1, "2");
    }
    table.play(1, 99, "p022");
    ASSERT_EQ(table.deck().coveredCount(), 0);
    ASSERT_EQ(table.deck().pile(), Cards{"p022"});
    ASSERT_TRUE(table.deck().topInPile());
    ASSERT_FALSE(table.opened(2));

    EXPECT_FALSE(robotplan::wantsPile(table, 2));
    expectFair(table.play(2, 1, "1"));
    EXPECT_EQ(table.deck().hand(2).size(), 13u);
    const Turn turn = robotTurn(table, 2);
    expectFair(turn.breaches);
    EXPECT_EQ(table.deck().hand(2).size(), 12u);
}

} // namespace

// Seat 1 has laid all but a joker; seat 2 throws the ace of spades, which
// goes on seat 1's run 6-K. Taken from the pile and laid, it would leave
// only the joker, so the turn could end only on the pile card itself: the
// robot draws from the covered deck instead.
TEST(RobotRules, APileCardThatWouldLeaveOnlyAJokerIsNotTaken) {
    const Cards seatOne{"p061", "p071", "p081", "p091", "p101", "p111", "p121",
                        "p131", "q051", "f051", "c051", "p051", "j152"};
    Arbitro table(deckStarting(joined({seatOne, suitHand('p', '2'), {"q092", "q072", "f122"}})), 2);
    expectFair(table.play(1, 1, "1"));
    std::string drawn;
    for (const std::string& card : table.deck().hand(1))
        if (std::find(seatOne.begin(), seatOne.end(), card) == seatOne.end())
            drawn = card;
    ASSERT_FALSE(drawn.empty());
    expectFair(table.play(1, 2, "0%1%0#null#null,p061p071p081p091p101p111p121p131"));
    expectFair(table.play(1, 3, "1%1%0#null#null,q051f051c051p051"));
    expectFair(table.play(1, 99, drawn));
    ASSERT_EQ(table.deck().hand(1), Cards{"j152"});
    expectFair(table.play(2, 1, "1"));
    expectFair(table.play(2, 99, "p012"));
    ASSERT_EQ(table.deck().topOfPile(), "p012");

    EXPECT_FALSE(robotplan::wantsPile(table, 1));
}
