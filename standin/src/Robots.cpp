#include "Robots.h"

#include "ArbitroPresenza.h"
#include "Cards.h"
#include "Core.h"
#include "GameRules.h"
#include "SharedCore.h"
#include "Wire.h"

#include <algorithm>

namespace standin {

namespace {

using Vars = std::map<std::string, std::string>;

// A main-endpoint call made the way a phone makes it; its reply's variables.
Vars ask(Core& core, const char* dlRequest, const std::string& name, Pairs vars) {
    // The same choice as nameVariable in Protocol.cpp, made here from the text of the "dlRequest".
    const char* nameVariable = std::string(dlRequest) == "q" || std::string(dlRequest) == "ql"
                                   ? "query"
                                   : "storeprocedure";
    Pairs pairs{{"REQUEST", "dl"}, {"dlRequest", dlRequest}, {nameVariable, name}};
    pairs.insert(pairs.end(), vars.begin(), vars.end());
    const std::string body = core.handle(Call::fromPairs(Endpoint::Main, std::move(pairs)));
    Vars reply;
    // When a key occurs twice in the reply, the last value is kept.
    for (auto& [key, value] : decodeForm(body).pairs)
        reply[key] = value;
    return reply;
}

// A missing key and an empty value look alike here; callers that must tell them apart use count().
std::string get(const Vars& vars, const std::string& key) {
    const auto it = vars.find(key);
    return it == vars.end() ? std::string() : it->second;
}

int whole(const Vars& vars, const std::string& key, int fallback = 0) {
    const auto value = parseWhole(get(vars, key));
    return value ? static_cast<int>(*value) : fallback;
}

// A "Duplicate entry" answer means the move is already on the server, so it counts as stored.
// Otherwise the robot would post the same move over and over and never get past it.
bool stored(const Vars& reply) {
    const std::string status = get(reply, "-1");
    return status == "0" || status.find("Duplicate entry") != std::string::npos;
}

// Seats go down and wrap around: 4, 3, 2, 1, then 4 again.
int seatDown(int seat) {
    return seat <= 1 ? 4 : seat - 1;
}

// Types 1 to 98 are the draw and the melds, which keep the turn with the same player. Anything
// outside, such as 99 or 0, ends it.
bool isDiscard(int moveType) {
    return moveType < 1 || moveType > 98;
}

} // namespace

// The player is added first because his last name and profile address are built from the id he
// gets from addPlayer. They're therefore set on the stored player, not on the local copy.
Player& newRobotPlayer(Core& core) {
    Player robot;
    robot.firstName = "Robot";
    Player& player = core.state().addPlayer(robot);
    player.lastName = std::to_string(player.id);
    player.picture = core.baseAddress() + "repository/pictures/giocatore.png";
    player.profile =
        core.baseAddress() + "repository/profili/" + std::to_string(player.id) + ".html";
    return player;
}

void Robots::step(Core& core) {
    if (core.robots())
        fillSeats(core);

    // The seats are collected first and played afterwards: act makes calls that can change the
    // games, which must not happen while they're being looped over.
    std::map<Key, Brain> kept;
    std::vector<std::pair<Key, std::pair<int, int>>> due; // key, (game, seat)
    for (const auto& [id, game] : core.state().games) {
        for (int seat = 1; seat <= game.seats; ++seat) {
            const Seat& s = game.seat[static_cast<std::size_t>(seat - 1)];
            if (s.empty() || !s.robot)
                continue;
            // The creation time and the player id are part of the key, so a new table under an old
            // id, or a new robot in an old seat, starts with an empty Brain.
            const Key key{id, game.createdAtMs, seat, s.playerId};
            const auto it = m_brains.find(key);
            kept[key] = it == m_brains.end() ? Brain{} : std::move(it->second);
            due.push_back({key, {id, seat}});
        }
    }
    // Robots whose seat or table is gone are forgotten.
    m_brains = std::move(kept);
    // Passes ids rather than references, since one robot's move may change the table of the next
    // one in the list.
    for (const auto& [key, where] : due)
        act(core, where.first, where.second, m_brains[key]);
}

void Robots::fillSeats(Core& core) {
    const std::int64_t now = core.clock().nowMs();
    for (auto& [id, game] : core.state().games) {
        // Only tables still waiting are filled, and only once they're at least robotWaitMs old,
        // which leaves people time to sit down first.
        if (game.status != GameStatus::Waiting || now - game.createdAtMs < core.robotWaitMs())
            continue;
        for (Seat& seat : game.seat) {
            if (!seat.empty())
                continue;
            // Clears whatever an earlier player left in the seat, such as flags or keep-alive
            // times. The join time matters too: until the first keep-alive, absence is measured
            // from it.
            seat = Seat{};
            seat.playerId = newRobotPlayer(core).id;
            seat.robot = true;
            seat.joinedAtMs = now;
            ++game.seatingVersion;
        }
        startIfFull(core, game);
    }
}

// Does at most one thing of the game in each step: a claim, reading a new hand, a move or a poll.
// The order counts, since a later part relies on what the earlier ones made sure of.
void Robots::act(Core& core, int gameId, int seat, Brain& brain) {
    const Game* game = core.state().game(gameId);
    if (!game || brain.stopped)
        return;
    if (game->status == GameStatus::Over) {
        brain.stopped = true;
        return;
    }
    const std::int64_t now = core.clock().nowMs();
    // Comes before the pause test below, so keep-alives go out on time even while the robot is
    // waiting to make its next move.
    if (!brain.keptAlive || now - brain.lastKeepAliveMs >= kKeepAliveMs)
        keepAlive(core, *game, seat, brain);
    // The keep-alive may have ended the game or told the robot that it has lost, so everything is
    // checked afresh.
    game = core.state().game(gameId);
    if (!game || brain.stopped || game->status != GameStatus::Playing || now < brain.nextActionMs)
        return;
    // The default pause. A stored or polled move shortens or replaces it; when a call fails, the
    // robot tries again after kPollMs.
    brain.nextActionMs = now + kPollMs;

    // Needs a table, since claimIfAbandoned asks inPlay, which uses the seats out at the deal. The
    // claim may end the game, hence the second lookup.
    if (brain.table && !brain.claimed) {
        claimIfAbandoned(core, *game, seat, brain);
        game = core.state().game(gameId);
        if (!game || game->status != GameStatus::Playing)
            return;
    }
    // A changed hand number means that new cards were dealt. After reading them the robot waits
    // one move's time before it acts; when they can't be read yet, the old Brain stays and the
    // next try follows after the default pause.
    if (brain.hand != game->currentHand) {
        if (!readTableInfo(core, *game, seat, brain))
            return;
        brain.nextActionMs = now + core.robotMoveMs();
        return;
    }
    if (brain.closed || !brain.table)
        return; // the next hand comes with the next table info
    if (onTurn(*game, brain) == seat)
        play(core, *game, seat, brain);
    else
        poll(core, *game, brain);
    // Either kind of move may have closed the hand. The "closed" flag tested above sees to it that
    // this runs only once for each hand.
    game = core.state().game(gameId);
    if (game && brain.table->closed() && !brain.stopped)
        handClosed(core, *game, seat, brain);
}

void Robots::keepAlive(Core& core, const Game& game, int seat, Brain& brain) {
    const Seat& s = game.seat[static_cast<std::size_t>(seat - 1)];
    brain.keptAlive = true;
    brain.lastKeepAliveMs = core.clock().nowMs();
    const Vars reply = ask(core, "sp", "KEEPALIVE",
                           {{"GAMEID", std::to_string(game.id)},
                            {"GAMETYPE", std::to_string(gameType(game))},
                            {"PLAYERID", std::to_string(s.playerId)},
                            {"PLAYERPOS", std::to_string(seat)}});
    if (get(reply, "-9") == "99" || get(reply, "-4") == "1")
        brain.stopped = true; // lost: a phone would show its end panel now
    // At two seats a reply that shows the opponent gone starts the
    // countdown a phone's forfeit panel runs; one that shows him back ends it.
    if (game.seats == 2) {
        const Seat& other = game.seat[static_cast<std::size_t>(2 - seat)];
        if (other.empty() || !seenAbsent(other, brain.lastKeepAliveMs))
            brain.opponentGoneSinceMs.reset();
        else if (!brain.opponentGoneSinceMs)
            brain.opponentGoneSinceMs = brain.lastKeepAliveMs;
    }
}

namespace {

// What "GAMEOVER" carries for the sender at `seat`: the others' fixed ids
// (the real ones at a challenge), the abandon flags by offset, the scores
// by offset, the token and the stake.
Pairs resultVars(const Game& game, int seat, const std::vector<int>& scores) {
    // The names and order match what gameOver and checkOpponentIds in ResultsModule.cpp expect.
    // The scores must already be in offset order, the sender's own first.
    const Seat& mine = game.seat[static_cast<std::size_t>(seat - 1)];
    Pairs vars{
        {"GAMEID", std::to_string(game.id)},        {"FRIENDLY", "0"},
        {"WINSCORE", std::to_string(game.target)},  {"GAMETYPE", std::to_string(gameType(game))},
        {"NUMPLAYERS", std::to_string(game.seats)}, {"p1", std::to_string(mine.playerId)}};
    for (int k = 1; k <= 3; ++k) {
        std::string id = "0";
        if (k < game.seats) {
            const int other = seatAtOffset(game, seat, k);
            id = game.challenge
                     ? std::to_string(game.seat[static_cast<std::size_t>(other - 1)].playerId)
                     : std::to_string(1000 + k);
        }
        vars.emplace_back("p" + std::to_string(k + 1), id);
    }
    // "p5" to "p8" are the abandon flags, beginning with the sender himself at offset 0; offsets
    // beyond the table's seats give "0".
    for (int k = 0; k < 4; ++k) {
        std::string flag = "0";
        if (k < game.seats) {
            const Seat& s = game.seat[static_cast<std::size_t>(seatAtOffset(game, seat, k) - 1)];
            flag = s.immediateAbandon ? "1" : "0";
        }
        vars.emplace_back("p" + std::to_string(k + 5), flag);
    }
    // Always sends six scores and fills up with "0": {30, 105} becomes 30, 105, 0, 0, 0, 0.
    for (int k = 0; k < 6; ++k)
        vars.emplace_back("score" + std::to_string(k + 1),
                          k < static_cast<int>(scores.size()) ? std::to_string(scores[k]) : "0");
    // A token of 18 characters or fewer is sent as an empty text.
    vars.insert(vars.end(), {{"score7", game.token.size() > 18 ? game.token : std::string()},
                             {"score8", std::to_string(game.stake)},
                             {"isweb", "0"}});
    return vars;
}

} // namespace

// At two seats an opponent flagged is claimed at once, one a minute behind
// on his keep-alive once the forfeit panel's countdown has run; at four
// seats once nobody else is still in play.
void Robots::claimIfAbandoned(Core& core, const Game& game, int seat, Brain& brain) {
    bool gone = true;
    bool flagged = false;
    for (int s = 1; s <= game.seats; ++s) {
        if (s == seat)
            continue;
        const Seat& other = game.seat[static_cast<std::size_t>(s - 1)];
        if (other.empty())
            return; // a table not full is no table to judge
        flagged = flagged || other.immediateAbandon;
        if (game.seats == 2) {
            gone = other.immediateAbandon ||
                   (brain.opponentGoneSinceMs &&
                    core.clock().nowMs() - *brain.opponentGoneSinceMs >= kCountdownMs);
        } else if (inPlay(game, brain, s)) {
            gone = false;
        }
    }
    if (!gone || (game.seats == 4 && !flagged))
        return;
    brain.claimed = true;
    const bool four = game.seats == 4;
    Pairs vars{{"VTAV", "1"}, {"POS", std::to_string(seat)}};
    const Pairs result =
        resultVars(game, seat, {0, four ? 101 : game.target, four ? 101 : 0, four ? 101 : 0, 0, 0});
    vars.insert(vars.end(), result.begin(), result.end());
    ask(core, "sp", "GAMEOVER", std::move(vars));
}

bool Robots::readTableInfo(Core& core, const Game& game, int seat, Brain& brain) {
    const int number = game.currentHand;
    Pairs vars{{"GAMEID", std::to_string(game.id)}, {"GAMETYPE", std::to_string(gameType(game))}};
    if (number > 1)
        vars.emplace_back("matchidx", std::to_string(number));
    const Vars info = ask(core, "q", "getGRInfo", std::move(vars));
    if (get(info, "-1") == "0" || !info.count("dealer"))
        return false;

    Brain fresh;
    fresh.keptAlive = brain.keptAlive;
    fresh.lastKeepAliveMs = brain.lastKeepAliveMs;
    fresh.opponentGoneSinceMs = brain.opponentGoneSinceMs;
    fresh.hand = whole(info, "matchidx", number);
    fresh.dealer = whole(info, "dealer", 1);
    fresh.target = whole(info, "winscore", game.target);
    for (int s = 1; s <= game.seats; ++s)
        fresh.startTotals.push_back(whole(info, "score" + std::to_string(s)));
    if (game.seats == 4) {
        // The deal the phones lay out; flagged players are passed over in
        // play (inPlay) but keep their cards.
        fresh.out = seatsOutAtDeal(game.seats, fresh.target, fresh.startTotals);
        const Seat& own = game.seat[static_cast<std::size_t>(seat - 1)];
        if (fresh.out.count(seat) || own.immediateAbandon || own.lostByDisconnection ||
            own.lostByForfeit) {
            fresh.stopped = true; // out of the game: a phone leaves the table
        }
    }
    fresh.table.emplace(get(info, "deck"), game.seats, fresh.out);
    if (!fresh.table->deck().valid())
        return false;
    brain = std::move(fresh);
    return true;
}

// Joins two sources: the seats out since the deal, kept in the Brain, and the flags that may
// change in the middle of a hand, read from the game. At two seats nobody is skipped; a missing
// opponent is dealt with by a claim.
bool Robots::inPlay(const Game& game, const Brain& brain, int seat) const {
    if (game.seats != 4)
        return true;
    const Seat& s = game.seat[static_cast<std::size_t>(seat - 1)];
    return !brain.out.count(seat) && !s.immediateAbandon && !s.lostByDisconnection &&
           !s.lostByForfeit;
}

// The phones' rule: the dealer plays first (at four seats the first still
// in going down from him), then turns pass to the other seat or down.
int Robots::onTurn(const Game& game, const Brain& brain) const {
    // A player who has drawn keeps the turn until he discards, unless he drops out of the game in
    // between.
    if (brain.inTurn != 0 && inPlay(game, brain, brain.inTurn))
        return brain.inTurn;
    // 3 - seat is the other one of two: 1 gives 2, and 2 gives 1.
    if (game.seats != 4)
        return brain.lastDiscarder == 0 ? brain.dealer : 3 - brain.lastDiscarder;
    // If seat 3 discarded last and seat 2 is out, the search begins at 2, skips it and gives 1.
    // The loop looks at each seat once and gives 0 when nobody is in play, which matches no
    // robot's seat.
    int seat = brain.lastDiscarder == 0 ? brain.dealer : seatDown(brain.lastDiscarder);
    for (int i = 0; i < 4; ++i, seat = seatDown(seat))
        if (inPlay(game, brain, seat))
            return seat;
    return 0;
}

void Robots::poll(Core& core, const Game& game, Brain& brain) {
    const Vars reply = ask(core, "ql", "getplayermove",
                           {{"GAMEID", std::to_string(game.id)},
                            {"GAMETYPE", std::to_string(gameType(game))},
                            {"MATCHIDX", std::to_string(brain.hand)},
                            {"MOVEIDX", std::to_string(brain.moveIndex)},
                            {"MOVETYPE", std::to_string(brain.moveType)},
                            {"maxmosse", std::to_string(brain.moveIndex + 1)},
                            {"DBURL", game.dbUrl}});
    if (reply.count("-2") || !reply.count("0"))
        return;
    std::string row = get(reply, "0");
    if (!row.empty() && row.front() == '\t')
        row.erase(0, 1);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const auto sep = row.find(';', start);
        if (sep == std::string::npos)
            return;
        fields.push_back(row.substr(start, sep - start));
        start = sep + 1;
    }
    fields.push_back(row.substr(start));
    const auto mover = parseWhole(fields[0]);
    const auto type = parseWhole(fields[1]);
    const auto turn = parseWhole(fields[2]);
    if (!mover || !type || !turn || *mover < 1 || *mover > game.seats)
        return;
    const int seat = static_cast<int>(*mover);

