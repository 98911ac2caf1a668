#pragma once

#include "Clock.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace standin {

class Core;
struct Championship;
struct Game;

// Ends the running championship once the stand-in's clock has passed its end
// date: "getCampCurr" then reports its final classification as ready, and
// the classification and every entrant's history are fixed. From the Monday
// after its end the next week's championship runs (the next id, the same
// days, hours, limits and factor).
void settleChampionship(Core& core);

// Whether results of championship `id` are no longer taken: it is settled,
// or it is the running one and its week is over.
bool championshipClosed(Core& core, std::int64_t id);
// Keeps a result refused because its championship was closed.
void recordLateResult(Core& core, const Game& game, const std::string& winner,
                      const std::string& loser, bool draw);

// "yyyy-MM-dd HH:mm:ss" in local time; none when the text is not one.
std::optional<std::time_t> parseChampionshipDate(const std::string& text);
// Whether "DAYS" is a ":"-separated list of distinct weekdays 1 (Monday) to 7.
bool validPlayDays(const std::string& days);
// Fills the dates left empty with this week's on the clock: Monday 00:00 to
// Friday at the end of the second window.
void fillWeek(const Clock& clock, Championship& c);

} // namespace standin
