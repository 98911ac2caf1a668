/*
 * Serves the championship calls out of the shared State. A handler checks its variables, settles
 * the week, finds the player or the championship, and then works out the standings afresh from the
 * games, so no running total has to be kept in step. Settling comes before the championship is
 * read because it can freeze the finished week's rows and put the next week's championship in the
 * same place. Once a week is settled, its stored rows answer in place of a new count.
 */
#include "CallCheck.h"
#include "Championships.h"
#include "Core.h"
#include "Games.h"
#include "Modules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <set>
#include <sstream>

// The weekly championship: entry, the play windows on the stand-in's clock,
// pairing into two-seat championship tables, the partial classification
// counted from the tables' results, the final classification when the week
// ends, and each player's history.
namespace standin {

namespace {

constexpr int kTarget = 101; // every championship game is played to 101
// The most rows one final classification reply carries.
constexpr int kWindowRows = 20;

std::optional<std::time_t> parseLocal(const std::string& text) {
    return parseChampionshipDate(text);
}

std::time_t nowOf(const Core& core) {
    return std::chrono::system_clock::to_time_t(core.clock().now());
}

// Days and hours are read in the local time zone of the process, the same one mktime uses on the
// way back.
std::tm localOf(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    return t;
}

std::string dateTime(std::tm t) {
    t.tm_isdst = -1;
    std::mktime(&t); // normalises days past the month's end
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &t);
    return std::string(buffer, length);
}

std::string localText(std::int64_t ms) {
    const auto tp = std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
    return Clock::formatLocal(tp, "%Y-%m-%d %H:%M:%S");
}

// The play days of "DAYS": 1 Monday ... 7 Sunday, ":"-separated.
std::set<int> playDays(const std::string& days) {
    // Pieces that are not a number from 1 to 7 are dropped without a word and repeats collapse:
    // "1:3:9:3" gives 1 and 3.
    std::set<int> out;
    std::stringstream in(days);
    std::string piece;
    while (std::getline(in, piece, ':')) {
        const auto day = parseWhole(piece);
        if (day && *day >= 1 && *day <= 7)
            out.insert(static_cast<int>(*day));
    }
    return out;
}

// tm_wday counts from Sunday as 0, while "DAYS" has Sunday as 7.
int isoWeekday(const std::tm& t) {
    return t.tm_wday == 0 ? 7 : t.tm_wday;
}

bool pastEnd(const Core& core, const Championship& c) {
    const auto end = parseLocal(c.endDate);
    // An end date that cannot be read never counts as past. The end itself is already past: an end
    // of 22:00:00 is over at 22:00:00.
    return end && nowOf(core) >= *end;
}

bool ended(const Core& core, const Championship& c) {
    return c.finished || c.status != 1 || pastEnd(core, c);
}

// When the player may play next: now (inside a window), later today,
// tomorrow, on another weekday, or never again in this championship.
struct NextWindow {
    // Over is the default, so an empty NextWindow means no more play.
    enum Kind { Now, Today, Tomorrow, Weekday, Over } kind = Over;
    int hour = 0;
    int day = 0; // 1 Monday ... 7 Sunday, for Weekday
};

// Walks the days from today on and, within a day, the two start hours in rising order, so the
// first window that has not closed is the next one. With hours 13 and 21 on a play day, 13:30
// gives Now with hour 13, 15:00 gives Today with hour 21, and 22:00 moves on to a later day.
NextWindow nextWindow(const Core& core, const Championship& c) {
    if (ended(core, c))
        return {};
    const std::time_t now = nowOf(core);
    const std::set<int> days = playDays(c.days);
    const std::tm today = localOf(now);
    const auto end = parseLocal(c.endDate);
    // Put in rising order, since the configured hours may come either way round and the search
    // returns at the first fit.
    const int hours[2] = {std::min(c.startHour1, c.startHour2),
                          std::max(c.startHour1, c.startHour2)};
    // Day 7 is included on purpose: when today is the only play day and its windows have closed,
    // the next one is on the same weekday a week ahead.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        std::tm day = today;
        day.tm_mday += ahead;
        day.tm_hour = 0;
        day.tm_min = 0;
        day.tm_sec = 0;
        // With -1 mktime works out for itself whether summer time applies on that day; today's
        // flag could be wrong for a day after the clocks change.
        day.tm_isdst = -1;
        const std::time_t midnight = std::mktime(&day);
        // Read back from the normalised time, because adding to tm_mday leaves tm_wday at today's
        // value and may run past the month's end.
        const std::tm dayLocal = localOf(midnight);
        if (!days.count(isoWeekday(dayLocal)))
            continue;
        for (int hour : hours) {
            std::tm start = dayLocal;
            start.tm_hour = hour;
            start.tm_isdst = -1;
            const std::time_t opens = std::mktime(&start);
            // A window lasts one hour, its first second included and its last moment not: with
            // hour 21, 21:00:00 is inside and 22:00:00 is closed.
            const std::time_t closes = opens + 3600;
            // Windows are visited in time order, so once one opens at or after the end, no later
            // one can count.
            if (end && opens >= *end)
                return {};
            if (closes <= now)
                continue;
            if (opens <= now)
                return {NextWindow::Now, hour, 0};
            if (ahead == 0)
                return {NextWindow::Today, hour, 0};
            if (ahead == 1)
                return {NextWindow::Tomorrow, hour, 0};
            return {NextWindow::Weekday, hour, isoWeekday(dayLocal)};
        }
    }
    return {};
}

