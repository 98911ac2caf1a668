// The stand-in's leaderboards: points moved by finished games, the period
// boards on its clock, the view around a player, the friends' boards and
// the ratings received.

#include "Ladder.h"
#include "unit/standin/game_fixture.h"

using namespace gametest;

namespace {

// Tests set up players with account() and points(), then read boards back with board() and
// column(), so they check the text a client would receive. Only the finished-game test looks at
// the stored points directly.
class StandinLadder : public GameCore {
protected:
    int account(const std::string& first) {
        const int id = player(first);
        // The e-mail is what makes a player an account: one created by player() alone is left off
        // the boards.
        core.state().player(id)->email = first + "@marvino.test";
        return id;
    }
    // agoMs counts back from the fixture's clock, so a test that needs fixed dates must set the
    // clock first.
    void points(int id, int n, std::int64_t agoMs = 0) {
        control("ladder_points", {{"player", std::to_string(id)},
                                  {"points", std::to_string(n)},
                                  {"ago", std::to_string(agoMs)}});
    }
    // The rows of a board, "0", "1", ... split on ";".
    std::vector<std::vector<std::string>> board(const std::string& query, int asking,
                                                const Pairs& more = {}) {
        Pairs vars{{"pid", std::to_string(asking)}};
        vars.insert(vars.end(), more.begin(), more.end());
        const Vars reply = call("q", query, vars);
        std::vector<std::vector<std::string>> rows;
        // Reading stops at the first missing number. The size check after the loop catches the
        // rest: keys 0, 1 and 3 give two rows against a reply of three.
        for (std::size_t i = 0; reply.count(std::to_string(i)); ++i) {
            std::vector<std::string> fields;
            std::string f;
            std::istringstream in(reply.at(std::to_string(i)));
            // getline yields no last field when the text ends in ";", so "a;b;" counts as two
            // fields.
            while (std::getline(in, f, ';'))
                fields.push_back(f);
            rows.push_back(fields);
        }
        EXPECT_EQ(rows.size(), reply.size()) << "only numbered rows";
        return rows;
    }
    // Joins one field of all rows with spaces, in board order. A row too short for k throws from
    // at() and fails the test.
    static std::string column(const std::vector<std::vector<std::string>>& rows, int k) {
        std::string out;
        for (const auto& r : rows)
            out += (out.empty() ? "" : " ") + r.at(static_cast<std::size_t>(k));
        return out;
    }
};

TEST_F(StandinLadder, AFinishedGameMovesPointsByTargetSeatsGloveAndChampionship) {
    struct Case {
        const char* what;
        int seats, target, stake;
        std::optional<int> championship; // with points factor 3 for id 7
        int winner, loser;
    };
    // The base is 2, 3 or 4 points for targets 1, 51 and 101. The glove stake of 4 doubles both
    // sides, 3 to 6. With four seats the winner takes 3 x 4 = 12 while each loser gives 4. The
    // championship factor touches the win alone: 3 x 3 = 9 against -3.
    const Case cases[] = {
        {"quick game to 1", 2, 1, 2, {}, 2, -2},
        {"to 51", 2, 51, 2, {}, 3, -3},
        {"to 101", 2, 101, 2, {}, 4, -4},
        {"glove table doubles", 2, 51, 4, {}, 6, -6},
        {"four seats: three times the win", 4, 101, 2, {}, 12, -4},
        {"championship: the factor on the win", 2, 51, 2, 7, 9, -3},
        {"another championship: no factor", 2, 51, 2, 8, 3, -3},
    };
    core.state().championship = Championship{};
    // Only games of championship 7 match this record, which is why the case with id 8 keeps the
    // plain 3 points.
    core.state().championship->id = 7;
    core.state().championship->pointsFactor = 3;
    for (const Case& c : cases) {
        Game g;
        g.seats = c.seats;
        g.target = c.target;
        g.stake = c.stake;
        g.championshipId = c.championship;
        g.status = GameStatus::Over;
        // Seats are numbered from 1 here, so seat 2 is g.seat[1], the one checked as the winner
        // below.
        g.winnerSeat = 2;
        for (int s = 0; s < c.seats; ++s) {
            Seat seat;
            // New players for every case, so each starts from 1000 and no result carries over into
            // the next.
            seat.playerId = account("P" + std::to_string(s));
            g.seat.push_back(seat);
        }
        ladderGameOver(core, g);
        EXPECT_EQ(core.state().player(g.seat[1].playerId)->points, 1000 + c.winner) << c.what;
        // All the indexes except the winner's; the check inside skips 2 and 3 at a table for two.
        for (int s : {0, 2, 3}) {
            if (s < c.seats) {
                EXPECT_EQ(core.state().player(g.seat[s].playerId)->points, 1000 + c.loser)
                    << c.what;
            }
        }
    }
}

// The same result is sent twice with the same game id. Counting both would double the week's 3 and
// -3, and the PFACT of 2 in the request does not change them either.
TEST_F(StandinLadder, AChampionshipResultIsCountedOnceIntoTheWeek) {
    const int anna = account("Anna"), bruno = account("Bruno");
    const int g = table(2, {anna, bruno}, {{"championship", "7"}});
    const Pairs win{{"GAMEID", std::to_string(g)},
                    {"CAMPID", "7"},
                    {"PFACT", "2"},
                    {"PWIN", std::to_string(anna)},
                    {"PLOSE", std::to_string(bruno)},
                    {"PAREGGIO", "0"}};
    call("sp", "GAMEOVERCAMP", win);
    call("sp", "GAMEOVERCAMP", win); // a repeat after a transport failure
    expectNoViolations();
    const auto week = board("GetLadderW", anna);
    EXPECT_EQ(column(week, 0), "Anna Rossi Bruno Rossi");
    EXPECT_EQ(column(week, 4), "3 -3"); // no championship record: factor 1
    EXPECT_EQ(column(week, 5), "1 2");
}

TEST_F(StandinLadder, PeriodsFollowTheClockAndPositionsAreComputed) {
    // Wednesday 15 May 2024, noon.
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 mean May 2024. The -1 below lets
    // mktime work out daylight saving for the local zone.
    when.tm_year = 124;
    when.tm_mon = 4;
    when.tm_mday = 15;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    // Set before any points are given, because their ages are taken from this clock.
    now = std::chrono::system_clock::from_time_t(std::mktime(&when));
    const int anna = account("Anna"), bruno = account("Bruno"), carla = account("Carla");
    player("Ospite"); // no account: on no board
    const std::int64_t day = 86400000;
    points(anna, 5);            // this week
    points(bruno, 7, 3 * day);  // Sunday: this month, not this week
    points(carla, 7, 20 * day); // April: this year only
    points(anna, 2, 400 * day); // last year

    EXPECT_EQ(column(board("GetLadderW", anna), 0), "Anna Rossi Bruno Rossi Carla Rossi");
    EXPECT_EQ(column(board("GetLadderW", anna), 4), "5 0 0");
    EXPECT_EQ(column(board("GetLadderW", anna), 5), "1 2 2"); // equal points, one place
    // Bruno's Sunday points count for the month, so he passes Anna, 7 to 5; Carla's from April do
    // not.
    EXPECT_EQ(column(board("GetLadderM", anna), 4), "7 5 0");
    EXPECT_EQ(column(board("GetLadderY", anna), 4), "7 7 5");
    // Bruno and Carla share place 1 with 7 points, and the next place is 3, not 2.
    EXPECT_EQ(column(board("GetLadderY", anna), 5), "1 1 3");
    // Seven fields: name, picture, profile, id, points, place, whole points.
    const auto row = board("GetLadderY", anna).at(2);
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[1], "http://127.0.0.1/pic/Anna.png");
    EXPECT_EQ(row[3], std::to_string(anna));
    // Anna's whole points are 1000 + 5 + 2: last year's 2 count here though the year's board shows
    // only 5.
    EXPECT_EQ(row[6], "1007");

