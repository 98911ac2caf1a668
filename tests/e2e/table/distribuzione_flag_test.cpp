// Four seats, a player flagged as gone just before a deal: one phone has seen
// the flag on its keep-alive before the next hand's table info, another has
// not. Both deal that hand alike, with the stand-in, from its totals alone;
// the flag passes the player's turns on each phone as its own keep-alive
// shows it, and the hand plays to its end with nothing for the referee.
#include "HandDeck.h"
#include "e2e/core/game_fixture.h"
#include "e2e/table/table_fixture.h"
#include "support/HeadlessSeat.h"

#include <QJsonArray>

using namespace tavolo;
using partita::interi;

namespace {

using Stato = MarvinoMob::Stato;

// Closes at its first turn: four melds worth 92.
const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
// Opens with the four aces and can lay nothing else: the four jokers and
// five loose cards stay in hand, well over 101 when another closes.
const QString kJolly = "c011 f011 p011 q012 c052 p062 q072 f082 c102 j151 j161 j152 j162";

QStringList nomi(const DizionarioCarte& d) {
    QStringList out = d.keys();
    out.sort();
    return out;
}

QStringList nomi(const std::vector<std::string>& v) {
    QStringList out;
    for (const std::string& s : v)
        out.append(QString::fromStdString(s));
    return out;
}

// The covered draws still to come on a phone, the leftover pile first.
QStringList coperte(const mazzo& m) {
    QStringList out;
    for (const carta* c : m.myMazzoAvanzate.mid(m.numcartetoltedalmazzoAvanzate))
        out.append(c->nome);
    for (int i = std::max(m.numcartetoltedalmazzo, 0); i < m.myMazzo.size(); ++i)
        out.append(m.myMazzo.at(i)->nome);
    return out;
}

// Seat s's hand as the phone of seat `mia` holds it.
QStringList manoDi(mazzo& m, int mia, int s) {
    if (s == mia)
        return nomi(m.dmiecarte);
    const DizionarioCarte* d = m.manoDelPosto(s, mia);
    return d ? nomi(*d) : QStringList();
}

QList<int> fuoriDiMano(const mazzo& m, int mia) {
    QList<int> out;
    for (int s = 1; s <= 4; ++s)
        if (s != mia && m.fuoriAllaDistribuzione().value((s - mia + 4) % 4, false))
            out.append(s);
    return out;
}

class DistribuzioneFlag : public TableFixture {
protected:
    SeatConfig posto(const Gioco& g, int seat, int pid) const {
        SeatConfig c;
        c.pid = QString::number(pid);
        c.serveraddress = m_standin->baseAddress();
        c.seat = seat;
        c.gameId = g.id;
        c.numgiocatori = 4;
        c.dbUrl = g.dbUrl;
        c.gametoken = g.token;
        c.tickMs = 100;
        return c;
    }

    bool mioTurno(const MarvinoMob* t) const {
        return t->statoPartita() == Stato::Nessuno && t->sgioco && t->sgioco->fasegalmoro == 1;
    }

    // A plain turn by taps: a covered draw, and that card discarded.
    void pescaEScarta(MarvinoMob* t) {
        ASSERT_TRUE(gira([&] { return mioTurno(t); }, 30000));
        t->onMouseClickCartaMazzo();
        ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2 && !t->isPresaRunning; }));
        carta* pescata = t->sgioco->ultimaCartapresa;
        ASSERT_NE(pescata, nullptr);
        t->onMouseClickCarta(pescata);
        t->onMouseClickCartaMonteScarti();
        ASSERT_TRUE(gira([&] { return t->statoPartita() != Stato::Nessuno || t->_partitaFinita; }));
    }

    bool scartoDi(int seat, int matchidx) const {
        for (const Standin::Record& r : m_standin->requests("INSERTMOVEGAME"))
            if (r.vars.value("PLAYERTYPE") == QString::number(seat) &&
                r.vars.value("MOVETYPE") == "99" &&
                r.vars.value("MATCHIDX") == QString::number(matchidx))
                return true;
        return false;
    }
};

