#include "RobotsPlan.h"

#include "Cards.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace standin::robotplan {

namespace {

using Cards = std::vector<std::string>;

bool isJoker(const std::string& card) {
    return card[0] == 'j';
}

// The number is read from the second and third characters: '1' and '2' give 1 * 10 + 2 = 12. The
// card must not be a joker and needs at least three characters.
int numberOf(const std::string& card) {
    return (card[1] - '0') * 10 + (card[2] - '0');
}

bool has(const Cards& cards, const std::string& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

Cards without(const Cards& hand, const Cards& cards) {
    Cards left;
    for (const std::string& card : hand)
        if (!has(cards, card))
            left.push_back(card);
    return left;
}

// A robot always keeps a card it may end its turn with: no joker, and not
// `blocked`, the card drawn from the pile in this turn.
bool keepsADiscard(const Cards& hand, const Cards& laid, const std::string& blocked = {}) {
    for (const std::string& card : hand)
        if (!isJoker(card) && !has(laid, card) && card != blocked)
            return true;
    return false;
}

struct Candidate {
    Cards cards;
    MeldVerdict verdict;
    int value = 0;
};

void addIfLegal(std::vector<Candidate>& out, const Cards& cards) {
    if (const auto verdict = judgeMeld(cards))
        out.push_back({cards, *verdict, openingValue(cards, *verdict)});
}

// Every new meld the hand can lay: sets of three or four suits, runs of
// three or more, each with or without one joker.
std::vector<Candidate> candidates(const Cards& hand) {
    Cards jokers;
    std::map<int, std::map<char, std::string>> byNumber;
    std::map<char, std::map<int, Cards>> bySuit;
    for (const std::string& card : hand) {
        if (isJoker(card)) {
            jokers.push_back(card);
            continue;
        }
        // emplace keeps the first card of a suit, so a second copy of the same number and suit
        // never enters a set. bySuit keeps both copies.
        byNumber[numberOf(card)].emplace(card[0], card);
        bySuit[card[0]][numberOf(card)].push_back(card);
    }
    std::vector<Candidate> out;
    for (const auto& [number, suits] : byNumber) {
        Cards one;
        for (const auto& [suit, card] : suits)
            one.push_back(card);
        // Each bit of mask picks one suit's card. With three suits, all is 8 and mask runs from 1
        // to 7: 7 takes all three cards, 3 the first two, which then need the joker.
        const unsigned all = 1u << one.size();
        for (unsigned mask = 1; mask < all; ++mask) {
            Cards cards;
            for (std::size_t i = 0; i < one.size(); ++i)
                if (mask & (1u << i))
                    cards.push_back(one[i]);
            if (cards.size() >= 3)
                addIfLegal(out, cards);
            // The joker brings a set to three or four cards; four suits together leave it no
            // place.
            if (!jokers.empty() && cards.size() >= 2 && cards.size() <= 3) {
                cards.push_back(jokers.front());
                addIfLegal(out, cards);
            }
        }
    }
    for (const auto& [suit, numbers] : bySuit) {
        // The card standing at each value, the ace both low (1) and high (14).
        const auto cardAt = [&](int v, bool secondAce) -> std::string {
            const auto it = numbers.find(v == 14 ? 1 : v);
            if (it == numbers.end())
                return {};
            if (secondAce)
                return it->second.size() > 1 ? it->second[1] : std::string();
            return it->second.front();
        };
        for (int low = 1; low <= 13; ++low) {
            for (int high = low + 1; high <= 14 && high - low < 13; ++high) {
                Cards cards;
                int missing = 0;
                for (int v = low; v <= high; ++v) {
                    const std::string card = cardAt(v, v == 14 && low == 1);
                    if (card.empty())
                        ++missing;
                    else
                        cards.push_back(card);
                }
                if (missing == 0 && cards.size() >= 3)
                    addIfLegal(out, cards);
                // The joker fills the one gap, as in 5, 6, 8 over the span 5 to 8, or joins a run
                // without gaps. A gap at the end of a span gives the same cards as a shorter span,
                // so a meld can be listed more than once.
                if (missing <= 1 && !jokers.empty() && cards.size() >= 2) {
                    cards.push_back(jokers.front());
                    addIfLegal(out, cards);
                }
            }
        }
    }
    return out;
}

std::vector<int> freeSlots(const Arbitro& table, int seat) {
    std::vector<int> free;
    const auto& melds = table.melds(seat);
    for (int i = 0; i < kSlotsPerArea; ++i)
        if (melds[static_cast<std::size_t>(i)].cards.empty())
            free.push_back(i);
    return free;
}

bool hasJoker(const Cards& cards) {
    return std::any_of(cards.begin(), cards.end(), isJoker);
}

// An addition of `card` to a meld on the table, when the meld takes it.
std::optional<Play> addition(const Arbitro& table, int owner, int slot, const std::string& card) {
    const Arbitro::Slot& on = table.melds(owner)[static_cast<std::size_t>(slot)];
    if (on.cards.empty())
        return std::nullopt;
    // The meld is judged whole with the card added, so the Play carries every card of the slot and
    // not just the new one. `keep` is set only while a joker with a known value lies there.
    Cards cards = on.cards;
    cards.push_back(card);
    const bool keep = on.joker.has_value() && hasJoker(on.cards);
    const auto verdict = judgeMeld(cards, on.joker, keep);
    if (!verdict)
        return std::nullopt;
    return Play{owner, slot, cards, *verdict, false};
}

// The card that takes back the joker of a meld: the one it stands for, its
// number and its suit (in a set too), when the hand holds it.
std::optional<Play> takeBack(const Arbitro& table, int owner, int slot, const Cards& hand) {
    const Arbitro::Slot& on = table.melds(owner)[static_cast<std::size_t>(slot)];
    if (!on.joker)
        return std::nullopt;
    const auto joker = std::find_if(on.cards.begin(), on.cards.end(), isJoker);
    if (joker == on.cards.end())
        return std::nullopt;
    for (const std::string& card : hand) {
        if (isJoker(card))
            continue;
        const int n = numberOf(card) == 1 && on.joker->number == 14 ? 14 : numberOf(card);
        if (n != on.joker->number || card[0] != on.joker->suit)
            continue;
        Cards cards;
        for (const std::string& c : on.cards)
            if (c != *joker)
                cards.push_back(c);
        cards.push_back(card);
        if (const auto verdict = judgeMeld(cards))
            return Play{owner, slot, cards, *verdict, true};
    }
    return std::nullopt;
}

// Where the seat could lay a joker it holds: an addition, or a new meld on
// a free slot of its own, keeping a card to discard.
std::optional<Play> layJoker(const Arbitro& table, int seat, const Cards& hand,
                             const std::string& joker, int skipOwner = 0, int skipSlot = -1) {
    const std::string& blocked = table.drawnFromPile(seat);
    for (int owner = 1; owner <= table.seats(); ++owner) {
        if (!table.opened(owner) && owner != seat)
            continue;
        for (int slot = 0; slot < kSlotsPerArea; ++slot) {
            if (owner == skipOwner && slot == skipSlot)
                continue;
            if (auto play = addition(table, owner, slot, joker);
                play && keepsADiscard(hand, {joker}, blocked))
                return play;
        }
    }
    const std::vector<int> free = freeSlots(table, seat);
    if (free.empty())
        return std::nullopt;
    for (const Candidate& c : candidates(hand))
        if (has(c.cards, joker) && keepsADiscard(hand, c.cards, blocked))
            return Play{seat, free.front(), c.cards, c.verdict, false};
    return std::nullopt;
}

} // namespace

std::optional<std::vector<Play>> opening(const Arbitro& table, int seat, const Cards& hand,
                                         const std::string& mustHold) {
    const std::vector<int> free = freeSlots(table, seat);
    std::vector<Candidate> all = candidates(hand);
    std::stable_sort(all.begin(), all.end(),
                     [](const Candidate& a, const Candidate& b) { return a.value > b.value; });

    std::vector<int> chosen, best;
    std::size_t bestCards = 0;
    int bestValue = 0;
    Cards laid;
    int nodes = 0;
    // The opening laying the most cards, then the most points.
    const auto search = [&](auto& self, std::size_t from, int value) -> void {
        if (++nodes > 20000)
            return;
        if (value >= kOpeningPoints && (mustHold.empty() || has(laid, mustHold)) &&
            keepsADiscard(hand, laid) &&
            (laid.size() > bestCards || (laid.size() == bestCards && value > bestValue))) {
            best = chosen;
            bestCards = laid.size();
            bestValue = value;
        }
        if (chosen.size() >= free.size())
            return;
        for (std::size_t i = from; i < all.size(); ++i) {
            const Cards& cards = all[i].cards;
            if (std::any_of(cards.begin(), cards.end(),
                            [&](const std::string& c) { return has(laid, c); }))
                continue;
            chosen.push_back(static_cast<int>(i));
            laid.insert(laid.end(), cards.begin(), cards.end());
            self(self, i + 1, value + all[i].value);
            laid.resize(laid.size() - cards.size());
            chosen.pop_back();
        }
    };
    search(search, 0, 0);
    if (best.empty())
        return std::nullopt;
    // The meld holding the pile card first, so that the batch (openingBatch)
    // holds it; then the costliest first.
    std::stable_partition(best.begin(), best.end(), [&](int i) {
        return !mustHold.empty() && has(all[static_cast<std::size_t>(i)].cards, mustHold);
    });
    std::vector<Play> plays;
    for (std::size_t k = 0; k < best.size(); ++k) {
        const Candidate& c = all[static_cast<std::size_t>(best[k])];
        plays.push_back(Play{seat, free[k], c.cards, c.verdict, false});
    }
    return plays;
}

std::vector<Play> openingBatch(const std::vector<Play>& plays) {
    std::vector<Play> batch;
    int sum = 0;
    for (const Play& play : plays) {
        if (sum >= kOpeningPoints)
            break;
        batch.push_back(play);
        sum += openingValue(play.cards, play.verdict);
    }
    return batch;
}

std::optional<Play> nextPlay(const Arbitro& table, int seat) {
    const Cards& hand = table.deck().hand(seat);
    const std::string& blocked = table.drawnFromPile(seat);
    if (const std::string& back = table.jokerTakenBack(seat); !back.empty())
        return layJoker(table, seat, hand, back);

    // A joker taken back, when it can be laid again at once.
    for (int owner = 1; owner <= table.seats(); ++owner) {
        for (int slot = 0; slot < kSlotsPerArea; ++slot) {
            const auto play = takeBack(table, owner, slot, hand);
            if (!play)
                continue;
            const std::string joker = *std::find_if(table.melds(owner)[slot].cards.begin(),
                                                    table.melds(owner)[slot].cards.end(), isJoker);
            Cards after = without(hand, play->cards);
            after.push_back(joker);
            if (keepsADiscard(after, {joker}, blocked) &&
                layJoker(table, seat, after, joker, owner, slot))
                return play;
        }
    }

    const std::vector<int> free = freeSlots(table, seat);
    if (!free.empty()) {
        std::vector<Candidate> all = candidates(hand);
        // The most cards first; a run before a set, since a run stays open
        // at both ends where a set of four takes nothing more.
        std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
            if (a.cards.size() != b.cards.size())
                return a.cards.size() > b.cards.size();
            if (a.verdict.run != b.verdict.run)
                return a.verdict.run;
            return !a.verdict.joker && b.verdict.joker;
        });
        for (const Candidate& c : all)
            if (keepsADiscard(hand, c.cards, blocked))
                return Play{seat, free.front(), c.cards, c.verdict, false};
    }

    // Additions, jokers last.
    Cards order = hand;
    std::stable_partition(order.begin(), order.end(),
                          [](const std::string& c) { return !isJoker(c); });
    for (const std::string& card : order) {
        if (!keepsADiscard(hand, {card}, blocked))
            continue;
        for (int owner = 1; owner <= table.seats(); ++owner) {
            if (!table.opened(owner))
                continue;
            for (int slot = 0; slot < kSlotsPerArea; ++slot)
                if (auto play = addition(table, owner, slot, card))
                    return play;
        }
    }
    return std::nullopt;
}