    ++brain.moveIndex;
    brain.moveType = static_cast<int>(*type);
    brain.table->play(seat, brain.moveType, fields[3]);
    brain.opponentGoneSinceMs.reset(); // a move of his closes the forfeit panel
    if (*type == 1) {
        brain.turn = static_cast<int>(*turn);
        brain.inTurn = seat;
    } else if (!isDiscard(static_cast<int>(*type))) {
        brain.inTurn = seat;
    } else {
        if (*type == 99)
            ++brain.turn;
        brain.lastDiscarder = seat;
        brain.inTurn = 0;
    }
    // A robot that follows a game faster than a phone polls faster too.
    brain.nextActionMs = core.clock().nowMs() + std::min(kPollMs, core.robotMoveMs());
}

// One move of the robot's own turn: the draw, the opening melds one after
// another, then its other melds one a move, then the discard.
void Robots::play(Core& core, const Game& game, int seat, Brain& brain) {
    Arbitro& table = *brain.table;
    const HandDeck& deck = table.deck();
    if (brain.inTurn != seat) {
        // The covered deck is drawn from even when it is empty and could not
        // be rebuilt (the draw brings no card, as on the phones): the pile is
        // only for a card the robot can lay at once.
        const bool pile = robotplan::wantsPile(table, seat);
        const std::string card = deck.topOfPile();
        if (!post(core, game, seat, brain, 1, pile ? "2" : "1"))
            return;
        brain.inTurn = seat;
        brain.phase = 2;
        brain.planned = table.opened(seat);
        if (!brain.planned && pile) {
            // The pile card drawn before the opening goes into it.
            if (const auto melds = robotplan::opening(table, seat, deck.hand(seat), card)) {
                brain.batch = robotplan::openingBatch(*melds);
                brain.batchType = 2;
            }
            brain.planned = true;
        }
        return;
    }
    if (!brain.planned) {
        brain.planned = true;
        if (const auto melds = robotplan::opening(table, seat, deck.hand(seat))) {
            brain.batch = robotplan::openingBatch(*melds);
            brain.batchType = 2 + static_cast<int>(brain.batch.size());
        }
    }
    if (!brain.batch.empty()) {
        const robotplan::Play meld = brain.batch.front();
        const std::string text =
            meldTextOf(meld.slot, table.areaOf(seat, meld.owner), meld.cards, meld.verdict);
        if (!post(core, game, seat, brain, brain.batchType, text))
            return;
        brain.batch.erase(brain.batch.begin());
        // Later melds of the turn count on from the opening's move type.
        brain.phase = brain.batchType;
        return;
    }
    if (table.opened(seat) && brain.phase <= 98) {
        if (const auto meld = robotplan::nextPlay(table, seat)) {
            const std::string text =
                meldTextOf(meld->slot, table.areaOf(seat, meld->owner), meld->cards, meld->verdict);
            if (post(core, game, seat, brain, brain.phase, text))
                ++brain.phase;
            return;
        }
    }
    const std::string card = robotplan::discard(table, seat);
    if (card.empty())
        return;
    if (!post(core, game, seat, brain, 99, card))
        return;
    ++brain.turn;
    brain.lastDiscarder = seat;
    brain.inTurn = 0;
    brain.moveType = 0;
    brain.planned = false;
}

