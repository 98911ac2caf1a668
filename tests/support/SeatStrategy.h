#pragma once

// What a headless seat counts for itself at the end of a hand. The plays
// themselves are chosen by the stand-in's own rules (RobotsPlan.h) and
// played through the session and its validator.

#include "Controller/carta.h"

namespace SeatStrategy {

// The penalty of a hand left when another player closed: 100 for 13 cards,
// an ace alone 1, otherwise the sum of the cards' points.
int penalita(const ListaCarte& hand);

} // namespace SeatStrategy
