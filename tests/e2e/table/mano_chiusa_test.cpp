// A hand closed by the other player, replayed on my table, and the next
// hand's table info asked with its hand number.
#include "e2e/core/game_fixture.h"
#include "e2e/table/table_fixture.h"

using namespace tavolo;

namespace {

using Stato = MarvinoMob::Stato;

TEST_F(TableFixture, AClosedHandThenTheNextHandsTableInfo) {
    avvia();
    const int anna = conto("anna");
    // Anna deals and closes at her first turn; my 13 cards cost me 100,
    // under the target of 101: the game goes on with hand 2.
    const QString pronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
    const QString nulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";
    const QString mazzo =
        partita::Rig(2).mano(1, nulla).mano(2, pronta).pescate("p132 c131").ordine();
    const Gioco g = nuovoGioco(2, 101, {m_io, anna}, {{"deck", mazzo}, {"dealer", "2"}});
    MarvinoMob* t = siedi(g, 1, 2);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    EXPECT_EQ(t->statoPartita(), Stato::verificamioturno);
    const QString distribuzione = soundman::nomeSuono("distrcarte");
    EXPECT_EQ(m_suoni.played.count(distribuzione), 1);

    partita::Tavolo tav{g.id, g.dbUrl, g.token, {m_io, anna}};
    partita::Posto posto(*m_standin, tav, 2, 2);
    // Her melds land on her own area, one per poll.
    ASSERT_TRUE(
        gira([&] { return t->gestoreAttacchiAVV->slot(0)->risAttacco.myenumTipo != 0; }, 30000));
    ASSERT_TRUE(gira([&] { return t->matchidx == 2; }, 30000));
    EXPECT_EQ(t->sgioco->matchidx, 2);
    // My table counted the hand itself: 100 for my untouched hand.
    ASSERT_TRUE(gira([&] { return t->statoPartita() != Stato::verificagiocatoripronti; }, 30000));
    EXPECT_EQ(t->sgioco->getmiopunteggio(), 100);
    EXPECT_EQ(t->sgioco->getavvpunteggio(), 0);
    const QList<Standin::Record> info = m_standin->requests("getGRInfo");
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.last().vars.value("matchidx"), "2");
    // A new hand on a clean table: every area emptied, 13 cards each.
    EXPECT_EQ(carteInMano(t), 13);
    EXPECT_EQ(t->sgioco->mazzopartita->davvcarte.size(), 13);
    EXPECT_EQ(t->gestoreAttacchiAVV->slot(0)->risAttacco.myenumTipo, 0);
    EXPECT_TRUE(t->gestoreAttacchiAVV->slot(0)->carteArray.isEmpty());
    EXPECT_EQ(t->sgioco->mazzopartita->dmontedegliscarti.size(), 1);
    // Hand 2 is dealt by seat 1: my turn.
    EXPECT_EQ(t->statoPartita(), Stato::Nessuno);
    EXPECT_TRUE(t->mioSpr->illuminato());
    EXPECT_EQ(t->mioSpr->punteggio(), "100");
    // The second deal sounds as the first did.
    EXPECT_EQ(m_suoni.played.count(distribuzione), 2);
    m_standin->expectNoViolations();
}

} // namespace
