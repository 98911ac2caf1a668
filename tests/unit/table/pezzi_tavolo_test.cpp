// The end of a game on a real table: the panel of the table's type on top,
// the timers stopped, the points rewritten, the exit leaving the table, and
// the panel laid out again after a rotation.
#include "Controller/carta.h"
#include "Controller/gioco.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/giocatoreSprMobOriz.h"
#include "Platform/Clock.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Viewer/sprpartitaterminata2v2_v2.h"
#include "Viewer/sprpartitaterminata_v2.h"
#include "pezzi_fixture.h"
#include "support/SessioneProva.h"
#include "support/Tap.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The table info of a full table with these totals, seat by seat.
UrlVars tavoloPieno(int winscore, const QList<int>& totali) {
    // The number of seats is taken from the length of totali, so the list must have one total for
    // each seat.
    UrlVars v = sessione_prova::infoCompleta(int(totali.size()), totali);
    v.insert(QStringLiteral("winscore"), QString::number(winscore));
    return v;
}

// A real table on its layer and stage. Members are built in the order they are declared, so the
// clock and the recording backend are in place before the stage and the table, and they go after
// them.
struct Tavolo {
    explicit Tavolo(int posti, int w = 720, int h = 1280) : palco(w, h) {
        // Nobody answers here: the table's own requests fail quietly.
        PubSettings::serveraddress = QStringLiteral("http://127.0.0.1:1/marvino/");
        PubSettings::pid = QStringLiteral("5");
        // The starting points for the later checks: a change is read as the difference from 1000.
        PubSettings::mieiPunti = QStringLiteral("1000");
        MobSettings::guantoGiocato = false;
        strato = new Strato;
        palco.stage.scene()->addItem(strato);
        // Four seats make a table of type 2, two seats one of type 1. The id 77 is what the exit
        // event must bring back in uscita.
        const Tabevents e(QStringLiteral("newMatch"), QStringLiteral("g"), posti,
                          posti == 4 ? 2 : 1, QStringLiteral("77"), QStringLiteral("1"));
        tavolo = std::make_unique<MarvinoMob>(strato, QString(), e);
        tavolo->addEventListener<Tabevents>(Tabevents::EXIT_GAME_MOB,
                                            [this](const Tabevents& ev) { uscita = ev.gameid; });
    }
    ~Tavolo() {
        // The table goes before the layer it was built on. Its listener also writes to uscita
        // through this, so it must be gone before the members are destroyed.
        tavolo.reset();
        delete strato;
    }
    ScopedManualClock tempo;
    SuoniRegistrati suoni;
    Palco palco;
    Strato* strato = nullptr;
    std::unique_ptr<MarvinoMob> tavolo;
    QString uscita;
};

TEST(TavoloFine, TwoSeatWinShowsThePanelStopsTimersAndAddsThePoints) {
    Tavolo t(2);
    gioco* g = t.tavolo->sgioco;
    ASSERT_NE(g, nullptr);
    // A quick game: the first hand decides.
    ASSERT_TRUE(giocoTest::info(*g, tavoloPieno(1, {0, 0})));
    // With 0 against 30 and a winscore of 1, one hand ends the game, and the lower total, the own
    // one, wins. The game must have recorded its result before the table is asked for the panel.
    ASSERT_TRUE(g->getpartitaterminata(0, 30));
    t.tavolo->partitaterminata();

    auto* p = dynamic_cast<sprpartitaterminata_v2*>(t.tavolo->pannelloFine());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->mioSopra());
    // A timer that was never made passes as well as one that was stopped; only a running one
    // fails.
    EXPECT_FALSE(t.tavolo->myTimer && t.tavolo->myTimer->running());
    EXPECT_FALSE(t.tavolo->timerKeepAlive && t.tavolo->timerKeepAlive->running());
    // A two-seat win adds 2 to the 1000 set by the fixture.
    EXPECT_EQ(PubSettings::mieiPunti, QStringLiteral("1002"));
    EXPECT_EQ(p->exitb->label(), QStringLiteral("Torna al menù principale"));

    // The table beneath is out of reach; the rotated panel keeps its exit
    // on the stage, and the exit leaves the table.
    t.palco.ruota(1280, 720);
    // Called directly, in place of waiting for the delay after a rotation. The same panel object
    // is laid out again, so p stays valid and only its button is read afresh.
    t.tavolo->onOrientationDelayed();
    EXPECT_EQ(p->box()->style().width, 1260);
    const QRectF b = p->exitb->mapRectToScene(p->exitb->boundingRect());
    EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(b));
    Tap::at(t.palco.stage, QPointF(2, 2));
    EXPECT_TRUE(t.uscita.isEmpty());
    Tap::on(t.palco.stage, p->exitb);
    EXPECT_EQ(t.uscita, QStringLiteral("77"));
}