// Posts one own move as a phone does and follows it; false when it was not
// stored (it is posted again at the next step).
bool Robots::post(Core& core, const Game& game, int seat, Brain& brain, int type,
                  const std::string& move) {
    const Seat& s = game.seat[static_cast<std::size_t>(seat - 1)];
    const Vars reply = ask(core, "spl", "INSERTMOVEGAME",
                           {{"GAMEID", std::to_string(game.id)},
                            {"GAMETYPE", std::to_string(gameType(game))},
                            {"PLAYERID", std::to_string(s.playerId)},
                            {"PLAYERTYPE", std::to_string(seat)},
                            {"MOVE", move},
                            {"MOVETYPE", std::to_string(type)},
                            {"MANO", std::to_string(brain.turn)},
                            {"MOVEIDX", std::to_string(brain.moveIndex + 1)},
                            {"MATCHIDX", std::to_string(brain.hand)},
                            {"DBURL", game.dbUrl}});
    if (get(reply, "-9") == "99")
        brain.stopped = true;
    // Nothing has moved on yet, so the next try carries the same "MOVEIDX".
    if (!stored(reply))
        return false;
    ++brain.moveIndex;
    brain.moveType = type;
    // Played on the robot's own table only once the server has it. Doing it earlier would leave
    // the two apart after a failed post.
    brain.table->play(seat, type, move);
    brain.nextActionMs = core.clock().nowMs() + core.robotMoveMs();
    return true;
}

