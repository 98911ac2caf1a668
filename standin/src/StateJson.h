#pragma once

#include "Clock.h"
#include "State.h"

#include <string>

namespace standin {

// The whole state as one JSON object, for tests to look at. Password hashes
// and salts are left out.
std::string stateJson(const State& state, const Clock& clock);
// One table, as it appears in the state dump.
std::string gameJson(const Game& game);

} // namespace standin