// The record of the running championship, made at its first use.
ChampionshipRecord& recordOf(State& state, const Championship& c) {
    // operator[] makes the record when it is not there yet. The dates and the factor are copied
    // again at each call, so the record follows a change to the championship; entries and settled
    // rows are left alone.
    ChampionshipRecord& r = state.championshipBook.byId[c.id];
    r.id = c.id;
    r.startDate = c.startDate;
    r.endDate = c.endDate;
    r.pointsFactor = c.pointsFactor;
    return r;
}

using Standing = ChampionshipRow;

std::string lowered(std::string text) {
    // tolower needs a value in the unsigned char range, and a name may hold bytes that are
    // negative as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// Every entrant with the points of the championship tables that are over: a
// win is worth twice the points factor, a draw the factor to each, a loss
// nothing. Ranked by points, then the earlier entry, then the name. A
// settled championship's rows are the ones fixed when it was settled.
std::vector<Standing> standings(State& state, const ChampionshipRecord& r) {
    // Without this a settled week would be counted again from the games now in the state, and its
    // places could shift.
    if (r.settled)
        return r.final;
    std::map<int, Standing> byPlayer;
    for (const auto& [id, entry] : r.entries) {
        Standing s;
        s.playerId = id;
        s.enteredAtMs = entry.enteredAtMs;
        // An entrant the state no longer knows keeps his row, with an empty name.
        if (const Player* p = state.player(id))
            s.name = p->displayName();
        byPlayer[id] = s;
    }
    for (const auto& [gid, game] : state.games) {
        if (!game.championshipId || *game.championshipId != r.id)
            continue;
        // Each table where the entrant has a seat counts as a game, also one still waiting or in
        // play; points come only from tables that are over. The limit per player therefore holds
        // as soon as he sits down.
        for (const Seat& seat : game.seat)
            if (auto it = byPlayer.find(seat.playerId); it != byPlayer.end())
                ++it->second.games;
        // A table that is over with no winner seat gives no points, not even for a draw.
        if (game.status != GameStatus::Over || game.winnerSeat == 0)
            continue;
        const auto draw = game.result.find("PAREGGIO");
        const bool isDraw = draw != game.result.end() && draw->second == "1";
        for (std::size_t i = 0; i < game.seat.size(); ++i) {
            auto it = byPlayer.find(game.seat[i].playerId);
            if (it == byPlayer.end())
                continue;
            // With a factor of 5, a draw adds 5 to each player and a win adds 10 to the winner.
            if (isDraw)
                it->second.points += r.pointsFactor;
            else if (static_cast<int>(i) + 1 == game.winnerSeat)
                it->second.points += 2 * r.pointsFactor;
        }
    }
    std::vector<Standing> out;
    for (auto& [id, s] : byPlayer)
        out.push_back(s);
    std::sort(out.begin(), out.end(), [](const Standing& a, const Standing& b) {
        if (a.points != b.points)
            return a.points > b.points;
        if (a.enteredAtMs != b.enteredAtMs)
            return a.enteredAtMs < b.enteredAtMs;
        return lowered(a.name) < lowered(b.name);
    });
    // Places run 1, 2, 3 without sharing: two players on equal points still get different places.
    // The final classification relies on place - 1 being the row's index.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].place = static_cast<int>(i) + 1;
    return out;
}

// The pointer leads into the caller's vector, so that vector must outlive it; the handlers keep it
// in a local for this reason.
const Standing* standingOf(const std::vector<Standing>& all, int playerId) {
    for (const Standing& s : all)
        if (s.playerId == playerId)
            return &s;
    return nullptr;
}

// The call names the running championship under "CAMPID"; a violation and
// nullptr otherwise.
const Championship* namedChampionship(Core& core, const Call& call) {
    const std::optional<Championship>& c = core.state().championship;
    if (!c) {
        core.violation("\"" + call.name + "\" with no championship running");
        return nullptr;
    }
    // Compared as text, so "07" does not match championship 7.
    if (call.get("CAMPID") != std::to_string(c->id)) {
        core.violation("\"" + call.name + "\" with \"CAMPID\" \"" + call.get("CAMPID") +
                       "\", the championship is " + std::to_string(c->id));
        return nullptr;
    }
    return &*c;
}

// The player and the running championship a call names, after settling a
// week that is over; none (with a violation recorded) when either is wrong.
struct Named {
    Player* player = nullptr;
    const Championship* championship = nullptr;
    ChampionshipRecord* record = nullptr;
    // The record needs no test of its own: namedEntrant fills it whenever the other two are there.
    explicit operator bool() const { return player && championship; }
};

Named namedEntrant(Core& core, const Call& call) {
    // Must come first: settling can replace the championship with the next week's, and the
    // "CAMPID" is then compared with the new id.
    settleChampionship(core);
    Named named;
    // Both lookups run even when the first fails, so a call wrong in both respects has both
    // violations recorded.
    named.player = namedPlayer(core, call, "PLAYERID");
    named.championship = namedChampionship(core, call);
    if (named)
        named.record = &recordOf(core.state(), *named.championship);
    return named;
}

Reply enterChampionship(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID", "CAMPID", "pname"}))
        return {};
    const Named named = namedEntrant(core, call);
    if (!named)
        return {};
    Player* player = named.player;
    const Championship* c = named.championship;
    ChampionshipRecord& r = *named.record;
    // A repeated call keeps the first entry time, which breaks ties in the ranking. After the end
    // nobody is added, but the reply still goes out, with zeros for a player who is not in.
    if (!r.entries.count(player->id) && !ended(core, *c))
        r.entries[player->id] = ChampionshipEntry{player->id, core.clock().nowMs()};
    const std::vector<Standing> all = standings(core.state(), r);
    const Standing* mine = standingOf(all, player->id);
    return Reply()
        .set("0", "n")
        .set("POINTS", mine ? mine->points : 0)
        .set("NUM_GAMES", mine ? mine->games : 0)
        .set("TERMINATO", ended(core, *c) ? 1 : 0)
        .set("NUMG", static_cast<int>(all.size()));
}

Reply championshipOver(Core& core, const Call& call) {
    if (!expectVars(core, call, {"CAMPID"}))
        return {};
    settleChampionship(core);
    const Championship* c = namedChampionship(core, call);
    if (!c)
        return {};
    // The sense is the reverse of "TERMINATO" in the entry reply: here "0" is a championship that
    // has ended and "1" one that still runs.
    return Reply().set("0", ended(core, *c) ? "0" : "1");
}

Reply refreshEntrant(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID", "CAMPID"}))
        return {};
    const Named named = namedEntrant(core, call);
    if (!named)
        return {};
    const std::vector<Standing> all = standings(core.state(), *named.record);
    const Standing* mine = standingOf(all, named.player->id);
    if (!mine)
        return Reply().set("0", "notentered");
    return Reply().set("NUM_GAMES", mine->games).set("POINTS", mine->points);
}

// A waiting championship table with a free seat the player does not hold.
Game* waitingChampionshipTable(State& state, std::int64_t id, int playerId) {
    for (auto& [gid, game] : state.games) {
        if (!game.championshipId || *game.championshipId != id ||
            game.status != GameStatus::Waiting)
            continue;
        // Completely empty tables are passed over too, so a player only joins where somebody is
        // waiting.
        if (game.filledSeats() > 0 && game.filledSeats() < game.seats && !game.seatOf(playerId))
            return &game;
    }
    return nullptr;
}

// The checks run in a fixed order: entry, play window, the player's own limit, a waiting table to
// join, and last the limit on tables before a new one is made. The reply's shape tells which step
// answered.
Reply playChampionship(Core& core, const Call& call) {
    if (!expectVars(core, call,
                    {"PLAYERID", "CAMPID", "DAYS", "STARTHOUR1", "STARTHOUR2", "MAXNUMGAMES",
                     "MAXNUMGAMESPLAYER", "ppic", "pname", "purl", "gname", "mieipunti",
                     "pointscamp"}))
        return {};
    const Named named = namedEntrant(core, call);
    if (!named)
        return {};
    Player* player = named.player;
    const Championship* c = named.championship;
    // A mismatch is only recorded. The call goes on, and the steps below use the championship's
    // own values, not the ones sent.
    if (call.get("DAYS") != c->days || call.get("STARTHOUR1") != std::to_string(c->startHour1) ||
        call.get("STARTHOUR2") != std::to_string(c->startHour2) ||
        call.get("MAXNUMGAMES") != std::to_string(c->gamesMax) ||
        call.get("MAXNUMGAMESPLAYER") != std::to_string(c->gamesMaxPlayer))
        core.violation("\"entra1v1campionato\" with values other than the championship's");
    ChampionshipRecord& r = *named.record;
    if (!r.entries.count(player->id)) {
        core.violation("\"entra1v1campionato\" by player " + std::to_string(player->id) +
                       ", who has not entered the championship");
        return {};
    }
    const NextWindow next = nextWindow(core, *c);
    // Outside a window the reply says when to come back: "quando" is 1 for later today and 2 for
    // tomorrow; with 0 the "day" holds the weekday, or 99 when there is no more play.
    switch (next.kind) {
    case NextWindow::Over:
        return Reply().set("0", "0").set("day", 99).set("hour", 0).set("quando", 0);
    case NextWindow::Today:
        return Reply().set("0", "0").set("day", 0).set("hour", next.hour).set("quando", 1);
    case NextWindow::Tomorrow:
        return Reply().set("0", "0").set("day", 0).set("hour", next.hour).set("quando", 2);
    case NextWindow::Weekday:
        return Reply().set("0", "0").set("day", next.day).set("hour", next.hour).set("quando", 0);
    case NextWindow::Now:
        break;
    }
    const std::vector<Standing> all = standings(core.state(), r);
    const Standing* mine = standingOf(all, player->id);
    // Tables not yet finished are in this count, so with a limit of 3 a player with two results
    // and one open table is refused.
    if (mine && mine->games >= c->gamesMaxPlayer)
        return Reply().set("0", "98");
    // Tried before the table limit, so the last table allowed can still get its second player.
    if (Game* game = waitingChampionshipTable(core.state(), c->id, player->id)) {
        const int seat = seatPlayer(core, *game, player->id);
        return Reply()
            .set("0", "1")
            .set("1", game->id)
            .set("2", game->name)
            .set("3", seat)
            .set("4", game->dbUrl)
            .set("5", "1")
            .set("slot", "join");
    }
    // The championship's games limit: no table past it.
    int tables = 0;
    // Tables of every status count here, the finished ones included.
    for (const auto& [gid, g] : core.state().games)
        tables += g.championshipId && *g.championshipId == c->id ? 1 : 0;
    if (tables >= c->gamesMax)
        return Reply().set("0", "98");
    Game& game = createGame(core, player->id, 2, kTarget, 2, call.get("gname"));
    // Standings, the search for a waiting table and the count above all pass over a game without
    // this id, so it has to be set before the table can belong to the championship.
    game.championshipId = static_cast<int>(c->id);
    return Reply().set("GAMEID", game.id).set("dbURL", game.dbUrl).set("slot", "new");
}

Reply partialClassification(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID"}))
        return {};
    settleChampionship(core);
    // Called only for the violation it records; the rows go out whoever asks.
    namedPlayer(core, call, "PLAYERID");
    const std::optional<Championship>& c = core.state().championship;
    if (!c)
        return Reply().set("-1", "norow");
    ChampionshipRecord& r = recordOf(core.state(), *c);
    const std::vector<Standing> all = standings(core.state(), r);
    if (all.empty())
        return Reply().set("-1", "norow");
    // Unsorted on purpose, places left at 0: the phone ranks the rows itself.
    Reply reply;
    int k = 0;
    // A row is name;player id;points;0;entry time, under the keys "0", "1" and so on.
    for (const Standing& s : all)
        reply.set(std::to_string(k++), s.name + ";" + std::to_string(s.playerId) + ";" +
                                           std::to_string(s.points) + ";0;" +
                                           localText(s.enteredAtMs));
    return reply;
}

Reply finalClassification(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID", "miapos"}))
        return {};
    settleChampionship(core);
    Player* player = namedPlayer(core, call, "PLAYERID");
    const std::string miapos = call.get("miapos");
    if (miapos != "0" && miapos != "1")
        core.violation("\"getladderCampionatoFinale\" with \"miapos\" \"" + miapos + "\"");
    State& state = core.state();
    // lastSettled stays as it is when the next week begins, so the finished week's classification
    // can be read until another week is settled.
    if (!state.championshipBook.lastSettled)
        return Reply().set("-1", "norow");
    const ChampionshipRecord& r = state.championshipBook.byId[*state.championshipBook.lastSettled];
    const std::vector<Standing> all = standings(state, r);
    if (all.empty())
        return Reply().set("-1", "norow");
    std::size_t from = 0;
    if (miapos == "1" && player) {
        if (const Standing* mine = standingOf(all, player->id)) {
            // Starts ten rows above the player: place 15 is index 14, so the rows start at index 4
            // and he is the eleventh. Up to place 11 the window starts at the top, and the test
            // keeps the unsigned subtraction from wrapping below zero.
            const std::size_t index = static_cast<std::size_t>(mine->place - 1);
            from = index > kWindowRows / 2 ? index - kWindowRows / 2 : 0;
        }
    }
    // Near the bottom the window is cut short, not moved up: place 30 of 30 gives indexes 19 to
    // 29, eleven rows.
    const std::size_t to = std::min(all.size(), from + kWindowRows);
    Reply reply;
    // Keys start at "0" wherever the window starts; the real place is the row's last field.
    for (std::size_t i = from; i < to; ++i)
        reply.set(std::to_string(i - from), all[i].name + ";" + std::to_string(all[i].playerId) +
                                                ";" + std::to_string(all[i].points) + ";" +
                                                std::to_string(all[i].place));
    return reply;
}

Reply history(Core& core, const Call& call) {
    if (!expectVars(core, call, {"PLAYERID"}))
        return {};
    settleChampionship(core);
    Player* player = namedPlayer(core, call, "PLAYERID");
    if (!player)
        return {};
    Reply reply;
    int k = 0;
    for (const auto& [id, r] : core.state().championshipBook.byId) {
        // The running week is left out until it is settled, as are weeks the player did not enter.
        if (!r.settled || !r.entries.count(player->id))
            continue;
        const std::vector<Standing> all = standings(core.state(), r);
        if (const Standing* mine = standingOf(all, player->id))
            reply.set(std::to_string(k++), r.startDate + ";" + std::to_string(mine->place) + ";" +
                                               std::to_string(mine->points));
    }
    if (k == 0)
        return Reply().set("-1", "norow");
    return reply;
}

} // namespace

