#pragma once

#include "HandDeck.h"
#include "State.h"

#include <string>
#include <vector>

// How the stand-in runs a game between the phones' calls: dealing, the
// dealer of each hand, whose move it is, and what the cards of a hand say
// about its end. Plain functions over the game records.
namespace standin {

class Core;

// "GAMETYPE" of the game: 1 at two seats, 2 at four.
int gameType(const Game& game);

// Whether the seat still takes turns. At four seats a player out by points,
// flagged for an immediate abandon (the phones put him out) or lost is
// skipped; at two seats both seats always play.
bool seatInPlay(const Game& game, int seat);
// The seats out of a hand from its deal (four seats only): those whose total
// at the start of the hand has reached the target. Their cards are the
// leftover pile the covered draws take first, so every phone must lay the
// deal out with the same set, and the totals are the one thing the table
// info hands every phone alike. A flag (abandon, disconnection, forfeit) is
// not part of it: each phone sees a flag on its own keep-alive, some before
// the deal and some after, so a flagged player's cards stay his for the
// hand; his turns are passed over as soon as he is flagged, and the 100 of
// his untouched hand carries him out at a later deal through his total.
std::set<int> seatsOutAtDeal(int seats, int target, const std::vector<int>& startTotals);

// The seat that plays first: the dealer, or at four seats the first seat
// still in going down from him (1 follows 2, 4 follows 1).
int firstPlayer(const Game& game, const Hand& hand);
// The seat that plays after `seat`: the other one at two seats, the next in
// play going down at four; 0 when nobody is left.
int nextPlayer(const Game& game, int seat);
// The next hand's dealer: the seats alternate at two seats and the deal
// moves down at four, whether or not that seat is still in (the phones
// skip players who are out themselves).
int dealerAfter(const Game& game, int dealer);

// Starts a table whose seats are all taken: playing, first hand dealt.
void startIfFull(Core& core, Game& game);
// Deals the hand after the current one: the deck and dealer a test rigged
// for that hand of that table, else the next ones rigged for any table,
// else a new shuffle and the dealer after the last one.
Hand& dealNextHand(Core& core, Game& game);

// Where a hand stands after its stored moves.
struct TurnState {
    int moves = 0;         // moves stored
    int turnCounter = 1;   // the "mano" of the next move: 1 + discards so far
    int lastDiscarder = 0; // 0 before the first discard
    int inTurn = 0;        // the seat whose turn is under way (drawn, not discarded), 0 none
};
TurnState turnState(const Game& game, const Hand& hand);
// The seat whose move comes next.
int expectedMover(const Game& game, const Hand& hand, const TurnState& state);

// A hand's cards after its stored moves, as every phone has them.
struct HandReplay {
    HandDeck deck;
    bool closed = false; // a discard emptied its mover's hand
    int closer = 0;
};
HandReplay replayHand(const Game& game, const Hand& hand);
// Each seat's total after a closed hand, counted as the phones count it.
std::vector<int> totalsAfter(const Game& game, const Hand& hand, const HandReplay& replay);

// The seat at offset k (0-3) from `seat`, counting seat numbers upward.
int seatAtOffset(const Game& game, int seat, int k);

// The game token as a phone sends it: the table's own token with the
// phone's two-character tag in place of characters 14 and 15, or "" when the
// table has no token longer than 18 characters.
bool tokenMatches(const Game& game, const std::string& sent);

// "yyyyMMddHHmmss" of a time on the stand-in's clock, in local time.
std::string serverStamp(std::int64_t ms);

} // namespace standin
