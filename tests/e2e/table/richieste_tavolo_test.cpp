// The table's own request, beside the session's, as the body text the
// stand-in received: its variables in the order of its list.
#include "regole_e2e_fixture.h"

namespace {

using TavoloRichieste = regole_e2e::TavoloRegole;

TEST_F(TavoloRichieste, TheAutomaticMovesReportInOrder) {
    const tavolo::Gioco g = nuovoGioco(2, 101, {m_io, m_altro}, {{"dealer", "1"}});
    MarvinoMob* t = tavolo::TableFixture::siedi(g, 1, 2, m_io);
    ASSERT_TRUE(gira([&] { return t->primacartatirata; }));
    t->sgioco->moveidx = 41;
    t->countVolteTimerAutomatico = 6;
    t->_verificaUpdateTimer();
    ASSERT_TRUE(gira([&] { return !m_standin->requests("UPDATETIMER").isEmpty(); }));
    const Standin::Vars attese{{"REQUEST", "dl"},
                               {"dlRequest", "sp"},
                               {"storeprocedure", "UPDATETIMER"},
                               {"fbid", QString::number(m_io)},
                               {"numtimer", "6"}};
    EXPECT_EQ(m_standin->requests("UPDATETIMER").last().body, Standin::formText(attese));
}

} // namespace
