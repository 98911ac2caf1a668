/*
 * Replays one hand from its order string: the constructor splits the string into hands, leftover
 * pile, pile and covered positions, and later calls move card names between them. Each call works
 * on what the earlier ones left, so moves must arrive in the order they were played. m_next walks
 * forward through m_order; when the covered count runs out, a draw, or a discard at two seats,
 * writes pile cards back into the end of m_order and moves m_next back to them. An order string
 * that fails its check leaves the object invalid, and moves then change nothing.
 */
#include "HandDeck.h"

#include "Cards.h"

#include <algorithm>

namespace standin {

namespace {

// Removes the first match only; false means the name was not there, which callers use to tell
// whether a card was held or still on the pile.
bool removeName(std::vector<std::string>& cards, const std::string& name) {
    const auto it = std::find(cards.begin(), cards.end(), name);
    if (it == cards.end())
        return false;
    cards.erase(it);
    return true;
}

} // namespace

// Any seat count other than 4 is taken as 2. After a rejected order m_hands stays empty, so the
// seat methods test m_valid before they index it.
HandDeck::HandDeck(const std::string& order, int seats, const std::set<int>& out)
    : m_seats(seats == 4 ? 4 : 2) {
    if (!validDeckOrder(order))
        return;
    m_valid = true;
    for (int i = 0; i < kDeckCards; ++i)
        m_order.push_back(cardAt(order, i));
    m_hands.resize(static_cast<std::size_t>(m_seats));
    for (int seat = 1; seat <= m_seats; ++seat)
        for (int i = (seat - 1) * kHandCards; i < seat * kHandCards; ++i)
            m_hands[static_cast<std::size_t>(seat - 1)].push_back(
                m_order[static_cast<std::size_t>(i)]);

    if (m_seats == 4) {
        std::vector<int> positions;
        for (int seat : out)
            if (seat >= 1 && seat <= 4)
                for (int i = (seat - 1) * kHandCards; i < seat * kHandCards; ++i)
                    positions.push_back(i);
        // Position order comes first because the stable sort by suit keeps it within a suit:
        // positions 3 (f), 7 (q) and 9 (f) end as 7, 3, 9.
        std::sort(positions.begin(), positions.end());
        // The suit code is the letter's code: q p j f c, descending.
        std::stable_sort(positions.begin(), positions.end(), [this](int a, int b) {
            return m_order[static_cast<std::size_t>(a)][0] >
                   m_order[static_cast<std::size_t>(b)][0];
        });
        for (int i : positions)
            m_leftover.push_back(m_order[static_cast<std::size_t>(i)]);
    }

    const int pile = kHandCards * m_seats;
    m_top = m_order[static_cast<std::size_t>(pile)];
    m_pile.push_back(m_top);
    m_next = pile + 1;
}

// At four seats, 20 cards from m_next on and 3 of 13 leftover cards drawn give 20 + 12 - 3 = 29,
// though 30 remain. With no leftover pile the count is still one short.
int HandDeck::coveredCount() const {
    if (!m_valid)
        return 0;
    if (m_seats == 2)
        return kDeckCards - m_next;
    return kDeckCards - m_next + (static_cast<int>(m_leftover.size()) - 1) - m_leftoverDrawn;
}

bool HandDeck::topInPile() const {
    return std::find(m_pile.begin(), m_pile.end(), m_top) != m_pile.end();
}

std::optional<std::string> HandDeck::drawCovered(int seat) {
    if (!m_valid || seat < 1 || seat > m_seats)
        return std::nullopt;
    std::string card;
    if (m_leftoverDrawn < static_cast<int>(m_leftover.size()))
        card = m_leftover[static_cast<std::size_t>(m_leftoverDrawn++)];
    else if (m_next >= 0 && m_next < kDeckCards)
        card = m_order[static_cast<std::size_t>(m_next++)];
    else
        return std::nullopt;
    m_hands[static_cast<std::size_t>(seat - 1)].push_back(card);
    // Tested after the card is taken. At four seats this fires with one card still covered; if the
    // pile had nothing to give, the next draw takes that card and the count goes to -1, hence <=
    // 0.
    if (coveredCount() <= 0)
        recycle();
    return card;
}

std::optional<std::string> HandDeck::drawPile(int seat) {
    if (!m_valid || seat < 1 || seat > m_seats || !removeName(m_pile, m_top))
        return std::nullopt;
    // The top keeps its name until the next discard, as on the phones.
    m_hands[static_cast<std::size_t>(seat - 1)].push_back(m_top);
    return m_top;
}

void HandDeck::meld(int seat, const std::vector<std::string>& cards) {
    if (!m_valid || seat < 1 || seat > m_seats)
        return;
    for (const std::string& card : cards)
        removeName(m_hands[static_cast<std::size_t>(seat - 1)], card);
}

// The list is the slot's whole new content, not just the added cards. A slot seen for the first
// time starts empty, so nothing comes back from it.
void HandDeck::meldOnSlot(int seat, int owner, int slot, const std::vector<std::string>& cards) {
    if (!m_valid || seat < 1 || seat > m_seats)
        return;
    meld(seat, cards);
    std::vector<std::string>& before = m_slots[{owner, slot}];
    for (const std::string& card : before) {
        if (!card.empty() && card[0] == 'j' &&
            std::find(cards.begin(), cards.end(), card) == cards.end())
            m_hands[static_cast<std::size_t>(seat - 1)].push_back(card);
    }
    // Stored after the loop, which needs the old content to find the jokers that left.
    before = cards;
}

bool HandDeck::discard(int seat, const std::string& card) {
    if (!m_valid || seat < 1 || seat > m_seats)
        return false;
    const bool held = removeName(m_hands[static_cast<std::size_t>(seat - 1)], card);
    // A name already on the pile moves to the end instead of appearing twice, since draws and
    // rebuilds find pile cards by name.
    removeName(m_pile, card);
    m_pile.push_back(card);
    m_top = card;
    // At two seats every phone looks at the covered deck again after a
    // discard; at four seats only the discarder's does, so nothing is done
    // here that the others would not do.
    if (m_seats == 2 && coveredCount() <= 0)
        recycle();
    return held;
}

std::vector<std::string> HandDeck::coveredCards() const {
    std::vector<std::string> cards(
        m_leftover.begin() + std::min<std::ptrdiff_t>(
                                 m_leftoverDrawn, static_cast<std::ptrdiff_t>(m_leftover.size())),
        m_leftover.end());
    for (int i = std::max(m_next, 0); i < static_cast<int>(m_order.size()); ++i)
        cards.push_back(m_order[static_cast<std::size_t>(i)]);
    return cards;
}

// Does not consult m_slots. meldOnSlot already returns the jokers it finds missing, so using both
// for one joker would put it in the hand twice.
void HandDeck::takeBack(int seat, const std::string& card) {
    if (m_valid && seat >= 1 && seat <= m_seats)
        m_hands[static_cast<std::size_t>(seat - 1)].push_back(card);
}

// The covered deck run out: the cards still covered stay first, then every
// pile card but the top, in the order they came onto the pile; they take
// the last positions of the order and the covered index moves back to them.
void HandDeck::recycle() {
    std::vector<std::string> recycled;
    for (const std::string& card : m_pile)
        if (card != m_top)
            recycled.push_back(card);
    // With nothing but the top on the pile, m_next stays put and the deck simply runs dry.
    if (recycled.empty())
        return;
    std::vector<std::string> sequence;
    for (int i = std::max(m_next, 0); i < kDeckCards; ++i)
        sequence.push_back(m_order[static_cast<std::size_t>(i)]);
    // Caps the recycled cards so that start below cannot fall under 0.
    const std::size_t room = static_cast<std::size_t>(kDeckCards) - sequence.size();
    if (recycled.size() > room)
        recycled.resize(room);
    if (recycled.empty())
        return;
    sequence.insert(sequence.end(), recycled.begin(), recycled.end());
    // One card still covered and 10 recycled give start = kDeckCards - 11: the covered card is
    // drawn first, then the recycled ones. The positions overwritten were already dealt or drawn,
    // and the hands hold their own copies.
    const int start = kDeckCards - static_cast<int>(sequence.size());
    for (std::size_t i = 0; i < sequence.size(); ++i)
        m_order[static_cast<std::size_t>(start) + i] = sequence[i];
    m_next = start;
    for (const std::string& card : recycled)
        removeName(m_pile, card);
    m_recycled = true;
}

} // namespace standin
