// The hub around the friends' board: "Tutti" opens the general leaderboard,
// Home hands back to the menu, rotations reach both screens.
#include "unit/ladder/ladder_fixture.h"

#include "Mobile/Viewer/mainsitoMob.h"

using LadderHub = LadderFixture;

// The hub, not the board, reacts to "Tutti" and Home: ascoltaClassificaAmici() ties it to the
// friends' board, so without that call both taps would change nothing here.
TEST_F(LadderHub, TuttiOpensTheGeneralBoardAndHomeLeaves) {
    PubSettings::friendlist = QString::number(conto("Bruno", 2));
    palco();
    mainsitoMob hub(m_stage->scene(), QString());
    auto* strato = new Strato();
    m_stage->scene()->addItem(strato);
    auto* amici = new formGetLadderFriendsMob(strato, QString());
    amici->setParent(&hub);
    hub.ascoltaClassificaAmici(amici);
    QStringList alMenu;
    hub.addEventListener<Tabevents>(Tabevents::EXIT_LADDER_MOB,
                                    [&](const Tabevents& e) { alMenu << e.type(); });
    amici->refreshGrid();
    ASSERT_TRUE(aspetta(amici));

    tocca(amici->cmdTutti());
    ASSERT_NE(hub.myformLadder, nullptr);
    EXPECT_FALSE(strato->isVisible());
    EXPECT_TRUE(hub.sprLadderAll->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 2);
    ASSERT_TRUE(aspetta(hub.myformLadder));
    // Counted after the wait, so a second request made while the hub opens the board would show as
    // 2.
    EXPECT_EQ(richieste("GetLadderYMypos").size(), 1);

    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    hub.onStage_OrientationChange();
    // Integer division: 1230 / 6 = 205. The friends' board is hidden at this point and must be
    // laid out all the same.
    EXPECT_EQ(amici->tab_w, (1280 - 50) / 6);
    EXPECT_EQ(hub.myformLadder->tab_w, (1280 - 50) / 6);

    // "Tutti" hid this layer, and a tap reaches only visible items, so it is shown again before
    // Home is tapped.
    strato->setVisible(true);
    tocca(amici->pulsanteHome());
    EXPECT_EQ(alMenu, QStringList{Tabevents::EXIT_LADDER_MOB});
    EXPECT_FALSE(hub.sprLadderAll->isVisible());
}
