#pragma once

#include "Wire.h"

#include <string>

// The variables a phone's play button sends for a championship game, with
// the record's days, hours and limits as the phone holds them.
struct CampionatoInviato {
    std::string days = "1:2:3:4:5";
    int startHour1 = 18;
    int startHour2 = 21;
    std::string gamesMax = "20";
    std::string gamesMaxPlayer = "5";
};

inline standin::Pairs giocaCampionato(int who, const CampionatoInviato& c) {
    return {{"PLAYERID", std::to_string(who)},
            {"CAMPID", "77"},
            {"DAYS", c.days},
            {"STARTHOUR1", std::to_string(c.startHour1)},
            {"STARTHOUR2", std::to_string(c.startHour2)},
            {"MAXNUMGAMES", c.gamesMax},
            {"MAXNUMGAMESPLAYER", c.gamesMaxPlayer},
            {"ppic", "p"},
            {"pname", "n"},
            {"purl", "u"},
            {"gname", "5"},
            {"mieipunti", "1000"},
            {"pointscamp", "0"}};
}