TEST(TavoloFine, FourSeatsOutOfTheGameIsALossOnThisPhone) {
    Tavolo t(4);
    gioco* g = t.tavolo->sgioco;
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(giocoTest::info(*g, tavoloPieno(101, {0, 0, 0, 0})));
    // The own 110 goes past the limit of 101, which ends the game although no opponent has reached
    // it. Seat 1 has the lowest total, 20.
    ASSERT_TRUE(g->getpartitaterminata2v2(110, 20, 30, 40));
    EXPECT_EQ(g->vincitorepartita, 5);
    t.tavolo->partitaterminata();
    auto* p = dynamic_cast<sprpartitaterminata2v2_v2*>(t.tavolo->pannelloFine());
    ASSERT_NE(p, nullptr);
    // The winner, seat 1, comes first and the others follow in seat order, so the own row is
    // second with the highest total.
    EXPECT_EQ(p->ordine(), (std::array<int, 4>{1, 0, 2, 3}));
    // The loss at four seats takes 4 from 1000.
    EXPECT_EQ(PubSettings::mieiPunti, QStringLiteral("996"));
}

TEST(TavoloFine, ForfeitsAndDisconnectionPutTheWinnerOnTop) {
    {
        // The inner block ends this table before the next one is built: both use the same global
        // settings and sound backend.
        Tavolo t(2);
        t.tavolo->partitaterminataTavolino(false);
        auto* p = dynamic_cast<sprpartitaterminata_v2*>(t.tavolo->pannelloFine());
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->mioSopra()) << "a lost forfeit never shows me by the laurel";
        EXPECT_EQ(PubSettings::mieiPunti, QStringLiteral("1000"));
        // A second result on the same table makes the panel follow the new outcome, so the pointer
        // is fetched again and not reused.
        t.tavolo->partitaterminataTavolino(true);
        p = dynamic_cast<sprpartitaterminata_v2*>(t.tavolo->pannelloFine());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->mioSopra());
    }
    Tavolo t(2);
    t.tavolo->partitaterminataDisconnessione();
    auto* p = dynamic_cast<sprpartitaterminata_v2*>(t.tavolo->pannelloFine());
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->mioSopra());
}

// The turn is first filled with leftovers: running flags, three selected cards, a taken joker and
// a lit badge. Each check after the call therefore sees a value that was really cleared and not
// one that was empty from the start.
TEST(TavoloFine, NextHandMarksThePlayersOutAndClearsTheTurn) {
    Tavolo t(4);
    MarvinoMob& m = *t.tavolo;
    (*m.dGiocatoriFuori)[2] = true;
    m.giocataRunning = true;
    m.isRunningScarto = true;
    m.numcartepropriesel = 3;
    m._ChiaveJollyRipreso = QStringLiteral("j151");
    m.mioSpr->starthighlight();
    m._azzeraTurnoPerNuovaMano();
    EXPECT_FALSE(m.giocataRunning);
    EXPECT_FALSE(m.isRunningScarto);
    EXPECT_EQ(m.numcartepropriesel, 0);
    EXPECT_TRUE(m._ChiaveJollyRipreso.isEmpty());
    EXPECT_FALSE(m.mioSpr->illuminato());
    // Seat 2 was marked as out, so its badge shows the word. The badge of seat 1 must stay empty,
    // which shows that the mark goes to the right player.
    EXPECT_EQ(m.avvSpravv22v2->lblStato()->text(), QStringLiteral("ELIMINATO"));
    EXPECT_TRUE(m.avvSpravv12v2->lblStato()->text().isEmpty());
}

} // namespace
