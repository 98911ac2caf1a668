// The turn timer on the real table against the stand-in, time on the manual
// clock: a player who does nothing has his turn played for him, and what he
// left half done (an opening, a joker's place, a joker taken back) is
// settled first. I sit at seat 1 and play first; the other seat never plays.
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Records.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "regole_e2e_fixture.h"

namespace regole_e2e {
namespace {

// 27 (the nines) + a run of hearts with a joker + 36 (clubs' jack to king).
const char* kMano = "f091 q091 p091 c021 c031 c041 j151 c111 c121 c131 p051 q061 f081";

class TurnoAutomatico : public TavoloRegole {
protected:
    void SetUp() override {
        TavoloRegole::SetUp();
        Records::install(&m_records);
        UserAbbMan::resetForRun();
        UserAbbMan::takeServerDate(QStringLiteral("20261207"));
        MobSettings::isGhostUser = true;
    }
    void TearDown() override {
        MobSettings::isGhostUser = false;
        TavoloRegole::TearDown();
        UserAbbMan::resetForRun();
        Records::install(nullptr);
    }

    // Moves the manual clock on by ms in quarter seconds, letting the
    // loopback replies arrive between the steps.
    void passa(qint64 ms) {
        for (qint64 fatto = 0; fatto < ms;) {
            const qint64 passo = std::min<qint64>(250, ms - fatto);
            m_clock.clock.advance(passo);
            fatto += passo;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            Tap::spinUntil([] { return false; }, 1);
        }
    }

    // The turn played and stored: the other seat is on turn.
    bool turnoFinito() {
        return gira([&] {
            return m_tavolo->statoPartita() == MarvinoMob::Stato::verificamioturno &&
                   !m_tavolo->isRunningScarto;
        });
    }

    QStringList tipi() const {
        QStringList out;
        for (const QStringList& r : inserti())
            out << r[1];
        return out;
    }

    // The two melds laid and the opening they make stored.
    void apri(const QString& primo, const QString& secondo) {
        pescaDalMazzo();
        cala(0, primo);
        cala(1, secondo);
        ASSERT_TRUE(gira(
            [&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    }

    // A turn timer started now runs out; the turn is played and stored.
    void lasciaScadere() {
        m_tavolo->_lanciaTimerCarta();
        passa(100000);
        ASSERT_TRUE(turnoFinito());
    }

    qint64 ora() const { return m_clock.clock.monotonicMs(); }
    // On to `ms` after t0 on the manual clock.
    void finoA(qint64 t0, qint64 ms) { passa(std::max<qint64>(0, t0 + ms - ora())); }

    bool overlay() const {
        return m_tavolo->_btnTornaAGiocare->isVisible() &&
               m_tavolo->_sfondoTornaAGiocare->isVisible();
    }

    MemoryRecordStore m_records;
};

TEST_F(TurnoAutomatico, AfterAHundredIdleSecondsTheDeckIsDrawnAndACardDiscarded) {
    siedi(mazzo2(kMano, "f131", "q131"));
    m_tavolo->_lanciaTimerCarta(); // the turn begins now
    passa(99000);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 0);
    EXPECT_EQ(fase(), 1);
    EXPECT_FALSE(overlay());

    passa(1000);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 1);
    EXPECT_TRUE(overlay());
    EXPECT_EQ(m_tavolo->numTimerTimout, 1);
    ASSERT_TRUE(turnoFinito());
    EXPECT_EQ(tipi(), (QStringList{"1", "99"}));
    EXPECT_EQ(carteInMano(m_tavolo), 13);
    EXPECT_FALSE(carte().dmiecarte.contains(carte().keytopmonte));
    EXPECT_EQ(m_tavolo->timertiracarta, nullptr);
    EXPECT_EQ(UserAbbMan::numTimerGhost, 1);
    EXPECT_FALSE(m_tavolo->mioSpr->illuminato());

    // A tap anywhere on the backdrop gives the player his ten ticks back.
    tocca(m_tavolo->_sfondoTornaAGiocare);
    EXPECT_FALSE(overlay());
    EXPECT_EQ(m_tavolo->numTimerTimout, 10);
}

TEST_F(TurnoAutomatico, ATapBesideTheOverlaysButtonBringsThePlayerBackAndMissesTheDeck) {
    siedi(mazzo2(kMano, "f131", "q131"));
    m_tavolo->settaControlloCom(true);
    ASSERT_TRUE(overlay());
    const QRectF bottone = m_tavolo->_btnTornaAGiocare->sceneBoundingRect();
    const QRectF mazzo = carte().mazzocartecop->sceneBoundingRect();
    // A point of the deck the button does not cover.
    QPointF punto;
    for (const QPointF& p :
         {mazzo.topLeft() + QPointF(3, 3), mazzo.topRight() + QPointF(-3, 3),
          mazzo.bottomLeft() + QPointF(3, -3), mazzo.bottomRight() + QPointF(-3, -3)}) {
        if (!bottone.contains(p))
            punto = p;
    }
    ASSERT_FALSE(punto.isNull());
    Tap::at(*m_stage, punto);
    EXPECT_FALSE(overlay());
    EXPECT_EQ(m_tavolo->numTimerTimout, 10);
    EXPECT_EQ(fase(), 1) << "the tap stopped at the overlay, the deck was not drawn";
    EXPECT_FALSE(m_tavolo->isPresaRunning);
}

TEST_F(TurnoAutomatico, WhileTheOverlayIsUpATurnIsPlayedAtItsFirstTick) {
    MobSettings::isGhostUser = false;
    // The overlay is kept from an earlier turn when this one begins.
    siedi(mazzo2(kMano, "f131", "q131"));
    m_tavolo->settaControlloCom(true);
    m_tavolo->_lanciaTimerCarta();
    passa(9900);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 0);
    passa(100);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 1);
    ASSERT_TRUE(turnoFinito());
    EXPECT_EQ(tipi(), (QStringList{"1", "99"}));
    EXPECT_EQ(UserAbbMan::numTimerGhost, 0); // signed-in players are not counted
    EXPECT_TRUE(overlay());
}

TEST_F(TurnoAutomatico, ATickWhileMyDrawIsStoredIsNotCounted) {
    siedi(mazzo2(kMano, "f131", "q131"));
    m_tavolo->_lanciaTimerCarta(); // the turn begins now
    const qint64 t0 = ora();
    passa(95000);
    m_standin->injectFault("INSERTMOVEGAME", Standin::Fault::Hold);
    tocca(carte().mazzocartecop);
    ASSERT_TRUE(m_standin->waitForHeld());
    finoA(t0, 100100); // the tick at 100 s falls while the draw is in flight
    EXPECT_EQ(m_tavolo->missedTimertiracarta, 1);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 0);
    m_standin->release();
    ASSERT_TRUE(gira([&] { return fase() == 2 && !m_tavolo->isPresaRunning; }));
    finoA(t0, 109900);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 0);
    finoA(t0, 110000);
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 1);
    ASSERT_TRUE(turnoFinito());
    // The player's own draw, then the automatic discard only.
    EXPECT_EQ(tipi(), (QStringList{"1", "99"}));
}

