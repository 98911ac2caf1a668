// A turn played by taps on the real table's items against a seat of the
// stand-in that melds: draw, the opening, the discard; the other player's
// melds appear; an addition to his meld once opened; no protocol violation.
#include "e2e/core/game_fixture.h"
#include "e2e/table/table_fixture.h"

using namespace tavolo;

namespace {

using Stato = MarvinoMob::Stato;

class TurnoTocchi : public TableFixture {
protected:
    // Selects the named cards of my hand by taps and taps the slot.
    void calaSu(MarvinoMob* t, const QStringList& nomi, sprCombSeq* slot) {
        mazzo& m = *t->sgioco->mazzopartita;
        for (const QString& n : nomi) {
            carta* c = m.dmiecarte.value(n, nullptr);
            ASSERT_NE(c, nullptr) << n.toStdString();
            toccaCarta(c);
            ASSERT_TRUE(c->selected) << n.toStdString();
        }
        tocca(slot);
    }

    void scarta(MarvinoMob* t, const QString& nome) {
        mazzo& m = *t->sgioco->mazzopartita;
        carta* c = m.dmiecarte.value(nome, nullptr);
        ASSERT_NE(c, nullptr) << nome.toStdString();
        toccaCarta(c);
        tocca(m.dmontedegliscarti.value(m.keytopmonte));
    }
};

TEST_F(TurnoTocchi, DrawOpenDiscardThenAddToTheOpponentsMeld) {
    avvia();
    const int anna = conto("anna");
    // Me: three tens and three kings to open with 60, the nine of spades for
    // Anna's run, the rest loose. Anna: a spade run 5-8 and clubs J-K to
    // open with 56, and loose cards, so she opens and goes on.
    const QString mie = "c101 f101 p101 c131 q131 p131 p091 q021 f041 c061 q081 c121 f031";
    const QString sue = "p051 p061 p071 p081 f111 f121 f131 c022 q042 f062 c082 q122 p022";
    const QString ordine =
        partita::Rig(2).mano(1, mie).mano(2, sue).pescate("q052 c032 f072 q112").ordine();
    const Gioco g = nuovoGioco(2, 101, {m_io, anna}, {{"deck", ordine}, {"dealer", "1"}});
    MarvinoMob* t = siedi(g, 1, 2, m_io);
    ASSERT_TRUE(gira([&] {
        return t->statoPartita() == Stato::Nessuno && t->sgioco && t->sgioco->fasegalmoro == 1;
    }));
    mazzo* m = t->sgioco->mazzopartita.get();

    // The draw by a tap on the covered deck.
    tocca(m->mazzocartecop);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2 && !t->isPresaRunning; }));
    ASSERT_TRUE(m->dmiecarte.contains("q052"));

    // Below 40 the first meld stays on the phone; the second sends both.
    sprCombSeq* s0 = t->gestoreAttacchiMIO->slot(0);
    calaSu(t, {"c101", "f101", "p101"}, s0);
    EXPECT_EQ(s0->risAttacco.myenumTipo, risultatoAttacco::Combinazione);
    EXPECT_TRUE(t->_checkApertura);
    EXPECT_TRUE(m_standin->requests("INSERTMOVEGAME").size() == 1);
    sprCombSeq* s1 = t->gestoreAttacchiMIO->slot(1);
    ASSERT_TRUE(s1->isVisible());
    calaSu(t, {"c131", "q131", "p131"}, s1);
    ASSERT_TRUE(gira([&] { return t->sgioco->AperturaEffettuataOK && !t->giocataRunning; }));
    EXPECT_TRUE(t->_primoAttaccoAbilitato);
    EXPECT_FALSE(t->_checkApertura);
    EXPECT_EQ(m->dmiecarte.size(), 8);

    // The discard by taps: the card, then the pile.
    scarta(t, "f041");
    ASSERT_TRUE(gira([&] { return t->statoPartita() == Stato::verificamioturno; }));
    EXPECT_EQ(m->keytopmonte, "f041");

    // Anna plays by her own process: her opening lands on her area.
    partita::Tavolo tav{g.id, g.dbUrl, g.token, {m_io, anna}};
    partita::Posto posto(*m_standin, tav, 2, 2);
    ASSERT_TRUE(gira(
        [&] { return t->statoPartita() == Stato::Nessuno && t->sgioco->fasegalmoro == 1; }, 30000));
    gestoreAttacchi* suo = t->gestoreAttacchiAVV;
    sprCombSeq* scala = nullptr;
    for (sprCombSeq* s : suo->arraySprCombSeq) {
        if (!s->carteArray.isEmpty() && s->carteArray.first()->nome == "p051")
            scala = s;
    }
    ASSERT_NE(scala, nullptr);
    EXPECT_TRUE(scala->isVisible());
    EXPECT_EQ(scala->risAttacco.myenumTipo, risultatoAttacco::Scala);

    // My second turn: draw, the nine onto her run, a discard.
    tocca(m->mazzocartecop);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2 && !t->isPresaRunning; }));
    calaSu(t, {"p091"}, scala);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 3 && !t->giocataRunning; }));
    EXPECT_EQ(scala->carteArray.size(), 5);
    EXPECT_EQ(scala->carteArray.last()->nome, "p091");
    const QList<Standin::Record> inserti = m_standin->requests("INSERTMOVEGAME");
    QString aggiunta;
    for (const Standin::Record& r : inserti) {
        if (r.vars.value("MOVETYPE") == "2" && r.vars.value("MOVE").contains("p091"))
            aggiunta = r.vars.value("MOVE");
    }
    EXPECT_TRUE(aggiunta.startsWith(QString::number(scala->indexSeq) + "%2%0#null#null,"))
        << aggiunta.toStdString();
    scarta(t, "q021");
    ASSERT_TRUE(gira([&] { return t->statoPartita() == Stato::verificamioturno; }));
    m_standin->expectNoViolations();
}

} // namespace

