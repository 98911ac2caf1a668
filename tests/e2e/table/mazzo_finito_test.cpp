// Two tables of one game, the two seats, played to the covered deck's
// run-out and beyond: both rebuild it at the same point and draw the same
// cards, and no card is ever in two places.
#include "e2e/table/table_fixture.h"

using namespace tavolo;

namespace {

using Stato = MarvinoMob::Stato;

QStringList nomi(const DizionarioCarte& d) {
    return d.keys();
}

bool mioTurno(const MarvinoMob* t) {
    return t->statoPartita() == Stato::Nessuno && t->sgioco && t->sgioco->fasegalmoro == 1;
}

TEST_F(TableFixture, TwoTablesRebuildTheCoveredDeckAlike) {
    avvia();
    const int anna = conto("anna");
    PubSettings::timerper = 200;
    const Gioco g = nuovoGioco(2, 101, {m_io, anna});
    MarvinoMob* a = siedi(g, 1, 2, m_io);
    MarvinoMob* b = siedi(g, 2, 2, anna);
    ASSERT_TRUE(gira([&] { return a->primacartatirata && b->primacartatirata; }));

    bool ricostruito = false;
    int dopo = 0;
    for (int turno = 0; turno < 120 && dopo < 12; ++turno) {
        ASSERT_TRUE(gira([&] { return mioTurno(a) || mioTurno(b); })) << "turn " << turno;
        MarvinoMob* io = mioTurno(a) ? a : b;
        MarvinoMob* altro = io == a ? b : a;
        mazzo* m = io->sgioco->mazzopartita.get();
        mazzo* n = altro->sgioco->mazzopartita.get();
        // Both phones see the same table before every turn.
        ASSERT_EQ(nomi(m->dmiecarte), nomi(n->davvcarte)) << "turn " << turno;
        ASSERT_EQ(nomi(m->davvcarte), nomi(n->dmiecarte)) << "turn " << turno;
        ASSERT_EQ(nomi(m->dmontedegliscarti), nomi(n->dmontedegliscarti)) << "turn " << turno;
        ASSERT_EQ(m->keytopmonte, n->keytopmonte);
        ASSERT_EQ(m->getNumCarteCoperte(), n->getNumCarteCoperte()) << "turn " << turno;
        // No card is in two collections.
        QStringList tutte = nomi(m->dmiecarte) + nomi(m->davvcarte) + nomi(m->dmontedegliscarti);
        for (int i = m->numcartetoltedalmazzo; i < m->myMazzo.size(); ++i)
            tutte.append(m->myMazzo[i]->nome);
        ASSERT_EQ(QSet<QString>(tutte.begin(), tutte.end()).size(), tutte.size());
        ASSERT_EQ(tutte.size(), 108);

        const int coperte = m->getNumCarteCoperte();
        io->onMouseClickCartaMazzo();
        if (coperte == 1) {
            // The draw that empties the deck rebuilds it from the pile at once.
            EXPECT_GT(m->getNumCarteCoperte(), 0);
            EXPECT_EQ(m->dmontedegliscarti.size(), 1);
            ricostruito = true;
        }
        if (ricostruito)
            ++dopo;
        ASSERT_TRUE(gira([&] { return io->sgioco->fasegalmoro == 2; }));
        carta* c = nullptr;
        for (const auto& e : m->dmiecarte) {
            if (!e.second->isJolly()) {
                c = e.second;
                break;
            }
        }
        ASSERT_NE(c, nullptr);
        io->onMouseClickCarta(c);
        io->onMouseClickCartaMonteScarti();
        ASSERT_EQ(m->keytopmonte, c->nome);
        ASSERT_TRUE(gira([&] { return io->statoPartita() == Stato::verificamioturno; }));
    }
    EXPECT_TRUE(ricostruito);
    EXPECT_GE(dopo, 12);
    m_standin->expectNoViolations();
}

} // namespace