namespace {

// The Monday 00:00 that follows the day of `when`.
std::time_t mondayAfter(std::time_t when) {
    // Takes 1 to 7 days forward: from a Friday 3, from a Sunday 1, and from a Monday 7, so a
    // Monday never gives itself.
    std::tm day = localOf(when);
    day.tm_mday += 7 - (day.tm_wday + 6) % 7;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return std::mktime(&day);
}

// The next week's championship, once the clock reaches the Monday after the
// end of the one that ran.
void rollOver(Core& core) {
    // Between the end and that Monday the old championship stays in place as ended: one that
    // closes on Friday at 22:00 is replaced from Monday 00:00. Status 3 is required, so a week
    // must be settled before it can be followed.
    std::optional<Championship>& c = core.state().championship;
    const auto end = c ? parseLocal(c->endDate) : std::nullopt;
    if (!c || c->status != 3 || !end || nowOf(core) < mondayAfter(*end))
        return;
    Championship next = *c;
    next.id = c->id + 1;
    // Skips ids that already have a record, or the new week would take over the entries and rows
    // of an old one.
    while (core.state().championshipBook.byId.count(next.id))
        ++next.id;
    next.status = 1;
    next.finished = false;
    // fillWeek writes only dates that are empty, so the old ones must go first. It takes the week
    // of the current clock, so after a gap of several weeks the weeks between are skipped.
    next.startDate.clear();
    next.endDate.clear();
    fillWeek(core.clock(), next);
    c = next;
}

} // namespace

