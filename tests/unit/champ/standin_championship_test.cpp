// The stand-in's championship on its own clock: entry, the play windows,
// pairing into championship tables, the games limit, counting finished
// games, and the final classification and history once the week ends.
#include "unit/champ/gioca_campionato.h"
#include "unit/standin/game_fixture.h"

#include <ctime>

using namespace gametest;

namespace {

// Local time on the week of Monday 13 May 2024.
std::chrono::system_clock::time_point at(int mday, int hour, int min = 0) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    // tm_mon counts from 0, so 4 is May, and tm_year counts from 1900.
    t.tm_mon = 4;
    t.tm_mday = mday;
    t.tm_hour = hour;
    t.tm_min = min;
    // A negative value lets mktime work out whether summer time applies on that date. With 0, a
    // zone that is on summer time in May would get a time one hour off, and the tests compare
    // hours right at the edges of the windows.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// Drives the core with the requests a phone sends, on a clock that stands where a test puts it.
// The order matters: championship() first, then enter() for each player, then play() or pair()
// with the clock inside a window.
class StandinChampionship : public GameCore {
protected:
    void SetUp() override {
        // Nine hours before the first window, so a test that wants a table has to move the clock
        // itself.
        now = at(13, 9);
        anna = player("Anna");
        bruno = player("Bruno");
    }

    void championship(const Pairs& more = {}) {
        Pairs vars{{"status", "1"}, {"id", "77"},       {"hour1", "18"}, {"hour2", "21"},
                   {"max", "20"},   {"maxplayer", "3"}, {"factor", "2"}};
        // The extra variables go after the defaults and do not replace them. A test that passes
        // maxplayer 1 sends both 3 and 1, and relies on the later one winning.
        vars.insert(vars.end(), more.begin(), more.end());
        control("championship", vars);
    }

    Vars enter(int who) {
        return call("sp", "entraCamp",
                    {{"PLAYERID", std::to_string(who)}, {"CAMPID", "77"}, {"pname", "x"}});
    }

    Vars play(int who) {
        // Reads the record afresh on each call, so the days, hours and limits sent agree with
        // whatever championship() last set. It dereferences the record unchecked, so a
        // championship must exist by now.
        const Championship& c = *core.state().championship;
        return call(
            "sp", "entra1v1campionato",
            giocaCampionato(who, {c.days, c.startHour1, c.startHour2, std::to_string(c.gamesMax),
                                  std::to_string(c.gamesMaxPlayer)}));
    }

    // Both players seated at one new championship table; its id.
    int pair() {
        // A reply without the key "0" means a new table was opened and the player waits there.
        // Both players must have entered and still have games left, and no other championship
        // table may be waiting, or Anna would not open one.
        const Vars first = play(anna);
        EXPECT_EQ(first.count("0"), 0u);
        const Vars second = play(bruno);
        EXPECT_EQ(second.at("0"), "1");
        EXPECT_EQ(second.at("1"), first.at("GAMEID"));
        EXPECT_EQ(second.at("3"), "2");
        return std::stoi(first.at("GAMEID"));
    }

    // Reports a finished game and expects it to be accepted, so it does not suit a result that
    // should be refused. With draw "1" both players score the same, and the order of winner and
    // loser makes no difference to the points.
    void win(int game, int winner, int loser, const char* draw = "0") {
        const Vars r = call("sp", "GAMEOVERCAMP",
                            {{"GAMEID", std::to_string(game)},
                             {"CAMPID", "77"},
                             {"PFACT", "2"},
                             {"PWIN", std::to_string(winner)},
                             {"PLOSE", std::to_string(loser)},
                             {"PAREGGIO", draw}});
        EXPECT_EQ(r.at("0"), "OK");
    }

    // The partial classification as name -> "id;points;place" (the entry
    // date, the last field, left out).
    std::map<std::string, std::string> partial(int who) {
        std::map<std::string, std::string> out;
        for (const auto& [k, v] :
             call("sp", "getladderCampionatoParziale", {{"PLAYERID", std::to_string(who)}})) {
            // Cuts off the name at the first semicolon and the date at the last. For "Anna
            // Rossi;5;2;0;D" these are at 10 and 16, so 16 - 10 - 1 = 5 characters are kept:
            // "5;2;0". Rows are keyed by name, so players in one test need different names.
            const auto first = v.find(';');
            out[v.substr(0, first)] = v.substr(first + 1, v.rfind(';') - first - 1);
        }
        return out;
    }

    int anna = 0;
    int bruno = 0;
};

} // namespace

