// The stand-in's weekly championship over HTTP, as a real server keeps it:
// a draw counted by the championship's own rule in both rankings, a settled
// week frozen against late results, the next week opened on the stand-in's
// clock, the championship's games limit, strict control input, and the
// entries in the state dump.

#include "support/StandinSuite.h"

#include "Wire.h"
#include "unit/champ/gioca_campionato.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

#include <map>
#include <string>

namespace {

using Vars = std::map<std::string, std::string>;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The stand-in's clock at this time of the coming week (1 Monday), or of a
// later one.
qint64 offsetTo(int weekday, int hour, int minute, int weeks = 1) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate monday = now.date().addDays(7 * weeks - (now.date().dayOfWeek() - 1));
    return now.msecsTo(QDateTime(monday.addDays(weekday - 1), QTime(hour, minute), Qt::LocalTime));
}

QString mondayOf(int weeks) {
    const QDate today = QDateTime::currentDateTime().date();
    return today.addDays(7 * weeks - (today.dayOfWeek() - 1)).toString("yyyy-MM-dd 00:00:00");
}

class StandinWeek : public StandinSuite {
protected:
    void SetUp() override {
        StandinSuite::SetUp();
        standin().setClockOffset(offsetTo(2, 18, 20)); // Tuesday, in the first window
        standin().setChampionship("1", {{"id", "77"},
                                        {"hour1", "18"},
                                        {"hour2", "21"},
                                        {"max", "20"},
                                        {"maxplayer", "5"},
                                        {"factor", "2"}});
        anna = standin().createAccount("anna@marvino.test", "Segreta-1",
                                       {{"first", "Anna"}, {"last", "Bianchi"}});
        bruno = standin().createAccount("bruno@marvino.test", "Segreta-1",
                                        {{"first", "Bruno"}, {"last", "Verdi"}});
    }

    Vars call(const std::string& name, const Fields& own) {
        standin::Pairs vars{{"REQUEST", "dl"}, {"dlRequest", "sp"}, {"storeprocedure", name}};
        vars.insert(vars.end(), own.begin(), own.end());
        httplib::Client client("127.0.0.1", standin().port());
        const auto reply = client.Post("/marvino/", standin::encodeForm(vars),
                                       "application/x-www-form-urlencoded");
        Vars out;
        EXPECT_TRUE(reply) << name;
        if (reply)
            for (auto& [k, v] : standin::decodeForm(reply->body).pairs)
                out[k] = v;
        return out;
    }
    Vars query(const std::string& name, const Fields& own) {
        standin::Pairs vars{{"REQUEST", "dl"}, {"dlRequest", "q"}, {"query", name}};
        vars.insert(vars.end(), own.begin(), own.end());
        httplib::Client client("127.0.0.1", standin().port());
        const auto reply = client.Post("/marvino/", standin::encodeForm(vars),
                                       "application/x-www-form-urlencoded");
        Vars out;
        if (reply)
            for (auto& [k, v] : standin::decodeForm(reply->body).pairs)
                out[k] = v;
        return out;
    }

