/*
 * Serves the calls that close a hand or a game and keeps their outcome in the Game held by the
 * core's state. A handler first looks up the table and compares the call with what the table
 * knows; many mismatches are only noted as violations and the call goes on, while those that leave
 * nothing to work with end it early. A hand report stores the totals and deals on. A game ends
 * through acceptClaim for a forfeit, through recordResult for a reported result, or as a late
 * championship result, and the first two pass it to the ladder. The two small reports at the end
 * only append to lists in the state.
 */
#include "ArbitroPresenza.h"
#include "CallCheck.h"
#include "Championships.h"
#include "Core.h"
#include "GameCalls.h"
#include "GameRules.h"
#include "Ladder.h"
#include "Modules.h"

#include <limits>
#include <optional>

// The end of a hand and of a game: the closer's hand report, which deals the
// next hand; the result by points; the forfeit claim; the championship
// result; the glove compensation and the automatic-moves report.
namespace standin {

namespace {

constexpr std::int64_t kAbsentMs = 61000; // a keep-alive this far behind counts as gone

// A variable read as a whole number that fits an int: a violation and none
// when it is sent but is not one, or lies past the range (it would wrap).
std::optional<int> intVar(Core& core, const Call& call, const std::string& variable) {
    // The value is checked while still in its wider type, since the cast at the end would change
    // one that does not fit: with a 32-bit int, 3000000000 is noted as a violation here and never
    // reaches the cast.
    const auto value = wholeVar(core, call, variable);
    if (!value)
        return std::nullopt;
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        core.violation("\"" + call.name + "\" with \"" + variable + "\" out of range: \"" +
                       call.get(variable) + "\"");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Writes totals for violation texts: 12 and 40 give "12,40", and an empty list gives an empty
// string.
std::string joined(const std::vector<int>& values) {
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// Checks a closed hand's totals against its cards, when the stand-in can
// still tell which cards the phones hold.
void checkTotals(Core& core, const Game& game, const Hand& hand, const std::vector<int>& sent,
                 const char* what) {
    // The hand is played again from its stored moves, so the expected totals come from the cards
    // and not from anything the phones claim. Both lists are in seat order, seat 1 first.
    const HandReplay replay = replayHand(game, hand);
    // Without a valid deck there is nothing to compare with, so the totals pass without a
    // violation.
    if (!replay.deck.valid())
        return;
    if (!replay.closed) {
        core.violation(std::string(what) + " before hand " + std::to_string(hand.number) +
                       " was closed");
        return;
    }
    const std::vector<int> expected = totalsAfter(game, hand, replay);
    if (sent != expected)
        core.violation(std::string(what) + " with totals " + joined(sent) + ", the cards give " +
                       joined(expected));
}

// Takes the report in three stages: find the hand, answer a repeat, then check and store a first
// report. Nothing in the game changes until all eight scores have been read, so a report refused
// on the way leaves the hand open for another one.
Reply handReport(Core& core, const Call& call) {
    if (!expectVars(core, call,
                    {"GAMEID", "GAMETYPE", "MATCHIDX", "DEALER", "NUMPLAYERS", "SCORE1", "SCORE2",
                     "SCORE3", "SCORE4", "SCORE5", "SCORE6", "SCORE7", "SCORE8"}))
        return {};
    Game* game = namedGame(core, call);
    if (!game)
        return {};
    checkGameType(core, call, *game);
    const auto number = intVar(core, call, "MATCHIDX");
    // An unreadable "MATCHIDX" is turned into end() too, so it shares the branch of a number that
    // was never dealt.
    const auto it = number ? game->hands.find(*number) : game->hands.end();
    if (it == game->hands.end()) {
        core.violation("a hand report for hand \"" + call.get("MATCHIDX") + "\", never dealt");
        return {};
    }
    Hand& hand = it->second;
    const auto values = ownVars(call);
    // This has to come before the check that the hand is in play. The first report has already
    // dealt the next hand, so a repeat names a hand that is normally no longer the current one and
    // would be refused below. It gets the same answer as the first report and deals nothing.
    if (hand.reported) {
        // A phone posts its report again after a transport failure; the
        // same values again are the same report.
        ++hand.reportCount;
        if (values != hand.report)
            core.violation("a second report of hand " + call.get("MATCHIDX") +
                           " with other values");
        return Reply().set("-1", "0");
    }
    if (game->status != GameStatus::Playing || hand.number != game->currentHand) {
        core.violation("a hand report for hand " + call.get("MATCHIDX") + " that is not in play");
        return {};
    }
    // A wrong player count or dealer is noted, but the report is still taken; the table's own
    // values are the ones used from here on.
    if (call.get("NUMPLAYERS") != std::to_string(game->seats))
        core.violation("a hand report with \"NUMPLAYERS\" " + call.get("NUMPLAYERS"));
    if (call.get("DEALER") != std::to_string(hand.dealer))
        core.violation("a hand report with \"DEALER\" " + call.get("DEALER") + ", the dealer was " +
                       std::to_string(hand.dealer));

    // The call carries eight scores whatever the table's size. Only the first ones, one for each
    // seat, become totals; the rest must be 0. At two seats "SCORE1" and "SCORE2" are kept and
    // "SCORE3" to "SCORE8" are only checked.
    std::vector<int> totals;
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "SCORE" + std::to_string(k);
        const auto score = intVar(core, call, name);
        // A score that cannot be read ends the call before anything is stored, because the totals
        // must have exactly one entry for each seat: they are indexed by seat below.
        if (!score)
            return {};
        if (k <= game->seats)
            totals.push_back(*score);
        else if (*score != 0)
            core.violation("a hand report with \"" + name + "\" " + call.get(name));
    }
    checkTotals(core, *game, hand, totals, "a hand report");
    // A player is still in while his total is under the target; reaching it exactly puts him out.
    // With a target of 101, totals of 101 and 40 leave one player in, so the game has ended and a
    // result was due, not a hand report.
    int stillIn = 0;
    for (int total : totals)
        stillIn += total < game->target ? 1 : 0;
    if ((game->seats == 2 && stillIn < 2) || (game->seats == 4 && stillIn < 2))
        core.violation("a hand report whose totals end the game (\"GAMEOVER\" is due instead)");

    // The report, the totals and the seats now out are all written before dealNextHand, so the new
    // hand is dealt from a game that is already up to date. The stored values are what a repeated
    // report is compared with.
    hand.reported = true;
    hand.reportCount = 1;
    hand.report = values;
    game->totals = totals;
    // At four seats a player who reaches the target drops out while the others play on. The set is
    // only added to here, and acceptClaim reads it to tell those beaten on points from those who
    // lose by forfeit.
    if (game->seats == 4)
        for (int seat = 1; seat <= 4; ++seat)
            if (totals[static_cast<std::size_t>(seat - 1)] >= game->target)
                game->out.insert(seat);
    dealNextHand(core, *game);
    return Reply().set("-1", "0");
}

// Whether a forfeit claim by `seat` holds: the table plays, the claimant is
// in, and at two seats the other is flagged or a minute behind on his
// keep-alive; at four seats nobody else is still in play.
bool claimHolds(Core& core, const Game& game, int seat) {
    if (game.status != GameStatus::Playing)
        return false;
    // A claimant who has himself left or already lost cannot claim, even if his opponent is gone
    // as well.
    const Seat& mine = game.seat[static_cast<std::size_t>(seat - 1)];
    if (mine.immediateAbandon || mine.lostByDisconnection || mine.lostByForfeit)
        return false;
    if (game.seats == 2) {
        // The index 2 - seat picks the other of two seats: seat 1 gives index 1, which is seat 2,
        // and seat 2 gives index 0, which is seat 1.
        const Seat& other = game.seat[static_cast<std::size_t>(2 - seat)];
        // A player who has not sent a keep-alive yet is timed from the moment he joined. The limit
        // is inclusive: 60999 ms behind does not count as gone, 61000 ms does.
        const std::int64_t last = other.lastKeepAliveMs.value_or(other.joinedAtMs);
        return other.immediateAbandon || other.lostByDisconnection ||
               core.clock().nowMs() - last >= kAbsentMs;
    }
    // The claimant must be in play himself, and one other seat in play is enough to refuse the
    // claim.
    if (!seatInPlay(game, seat))
        return false;
    for (int s = 1; s <= 4; ++s)
        if (s != seat && seatInPlay(game, s))
            return false;
    return true;
}

// Ends the game in favour of the claimant; the caller must have had claimHolds agree first. The
// flag set on the losing seats is what the keep-alive reply later reports to them as "-4". Seats
// already out on points are passed over, since they did not lose by forfeit.
void acceptClaim(Core& core, Game& game, int seat) {
    game.status = GameStatus::Over;
    game.winnerSeat = seat;
    game.reason = "forfeit";
    for (int s = 1; s <= game.seats; ++s)
        if (s != seat && !game.out.count(s))
            game.seat[static_cast<std::size_t>(s - 1)].lostByForfeit = true;
    ladderGameOver(core, game);
}

// Records the first result by points; the same values again are a repeat
// after a transport failure, anything else a second result.
void recordResult(Core& core, Game& game, const Call& call, int winner) {
    const auto values = ownVars(call);
    // A stored result doubles as the mark that one has been recorded. Once it is there the winner,
    // the status and the ladder are left alone, whatever a later call says.
    if (!game.result.empty()) {
        if (values != game.result)
            core.violation("a second result of the game with other values");
        return;
    }
    // Read before the status is overwritten below. It keeps a game that has already ended, for
    // example by an accepted claim, from being passed to the ladder a second time.
    const bool wasPlaying = game.status == GameStatus::Playing;
    if (!wasPlaying)
        core.violation("a result for a game that is not in play");
    game.result = values;
    game.status = GameStatus::Over;
    game.winnerSeat = winner;
    game.reason = "points";
    if (wasPlaying)
        ladderGameOver(core, game);
}

// The ids the phones send for the other players: the real ones at a
// challenge table, otherwise fixed numbers.
void checkOpponentIds(Core& core, const Call& call, const Game& game, int seat) {
    // "p2" to "p4" stand for the seats at offsets 1 to 3 from the sender. At an ordinary table of
    // two they must be "1001", "0" and "0"; at one of four, "1001", "1002" and "1003".
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "p" + std::to_string(k + 1);
        std::string expected = "0";
        if (k < game.seats) {
            const int other = seatAtOffset(game, seat, k);
            expected = game.challenge
                           ? std::to_string(game.seat[static_cast<std::size_t>(other - 1)].playerId)
                           : std::to_string(1000 + k);
        }
        if (call.get(name) != expected)
            core.violation("\"GAMEOVER\" with \"" + name + "\" \"" + call.get(name) +
                           "\", expected \"" + expected + "\"");
    }
}

// Expects the totals in seat order and tests the sender's claim to have won them. A failure is
// noted as a violation and does not keep the caller from recording the result.
bool checkWinner(Core& core, const Game& game, int seat, const std::vector<int>& bySeat) {
    const int mine = bySeat[static_cast<std::size_t>(seat - 1)];
    if (game.seats == 2) {
        const int other = bySeat[static_cast<std::size_t>(2 - seat)];
        const bool over = mine >= game.target || other >= game.target;
        // The lower total wins and a tie goes to seat 1, but only once someone has reached the
        // target. With a target of 101, 120 against 95 is a win for the 95, 110 against 105 one
        // for the 105, and 60 against 80 is no win yet.
        const bool wins = mine < other || (mine == other && seat == 1);
        if (over && wins)
            return true;
    } else {
        // The others are out by points, or were put out after an abandon.
        bool others = true;
        for (int s = 1; s <= 4; ++s)
            if (s != seat && bySeat[static_cast<std::size_t>(s - 1)] < game.target &&
                seatInPlay(game, s))
                others = false;
        if (others && mine < game.target)
            return true;
    }
    core.violation("a result by points from seat " + std::to_string(seat) +
                   ", which has not won with totals " + joined(bySeat));
    return false;
}

// Serves two messages under one name: with "VTAV" it is a forfeit claim, without it a result by
// points. The sender, named by "p1", is the winner in both, so he must hold a seat before anything
// else is checked.
Reply gameOver(Core& core, const Call& call) {
    if (!expectVars(core, call,
                    {"GAMEID", "FRIENDLY", "WINSCORE", "GAMETYPE", "NUMPLAYERS", "p1",
                     "p2",     "p3",       "p4",       "p5",       "p6",         "p7",
                     "p8",     "score1",   "score2",   "score3",   "score4",     "score5",
                     "score6", "score7",   "score8",   "isweb"},
                    {"VTAV", "POS"}))
        return Reply().set("0", "NOK");
    Game* game = namedGame(core, call);
    if (!game)
        return Reply().set("0", "NOK");
    checkGameType(core, call, *game);
    const int seat = game->seatOf(intVar(core, call, "p1").value_or(0));
    if (!seat) {
        core.violation("\"GAMEOVER\" from player \"" + call.get("p1") + "\", who has no seat here");
        return Reply().set("0", "NOK");
    }
    if (call.get("FRIENDLY") != "0" || call.get("isweb") != "0")
        core.violation("\"GAMEOVER\" with \"FRIENDLY\" or \"isweb\" other than \"0\"");
    if (call.get("WINSCORE") != std::to_string(game->target))
        core.violation("\"GAMEOVER\" with \"WINSCORE\" " + call.get("WINSCORE") +
                       ", the target is " + std::to_string(game->target));
    if (call.get("NUMPLAYERS") != std::to_string(game->seats))
        core.violation("\"GAMEOVER\" with \"NUMPLAYERS\" " + call.get("NUMPLAYERS"));
    if (!tokenMatches(*game, call.get("score7")))
        core.violation("\"GAMEOVER\" with a game token that is not the table's");
    if (call.get("score8") != std::to_string(game->stake))
        core.violation("\"GAMEOVER\" with stake \"" + call.get("score8") + "\", the table's is " +
                       std::to_string(game->stake));
    checkOpponentIds(core, call, *game, seat);

    // The claim is answered before the scores are looked at, so they are not compared with the
    // cards: a claimant sends set figures in them, not the totals of a hand.
    if (call.has("VTAV")) {
        if (call.get("VTAV") != "1" || call.get("POS") != std::to_string(seat))
            core.violation("a forfeit claim with \"VTAV\" \"" + call.get("VTAV") +
                           "\" and \"POS\" \"" + call.get("POS") + "\" from seat " +
                           std::to_string(seat));
        // The two tests do different work: a breach is only noted, while claimHolds alone decides
        // between "OK" and "NOK".
        if (const auto breach = claimBreach(*game, seat, core.clock().nowMs()))
            core.violation(*breach);
        if (!claimHolds(core, *game, seat))
            return Reply().set("0", "NOK");
        acceptClaim(core, *game, seat);
        return Reply().set("0", "OK");
    }
    if (call.has("POS"))
        core.violation("a result by points with \"POS\"");

    // The sender lists the scores starting from himself, while the checks below want seat order.
    // From seat 2 of a table of two, "score1" goes to index 1 and "score2" to index 0. A score
    // that cannot be read counts as 0.
    std::vector<int> bySeat(static_cast<std::size_t>(game->seats), 0);
    for (int k = 0; k < game->seats; ++k) {
        const auto score = intVar(core, call, "score" + std::to_string(k + 1));
        bySeat[static_cast<std::size_t>(seatAtOffset(*game, seat, k) - 1)] = score.value_or(0);
    }
    // Only a first result is checked against the cards and the target; a later one is just
    // compared with the stored values in recordResult.
    if (game->result.empty()) {
        checkTotals(core, *game, game->hands[game->currentHand], bySeat, "a result by points");
        checkWinner(core, *game, seat, bySeat);
    }
    recordResult(core, *game, call, seat);
    return Reply().set("0", "OK");
}

// Like gameOver, but the call names both winner and loser by player id and carries no scores, so a
// result by points is not checked against the cards. Both ids must lead to seats at this table,
// and to different ones.
Reply championshipResult(Core& core, const Call& call) {
    if (!expectVars(core, call, {"GAMEID", "CAMPID", "PFACT", "PWIN", "PLOSE", "PAREGGIO"},
                    {"POS", "VTAV"}))
        return Reply().set("0", "NOK");
    Game* game = namedGame(core, call);
    if (!game)
        return Reply().set("0", "NOK");
    if (!game->championshipId || call.get("CAMPID") != std::to_string(*game->championshipId))
        core.violation("\"GAMEOVERCAMP\" with \"CAMPID\" \"" + call.get("CAMPID") +
                       "\" for a game of another championship");
    // Called only for its check, which notes a factor that is not a whole number; the value itself
    // is compared as text further down.
    intVar(core, call, "PFACT");
    const int winner = game->seatOf(intVar(core, call, "PWIN").value_or(0));
    const int loser = game->seatOf(intVar(core, call, "PLOSE").value_or(0));
    if (!winner || !loser || winner == loser) {
        core.violation("\"GAMEOVERCAMP\" whose \"PWIN\" and \"PLOSE\" are not the two players");
        return Reply().set("0", "NOK");
    }
    if (call.get("PAREGGIO") != "0" && call.get("PAREGGIO") != "1")
        core.violation("\"GAMEOVERCAMP\" with \"PAREGGIO\" \"" + call.get("PAREGGIO") + "\"");
    if (game->championshipId) {
        const std::optional<Championship>& c = core.state().championship;
        if (c && c->id == *game->championshipId &&
            call.get("PFACT") != std::to_string(c->pointsFactor))
            core.violation("\"GAMEOVERCAMP\" with \"PFACT\" \"" + call.get("PFACT") +
                           "\", the championship's factor is " + std::to_string(c->pointsFactor));
        // A settled week is frozen: a result that comes after it counts for
        // nothing. The table is over all the same.
        if (championshipClosed(core, *game->championshipId)) {
            // This comes before the "VTAV" branch, so a late forfeit claim ends here as well and
            // neither path to the ladder is reached. A table still open is closed with no winner;
            // one that is already over keeps the winner and reason it has.
            recordLateResult(core, *game, call.get("PWIN"), call.get("PLOSE"),
                             call.get("PAREGGIO") == "1");
            if (game->status != GameStatus::Over) {
                game->status = GameStatus::Over;
                game->winnerSeat = 0;
                game->reason = "late";
            }
            return Reply().set("0", "NOK");
        }
    }
    if (call.has("VTAV")) {
        // The claim is made for the winner, so "POS" must be the seat found from "PWIN".
        if (call.get("VTAV") != "1" || call.get("POS") != std::to_string(winner))
            core.violation("a championship forfeit claim with \"VTAV\" \"" + call.get("VTAV") +
                           "\" and \"POS\" \"" + call.get("POS") + "\"");
        if (const auto breach = claimBreach(*game, winner, core.clock().nowMs()))
            core.violation(*breach);
        if (!claimHolds(core, *game, winner))
            return Reply().set("0", "NOK");
        acceptClaim(core, *game, winner);
        return Reply().set("0", "OK");
    }
    recordResult(core, *game, call, winner);
    return Reply().set("0", "OK");
}

// The player's latest table: the game a compensation belongs to.
const Game* lastGameOf(const State& state, int playerId) {
    // Each match replaces the one before, so the last one in the order of state.games is returned,
    // or null when the player has no seat at any table. The pointer leads into the state and is
    // good only while that game stays there.
    const Game* found = nullptr;
    for (const auto& [id, game] : state.games)
        if (game.seatOf(playerId))
            found = &game;
    return found;
}

// Apart from missing variables and an unknown player, the checks only note violations: the
// compensation is added to the list even so, with 0 points if "punti" cannot be read.
Reply gloveCompensation(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID", "punti", "isadd"}))
        return {};
    Player* player = namedPlayer(core, call, "PLAYERID");
    if (!player)
        return {};
    if (player->guest)
        core.violation("a glove compensation for a guest");
    if (call.get("punti") != "2")
        core.violation("a glove compensation of \"" + call.get("punti") + "\" points");
    if (call.get("isadd") != "0" && call.get("isadd") != "1")
        core.violation("a glove compensation with \"isadd\" \"" + call.get("isadd") + "\"");
    // A player without a table gets no check on the game he is compensated for.
    if (const Game* game = lastGameOf(core.state(), player->id)) {
        if (game->stake == 4)
            core.violation("a glove compensation after a game at a glove table");
        if (game->championshipId)
            core.violation("a glove compensation after a championship game");
    }
    core.state().compensations.push_back(GloveCompensation{
        player->id, intVar(core, call, "punti").value_or(0), call.get("isadd") == "1"});
    return {};
}

Reply timerReport(Core& core, const Call& call) {
    if (!expectVars(core, call, {"fbid", "numtimer"}))
        return {};
    Player* player = namedPlayer(core, call, "fbid");
    const auto count = intVar(core, call, "numtimer");
    // Five automatic moves or fewer are noted as too few to report, six are the least expected. A
    // low count is still stored; only an unreadable count or an unknown player keeps the report
    // out of the list.
    if (count && *count <= 5)
        core.violation("\"UPDATETIMER\" with only " + call.get("numtimer") + " automatic moves");
    if (player && count)
        core.state().timerReports.push_back(TimerReport{player->id, *count});
    return {};
}

} // namespace

// The kind is part of how a call is found: the compensation is served at the entry point, the
// other four as "sp" calls of the main endpoint.
void installResultsModule(Core& core) {
    core.serve(Kind::Sp, "UPDATEGAMEMATCH", handReport);
    core.serve(Kind::Sp, "GAMEOVER", gameOver);
    core.serve(Kind::Sp, "GAMEOVERCAMP", championshipResult);
    core.serve(Kind::Entry, "compensaClass", gloveCompensation);
    core.serve(Kind::Sp, "UPDATETIMER", timerReport);
}

} // namespace standin