TEST_F(TurnoAutomatico, AnOpeningBelowFortyIsUndoneBeforeTheDiscard) {
    siedi(mazzo2(kMano, "f131", "q131"));
    pescaDalMazzo();
    cala(0, "f091 q091 p091");
    ASSERT_TRUE(m_tavolo->_checkApertura);
    lasciaScadere();
    EXPECT_FALSE(m_tavolo->_checkApertura);
    EXPECT_TRUE(mio(0)->carteArray.isEmpty());
    EXPECT_EQ(carteInMano(m_tavolo), 13);
    EXPECT_EQ(tipi(), (QStringList{"1", "99"}));
    EXPECT_FALSE(m_tavolo->_btnResetGioca->isVisible());
}

TEST_F(TurnoAutomatico, AnOpeningOnThePileCardPutsItBackAndDrawsFromTheDeck) {
    // The pile's nine makes a set of four: 36, not enough.
    siedi(mazzo2(kMano, "c091", "q131"));
    m_tavolo->_eseguipresamontescartiPrimoAttacco();
    cala(0, "f091 q091 p091 c091");
    ASSERT_TRUE(m_tavolo->_checkApertura);
    lasciaScadere();
    // The held-back pile draw never reached the server; the deck was drawn.
    EXPECT_EQ(tipi(), (QStringList{"1", "99"}));
    EXPECT_EQ(inserti()[0][0].left(1), "1");
    EXPECT_FALSE(carte().dmiecarte.contains("c091"));
    EXPECT_TRUE(carte().dmontedegliscarti.contains("c091"));
    EXPECT_EQ(carteInMano(m_tavolo), 13);
    // One discard posted: the guest's counter rises once.
    EXPECT_EQ(UserAbbMan::numTimerGhost, 1);
}

TEST_F(TurnoAutomatico, AJokerWaitingForItsPlaceIsPostedAsItStandsThenACardGoes) {
    siedi(mazzo2(kMano, "f131", "q131"));
    apri("f091 q091 p091", "c111 c121 c131");
    cala(2, "c021 c031 c041 j151");
    ASSERT_TRUE(m_tavolo->b_confermaJollyMIOgestComunicaAttaccoDB);
    lasciaScadere();
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 5);
    EXPECT_TRUE(righe[3][0].endsWith(",c021c031c041j151")) << righe[3][0].toStdString();
    EXPECT_EQ(righe[4][1], "99");
    EXPECT_FALSE(m_tavolo->b_confermaJollyMIOgestComunicaAttaccoDB);
    EXPECT_FALSE(m_tavolo->btnConfJolly->isVisible());
    EXPECT_TRUE(m_tavolo->lblJolly->text().isEmpty());
    EXPECT_FALSE(m_tavolo->_devoScartareDopoCoumicazioneAttaccoConJollyForzato);
    EXPECT_EQ(carteInMano(m_tavolo), 3); // 14 less three melds and the discard
}

