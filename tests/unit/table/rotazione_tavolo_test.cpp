// What a rotation leaves on the table: the "Torna a giocare" overlay still
// takes every tap, the joker buttons stand where their own sizes put them,
// a leave question hidden for the rebuilt waiting box stays hidden, and the
// badges, which keep the size they were built with, cover no meld.
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FormWaitUsers.h"
#include "tavolo_fixture.h"

namespace {

class RotazioneTavolo : public TavoloFixture {
protected:
    // The new size goes into the static settings and the stage before the handler runs, so the
    // handler meets the turned table. The 500 ms then let delayed work finish before a test
    // measures anything.
    void ruota(int w, int h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage->resize(w, h);
        m_tavolo->onStage_OrientationChange();
        avanza(500);
    }
};

TEST_F(RotazioneTavolo, TheTornaAGiocareOverlayTakesTapsOverTheWholeTurnedStage) {
    MarvinoMob* t = costruisci(4, 1080, 1920);
    distribuisci(ordineCon({}));
    t->settaControlloCom(true);
    ruota(1920, 1080);
    // Still 1 after the turn, so the 10 below can only come from the tap. The tap's x of 1800 lies
    // beyond the old width of 1080, where an overlay left at its portrait size would miss it.
    ASSERT_EQ(t->numTimerTimout, 1);
    // Right of the old, narrower stage: on an opponent's badge.
    Tap::at(*m_stage, QPointF(1800, 60));
    EXPECT_EQ(t->numTimerTimout, 10);
    EXPECT_FALSE(t->_btnTornaAGiocare->isVisible());
}

TEST_F(RotazioneTavolo, TheJokerButtonsKeepTheirSizeAndLieAsThatSizeSays) {
    MarvinoMob* t = costruisci(4, 1080, 1920);
    distribuisci(ordineCon({"c021", "c031", "c041", "j151"}));
    t->sgioco->fasegalmoro = 2;
    t->setupEvents(true);
    for (const char* n : {"c021", "c031", "c041", "j151"})
        t->onMouseClickCarta(t->sgioco->mazzopartita->dmiecarte.value(n));
    tocca(t->gestoreAttacchiMIO->slot(0));
    ASSERT_TRUE(t->b_confermaJollyMIOgestComunicaAttaccoDB);
    ButtonOption* conferma = t->btnConfJolly;
    // These sizes must be read before the turn, because ruota changes dimMenuButton. With a value
    // of 100 the confirm button would be 140 high and each move button 70.
    const int hConferma = MobSettings::dimMenuButton + 40;
    const int hSposta = hConferma / 2;
    const int b = MobSettings::dimMenuButton;

    ruota(1920, 1080);
    // If the setting had not changed, buttons that kept their size could not be told from buttons
    // built again.
    ASSERT_NE(MobSettings::dimMenuButton, b);
    // Built once: the sizes of the portrait table.
    EXPECT_EQ(conferma->getheight(), hConferma);
    EXPECT_EQ(t->btnSu->getwidth(), b);
    EXPECT_EQ(t->btnSu->getheight(), hSposta);
    // Landscape: above the hand by 25, right of the middle by 10.
    EXPECT_DOUBLE_EQ(conferma->x(), 1920 / 2 + 10);
    EXPECT_DOUBLE_EQ(conferma->y(), 1080 - MobSettings::realCartaH - hConferma - 25);
    EXPECT_DOUBLE_EQ(t->lblJolly->y(), conferma->y() - 35);
    // The move buttons start 10 right of the confirm button's edge. The lower one sits its own
    // height plus 1 below the upper, leaving a gap of one unit.
    const double x = conferma->x() + conferma->getwidth() + 10;
    EXPECT_EQ(t->btnSu->pos(), QPointF(x, conferma->y()));
    EXPECT_EQ(t->btnGiu->pos(), QPointF(x, conferma->y() + hSposta + 1));
    // The opponents' pairs share one place: their upper button stands 10 higher than mine, their
    // lower one level with mine.
    for (auto [su, giu] :
         {std::pair{t->btnSuAVV1, t->btnGiuAVV1}, std::pair{t->btnSuAVV2, t->btnGiuAVV2},
          std::pair{t->btnSuAVV3, t->btnGiuAVV3}}) {
        EXPECT_EQ(su->pos(), QPointF(x, conferma->y() - 10));
        EXPECT_EQ(giu->pos(), QPointF(x, conferma->y() + hSposta + 1));
    }
}

TEST_F(RotazioneTavolo, ALeaveQuestionHiddenForTheRebuiltWaitingBoxStaysHidden) {
    MarvinoMob* t = costruisci(2, 720, 1280);
    ASSERT_TRUE(t->_isAttendiUserOpen);
    // The table has filled, and the waiting box is still up.
    t->primacartatirata = true;
    // The question has to be open before the turn, otherwise its absence afterwards would prove
    // nothing.
    t->onexitgame();
    ASSERT_TRUE(t->sprConf && t->sprConf->isVisible());
    ruota(1280, 720);
    // Passes whether the question was destroyed or merely hidden.
    EXPECT_FALSE(t->sprConf && t->sprConf->isVisible());
    ASSERT_TRUE(t->_fromAttendiUser && t->_fromAttendiUser->isVisible());
    // The waiting box's own way out asks again.
    tocca(t->pulsanteEsci());
    ASSERT_TRUE(t->sprConf && t->sprConf->isVisible());
    EXPECT_EQ(t->sprConf->message(), "Desideri realmente abbandonare?");
}

struct Giro {
    int posti;
    QSize da;
    QSize a;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Giro's namespace; without
// it a failing case prints the raw bytes of the struct.
void PrintTo(const Giro& g, std::ostream* os) {
    *os << g.posti << " seats " << g.da.width() << "x" << g.da.height() << " -> " << g.a.width()
        << "x" << g.a.height();
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class BadgeSuAttacchi : public RotazioneTavolo, public ::testing::WithParamInterface<Giro> {};

TEST_P(BadgeSuAttacchi, NoBadgeCoversAMeldCardAfterTheTurn) {
    const Giro g = GetParam();
    MarvinoMob* t = costruisci(g.posti, g.da.width(), g.da.height());
    distribuisci(TavoloDiProva::ordineMescolato());
    TavoloDiProva::ottoAttacchi(t);
    ruota(g.a.width(), g.a.height());
    // Entries may be null or hidden depending on seats and orientation, so the loop below tests
    // each one before using it.
    const QList<QGraphicsItem*> badge{t->avvSpr1v1Landscape, t->avvSpr1v1Portrait, t->avvSpravv12v2,
                                      t->avvSpravv22v2, t->avvSpravv32v2};
    int carte = 0;
    for (gestoreAttacchi* a : {t->gestoreAttacchiMIO, t->gestoreAttacchiAVV, t->gestoreAttacchiAVV1,
                               t->gestoreAttacchiAVV2, t->gestoreAttacchiAVV3}) {
        if (!a)
            continue;
        for (sprCombSeq* s : a->arraySprCombSeq) {
            if (!s->isVisible())
                continue;
            for (carta* c : s->carteArray) {
                ++carte;
                // Scene rectangles bring cards and badges into the same coordinates whatever their
                // parents. Rectangles that only share an edge do not intersect, so a badge may
                // touch a card.
                const QRectF rc = c->sceneBoundingRect();
                for (QGraphicsItem* b : badge) {
                    if (!b || !b->isVisible())
                        continue;
                    const QRectF rb = b->sceneBoundingRect();
                    EXPECT_FALSE(rb.intersects(rc))
                        << c->nome.toStdString() << " at " << rc.x() << "," << rc.y()
                        << " under the badge " << rb.x() << "," << rb.y() << " " << rb.width()
                        << "x" << rb.height();
                }
            }
        }
    }
    // Eight melds of three cards make 24. Without this count the test would pass when no card was
    // visible to compare.
    EXPECT_EQ(carte, 8 * 3);
}

TEST_F(RotazioneTavolo, AnUpperColumnPushedDownByTallerBadgesEndsAboveTheDeck) {
    MarvinoMob* t = costruisci(4, 1920, 1080);
    distribuisci(TavoloDiProva::ordineMescolato());
    const QList<ListaCarte> melds = TavoloDiProva::combinazioni(*t->sgioco->mazzopartita, 8);
    ASSERT_EQ(melds.size(), 8);
    int k = 0;
    // k runs on across both areas: melds 0 to 3 fill AVV1 and 4 to 7 fill AVV2. Every slot is
    // taken, so each column is at its longest when the stage turns.
    for (gestoreAttacchi* a : {t->gestoreAttacchiAVV1, t->gestoreAttacchiAVV2}) {
        for (int i = 0; i < 4; ++i, ++k) {
            a->slot(i)->addCarte(melds[k], true);
            a->slot(i)->setVisible(true);
            a->rendiVisibileAttaccoSuccessivo(i);
        }
    }
    ruota(720, 1280);
    // The deck and the pile stand at one height, the pile under area AVV1.
    const QRectF mazzo = t->sgioco->mazzopartita->mazzocartecop->sceneBoundingRect();
    for (gestoreAttacchi* a : {t->gestoreAttacchiAVV1, t->gestoreAttacchiAVV2}) {
        // Slot 3 is the last one filled in each column, so its cards stand for the column's end.
        // Scene y grows downwards, hence a bottom smaller than the deck's top means above it.
        for (carta* c : a->slot(3)->carteArray)
            EXPECT_LT(c->sceneBoundingRect().bottom(), mazzo.top()) << c->nome.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Giri, BadgeSuAttacchi,
    ::testing::Values(Giro{4, {720, 1280}, {1000, 562}}, Giro{4, {720, 1280}, {1080, 608}},
                      Giro{4, {1080, 1920}, {1920, 1080}}, Giro{4, {1920, 1080}, {720, 1280}},
                      Giro{4, {1280, 720}, {720, 1280}}, Giro{2, {720, 1280}, {1000, 562}},
                      Giro{2, {720, 1280}, {1080, 608}}, Giro{2, {1920, 1080}, {720, 1280}}),
    [](const ::testing::TestParamInfo<Giro>& i) {
        // Test names may hold only letters, digits and underscores and must be unique, so the
        // sizes are spelled out, as in 4posti_720x1280_a_1000x562.
        auto misura = [](QSize s) {
            return std::to_string(s.width()) + "x" + std::to_string(s.height());
        };
        return std::to_string(i.param.posti) + "posti_" + misura(i.param.da) + "_a_" +
               misura(i.param.a);
    });

} // namespace
