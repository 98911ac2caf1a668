#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// What the stand-in remembers of every weekly championship it has run:
// who entered and when, and whether its final classification is settled.
// Points and games are not stored here: they are counted from the
// championship tables themselves, so they can never disagree with them.
namespace standin {

struct ChampionshipEntry {
    int playerId = 0;
    std::int64_t enteredAtMs = 0; // the tie rule: the earlier entry ranks higher
};

struct ChampionshipRecord {
    std::int64_t id = 0;
    std::string startDate;
    std::string endDate;
    int pointsFactor = 1;
    bool settled = false;                     // the week is over and the final classification fixed
    std::map<int, ChampionshipEntry> entries; // by player id
};

struct ChampionshipBook {
    std::map<std::int64_t, ChampionshipRecord> byId;
    std::optional<std::int64_t> lastSettled; // the one "getladderCampionatoFinale" shows
};

} // namespace standin