    // A week later the week is empty again.
    advance(7 * day);
    // Accounts without points in the period stay on the board with 0 instead of dropping out.
    EXPECT_EQ(column(board("GetLadderW", anna), 4), "0 0 0");
    expectNoViolations();
}

TEST_F(StandinLadder, TopTwentyAndTheRowsAroundThePlayer) {
    std::vector<int> ids;
    for (int i = 0; i < 30; ++i) {
        ids.push_back(account("G" + std::to_string(i)));
        // Falling points make the place of G(i) equal to i + 1, which the expected places below
        // rely on.
        points(ids.back(), 100 - i); // G0 first ... G29 last
    }
    // The player asking is 26th, outside the top twenty, and the board still runs from 1 to 20.
    const auto top = board("GetLadderY", ids[25]);
    ASSERT_EQ(top.size(), 20u);
    EXPECT_EQ(top.front()[5], "1");
    EXPECT_EQ(top.back()[5], "20");
    // Ten above and nine below, kept within the board at its ends.
    const auto middle = board("GetLadderYMypos", ids[14]);
    ASSERT_EQ(middle.size(), 20u);
    // G14 is 15th, so the view runs from 15 - 10 = 5 to 15 + 9 = 24.
    EXPECT_EQ(middle.front()[5], "5");
    EXPECT_EQ(middle.back()[5], "24");
    // G28 is 29th and would start at 19, but the board ends at 30, so the twenty rows move up to
    // 11-30. G2, third, starts at 1 for the same reason.
    EXPECT_EQ(board("GetLadderYMypos", ids[28]).front()[5], "11");
    EXPECT_EQ(board("GetLadderYMypos", ids[2]).front()[5], "1");
    // Checked before the unknown player below, whose request is meant to record a violation.
    expectNoViolations();
    board("GetLadderY", 999); // a player the server never gave out
    EXPECT_TRUE(mentions(takeViolations(), "names no known player"));
}

