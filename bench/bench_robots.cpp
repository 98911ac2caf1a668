// Two robots play a whole game on the stand-in's core (no HTTP, no pause
// before a move): every move goes through the calls, the checks and the
// referee. Bound: under 100 ms per hand.
#include "RobotsMatch.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_RobotGameTwoSeats(benchmark::State& state) {
    std::uint64_t seed = 1;
    double seconds = 0;
    std::size_t hands = 0;
    for (auto _ : state) {
        standin::RobotsMatch match(2, seed++);
        const auto start = std::chrono::steady_clock::now();
        const bool over = match.play();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!over)
            state.SkipWithError("a game between robots did not end");
        hands += match.game().hands.size();
    }
    state.counters["ms_per_hand"] = hands ? 1000.0 * seconds / static_cast<double>(hands) : 0;
    state.counters["bound_ms_per_hand"] = 100;
}
BENCHMARK(BM_RobotGameTwoSeats)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
