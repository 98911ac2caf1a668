#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the stand-in remembers of every weekly championship it has run:
// who entered and when, and whether its final classification is settled.
// Points and games are not stored here: they are counted from the
// championship tables themselves, so they can never disagree with them.
namespace standin {

struct ChampionshipEntry {
    int playerId = 0;
    std::int64_t enteredAtMs = 0; // the tie rule: the earlier entry ranks higher
};

// One row of a settled championship's final classification.
struct ChampionshipRow {
    int playerId = 0;
    std::string name;
    int points = 0;
    int games = 0;
    std::int64_t enteredAtMs = 0;
    int place = 0;
};

// A result that came after the championship was settled: refused, kept here.
struct LateChampionshipResult {
    int gameId = 0;
    std::int64_t atMs = 0; // on the stand-in's clock
    std::string winner;    // "PWIN" and "PLOSE" as sent
    std::string loser;
    bool draw = false;
};

struct ChampionshipRecord {
    std::int64_t id = 0;
    std::string startDate;
    std::string endDate;
    int pointsFactor = 1;
    bool settled = false;                     // the week is over and the final classification fixed
    std::map<int, ChampionshipEntry> entries; // by player id
    std::vector<ChampionshipRow> final;       // fixed when settled, best first
    std::vector<LateChampionshipResult> lateResults;
};

struct ChampionshipBook {
    std::map<std::int64_t, ChampionshipRecord> byId;
    std::optional<std::int64_t> lastSettled; // the one "getladderCampionatoFinale" shows
};

} // namespace standin
