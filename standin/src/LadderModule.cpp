#include "CallCheck.h"
#include "ControlArgs.h"
#include "Core.h"
#include "Ladder.h"
#include "Modules.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <sstream>

// The leaderboards by year, month and week (from the top or around the
// player), the friends' boards with their ratings, and the ratings a player
// received. Every board is computed from the recorded point changes at the
// moment it is asked, on the stand-in's clock.
namespace standin {

namespace {

constexpr std::size_t kRows = 20;   // rows of one board reply
constexpr std::size_t kAbove = 10;  // rows above the player in the view around him
constexpr int kMaxPoints = 1000000; // one change of points a test may make, either way

enum class Period { Year, Month, Week };

std::tm localTm(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The first moment of the period holding ms, as a comparable key.
std::int64_t periodKey(Period period, std::int64_t ms) {
    const std::tm t = localTm(ms);
    if (period == Period::Year)
        return t.tm_year;
    if (period == Period::Month)
        return t.tm_year * 12 + t.tm_mon;
    std::tm monday = t;
    monday.tm_mday -= (t.tm_wday + 6) % 7;
    monday.tm_hour = 0;
    monday.tm_min = 0;
    monday.tm_sec = 0;
    monday.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&monday));
}

std::optional<Period> periodOf(const std::string& query) {
    if (query.rfind("GetLadderY", 0) == 0 || query.rfind("FGetLadderY", 0) == 0)
        return Period::Year;
    if (query.rfind("GetLadderM", 0) == 0 || query.rfind("FGetLadderM", 0) == 0)
        return Period::Month;
    if (query.rfind("GetLadderW", 0) == 0 || query.rfind("FGetLadderW", 0) == 0)
        return Period::Week;
    return std::nullopt;
}

// A field of a row: the rows are ";"-separated, so a ";" in a name would
// shift every field after it.
std::string field(std::string text) {
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

struct BoardRow {
    const Player* player = nullptr;
    int points = 0;
    int position = 0;
};

// Players who hold an account (guests and robots have no e-mail and are on
// no board) or, with `only`, those players; by points in the period, highest
// first, equal points sharing the place of the first of them.
std::vector<BoardRow> board(const Core& core, Period period,
                            const std::optional<std::vector<int>>& only = std::nullopt) {
    const State& state = core.state();
    const std::int64_t now = periodKey(period, core.clock().nowMs());
    std::map<int, int> points;
    for (const auto& [id, p] : state.players) {
        const bool listed =
            only ? std::count(only->begin(), only->end(), id) > 0 : (!p.guest && !p.email.empty());
        if (listed)
            points[id] = 0;
    }
    for (const LadderEntry& e : state.ladder.entries)
        if (points.count(e.playerId) && periodKey(period, e.atMs) == now)
            points[e.playerId] += e.points;

    std::vector<BoardRow> rows;
    for (const auto& [id, total] : points)
        rows.push_back(BoardRow{&state.players.at(id), total, 0});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BoardRow& a, const BoardRow& b) { return a.points > b.points; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].position = i > 0 && rows[i].points == rows[i - 1].points ? rows[i - 1].position
                                                                         : static_cast<int>(i) + 1;
    return rows;
}

std::string voteText(double vote) {
    char buffer[32];
    if (vote == static_cast<int>(vote))
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(vote));
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", vote);
    return buffer;
}

// The average rating the player received; 0 without any.
double averageVote(const State& state, int playerId) {
    const auto it = state.ladder.votes.find(playerId);
    if (it == state.ladder.votes.end() || it->second.empty())
        return 0;
    double sum = 0;
    for (const auto& [voter, vote] : it->second)
        sum += vote;
    return sum / static_cast<double>(it->second.size());
}

std::string rowText(const BoardRow& r, const std::optional<std::string>& vote) {
    const Player& p = *r.player;
    std::string text = field(p.displayName()) + ";" + field(p.picture) + ";" + field(p.profile) +
                       ";" + std::to_string(p.id) + ";" + std::to_string(r.points) + ";" +
                       std::to_string(r.position);
    if (vote)
        text += ";" + *vote;
    // The last field is not read by the phones: the player's whole points.
    return text + ";" + std::to_string(p.points);
}

Reply generalBoard(Core& core, const Call& call) {
    if (!expectVars(core, call, {"pid"}))
        return {};
    const Player* asking = namedPlayer(core, call, "pid");
    const std::vector<BoardRow> rows = board(core, *periodOf(call.name));
    std::size_t first = 0;
    const bool aroundPlayer =
        call.name.size() > 4 && call.name.substr(call.name.size() - 5) == "Mypos";
    if (aroundPlayer && asking) {
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const BoardRow& r) { return r.player->id == asking->id; });
        if (it != rows.end()) {
            const std::size_t at = static_cast<std::size_t>(it - rows.begin());
            first = at > kAbove ? at - kAbove : 0;
            if (rows.size() > kRows)
                first = std::min(first, rows.size() - kRows);
            else
                first = 0;
        }
    }
    Reply reply;
    for (std::size_t i = first; i < rows.size() && i < first + kRows; ++i)
        reply.set(std::to_string(i - first), rowText(rows[i], std::nullopt));
    return reply;
}