// A refusal names the next window: quando is 1 for today and 2 for tomorrow, with the start hour
// beside it. Once no window is left, day is 99 and the rest are 0. The Friday row at exactly 22:00
// shows that the closing hour is already outside the window.
TEST_F(StandinChampionship, PlayWindowsOnTheClock) {
    championship();
    enter(anna);
    struct Caso {
        int mday, hour, min;
        std::string zero, day, hour_, quando;
    } casi[] = {
        {13, 9, 0, "0", "0", "18", "1"},   // Monday morning: later today
        {13, 19, 30, "0", "0", "21", "1"}, // between the windows
        {13, 22, 30, "0", "0", "18", "2"}, // after the last: tomorrow
        {16, 23, 0, "0", "0", "18", "2"},  // Thursday night: Friday
        {17, 22, 0, "0", "99", "0", "0"},  // Friday at the end: over
        {18, 12, 0, "0", "99", "0", "0"},  // Saturday: over
    };
    for (const Caso& c : casi) {
        now = at(c.mday, c.hour, c.min);
        const Vars r = play(anna);
        EXPECT_EQ(r.at("0"), c.zero) << c.mday << " " << c.hour;
        EXPECT_EQ(r.at("day"), c.day) << c.mday << " " << c.hour;
        EXPECT_EQ(r.at("hour"), c.hour_) << c.mday << " " << c.hour;
        EXPECT_EQ(r.at("quando"), c.quando) << c.mday << " " << c.hour;
    }
    // Asking outside a window is ordinary play, refused in the reply and not recorded as a
    // protocol violation.
    expectNoViolations();
}

TEST_F(StandinChampionship, NextWindowOnAnotherWeekday) {
    championship({{"days", "1:3"}});
    enter(anna);
    now = at(13, 22, 30);
    const Vars r = play(anna);
    EXPECT_EQ(r.at("0"), "0");
    // From Monday night the next day of play is Wednesday, neither today nor tomorrow, so quando
    // is 0 and day carries the weekday number 3. A quando of 0 therefore has to be read together
    // with day, as 99 there means the week is over.
    EXPECT_EQ(r.at("day"), "3");
    EXPECT_EQ(r.at("hour"), "18");
    EXPECT_EQ(r.at("quando"), "0");
    expectNoViolations();
}

TEST_F(StandinChampionship, PairsIntoChampionshipTablesUpToTheLimit) {
    championship({{"maxplayer", "1"}});
    enter(anna);
    enter(bruno);
    now = at(13, 18, 10);
    // The game is still being played when the limit is checked below, so a game counts against a
    // player from the time it is seated, not when its result arrives.
    const int g = pair();
    EXPECT_EQ(game(g).championshipId, 77);
    EXPECT_EQ(game(g).seats, 2);
    EXPECT_EQ(game(g).status, GameStatus::Playing);
    // One game each is the limit here.
    EXPECT_EQ(play(anna).at("0"), "98");
    // A player who never entered is a protocol fault.
    const int carla = player("Carla");
    play(carla);
    // Taking the violation also removes it, which the closing check for none depends on.
    EXPECT_EQ(takeViolations().size(), 1u);
    expectNoViolations();
}

TEST_F(StandinChampionship, AQuickGameEntryNeverLandsAtAChampionshipTable) {
    championship();
    enter(anna);
    now = at(13, 18, 10);
    // Anna waits alone at a new championship table.
    const Vars first = play(anna);
    ASSERT_EQ(first.count("0"), 0u);
    const int g = std::stoi(first.at("GAMEID"));
    ASSERT_EQ(game(g).status, GameStatus::Waiting);
    // Carla asks for a quick game at the championship table's own target.
    const int carla = player("Carla");
    // Asking for the same target leaves the championship as the only thing that keeps Carla away
    // from a table with a free seat.
    const Vars quick = entry("entra1v1", {{"PLAYERID", std::to_string(carla)},
                                          {"ppic", "p"},
                                          {"pname", "n"},
                                          {"purl", "u"},
                                          {"gname", "1"},
                                          {"ws", std::to_string(game(g).target)}});
    EXPECT_EQ(quick.at("0"), "0"); // no table waits for her
    EXPECT_EQ(game(g).seatOf(carla), 0);
    EXPECT_EQ(game(g).filledSeats(), 1);
    // The quick request did not open a table of its own either.
    EXPECT_EQ(core.state().games.size(), 1u);
    expectNoViolations();
}