    void enter(int who, int camp = 77) {
        EXPECT_EQ(call("entraCamp", {{"PLAYERID", std::to_string(who)},
                                     {"CAMPID", std::to_string(camp)},
                                     {"pname", "x"}})
                      .at("0"),
                  "n");
    }
    Vars play(int who) {
        CampionatoInviato c;
        c.gamesMax = gamesMax;
        const standin::Pairs vars = giocaCampionato(who, c);
        return call("entra1v1campionato", Fields(vars.begin(), vars.end()));
    }
    // Both players at one new championship table, playing; its id.
    std::string pair() {
        const Vars first = play(anna);
        const Vars second = play(bruno);
        EXPECT_EQ(second.at("0"), "1");
        EXPECT_EQ(second.at("1"), first.at("GAMEID"));
        return first.at("GAMEID");
    }
    Vars result(const std::string& game, int winner, int loser, bool draw = false) {
        return call("GAMEOVERCAMP", {{"GAMEID", game},
                                     {"CAMPID", "77"},
                                     {"PFACT", "2"},
                                     {"PWIN", std::to_string(winner)},
                                     {"PLOSE", std::to_string(loser)},
                                     {"PAREGGIO", draw ? "1" : "0"}});
    }
    // "name;id;points;place" rows of the final classification, best first.
    std::vector<std::string> finalRows() {
        std::map<std::string, std::string> byPlace;
        for (const auto& [k, v] : call("getladderCampionatoFinale",
                                       {{"PLAYERID", std::to_string(anna)}, {"miapos", "0"}}))
            byPlace[v.substr(v.rfind(';') + 1)] = v;
        std::vector<std::string> rows;
        for (const auto& [place, row] : byPlace)
            rows.push_back(row);
        return rows;
    }
    // The week's board points by player id.
    std::map<int, int> weekPoints() {
        std::map<int, int> out;
        for (const auto& [k, v] : query("GetLadderW", {{"pid", std::to_string(anna)}})) {
            QStringList fields = QString::fromStdString(v).split(';');
            out[fields[3].toInt()] = fields[4].toInt();
        }
        return out;
    }
    // A control command's status and error text (the wrapper fails on errors).
    std::pair<int, QString> refusedControl(const std::string& command, const Fields& args) {
        httplib::Client client("127.0.0.1", standin().port());
        const auto reply =
            client.Post(("/control/" + command).c_str(),
                        standin::encodeForm(standin::Pairs(args.begin(), args.end())),
                        "application/x-www-form-urlencoded");
        if (!reply)
            return {0, {}};
        return {reply->status, QJsonDocument::fromJson(QByteArray::fromStdString(reply->body))
                                   .object()
                                   .value("error")
                                   .toString()};
    }

    int anna = 0;
    int bruno = 0;
    std::string gamesMax = "20";
};

TEST_F(StandinWeek, ADrawIsHalfAWinToEachInBothRankings) {
    enter(anna);
    enter(bruno);
    EXPECT_EQ(result(pair(), anna, bruno, true).at("0"), "OK");
    // The championship: the factor to each. The week's board: half the win
    // (4 points of a game to 101, times the factor 2) to each, no loss.
    const Vars partial = call("getladderCampionatoParziale", {{"PLAYERID", std::to_string(anna)}});
    ASSERT_EQ(partial.size(), 2u);
    for (const auto& [k, row] : partial)
        EXPECT_EQ(QString::fromStdString(row).split(';')[2], "2") << row;
    const std::map<int, int> week = weekPoints();
    EXPECT_EQ(week.at(anna), 4);
    EXPECT_EQ(week.at(bruno), 4);
}

TEST_F(StandinWeek, ASettledWeekIsFrozenAndALateResultIsRefused) {
    enter(anna);
    enter(bruno);
    EXPECT_EQ(result(pair(), anna, bruno).at("0"), "OK");
    const std::string late = pair();

    standin().setClockOffset(offsetTo(5, 22, 30)); // Friday, after the last window
    EXPECT_EQ(call("getCampCurr", {{"PLAYERID", std::to_string(anna)}}).at("STATUS"), "3");
    const std::vector<std::string> settled = finalRows();
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(settled[0], "Anna Bianchi;" + std::to_string(anna) + ";4;1");
    const std::map<int, int> weekBefore = weekPoints();

    // A second win for Bruno would put him level and reorder nothing less:
    // it comes too late and counts for nothing.
    EXPECT_EQ(result(late, bruno, anna).at("0"), "NOK");
    EXPECT_EQ(finalRows(), settled);
    EXPECT_EQ(weekPoints(), weekBefore);
    EXPECT_EQ(standin().game(std::stoi(late)).value("status").toString(), "over");

    // The state dump keeps the entries, the fixed rows and the late result.
    const QJsonArray books = standin().state().value("championships").toArray();
    ASSERT_EQ(books.size(), 1);
    const QJsonObject book = books[0].toObject();
    EXPECT_EQ(book.value("id").toInteger(), 77);
    EXPECT_TRUE(book.value("settled").toBool());
    EXPECT_EQ(book.value("entries").toArray().size(), 2);
    EXPECT_EQ(book.value("final").toArray().size(), 2);
    const QJsonArray lateResults = book.value("lateResults").toArray();
    ASSERT_EQ(lateResults.size(), 1);
    EXPECT_EQ(lateResults[0].toObject().value("gameId").toInteger(), std::stoi(late));
    EXPECT_EQ(lateResults[0].toObject().value("winner").toString().toInt(), bruno);
}

