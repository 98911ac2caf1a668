#pragma once

#include "Core.h"
#include "Robots.h"

#include <chrono>
#include <cstdint>

namespace standin {

// A whole game between robots on a core of its own: no HTTP, no thread, a
// clock moved by hand, no pause before a move. The robots play it through
// the same calls as ever, so the referee judges every move.
class RobotsMatch {
public:
    RobotsMatch(int seats, std::uint64_t seed, int target = 0);

    // Steps the robots (the clock a poll period on each time) until the game
    // is over or `maxSteps` have passed; whether it is over.
    bool play(int maxSteps = 20000);

    Core& core() { return m_core; }
    Game& game() { return *m_core.state().game(m_gameId); }

private:
    static Core::Options options(std::uint64_t seed, std::chrono::system_clock::time_point* now);

    std::chrono::system_clock::time_point m_now{std::chrono::hours(24 * 365 * 56)};
    Core m_core;
    Robots m_robots;
    int m_gameId = 0;
};

} // namespace standin
