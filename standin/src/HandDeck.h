#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// One hand's cards laid out from the order string by the rules every phone
// follows, so that the stand-in (and its robots) see the same hands, covered
// deck and pile as the phones do: a draw travels as "1" or "2" alone and each
// side must take the same card.
//
// Two seats: cards 0-12 seat 1, 13-25 seat 2, 26 the pile, 27.. covered.
// Four seats: four hands 0-51, 52 the pile, 53.. covered; the hands of the
// players already out at the deal form a leftover pile drawn before the
// covered deck, by suit code descending (q p j f c) and within a suit letter
// by position in the order string.
class HandDeck {
public:
    // out: seats already out at the deal (used at four seats only).
    HandDeck(const std::string& order, int seats, const std::set<int>& out = {});

    bool valid() const { return m_valid; }
    int seats() const { return m_seats; }

    // A draw from the covered deck (leftover pile first); the card, or none
    // when nothing is left. A covered deck left at a count of 0 is rebuilt
    // from the pile at once, as the phones do after such a draw.
    std::optional<std::string> drawCovered(int seat);
    // The top of the pile into the seat's hand; none when it was taken already.
    std::optional<std::string> drawPile(int seat);
    // The meld's cards leave the mover's hand (names he does not hold are
    // cards already on the table).
    void meld(int seat, const std::vector<std::string>& cards);
    // A joker the meld at (owner seat, slot) no longer holds went back to
    // the mover's hand: a take-back.
    void meldOnSlot(int seat, int owner, int slot, const std::vector<std::string>& cards);
    // The card leaves the mover's hand (false when he did not hold it) and
    // tops the pile.
    bool discard(int seat, const std::string& card);
    // A joker taken back from a meld on the table goes into the mover's hand.
    void takeBack(int seat, const std::string& card);

    // The covered-card count the phones show and test for the run-out: at
    // four seats one less than the cards really left.
    int coveredCount() const;
    const std::vector<std::string>& hand(int seat) const { return m_hands.at(seat - 1); }
    const std::string& topOfPile() const { return m_top; }
    // The pile, in the order its cards came onto it (the top last).
    const std::vector<std::string>& pile() const { return m_pile; }
    // The cards still covered, in draw order (the leftover pile first).
    std::vector<std::string> coveredCards() const;
    bool topInPile() const;
    // True once the covered deck has been rebuilt from the pile in this hand:
    // from then on the phones' choice of cards is no longer checked here.
    bool recycled() const { return m_recycled; }

private:
    void recycle();

    bool m_valid = false;
    int m_seats = 2;
    std::vector<std::string> m_order; // the deck's positions, rewritten by a rebuild
    int m_next = 0;                   // position of the next covered card
    std::vector<std::string> m_leftover;
    int m_leftoverDrawn = 0;
    std::vector<std::vector<std::string>> m_hands; // by seat - 1, in arrival order
    std::vector<std::string> m_pile;               // in the order cards came onto it
    std::string m_top;
    bool m_recycled = false;
    std::map<std::pair<int, int>, std::vector<std::string>> m_slots;
};

} // namespace standin