TEST_F(TurnoAutomatico, AJokerTakenBackGoesBackOnItsSlotBeforeTheDiscard) {
    siedi(
        mazzo2("c051 j151 c071 c061 f091 q091 p091 c111 c121 p131 p021 q031 f041", "f131", "q131"));
    apri("c051 j151 c071", "f091 q091 p091");
    cala(0, "c061"); // the 6 takes the joker back
    ASSERT_TRUE(gira([&] { return !m_tavolo->giocataRunning; }));
    ASSERT_EQ(m_tavolo->_ChiaveJollyRipreso, "j151");
    lasciaScadere();
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 6);
    EXPECT_TRUE(righe[4][0].contains("j151")) << righe[4][0].toStdString();
    EXPECT_EQ(righe[5][1], "99");
    EXPECT_TRUE(m_tavolo->_ChiaveJollyRipreso.isEmpty());
    EXPECT_FALSE(carte().dmiecarte.contains("j151"));
    QStringList slot;
    for (const carta* c : mio(0)->carteArray)
        slot << c->nome;
    EXPECT_EQ(slot.size(), 4);
    EXPECT_TRUE(slot.contains("j151"));
    // One discard posted, one count for the guest.
    EXPECT_EQ(UserAbbMan::numTimerGhost, 1);
}

TEST_F(TurnoAutomatico, AJokerTakenBackFromASetOfFourIsItselfDiscarded) {
    siedi(
        mazzo2("f091 q091 p091 j151 c091 c111 c121 c131 p051 q061 f081 p021 q031", "f131", "q131"));
    apri("f091 q091 p091 j151", "c111 c121 c131");
    cala(0, "c091"); // the fourth nine takes the joker back
    ASSERT_TRUE(gira([&] { return !m_tavolo->giocataRunning; }));
    ASSERT_EQ(m_tavolo->_ChiaveJollyRipreso, "j151");
    lasciaScadere();
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe[4][1], "99");
    EXPECT_TRUE(righe[4][0].contains("j151")) << righe[4][0].toStdString();
    EXPECT_EQ(carte().keytopmonte, "j151");
    EXPECT_EQ(mio(0)->carteArray.size(), 4);
}

TEST_F(TurnoAutomatico, TheAutomaticMovesAreReportedOnceInAHand) {
    // The nines and the clubs' jack to king open; then two runs and the
    // fourth nine, each an own move of its own.
    siedi(
        mazzo2("f091 q091 p091 c111 c121 c131 c021 c031 c041 p021 p031 p041 c091", "f131", "q131"));
    gioco& g = *m_tavolo->sgioco;
    // A hand already 39 moves long: the stand-in takes my moves as stored
    // without keeping them, so their indexes leave no gap in its record.
    g.moveidx = 39;
    m_standin->injectFault("INSERTMOVEGAME", Standin::Fault::Body, 10, "-1=0");
    auto inviati = [&] { return m_standin->requests("UPDATETIMER").size(); };

    // Move 40, six automatic moves: not yet above 40 moves.
    m_tavolo->countVolteTimerAutomatico = 6;
    pescaDalMazzo();
    // Moves 41 and 42, the opening; then move 43 with five automatic moves.
    m_tavolo->countVolteTimerAutomatico = 5;
    apri("f091 q091 p091", "c111 c121 c131");
    cala(2, "c021 c031 c041");
    ASSERT_TRUE(gira([&] { return !m_tavolo->giocataRunning; }));
    gira([] { return false; }, 200);
    EXPECT_EQ(inviati(), 0);
    // Move 44 with six: told, once; move 45 with nine: not again.
    m_tavolo->countVolteTimerAutomatico = 6;
    cala(3, "p021 p031 p041");
    ASSERT_TRUE(gira([&] { return !m_tavolo->giocataRunning && inviati() == 1; }));
    m_tavolo->countVolteTimerAutomatico = 9;
    cala(0, "c091");
    ASSERT_TRUE(gira([&] { return !m_tavolo->giocataRunning; }));
    ASSERT_EQ(g.moveidx, 45);
    gira([] { return false; }, 200);
    const auto r = m_standin->requests("UPDATETIMER");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].kind, "sp");
    EXPECT_EQ(r[0].vars.value("REQUEST"), "dl");
    EXPECT_EQ(r[0].vars.value("dlRequest"), "sp");
    EXPECT_EQ(r[0].vars.value("fbid"), QString::number(m_io));
    EXPECT_EQ(r[0].vars.value("numtimer"), "6");
    EXPECT_TRUE(m_tavolo->countVolteTAutomaticoUpdato);

    // A new hand counts again from nothing.
    m_tavolo->_nuovaMano();
    EXPECT_EQ(m_tavolo->countVolteTimerAutomatico, 0);
    EXPECT_FALSE(m_tavolo->countVolteTAutomaticoUpdato);
}

} // namespace
} // namespace regole_e2e
