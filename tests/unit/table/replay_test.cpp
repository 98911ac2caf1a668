// The replay of received moves on a dealt table, without a server: a pile
// draw, a meld that releases a joker, a closing discard, the four-seat
// areas, and moves that cannot be laid.
#include "tavolo_fixture.h"

using Stato = MarvinoMob::Stato;

namespace {

// Seat 2's hand (the opponent of seat 1 at two seats) starts at position 13.
QString mazzoConAvversario(const QStringList& suaMano, const QString& monte) {
    QStringList mie;
    for (const QString& n : carta::tuttiNomi()) {
        if (!suaMano.contains(n) && n != monte && mie.size() < 13)
            mie.append(n);
    }
    QStringList primi = mie;
    primi += suaMano;
    while (primi.size() < 26) {
        for (const QString& n : carta::tuttiNomi()) {
            if (!primi.contains(n) && n != monte) {
                primi.append(n);
                break;
            }
        }
    }
    primi.append(monte);
    return TavoloDiProva::ordineCon(primi);
}

} // namespace

class Replay : public TavoloFixture {
protected:
    mazzo& m() { return *m_tavolo->sgioco->mazzopartita; }
};

TEST_F(Replay, APileDrawTakesTheTopAndFramesTheCardBeneath) {
    MarvinoMob* t = costruisci(2);
    distribuisci(mazzoConAvversario({"c021", "c031"}, "q111"));
    // One discard of mine so the pile holds two.
    carta* mia = m().dmiecarte.at(0).second;
    t->sgioco->scartacarta(mia, true);
    t->mostramontescartisetup(true);
    EXPECT_EQ(ricevi(2, 1, "2"), 0);
    EXPECT_TRUE(m().davvcarte.contains(mia->nome));
    EXPECT_FALSE(mia->isVisible());
    EXPECT_EQ(mia->scene(), nullptr);
    EXPECT_EQ(t->_KeycartaEvidenziataSulMonte, "q111");
    EXPECT_TRUE(m().dmontedegliscarti.value("q111")->hasOutline());
    EXPECT_EQ(t->sgioco->fasegalmoro, 2);
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("pesca")));
    avanza(2000);
    EXPECT_FALSE(m().dmontedegliscarti.value("q111")->hasOutline());
}

TEST_F(Replay, AMeldThatReleasesItsJokerSendsItBackToTheSender) {
    MarvinoMob* t = costruisci(2);
    distribuisci(mazzoConAvversario({"c071", "j151", "c091", "c081"}, "q111"));
    ASSERT_EQ(ricevi(2, 2, "0%1%1#c#08,c071j151c091"), 0);
    sprCombSeq* s = t->gestoreAttacchiAVV->slot(0);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->selected);
    EXPECT_TRUE(s->risAttacco.jollyusato);
    EXPECT_EQ(m().davvcarte.size(), 10);
    EXPECT_EQ(t->sgioco->fasegalmoro, 3);
    // A received meld shows its own slot only.
    EXPECT_FALSE(t->gestoreAttacchiAVV->slot(1)->isVisible());
    ASSERT_EQ(ricevi(2, 3, "0%1%0#null#null,c071c081c091"), 0);
    EXPECT_FALSE(s->risAttacco.jollyusato);
    QStringList nomi;
    for (carta* c : s->carteArray)
        nomi << c->nome;
    EXPECT_EQ(nomi, (QStringList{"c071", "c081", "c091"}));
    // One card out and the joker back: the count does not change.
    EXPECT_EQ(m().davvcarte.size(), 10);
    EXPECT_TRUE(m().davvcarte.contains("j151"));
    EXPECT_EQ(m().davvcarte.value("j151")->parentItem(), nullptr);
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("galmoro")));
    avanza(1500);
    EXPECT_FALSE(s->selected);
}

TEST_F(Replay, AClosingDiscardCountsTheHandAndWaitsForTheNextDeal) {
    MarvinoMob* t = costruisci(2);
    distribuisci(mazzoConAvversario({"c051"}, "q111"));
    // The opponent has melded all but one card.
    for (const QString& n : m().davvcarte.keys()) {
        if (n != "c051")
            m().davvcarte.remove(n);
    }
    t->gestoreAttacchiAVV->slot(0)->risAttacco.myenumTipo = risultatoAttacco::Combinazione;
    QPointer<gioco> vecchia = t->sgioco;
    EXPECT_EQ(ricevi(2, 99, "c051"), 1);
    EXPECT_NE(t->sgioco, vecchia);
    EXPECT_EQ(t->matchidx, 2);
    EXPECT_EQ(t->sgioco->matchidx, 2);
    EXPECT_EQ(t->statoPartita(), Stato::verificagiocatoripronti);
    // The old session goes once this event is over (its totals are checked
    // against the stand-in in the end-to-end test of a closed hand).
    EXPECT_TRUE(vecchia);
    EXPECT_TRUE(t->gestoreAttacchiAVV->slot(0)->carteArray.isEmpty());
}

