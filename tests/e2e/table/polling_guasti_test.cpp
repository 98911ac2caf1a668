// The polling machine through faults: a refused move stored again under its
// index, a dropped table-info reply, a move poll that hangs.
#include "e2e/table/table_fixture.h"

#include "Controller/InvioRapporto.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Utils/ServerRequest.h"

using namespace tavolo;

namespace {

using Stato = MarvinoMob::Stato;

TEST_F(TableFixture, ARefusedMoveIsStoredAgainUnderTheSameIndex) {
    avvia();
    const int anna = conto("anna");
    const Gioco g = nuovoGioco(2, 51, {m_io, anna});
    MarvinoMob* t = siedi(g, 1, 2);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    ASSERT_EQ(t->statoPartita(), Stato::Nessuno);

    // Set before the tap, so that the first attempt to store the draw is the one refused.
    m_standin->injectFault("INSERTMOVEGAME", Standin::Fault::Http500);
    t->onMouseClickCartaMazzo();
    EXPECT_EQ(carteInMano(t), 14);
    // Phase 2 comes once the draw is stored, here on the second attempt.
    ASSERT_TRUE(gira([&] { return t->sgioco->fasegalmoro == 2; }));
    EXPECT_FALSE(t->isPresaRunning);
    const QList<Standin::Record> invii = m_standin->requests("INSERTMOVEGAME");
    ASSERT_EQ(invii.size(), 2);
    EXPECT_FALSE(invii[0].handled);
    // The refusal does not use up an index: both requests carry 1, and the table's own count then
    // stands at 1, not 2.
    EXPECT_EQ(invii[0].vars.value("MOVEIDX"), "1");
    EXPECT_EQ(invii[1].vars.value("MOVEIDX"), "1");
    EXPECT_EQ(t->sgioco->moveidx, 1);
    const QJsonArray mosse =
        m_standin->game(g.id).value("hands").toArray()[0].toObject().value("moves").toArray();
    // The refused request left nothing behind, so the hand holds a single move.
    ASSERT_EQ(mosse.size(), 1);
    EXPECT_EQ(mosse[0].toObject().value("index").toInt(), 1);
    m_standin->expectNoViolations();
}

TEST_F(TableFixture, ADroppedTableInfoIsAskedAgain) {
    avvia();
    const int anna = conto("anna");
    // Set before sitting down, so that the table's first two requests are the ones dropped.
    m_standin->injectFault("getGRInfo", Standin::Fault::Close, 2);
    const Gioco g = nuovoGioco(2, 51, {m_io, anna});
    MarvinoMob* t = siedi(g, 1, 2);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    // Two dropped and one answered make at least 3; polls that follow may add more.
    EXPECT_GE(m_standin->requests("getGRInfo").size(), 3);
    EXPECT_EQ(carteInMano(t), 13);
    m_standin->expectNoViolations();
}

// A table-info reply the session cannot use is a table not ready yet: the
// waiting table asks again and deals from the next, whole reply.
TEST_F(TableFixture, ATableInfoReplyMissingAKeyIsAskedAgain) {
    avvia();
    const int anna = conto("anna");
    for (const char* manca : {"winscore", "score2", "deck"}) {
        SCOPED_TRACE(manca);
        const Gioco g = nuovoGioco(2, 51, {m_io, anna});
        // The stand-in's own reply for this table, less one key.
        ServerRequest::sendMain(ServerRequest::Kind::Q, QStringLiteral("getGRInfo"),
                                FormVars{{"GAMEID", QString::number(g.id)}, {"GAMETYPE", "1"}});
        const qsizetype mie = m_standin->requests("getGRInfo").size() + 1;
        ASSERT_TRUE(gira([&] { return m_standin->requests("getGRInfo").size() == mie; }));
        const auto vera = FormCodec::decode(m_standin->requests("getGRInfo").last().reply.toUtf8());
        ASSERT_TRUE(vera && vera->contains(manca));
        FormVars corpo;
        for (auto it = vera->constBegin(); it != vera->constEnd(); ++it) {
            if (it.key() != manca)
                corpo.add(it.key(), it.value());
        }
        m_standin->injectFault("getGRInfo", Standin::Fault::Body, 1,
                               QString::fromUtf8(FormCodec::encode(corpo)));
        MarvinoMob* t = siedi(g, 1, 2);
        ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
        EXPECT_EQ(carteInMano(t), 13);
        // The unusable reply, then the stand-in's own.
        EXPECT_EQ(m_standin->requests("getGRInfo").size(), mie + 2);
        m_tavoli.clear();
    }
    m_standin->expectNoViolations();
}

// The next deal waits on the closing phone's hand report. Once every retry
// of it has failed the deal cannot come, and the wait ends as an inactive
// phone's game does: timers stopped, the box back to the menu.
TEST_F(TableFixture, TheWaitForTheNextDealEndsOnceTheHandReportIsSpent) {
    const int timeout = ServerNetwork::transferTimeoutMs();
    // Short enough for the whole span to pass quickly on the manual clock,
    // long enough for a loopback reply to beat it.
    ServerNetwork::setTransferTimeoutMs(2000);
    avvia();
    const int anna = conto("anna");
    const Gioco g = nuovoGioco(2, 101, {m_io, anna}, {{"dealer", "1"}});
    MarvinoMob* t = siedi(g, 1, 2);
    ASSERT_TRUE(gira([&] { return t->primacartatirata && t->sgioco->fasegalmoro == 1; }));
    m_standin->injectFault("UPDATEGAMEMATCH", Standin::Fault::Http500, InvioRapporto::tentativiMax);
    ASSERT_EQ(t->_chiudiMano(1), 1);
    const auto avanti = [&](qint64 ms) {
        for (qint64 fatto = 0; fatto < ms; fatto += 250) {
            m_clock.clock.advance(std::min<qint64>(250, ms - fatto));
            Tap::spinUntil([] { return false; }, 3);
        }
    };
    avanti(MarvinoMob::attesaNuovaManoMaxMs() - 2000);
    EXPECT_EQ(m_standin->requests("UPDATEGAMEMATCH").size(), InvioRapporto::tentativiMax);
    EXPECT_EQ(t->statoPartita(), Stato::verificagiocatoripronti);
    EXPECT_EQ(t->_sprInattivita, nullptr);
    avanti(3000);
    ASSERT_NE(t->_sprInattivita, nullptr);
    EXPECT_TRUE(t->_sprInattivita->isVisible());
    EXPECT_TRUE(t->_partitaFinita);
    EXPECT_EQ(t->myTimer, nullptr);
    const qsizetype polls = m_standin->requests("getGRInfo").size();
    avanti(5000);
    EXPECT_EQ(m_standin->requests("getGRInfo").size(), polls);
    ServerNetwork::setTransferTimeoutMs(timeout);
    m_standin->takeViolations(); // the hand was closed by the test alone
}

TEST_F(TableFixture, AHungMovePollEndsInItsTimeoutAndTheNextPollGoesOn) {
    avvia(true);
    const Gioco g = nuovoGioco(2, 51, {m_io, 0}, {{"dealer", "2"}});
    MarvinoMob* t = siedi(g, 1, 2);
    // In place before the robot fills the table: seat 2 deals, so this phone starts polling for
    // moves as soon as the cards are out.
    m_standin->injectFault("getplayermove", Standin::Fault::Hold);
    m_standin->seatRobot(g.id, 2);
    ASSERT_TRUE(gira([&] { return m_standin->heldCount() == 1; }));
    // Held well past the transfer timeout of the manual clock.
    const qsizetype prima = m_standin->requests("getplayermove").size();
    // Moves the clock 1 s beyond the timeout without really waiting for it.
    m_clock.clock.advance(ServerNetwork::transferTimeoutMs() + 1000);
    ASSERT_TRUE(gira([&] { return t->statoPartita() == Stato::Nessuno; }));
    EXPECT_GT(m_standin->requests("getplayermove").size(), prima);
    // The robot's draw and discard are moves 1 and 2, and its hand goes from 13 to 14 and back to
    // 13.
    EXPECT_EQ(t->sgioco->moveidx, 2);
    EXPECT_EQ(t->sgioco->mazzopartita->davvcarte.size(), 13);
    // Let go after the checks, which shows that the table went on without the held reply.
    m_standin->release();
    m_standin->expectNoViolations();
}

} // namespace
