#pragma once

#include "State.h"

#include <cstdint>
#include <optional>
#include <string>

// The referee's side of presence at two seats: what each player's keep-alive
// replies have shown him of his opponent, and whether a forfeit claim came
// only after the countdown a phone runs once it sees the opponent gone.
namespace standin {

constexpr std::int64_t kCountdownMs = 30000;

// Whether a phone reading a keep-alive reply at `nowMs` sees the seat gone:
// its last keep-alive more than 60 whole seconds behind, as the reply's
// stamps (whole seconds) tell it.
bool seenAbsent(const Seat& seat, std::int64_t nowMs);

// A keep-alive reply went to `seat` at `nowMs`: the moment it first showed
// the opponent gone is kept, and forgotten once a reply shows him back.
void noteKeepAliveReply(Game& game, int seat, std::int64_t nowMs);

// The breach a forfeit claim by `seat` at `nowMs` makes, if any: at two
// seats, against an opponent neither flagged nor lost by disconnection, a
// claim earlier than the countdown after the first reply that showed him
// gone.
std::optional<std::string> claimBreach(const Game& game, int seat, std::int64_t nowMs);

} // namespace standin
