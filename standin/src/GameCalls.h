#pragma once

#include "Call.h"
#include "State.h"

#include <map>
#include <string>

// Checks shared by the calls about a game in progress. Each failed check is
// recorded as a protocol violation of the call being handled.
namespace standin {

class Core;

// The game the call names under "GAMEID"; nullptr (a violation) when none.
Game* namedGame(Core& core, const Call& call);
// "GAMETYPE" must be 1 at two seats and 2 at four.
void checkGameType(Core& core, const Call& call, const Game& game);
// The seat named under `variable`, when it lies on the table; 0 otherwise
// (a violation).
int namedSeat(Core& core, const Call& call, const Game& game, const std::string& variable);
// True when the seat is held by the player named under `playerVariable`;
// a violation otherwise.
bool seatHeldBy(Core& core, const Call& call, const Game& game, int seat,
                const std::string& playerVariable);
// A whole number the call must carry; nullopt (a violation) otherwise.
std::optional<std::int64_t> wholeVar(Core& core, const Call& call, const std::string& variable);
// The call's own variables (the envelope's left out), to tell a repeat from
// another report.
std::map<std::string, std::string> ownVars(const Call& call);

} // namespace standin
