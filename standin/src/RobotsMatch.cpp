/*
 * Plays one game between robots by turns of a robot step and a jump of the hand-moved clock, with
 * a check for the end before each step.
 */
#include "RobotsMatch.h"

#include "Call.h"
#include "GameRules.h"

namespace standin {

Core::Options RobotsMatch::options(std::uint64_t seed, std::chrono::system_clock::time_point* now) {
    Core::Options o;
    o.seed = seed;
    // The clock reads m_now through the pointer, so moving m_now moves the core's time; m_now is
    // declared before m_core and is set first.
    o.clockSource = [now] { return *now; };
    o.robots = true;
    o.robotWaitMs = 0;
    o.robotMoveMs = 0;
    return o;
}

RobotsMatch::RobotsMatch(int seats, std::uint64_t seed, int target)
    : m_core(options(seed, &m_now)) {
    Pairs vars{{"seats", std::to_string(seats)}};
    if (target)
        vars.emplace_back("target", std::to_string(target));
    m_core.runControl("game_new", Call::plain(vars));
    m_gameId = m_core.state().games.rbegin()->first;
}

bool RobotsMatch::play(int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        if (game().status == GameStatus::Over)
            return true;
        m_robots.step(m_core);
        m_now += std::chrono::milliseconds(Robots::kPollMs);
    }
    return game().status == GameStatus::Over;
}

} // namespace standin
