// Forfeits and a dropped session, with the seats inside the test process on
// the manual clock and the real stand-in deciding.
#include "Events/giocoevents.h"
#include "e2e/core/session_fixture.h"

using namespace partita;

namespace {

const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";

class Forfeit : public SessioneE2E {
protected:
    // The keep-alive replies the stand-in sent to one seat, newest last.
    QList<Standin::Record> keepAliveDi(const Tavolo& t, int seat) {
        QList<Standin::Record> out;
        for (const auto& r : standin().requests("KEEPALIVE")) {
            if (r.vars.value("PLAYERID") == QString::number(t.pid[seat - 1]))
                out.append(r);
        }
        return out;
    }
};

// Two seats: the opponent's keep-alive 59 s behind is no absence; 61 s
// behind makes him gone, and the claim against him is accepted. The absent
// phone's next keep-alive then hears "-4": it lost by forfeit. (The seat
// here claims by itself; the table's 30 s panel before the claim is timed
// with the real table, in the table's presence tests.)
TEST_F(Forfeit, TwoSeatsOpponentSilentFor61SecondsIsClaimed) {
    const Tavolo t = creaTavolo(standin(), 2, 51, {});
    auto assente = sessione(t, 2, 2);
    ASSERT_TRUE(infoCaricata(*assente));

    HeadlessSeat io(config(t, 1, 2));
    io.start();
    ASSERT_TRUE(
        corri([&] { return io.sessione()->partitacompleta && keepAliveDi(t, 1).size() >= 2; }));

    const auto indietro = [&](int ms) {
        standin().control(
            "game_keepalive",
            {{"game", QString::number(t.id)}, {"seat", "2"}, {"ago", QString::number(ms)}});
    };
    indietro(59000);
    const qsizetype prima = keepAliveDi(t, 1).size();
    avanza(10000);
    ASSERT_TRUE(corri([&] { return keepAliveDi(t, 1).size() > prima; }));
    ASSERT_TRUE(corri([&] { return io.sessione()->getavvgiocatore() != nullptr; }));
    avanza(500);
    EXPECT_FALSE(io.sessione()->getavvgiocatore()->abbandonato);

    indietro(61000);
    const qsizetype dopo = keepAliveDi(t, 1).size();
    ASSERT_TRUE(corri([&] { return keepAliveDi(t, 1).size() > dopo; }));
    ASSERT_TRUE(corri([&] { return io.sessione()->getavvgiocatore()->abbandonato; }));
    // The stand-in's clock keeps pace with the panel's 30 s before the claim
    // (the referee checks the countdown against its keep-alive replies).
    standin().setClockOffset(30000);
    ASSERT_TRUE(corri([&] { return io.finita(); }));
    EXPECT_EQ(io.esito(), HeadlessSeat::Esito::Forfeit);
    EXPECT_TRUE(io.sessione()->vitttavOK);
    EXPECT_TRUE(io.sessione()->sonovincitore());

    const auto claims = standin().requests("GAMEOVER");
    ASSERT_EQ(claims.size(), 1);
    EXPECT_EQ(claims[0].vars.value("VTAV"), "1");
    EXPECT_EQ(claims[0].vars.value("POS"), "1");
    EXPECT_EQ(claims[0].vars.value("score1"), "0");
    EXPECT_EQ(claims[0].vars.value("score2"), "51");
    EXPECT_EQ(claims[0].vars.value("p6"), "1"); // the opponent shown as gone

    // The absent phone comes back: its keep-alive says it lost.
    bool perso = false;
    assente->addEventListener(giocoevents::VITT_TAV_COMPLETE, [&](const Event&) { perso = true; });
    assente->keepAlive();
    ASSERT_TRUE(corri([&] { return perso; }));
    const auto ultimo = keepAliveDi(t, 2).last();
    EXPECT_TRUE(ultimo.reply.contains("-4=1")) << ultimo.reply.toStdString();
    EXPECT_FALSE(assente->sonovincitore());
    EXPECT_FALSE(assente->vitttavOK);
    EXPECT_EQ(assente->getmiopunteggioreal(), 0);
    EXPECT_EQ(assente->getavvpunteggioreal(), 1);
}

// Two seats: an opponent flagged by the server is claimed at the first
// keep-alive reply that says so, with no panel and no countdown.
TEST_F(Forfeit, TwoSeatsFlaggedOpponentIsClaimedAtOnce) {
    const Tavolo t = creaTavolo(standin(), 2, 101, {});
    auto altro = sessione(t, 2, 2);
    ASSERT_TRUE(infoCaricata(*altro));
    SeatConfig c = config(t, 1, 2);
    HeadlessSeat io(c);
    io.start();
    ASSERT_TRUE(
        corri([&] { return io.sessione()->partitacompleta && keepAliveDi(t, 1).size() >= 2; }));

    standin().control("game_flag", {{"game", QString::number(t.id)}, {"seat", "2"}});
    const qsizetype prima = keepAliveDi(t, 1).size();
    ASSERT_TRUE(corri([&] { return keepAliveDi(t, 1).size() > prima; }));
    ASSERT_TRUE(corri([&] { return io.haReclamato(); }, 5000, 10));
    // Claimed within a second of the reply, far inside the panel's 30 s.
    ASSERT_TRUE(corri([&] { return io.finita(); }));
    EXPECT_EQ(io.esito(), HeadlessSeat::Esito::Forfeit);
    EXPECT_TRUE(io.sessione()->vitttavOK);
    ASSERT_EQ(standin().requests("GAMEOVER").size(), 1);
    EXPECT_EQ(standin().requests("GAMEOVER")[0].vars.value("score2"), "101");
}

// Four seats: a flagged player is put out while four and then three are in;
// with two left, the last flagged one is claimed against at once.
TEST_F(Forfeit, FourSeatsFlaggedPlayersAreOutThenClaimed) {
    const Tavolo t = creaTavolo(standin(), 4, 101, {});
    HeadlessSeat io(config(t, 1, 4));
    io.start();
    ASSERT_TRUE(
        corri([&] { return io.sessione()->partitacompleta && keepAliveDi(t, 1).size() >= 2; }));

    // Each flag is seen at the next keep-alive reply, 10 s on at most.
    const auto segnala = [&](int seat) {
        standin().control("game_flag",
                          {{"game", QString::number(t.id)}, {"seat", QString::number(seat)}});
    };
    segnala(2);
    ASSERT_TRUE(corri([&] { return !io.messiFuori().isEmpty(); }));
    EXPECT_EQ(io.messiFuori(), (QList<int>{2}));
    EXPECT_EQ(io.sessione()->CountGiocatoriINGioco(), 3);
    EXPECT_FALSE(io.haReclamato());
    segnala(3);
    ASSERT_TRUE(corri([&] { return io.messiFuori().size() == 2; }));
    EXPECT_EQ(io.messiFuori(), (QList<int>{2, 3}));
    EXPECT_EQ(io.sessione()->CountGiocatoriINGioco(), 2);
    EXPECT_FALSE(io.haReclamato());
    segnala(4);
    ASSERT_TRUE(corri([&] { return io.finita(); }));
    EXPECT_TRUE(io.haReclamato());
    EXPECT_EQ(io.esito(), HeadlessSeat::Esito::Forfeit);
    EXPECT_TRUE(io.sessione()->vitttavOK);

    const auto claims = standin().requests("GAMEOVER");
    ASSERT_EQ(claims.size(), 1);
    for (const char* k : {"score2", "score3", "score4"})
        EXPECT_EQ(claims[0].vars.value(k), "101") << k;
    for (const char* k : {"p6", "p7", "p8"})
        EXPECT_EQ(claims[0].vars.value(k), "1") << k;
    EXPECT_EQ(claims[0].vars.value("NUMPLAYERS"), "4");
}

// The closer drops its session right after the hand report; the report's
// first post fails on the wire and the repeat, sent with no session left,
// still reaches the stand-in, which deals the next hand.
TEST_F(Forfeit, DroppedSessionsLastReportStillArrives) {
    const Tavolo t =
        creaTavolo(standin(), 2, 101, {Rig(2).mano(1, kPronta).pescate("p132").ordine()});
    standin().injectFault("UPDATEGAMEMATCH", Standin::Fault::Close, 1);
    HeadlessSeat uno(config(t, 1, 2));
    HeadlessSeat due(config(t, 2, 2));
    uno.start();
    due.start();
    ASSERT_TRUE(corri([&] { return uno.mani().size() == 1 && due.mani().size() == 1; }));
    // The closer's next session is already there: the one that sent the
    // report is gone.
    EXPECT_EQ(uno.sessione()->matchidx, 2);
    ASSERT_TRUE(corri([&] {
        for (const auto& r : standin().requests("UPDATEGAMEMATCH")) {
            if (r.handled)
                return true;
        }
        return false;
    }));
    const auto rapporti = standin().requests("UPDATEGAMEMATCH");
    ASSERT_EQ(rapporti.size(), 2);
    EXPECT_EQ(rapporti[0].fault, "close");
    EXPECT_EQ(rapporti[0].vars, rapporti[1].vars);
    EXPECT_EQ(rapporti[1].vars.value("SCORE2"), "100");
    ASSERT_TRUE(
        corri([&] { return statoTavolo(standin(), t.id).value("currentHand").toInt() == 2; }));
    uno.stop();
    due.stop();
}

} // namespace
