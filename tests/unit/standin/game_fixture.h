/*
 * Builds tables and phone calls for a Core that runs inside the test, and decodes its form-encoded
 * replies into maps that tests compare key by key. Tables come from control commands, while moves,
 * polls and keep-alives go through call(), which encodes them and has them parsed again. Time is
 * the member now, which the core reads through its clock source and which advance() moves.
 * Problems the core records pile up until takeViolations() hands them over and clears them, so
 * expected ones must be taken before expectNoViolations() is asked.
 */
#pragma once

// A stand-in core on a clock the test moves by hand, with tables made
// through the control surface and calls made the way the phones make them.

#include "Cards.h"
#include "Core.h"
#include "Wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gametest {

using namespace standin;
using Vars = std::map<std::string, std::string>;
using Cards = std::vector<std::string>;

// An order string whose first cards are the given ones in this order,
// followed by the rest of the deck in its fixed order.
inline std::string deckStarting(const Cards& first) {
    std::string order;
    // The set only filters the rest of the deck. The given cards are appended unchecked, so one
    // named twice would stay twice and give 109 cards instead of 108.
    std::set<std::string> used(first.begin(), first.end());
    for (const std::string& c : first)
        order += c;
    for (const std::string& c : allCardNames())
        if (!used.count(c))
            order += c;
    return order;
}

// Thirteen cards of one suit and pack, ace to king: a hand that is all runs.
inline Cards suitHand(char suit, char pack) {
    Cards cards;
    // The number is padded to two digits, so suit c and pack 1 run from "c011" to "c131".
    for (int n = 1; n <= 13; ++n)
        cards.push_back(std::string(1, suit) + char('0' + n / 10) + char('0' + n % 10) + pack);
    return cards;
}

inline std::string meldText(const Cards& cards, int slot = 0) {
    // Card names follow the comma with no separator, four characters each. The slot is the leading
    // number, so a hand's second meld passes 1.
    std::string text = std::to_string(slot) + "%1%0#null#null,";
    for (const std::string& c : cards)
        text += c;
    return text;
}

class GameCore : public ::testing::Test {
protected:
    explicit GameCore(bool withRobots = false) : robots(withRobots), core(options()) {}

    Core::Options options() {
        Core::Options o;
        // The lambda reads now through this rather than holding a copy of the time, so an
        // advance() shows in the core's next clock reading.
        o.clockSource = [this] { return now; };
        o.robots = robots;
        return o;
    }

    void advance(std::int64_t ms) { now += std::chrono::milliseconds(ms); }

    int player(const std::string& first, const std::string& last = "Rossi") {
        Player p;
        p.firstName = first;
        p.lastName = last;
        // Both links are built from the first name, so a test can predict them in the replies.
        p.picture = "http://127.0.0.1/pic/" + first + ".png";
        p.profile = "http://127.0.0.1/profile/" + first;
        return core.state().addPlayer(p).id;
    }

    QJsonObject control(const std::string& command, const Pairs& vars, int status = 200) {
        const ControlResult result = core.runControl(command, Call::plain(vars));
        // A wrong status is reported with the reply body, but the test goes on. A body that is no
        // JSON object comes back as an empty object.
        EXPECT_EQ(result.status, status) << command << ": " << result.json;
        return QJsonDocument::fromJson(QByteArray::fromStdString(result.json)).object();
    }

    // A table with these players seated in order; full tables are dealt at once.
    int table(int seats, const std::vector<int>& players, const Pairs& more = {}) {
        // Ids 5 and 6 give "5,6". Fewer ids than seats leave the table waiting, with no hand
        // dealt.
        std::string list;
        for (int id : players)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        Pairs vars{{"seats", std::to_string(seats)}, {"players", list}};
        vars.insert(vars.end(), more.begin(), more.end());
        return control("game_new", vars).value("id").toInt();
    }

    // The game must exist, because the pointer is dereferenced unchecked. Tests that expect a
    // table to be gone ask core.state().game() for null instead.
    Game& game(int id) { return *core.state().game(id); }

    Vars call(const char* dlRequest, const std::string& name, const Pairs& own) {
        // The kind of request decides which variable carries the name: "q" and "ql" send it as
        // "query", the others, such as "sp" and "spl", as "storeprocedure".
        const bool query = std::string(dlRequest) == "q" || std::string(dlRequest) == "ql";
        Pairs vars{{"REQUEST", "dl"},
                   {"dlRequest", dlRequest},
                   {query ? "query" : "storeprocedure", name}};
        vars.insert(vars.end(), own.begin(), own.end());
        return decode(core.handle(Call::parse(Endpoint::Main, encodeForm(vars))));
    }

    Vars entry(const std::string& name, const Pairs& own) {
        // The entry endpoint gets neither "REQUEST" nor "dlRequest", only the procedure name and
        // its own variables.
        Pairs vars{{"storeprocedure", name}};
        vars.insert(vars.end(), own.begin(), own.end());
        return decode(core.handle(Call::parse(Endpoint::Entry, encodeForm(vars))));
    }

    static Vars decode(const std::string& body) {
        // The order of the reply's pairs is lost, and of two pairs with the same name the later
        // value stays.
        Vars out;
        for (auto& [name, value] : decodeForm(body).pairs)
            out[name] = value;
        return out;
    }

