// The 40-point opening on the real table against the stand-in: melds held on
// the phone below 40, the batch with one MOVETYPE, the card drawn from the
// pile, both undos.
#include "regole_e2e_fixture.h"

#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Viewer/sprMostraMessaggioErrore.h"

namespace regole_e2e {
namespace {

// 21 + 18 + 6, and cards that make nothing.
const char* kManoTre = "c071 q071 f071 p051 p061 p071 q011 q021 q031 c121 f091 p131 q111";

TEST_F(TavoloRegole, ThirtyNineStaysOnThePhoneTheThirdMeldSendsTheBatch) {
    siedi(mazzo2(kManoTre, "f131", "c131"));
    pescaDalMazzo();
    ASSERT_EQ(inserti().size(), 1);

    cala(0, "c071 q071 f071");
    EXPECT_EQ(m_tavolo->_somma40, 21);
    EXPECT_TRUE(m_tavolo->_checkApertura);
    EXPECT_TRUE(m_tavolo->_btnResetGioca->isVisible());
    // Until it is sent the player can neither draw nor discard.
    EXPECT_FALSE(carte().mazzocartecop->isVisible());
    cala(1, "p051 p061 p071");
    EXPECT_EQ(m_tavolo->_somma40, 39);
    EXPECT_FALSE(m_tavolo->giocataRunning);
    gira([] { return false; }, 300);
    EXPECT_EQ(inserti().size(), 1); // 39: nothing sent

    cala(2, "q011 q021 q031");
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 4);
    const int primo = righe[0][2].toInt();
    const QStringList attese = {"0%1%0#null#null,c071q071f071", "1%1%0#null#null,p051p061p071",
                                "2%1%0#null#null,q011q021q031"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(righe[i + 1][0], attese[i]);
        EXPECT_EQ(righe[i + 1][1], "5"); // phases 2, 3 and 4 were used
        EXPECT_EQ(righe[i + 1][2].toInt(), primo + 1 + i);
    }
    // Opened: the controls come back, the own melds as strips.
    EXPECT_TRUE(m_tavolo->_primoAttaccoAbilitato);
    EXPECT_FALSE(m_tavolo->_checkApertura);
    EXPECT_FALSE(m_tavolo->_btnResetGioca->isVisible());
    EXPECT_TRUE(carte().mazzocartecop->isVisible());
    EXPECT_TRUE(m_tavolo->btnscartaEnabled);
    EXPECT_FALSE(mio(0)->carteArray.first()->scrollRect().isEmpty());
}

// 21 + 30 without the nine of spades from the pile, then with it.
const char* kManoMonte = "c071 q071 f071 p101 p111 p121 q021 q031 c121 f091 p131 q111 c051";

TEST_F(TavoloRegole, ThePileCardMustBeInTheOpeningAndItsDrawGoesFirst) {
    siedi(mazzo2(kManoMonte, "p091", "c131"));
    tocca(carte().dmontedegliscarti.value("p091"));
    // Held back: nothing posted, the card in the hand, the undo on show.
    EXPECT_EQ(fase(), 2);
    EXPECT_TRUE(carte().dmiecarte.contains("p091"));
    EXPECT_TRUE(m_tavolo->_btnResetGioca->isVisible());
    gira([] { return false; }, 300);
    EXPECT_TRUE(inserti().isEmpty());

    cala(0, "c071 q071 f071");
    cala(1, "p101 p111 p121");
    EXPECT_EQ(m_tavolo->_somma40, 51);
    ASSERT_TRUE(m_tavolo->_sprMsgErr);
    EXPECT_EQ(m_tavolo->_sprMsgErr->testo(),
              "Per realizzare 40 devi calare anche la carta pescata dal monte scarti");
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("error")));
    // The box goes after its 2 s.
    m_clock.clock.advance(1999);
    EXPECT_TRUE(m_tavolo->_sprMsgErr);
    m_clock.clock.advance(1);
    EXPECT_FALSE(m_tavolo->_sprMsgErr);
    gira([] { return false; }, 300);
    EXPECT_TRUE(inserti().isEmpty());

    cala(1, "p091");
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[0].mid(0, 2), (QStringList{"2", "1"}));
    EXPECT_EQ(righe[1][0], "0%1%0#null#null,c071q071f071");
    EXPECT_EQ(righe[3][0], "1%1%0#null#null,p091p101p111p121");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(righe[i][1], "2");
        EXPECT_EQ(righe[i][2].toInt(), righe[0][2].toInt() + i);
    }
}

TEST_F(TavoloRegole, UndoAfterAPileDrawPutsTheCardBackUndoAfterADeckDrawKeepsIt) {
    siedi(mazzo2(kManoMonte, "p091", "c131"));
    tocca(carte().dmontedegliscarti.value("p091"));
    cala(0, "c071 q071 f071");
    tocca(m_tavolo->_btnResetGioca);
    EXPECT_EQ(fase(), 1);
    EXPECT_EQ(carte().keytopmonte, "p091");
    EXPECT_TRUE(carte().dmontedegliscarti.contains("p091"));
    EXPECT_FALSE(carte().dmiecarte.contains("p091"));
    EXPECT_EQ(carte().dmiecarte.size(), 13);
    EXPECT_TRUE(mio(0)->carteArray.isEmpty());
    EXPECT_FALSE(m_tavolo->_btnResetGioca->isVisible());
    EXPECT_EQ(m_tavolo->_somma40, 0);
    EXPECT_TRUE(carte().mazzocartecop->isVisible());

    // Now from the deck: the undo leaves that draw stored.
    pescaDalMazzo();
    cala(0, "c071 q071 f071");
    tocca(m_tavolo->_btnResetGioca);
    EXPECT_EQ(fase(), 2);
    EXPECT_EQ(carte().dmiecarte.size(), 14);
    EXPECT_TRUE(m_tavolo->btnscartaEnabled);
    EXPECT_FALSE(m_tavolo->_checkApertura);
    gira([] { return false; }, 300);
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].mid(0, 2), (QStringList{"1", "1"}));
}

TEST_F(TavoloRegole, NoUndoWhileTheHeldBackDrawIsBeingStored) {
    siedi(mazzo2(kManoMonte, "p091", "c131"));
    tocca(carte().dmontedegliscarti.value("p091"));
    m_standin->injectFault("INSERTMOVEGAME", Standin::Fault::Hold);
    cala(0, "c071 q071 f071");
    cala(1, "p091 p101 p111 p121");
    ASSERT_TRUE(m_standin->waitForHeld(1));
    EXPECT_TRUE(m_tavolo->isPresaRunning);
    EXPECT_FALSE(m_tavolo->_btnResetGioca->isVisible());
    m_tavolo->_resetPrimoAttacco();
    EXPECT_EQ(mio(0)->carteArray.size(), 3);
    EXPECT_EQ(mio(1)->carteArray.size(), 4);
    EXPECT_FALSE(carte().dmiecarte.contains("p091"));

    m_standin->release();
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    EXPECT_EQ(inserti().size(), 3);
}

} // namespace
} // namespace regole_e2e
