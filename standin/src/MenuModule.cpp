/*
 * Answers the main menu's calls from the shared Core state, and adds two control commands that set
 * the online figure and the championship those answers report. Handlers check the call's variables
 * and look up the player it names before they change anything. The control commands write the same
 * state, so a later menu call sees their effect.
 */
#include "CallCheck.h"
#include "Championships.h"
#include "ControlArgs.h"
#include "Core.h"
#include "Modules.h"

#include <ctime>
#include <stdexcept>

// What the main menu asks: the players online, the terms confirmation, the
// current championship, and the glove a quick game stakes.
namespace standin {

namespace {

// A figure set by the control command wins over the count, even when it is 0. Without one, players
// with a positive sessionId are counted. The result of the variable check is ignored, so a figure
// is returned in every case.
Reply onlinePlayers(Core& core, const Call& call) {
    expectVars(core, call, {});
    int online = 0;
    for (const auto& [id, player] : core.state().players)
        online += player.sessionId > 0 ? 1 : 0;
    return Reply().set("numpl", core.state().onlineOverride.value_or(online));
}

// The reply is empty whether or not a player was found, so it does not tell the caller if the flag
// was cleared.
Reply termsAccepted(Core& core, const Call& call) {
    if (!expectVars(core, call, {"FINAL", "gamename"}))
        return {};
    if (Player* player = namedPlayer(core, call, "FINAL"))
        player->termsPending = false;
    return {};
}

Reply currentChampionship(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID"}))
        return {};
    namedPlayer(core, call, "PLAYERID");
    // Settling comes before the read, so the reply shows the championship as settling leaves it.
    settleChampionship(core);
    const std::optional<Championship>& c = core.state().championship;
    if (!c)
        return Reply().set("0", "0"); // the key alone says there is none
    return Reply()
        .set("ID", c->id)
        .set("STATUS", c->status)
        .set("START_DATE", c->startDate)
        .set("END_DATE", c->endDate)
        .set("DAYS", c->days)
        .set("START_HOUR1", c->startHour1)
        .set("START_HOUR2", c->startHour2)
        .set("NUM_GAMES_MAX", c->gamesMax)
        .set("NUM_GAMES_MAX_PLAYER", c->gamesMaxPlayer)
        .set("POINTS_FACTOR", c->pointsFactor)
        .set("terminato", c->finished ? "1" : "0");
}

Reply spendGlove(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID"}))
        return {};
    Player* player = namedPlayer(core, call, "PLAYERID");
    if (!player)
        return {};
    // A player without gloves gets a violation and stays at 0 instead of going negative, while
    // glovesSpent rises either way. Two calls with one glove left end with 0 gloves, 2 more spent
    // and one violation.
    if (player->gloves <= 0)
        core.violation("\"sottraiGuanto\" for player " + std::to_string(player->id) +
                       " who has no glove left");
    else
        --player->gloves;
    ++player->glovesSpent;
    return {};
}

} // namespace

void installMenuModule(Core& core) {
    core.serve(Kind::Q, "getOnlinPl", onlinePlayers);
    core.serve(Kind::Sp, "firstLogin", termsAccepted);
    core.serve(Kind::Sp, "getCampCurr", currentChampionship);
    core.serve(Kind::Entry, "sottraiGuanto", spendGlove);

    // online: numpl=N sets the figure, numpl= (empty) counts the players signed in again.
    core.control("online", [](Core& c, const Call& call) {
        if (call.get("numpl").empty()) {
            c.state().onlineOverride.reset();
            return ControlResult{};
        }
        // numpl=0 is a real figure that reports nobody online; only an empty value returns to
        // counting.
        c.state().onlineOverride = intArg(call, "numpl", 0, static_cast<int>(kMaxIntArg));
        return ControlResult{};
    });
    // championship: status=none|1|2|3 [id start end days hour1 hour2 max maxplayer factor
    // terminato]. Dates left out are this week's on the stand-in's clock; status 3 is finished
    // unless told.
    core.control("championship", [](Core& c, const Call& call) {
        const std::string status = call.get("status");
        // This word is handled first because the status is read as a number from 1 to 3 further
        // down.
        if (status == "none") {
            c.state().championship.reset();
            return ControlResult{};
        }
        // The new championship is built apart and stored only at the end, so an argument error
        // thrown on the way leaves the current one untouched. Numbers left out take the defaults
        // of a fresh Championship, not the current one's values.
        Championship champ;
        champ.status = intArg(call, "status", 1, 3, champ.status);
        champ.id = wholeArg(call, "id", 1, kMaxIntArg, champ.id);
        champ.startHour1 = intArg(call, "hour1", 0, 23, champ.startHour1);
        champ.startHour2 = intArg(call, "hour2", 0, 23, champ.startHour2);
        champ.gamesMax = intArg(call, "max", 0, 1000000, champ.gamesMax);
        champ.gamesMaxPlayer = intArg(call, "maxplayer", 0, 1000000, champ.gamesMaxPlayer);
        champ.pointsFactor = intArg(call, "factor", 0, 1000, champ.pointsFactor);
        champ.startDate = call.get("start");
        champ.endDate = call.get("end");
        // Only dates given in the call are checked here, before fillWeek supplies those left out.
        for (const char* name : {"start", "end"})
            if (call.has(name) && !parseChampionshipDate(call.get(name)))
                throw ArgumentError(std::string(name) + " \"" + call.get(name) +
                                    "\": a date and time yyyy-MM-dd HH:mm:ss is expected");
        if (call.has("days"))
            champ.days = call.get("days");
        if (!validPlayDays(champ.days))
            throw ArgumentError("days \"" + champ.days +
                                "\": distinct weekdays 1 (Monday) to 7, \":\"-separated, are "
                                "expected");
        // An explicit terminato overrides the status: status=3 with terminato=0 is not finished,
        // and status=1 with terminato=1 is.
        champ.finished = call.has("terminato") ? call.get("terminato") == "1" : champ.status == 3;
        fillWeek(c.clock(), champ);
        // The order is checked after filling because a given date can clash with a filled one: a
        // start next month with no end meets this week's end and is refused. Equal dates pass.
        // Both dereferences rely on each date being parseable by now.
        if (*parseChampionshipDate(champ.endDate) < *parseChampionshipDate(champ.startDate))
            throw ArgumentError("end \"" + champ.endDate + "\": not before start \"" +
                                champ.startDate + "\" is expected");
        c.state().championship = champ;
        return ControlResult{};
    });
}

} // namespace standin
