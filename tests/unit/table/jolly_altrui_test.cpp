// A joker added to the end of another player's run at four seats: the
// question on his area, its move buttons, and the meld sent with that
// area's wire number once confirmed. No server: the posts go nowhere.
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "tavolo_fixture.h"

namespace {

class JollyAltrui : public TavoloFixture {
protected:
    mazzo& m() { return *m_tavolo->sgioco->mazzopartita; }

    void toccaCarta(const carta* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible());
        Tap::at(*m_stage, c->mapToScene(QPointF(4, c->boundingRect().height() / 2)));
    }
};

TEST_F(JollyAltrui, FourSeatsAJokerOnTheNextPlayersRunAsksOnHisArea) {
    // My seat 1; seat 2 (offset 1, the area with index 4 on my screen) has
    // the 5, 6 and 7 of hearts.
    MarvinoMob* t = costruisci(4, 720, 1280, 1);
    QStringList primi = {"j151", "q021", "q041", "q061", "q081", "q101", "q121",
                         "f021", "f041", "f061", "f081", "f101", "f121"};
    primi += {"c051", "c061", "c071"};
    distribuisci(TavoloDiProva::ordineCon(primi));
    ASSERT_TRUE(m().davv1carte.contains("c051"));
    ASSERT_EQ(ricevi(2, 2, "0%1%0#null#null,c051c061c071"), 0);
    sprCombSeq* s = t->gestoreAttacchiAVV3->slot(0);
    ASSERT_EQ(s->carteArray.size(), 3);
    avanza(1500);

    // My turn, opened already, after the draw.
    t->sgioco->mossagiocata = std::make_shared<Mossa>(1);
    t->_primoAttaccoAbilitato = true;
    t->sgioco->fasegalmoro = 2;
    t->setupEvents(true);
    toccaCarta(m().dmiecarte.value("j151"));
    tocca(s);

    EXPECT_TRUE(t->b_confermaJollyAVVgestComunicaAttaccoDB);
    EXPECT_FALSE(t->b_confermaJollyMIOgestComunicaAttaccoDB);
    EXPECT_FALSE(t->giocataRunning);
    EXPECT_EQ(t->numcartepropriesel, 0);
    EXPECT_FALSE(m().dmiecarte.contains("j151"));
    EXPECT_EQ(s->carteArray.size(), 4);
    EXPECT_EQ(t->lblJolly->text(), "Jolly: 8 di Cuori");
    EXPECT_TRUE(t->btnConfJolly->isVisible());
    // Only that area's pair of move buttons.
    EXPECT_TRUE(t->btnSuAVV3->isVisible());
    EXPECT_TRUE(t->btnGiuAVV3->isVisible());
    for (ButtonOption* b :
         {t->btnSu, t->btnGiu, t->btnSuAVV1, t->btnGiuAVV1, t->btnSuAVV2, t->btnGiuAVV2})
        EXPECT_FALSE(b->isVisible());
    // Deck, pile and the others' areas (his too) are off the table.
    EXPECT_FALSE(m().mazzocartecop->isVisible());
    EXPECT_FALSE(t->gestoreAttacchiAVV3->isVisible());
    EXPECT_FALSE(t->gestoreAttacchiAVV1->isVisible());
    EXPECT_FALSE(t->btnscartaEnabled);

    // The joker below the run instead, then confirmed.
    tocca(t->btnSuAVV3);
    EXPECT_EQ(t->lblJolly->text(), "Jolly: 4 di Cuori");
    tocca(t->btnConfJolly);
    EXPECT_FALSE(t->b_confermaJollyAVVgestComunicaAttaccoDB);
    EXPECT_FALSE(t->btnConfJolly->isVisible());
    EXPECT_FALSE(t->btnSuAVV3->isVisible());
    EXPECT_TRUE(s->posizioneJollyDecisa);
    EXPECT_TRUE(t->gestoreAttacchiAVV3->isVisible());
    EXPECT_TRUE(m().mazzocartecop->isVisible());
    const giocata& g = t->sgioco->mossagiocata->g.at(2);
    EXPECT_EQ(g.typeOfSlot, 4);
    EXPECT_EQ(g.indicesequenza, 0);
    EXPECT_EQ(Mossa::serializeGiocata(g), "0%4%1#c#4,j151c051c061c071");
    // At four seats the discard is armed at once.
    EXPECT_TRUE(t->btnscartaEnabled);
    EXPECT_TRUE(t->giocataRunning);
}

} // namespace
