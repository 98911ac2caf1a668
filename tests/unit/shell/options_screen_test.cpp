// The quick-game options screen: target buttons, glove stake, texts, the
// online figure, closing and the layout.
#include "menu_fixture.h"

using OptionsScreen = MenuFixture;

TEST_F(OptionsScreen, GloveStatesAndPointsText) {
    struct Case {
        int gloves;
        bool on;
        const char* guanti;
        const char* punti;
    };
    const Case cases[] = {
        {0, false, "Nessun guanto disponibile", "Partita da 2 Punti"},
        {3, true, "3 Guanti disponibili", "Partita da 4 Punti"},
    };
    // With gloves left the stake is on at opening and the game is worth 4 points; with none it is
    // off and worth 2.
    for (const auto& c : cases) {
        // The count is set before the menu is built, so each pass starts from its own number of
        // gloves.
        PubSettings::numgloves = c.gloves;
        costruisci();
        tocca(m_menu->buttonQuickGame());
        FormGameOptions* o = m_menu->formGameOption();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(MobSettings::tab_selected, 4);
        EXPECT_EQ(o->guantoAttivo(), c.on);
        EXPECT_EQ(o->testoGuanti()->text(), c.guanti);
        EXPECT_EQ(o->testoPunti()->text(), c.punti);
        // A tap turns the glove off (or, with none left, changes nothing).
        tocca(o->bottoneGuanto());
        EXPECT_FALSE(o->guantoAttivo());
        EXPECT_EQ(o->testoPunti()->text(), "Partita da 2 Punti");
        // Closed and opened again: on again whenever there are gloves.
        tocca(o->zonaEsci());
        EXPECT_FALSE(o->isVisible());
        EXPECT_EQ(MobSettings::tab_selected, 1);
        EXPECT_TRUE(menuAbilitato());
        tocca(m_menu->buttonQuickGame());
        // The second opening is read through the same pointer: closing only hid the screen, so it
        // has to set the glove again each time it is shown.
        EXPECT_EQ(o->guantoAttivo(), c.on);
        EXPECT_EQ(o->testoPunti()->text(), c.punti);
        // The menu must go before the next pass replaces its stage.
        m_menu.reset();
    }
}

TEST_F(OptionsScreen, TargetsAreExclusiveAndHiddenForFourSeats) {
    costruisci();
    tocca(m_menu->buttonQuickGame());
    FormGameOptions* o = m_menu->formGameOption();
    EXPECT_EQ(o->titolo()->text(), "Opzioni Partita 1v1");
    EXPECT_EQ(o->punteggioScelto(), 1); // Veloce at the first opening
    tocca(o->bottone101());
    EXPECT_EQ(o->punteggioScelto(), 101);
    // enabled() marks the chosen target here and does not block the others: button 51 reads as not
    // enabled, yet the tap below selects it.
    EXPECT_FALSE(o->bottoneVeloce()->enabled());
    EXPECT_FALSE(o->bottone51()->enabled());
    EXPECT_TRUE(o->bottone101()->enabled());
    tocca(o->bottone51());
    EXPECT_EQ(o->punteggioScelto(), 51);
    EXPECT_FALSE(o->bottone101()->enabled());

    // A relayout keeps the choice.
    m_menu->OrientationChange();
    avanza(500);
    EXPECT_EQ(o->punteggioScelto(), 51);

    tocca(o->zonaEsci());
    tocca(m_menu->buttonQuickGame2v2());
    EXPECT_EQ(o->titolo()->text(), "Opzioni Partita 2v2");
    EXPECT_FALSE(o->bottoneVeloce()->isVisible());
    EXPECT_FALSE(o->bottone51()->isVisible());
    EXPECT_FALSE(o->bottone101()->isVisible());
    // Hiding the targets does not clear the choice, so 51 is still there for the next game with
    // two seats.
    EXPECT_EQ(o->punteggioScelto(), 51);
}

