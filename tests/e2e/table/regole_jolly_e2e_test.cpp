// A joker placed at the end of a run on the real table: its place asked,
// moved with "J Su ↑", valued where it is confirmed and sent as shown.
#include "regole_e2e_fixture.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"

namespace regole_e2e {
namespace {

// 27 + a run of hearts with a joker + 30.
const char* kMano = "f091 q091 p091 c021 c031 c041 j151 c111 c121 c131 p051 q061 f081";

TEST_F(TavoloRegole, AJokerMovedBeforeItsConfirmationIsValuedAndSentWhereItStands) {
    siedi(mazzo2(kMano, "f131", "q131"));
    pescaDalMazzo();
    cala(0, "f091 q091 p091");
    EXPECT_EQ(m_tavolo->_somma40, 27);
    ASSERT_TRUE(m_tavolo->_btnResetGioca->isVisible());

    cala(1, "c021 c031 c041 j151");
    // The place is asked: the joker stands for the 5, the undo waits.
    EXPECT_TRUE(m_tavolo->b_confermaJollyMIOgestComunicaAttaccoDB);
    EXPECT_TRUE(m_tavolo->btnConfJolly->isVisible());
    EXPECT_TRUE(m_tavolo->btnSu->isVisible());
    EXPECT_TRUE(m_tavolo->btnGiu->isVisible());
    EXPECT_FALSE(m_tavolo->btnSuAVV->isVisible());
    EXPECT_FALSE(m_tavolo->_btnResetGioca->isVisible());
    EXPECT_EQ(m_tavolo->lblJolly->text(), "Jolly: 5 di Cuori");
    EXPECT_FALSE(m_tavolo->giocataRunning);

    tocca(m_tavolo->btnSu);
    EXPECT_EQ(m_tavolo->lblJolly->text(), "Jolly: Asso di Cuori");
    QStringList ordine;
    for (const carta* c : mio(1)->carteArray)
        ordine << c->nome;
    EXPECT_EQ(ordine, (QStringList{"j151", "c021", "c031", "c041"}));
    tocca(m_tavolo->btnGiu);
    EXPECT_EQ(m_tavolo->lblJolly->text(), "Jolly: 5 di Cuori");
    tocca(m_tavolo->btnSu);

    // Confirmed as the ace the run is worth 10: 37 is not sent, though the
    // joker as the 5 would have made 41.
    tocca(m_tavolo->btnConfJolly);
    EXPECT_FALSE(m_tavolo->btnConfJolly->isVisible());
    EXPECT_FALSE(m_tavolo->btnSu->isVisible());
    EXPECT_TRUE(m_tavolo->lblJolly->text().isEmpty());
    EXPECT_TRUE(mio(1)->posizioneJollyDecisa);
    EXPECT_EQ(m_tavolo->_somma40, 37);
    EXPECT_TRUE(m_tavolo->_btnResetGioca->isVisible());
    gira([] { return false; }, 300);
    EXPECT_EQ(inserti().size(), 1);

    cala(2, "c111 c121 c131");
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[2][0], "1%1%1#c#1,j151c021c031c041");
    EXPECT_EQ(righe[2][1], "5");
}

} // namespace
} // namespace regole_e2e