// Can be called at any time and as often as wanted: a week is settled once, because the status
// leaves 1 on the way. With no championship it does nothing.
void settleChampionship(Core& core) {
    std::optional<Championship>& c = core.state().championship;
    if (c && c->status == 1 && pastEnd(core, *c)) {
        c->status = 3;
        c->finished = true;
        ChampionshipRecord& r = recordOf(core.state(), *c);
        // The rows must be worked out before `settled` is set, since standings returns `final` as
        // it is once the flag is up.
        r.final = standings(core.state(), r);
        r.settled = true;
        core.state().championshipBook.lastSettled = r.id;
    }
    // Comes after the settling because it acts only on status 3; a clock that is already past the
    // Monday settles the old week and starts the new one in the same call.
    rollOver(core);
}

bool championshipClosed(Core& core, std::int64_t id) {
    settleChampionship(core);
    const auto& book = core.state().championshipBook.byId;
    // The book answers for earlier weeks, which the state's single championship no longer names.
    // The check below covers the current one when it has ended; an id known to neither counts as
    // not closed.
    if (const auto it = book.find(id); it != book.end() && it->second.settled)
        return true;
    const std::optional<Championship>& c = core.state().championship;
    return c && c->id == id && ended(core, *c);
}

void recordLateResult(Core& core, const Game& game, const std::string& winner,
                      const std::string& loser, bool draw) {
    // The game must carry a championship id, as it is read without a test. The result is only
    // listed here: standings does not read lateResults, so the settled rows and points stay as
    // they are.
    ChampionshipRecord& r = core.state().championshipBook.byId[*game.championshipId];
    r.id = *game.championshipId;
    r.lateResults.push_back(
        LateChampionshipResult{game.id, core.clock().nowMs(), winner, loser, draw});
}