bool wantsPile(const Arbitro& table, int seat) {
    const HandDeck& deck = table.deck();
    if (!deck.topInPile())
        return false;
    const std::string top = deck.topOfPile();
    Cards hand = deck.hand(seat);
    hand.push_back(top);
    if (!table.opened(seat))
        return opening(table, seat, hand, top).has_value();
    for (int owner = 1; owner <= table.seats(); ++owner) {
        if (!table.opened(owner))
            continue;
        for (int slot = 0; slot < kSlotsPerArea; ++slot)
            if (addition(table, owner, slot, top) && keepsADiscard(hand, {top}, top))
                return true;
    }
    if (freeSlots(table, seat).empty())
        return false;
    for (const Candidate& c : candidates(hand))
        if (has(c.cards, top) && keepsADiscard(hand, c.cards, top))
            return true;
    return false;
}

std::string discard(const Arbitro& table, int seat) {
    const Cards& hand = table.deck().hand(seat);
    // The card least tied to the others (a card of the same number, or of
    // the same suit one or two away, may make a meld yet), the costliest
    // of those; a card of a meld the hand holds is kept while a slot is
    // free to lay it on. With no slot free only additions are left, and
    // ties count for nothing.
    const bool slotFree = !freeSlots(table, seat).empty();
    Cards inMelds;
    if (slotFree)
        for (const Candidate& c : candidates(hand))
            inMelds.insert(inMelds.end(), c.cards.begin(), c.cards.end());
    const auto ties = [&](const std::string& card) {
        int score = 0;
        for (const std::string& other : hand) {
            if (other == card || isJoker(other))
                continue;
            const int gap = std::abs(numberOf(other) - numberOf(card));
            if (numberOf(other) == numberOf(card) && other[0] != card[0])
                score += 2;
            else if (other[0] == card[0] && (gap == 1 || gap == 12))
                score += 2;
            else if (other[0] == card[0] && (gap == 2 || gap == 11))
                score += 1;
        }
        return score;
    };
    // A card some meld on the table would take (anyone's, opened or not)
    // is discarded as the phones allow it: only once as many different
    // such cards as the hand holds cards less one have been refused, so
    // never while two or more of the hand would be taken by no meld.
    const auto attachable = [&](const std::string& card) {
        for (int owner = 1; owner <= table.seats(); ++owner)
            for (int slot = 0; slot < kSlotsPerArea; ++slot)
                if (addition(table, owner, slot, card))
                    return true;
        return false;
    };
    int attachables = 0;
    for (const std::string& card : hand)
        attachables += attachable(card) ? 1 : 0;
    const bool anyCard = hand.size() <= 1 || attachables + 1 >= static_cast<int>(hand.size());
    std::string best;
    std::tuple<bool, bool, int, int> bestKey{};
    for (const std::string& card : hand) {
        if (isJoker(card) || card == table.drawnFromPile(seat))
            continue;
        const std::tuple<bool, bool, int, int> key{anyCard || !attachable(card),
                                                   !has(inMelds, card), slotFree ? -ties(card) : 0,
                                                   cardPoints(card)};
        if (best.empty() || key > bestKey) {
            best = card;
            bestKey = key;
        }
    }
    return best.empty() && !hand.empty() ? hand.back() : best;
}

} // namespace standin::robotplan