TEST_F(StandinWeek, TheNextWeekOpensOnTheClock) {
    enter(anna);
    standin().setClockOffset(offsetTo(5, 22, 30));
    EXPECT_EQ(call("getCampCurr", {{"PLAYERID", std::to_string(anna)}}).at("terminato"), "1");

    // Saturday and Sunday the settled week is still the one shown.
    standin().setClockOffset(offsetTo(7, 20, 0));
    EXPECT_EQ(call("getCampCurr", {{"PLAYERID", std::to_string(anna)}}).at("ID"), "77");

    standin().setClockOffset(offsetTo(1, 9, 0, 2)); // the Monday after
    const Vars next = call("getCampCurr", {{"PLAYERID", std::to_string(anna)}});
    EXPECT_EQ(next.at("ID"), "78");
    EXPECT_EQ(next.at("STATUS"), "1");
    EXPECT_EQ(next.at("terminato"), "0");
    EXPECT_EQ(next.at("START_DATE"), mondayOf(2).toStdString());
    EXPECT_EQ(next.at("START_HOUR2"), "21");
    EXPECT_EQ(next.at("POINTS_FACTOR"), "2");
    enter(bruno, 78);
    EXPECT_EQ(call("getCampTerminato", {{"CAMPID", "78"}}).at("0"), "1");
    // The settled week stays for the history.
    const Vars history = call("getMyHistory", {{"PLAYERID", std::to_string(anna)}});
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.begin()->second.rfind(mondayOf(1).toStdString(), 0), 0u);
}

TEST_F(StandinWeek, TheChampionshipsGamesLimitIsEnforced) {
    standin().setChampionship("1", {{"id", "77"},
                                    {"hour1", "18"},
                                    {"hour2", "21"},
                                    {"max", "1"},
                                    {"maxplayer", "5"},
                                    {"factor", "2"}});
    gamesMax = "1";
    const int carla = standin().createAccount("carla@marvino.test", "Segreta-1");
    enter(anna);
    enter(bruno);
    enter(carla);
    pair();
    // The one game the championship allows is taken: no new table.
    EXPECT_EQ(play(carla).at("0"), "98");
    EXPECT_EQ(standin().games().size(), 1);
}

TEST_F(StandinWeek, TheControlRefusesUnreadableDatesAndDays) {
    const struct {
        const char* variable;
        const char* value;
    } refused[] = {
        {"end", "tomorrow"},
        {"end", "2030-13-01 00:00:00"},
        {"end", "2030-02-30 10:00:00"},
        {"start", "2030-01-01 10:00"},
        {"start", "2030-01-01 10:00:00 "},
        {"days", "1:8"},
        {"days", "1,2"},
        {"days", ""},
        {"days", "1::2"},
        {"days", "1:1"},
        {"days", "1:"},
    };
    for (const auto& r : refused) {
        const auto [status, error] =
            refusedControl("championship", {{"status", "1"}, {"id", "90"}, {r.variable, r.value}});
        EXPECT_EQ(status, 400) << r.variable << "=" << r.value;
        EXPECT_TRUE(error.startsWith(QString(r.variable) + ' ')) << r.variable << "=" << r.value;
    }
    const auto [status, error] = refusedControl(
        "championship",
        {{"status", "1"}, {"start", "2030-01-08 00:00:00"}, {"end", "2030-01-01 00:00:00"}});
    EXPECT_EQ(status, 400);
    EXPECT_TRUE(error.startsWith("end ")) << error.toStdString();
    // Nothing took effect: the phones still get the championship set before.
    const Vars current = call("getCampCurr", {{"PLAYERID", std::to_string(anna)}});
    EXPECT_EQ(current.at("ID"), "77");
    EXPECT_EQ(current.at("DAYS"), "1:2:3:4:5");
}

} // namespace