std::optional<std::time_t> parseChampionshipDate(const std::string& text) {
    std::tm t{};
    // Catches text after the seconds: sscanf then reports 7 fields, not 6. The length of 19 also
    // refuses short forms such as "2024-2-5 9:00:00".
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &tail) != 6 ||
        text.size() != 19)
        return std::nullopt;
    // Kept because mktime rewrites t to a real date: 2024-02-31 comes back as 2 March and no
    // longer matches. The hour is not compared: 25:00 already shows as a changed day, while a time
    // in the hour skipped when clocks go forward may come back with another hour.
    const std::tm asked = t;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    if (when == static_cast<std::time_t>(-1))
        return std::nullopt;
    // A day or hour out of its range (2024-02-31, 25:00) is no date.
    if (t.tm_year + 1900 != asked.tm_year || t.tm_mon + 1 != asked.tm_mon ||
        t.tm_mday != asked.tm_mday || t.tm_min != asked.tm_min || t.tm_sec != asked.tm_sec)
        return std::nullopt;
    return when;
}

bool validPlayDays(const std::string& days) {
    std::stringstream in(days);
    std::string piece;
    std::set<int> seen;
    std::size_t pieces = 0;
    while (std::getline(in, piece, ':')) {
        ++pieces;
        const auto day = parseWhole(piece);
        // One digit per piece, so "01" is refused, as are an empty piece ("1::3") and a day named
        // twice ("1:1").
        if (piece.size() != 1 || !day || *day < 1 || *day > 7 || !seen.insert(int(*day)).second)
            return false;
    }
    // getline gives no last empty piece for "1:3:", so the trailing colon needs its own test. An
    // empty text has no pieces, which also keeps back() from being called on it.
    return pieces > 0 && days.back() != ':';
}

