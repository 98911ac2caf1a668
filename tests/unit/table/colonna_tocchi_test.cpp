// Taps on the own melds of a four-seat table in portrait, where the column
// is compact: each slot lies over the lower part of the one before, and the
// empty slot that waits for the next meld lies over the last meld. A tap
// goes to the slot whose cards show under the finger; the empty slot takes
// it only where no card of another slot shows.
#include "Controller/validatoregiocata.h"
#include "Viewer/sprMostraMessaggioErrore.h"
#include "tavolo_fixture.h"

namespace {

class ColonnaTocchi : public TavoloFixture, public ::testing::WithParamInterface<QSize> {
protected:
    // Seat 1 holds the sevens, the threes but the clubs, and the 3 of clubs.
    MarvinoMob* tavolo() {
        MarvinoMob* t = costruisci(4, GetParam().width(), GetParam().height());
        distribuisci(ordineCon({"c071", "q071", "p071", "c031", "q031", "p031", "f031"}));
        t->sgioco->fasegalmoro = 2;
        t->_primoAttaccoAbilitato = true;
        posa(0, "c071 q071 p071");
        posa(1, "c031 q031 p031");
        t->_posizionaAttacchi2v2();
        t->setupmiecarte();
        t->setupEvents(true);
        return t;
    }

    // Lays an accepted meld from the hand on own slot i, as the table does.
    void posa(int i, const char* nomi) {
        mazzo& m = *m_tavolo->sgioco->mazzopartita;
        DizionarioCarte sel;
        for (const QString& n : QString::fromLatin1(nomi).split(' '))
            sel.insert(n, m.dmiecarte.value(n));
        gestoreAttacchi* area = m_tavolo->gestoreAttacchiMIO;
        sprCombSeq* s = area->slot(i);
        const risultatoAttacco r = validatoregiocata(sel).verificaGiocataOK(*s, false);
        ASSERT_TRUE(r.accettato()) << nomi;
        for (const auto& e : sel) {
            e.second->setEvents(false);
            m.dmiecarte.remove(e.first);
        }
        s->risAttacco = r;
        s->setVisible(true);
        s->addCarte(*r.myarrayCarte, true);
        area->rendiVisibileAttaccoSuccessivo(i);
    }

    // A point given in card widths and heights from the top left of slot 0.
    QPointF punto(double x, double y) const {
        const QPointF o = m_tavolo->gestoreAttacchiMIO->slot(0)->scenePos();
        return o + QPointF(x * carta::_getWCarta(), y * carta::_getHCarta());
    }
};

TEST_P(ColonnaTocchi, ATapReachesTheSlotWhoseCardsShowUnderTheFinger) {
    MarvinoMob* t = tavolo();
    gestoreAttacchi* area = t->gestoreAttacchiMIO;
    ASSERT_TRUE(area->slot(2)->isVisible());
    ASSERT_FALSE(area->slot(3)->isVisible());
    // The column is compact: slot 1 at 0.55 of a card down, slot 2 at 1.1.
    const double H = carta::_getHCarta();
    ASSERT_NEAR(area->slot(1)->y(), 0.55 * H, 1e-6);
    ASSERT_NEAR(area->slot(2)->y(), 1.1 * H, 1e-6);

    int toccato = -1;
    for (sprCombSeq* s : area->arraySprCombSeq)
        QObject::connect(s, &sprCombSeq::toccato, s,
                         [&toccato](sprCombSeq* slot) { toccato = slot->indexSeq; });
    struct Caso {
        const char* dove;
        double x, y; // card widths and heights from slot 0
        int slot;
    } casi[] = {
        {"the sevens' top, above the threes", 0.5, 0.3, 0},
        {"the threes' top, over the sevens", 0.5, 0.8, 1},
        {"the threes' third card", 1.5, 0.8, 1},
        {"the threes under the empty slot", 0.5, 1.3, 1},
        {"the threes' third card under the empty slot", 1.5, 1.45, 1},
        {"the empty slot below the threes", 0.5, 1.8, 2},
        {"the empty slot right of the threes' fan", 1.85, 1.3, 2},
    };
    for (const Caso& c : casi) {
        toccato = -1;
        Tap::at(*m_stage, punto(c.x, c.y));
        EXPECT_EQ(toccato, c.slot) << c.dove;
        avanza(2000); // any rule box goes
    }
}

TEST_P(ColonnaTocchi, TheThreeOfClubsTappedOnTheLowerPartOfTheSetJoinsIt) {
    MarvinoMob* t = tavolo();
    mazzo& m = *t->sgioco->mazzopartita;
    carta* tre = m.dmiecarte.value("f031");
    ASSERT_NE(tre, nullptr);
    tocca(tre);
    ASSERT_TRUE(tre->selected);
    // Where the empty slot's background lies over the set.
    Tap::at(*m_stage, punto(0.5, 1.3));
    EXPECT_FALSE(t->_sprMsgErr && t->_sprMsgErr->isVisible())
        << t->_sprMsgErr->testo().toStdString();
    const sprCombSeq* set = t->gestoreAttacchiMIO->slot(1);
    EXPECT_EQ(set->carteArray.size(), 4);
    EXPECT_TRUE(set->carteArray.contains(tre));
    EXPECT_FALSE(m.dmiecarte.contains("f031"));
}

INSTANTIATE_TEST_SUITE_P(Portrait, ColonnaTocchi,
                         ::testing::Values(QSize(1080, 1920), QSize(720, 1280)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" +
                                    std::to_string(i.param.height());
                         });

} // namespace