TEST_F(StandinLadder, FriendsBoardsWithRatingsAndTheVotesReceived) {
    const int anna = account("Anna"), bruno = account("Bruno"), carla = account("Carla");
    account("Dario"); // not a friend
    points(bruno, 4);
    control("vote",
            {{"player", std::to_string(anna)}, {"voter", std::to_string(bruno)}, {"vote", "4"}});
    control("vote",
            {{"player", std::to_string(anna)}, {"voter", std::to_string(carla)}, {"vote", "3"}});
    // A non-number, an empty entry and an unknown id are mixed in; they add no row and no
    // violation.
    const std::string friends = std::to_string(bruno) + ",x,,424242," + std::to_string(carla);
    const auto rows = board("FGetLadderY", anna, {{"friendlist", friends.c_str()}});
    EXPECT_EQ(column(rows, 0), "Bruno Rossi Anna Rossi Carla Rossi");
    // Friends' rows have eight fields, one more than the general board, with the rating at index
    // 6. Anna is listed although she is not in her own friend list, and her votes of 4 and 3
    // average 3.5.
    ASSERT_EQ(rows.at(1).size(), 8u);
    EXPECT_EQ(column(rows, 6), "0 3.5 0");

    const Vars votes = call("q", "getVotiRicevuti", {{"FBID", std::to_string(anna)}});
    ASSERT_EQ(votes.size(), 2u);
    EXPECT_EQ(votes.at("0"), "Bruno Rossi;http://127.0.0.1/pic/Bruno.png;"
                             "http://127.0.0.1/profile/Bruno;4");
    expectNoViolations();
    control("vote", {{"player", std::to_string(anna)}, {"voter", "1"}, {"vote", "3"}}, 400);
    // Bruno's vote of 4 was accepted above, so it is the value 6 that is refused with status 400.
    control("vote",
            {{"player", std::to_string(anna)}, {"voter", std::to_string(bruno)}, {"vote", "6"}},
            400);
}

TEST_F(StandinLadder, ASemicolonInANameCannotShiftTheFields) {
    const int anna = account("Anna;Maria");
    const auto rows = board("GetLadderW", anna);
    ASSERT_EQ(rows.size(), 1u);
    // A ";" kept in the name would split this row into eight fields and move each later one along;
    // it comes back as a comma instead.
    EXPECT_EQ(rows[0].size(), 7u);
    EXPECT_EQ(rows[0][0], "Anna,Maria Rossi");
}

} // namespace