TEST_F(Replay, MovesThatCannotBeLaidAreSkipped) {
    MarvinoMob* t = costruisci(2);
    distribuisci(mazzoConAvversario({"c051", "c061"}, "q111"));
    const qsizetype mano = m().davvcarte.size();
    // A discard of a card he does not hold, a meld naming such a card, a
    // move of my own seat, a meld onto a slot that does not exist.
    EXPECT_EQ(ricevi(2, 99, "p131"), 0);
    EXPECT_EQ(ricevi(2, 2, "0%1%0#null#null,c051c061c071"), 0);
    EXPECT_EQ(ricevi(1, 99, m().dmiecarte.at(0).first), 0);
    EXPECT_EQ(m().davvcarte.size(), mano);
    EXPECT_EQ(m().dmontedegliscarti.size(), 1);
    EXPECT_EQ(m().dmiecarte.size(), 13);
    EXPECT_TRUE(t->gestoreAttacchiAVV->slot(0)->carteArray.isEmpty());
    EXPECT_EQ(t->gestoreAttacchiMIO->slot(0)->carteArray.size(), 0);
}

TEST_F(Replay, FourSeatMeldsLandOnTheAreaTheirIndexNames) {
    // My seat 2; seat 4 sends. Index 2 lies in seat 2's area (mine), index 4
    // in seat 1's (offset 3, AVV2), index 1 in his own (offset 2, AVV1).
    MarvinoMob* t = costruisci(4, 720, 1280, 2);
    // Seat 4's hand is at positions 39-51.
    QStringList primi;
    for (const QString& n : carta::tuttiNomi()) {
        if (primi.size() < 39 && !n.startsWith('p'))
            primi.append(n);
    }
    primi += {"p011", "p021", "p031", "p041", "p051", "p061", "p071",
              "p081", "p091", "p101", "p111", "p121", "p131"};
    distribuisci(TavoloDiProva::ordineCon(primi));
    ASSERT_TRUE(m().davv2carte.contains("p011")); // seat 4 is offset 2
    EXPECT_EQ(ricevi(4, 2, "0%1%0#null#null,p011p021p031"), 0);
    EXPECT_EQ(t->gestoreAttacchiAVV1->slot(0)->carteArray.size(), 3);
    EXPECT_EQ(ricevi(4, 3, "0%4%0#null#null,p041p051p061"), 0);
    EXPECT_EQ(t->gestoreAttacchiAVV2->slot(0)->carteArray.size(), 3);
    EXPECT_EQ(ricevi(4, 4, "0%2%0#null#null,p071p081p091"), 0);
    EXPECT_EQ(t->gestoreAttacchiMIO->slot(0)->carteArray.size(), 3);
    // Every area shows the slot the meld landed on.
    EXPECT_TRUE(t->gestoreAttacchiMIO->slot(0)->isVisible());
    EXPECT_EQ(m().davv2carte.size(), 4);
    EXPECT_EQ(t->avvSpravv22v2->messaggio(), "13 c"); // not redrawn until the caller does
    t->setupcartesultavolo(false);
    EXPECT_EQ(t->avvSpravv22v2->messaggio(), "4 c");
}

TEST_F(Replay, TwoSeatsAMeldOnAreaTwoExtendsMineAndRevealsNothing) {
    MarvinoMob* t = costruisci(2);
    // My hand is the hearts of pack 1; his holds the other 8 of hearts.
    distribuisci(mazzoConAvversario({"c082"}, "q111"));
    // My run of hearts on my slot 0, as the table lays an accepted meld.
    gestoreAttacchi* mia = t->gestoreAttacchiMIO;
    sprCombSeq* s = mia->slot(0);
    DizionarioCarte sel;
    for (const QString& n : {"c051", "c061", "c071"})
        sel.insert(n, m().dmiecarte.value(n));
    t->sgioco->cartegiocata = sel;
    const risultatoAttacco w = t->sgioco->verificaGiocataOK(*s, false);
    t->sgioco->cartegiocata = DizionarioCarte();
    ASSERT_TRUE(w.accettato());
    for (const QString& n : sel.keys())
        m().dmiecarte.remove(n);
    s->risAttacco = w;
    s->addCarte(*w.myarrayCarte, true);
    s->setVisible(true);
    mia->rendiVisibileAttaccoSuccessivo(0);
    ASSERT_TRUE(mia->slot(1)->isVisible());

    // At two seats his area index 2 is my area.
    ASSERT_EQ(ricevi(2, 2, "0%2%0#null#null,c051c061c071c082"), 0);
    QStringList nomi;
    for (carta* c : s->carteArray)
        nomi << c->nome;
    EXPECT_EQ(nomi, (QStringList{"c051", "c061", "c071", "c082"}));
    EXPECT_EQ(s->risAttacco.myenumTipo, risultatoAttacco::Scala);
    EXPECT_EQ(s->risAttacco.myarrayCarte->size(), 4);
    EXPECT_FALSE(m().davvcarte.contains("c082"));
    EXPECT_EQ(m().davvcarte.size(), 12);
    EXPECT_EQ(m().dmiecarte.size(), 10);
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("attacco")));
    EXPECT_EQ(t->sgioco->fasegalmoro, 3);
    // His area is untouched, and my next empty slot is not revealed again.
    EXPECT_TRUE(t->gestoreAttacchiAVV->slot(0)->carteArray.isEmpty());
    EXPECT_FALSE(t->gestoreAttacchiAVV->slot(0)->isVisible());
    EXPECT_EQ(mia->piuAltoUsato(), 0);
    EXPECT_TRUE(mia->slot(1)->isVisible());
    EXPECT_FALSE(mia->slot(2)->isVisible());
    EXPECT_FALSE(mia->slot(3)->isVisible());
    // Framed for 1.5 s.
    EXPECT_TRUE(s->selected);
    avanza(1500);
    EXPECT_FALSE(s->selected);
}
