// The match polling machine against the stand-in: the table fills, the
// deal, the other players' moves one per poll, my own moves stored.
#include "e2e/table/table_fixture.h"

using namespace tavolo;

namespace {

using Stato = MarvinoMob::Stato;

TEST_F(TableFixture, NotReadyThenFullWithMeAsDealer) {
    avvia();
    const int anna = conto("anna");
    const Gioco g = nuovoGioco(2, 51, {m_io, 0});
    MarvinoMob* t = siedi(g, 1, 2);
    EXPECT_TRUE(MobSettings::gameRunning);
    EXPECT_EQ(t->statoPartita(), Stato::acquisisciinfogame);
    EXPECT_TRUE(t->_isAttendiUserOpen);

    // Polls while the second seat is empty: the state stays, no deal.
    ASSERT_TRUE(gira([&] { return m_standin->requests("getGRInfo").size() >= 3; }));
    EXPECT_EQ(t->statoPartita(), Stato::acquisisciinfogame);
    EXPECT_FALSE(t->primacartatirata);
    EXPECT_EQ(carteInMano(t), 0);
    const qsizetype kaPrima = m_standin->requests("KEEPALIVE").size();

    m_standin->seatPlayer(g.id, 2, anna);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    // Seat 1 deals the first hand: my turn at once, with no move poll.
    EXPECT_EQ(t->statoPartita(), Stato::Nessuno);
    EXPECT_EQ(t->sgioco->fasegalmoro, 1);
    EXPECT_TRUE(t->mioSpr->illuminato());
    EXPECT_FALSE(t->avvSpr1v1Portrait->illuminato());
    EXPECT_EQ(carteInMano(t), 13);
    EXPECT_FALSE(t->_isAttendiUserOpen);
    EXPECT_TRUE(t->_exitb->enabled());
    EXPECT_TRUE(t->btnordina->isVisible());
    EXPECT_TRUE(t->_btnInfoGame->isVisible());
    EXPECT_EQ(t->avvSpr1v1Portrait->messaggio(), "13 carte");
    EXPECT_EQ(t->avvSpr1v1Landscape->messaggio(), "13 c");
    EXPECT_EQ(t->avvSpr1v1Portrait->nomeMostrato(), "anna");
    EXPECT_TRUE(m_standin->requests("getplayermove").isEmpty());
    // A keep-alive at once when the table is first seen full.
    ASSERT_TRUE(gira([&] { return m_standin->requests("KEEPALIVE").size() > kaPrima; }));
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("distrcarte")));
    m_standin->expectNoViolations();
}

TEST_F(TableFixture, OpponentDealsAndItsMovesAreReplayedOnePerPoll) {
    avvia(true);
    const Gioco g = nuovoGioco(2, 51, {m_io, 0}, {{"dealer", "2"}});
    MarvinoMob* t = siedi(g, 1, 2);
    m_standin->seatRobot(g.id, 2);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    EXPECT_EQ(t->statoPartita(), Stato::verificamioturno);
    EXPECT_TRUE(t->avvSpr1v1Portrait->illuminato());
    EXPECT_FALSE(t->mioSpr->illuminato());

    // The robot's draw, then its discard, each from its own poll.
    mazzo* m = t->sgioco->mazzopartita.get();
    ASSERT_TRUE(gira([&] { return m->davvcarte.size() == 14; }));
    EXPECT_EQ(t->sgioco->moveidx, 1);
    EXPECT_EQ(t->sgioco->fasegalmoro, 2);
    EXPECT_EQ(t->avvSpr1v1Portrait->messaggio(), "14 carte");
    ASSERT_TRUE(gira([&] { return t->statoPartita() == Stato::Nessuno; }));
    EXPECT_EQ(t->sgioco->moveidx, 2);
    EXPECT_EQ(m->davvcarte.size(), 13);
    EXPECT_EQ(m->dmontedegliscarti.size(), 2);
    carta* scarto = m->dmontedegliscarti.value(m->keytopmonte);
    ASSERT_NE(scarto, nullptr);
    // The pile shows the deck's own card, at the pile's place.
    EXPECT_TRUE(scarto->isVisible());
    EXPECT_EQ(scarto->pos(), QPointF(t->montescartix, t->montescartiy));
    EXPECT_EQ(t->sgioco->fasegalmoro, 1);
    EXPECT_TRUE(t->mioSpr->illuminato());
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("pesca")));
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("cartaricevuta")));
    // Each poll asks for the move after the last one known, one at a time:
    // the indexes asked for run 0, 0, ..., 1, 1, ... with none skipped and
    // none asked again once its move has come.
    QList<int> indici;
    for (const Standin::Record& r : m_standin->requests("getplayermove")) {
        const int indice = r.vars.value("MOVEIDX").toInt();
        EXPECT_EQ(r.vars.value("maxmosse").toInt(), indice + 1);
        if (indici.isEmpty() || indici.last() != indice)
            indici.append(indice);
    }
    EXPECT_EQ(indici, QList<int>({0, 1}));
    m_standin->expectNoViolations();
}

TEST_F(TableFixture, MyDrawAndDiscardByTapsAreStored) {
    avvia(true);
    const Gioco g = nuovoGioco(2, 51, {m_io, 0});
    MarvinoMob* t = siedi(g, 1, 2);
    m_standin->seatRobot(g.id, 2);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    ASSERT_EQ(t->statoPartita(), Stato::Nessuno);
    mazzo* m = t->sgioco->mazzopartita.get();

    tocca(m->mazzocartecop);
    EXPECT_TRUE(t->isPresaRunning);
    EXPECT_EQ(carteInMano(t), 14);
    EXPECT_EQ(t->statoPartita(), Stato::eseguimossacompleto);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2; }));
    EXPECT_FALSE(t->isPresaRunning);
    EXPECT_EQ(t->statoPartita(), Stato::Nessuno);
    EXPECT_TRUE(t->btnscartaEnabled);

    carta* c = m->dmiecarte.at(3).second;
    toccaCarta(c);
    EXPECT_TRUE(c->selected);
    EXPECT_EQ(t->numcartepropriesel, 1);
    tocca(m->dmontedegliscarti.value(m->keytopmonte));
    EXPECT_EQ(m->keytopmonte, c->nome);
    EXPECT_EQ(carteInMano(t), 13);
    ASSERT_TRUE(gira([&] { return t->statoPartita() == Stato::verificamioturno; }));
    EXPECT_EQ(t->sgioco->fasegalmoro, 0);
    const QJsonArray mosse =
        m_standin->game(g.id).value("hands").toArray()[0].toObject().value("moves").toArray();
    ASSERT_GE(mosse.size(), 2);
    EXPECT_EQ(mosse[1].toObject().value("moveType").toInt(), 99);
    m_standin->expectNoViolations();
}

} // namespace