TEST_F(StandinChampionship, CountsFinishedGamesAndSettlesAtTheEnd) {
    championship();
    const Vars entered = enter(anna);
    EXPECT_EQ(entered.at("0"), "n");
    EXPECT_EQ(entered.at("POINTS"), "0");
    EXPECT_EQ(entered.at("NUMG"), "1");
    EXPECT_EQ(entered.at("TERMINATO"), "0");
    // Puts Bruno's entry a little after Anna's, so the two entry times differ.
    advance(60000);
    enter(bruno);
    now = at(14, 21, 5);
    const int first = pair();
    win(first, bruno, anna);
    const int second = pair();
    win(second, anna, bruno, "1");

    // A win is twice the factor, a draw the factor each.
    auto rows = partial(anna);
    ASSERT_EQ(rows.size(), 2u);
    // Anna lost the first game and drew the second: 0 + 2 = 2. Bruno won and drew: 2 * 2 + 2 = 6.
    // The place stays 0 while the week is running.
    EXPECT_EQ(rows["Anna Rossi"], std::to_string(anna) + ";2;0");
    EXPECT_EQ(rows["Bruno Rossi"], std::to_string(bruno) + ";6;0");
    const Vars refresh =
        call("sp", "refreshUserInfoCamp", {{"PLAYERID", std::to_string(bruno)}, {"CAMPID", "77"}});
    EXPECT_EQ(refresh.count("0"), 0u);
    EXPECT_EQ(refresh.at("NUM_GAMES"), "2");
    EXPECT_EQ(refresh.at("POINTS"), "6");
    // The answer runs against the name: "1" while the championship is still on, "0" once it is
    // over.
    EXPECT_EQ(call("sp", "getCampTerminato", {{"CAMPID", "77"}}).at("0"), "1");
    EXPECT_EQ(call("sp", "getladderCampionatoFinale",
                   {{"PLAYERID", std::to_string(anna)}, {"miapos", "1"}})
                  .count("-1"),
              1u);
    EXPECT_EQ(call("sp", "getMyHistory", {{"PLAYERID", std::to_string(anna)}}).at("-1"), "norow");

    // Friday at the end of the last window the week is over.
    now = at(17, 22, 0);
    EXPECT_EQ(call("sp", "getCampTerminato", {{"CAMPID", "77"}}).at("0"), "0");
    const Vars menu = call("sp", "getCampCurr", {{"PLAYERID", std::to_string(anna)}});
    EXPECT_EQ(menu.at("STATUS"), "3");
    EXPECT_EQ(menu.at("terminato"), "1");
    const Vars finale = call("sp", "getladderCampionatoFinale",
                             {{"PLAYERID", std::to_string(anna)}, {"miapos", "0"}});
    ASSERT_EQ(finale.size(), 2u);
    std::set<std::string> righe;
    // The keys of the reply are ignored and only the rows compared, so the test does not depend on
    // how they are numbered.
    for (const auto& [k, v] : finale)
        righe.insert(v);
    EXPECT_TRUE(righe.count("Bruno Rossi;" + std::to_string(bruno) + ";6;1"));
    EXPECT_TRUE(righe.count("Anna Rossi;" + std::to_string(anna) + ";2;2"));
    const Vars storia = call("sp", "getMyHistory", {{"PLAYERID", std::to_string(anna)}});
    ASSERT_EQ(storia.size(), 1u);
    // The fields after the start date are points and place, which happen to be 2 and 2 for Anna.
    EXPECT_EQ(storia.begin()->second, core.state().championship->startDate + ";2;2");
    // Entering after the end opens the detail as finished, and no one new joins.
    const int carla = player("Carla");
    const Vars tardi = call(
        "sp", "entraCamp", {{"PLAYERID", std::to_string(carla)}, {"CAMPID", "77"}, {"pname", "x"}});
    EXPECT_EQ(tardi.at("TERMINATO"), "1");
    // NUMG counts the players entered. It would be 3 had Carla been added, just as it was 1 when
    // Anna entered alone.
    EXPECT_EQ(tardi.at("NUMG"), "2");
    EXPECT_EQ(enter(anna).at("TERMINATO"), "1");
    EXPECT_EQ(partial(anna).size(), 2u);
    expectNoViolations();
}

// Nobody plays, so all three finish on 0 points and only the time of entry can separate them.
// Carla's account is made last but she enters first, so ranking by player id would put her third
// and fail here.
TEST_F(StandinChampionship, EqualPointsRankByEntry) {
    championship();
    const int carla = player("Carla");
    enter(carla);
    advance(1000);
    enter(anna);
    advance(1000);
    enter(bruno);
    now = at(17, 22, 30);
    call("sp", "getCampCurr", {{"PLAYERID", std::to_string(anna)}});
    const Vars finale = call("sp", "getladderCampionatoFinale",
                             {{"PLAYERID", std::to_string(anna)}, {"miapos", "1"}});
    std::map<std::string, std::string> byPlace;
    for (const auto& [k, v] : finale)
        byPlace[v.substr(v.rfind(';') + 1)] = v.substr(0, v.find(';'));
    EXPECT_EQ(byPlace["1"], "Carla Rossi");
    EXPECT_EQ(byPlace["2"], "Anna Rossi");
    EXPECT_EQ(byPlace["3"], "Bruno Rossi");
    expectNoViolations();
}