// The player's friends (the ids the phone sends, those naming an account)
// and the player himself, ranked among themselves.
Reply friendsBoard(Core& core, const Call& call) {
    if (!expectVars(core, call, {"pid", "friendlist"}))
        return {};
    const Player* asking = namedPlayer(core, call, "pid");
    std::vector<int> ids;
    if (asking)
        ids.push_back(asking->id);
    std::stringstream list(call.get("friendlist"));
    std::string item;
    while (std::getline(list, item, ',')) {
        const auto id = parseWhole(item);
        const bool fits = id && *id > 0 && *id <= std::numeric_limits<int>::max();
        const Player* p = fits ? core.state().player(static_cast<int>(*id)) : nullptr;
        if (p && !p->guest && std::count(ids.begin(), ids.end(), p->id) == 0)
            ids.push_back(p->id);
    }
    const std::vector<BoardRow> rows = board(core, *periodOf(call.name), ids);
    Reply reply;
    for (std::size_t i = 0; i < rows.size(); ++i)
        reply.set(std::to_string(i),
                  rowText(rows[i], voteText(averageVote(core.state(), rows[i].player->id))));
    return reply;
}

Reply votesReceived(Core& core, const Call& call) {
    if (!expectVars(core, call, {"FBID"}))
        return {};
    const Player* player = namedPlayer(core, call, "FBID");
    if (!player)
        return {};
    Reply reply;
    const auto it = core.state().ladder.votes.find(player->id);
    if (it == core.state().ladder.votes.end())
        return reply;
    int i = 0;
    for (const auto& [voterId, vote] : it->second) {
        const Player* voter = core.state().player(voterId);
        if (!voter)
            continue;
        reply.set(std::to_string(i++), field(voter->displayName()) + ";" + field(voter->picture) +
                                           ";" + field(voter->profile) + ";" +
                                           std::to_string(vote));
    }
    return reply;
}

// Ranking points at stake by the game's target, as the phones count them.
int basePoints(int target) {
    switch (target) {
    case 51:
        return 3;
    case 101:
        return 4;
    default:
        return 2;
    }
}

void record(Core& core, int playerId, int points) {
    Player* p = core.state().player(playerId);
    if (!p || points == 0)
        return;
    p->points += points;
    core.state().ladder.entries.push_back(LadderEntry{playerId, core.clock().nowMs(), points});
}

// The player a control command names under `name`, if it names one.
Player* playerArgument(Core& c, const Call& call, const char* name) {
    return c.state().player(intArg(call, name, 1, static_cast<int>(kMaxIntArg)));
}

} // namespace

void ladderGameOver(Core& core, const Game& game) {
    if (game.status != GameStatus::Over || game.winnerSeat < 1 || game.winnerSeat > game.seats)
        return;
    const int glove = game.stake == 4 ? 2 : 1;
    const int base = basePoints(game.target) * glove;
    int factor = game.seats == 4 ? 3 : 1;
    if (game.championshipId) {
        const auto& c = core.state().championship;
        factor = c && c->id == *game.championshipId ? c->pointsFactor : 1;
    }
    // A championship draw is half a win to each, as the championship counts
    // it (the factor each, twice the factor for a win), and takes nothing.
    const auto draw = game.result.find("PAREGGIO");
    const bool isDraw = game.championshipId && draw != game.result.end() && draw->second == "1";
    for (int s = 1; s <= game.seats; ++s) {
        const int id = game.seat[static_cast<std::size_t>(s - 1)].playerId;
        if (!id)
            continue;
        if (isDraw)
            record(core, id, base * factor / 2);
        else
            record(core, id, s == game.winnerSeat ? base * factor : -base);
    }
}

void installLadderModule(Core& core) {
    for (const char* name : {"GetLadderY", "GetLadderM", "GetLadderW", "GetLadderYMypos",
                             "GetLadderMMypos", "GetLadderWMypos"})
        core.serve(Kind::Q, name, generalBoard);
    for (const char* name : {"FGetLadderY", "FGetLadderM", "FGetLadderW"})
        core.serve(Kind::Q, name, friendsBoard);
    core.serve(Kind::Q, "getVotiRicevuti", votesReceived);

    // A change of points for a player, `ago` ms before now (default 0).
    core.control("ladder_points", [](Core& c, const Call& call) {
        Player* player = playerArgument(c, call, "player");
        const int points = intArg(call, "points", -kMaxPoints, kMaxPoints);
        const std::int64_t ago = wholeArg(call, "ago", 0, Clock::kMaxOffsetMs, 0);
        if (!player)
            return ControlResult::error("player must name a player");
        player->points += points;
        c.state().ladder.entries.push_back(
            LadderEntry{player->id, c.clock().nowMs() - ago, points});
        return ControlResult{};
    });
    // A rating `vote` (1 to 5) that `voter` gave `player`; 0 takes it back.
    core.control("vote", [](Core& c, const Call& call) {
        const Player* player = playerArgument(c, call, "player");
        const Player* voter = playerArgument(c, call, "voter");
        const int vote = intArg(call, "vote", 0, 5);
        if (!player || !voter)
            return ControlResult::error("player and voter must name players");
        if (vote == 0)
            c.state().ladder.votes[player->id].erase(voter->id);
        else
            c.state().ladder.votes[player->id][voter->id] = vote;
        return ControlResult{};
    });
}

} // namespace standin
