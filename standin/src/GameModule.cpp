/*
 * Serves the three calls of a hand in play, all working on the hands kept in the Game record. The
 * table info starts a full table and describes one hand, an insert checks a move and stores it
 * under the next index, and a poll reads back the move after the last one the caller knows. Whose
 * turn it is and which cards are held are not stored: each insert derives them again from the
 * moves so far. Most breaches end in a recorded violation and a refusal, but some are recorded
 * while the call is still answered normally.
 */
#include "Arbitro.h"
#include "CallCheck.h"
#include "Cards.h"
#include "Core.h"
#include "GameCalls.h"
#include "GameRules.h"
#include "Modules.h"

#include <algorithm>

// A hand in play: the table info that deals it, the moves the phones store
// one index after another, and the poll that hands each move to the others.
namespace standin {

namespace {

// Answers both an unknown table and a hand not dealt yet; only the violation recorded by namedGame
// tells the two apart.
Reply notReady() {
    return Reply().set("-1", "0");
}

// The seat keys of a table-info reply. An empty seat keeps its name key,
// empty: a missing key would let a phone keep the player who left.
void seatInfo(Core& core, const Game& game, Reply& reply) {
    for (int k = 1; k <= game.seats; ++k) {
        const std::string n = std::to_string(k);
        const Seat& seat = game.seat[static_cast<std::size_t>(k - 1)];
        const Player* player = seat.empty() ? nullptr : core.state().player(seat.playerId);
        // Null for an empty seat and also for a player id the state does not find; both are sent
        // as an empty seat.
        if (!player) {
            reply.set("player" + n, "").set("player" + n + "name", "");
            continue;
        }
        reply.set("player" + n, player->id)
            .set("player" + n + "name", player->displayName())
            .set("player" + n + "pic", player->picture)
            .set("p" + n + "url", player->profile)
            .set("p" + n + "keepalive", serverStamp(seat.lastKeepAliveMs.value_or(seat.joinedAtMs)))
            .set("points" + n, player->points)
            .set("gift" + n, "0");
    }
}

Reply tableInfo(Core& core, const Call& call) {
    expectVars(core, call, {"GAMEID", "GAMETYPE"}, {"matchidx"});
    Game* game = namedGame(core, call);
    if (!game)
        return notReady();
    checkGameType(core, call, *game);
    // Asking for the info can itself deal the first hand, so this must come before the lookup
    // below. Once a hand has been dealt it does nothing.
    startIfFull(core, *game);

    // Without "matchidx" the caller gets hand 1. An unreadable value becomes 0, which finds no
    // hand because dealing numbers them from 1, so the answer is not-ready. An explicit 1 is
    // recorded as a violation but hand 1 is still served.
    int number = 1;
    if (call.has("matchidx")) {
        const auto asked = wholeVar(core, call, "matchidx");
        if (asked && *asked < 2)
            core.violation("\"getGRInfo\" with \"matchidx\" " + call.get("matchidx") +
                           ": the first hand is asked without it");
        number = asked ? static_cast<int>(*asked) : 0;
    }
    const auto it = game->hands.find(number);
    if (it == game->hands.end())
        return notReady();
    const Hand& hand = it->second;

    Reply reply;
    reply.set("dealer", hand.dealer)
        .set("numteam", 2)
        .set("deck", hand.deck)
        .set("matchidx", hand.number)
        .set("winscore", game->target)
        .set("winpoints", game->stake)
        .set("friendly", 0);
    // The scores are those the hand started with, not the running totals, so a phone asking late
    // gets the same figures as one that asked at the deal. A seat without an entry is sent as 0.
    for (int k = 1; k <= game->seats; ++k)
        reply.set("score" + std::to_string(k),
                  k <= static_cast<int>(hand.startTotals.size())
                      ? hand.startTotals[static_cast<std::size_t>(k - 1)]
                      : 0);
    seatInfo(core, *game, reply);
    return reply;
}

// Whether the payload is what a phone writes for a move of this type.
bool validPayload(int moveType, const std::string& payload) {
    // Type 1 is a draw and takes one of two values, 2 to 98 are melds, and whatever is left must
    // name a card. That last case would also accept types such as 0 or 150, so insertMove checks
    // the range 1..99 first.
    if (moveType == 1)
        return payload == "1" || payload == "2";
    if (moveType >= 2 && moveType <= 98)
        return parseMeldText(payload).has_value();
    return validCardName(payload);
}

// The turn rules: a draw by the seat on turn, then melds and a discard by
// the same seat, then the next seat in play. Empty when the move is in turn.
std::string turnProblem(const Game& game, const Hand& hand, int seat, int moveType, int mano) {
    // The checks build on each other: once the seat is known to be the expected one, inTurn only
    // has to tell whether that seat has drawn. The counter rises with each discard, so after two
    // discards the draw, the melds and the discard of the next turn all carry "MANO" 3.
    const TurnState state = turnState(game, hand);
    const int expected = expectedMover(game, hand, state);
    if (seat != expected)
        return "seat " + std::to_string(seat) + " moved out of turn (seat " +
               std::to_string(expected) + " is on turn)";
    if (moveType == 1 && state.inTurn != 0)
        return "a second draw in one turn";
    if (moveType != 1 && state.inTurn == 0)
        return "a meld or discard before the turn's draw";
    if (mano != state.turnCounter)
        return "\"MANO\" " + std::to_string(mano) + " where the turn counter is " +
               std::to_string(state.turnCounter);
    return {};
}

Reply refused() {
    return Reply().set("-1", "-3");
}

// Runs from the cheap checks on the call to the replay of the hand, and a refusal at any step
// leaves the hand untouched. The lookup for a stored move has to stay ahead of the status, hand
// and index checks, which would otherwise refuse a harmless repeat.
Reply insertMove(Core& core, const Call& call) {
    if (!expectVars(core, call,
                    {"GAMEID", "GAMETYPE", "PLAYERID", "PLAYERTYPE", "MOVE", "MOVETYPE", "MANO",
                     "MOVEIDX", "MATCHIDX", "DBURL"}))
        return refused();
    Game* game = namedGame(core, call);
    if (!game)
        return refused();
    checkGameType(core, call, *game);
    const int seat = namedSeat(core, call, *game, "PLAYERTYPE");
    if (!seat || !seatHeldBy(core, call, *game, seat, "PLAYERID"))
        return refused();
    if (call.get("DBURL") != game->dbUrl) {
        core.violation("\"INSERTMOVEGAME\" with \"DBURL\" \"" + call.get("DBURL") +
                       "\", the game's is \"" + game->dbUrl + "\"");
        return refused();
    }
    const auto moveType = wholeVar(core, call, "MOVETYPE");
    const auto mano = wholeVar(core, call, "MANO");
    const auto index = wholeVar(core, call, "MOVEIDX");
    const auto number = wholeVar(core, call, "MATCHIDX");
    if (!moveType || !mano || !index || !number)
        return refused();
    const std::string payload = call.get("MOVE");
    // A move already stored is a duplicate key whatever happened since (the
    // hand closed, the game ended): a phone re-posting after a lost reply
    // must learn that its move is in.
    if (const auto h = game->hands.find(static_cast<int>(*number)); h != game->hands.end()) {
        if (const auto stored = h->second.moves.find(static_cast<int>(*index));
            stored != h->second.moves.end()) {
            const StoredMove& m = stored->second;
            // A different move under a used index is recorded, yet the stored one stands and the
            // answer is the same duplicate. "MANO" is not compared.
            if (m.seat != seat || m.moveType != *moveType || m.payload != payload)
                core.violation("move " + call.get("MOVEIDX") + " posted again with another move");
            // For game 7, hand 2 and index 5 the text reads "Duplicate entry '7-2-5' for key
            // 'PRIMARY'".
            return Reply().set("-1", "Duplicate entry '" + std::to_string(game->id) + "-" +
                                         std::to_string(h->second.number) + "-" +
                                         call.get("MOVEIDX") + "' for key 'PRIMARY'");
        }
    }
    if (game->status != GameStatus::Playing) {
        core.violation("a move after the end of the game");
        return refused();
    }
    if (*number != game->currentHand) {
        core.violation("a move for hand " + call.get("MATCHIDX") + " while hand " +
                       std::to_string(game->currentHand) + " is played");
        return refused();
    }
    Hand& hand = game->hands[game->currentHand];
    // Moves are keyed from 1 without gaps, so the count is also the last index: with four stored,
    // only 5 is accepted. Storing under any other key would break this and the polls, which step
    // by one.
    const int next = static_cast<int>(hand.moves.size()) + 1;
    if (*index != next) {
        core.violation("move index " + call.get("MOVEIDX") + " where the next is " +
                       std::to_string(next));
        return refused();
    }
    if (*moveType < 1 || *moveType > 99) {
        core.violation("move type " + call.get("MOVETYPE") + " outside 1..99");
        return refused();
    }
    if (!validPayload(static_cast<int>(*moveType), payload)) {
        core.violation("move \"" + payload + "\" is no move of type " + call.get("MOVETYPE"));
        return refused();
    }
    // Replays the hand as it stands before this move, for the closing check and for the cards the
    // seat holds.
    const HandReplay before = replayHand(*game, hand);
    if (before.closed) {
        core.violation("a move after the hand was closed by seat " + std::to_string(before.closer));
        return refused();
    }
    const std::string problem =
        turnProblem(*game, hand, seat, static_cast<int>(*moveType), static_cast<int>(*mano));
    if (!problem.empty()) {
        core.violation(problem);
        return refused();
    }
    // Discarding a card the seat does not hold is recorded but not refused. The test is skipped
    // when the replayed deck is not valid, since its hands then prove nothing.
    if (*moveType == 99 && before.deck.valid()) {
        const auto& held = before.deck.hand(seat);
        if (std::find(held.begin(), held.end(), payload) == held.end())
            core.violation("seat " + std::to_string(seat) + " discarded " + payload +
                           ", a card not in its hand");
    }

    StoredMove move;
    move.seat = seat;
    move.moveType = static_cast<int>(*moveType);
    move.turn = static_cast<int>(*mano);
    move.payload = payload;
    // Copied now because the seat can later be given to another player.
    move.playerId = game->seat[static_cast<std::size_t>(seat - 1)].playerId;
    // The rules of play: a breach is recorded and the move still stored.
    for (const std::string& breach : refereeBreaches(*game, hand, move))
        core.violation(breach);
    // Stored only after the referee has run: it is given the hand and the new move separately, so
    // storing first would show it the move twice.
    hand.moves[next] = move;

    Reply reply;
    reply.set("-1", "0");
    // The move is stored all the same; the extra key only tells the phone its seat is lost. At
    // four seats turnProblem has already refused such a seat, so this matters at two.
    if (game->seat[static_cast<std::size_t>(seat - 1)].lostByDisconnection)
        reply.set("-9", "99");
    return reply;
}

// Stands for a failed check as well as for no new move yet.
Reply noMove() {
    return Reply().set("-2", "1");
}

// Hands out at most one move per call, whichever seat made it: the asking player is not among the
// variables, so a phone can be given its own move too. Unlike an insert, a wrong "DBURL" is
// recorded here without ending the call.
Reply pollMove(Core& core, const Call& call) {
    if (!expectVars(core, call,
                    {"GAMEID", "GAMETYPE", "MATCHIDX", "MOVEIDX", "MOVETYPE", "maxmosse", "DBURL"}))
        return noMove();
    Game* game = namedGame(core, call);
    if (!game)
        return noMove();
    checkGameType(core, call, *game);
    if (call.get("DBURL") != game->dbUrl)
        core.violation("\"getplayermove\" with \"DBURL\" \"" + call.get("DBURL") +
                       "\", the game's is \"" + game->dbUrl + "\"");
    // Called only to record an unreadable value; the result is not used.
    wholeVar(core, call, "MOVETYPE");
    const auto number = wholeVar(core, call, "MATCHIDX");
    const auto known = wholeVar(core, call, "MOVEIDX");
    const auto max = wholeVar(core, call, "maxmosse");
    if (!number || !known || !max)
        return noMove();
    if (*max != *known + 1)
        core.violation("\"getplayermove\" with \"maxmosse\" " + call.get("maxmosse") +
                       " after move " + call.get("MOVEIDX"));
    const auto hand = game->hands.find(static_cast<int>(*number));
    if (hand == game->hands.end()) {
        core.violation("a move poll for hand " + call.get("MATCHIDX") + ", never dealt");
        return noMove();
    }
    // A phone that knows move 4 gets move 5, provided "maxmosse" is at least 5. A larger limit
    // brings no further moves.
    const auto move = hand->second.moves.find(static_cast<int>(*known) + 1);
    if (move == hand->second.moves.end() || move->first > *max)
        return noMove();
    // A discard by seat 2 while the counter is 3 goes out as a tab, then "2;99;3;" and the card
    // name.
    const StoredMove& m = move->second;
    return Reply().set("0", "\t" + std::to_string(m.seat) + ";" + std::to_string(m.moveType) + ";" +
                                std::to_string(m.turn) + ";" + m.payload);
}

} // namespace

void installGameModule(Core& core) {
    core.serve(Kind::Q, "getGRInfo", tableInfo);
    core.serve(Kind::Spl, "INSERTMOVEGAME", insertMove);
    core.serve(Kind::Ql, "getplayermove", pollMove);
}

} // namespace standin