TEST_F(OptionsScreen, OnlineFigureMovesAtEveryShowingButNeverBelowOne) {
    risposta("getOnlinPl", "altro=1"); // no figure yet: "" until a reply with one
    costruisci();
    // This reply has no numpl and the die is 0.0, so the figure becomes "0", which is not empty.
    // Waiting for it keeps a late reply from undoing the clear() below.
    ASSERT_TRUE(aspetta([] { return !MobSettings::numGiocatoriOnline.isEmpty(); }));
    MobSettings::numGiocatoriOnline.clear();
    tocca(m_menu->buttonQuickGame());
    FormGameOptions* o = m_menu->formGameOption();
    // An empty figure stays empty: the screen must not raise it to 1 when no count is known.
    EXPECT_EQ(o->testoOnline()->text(), "");
    tocca(o->zonaEsci());

    struct Case {
        const char* prima;
        double moneta;
        double passo;
        const char* dopo;
    };
    // The step is round(passo * 4). In the second case 0.3 * 4 = 1.2 gives 1, so 12 goes down to
    // 11; in the third 3.6 gives 4, and 2 - 4 is raised to 1.
    const Case cases[] = {{"12", 0.9, 0.99, "16"},
                          {"12", 0.2, 0.3, "11"},
                          {"2", 0.1, 0.9, "1"},
                          {"1", 0.0, 0.0, "1"}};
    for (const auto& c : cases) {
        MobSettings::numGiocatoriOnline = c.prima;
        // An opening draws twice, the coin first and then the step, so the order in this list
        // matters. The lambda is mutable because it uses up its own copy; once that is empty it
        // gives 0.0.
        QList<double> dadi{c.moneta, c.passo};
        MobMainRegole::impostaCasuale([dadi]() mutable {
            const double d = dadi.isEmpty() ? 0.0 : dadi.takeFirst();
            return d;
        });
        tocca(m_menu->buttonQuickGame());
        // The moved figure is written back to the shared setting, not just shown on the screen.
        EXPECT_EQ(MobSettings::numGiocatoriOnline, c.dopo) << c.prima;
        EXPECT_EQ(o->testoOnline()->text(), QStringLiteral("Giocatori Online ") + c.dopo);
        tocca(o->zonaEsci());
    }
}

TEST_F(OptionsScreen, LayoutInBothOrientations) {
    struct Case {
        int w, h;
        int optW, optH;
        double top;
        double xVeloce; // the three targets centred in the box, 10 apart
    };
    // h_t = int(H / 7); budget = min(H - h_t - 20, 1200); h = (budget - 40) / 4.
    const Case cases[] = {
        {720, 1280, 220, 259, 182, 20},
        {1280, 720, 333, 139, 102, 130.5},
    };
    for (const auto& c : cases) {
        costruisci(c.w, c.h);
        tocca(m_menu->buttonQuickGame());
        FormGameOptions* o = m_menu->formGameOption();
        EXPECT_EQ(o->bottoneVeloce()->getwidth(), c.optW);
        EXPECT_EQ(o->bottoneVeloce()->getheight(), c.optH);
        EXPECT_DOUBLE_EQ(o->bottoneVeloce()->scenePos().y(), c.top + 10);
        EXPECT_DOUBLE_EQ(o->bottoneVeloce()->scenePos().x(), c.xVeloce);
        EXPECT_DOUBLE_EQ(o->bottone51()->scenePos().x(), c.xVeloce + c.optW + 10);
        // Second row: 10 above the targets, their height, then another 10.
        EXPECT_DOUBLE_EQ(o->bottoneGuanto()->scenePos().y(), c.top + c.optH + 20);
        EXPECT_DOUBLE_EQ(o->bottoneGuanto()->scenePos().x(), (c.w - c.optW) / 2.0);
        const QRectF gioca = o->bottoneGioca()->sceneBoundingRect();
        // The play button is two option heights tall. Upright it runs from 182 + 518 + 40 = 740 to
        // 1258, and sideways from 420 to 698, so both end 22 above the bottom edge.
        EXPECT_DOUBLE_EQ(gioca.top(), c.top + 2 * c.optH + 40);
        EXPECT_DOUBLE_EQ(gioca.width(), c.w / 2.0);
        EXPECT_DOUBLE_EQ(gioca.height(), 2.0 * c.optH);
        EXPECT_LE(gioca.bottom(), c.h);
        m_menu.reset();
    }
}