// The hand is closed: every phone counts it; the closer reports it, or,
// when the totals end the game, the winner reports the result.
void Robots::handClosed(Core& core, const Game& game, int seat, Brain& brain) {
    brain.closed = true;
    const Arbitro& table = *brain.table;
    // The closer adds nothing, nor do seats that were out at the deal; the others add the penalty
    // of the cards left in hand. From 40 and 60, when seat 1 closes and seat 2 still holds 25, the
    // totals become 40 and 85.
    std::vector<int> totals = brain.startTotals;
    for (int s = 1; s <= game.seats; ++s) {
        int& total = totals[static_cast<std::size_t>(s - 1)];
        if (s == table.closer() || (game.seats == 4 && brain.out.count(s)))
            continue;
        total += handPenalty(table.deck().hand(s));
    }
    int stillIn = 0;
    for (int total : totals)
        stillIn += total < brain.target ? 1 : 0;
    // The same rule that handReport checks: with two or more below the target the game goes on,
    // and only the closer reports. Each robot at the table gets here, so the others must keep
    // quiet or the hand would be reported several times.
    if (stillIn >= 2) {
        if (table.closer() != seat)
            return;
        Pairs vars{{"GAMEID", std::to_string(game.id)},
                   {"GAMETYPE", std::to_string(gameType(game))},
                   {"MATCHIDX", std::to_string(brain.hand)},
                   {"DEALER", std::to_string(brain.dealer)},
                   {"NUMPLAYERS", std::to_string(game.seats)}};
        for (int k = 1; k <= 8; ++k)
            vars.emplace_back("SCORE" + std::to_string(k),
                              std::to_string(k <= game.seats ? totals[k - 1] : 0));
        ask(core, "sp", "UPDATEGAMEMATCH", std::move(vars));
        return;
    }
    // The winner: at two seats the lower total (seat 1 on a tie), at four
    // the one left under the target.
    int winner = 0;
    if (game.seats == 2) {
        winner = totals[0] <= totals[1] ? 1 : 2;
    } else {
        for (int s = 1; s <= 4; ++s)
            if (totals[static_cast<std::size_t>(s - 1)] < brain.target && inPlay(game, brain, s))
                winner = s;
    }
    // Only the winner sends the result. If no seat fits, winner stays 0 and no robot reports.
    if (winner != seat)
        return;
    // Turns seat order into offset order, the reverse of what gameOver does: seat 2 with totals
    // {105, 30} sends 30 first, then 105.
    std::vector<int> scores;
    for (int k = 0; k < game.seats; ++k)
        scores.push_back(totals[static_cast<std::size_t>(seatAtOffset(game, seat, k) - 1)]);
    ask(core, "sp", "GAMEOVER", resultVars(game, seat, scores));
}

// The thread starts running inside the initializer list, so m_thread must be declared after the
// members that run() uses; otherwise it could touch them before they exist.
RobotRunner::RobotRunner(SharedCore& core, std::chrono::milliseconds period)
    : m_core(core), m_period(period), m_thread([this] { run(); }) {}

RobotRunner::~RobotRunner() {
    stop();
}

// May be called more than once, as the destructor calls it again: a thread already joined is
// skipped. It waits for a step under way to end, so it must not be called from the runner's own
// thread.
void RobotRunner::stop() {
    {
        // The flag is set under the lock, so run() can't miss it between testing it and going to
        // sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RobotRunner::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // The lock is given up while the robots play, so that stop() can set the flag during a
        // long step. The wait below ends early on stop, otherwise after one period; the first step
        // runs at once.
        lock.unlock();
        m_core.with([this](Core& core) { m_robots.step(core); });
        lock.lock();
        m_wake.wait_for(lock, m_period, [this] { return m_stopping; });
    }
}

} // namespace standin