namespace {

TEST_F(TurnoTocchi, TheSelectionFramesFollowTheSelectionAfterADraw) {
    avvia(true);
    const Gioco g = nuovoGioco(2, 51, {m_io, 0}, {{"dealer", "1"}});
    MarvinoMob* t = siedi(g, 1, 2);
    m_standin->seatRobot(g.id, 2);
    ASSERT_TRUE(gira([&] {
        return t->statoPartita() == Stato::Nessuno && t->sgioco && t->sgioco->fasegalmoro == 1;
    }));
    mazzo& m = *t->sgioco->mazzopartita;
    tocca(m.mazzocartecop);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2 && !t->isPresaRunning; }));
    carta* presa = t->sgioco->ultimaCartapresa;
    ASSERT_TRUE(presa && m.dmiecarte.contains(presa->nome));

    // Every hand card framed exactly when it is selected, and the list and
    // the count saying the same.
    auto concordano = [&](const QStringList& attese) {
        QStringList incorniciate;
        for (const auto& e : m.dmiecarte) {
            EXPECT_EQ(e.second->hasOutline(), e.second->selected) << e.first.toStdString();
            if (e.second->hasOutline())
                incorniciate << e.first;
        }
        incorniciate.sort();
        QStringList lista = t->sgioco->cartegiocata.keys();
        lista.sort();
        QStringList attese2 = attese;
        attese2.sort();
        EXPECT_EQ(incorniciate, attese2);
        EXPECT_EQ(lista, attese2);
        EXPECT_EQ(t->numcartepropriesel, attese.size());
    };
    QList<carta*> tre{presa};
    for (const auto& e : m.dmiecarte) {
        if (tre.size() < 3 && e.second != presa)
            tre << e.second;
    }
    for (carta* c : tre)
        toccaCarta(c);
    concordano({tre[0]->nome, tre[1]->nome, tre[2]->nome});
    toccaCarta(tre[0]);
    toccaCarta(tre[1]);
    concordano({tre[2]->nome});
    // Past the drawn card's own highlight.
    m_clock.clock.advance(3000);
    concordano({tre[2]->nome});
    m_standin->expectNoViolations();
}

} // namespace