TEST_F(DistribuzioneFlag, EveryPhoneDealsTheNextHandAlikeWhoeverSawTheFlag) {
    avvia();
    PubSettings::timerper = 200;
    const int ugo = conto("ugo"), vera = conto("vera"), zeno = conto("zeno");
    // Hand 1, dealt by seat 1, played 1, 4, 3, 2: Ugo opens and stays over
    // the target, my table and Zeno draw and discard, Vera closes.
    const QString primo = partita::Rig(4)
                              .mano(1, kJolly)
                              .mano(2, kPronta)
                              .monte("p092")
                              .pescate("f112 q092 c062 c131")
                              .ordine();
    const Gioco g = nuovoGioco(4, 101, {ugo, vera, zeno, m_io}, {{"deck", primo}, {"dealer", "1"}});
    // Hand 2, dealt by seat 4 (me): Vera closes again at her first turn.
    m_standin->control("game_rig", {{"game", QString::number(g.id)},
                                    {"hand", "2"},
                                    {"deck", partita::Rig(4).mano(2, kPronta).ordine()}});

    SeatConfig cu = posto(g, 1, ugo);
    // Vera's keep-alive is slow: she sees no flag before the next deal.
    SeatConfig cv = posto(g, 2, vera);
    cv.tickMs = 700;
    cv.keepAliveMs = cv.keepAliveLungoMs = 120000;
    SeatConfig cz = posto(g, 3, zeno);
    cz.cala = false;
    HeadlessSeat sUgo(cu), sVera(cv), sZeno(cz);
    MarvinoMob* t = siedi(g, 4, 4, m_io);
    sUgo.start();
    sVera.start();
    sZeno.start();

    pescaEScarta(t);
    // Zeno plays his turn and goes: the server flags him before Vera's
    // closing discard. My table sees it on a keep-alive of its own at once;
    // no time passes, so Vera's does not.
    ASSERT_TRUE(gira([&] { return scartoDi(3, 1); }));
    sZeno.stop();
    m_standin->control("game_flag", {{"game", QString::number(g.id)}, {"seat", "3"}});
    t->_keepAlive();
    ASSERT_TRUE(Tap::spinUntil([&] { return t->fuori(3); }));
    EXPECT_FALSE(sVera.fuori().contains(3));
    // His last moves reach my table after it has put him out: it replays
    // them all the same, as the other phones do.
    const int salvate = m_standin->game(g.id)
                            .value("hands")
                            .toArray()[0]
                            .toObject()
                            .value("moves")
                            .toArray()
                            .size();
    EXPECT_LT(t->sgioco->moveidx, salvate);

    // Vera closes; every phone reads hand 2's table info.
    const auto dealt = [](const gioco* s) { return s && s->matchidx == 2 && s->mazzopartita; };
    ASSERT_TRUE(gira([&] { return dealt(t->sgioco) && dealt(sVera.sessione()); }, 60000));
    EXPECT_TRUE(t->fuori(3));
    EXPECT_FALSE(sVera.fuori().contains(3)); // the flag has not reached her yet

    // The stand-in: Ugo is out by his total, Zeno is not out of the deal.
    const QJsonObject stato = m_standin->game(g.id);
    const QJsonObject mano2 = stato.value("hands").toArray()[1].toObject();
    const QList<int> totali = interi(mano2.value("startTotals"));
    ASSERT_EQ(totali.size(), 4);
    EXPECT_GE(totali[0], 101);
    EXPECT_LT(totali[2], 101);
    EXPECT_EQ(interi(mano2.value("outAtDeal")), (QList<int>{1}));

    // Both phones and the stand-in hold one deal: the same players out, the
    // same hands, the same pile card, the same covered draws in order.
    mazzo& mio = *t->sgioco->mazzopartita;
    mazzo& suo = *sVera.sessione()->mazzopartita;
    EXPECT_EQ(fuoriDiMano(mio, 4), (QList<int>{1}));
    EXPECT_EQ(fuoriDiMano(suo, 2), (QList<int>{1}));
    standin::HandDeck server(mano2.value("deck").toString().toStdString(), 4, {1});
    EXPECT_EQ(coperte(mio), coperte(suo));
    EXPECT_EQ(coperte(mio), nomi(server.coveredCards()));
    EXPECT_EQ(mio.keytopmonte, suo.keytopmonte);
    for (int s = 1; s <= 4; ++s) {
        QStringList attesa = nomi(server.hand(s));
        attesa.sort();
        EXPECT_EQ(manoDi(mio, 4, s), attesa) << "seat " << s;
        EXPECT_EQ(manoDi(suo, 2, s), attesa) << "seat " << s;
    }

    // Hand 2: I deal and play first; Zeno's turn is passed over, by Vera
    // once her own keep-alive shows the flag; she closes and has won.
    pescaEScarta(t);
    ASSERT_TRUE(gira([&] { return sVera.finita() && t->pannelloFine(); }, 60000));
    EXPECT_TRUE(sVera.messiFuori().contains(3));
    EXPECT_EQ(sVera.esito(), HeadlessSeat::Esito::Punti);
    ASSERT_EQ(sVera.mani().size(), 2);
    EXPECT_EQ(sVera.mani()[1].chiusoDa, 2);
    EXPECT_EQ(sVera.mani()[1].totali[3], t->sgioco->getmiopunteggioreal());
    EXPECT_EQ(t->sgioco->vincitorepartita, 5); // my own total is over: out
    // Her result reaches the stand-in, which checks it against the cards.
    ASSERT_TRUE(gira([&] { return m_standin->game(g.id).value("status") == "over"; }));
    const QJsonObject fine = m_standin->game(g.id);
    EXPECT_EQ(fine.value("winnerSeat").toInt(), 2);
    EXPECT_EQ(interi(fine.value("hands").toArray()[1].toObject().value("outAtDeal")),
              (QList<int>{1}));
    sUgo.stop();
    sVera.stop();
    m_standin->expectNoViolations();
}

} // namespace
