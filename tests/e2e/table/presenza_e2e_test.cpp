// The keep-alive of a real table against the stand-in: its schedule on the
// manual clock, and a phone killed in the middle of a hand, claimed against
// by the table that is left once the stand-in's clock has moved past the
// limit and the forfeit panel has counted down.
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"
#include "Platform/Timer.h"
#include "Viewer/sprPartitaTerminataBase.h"
#include "e2e/core/game_fixture.h"
#include "regole_e2e_fixture.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"

namespace {

class PresenzaE2E : public regole_e2e::TavoloRegole {
protected:
    void TearDown() override {
        m_posto.reset();
        regole_e2e::TavoloRegole::TearDown();
    }

    int keepAliveMiei() const {
        int n = 0;
        for (const Standin::Record& r : m_standin->requests("KEEPALIVE"))
            n += r.vars.value("PLAYERID") == QString::number(m_io) ? 1 : 0;
        return n;
    }

    // The manual clock moved on by ms in steps of at most 700, replies
    // let in between; then the keep-alives logged so far, once the ones
    // posted have arrived.
    int dopo(qint64 ms) {
        for (qint64 fatto = 0; fatto < ms;) {
            const qint64 passo = std::min<qint64>(700, ms - fatto);
            m_clock.clock.advance(passo);
            fatto += passo;
            Tap::spinUntil([] { return false; }, 3);
        }
        Tap::spinUntil([] { return false; }, 100);
        return keepAliveMiei();
    }

    std::unique_ptr<partita::Posto> m_posto;
};

TEST_F(PresenzaE2E, KeepAlivesAtTheStartWhenFullThenEveryTenAndLaterFifteenSeconds) {
    const tavolo::Gioco g = nuovoGioco(2, 101, {m_io, m_altro}, {{"dealer", "1"}});
    MarvinoMob* t = tavolo::TableFixture::siedi(g, 1, 2, m_io);
    // One as the table opens; one more at once when it is first seen full
    // (its table info is read at the match timer's first tick).
    EXPECT_EQ(dopo(0), 1);
    EXPECT_EQ(dopo(1400), 2);
    ASSERT_TRUE(t->primacartatirata);
    EXPECT_EQ(dopo(10000 - 1400 - 1), 2);
    EXPECT_EQ(dopo(1), 3);
    EXPECT_EQ(dopo(9999), 3);
    // Past twice the seats' turns: this one lengthens the period.
    t->sgioco->mano = 5;
    EXPECT_EQ(dopo(1), 4);
    EXPECT_EQ(t->timerKeepAlive->delay(), 15000);
    EXPECT_EQ(dopo(14999), 4);
    EXPECT_EQ(dopo(1), 5);
    EXPECT_EQ(dopo(15000), 6);
}

TEST_F(PresenzaE2E, APhoneKilledMidHandIsClaimedAgainstAfterTheDelays) {
    PubSettings::mieiPunti = QStringLiteral("1000");
    const tavolo::Gioco g = nuovoGioco(2, 101, {m_io, m_altro}, {{"dealer", "2"}});
    partita::Tavolo tv;
    tv.id = g.id;
    tv.dbUrl = g.dbUrl;
    tv.token = g.token;
    tv.pid = {m_io, m_altro};
    // The other phone, a process of its own, plays first.
    m_posto = std::make_unique<partita::Posto>(*m_standin, tv, 2, 2);
    MarvinoMob* t = tavolo::TableFixture::siedi(g, 1, 2, m_io);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 1; }, 30000));
    tocca(t->sgioco->mazzopartita->mazzocartecop);
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2 && !t->isPresaRunning; }));

    // Killed in the middle of the hand: it sends nothing any more.
    m_posto.reset();
    // 60 s later on the stand-in's clock it is not gone yet.
    m_standin->setClockOffset(50000);
    const int ka = keepAliveMiei();
    ASSERT_TRUE(gira([&] { return keepAliveMiei() > ka + 1; }));
    EXPECT_EQ(t->sprvitttav, nullptr);
    // Past 61 s: "In connessione" and the forfeit panel.
    m_standin->setClockOffset(75000);
    ASSERT_TRUE(gira([&] { return t->sprvitttav != nullptr; }));
    // gira moves the clock 100 ms at most between its looks: the panel
    // opened within the last 100 ms.
    const qint64 visto = m_clock.clock.monotonicMs();
    EXPECT_EQ(t->avvSpr1v1Portrait->lblStato()->text(), "In connessione");
    auto* panel = qobject_cast<sprVittoriaTavolinoMob*>(t->sprvitttav);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->buttonvinci->enabled());
    // The claim can go 30 s after the panel opened, not before, and nothing
    // is claimed until it is tapped.
    dopo(30000 - 100 - 1);
    ASSERT_EQ(t->sprvitttav, panel);
    EXPECT_FALSE(panel->buttonvinci->enabled());
    dopo(visto + 30000 - m_clock.clock.monotonicMs());
    EXPECT_TRUE(panel->buttonvinci->enabled());
    EXPECT_TRUE(m_standin->requests("GAMEOVER").isEmpty());
    // The stand-in's clock keeps pace with the panel's 30 s (the referee
    // checks the countdown against the keep-alive replies it sent).
    m_standin->setClockOffset(105000);
    tocca(panel->buttonvinci);
    tocca(panel->buttonvinci);
    ASSERT_TRUE(gira([&] { return t->pannelloFine() != nullptr; }));

    const auto claims = m_standin->requests("GAMEOVER");
    ASSERT_EQ(claims.size(), 1);
    EXPECT_EQ(claims[0].vars.value("VTAV"), "1");
    EXPECT_TRUE(t->sgioco->vitttavOK);
    // My line on top with 0, the phone that went with 101.
    QStringList righe;
    for (const Quillfen_TextField* f : t->pannelloFine()->righe())
        righe << f->text();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].startsWith("io") && righe[0].endsWith(" 0")) << righe[0].toStdString();
    EXPECT_TRUE(righe[1].startsWith("altro") && righe[1].endsWith(" 101"))
        << righe[1].toStdString();
    EXPECT_EQ(PubSettings::mieiPunti, "1004"); // the winner's 4 at two seats to 101
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("vittoria")));
    EXPECT_EQ(t->timerKeepAlive, nullptr);
    EXPECT_EQ(m_standin->game(g.id).value("winnerSeat").toInt(), 1);
}

