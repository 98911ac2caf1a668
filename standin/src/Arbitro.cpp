/*
 * Referees a card game by replaying moves on a model of the deck and table and returning each
 * breach found as a sentence. The first half is stateless: it decides whether cards form a run or
 * a set, where a joker stands, what a meld is worth and how it is written. The class keeps the
 * state between moves, so moves must arrive in playing order, and a draw or meld leaves marks that
 * the same seat's discard checks and clears. A breach is reported, not refused: the move is still
 * applied, except a meld whose text cannot be read or whose place does not exist.
 */
#include "Arbitro.h"

#include "Call.h"
#include "Cards.h"

#include <algorithm>

namespace standin {

namespace {

bool isJoker(const std::string& card) {
    return !card.empty() && card[0] == 'j';
}

// Reads the two digits after the suit letter, so "c121" gives 12. The name must have at least
// three characters; judgeMeld checks names before they get here.
int numberOf(const std::string& card) {
    return (card[1] - '0') * 10 + (card[2] - '0');
}

bool contains(const std::vector<std::string>& cards, const std::string& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// The suits in the order hearts, diamonds, clubs, spades (1-4).
constexpr char kSuits[] = {'c', 'q', 'f', 'p'};

// Gives 5 for a letter that is no suit, so callers test for at most 4 to accept one.
int suitOrder(char suit) {
    for (int i = 0; i < 4; ++i)
        if (kSuits[i] == suit)
            return i + 1;
    return 5;
}

std::string joined(const std::vector<std::string>& cards) {
    std::string text;
    for (const std::string& card : cards)
        text += (text.empty() ? "" : " ") + card;
    return text;
}

// Tries the cards as a run of one suit, and gives nothing when no reading of the aces works.
// judgeMeld passes at least two real cards, which front() relies on. The joker's suit is the run's
// own; of the wanted place only the number counts.
std::optional<MeldVerdict> judgeRun(const std::vector<std::string>& real, bool joker,
                                    const std::optional<JokerPlace>& wanted, bool keepJoker) {
    const char suit = real.front()[0];
    std::vector<int> aces;
    bool court = false;
    for (std::size_t i = 0; i < real.size(); ++i) {
        if (real[i][0] != suit)
            return std::nullopt;
        const int n = numberOf(real[i]);
        if (n < 1 || n > 13)
            return std::nullopt;
        if (n == 1)
            aces.push_back(static_cast<int>(i));
        court = court || n == 12 || n == 13;
    }
    // An ace can stand only for 1 or 14, so a third one would have to repeat a number.
    if (aces.size() > 2)
        return std::nullopt;
    // Which aces count high: beside a queen or king the high ace is tried
    // first, as the phones count it.
    std::vector<unsigned> masks;
    // Each bit of a mask says whether that ace counts 14 instead of 1. Two aces give masks 0 to 3;
    // with no ace only mask 0 is tried.
    const unsigned all = (1u << aces.size()) - 1;
    for (unsigned mask = 0; mask <= all; ++mask)
        masks.push_back(mask);
    if (court)
        std::reverse(masks.begin(), masks.end());

    for (unsigned mask : masks) {
        std::vector<int> values;
        for (const std::string& card : real)
            values.push_back(numberOf(card));
        for (std::size_t a = 0; a < aces.size(); ++a)
            if (mask & (1u << a))
                values[static_cast<std::size_t>(aces[a])] = 14;
        std::sort(values.begin(), values.end());
        // Two cards on one number rule out this reading, not the meld: two aces both low collide,
        // while one low and one high may still fit.
        if (std::adjacent_find(values.begin(), values.end()) != values.end())
            continue;
        const int low = values.front();
        const int high = values.back();
        // How many numbers are missing between the ends: 5, 6, 8 gives 8 - 5 + 1 - 3 = 1, which a
        // joker can fill as 7.
        const int gaps = high - low + 1 - static_cast<int>(values.size());
        if (!joker) {
            if (gaps == 0)
                return MeldVerdict{true, std::nullopt};
            continue;
        }
        std::vector<int> places;
        if (gaps == 1) {
            for (int v = low; v <= high; ++v)
                if (!std::binary_search(values.begin(), values.end(), v))
                    places.push_back(v);
        } else if (gaps == 0) {
            // With no hole the joker extends an end, the upper one by preference: 12 and 13 offer
            // 14, then 11. An ace already high leaves only the lower end.
            if (high < 14)
                places.push_back(high + 1);
            if (low > 1)
                places.push_back(low - 1);
        }
        // Reached with two or more holes, or with a run already reaching from 1 to 14.
        if (places.empty())
            continue;
        int place = places.front();
        // A wanted number that fits wins over the default. If it does not fit, a joker that must
        // stay put makes this reading fail and the next reading of the aces is tried; otherwise
        // the first place is taken.
        if (wanted && std::find(places.begin(), places.end(), wanted->number) != places.end())
            place = wanted->number;
        else if (keepJoker && wanted)
            continue;
        return MeldVerdict{true, JokerPlace{suit, place}};
    }
    return std::nullopt;
}

// Tries the cards as a set: one number, no suit twice, at most four cards with the joker. The
// joker takes the set's number, so only its suit has to be chosen.
std::optional<MeldVerdict> judgeSet(const std::vector<std::string>& real, bool joker,
                                    const std::optional<JokerPlace>& wanted, bool keepJoker) {
    if (real.size() + (joker ? 1 : 0) > 4)
        return std::nullopt;
    const int number = numberOf(real.front());
    std::set<char> suits;
    for (const std::string& card : real) {
        if (numberOf(card) != number || !suits.insert(card[0]).second)
            return std::nullopt;
    }
    if (!joker)
        return MeldVerdict{false, std::nullopt};
    char suit = 0;
    if (wanted && suitOrder(wanted->suit) <= 4 && !suits.count(wanted->suit)) {
        suit = wanted->suit;
    } else if (keepJoker && wanted) {
        return std::nullopt; // the joker's suit is held now: it cannot stay
    } else {
        // The first free suit stepping down from the highest one held,
        // wrapping from hearts to spades.
        int highest = 0;
        for (char s : suits)
            highest = std::max(highest, suitOrder(s));
        // Three steps cover every suit but the highest held, and with a joker at most three real
        // cards are here, so a free one turns up. Hearts and diamonds held: highest is 2, step 1
        // gives order 1, hearts, which is taken, and step 2 gives order 4, spades.
        for (int step = 1; step <= 3 && !suit; ++step) {
            const int order = (highest - step + 3) % 4 + 1;
            if (!suits.count(kSuits[order - 1]))
                suit = kSuits[order - 1];
        }
    }
    return MeldVerdict{false, JokerPlace{suit, number}};
}

} // namespace

// Rejects unknown names, repeated cards and a second joker before trying a run, then a set. Three
// cards with at most one joker leave two real ones, so both judges can read the first. With
// keepJoker the wanted place is binding; without it, only a preference.
std::optional<MeldVerdict> judgeMeld(const std::vector<std::string>& cards,
                                     const std::optional<JokerPlace>& wanted, bool keepJoker) {
    if (cards.size() < 3)
        return std::nullopt;
    std::vector<std::string> real;
    int jokers = 0;
    std::set<std::string> names;
    for (const std::string& card : cards) {
        if (!validCardName(card) || !names.insert(card).second)
            return std::nullopt;
        if (isJoker(card))
            ++jokers;
        else
            real.push_back(card);
    }
    if (jokers > 1)
        return std::nullopt;
    if (auto run = judgeRun(real, jokers == 1, wanted, keepJoker))
        return run;
    return judgeSet(real, jokers == 1, wanted, keepJoker);
}

// Points of a meld towards the opening, the joker counting as the card it stands for. The verdict
// must come from these same cards, since the joker's number is taken from it.
int openingValue(const std::vector<std::string>& cards, const MeldVerdict& verdict) {
    bool lowCard = false;
    // Tells a low ace from a high one in a run. A run starting at the ace covers 2 and 3, and one
    // joker can replace only one of them, so a real 2 or 3 is left to find.
    for (const std::string& card : cards)
        lowCard = lowCard || (!isJoker(card) && (numberOf(card) == 2 || numberOf(card) == 3));
    int value = 0;
    for (const std::string& card : cards) {
        if (isJoker(card)) {
            const int stands = verdict.joker ? verdict.joker->number : 0;
            // Standing for an ace, a joker is worth 11 as 14 in a run or as 1 in a set, but 1 at
            // the low end of a run.
            if (stands == 14 || (stands == 1 && !verdict.run))
                value += 11;
            else if (stands > 10)
                value += 10;
            else
                value += stands;
        } else if (verdict.run && numberOf(card) == 1) {
            value += lowCard ? 1 : 11;
        } else {
            value += cardPoints(card);
        }
    }
    return value;
}

// Reads the place the sender wrote for the joker: "0%1%1#c#12,..." gives suit c, number 12. A flag
// of "0", a missing separator, an unknown suit or a number outside 1 to 14 all give nothing, so
// the caller cannot tell a malformed place from an absent joker.
std::optional<JokerPlace> writtenJoker(const std::string& meldText) {
    const std::string head = meldText.substr(0, meldText.find(','));
    std::size_t at = head.find('%');
    if (at == std::string::npos || (at = head.find('%', at + 1)) == std::string::npos)
        return std::nullopt;
    const std::string field = head.substr(at + 1);
    const auto first = field.find('#');
    const auto second = first == std::string::npos ? first : field.find('#', first + 1);
    if (second == std::string::npos || field.substr(0, first) == "0")
        return std::nullopt;
    const std::string suit = field.substr(first + 1, second - first - 1);
    const auto number = parseWhole(field.substr(second + 1));
    if (suit.size() != 1 || suitOrder(suit[0]) > 4 || !number || *number < 1 || *number > 14)
        return std::nullopt;
    return JokerPlace{suit[0], static_cast<int>(*number)};
}

// Writes a meld in the wire form. If the cards include a joker, the verdict must hold its place,
// because the ordering reads it unchecked.
std::string meldTextOf(int slot, int area, const std::vector<std::string>& cards,
                       const MeldVerdict& verdict) {
    // The display order: a run by the numbers it stands for, a set by suit,
    // the joker at its place in either.
    const auto rank = [&](const std::string& card) {
        if (isJoker(card))
            return verdict.run ? verdict.joker->number : suitOrder(verdict.joker->suit);
        if (!verdict.run)
            return suitOrder(card[0]);
        const int n = numberOf(card);
        if (n != 1)
            return n;
        // An ace high beside a queen or king, else low.
        for (const std::string& other : cards)
            if (!isJoker(other) && (numberOf(other) == 12 || numberOf(other) == 13))
                return 14;
        return verdict.joker && verdict.joker->number >= 12 ? 14 : 1;
    };
    std::vector<std::string> ordered = cards;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    std::string text = std::to_string(slot) + "%" + std::to_string(area) + "%";
    if (verdict.joker) {
        const int n = verdict.joker->number;
        // A set's joker number is padded to two digits and a run's is not: 7 is written "07" in a
        // set and "7" in a run.
        const std::string number =
            verdict.run || n >= 10 ? std::to_string(n) : "0" + std::to_string(n);
        text += "1#" + std::string(1, verdict.joker->suit) + "#" + number;
    } else {
        text += "0#null#null";
    }
    text += ",";
    for (const std::string& card : ordered)
        text += card;
    return text;
}

// The per-seat lists take their length from m_deck, so it has to be declared before them in the
// class: members are initialised in declaration order.
Arbitro::Arbitro(const std::string& order, int seats, const std::set<int>& out)
    : m_deck(order, seats, out), m_table(static_cast<std::size_t>(m_deck.seats())),
      m_takenBack(static_cast<std::size_t>(m_deck.seats())),
      m_drawnFromPile(static_cast<std::size_t>(m_deck.seats())) {}

Arbitro::Arbitro(const Game& game, const Hand& hand)
    : Arbitro(hand.deck, game.seats, hand.outAtDeal) {}

// Turns an area number, which is relative to the mover, into the seat owning it; 0 means the table
// has no such area. At four seats, mover 3 finds seat 1 in area 2, seat 2 in area 3 and seat 4 in
// area 4.
int Arbitro::areaSeat(int mover, int area) const {
    if (area == 1)
        return mover;
    if (seats() == 2)
        return area == 2 ? 3 - mover : 0;
    // Areas 2, 3 and 4 are the seats two, three and one places after the
    // mover, counting seat numbers upward.
    const int places = area == 4 ? 1 : area;
    return area >= 2 && area <= 4 ? (mover - 1 + places) % 4 + 1 : 0;
}

// The inverse of areaSeat, found by trying each area; 0 when none belongs to the owner.
int Arbitro::areaOf(int mover, int owner) const {
    for (int area = 1; area <= 4; ++area)
        if (areaSeat(mover, area) == owner)
            return area;
    return 0;
}

// Applies one move and returns its breaches; an invalid deck or seat returns none and changes
// nothing. Type 1 is a draw, 2 to 98 a meld, and any other number is handled as a discard.
std::vector<std::string> Arbitro::play(int seat, int moveType, const std::string& payload) {
    std::vector<std::string> out;
    if (!m_deck.valid() || seat < 1 || seat > seats())
        return out;
    if (moveType == 1) {
        if (payload == "2") {
            const auto card = m_deck.drawPile(seat);
            if (card)
                m_drawnFromPile[static_cast<std::size_t>(seat - 1)] = *card;
            // Before opening, a card from the pile has to be part of the opening, so it is
            // remembered until judgeOpening or the discard settles it.
            if (card && !m_opened.count(seat)) {
                m_pileSeat = seat;
                m_pileCard = *card;
            }
        } else {
            m_deck.drawCovered(seat);
        }
    } else if (moveType >= 2 && moveType <= 98) {
        meld(seat, payload, out);
    } else {
        discard(seat, payload, out);
    }
    return out;
}

// The payload gives the whole meld as it stands after the move, so comparing it with the slot
// shows what was added and what was removed.
void Arbitro::meld(int seat, const std::string& payload, std::vector<std::string>& out) {
    const auto text = parseMeldText(payload);
    if (!text)
        return;
    // Laying on another area ends the opening, so it is judged now, before this meld changes
    // anything. Melds on the own area may still add to it.
    if (m_openingSeat == seat && text->area != 1)
        judgeOpening(out);
    const std::string who = "seat " + std::to_string(seat);
    const int owner = areaSeat(seat, text->area);
    if (text->slot >= kSlotsPerArea || owner == 0) {
        out.push_back(who + " laid a meld on slot " + std::to_string(text->slot) + " of area " +
                      std::to_string(text->area) + ", which no table has");
        return;
    }
    Slot& slot = m_table[static_cast<std::size_t>(owner - 1)][static_cast<std::size_t>(text->slot)];
    if (owner != seat) {
        if (!m_opened.count(seat))
            out.push_back(who + " added to the melds of seat " + std::to_string(owner) +
                          " before opening");
        if (slot.cards.empty())
            out.push_back(who + " laid a new meld on the area of seat " + std::to_string(owner));
    }

    // What came from the hand, and what left the table: only a joker may,
    // taken back by playing the card it stands for.
    std::string jokerBack;
    for (const std::string& card : slot.cards) {
        if (contains(text->cards, card))
            continue;
        if (isJoker(card) && jokerBack.empty() && slot.joker)
            jokerBack = card;
        else
            out.push_back(who + " took " + card + " off a meld");
    }
    std::vector<std::string> added;
    const std::vector<std::string>& hand = m_deck.hand(seat);
    for (const std::string& card : text->cards) {
        if (contains(slot.cards, card))
            continue;
        added.push_back(card);
        if (!contains(hand, card))
            out.push_back(who + " melded " + card + ", a card not in its hand");
    }

    // A joker that stays on the meld keeps its place; a new one takes the
    // place the sender wrote when it fits.
    std::optional<JokerPlace> wanted = writtenJoker(payload);
    bool keep = false;
    for (const std::string& card : slot.cards)
        if (isJoker(card) && contains(text->cards, card) && slot.joker) {
            wanted = slot.joker;
            keep = true;
        }
    const auto verdict = judgeMeld(text->cards, wanted, keep);
    // A set's joker keeps the suit it was given: an addition may neither
    // write it another one nor bring in the card of that suit beside it.
    const bool setKeepsJoker = keep && !slot.run;
    const auto written = writtenJoker(payload);
    // When the cards fail only because the joker must keep its suit, judging them again without
    // that condition succeeds. Example: a 7 of hearts and of diamonds with the joker as clubs,
    // then the 7 of clubs is added. That gets this message instead of the general one below.
    if (setKeepsJoker && (!verdict ? judgeMeld(text->cards).has_value()
                                   : written && written->suit != slot.joker->suit)) {
        out.push_back(who + " re-declared the joker of a set of " +
                      std::to_string(slot.joker->number) + ", which stands for suit " +
                      std::string(1, slot.joker->suit) + ", laying " + joined(text->cards) +
                      " with " + payload.substr(0, payload.find(',')));
    } else if (!verdict) {
        out.push_back(who + " laid " + joined(text->cards) +
                      ": no run or set of three or more cards with at most one joker");
    }

    if (!jokerBack.empty()) {
        // Copied before the slot is overwritten below. An ace played for a joker standing at 14 is
        // compared as 14, though its name says 1.
        const JokerPlace place = *slot.joker;
        const bool wasRun = slot.run;
        const bool played = std::any_of(added.begin(), added.end(), [&](const std::string& card) {
            const int n = numberOf(card) == 1 && place.number == 14 ? 14 : numberOf(card);
            return !isJoker(card) && n == place.number && card[0] == place.suit;
        });
        if (!played)
            out.push_back(who + " took back " + jokerBack + " from a " + (wasRun ? "run" : "set") +
                          " without playing the card it stands for (number " +
                          std::to_string(place.number) + " of suit " + std::string(1, place.suit) +
                          ")");
        m_deck.takeBack(seat, jokerBack);
        m_takenBack[static_cast<std::size_t>(seat - 1)] = jokerBack;
    } else {
        // Any meld that takes no joker back lifts the mark.
        m_takenBack[static_cast<std::size_t>(seat - 1)].clear();
    }

    m_deck.meld(seat, text->cards);
    slot.cards = text->cards;
    // A meld that failed leaves no joker place, so a later addition has none to keep and falls
    // back on the place its own text gives.
    slot.joker = verdict ? verdict->joker : std::nullopt;
    slot.run = verdict && verdict->run;
    // Until the seat has opened, its own slots are collected, so several melds can reach the
    // points together. Laying on another seat's area marks it as opened even after a breach, so
    // that breach is not repeated on later melds.
    if (owner == seat && !m_opened.count(seat)) {
        if (m_openingSeat != seat) {
            m_openingSeat = seat;
            m_openingSlots.clear();
        }
        m_openingSlots.insert(text->slot);
    } else if (owner != seat) {
        m_opened.insert(seat);
    }
}

void Arbitro::discard(int seat, const std::string& card, std::vector<std::string>& out) {
    // Must come before the pile check: judging the opening clears m_pileSeat, so the next message
    // is left for a seat that drew from the pile and opened with nothing.
    if (m_openingSeat == seat)
        judgeOpening(out);
    const std::string who = "seat " + std::to_string(seat);
    if (m_pileSeat == seat)
        out.push_back(who + " drew " + m_pileCard +
                      " from the pile before opening and did not open with it");
    m_pileSeat = 0;
    std::string& drawn = m_drawnFromPile[static_cast<std::size_t>(seat - 1)];
    if (!drawn.empty() && drawn == card)
        out.push_back(who + " discarded " + card + ", the card it had just drawn from the pile");
    drawn.clear();
    std::string& back = m_takenBack[static_cast<std::size_t>(seat - 1)];
    // Discarding the taken-back joker itself lets go of it: the phones do
    // that when the turn runs out and its meld has become a full set.
    if (!back.empty() && back != card)
        out.push_back(who + " discarded while holding " + back +
                      ", a joker taken back and not laid again");
    back.clear();
    const std::vector<std::string>& hand = m_deck.hand(seat);
    // Looked at before the deck takes the card away, while the joker is still the last one in the
    // hand.
    if (isJoker(card) && hand.size() == 1 && hand.front() == card)
        out.push_back(who + " closed the hand by discarding the joker " + card);
    m_deck.discard(seat, card);
    if (m_deck.hand(seat).empty())
        m_closer = seat;
}

// Judges the opening from the slots as they lie now, so cards added to them since also count. A
// slot that is no valid meld adds no points.
void Arbitro::judgeOpening(std::vector<std::string>& out) {
    const int seat = m_openingSeat;
    const std::string who = "seat " + std::to_string(seat);
    int sum = 0;
    // Starts true when no pile card is pending for this seat, leaving nothing to prove.
    bool pileUsed = m_pileSeat != seat;
    for (int index : m_openingSlots) {
        const Slot& slot = melds(seat)[static_cast<std::size_t>(index)];
        if (const auto verdict = judgeMeld(slot.cards, slot.joker, true))
            sum += openingValue(slot.cards, *verdict);
        pileUsed = pileUsed || contains(slot.cards, m_pileCard);
    }
    if (sum < kOpeningPoints)
        out.push_back(who + " opened with " + std::to_string(sum) + " points, below " +
                      std::to_string(kOpeningPoints));
    if (!pileUsed)
        out.push_back(who + " opened without " + m_pileCard + ", the pile card drawn for it");
    if (m_pileSeat == seat)
        m_pileSeat = 0;
    // The seat counts as opened even when the points fell short, so a poor opening is reported
    // once and the rest of the hand is judged normally.
    m_opened.insert(seat);
    m_openingSeat = 0;
    m_openingSlots.clear();
}

// Rebuilds the hand from its deal and replays the stored moves only for their effect, dropping
// their breaches; just those of the new move are returned. That move must not be among the stored
// ones, or it would be played twice.
std::vector<std::string> refereeBreaches(const Game& game, const Hand& hand,
                                         const StoredMove& move) {
    Arbitro arbitro(game, hand);
    for (const auto& [index, stored] : hand.moves)
        arbitro.play(stored);
    return arbitro.play(move);
}

} // namespace standin
