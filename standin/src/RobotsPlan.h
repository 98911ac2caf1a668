#pragma once

#include "Arbitro.h"

#include <optional>
#include <string>
#include <vector>

// How a robot chooses its plays, by the same rules the referee judges them
// with: plain functions over a hand and the table as the referee follows
// it. The skill is simple (greedy, the most cards first) but every choice
// is legal, and a robot always keeps a card it may discard.
namespace standin::robotplan {

// One meld move: the whole meld after it on one slot of one player's area.
struct Play {
    int owner = 0; // the seat whose area it lies on
    int slot = 0;
    std::vector<std::string> cards;
    MeldVerdict verdict;
    bool takesJokerBack = false;
};

// New melds worth 40 or more from the hand, on the seat's free slots,
// holding `mustHold` when given (the pile card drawn to open with); none
// when the hand has no such opening.
std::optional<std::vector<Play>> opening(const Arbitro& table, int seat,
                                         const std::vector<std::string>& hand,
                                         const std::string& mustHold = {});

// The melds a phone sends as its opening: those of `plays` (in order) up to
// the one that brings the sum to 40; the others are laid after it, one a
// move, as any meld of an opened player.
std::vector<Play> openingBatch(const std::vector<Play>& plays);

// The next meld move of a seat that has opened: the taken-back joker laid
// again, a joker taken back, a new meld, an addition to anyone's meld; none
// when nothing is left to lay.
std::optional<Play> nextPlay(const Arbitro& table, int seat);

// The draw: the pile when its top is worth drawing, that is when it opens
// (before the opening) or goes at once into a meld (after it); otherwise
// the covered deck, also when it is empty and could not be rebuilt (the
// draw then brings no card, as on the phones).
bool wantsPile(const Arbitro& table, int seat);

// The card to discard: one that is not a joker (a joker only when nothing
// else is left) nor the card drawn from the pile in the turn, not one a
// meld on the table would take unless a phone could let it go, outside
// the melds the hand could lay, the least tied to the other cards, the
// costliest of those.
std::string discard(const Arbitro& table, int seat);

} // namespace standin::robotplan
