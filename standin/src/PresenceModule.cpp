#include "ArbitroPresenza.h"
#include "CallCheck.h"
#include "Core.h"
#include "GameCalls.h"
#include "GameRules.h"
#include "Modules.h"

// Who is still at the table: keep-alives with every seat's last one and its
// abandon flag, the seat resync, and leaving or abandoning a table.
namespace standin {

namespace {

// The resync keys differ from the table info's: "pKname" and "pKpic". An
// empty seat has no id key, so the phones empty it.
void resyncKeys(Core& core, const Game& game, Reply& reply) {
    reply.set("SYNC", "1");
    for (int k = 1; k <= game.seats; ++k) {
        const Seat& seat = game.seat[static_cast<std::size_t>(k - 1)];
        const Player* player = seat.empty() ? nullptr : core.state().player(seat.playerId);
        if (!player)
            continue;
        const std::string n = std::to_string(k);
        reply.set("player" + n, player->id)
            .set("p" + n + "name", player->displayName())
            .set("p" + n + "pic", player->picture)
            .set("p" + n + "url", player->profile)
            .set("p" + n + "keepalive", serverStamp(seat.lastKeepAliveMs.value_or(seat.joinedAtMs)))
            .set("points" + n, player->points);
    }
}

Reply keepAlive(Core& core, const Call& call) {
    expectVars(core, call, {"GAMEID", "GAMETYPE", "PLAYERID", "PLAYERPOS"}, {"SYNCUSER"});
    Game* game = namedGame(core, call);
    if (!game)
        return {};
    checkGameType(core, call, *game);
    if (call.has("SYNCUSER") && call.get("SYNCUSER") != "1")
        core.violation("\"SYNCUSER\" is sent only as \"1\", got \"" + call.get("SYNCUSER") + "\"");
    const int position = namedSeat(core, call, *game, "PLAYERPOS");
    const bool held = position && seatHeldBy(core, call, *game, position, "PLAYERID");
    startIfFull(core, *game);

    const std::int64_t now = core.clock().nowMs();
    Seat* mine = held ? &game->seat[static_cast<std::size_t>(position - 1)] : nullptr;
    if (mine) {
        mine->lastKeepAliveMs = now;
        if (mine->lostByDisconnection)
            return Reply().set("-9", "99");
    }

    Reply reply;
    reply.set("-1", serverStamp(now));
    for (int i = 0; i < game->seats; ++i) {
        const Seat& seat = game->seat[static_cast<std::size_t>(i)];
        if (seat.empty())
            continue; // a missing time tells the phones the seat is gone
        reply.set(std::to_string(i), serverStamp(seat.lastKeepAliveMs.value_or(seat.joinedAtMs)));
        reply.set(std::to_string(4 + i), seat.immediateAbandon ? "1" : "0");
    }
    if (mine)
        noteKeepAliveReply(*game, position, now);
    if (mine && mine->lostByForfeit)
        reply.set("-4", "1");
    if (mine && call.get("SYNCUSER") == "1" && mine->syncedVersion != game->seatingVersion) {
        resyncKeys(core, *game, reply);
        mine->syncedVersion = game->seatingVersion;
    }
    return reply;
}

// Empties a seat of a table that has not filled yet; the table goes when
// its last player does.
void emptySeat(Core& core, Game& game, int position) {
    game.seat[static_cast<std::size_t>(position - 1)] = Seat{};
    ++game.seatingVersion;
    if (game.filledSeats() == 0)
        core.state().games.erase(game.id);
}

bool dealt(const Game& game) {
    return game.currentHand > 0 || game.status != GameStatus::Waiting;
}

// Before the table filled a leave frees the seat; after it, the player has
// abandoned: the others see his immediate flag and claim the game.
Reply leaveTable(Core& core, const Call& call) {
    expectVars(core, call, {"GAMEID", "GAMETYPE", "PPOS"});
    Game* game = namedGame(core, call);
    if (!game)
        return Reply().set("0", "1");
    checkGameType(core, call, *game);
    const int position = namedSeat(core, call, *game, "PPOS");
    if (!position)
        return Reply().set("0", "1");
    Seat& seat = game->seat[static_cast<std::size_t>(position - 1)];
    if (seat.empty())
        core.violation("\"leaveTable\" for seat " + call.get("PPOS") + ", which is empty");
    else if (!dealt(*game))
        emptySeat(core, *game, position);
    else
        seat.immediateAbandon = true;
    return Reply().set("0", "1");
}

Reply abandon(Core& core, const Call& call, bool championship) {
    if (championship)
        expectVars(core, call, {"GAMEID", "PLAYERPOS"});
    else
        expectVars(core, call, {"GAMEID", "GAMETYPE", "PLAYERPOS"});
    Game* game = namedGame(core, call);
    if (!game)
        return {};
    if (!championship)
        checkGameType(core, call, *game);
    else if (!game->championshipId)
        core.violation("\"abbandonagamecamp\" for a game outside the championship");
    const int position = namedSeat(core, call, *game, "PLAYERPOS");
    if (!position)
        return {};
    Seat& seat = game->seat[static_cast<std::size_t>(position - 1)];
    if (seat.empty())
        core.violation("\"" + call.name + "\" for seat " + call.get("PLAYERPOS") +
                       ", which is empty");
    else if (!dealt(*game))
        emptySeat(core, *game, position);
    else
        seat.immediateAbandon = true;
    return Reply().set("0", "1");
}

// A championship table may be left only while no opponent has come.
Reply leaveChampionshipTable(Core& core, const Call& call) {
    expectVars(core, call, {"GAMEID", "GAMETYPE", "PPOS", "PLAYER", "CAMPID"});
    Game* game = namedGame(core, call);
    if (!game)
        return Reply().set("-1", "0");
    checkGameType(core, call, *game);
    if (!game->championshipId || call.get("CAMPID") != std::to_string(*game->championshipId))
        core.violation("\"lasciagamecamp\" with \"CAMPID\" \"" + call.get("CAMPID") +
                       "\" for a game of another championship");
    const int position = namedSeat(core, call, *game, "PPOS");
    if (!position || !seatHeldBy(core, call, *game, position, "PLAYER"))
        return Reply().set("0", "99");
    if (game->filledSeats() > 1 || dealt(*game))
        return Reply().set("0", "99");
    emptySeat(core, *game, position);
    return Reply().set("0", "1");
}

} // namespace

void installPresenceModule(Core& core) {
    core.serve(Kind::Sp, "KEEPALIVE", keepAlive);
    core.serve(Kind::Sp, "leaveTable", leaveTable);
    core.serve(Kind::Sp, "ABBANDONA",
               [](Core& c, const Call& call) { return abandon(c, call, false); });
    core.serve(Kind::Sp, "abbandonagamecamp",
               [](Core& c, const Call& call) { return abandon(c, call, true); });
    core.serve(Kind::Sp, "lasciagamecamp", leaveChampionshipTable);
}

} // namespace standin
