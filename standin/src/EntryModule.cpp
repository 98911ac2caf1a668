/*
 * Answers the two quick-game entries and table creation, and adds the command that makes them
 * refuse. Each handler checks variables, player and figures first and only then looks for a
 * refusal, so a malformed call uses none up. Refusals queue in the core's state: "refuse" appends
 * them and takeRefusal consumes them. An entry seats the player at a waiting table or reports that
 * there is none; it never creates one itself.
 */
#include "CallCheck.h"
#include "ControlArgs.h"
#include "Core.h"
#include "Games.h"
#include "Modules.h"

// Quick games: the entry that finds a waiting table or says to create one,
// and the creation of a table.
namespace standin {

namespace {

bool validTarget(std::int64_t ws) {
    return ws == 1 || ws == 51 || ws == 101;
}

// Takes one use of the refusal a test set for this call and player, if any.
std::string takeRefusal(State& state, const std::string& call, int playerId) {
    // The oldest matching refusal wins, and player id 0 in it matches every player. With count 2
    // it answers two calls and is erased on the second. An empty result means that nothing was
    // set.
    for (auto it = state.refusals.begin(); it != state.refusals.end(); ++it) {
        if (it->call != call || (it->playerId != 0 && it->playerId != playerId))
            continue;
        const std::string as = it->as;
        if (--it->remaining <= 0)
            state.refusals.erase(it);
        return as;
    }
    return {};
}

Reply enter(Core& core, const Call& call, int kind) {
    if (!expectVars(core, call, {"PLAYERID", "ppic", "pname", "purl", "gname", "ws"}))
        return {};
    Player* player = namedPlayer(core, call, "PLAYERID");
    if (!player)
        return {};
    const std::optional<std::int64_t> ws = call.number("ws");
    if (!ws || !validTarget(*ws)) {
        core.violation("\"" + call.name + "\" with target \"" + call.get("ws") + "\"");
        return {};
    }
    // Asked before a table is looked for, so a refused player takes no seat.
    const std::string refusal = takeRefusal(core.state(), call.name, player->id);
    if (refusal == "limit")
        return Reply().set("0", "2").set("6", kind);
    if (refusal == "authok")
        return Reply().set("0", "1").set("AUTHOK", "2").set("6", kind);

    // Kind 1 is the two-seat game and kind 2 the four-seat one, the same pairing createTable
    // demands of gtype and numplayer.
    const int seats = kind == 1 ? 2 : 4;
    Game* game = waitingTable(core.state(), seats, static_cast<int>(*ws), player->id);
    // "0" in variable "0" says no table is waiting; a successful entry has "1" there.
    if (!game)
        return Reply().set("0", "0").set("6", kind);
    // Seating comes before the reply is built, because it yields the seat number sent as "3".
    const int seat = seatPlayer(core, *game, player->id);
    return Reply()
        .set("0", "1")
        .set("1", game->id)
        .set("2", game->name)
        .set("3", seat)
        .set("4", game->dbUrl)
        .set("5", game->challenge ? "0" : "1") // "0" marks a challenge
        .set("6", kind)
        .set("7", game->token);
}

Reply createTable(Core& core, const Call& call) {
    if (!expectVars(core, call,
                    {"p1", "gName", "gamename", "pname", "ppic", "purl", "numplayer", "gtype", "ws",
                     "isPassword", "punticl", "Isfriendly"}))
        return {};
    Player* player = namedPlayer(core, call, "p1");
    if (!player)
        return {};
    const auto seats = call.number("numplayer");
    const auto kind = call.number("gtype");
    const auto ws = call.number("ws");
    // Faulty figures are gathered instead of ending the call at the first, so one bad request can
    // leave several violations.
    bool sound = true;
    if (!seats || !kind || !((*seats == 2 && *kind == 1) || (*seats == 4 && *kind == 2))) {
        core.violation("\"CREATEGAME_1\" with numplayer \"" + call.get("numplayer") +
                       "\" and gtype \"" + call.get("gtype") + "\"");
        sound = false;
    }
    // Four seats go only with target 101, while two seats may have any of the three: 4 with 51
    // fails, 2 with 51 passes. A missing seat count is left to the check above.
    if (!ws || !validTarget(*ws) || (seats && *seats == 4 && *ws != 101)) {
        core.violation("\"CREATEGAME_1\" with target \"" + call.get("ws") + "\" at " +
                       call.get("numplayer") + " seats");
        sound = false;
    }
    const std::string stake = call.get("punticl");
    if (stake != "2" && stake != "4") {
        core.violation("\"CREATEGAME_1\" with punticl \"" + stake + "\"");
        sound = false;
    }
    // Recorded as a violation but not counted against the call: sound stays true and the table can
    // still be created.
    if (call.get("isPassword") != "0" || call.get("Isfriendly") != "1")
        core.violation("\"CREATEGAME_1\" with isPassword \"" + call.get("isPassword") +
                       "\" and Isfriendly \"" + call.get("Isfriendly") + "\"");
    if (!sound)
        return {};

    // A session other than the player's last sign-in has expired.
    if (call.get("gamename") != std::to_string(player->sessionId))
        return Reply().set("@AUTHOK", "0");
    // Reached only with a current session, so a call from an expired one does not use up a queued
    // refusal.
    const std::string refusal = takeRefusal(core.state(), call.name, player->id);
    if (refusal == "expired")
        return Reply().set("@AUTHOK", "0");
    if (refusal == "limit")
        return Reply().set("AUTHOK", "2");

    // The optionals can be read and narrowed here because sound is true only when seats and target
    // are present and among the few accepted values.
    const Game& game = createGame(core, player->id, static_cast<int>(*seats), static_cast<int>(*ws),
                                  stake == "4" ? 4 : 2, call.get("gName"));
    return Reply().set("@ID", game.id).set("dbURL", game.dbUrl).set("gametoken", game.token);
}

} // namespace

void installEntryModule(Core& core) {
    core.serve(Kind::Entry, "entra1v1",
               [](Core& c, const Call& call) { return enter(c, call, 1); });
    core.serve(Kind::Entry, "entra2v2",
               [](Core& c, const Call& call) { return enter(c, call, 2); });
    core.serve(Kind::Sp, "CREATEGAME_1", createTable);

    // refuse: name=entra1v1|entra2v2|CREATEGAME_1 as=(entry) limit|authok, (creation) expired|limit
    //         [count=N] [player=ID]
    core.control("refuse", [](Core& c, const Call& call) {
        const std::string name = call.get("name");
        const std::string as = call.get("as");
        const bool entry = name == "entra1v1" || name == "entra2v2";
        const bool creation = name == "CREATEGAME_1";
        // Each call accepts only the refusals its handler knows: "authok" belongs to the entries,
        // "expired" to creation and "limit" to both. Another pairing would be consumed by
        // takeRefusal without any effect on the reply.
        if (!(entry && (as == "limit" || as == "authok")) &&
            !(creation && (as == "expired" || as == "limit")))
            return ControlResult::error("refuse: unknown call or refusal");
        const int count = intArg(call, "count", 1, 1000000, 1);
        // Player 0, the default, makes the refusal apply to whoever calls next.
        const int player = intArg(call, "player", 0, static_cast<int>(kMaxIntArg), 0);
        c.state().refusals.push_back(Refusal{name, as, count, player});
        return ControlResult{};
    });
}

} // namespace standin