    std::string type(int id) { return game(id).seats == 4 ? "2" : "1"; }
    std::string pid(int id, int seat) {
        // Seats count from 1 in calls and replies but from 0 in the seat vector.
        return std::to_string(game(id).seat[static_cast<std::size_t>(seat - 1)].playerId);
    }

    // Hand 1 is asked for without "matchidx", since sending it for that hand is recorded as a
    // violation.
    Vars tableInfo(int id, int hand = 1) {
        Pairs vars{{"GAMEID", std::to_string(id)}, {"GAMETYPE", type(id)}};
        if (hand > 1)
            vars.emplace_back("matchidx", std::to_string(hand));
        return call("q", "getGRInfo", vars);
    }

    // A move as the phone of `seat` posts it, numbered after the stored ones
    // unless `index` says otherwise.
    Vars insert(int id, int seat, int moveType, const std::string& move, int mano, int index = 0,
                int hand = 0) {
        Game& g = game(id);
        const int h = hand ? hand : g.currentHand;
        // Move indexes start at 1, so after two stored moves the next is 3. The count is of the
        // current hand even when another hand is named, and 0 stands for "not given" in both
        // arguments.
        const int i = index ? index : static_cast<int>(g.hands[g.currentHand].moves.size()) + 1;
        return call("spl", "INSERTMOVEGAME",
                    {{"GAMEID", std::to_string(id)},
                     {"GAMETYPE", type(id)},
                     {"PLAYERID", pid(id, seat)},
                     {"PLAYERTYPE", std::to_string(seat)},
                     {"MOVE", move},
                     {"MOVETYPE", std::to_string(moveType)},
                     {"MANO", std::to_string(mano)},
                     {"MOVEIDX", std::to_string(i)},
                     {"MATCHIDX", std::to_string(h)},
                     {"DBURL", g.dbUrl}});
    }

    // The argument known is the number of moves the phone already has: with 2, the reply carries
    // move 3, or the key "-2" if it is not stored yet.
    Vars poll(int id, int known, int hand = 0) {
        Game& g = game(id);
        return call("ql", "getplayermove",
                    {{"GAMEID", std::to_string(id)},
                     {"GAMETYPE", type(id)},
                     {"MATCHIDX", std::to_string(hand ? hand : g.currentHand)},
                     {"MOVEIDX", std::to_string(known)},
                     {"MOVETYPE", "1"},
                     {"maxmosse", std::to_string(known + 1)},
                     {"DBURL", g.dbUrl}});
    }

    Vars keepAlive(int id, int seat, bool sync = false) {
        Pairs vars{{"GAMEID", std::to_string(id)},
                   {"GAMETYPE", type(id)},
                   {"PLAYERID", pid(id, seat)},
                   {"PLAYERPOS", std::to_string(seat)}};
        // Without this variable the reply has no seating keys, even if the seating changed.
        if (sync)
            vars.emplace_back("SYNCUSER", "1");
        return call("sp", "KEEPALIVE", vars);
    }

    // One plain turn: a covered draw and a discard of the given card.
    void turn(int id, int seat, int mano, const std::string& discard) {
        // Draw and discard share one turn counter but take two move indexes. A reply without "-1"
        // reads as an empty string here and fails the check instead of throwing.
        EXPECT_EQ(insert(id, seat, 1, "1", mano)["-1"], "0");
        EXPECT_EQ(insert(id, seat, 99, discard, mano)["-1"], "0");
    }

    Vars report(int id, int hand, int dealer, const std::vector<int>& totals) {
        Pairs vars{{"GAMEID", std::to_string(id)},
                   {"GAMETYPE", type(id)},
                   {"MATCHIDX", std::to_string(hand)},
                   {"DEALER", std::to_string(dealer)},
                   {"NUMPLAYERS", std::to_string(game(id).seats)}};
        // All eight scores are sent, with 0 beyond the given totals: {0, 100} fills "SCORE1" and
        // "SCORE2" and leaves the other six at 0.
        for (int k = 1; k <= 8; ++k)
            vars.emplace_back(
                "SCORE" + std::to_string(k),
                std::to_string(k <= static_cast<int>(totals.size()) ? totals[k - 1] : 0));
        return call("sp", "UPDATEGAMEMATCH", vars);
    }

    // The problems recorded since the last look, and forgets them.
    std::vector<std::string> takeViolations() {
        std::vector<std::string> out;
        // The texts are copied out before the core's list is cleared.
        for (const Violation& v : core.violations())
            out.push_back(v.problem);
        core.clearViolations();
        return out;
    }

    // Nothing is cleared here, so a problem left over from an earlier step fails this check too.
    void expectNoViolations() { EXPECT_TRUE(core.violations().empty()) << core.violationsJson(); }

    // One problem containing the text is enough; an empty list gives false.
    static bool mentions(const std::vector<std::string>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }

    // The order of these members matters. The constructor argument of core comes from options(),
    // which reads robots, and the core's clock reads now, so both must be initialised before core.
    bool robots = false;
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::from_time_t(1717000000); // a fixed afternoon
    Core core;
};

} // namespace gametest
