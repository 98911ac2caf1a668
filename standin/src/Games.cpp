/*
 * Builds tables in the core's state and fills them seat by seat. A new game is stored first and
 * its creator seated on the stored copy, so the returned reference shows the seating. Taking the
 * last free seat moves a Waiting table to Playing, after which the search for an open table passes
 * it over.
 */
#include "Games.h"

#include "Core.h"
#include "Secrets.h"

namespace standin {

Game& createGame(Core& core, int creatorId, int seats, int target, int stake,
                 const std::string& name) {
    State& state = core.state();
    Game game;
    game.id = state.nextGameId++;
    game.seats = seats;
    game.target = target;
    game.stake = stake;
    game.name = name;
    game.dbUrl = "marvino_db1";
    game.token = randomAlphanumeric(24);
    game.createdAtMs = core.clock().nowMs();
    game.seat.resize(static_cast<std::size_t>(seats));
    game.totals.assign(static_cast<std::size_t>(seats), 0);
    // The move takes effect in the assignment, after game.id has been read as the key.
    Game& stored = state.games[game.id] = std::move(game);
    seatPlayer(core, stored, creatorId);
    return stored;
}

int seatPlayer(Core& core, Game& game, int playerId) {
    for (std::size_t i = 0; i < game.seat.size(); ++i) {
        Seat& seat = game.seat[i];
        if (!seat.empty())
            continue;
        seat = Seat{};
        seat.playerId = playerId;
        seat.joinedAtMs = core.clock().nowMs();
        ++game.seatingVersion;
        if (game.filledSeats() == game.seats && game.status == GameStatus::Waiting)
            game.status = GameStatus::Playing;
        // Seats count from 1 (index 0 gives seat 1), leaving 0 to mean a full table.
        return static_cast<int>(i) + 1;
    }
    return 0;
}

Game* waitingTable(State& state, int seats, int target, int playerId) {
    for (auto& [id, game] : state.games) {
        if (game.status != GameStatus::Waiting || game.championshipId || game.seats != seats)
            continue;
        if (seats == 2 && game.target != target)
            continue;
        if (game.filledSeats() < game.seats && game.seatOf(playerId) == 0)
            return &game;
    }
    return nullptr;
}

} // namespace standin