// A claim still out when the hand closes is answered to the session that
// sent it: its answer ends the game, though the table already waits for the
// next deal with a new session.
TEST_F(PresenzaE2E, AClaimInFlightWhenTheHandClosesStillEndsTheGame) {
    const tavolo::Gioco g = nuovoGioco(2, 101, {m_io, m_altro}, {{"dealer", "1"}});
    MarvinoMob* t = tavolo::TableFixture::siedi(g, 1, 2, m_io);
    ASSERT_TRUE(gira([&] { return t->primacartatirata && t->sgioco->fasegalmoro == 1; }));
    m_standin->injectFault("GAMEOVER", Standin::Fault::Hold);
    t->_vittoriaatavolino();
    ASSERT_TRUE(m_standin->waitForHeld(1));
    const gioco* reclamante = t->sgioco;
    // My closing discard, as the claim waits: the game goes on to hand 2.
    ASSERT_EQ(t->_chiudiMano(1), 1);
    EXPECT_NE(t->sgioco, reclamante);
    EXPECT_EQ(t->statoPartita(), MarvinoMob::Stato::verificagiocatoripronti);
    EXPECT_EQ(t->pannelloFine(), nullptr);

    m_standin->release();
    ASSERT_TRUE(gira([&] { return t->pannelloFine() != nullptr; }));
    EXPECT_TRUE(t->_partitaFinita);
    EXPECT_EQ(t->myTimer, nullptr);
    const auto claims = m_standin->requests("GAMEOVER");
    ASSERT_EQ(claims.size(), 1);
    EXPECT_EQ(claims[0].vars.value("VTAV"), "1");
    // The panel names the players the claiming session knew.
    QStringList righe;
    for (const Quillfen_TextField* f : t->pannelloFine()->righe())
        righe << f->text();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe.join(' ').contains("altro")) << righe.join('|').toStdString();
    // The hand was closed by the test alone, not by the moves the stand-in holds.
    m_standin->takeViolations();
}

} // namespace

namespace {

TEST_F(PresenzaE2E, LeavingBeforeTheTableIsFullAndAbandoningAfter) {
    PubSettings::mieiPunti = QStringLiteral("1000");
    QStringList uscite;
    const auto ascolta = [&](MarvinoMob* t) {
        t->addEventListener(Tabevents::EXIT_GAME_MOB, [&](const Event& e) { uscite << e.type(); });
    };

    // Nobody else has come: the waiting box's button leaves at once.
    const tavolo::Gioco vuoto = nuovoGioco(2, 101, {m_io, 0});
    MarvinoMob* t = tavolo::TableFixture::siedi(vuoto, 1, 2, m_io);
    ascolta(t);
    ASSERT_TRUE(gira([&] { return !m_standin->requests("getGRInfo").isEmpty(); }));
    tocca(t->pulsanteEsci());
    EXPECT_EQ(t->sprConf, nullptr);
    ASSERT_TRUE(gira([&] { return uscite.size() == 1; }));
    EXPECT_EQ(m_standin->requests("leaveTable").size(), 1);
    EXPECT_TRUE(m_standin->requests("ABBANDONA").isEmpty());
    EXPECT_EQ(PubSettings::mieiPunti, "1000");

    // A full table: "Si" abandons, costs the loser's points, closes at once.
    const tavolo::Gioco g = nuovoGioco(2, 101, {m_io, m_altro}, {{"dealer", "2"}});
    t = tavolo::TableFixture::siedi(g, 1, 2, m_io);
    ascolta(t);
    ASSERT_TRUE(gira([&] { return t->primacartatirata && !t->_isAttendiUserOpen; }));
    t->onexitgame();
    ASSERT_NE(t->sprConf, nullptr);
    tocca(t->sprConf->btnConferma);
    EXPECT_EQ(uscite.size(), 2);
    EXPECT_EQ(PubSettings::mieiPunti, "996");
    ASSERT_TRUE(gira([&] { return m_standin->requests("ABBANDONA").size() == 1; }));
    EXPECT_EQ(m_standin->requests("ABBANDONA")[0].vars.value("PLAYERPOS"), "1");
}

} // namespace
