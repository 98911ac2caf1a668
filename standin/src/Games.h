#pragma once

#include "State.h"

#include <string>

namespace standin {

class Core;

// Making tables and seating players, shared by the quick-game entry, the
// creation and whatever else seats players (tests, robots).

// A new waiting table with the creator in seat 1.
Game& createGame(Core& core, int creatorId, int seats, int target, int stake,
                 const std::string& name);

// Seats the player in the lowest free seat and returns it (0 when the table
// is full). The table starts playing when its last seat is taken.
int seatPlayer(Core& core, Game& game, int playerId);

// The oldest waiting quick-game table of this size (and, at two seats, this
// target) with a free seat that the player does not already sit at.
Game* waitingTable(State& state, int seats, int target, int playerId);

} // namespace standin
