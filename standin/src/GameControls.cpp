#include "Cards.h"
#include "ControlArgs.h"
#include "Core.h"
#include "GameRules.h"
#include "Json.h"
#include "Modules.h"
#include "Robots.h"
#include "Secrets.h"
#include "StateJson.h"

#include <sstream>
#include <stdexcept>

// Test controls over tables: make one, seat or replace players, rig the next
// decks and dealers, flag seats, and read one table's state.
namespace standin {

namespace {

constexpr int kMaxId = static_cast<int>(kMaxIntArg);
constexpr int kMaxHand = 100000;
constexpr int kMaxFigure = 1000000; // targets and stakes
constexpr int kMaxWaitMs = 3600 * 1000;

Game& gameArg(Core& core, const Call& call) {
    Game* game = core.state().game(intArg(call, "game", 1, kMaxId));
    if (!game)
        throw std::invalid_argument("no such game");
    return *game;
}

Seat& seatArg(const Call& call, Game& game) {
    const int seat = intArg(call, "seat", 1, game.seats);
    return game.seat[static_cast<std::size_t>(seat - 1)];
}

bool flagArg(const Call& call) {
    return call.get("on", call.get("value", "1")) == "1";
}

// The hand a rigged deck or dealer is for: "hand", else the next one dealt.
int handArg(const Call& call, const Game& game) {
    const int hand = intArg(call, "hand", 1, kMaxHand, game.currentHand + 1);
    if (hand <= game.currentHand)
        throw std::invalid_argument("hand " + std::to_string(hand) + " is dealt already");
    return hand;
}

ControlResult tableResult(const Game& game) {
    JsonWriter json;
    json.beginObject()
        .key("id")
        .value(game.id)
        .key("dbUrl")
        .value(game.dbUrl)
        .key("token")
        .value(game.token)
        .endObject();
    return ControlResult{200, json.text()};
}

// Puts the player (0: nobody) in the seat, as a new arrival.
void takeSeat(Core& core, Game& game, Seat& seat, int playerId, bool robot) {
    seat = Seat{};
    seat.playerId = playerId;
    seat.robot = robot;
    seat.joinedAtMs = core.clock().nowMs();
    ++game.seatingVersion;
    startIfFull(core, game);
}

} // namespace

void installGameControls(Core& core) {
    // game_new: seats (2|4), target, stake, challenge=1, championship=ID,
    // players=ID,ID... seated in order (0 leaves a seat empty), deck and
    // dealer of the first hand -> {"id","dbUrl","token"}
    core.control("game_new", [](Core& c, const Call& call) {
        State& state = c.state();
        Game game;
        game.seats = intArg(call, "seats", 2, 4, 2);
        if (game.seats != 2 && game.seats != 4)
            return ControlResult::error("seats must be 2 or 4");
        game.target = game.seats == 4 ? 101 : intArg(call, "target", 1, kMaxFigure, 51);
        game.stake = intArg(call, "stake", 0, kMaxFigure, 2);
        game.challenge = call.get("challenge") == "1";
        if (call.has("championship"))
            game.championshipId = intArg(call, "championship", 1, kMaxId);
        game.id = state.nextGameId++;
        game.name = "Tavolo " + std::to_string(game.id);
        game.dbUrl = "marvino_db1";
        if (!game.championshipId)
            game.token = randomAlphanumeric(24);
        game.createdAtMs = c.clock().nowMs();
        game.seat.resize(static_cast<std::size_t>(game.seats));
        game.totals.assign(static_cast<std::size_t>(game.seats), 0);
        std::stringstream players(call.get("players"));
        std::string id;
        std::size_t next = 0;
        while (std::getline(players, id, ',') && next < game.seat.size()) {
            const auto player = parseWhole(id);
            if (!player || *player < 0 || *player > kMaxId ||
                (*player != 0 && !state.player(static_cast<int>(*player))))
                return ControlResult::error("no such player " + id);
            if (*player != 0) {
                game.seat[next].playerId = static_cast<int>(*player);
                game.seat[next].joinedAtMs = game.createdAtMs;
                ++game.seatingVersion;
            }
            ++next;
        }
        if (call.has("deck")) {
            if (!validDeckOrder(call.get("deck")))
                return ControlResult::error("deck must name each of the 108 cards once");
            game.riggedDecks[1] = call.get("deck");
        }
        if (call.has("dealer")) {
            game.riggedDealers[1] = intArg(call, "dealer", 1, game.seats);
        }
        Game& stored = state.games[game.id] = std::move(game);
        startIfFull(c, stored);
        return tableResult(stored);
    });
    // game_seat: game, seat, player=ID (0 or none empties it) | robot=1
    core.control("game_seat", [](Core& c, const Call& call) {
        Game& game = gameArg(c, call);
        Seat& seat = seatArg(call, game);
        const bool robot = call.get("robot") == "1";
        int playerId = intArg(call, "player", 0, kMaxId, 0);
        if (robot)
            playerId = newRobotPlayer(c).id;
        else if (playerId != 0 && !c.state().player(playerId))
            return ControlResult::error("no such player");
        takeSeat(c, game, seat, playerId, robot);
        JsonWriter json;
        json.beginObject().key("player").value(playerId).endObject();
        return ControlResult{200, json.text()};
    });
    // game_rig: deck=ORDER and/or dealer=SEAT, with game=ID [hand=N] for that
    // hand of that table (default its next), or without a game for the next
    // hands dealt at any table (decks in turn).
    core.control("game_rig", [](Core& c, const Call& call) {
        const std::string deck = call.get("deck");
        if (call.has("deck") && !validDeckOrder(deck))
            return ControlResult::error("deck must name each of the 108 cards once");
        const int dealer = intArg(call, "dealer", 0, 4, 0);
        if (call.has("game")) {
            Game& game = gameArg(c, call);
            const int hand = handArg(call, game);
            if (dealer > game.seats)
                return ControlResult::error("no such dealer seat");
            if (call.has("deck"))
                game.riggedDecks[hand] = deck;
            if (dealer)
                game.riggedDealers[hand] = dealer;
        } else {
            if (call.has("deck"))
                c.state().riggedDecks.push_back(deck);
            if (dealer)
                c.state().nextDealer = dealer;
        }
        return ControlResult{};
    });
    // game_dealer: seat [game=ID [hand=N]]: the dealer of the next hand dealt.
    core.control("game_dealer", [](Core& c, const Call& call) {
        const int seat = intArg(call, "seat", 1, 4);
        if (call.has("game")) {
            Game& game = gameArg(c, call);
            if (seat > game.seats)
                return ControlResult::error("no such seat");
            game.riggedDealers[handArg(call, game)] = seat;
        } else {
            c.state().nextDealer = seat;
        }
        return ControlResult{};
    });
    // game_flag: game, seat [on=0]: the immediate-abandon flag.
    core.control("game_flag", [](Core& c, const Call& call) {
        seatArg(call, gameArg(c, call)).immediateAbandon = flagArg(call);
        return ControlResult{};
    });
    // game_disconnect: game, seat [on=0]: lost by disconnection.
    core.control("game_disconnect", [](Core& c, const Call& call) {
        seatArg(call, gameArg(c, call)).lostByDisconnection = flagArg(call);
        return ControlResult{};
    });
    // game_keepalive: game, seat, ago=MS: the seat's last keep-alive that long ago.
    core.control("game_keepalive", [](Core& c, const Call& call) {
        seatArg(call, gameArg(c, call)).lastKeepAliveMs =
            c.clock().nowMs() - wholeArg(call, "ago", 0, Clock::kMaxOffsetMs, 0);
        return ControlResult{};
    });
    // game: game -> the table as in the state dump
    core.control("game", [](Core& c, const Call& call) {
        return ControlResult{200, gameJson(gameArg(c, call))};
    });
    // robots: delay=MS: how long a seat stays empty before a robot takes it.
    core.control("robots", [](Core& c, const Call& call) {
        c.state().robotDelayMs = wholeArg(call, "delay", 0, kMaxWaitMs, c.robotWaitMs());
        return ControlResult{};
    });
}

} // namespace standin