void fillWeek(const Clock& clock, Championship& c) {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock.now());
    std::tm local{};
    localtime_r(&now, &local);
    std::tm monday = local;
    // Steps back to the Monday of the current week: 2 days from a Wednesday, 6 from a Sunday, none
    // from a Monday.
    monday.tm_mday -= (local.tm_wday + 6) % 7;
    monday.tm_hour = 0;
    monday.tm_min = 0;
    monday.tm_sec = 0;
    std::tm friday = monday;
    friday.tm_mday += 4;
    // One hour after startHour2 is when that window closes, so 21 gives an end of 22:00. With 23
    // the hour becomes 24, which dateTime turns into Saturday 00:00.
    friday.tm_hour = c.startHour2 + 1;
    // A date already given is kept, so a championship can be set up with its own start or end and
    // have only the other filled in.
    if (c.startDate.empty())
        c.startDate = dateTime(monday);
    if (c.endDate.empty())
        c.endDate = dateTime(friday);
}

// Two of these names, "entra1v1campionato" and "getladderCampionatoFinale", are also written out
// in the violation texts of their handlers, so a change here has to be made there as well.
void installChampionshipModule(Core& core) {
    core.serve(Kind::Sp, "entraCamp", enterChampionship);
    core.serve(Kind::Sp, "getCampTerminato", championshipOver);
    core.serve(Kind::Sp, "refreshUserInfoCamp", refreshEntrant);
    core.serve(Kind::Sp, "entra1v1campionato", playChampionship);
    core.serve(Kind::Sp, "getladderCampionatoParziale", partialClassification);
    core.serve(Kind::Sp, "getladderCampionatoFinale", finalClassification);
    core.serve(Kind::Sp, "getMyHistory", history);
}

} // namespace standin
