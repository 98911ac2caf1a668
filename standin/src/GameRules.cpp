/*
 * Works out how a game proceeds from its record: who plays, who deals, what the stored moves
 * amount to and what a finished hand costs. Only startIfFull and dealNextHand change anything,
 * namely the game and the rigged decks and dealer waiting in the core's state. The rest compute
 * their answer anew from what they are given, so they stay right as moves are added or seats
 * flagged. A turn is judged by passing the result of turnState to expectedMover.
 */
#include "GameRules.h"

#include "Arbitro.h"
#include "Cards.h"
#include "Clock.h"
#include "Core.h"

namespace standin {

namespace {

int seatDown(int seat) {
    return seat <= 1 ? 4 : seat - 1;
}

// Whatever is not a draw (1) or a meld (2 to 98) ends the turn; insertMove lets only 99 through to
// here.
bool isDiscard(int moveType) {
    return moveType < 1 || moveType > 98;
}

} // namespace

int gameType(const Game& game) {
    return game.seats == 4 ? 2 : 1;
}

bool seatInPlay(const Game& game, int seat) {
    if (seat < 1 || seat > game.seats)
        return false;
    if (game.seats != 4)
        return true;
    const Seat& s = game.seat[static_cast<std::size_t>(seat - 1)];
    return !game.out.count(seat) && !s.immediateAbandon && !s.lostByDisconnection &&
           !s.lostByForfeit && !s.empty();
}

// With a target of 101 and totals of 101, 40, 100 and 120, seats 1 and 4 are out: reaching the
// target exactly is enough.
std::set<int> seatsOutAtDeal(int seats, int target, const std::vector<int>& startTotals) {
    std::set<int> out;
    if (seats != 4)
        return out;
    for (int seat = 1; seat <= 4 && seat <= static_cast<int>(startTotals.size()); ++seat)
        if (startTotals[static_cast<std::size_t>(seat - 1)] >= target)
            out.insert(seat);
    return out;
}

int firstPlayer(const Game& game, const Hand& hand) {
    if (game.seats != 4)
        return hand.dealer;
    // With dealer 2 the seats are tried in the order 2, 1, 4, 3. If none is in play the result is
    // 0, which matches no seat.
    int seat = hand.dealer;
    for (int i = 0; i < 4; ++i, seat = seatDown(seat))
        if (seatInPlay(game, seat))
            return seat;
    return 0;
}

int nextPlayer(const Game& game, int seat) {
    if (game.seats != 4)
        return seat == 1 ? 2 : 1;
    // Tries the three other seats and never comes back to the one given, so a last player left
    // alone gets 0 and not himself.
    int next = seatDown(seat);
    for (int i = 0; i < 3; ++i, next = seatDown(next))
        if (seatInPlay(game, next))
            return next;
    return 0;
}

int dealerAfter(const Game& game, int dealer) {
    if (game.seats != 4)
        return dealer == 1 ? 2 : 1;
    return seatDown(dealer);
}

void startIfFull(Core& core, Game& game) {
    // Both a seating and a table-info call come through here, so it must be harmless to repeat:
    // once a hand is dealt, currentHand is no longer 0.
    if (game.currentHand != 0 || game.status == GameStatus::Over || game.filledSeats() < game.seats)
        return;
    game.status = GameStatus::Playing;
    if (game.totals.size() != static_cast<std::size_t>(game.seats))
        game.totals.assign(static_cast<std::size_t>(game.seats), 0);
    dealNextHand(core, game);
}

Hand& dealNextHand(Core& core, Game& game) {
    State& state = core.state();
    Hand hand;
    hand.number = game.currentHand + 1;
    // A rigged deck is removed as it is used, here and in the queue for any table, so it serves
    // one hand only.
    if (const auto rigged = game.riggedDecks.find(hand.number); rigged != game.riggedDecks.end()) {
        hand.deck = rigged->second;
        game.riggedDecks.erase(rigged);
    } else if (!state.riggedDecks.empty()) {
        hand.deck = state.riggedDecks.front();
        state.riggedDecks.erase(state.riggedDecks.begin());
    } else {
        hand.deck = shuffledDeckOrder(core.random());
    }
    if (const auto rigged = game.riggedDealers.find(hand.number);
        rigged != game.riggedDealers.end()) {
        hand.dealer = rigged->second;
        game.riggedDealers.erase(rigged);
    } else if (state.nextDealer != 0 && state.nextDealer <= game.seats) {
        // A seat too high for this table is left waiting: a 3 is passed over by a two-seat deal
        // and kept for a table of four.
        hand.dealer = state.nextDealer;
        state.nextDealer = 0;
    } else if (const auto last = game.hands.find(game.currentHand); last != game.hands.end()) {
        hand.dealer = dealerAfter(game, last->second.dealer);
    } else {
        hand.dealer = 1;
    }
    hand.startTotals = game.totals;
    hand.outAtDeal = seatsOutAtDeal(game.seats, game.target, hand.startTotals);
    // Must follow the choice of dealer, which looks up the last hand under the old number.
    game.currentHand = hand.number;
    return game.hands[hand.number] = std::move(hand);
}

// If seat 2 draws, melds and discards, turnCounter is 2, lastDiscarder 2 and inTurn 0; a draw by
// seat 1 then sets inTurn to 1.
TurnState turnState(const Game& game, const Hand& hand) {
    TurnState state;
    for (const auto& [index, move] : hand.moves) {
        ++state.moves;
        if (isDiscard(move.moveType)) {
            ++state.turnCounter;
            state.lastDiscarder = move.seat;
            state.inTurn = 0;
        } else {
            state.inTurn = move.seat;
        }
    }
    // A player put out in the middle of his turn (an abandon at four seats)
    // never finishes it: the phones pass on to the next seat still in.
    if (state.inTurn != 0 && !seatInPlay(game, state.inTurn))
        state.inTurn = 0;
    return state;
}

int expectedMover(const Game& game, const Hand& hand, const TurnState& state) {
    if (state.inTurn != 0)
        return state.inTurn;
    // A player put out before discarding leaves lastDiscarder at the one before him, so counting
    // on from there skips him; before any discard, firstPlayer skips him likewise.
    if (state.lastDiscarder == 0)
        return firstPlayer(game, hand);
    return nextPlayer(game, state.lastDiscarder);
}

HandReplay replayHand(const Game& game, const Hand& hand) {
    // The referee follows the cards, jokers taken back into hands included.
    Arbitro arbitro(game, hand);
    for (const auto& [index, move] : hand.moves)
        arbitro.play(move);
    return HandReplay{arbitro.deck(), arbitro.closed(), arbitro.closer()};
}

std::vector<int> totalsAfter(const Game& game, const Hand& hand, const HandReplay& replay) {
    // Counts from the totals at the deal, not from game.totals, so calling it twice adds nothing
    // twice. At four seats with target 101, a player who began at 105 stays there, while one at 90
    // with a penalty of 20 goes to 110. The closer adds nothing.
    std::vector<int> totals = hand.startTotals;
    totals.resize(static_cast<std::size_t>(game.seats), 0);
    for (int seat = 1; seat <= game.seats; ++seat) {
        int& total = totals[static_cast<std::size_t>(seat - 1)];
        // At four seats a player already out keeps his total.
        if (seat == replay.closer || (game.seats == 4 && total >= game.target))
            continue;
        total += handPenalty(replay.deck.hand(seat));
    }
    return totals;
}

int seatAtOffset(const Game& game, int seat, int k) {
    if (game.seats != 4)
        return k % 2 == 0 ? seat : 3 - seat;
    // Seats count from 1, hence the shift before and after the remainder: offset 2 from seat 3
    // gives seat 1.
    return ((seat - 1 + k) % 4) + 1;
}

bool tokenMatches(const Game& game, const std::string& sent) {
    if (game.token.size() <= 18)
        return sent.empty();
    // Equal lengths keep the index below within both strings. Positions count from 0, so for a
    // token of 24 characters 22 are compared.
    if (sent.size() != game.token.size())
        return false;
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (i != 14 && i != 15 && sent[i] != game.token[i])
            return false;
    return true;
}

std::string serverStamp(std::int64_t ms) {
    return Clock::formatLocal(Clock::TimePoint(std::chrono::milliseconds(ms)), "%Y%m%d%H%M%S");
}

} // namespace standin
