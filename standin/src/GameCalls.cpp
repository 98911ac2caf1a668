/*
 * Reads a call's variables and checks them against the table it is about. What doesn't fit goes to
 * the core as a violation, and the caller gets a null, a 0, a false or an empty optional to branch
 * on. The functions leave the game itself unchanged. They build on each other in order: the game
 * first, then a seat on it, then the player in that seat.
 */
#include "GameCalls.h"

#include "Core.h"
#include "GameRules.h"

namespace standin {

Game* namedGame(Core& core, const Call& call) {
    const auto id = call.number("GAMEID");
    Game* game = id ? core.state().game(static_cast<int>(*id)) : nullptr;
    if (!game)
        core.violation("\"" + call.name + "\" names no game that exists: \"" + call.get("GAMEID") +
                       "\"");
    return game;
}

// Compared as text, so "01" does not pass for "1". Nothing is returned: a mismatch is recorded and
// the caller carries on with the call.
void checkGameType(Core& core, const Call& call, const Game& game) {
    const std::string expected = std::to_string(gameType(game));
    if (call.get("GAMETYPE") != expected)
        core.violation("\"" + call.name + "\" with \"GAMETYPE\" \"" + call.get("GAMETYPE") +
                       "\" at a table of " + std::to_string(game.seats) + " seats");
}

int namedSeat(Core& core, const Call& call, const Game& game, const std::string& variable) {
    const auto seat = call.number(variable);
    if (!seat || *seat < 1 || *seat > game.seats) {
        core.violation("\"" + call.name + "\" names no seat of the table in \"" + variable +
                       "\": \"" + call.get(variable) + "\"");
        return 0;
    }
    return static_cast<int>(*seat);
}

bool seatHeldBy(Core& core, const Call& call, const Game& game, int seat,
                const std::string& playerVariable) {
    // namedSeat gives 0 after recording its own violation, so a seat off the table returns false
    // here without a second one. The check also keeps the index below in range.
    if (seat < 1 || seat > game.seats)
        return false;
    const Seat& s = game.seat[static_cast<std::size_t>(seat - 1)];
    const auto player = call.number(playerVariable);
    if (s.empty() || !player || *player != s.playerId) {
        core.violation("\"" + call.name + "\": seat " + std::to_string(seat) +
                       " is not held by player \"" + call.get(playerVariable) + "\"");
        return false;
    }
    return true;
}

std::optional<std::int64_t> wholeVar(Core& core, const Call& call, const std::string& variable) {
    const auto value = call.number(variable);
    // An absent variable gives nullopt with no violation recorded here; only a value that is
    // present and unreadable is reported.
    if (!value && call.has(variable))
        core.violation("\"" + call.name + "\" with \"" + variable + "\" not a whole number: \"" +
                       call.get(variable) + "\"");
    return value;
}

std::map<std::string, std::string> ownVars(const Call& call) {
    std::map<std::string, std::string> vars = call.vars;
    vars.erase("REQUEST");
    vars.erase("dlRequest");
    vars.erase("storeprocedure");
    vars.erase("query");
    return vars;
}

} // namespace standin
