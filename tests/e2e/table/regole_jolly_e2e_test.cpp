// A joker placed at the end of a run on the real table: its place asked,
// moved with "J Su ↑", valued where it is confirmed and sent as shown.
#include "regole_e2e_fixture.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"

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

// The 6 of hearts takes back the joker standing for it in my own run; the
// joker is owed to the table until it lies in a meld again.
TEST_F(TavoloRegole, AJokerTakenBackComesHomeWholeAndIsOwed) {
    siedi(
        mazzo2("c051 j151 c071 c061 f091 q091 p091 c111 c121 p131 p021 q031 f041", "f131", "q131"));
    pescaDalMazzo();
    cala(0, "c051 j151 c071"); // inside the run: no question
    EXPECT_FALSE(m_tavolo->btnConfJolly->isVisible());
    EXPECT_EQ(m_tavolo->_somma40, 18);

    cala(0, "c061");
    carta* jolly = carte().dmiecarte.value("j151", nullptr);
    ASSERT_NE(jolly, nullptr);
    EXPECT_TRUE(jolly->isVisible());
    EXPECT_TRUE(jolly->scrollRect().isEmpty());
    EXPECT_EQ(m_tavolo->_ChiaveJollyRipreso, "j151");
    EXPECT_EQ(m_tavolo->_indiceAttaccoRipresoJolly, "10");
    EXPECT_TRUE(m_suoni.played.contains(soundman::nomeSuono("galmoro")));
    EXPECT_FALSE(mio(0)->risAttacco.jollyusato);
    EXPECT_FALSE(mio(0)->posizioneJollyDecisa);
    EXPECT_EQ(m_tavolo->_somma40, 18);

    auto scarto = [&] {
        RegoleTavolo::DatiScarto d;
        d.chiaveJollyRipreso = m_tavolo->_ChiaveJollyRipreso;
        d.numcartepropriesel = 1;
        d.candidato = carte().dmiecarte.value("p131");
        d.carteInMano = int(carte().dmiecarte.size());
        int count = 0;
        QMap<QString, QString> provate;
        return RegoleTavolo::verificaScarto(d, m_tavolo->_slotMiei(), count, provate);
    };
    EXPECT_EQ(scarto().rifiuto, RegoleTavolo::Rifiuto::JollyRipresoNonGiocato);

    // Melded again in a set of four (no question): the obligation ends.
    cala(1, "f091 q091 p091 j151");
    EXPECT_TRUE(m_tavolo->_ChiaveJollyRipreso.isEmpty());
    EXPECT_NE(scarto().rifiuto, RegoleTavolo::Rifiuto::JollyRipresoNonGiocato);
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[1][0], "0%1%1#c#6,c051j151c071");
    EXPECT_EQ(righe[2][0], "0%1%0#null#null,c051c061c071");
    EXPECT_EQ(righe[3][1], "5");
}

// A set keeps the joker's suit and number after the joker is taken back:
// the 5 of spades brings the joker of c051 q051 home, and the meld it leaves
// still names the spade it stood for, as every phone's verdict of it does.
TEST_F(TavoloRegole, AJokerTakenBackFromASetLeavesItsSuitAndNumberInTheMeld) {
    siedi(
        mazzo2("c051 q051 j151 p051 c111 c121 c131 f091 q091 p091 f021 q031 f041", "f131", "q131"));
    pescaDalMazzo();
    cala(0, "c051 q051 j151");
    ASSERT_TRUE(m_tavolo->btnConfJolly->isVisible());
    tocca(m_tavolo->btnConfJolly);
    ASSERT_TRUE(mio(0)->risAttacco.jollyusato);
    EXPECT_EQ(mio(0)->risAttacco.semejolly, "p");

    cala(0, "p051");
    EXPECT_EQ(m_tavolo->_ChiaveJollyRipreso, "j151");
    EXPECT_FALSE(mio(0)->risAttacco.jollyusato);
    cala(1, "c111 c121 c131");
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    const auto righe = inserti();
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[1][0], "0%1%1#p#05,j151c051q051");
    EXPECT_EQ(righe[2][0], "0%1%0#p#05,c051q051p051");
    EXPECT_EQ(righe[3][0], "1%1%0#null#null,c111c121c131");
}

} // namespace
} // namespace regole_e2e
