// Every request of the game session, variable for variable as the stand-in
// logged it, and the replies of each call with their edge cases, served by
// the real stand-in or, for the answers it would never give, as a body put
// in its place on the wire.
#include "Events/Tabevents.h"
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Viewer/Mossa.h"
#include "e2e/core/session_fixture.h"

using namespace partita;

namespace {

// A request as the phone must send it: its variables in their order.
using Forma = Standin::Vars;

// Thirteen cards that are four melds with nothing left over: q 1 to 3, three tens, p 5 to 8 and f
// 11 to 13, so 3 + 3 + 4 + 3. Whatever is drawn can be discarded at once to close the hand.
const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";

class Requests : public SessioneE2E {
protected:
    // The envelope: REQUEST, dlRequest, then the call's name.
    static Forma base(const QString& kind, const QString& name) {
        // The kinds "q" and "ql" name their call under "query"; the others used here, "sp" and
        // "spl", under "storeprocedure".
        return {{"REQUEST", "dl"},
                {"dlRequest", kind},
                {kind == "q" || kind == "ql" ? "query" : "storeprocedure", name}};
    }
    static Forma con(Forma f, const Forma& altri) {
        // The form comes in by value, so the caller's own stays as it was and can be extended
        // again, as the info and keep-alive forms are below.
        f.append(altri);
        return f;
    }
    static QString gid(const Tavolo& t) { return QString::number(t.id); }
    // Both seats and both hands write to the same log, in order. Filtering on one variable
    // separates them, for example PLAYERID for one seat's keep-alives or MATCHIDX for the moves of
    // the first hand.
    QList<Standin::Record> di(const QString& name, const QString& var, const QString& value) {
        QList<Standin::Record> out;
        for (const auto& r : standin().requests(name)) {
            if (r.vars.value(var) == value)
                out.append(r);
        }
        return out;
    }
};

// The body text itself, so the order of the variables counts.
#define EXPECT_FORM(record, forma) EXPECT_EQ((record).body, Standin::formText(forma))

// A hand at two seats: the closer's draw, its four-meld opening (every meld
// with the phase of the batch), its discard; the other's polls; the table
// info of the first and second hand; keep-alives; the hand report.
TEST_F(Requests, ExactVariablesOfAHandAndTheNext) {
    // The target is 101 so that the game goes on: seat 1 closes in its first turn, seat 2 is left
    // with 100, one short, and a second hand is dealt. Only the first hand has a rigged deck.
    const Tavolo t =
        creaTavolo(standin(), 2, 101, {Rig(2).mano(1, kPronta).pescate("p132").ordine()});
    const QString p1 = QString::number(t.pid[0]);
    HeadlessSeat uno(config(t, 1, 2));
    HeadlessSeat due(config(t, 2, 2));
    uno.start();
    due.start();
    // A request for the info of hand 2 shows that the first hand is over and reported. The 16
    // seconds after it give the keep-alives of the second hand time to go out before the seats
    // stop.
    ASSERT_TRUE(corri([&] { return !di("getGRInfo", "matchidx", "2").isEmpty(); }));
    avanza(16000);
    uno.stop();
    due.stop();

    // The first request has no matchidx at all; the one for the next hand is the same form with
    // matchidx added at the end.
    const Forma info = con(base("q", "getGRInfo"), {{"GAMEID", gid(t)}, {"GAMETYPE", "1"}});
    EXPECT_FORM(standin().requests("getGRInfo").first(), info);
    EXPECT_FORM(di("getGRInfo", "matchidx", "2").first(), con(info, {{"matchidx", "2"}}));
    const struct {
        const char* idx;
        const char* tipo;
        const char* testo;
    } attese[] = {{"1", "1", "1"},
                  {"2", "6", "0%1%0#null#null,c101f101p101"},
                  {"3", "6", "1%1%0#null#null,f111f121f131"},
                  {"4", "6", "2%1%0#null#null,p051p061p071p081"},
                  {"5", "6", "3%1%0#null#null,q011q021q031"},
                  {"6", "99", "p132"}};
    // The seats kept playing after the first hand, so the moves of the second must be kept out of
    // the count.
    const auto inserti = di("INSERTMOVEGAME", "MATCHIDX", "1");
    ASSERT_EQ(inserti.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FORM(inserti[i], con(base("spl", "INSERTMOVEGAME"), {{"GAMEID", gid(t)},
                                                                    {"GAMETYPE", "1"},
                                                                    {"PLAYERID", p1},
                                                                    {"PLAYERTYPE", "1"},
                                                                    {"MOVE", attese[i].testo},
                                                                    {"MOVETYPE", attese[i].tipo},
                                                                    {"MANO", "1"},
                                                                    {"MOVEIDX", attese[i].idx},
                                                                    {"MATCHIDX", "1"},
                                                                    {"DBURL", t.dbUrl}}))
            << i;
        EXPECT_TRUE(inserti[i].reply.contains("-1=0")) << inserti[i].reply.toStdString();
    }

    // The other phone asks for the next move: one past the last it knows.
    const auto polls = di("getplayermove", "MATCHIDX", "1");
    ASSERT_FALSE(polls.isEmpty());
    EXPECT_FORM(polls.first(), con(base("ql", "getplayermove"), {{"GAMEID", gid(t)},
                                                                 {"GAMETYPE", "1"},
                                                                 {"MATCHIDX", "1"},
                                                                 {"MOVEIDX", "0"},
                                                                 {"MOVETYPE", "0"},
                                                                 {"maxmosse", "1"},
                                                                 {"DBURL", t.dbUrl}}));
    // MOVEIDX is the number of moves already read and maxmosse is one more. The last poll asks
    // from 5 for the sixth move, the discard; that closes the hand, so no poll from 6 follows in
    // it.
    EXPECT_EQ(polls.last().vars.value("MOVEIDX"), "5");
    EXPECT_EQ(polls.last().vars.value("maxmosse"), "6");

    const Forma ka =
        con(base("sp", "KEEPALIVE"),
            {{"GAMEID", gid(t)}, {"GAMETYPE", "1"}, {"PLAYERID", p1}, {"PLAYERPOS", "1"}});
    // Keep-alives come from both seats, hence the filter on seat 1's id. At least three are wanted
    // so that the first and the last are different posts, one from each side of the change of
    // hand.
    const auto kaUno = di("KEEPALIVE", "PLAYERID", p1);
    ASSERT_GE(kaUno.size(), 3);
    EXPECT_FORM(kaUno.first(), con(ka, {{"SYNCUSER", "1"}}));
    // From the second hand on the seats are no longer resynced.
    EXPECT_FORM(kaUno.last(), ka);

    // Two sessions played the hand, but its report is posted once. The closer has 0 and seat 2 has
    // 100, and the scores past NUMPLAYERS are still sent, as 0.
    const auto rapporti = standin().requests("UPDATEGAMEMATCH");
    ASSERT_EQ(rapporti.size(), 1);
    EXPECT_FORM(rapporti[0], con(base("sp", "UPDATEGAMEMATCH"), {{"GAMEID", gid(t)},
                                                                 {"GAMETYPE", "1"},
                                                                 {"MATCHIDX", "1"},
                                                                 {"DEALER", "1"},
                                                                 {"NUMPLAYERS", "2"},
                                                                 {"SCORE1", "0"},
                                                                 {"SCORE2", "100"},
                                                                 {"SCORE3", "0"},
                                                                 {"SCORE4", "0"},
                                                                 {"SCORE5", "0"},
                                                                 {"SCORE6", "0"},
                                                                 {"SCORE7", "0"},
                                                                 {"SCORE8", "0"}}));
}

// Leaving, abandoning and the championship twins, each as its own post; the
// ordinary forfeit claim with the glove compensation it brings.
TEST_F(Requests, ExactVariablesOfLeavingAbandoningAndClaims) {
    const Tavolo t = creaTavolo(standin(), 2, 51, {});
    auto g = sessione(t, 1, 2);
    ASSERT_TRUE(infoCaricata(*g));
    // Seat 2 abandons without having loaded the table info, so its post needs nothing beyond what
    // the session was built with.
    auto altra = sessione(t, 2, 2);
    altra->abbandona();
    altra.reset(); // the post outlives the session
    ASSERT_TRUE(corri([&] { return !standin().requests("ABBANDONA").isEmpty(); }));
    EXPECT_FORM(
        standin().requests("ABBANDONA").last(),
        con(base("sp", "ABBANDONA"), {{"GAMEID", gid(t)}, {"GAMETYPE", "1"}, {"PLAYERPOS", "2"}}));

    // Seat 2 abandoned: seat 1's keep-alive hears of it, and its claim is
    // accepted and compensated.
    bool ka = false;
    g->addEventListener(giocoevents::KEEPALIVE_COMPLETE, [&](const Event&) { ka = true; });
    g->keepAlive();
    ASSERT_TRUE(corri([&] { return ka; }));
    EXPECT_TRUE(g->getavvgiocatore()->abbandonoimmediato);
    // The compensation depends on these statics: the glove flag turns it on and pid becomes its
    // PLAYERID. The token goes into score7 of the claim. All must be set before the claim, whose
    // accepted reply sets off the second post.
    MobSettings::guantoGiocato = true;
    PubSettings::pid = QString::number(t.pid[0]);
    PubSettings::gametoken = t.token; // as the table keeps it
    bool risposta = false;
    g->addEventListener(giocoevents::VITT_TAV_COMPLETE, [&](const Event&) { risposta = true; });
    g->vittoriaatavolino();
    ASSERT_TRUE(corri([&] { return risposta; }));
    ASSERT_TRUE(g->vitttavOK) << standin().requests("GAMEOVER").last().reply.toStdString();
    // The compensation is a separate post that may come after the claim's event, so it is waited
    // for, and the flag is cleared only then.
    ASSERT_TRUE(corri([&] { return !standin().requests("compensaClass").isEmpty(); }));
    MobSettings::guantoGiocato = false;
    EXPECT_TRUE(g->vitttavOK);
    EXPECT_FORM(
        standin().requests("GAMEOVER").last(),
        con(base("sp", "GAMEOVER"),
            {{"VTAV", "1"},      {"POS", "1"},        {"GAMEID", gid(t)},  {"FRIENDLY", "0"},
             {"WINSCORE", "51"}, {"GAMETYPE", "1"},   {"NUMPLAYERS", "2"}, {"p1", PubSettings::pid},
             {"p2", "1001"},     {"p3", "0"},         {"p4", "0"},         {"p5", "0"},
             {"p6", "1"},        {"p7", "0"},         {"p8", "0"},         {"score1", "0"},
             {"score2", "51"},   {"score3", "0"},     {"score4", "0"},     {"score5", "0"},
             {"score6", "0"},    {"score7", t.token}, {"score8", "2"},     {"isweb", "0"}}));
    // This post goes to another endpoint and has no REQUEST and dlRequest ahead of its name, so
    // its form is written out without base().
    const auto comp = standin().requests("compensaClass").last();
    EXPECT_EQ(comp.endpoint, "entry");
    EXPECT_FORM(comp, (Forma{{"storeprocedure", "compensaClass"},
                             {"PLAYERID", PubSettings::pid},
                             {"punti", "2"},
                             {"isadd", "1"}}));

    // Leaving: any reply lets the table go.
    bool lasciato = false;
    g->addEventListener(giocoevents::LEAVE_TABLE, [&](const Event&) { lasciato = true; });
    g->lasciatavolo();
    ASSERT_TRUE(corri([&] { return lasciato; }));
    EXPECT_FORM(
        standin().requests("leaveTable").last(),
        con(base("sp", "leaveTable"), {{"GAMEID", gid(t)}, {"GAMETYPE", "1"}, {"PPOS", "1"}}));
    // These statics outlive the test and this fixture has no TearDown of its own, so they are
    // cleared by hand.
    PubSettings::pid.clear();
    PubSettings::gametoken.clear();
}

// The game results by points at two and four seats and in a championship,
// each posted by the session that decides it.
TEST_F(Requests, ExactVariablesOfTheResultsByPoints) {
    // The log is not emptied between the blocks, so waiting for any GAMEOVER would be met at once
    // by the one of the block before. The caller passes the count it had, and the wait ends when
    // there are more.
    const auto fine = [&](const QString& name, int prima) {
        return corri([&] { return standin().requests(name).size() > prima; });
    };
    {
        const Tavolo t = creaTavolo(standin(), 2, 51, {});
        PubSettings::gametoken = t.token;
        auto g = sessione(t, 1, 2);
        ASSERT_TRUE(infoCaricata(*g));
        // The first score is the session's own. With 60 the opponent is past 51, so the game is
        // over and the session with 10 points posts it.
        ASSERT_TRUE(g->getpartitaterminata(10, 60));
        ASSERT_TRUE(fine("GAMEOVER", 0));
        EXPECT_FORM(standin().requests("GAMEOVER").last(),
                    con(base("sp", "GAMEOVER"),
                        {{"GAMEID", gid(t)}, {"FRIENDLY", "0"},   {"WINSCORE", "51"},
                         {"GAMETYPE", "1"},  {"NUMPLAYERS", "2"}, {"p1", QString::number(t.pid[0])},
                         {"p2", "1001"},     {"p3", "0"},         {"p4", "0"},
                         {"p5", "0"},        {"p6", "0"},         {"p7", "0"},
                         {"p8", "0"},        {"score1", "10"},    {"score2", "60"},
                         {"score3", "0"},    {"score4", "0"},     {"score5", "0"},
                         {"score6", "0"},    {"score7", t.token}, {"score8", "2"},
                         {"isweb", "0"}}));
    }
    {
        // The prefix gives these four accounts addresses of their own, apart from the p1 and p2 of
        // the first block.
        const Tavolo t = creaTavolo(standin(), 4, 101, {}, QStringLiteral("q"));
        PubSettings::gametoken = t.token;
        auto g = sessione(t, 1, 4);
        ASSERT_TRUE(infoCaricata(*g));
        const int prima = int(standin().requests("GAMEOVER").size());
        // All three opponents have reached 101 (101, 110 and 120), so seat 1 is the only one left
        // in and posts the result. The other seats go out as 1001, 1002 and 1003, and the game
        // type is 2.
        ASSERT_TRUE(g->getpartitaterminata2v2(0, 101, 110, 120));
        ASSERT_TRUE(fine("GAMEOVER", prima));
        EXPECT_FORM(standin().requests("GAMEOVER").last(),
                    con(base("sp", "GAMEOVER"),
                        {{"GAMEID", gid(t)}, {"FRIENDLY", "0"},   {"WINSCORE", "101"},
                         {"GAMETYPE", "2"},  {"NUMPLAYERS", "4"}, {"p1", QString::number(t.pid[0])},
                         {"p2", "1001"},     {"p3", "1002"},      {"p4", "1003"},
                         {"p5", "0"},        {"p6", "0"},         {"p7", "0"},
                         {"p8", "0"},        {"score1", "0"},     {"score2", "101"},
                         {"score3", "110"},  {"score4", "120"},   {"score5", "0"},
                         {"score6", "0"},    {"score7", t.token}, {"score8", "2"},
                         {"isweb", "0"}}));
    }
    {
        // The session gets the championship by pointer, so camp is declared ahead of g and
        // outlives it. Its first value comes back as CAMPID.
        const Campionato camp(7, "2026-12-07 00:00:00", "2026-12-11 23:00:00", "1:2:3:4:5", 18, 21,
                              100, 20, 3, false);
        const Tavolo t = creaTavolo(standin(), 2, 51, {}, QStringLiteral("c"));
        auto g = sessione(t, 2, 2, nullptr, &camp);
        ASSERT_TRUE(infoCaricata(*g));
        // Exactly 51 is enough to end the game. The session is seat 2 here and its own 20 comes
        // first, so PWIN is the account of seat 2 and PLOSE that of seat 1.
        ASSERT_TRUE(g->getpartitaterminata(20, 51));
        ASSERT_TRUE(fine("GAMEOVERCAMP", 0));
        EXPECT_FORM(standin().requests("GAMEOVERCAMP").last(),
                    con(base("sp", "GAMEOVERCAMP"), {{"GAMEID", gid(t)},
                                                     {"CAMPID", "7"},
                                                     {"PFACT", "3"},
                                                     {"PWIN", QString::number(t.pid[1])},
                                                     {"PLOSE", QString::number(t.pid[0])},
                                                     {"PAREGGIO", "0"}}));
    }
    // The results are posted straight from the session, with no hand
    // played and no championship held by the stand-in: it says so.
    standin().takeViolations();
    PubSettings::gametoken.clear();
}

TEST_F(Requests, ExactVariablesOfTheChampionshipCalls) {
    const Campionato camp(7, "2026-12-07 00:00:00", "2026-12-11 23:00:00", "1:2:3:4:5", 18, 21, 100,
                          20, 3, false);
    QStringList ids;
    Tavolo t;
    for (int s = 1; s <= 2; ++s) {
        t.pid.append(standin().createAccount(QStringLiteral("c%1@marvino.test").arg(s), "segreta"));
        ids.append(QString::number(t.pid.last()));
    }
    // The table is made by hand because creaTavolo() has no way to pass a championship. The number
    // must be the same 7 that camp carries, as the calls below send it as CAMPID.
    const QJsonObject o = standin()
                              .control("game_new", {{"seats", "2"},
                                                    {"target", "51"},
                                                    {"championship", "7"},
                                                    {"players", ids.join(',')}})
                              .object();
    t.id = o.value("id").toInt();
    t.dbUrl = o.value("dbUrl").toString();
    PubSettings::pid = ids[0];
    auto g = sessione(t, 1, 2, nullptr, &camp);
    ASSERT_TRUE(infoCaricata(*g));

    g->lasciatavoloCamp();
    ASSERT_TRUE(corri([&] { return !standin().requests("lasciagamecamp").isEmpty(); }));
    // Leaving a championship table names the player and the championship beside the seat, which
    // the ordinary leaveTable does not.
    EXPECT_FORM(standin().requests("lasciagamecamp").last(),
                con(base("sp", "lasciagamecamp"), {{"GAMEID", gid(t)},
                                                   {"GAMETYPE", "1"},
                                                   {"PPOS", "1"},
                                                   {"PLAYER", ids[0]},
                                                   {"CAMPID", "7"}}));

    // As in the quick game, the session is destroyed right after it posts and the request must
    // still arrive. Unlike ABBANDONA, this form has no GAMETYPE.
    auto altra = sessione(t, 2, 2, nullptr, &camp);
    altra->abbandonaCamp();
    altra.reset();
    ASSERT_TRUE(corri([&] { return !standin().requests("abbandonagamecamp").isEmpty(); }));
    EXPECT_FORM(standin().requests("abbandonagamecamp").last(),
                con(base("sp", "abbandonagamecamp"), {{"GAMEID", gid(t)}, {"PLAYERPOS", "2"}}));

    // The glove flag left over from a quick game must not make the
    // championship claim compensate.
    MobSettings::guantoGiocato = true;
    bool risposta = false;
    g->addEventListener(giocoevents::VITT_TAV_COMPLETE, [&](const Event&) { risposta = true; });
    g->vittoriaatavolino();
    ASSERT_TRUE(corri([&] { return risposta; }));
    avanza(2000); // room for a compensation post to land, were one sent
    MobSettings::guantoGiocato = false;
    // The claim is the form of a result by points with POS and VTAV added at the end, whereas the
    // quick game's claim puts them first. PWIN is the one who claims, and PLOSE is the opponent's
    // real account.
    EXPECT_FORM(standin().requests("GAMEOVERCAMP").last(),
                con(base("sp", "GAMEOVERCAMP"), {{"GAMEID", gid(t)},
                                                 {"CAMPID", "7"},
                                                 {"PFACT", "3"},
                                                 {"PWIN", ids[0]},
                                                 {"PLOSE", ids[1]},
                                                 {"PAREGGIO", "0"},
                                                 {"POS", "1"},
                                                 {"VTAV", "1"}}));
    // A championship claim makes me the winner at once, and compensates nothing.
    EXPECT_TRUE(g->sonovincitore());
    // The flag was on during the claim and the two seconds after it, so an empty log shows that
    // the championship claim ignores it.
    EXPECT_TRUE(standin().requests("compensaClass").isEmpty());
    PubSettings::pid.clear();
}

} // namespace
