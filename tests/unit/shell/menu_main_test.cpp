// The main menu: title bar, online poll, championship routing, guest prompts,
// logout and the terms popup.
#include "menu_fixture.h"

#include "Mobile/Viewer/Campionato/Entity/Campionato.h"

using MenuMain = MenuFixture;

// A signed-in player gets his name followed by " - " and a visible points label; a guest gets
// "Anonimo" and no points. The guest half is checked after the build, after a rotation and after
// enabling the controls, since each of these could bring the label back.
TEST_F(MenuMain, TitleBarOfAPlayerAndOfAGuest) {
    costruisci();
    EXPECT_EQ(m_menu->lblNomeGiocatore()->text(), "Mario Rossi - ");
    EXPECT_EQ(m_menu->lblPunti()->text(), "1300 Punti");
    EXPECT_TRUE(m_menu->lblPunti()->isVisible());
    EXPECT_TRUE(menuAbilitato());
    // The old menu must go before the next costruisci(), which replaces the stage and the ad
    // manager first; the menu was built on that scene and holds a raw pointer to that manager.
    m_menu.reset();

    // Set before the build, so that the first layout already finds a guest.
    MobSettings::isGhostUser = true;
    costruisci(1280, 720);
    EXPECT_EQ(m_menu->lblNomeGiocatore()->text(), "Anonimo");
    EXPECT_FALSE(m_menu->lblPunti()->isVisible());
    m_menu->OrientationChange();
    avanza(500);
    EXPECT_EQ(m_menu->lblNomeGiocatore()->text(), "Anonimo");
    EXPECT_FALSE(m_menu->lblPunti()->isVisible());
    // Enabling the controls must not also show the points of a guest.
    m_menu->abilitaControlli(true);
    EXPECT_FALSE(m_menu->lblPunti()->isVisible());
}

// Tags and entities must reach the labels as typed: "&amp;" stays five characters and is not
// turned into "&". The points are held as a string too, so they get the same check as the name.
TEST_F(MenuMain, TheNameFromTheServerIsShownAsPlainText) {
    PubSettings::userIdName = QStringLiteral("<b>Mario</b> &amp; Co");
    PubSettings::mieiPunti = QStringLiteral("<i>9</i>");
    costruisci();
    EXPECT_EQ(m_menu->lblNomeGiocatore()->text(), "<b>Mario</b> &amp; Co - ");
    EXPECT_EQ(m_menu->lblPunti()->text(), "<i>9</i> Punti");
}

TEST_F(MenuMain, ButtonsAreStackedUnderTheTitleBar) {
    costruisci();
    // H = 1280 / 7; h = int((1280 - H) / 4 - 50) = 224; w = 480.
    const double H = 1280.0 / 7;
    // The first top keeps the fraction of H, about 212.86, while the button height is cut to a
    // whole number.
    double y = H + 30;
    for (ButtonOption* b : {m_menu->buttonQuickGame(), m_menu->buttonQuickGame2v2(),
                            m_menu->buttonCamp(), m_menu->buttonClass()}) {
        EXPECT_EQ(b->getwidth(), 480);
        EXPECT_EQ(b->getheight(), 224);
        // Centred across the stage: (720 - 480) / 2 = 120.
        EXPECT_DOUBLE_EQ(b->scenePos().x(), 120);
        EXPECT_DOUBLE_EQ(b->scenePos().y(), y);
        // Each button starts 232 below the one before, its height plus a gap of 8. The fourth
        // starts at about 908.86 and ends at 1132.86, still inside the 1280 of the stage.
        y += 224 + 8;
    }
    EXPECT_EQ(m_menu->buttonQuickGame()->label(), "Gioca 1v1");
    EXPECT_EQ(m_menu->buttonQuickGame2v2()->label(), "Gioca 2v2");
    EXPECT_EQ(m_menu->buttonCamp()->label(), "Campionato");
    EXPECT_EQ(m_menu->buttonClass()->label(), "Classifica");
}

TEST_F(MenuMain, OnlineFigureFromEachPoll) {
    struct Case {
        const char* body;
        double r;
        const char* figura;
    };
    // Each reply replaces the figure (consecutive figures differ, so each
    // check sees its own reply).
    const Case cases[] = {
        {"numpl=10", 0.0, "12"}, {"numpl=10", 0.7, "13"}, {"numpl=7", 0.2, "8"},
        {"altro=1", 0.2, "0"},   {"altro=1", 0.8, "1"},   {"numpl=0", 0.2, "0"},
        {"numpl=x", 0.9, "1"},
    };
    // Set before the build because the first poll goes out during costruisci(). SetUp fixed the
    // die at 0.0, so 5 players are shown as 6.
    risposta("getOnlinPl", "numpl=5");
    costruisci();
    ASSERT_TRUE(aspetta([] { return MobSettings::numGiocatoriOnline == "6"; }));
    // Starts at 1 for the poll that costruisci() has already waited for.
    int polls = 1;
    // The reply has to be set before the clock moves, since the minute's advance is what sends the
    // poll and a body serves one request only. An ASSERT that fails in here leaves the lambda, not
    // the test.
    auto poll = [&](const QString& body) {
        risposta("getOnlinPl", body);
        avanza(60000);
        ++polls;
        ASSERT_TRUE(aspettaRichieste("getOnlinPl", polls));
    };
    for (const auto& c : cases) {
        // The die is fixed before the poll, so it is in place whenever the reply is read.
        MobMainRegole::impostaCasuale([r = c.r] { return r; });
        poll(QString::fromUtf8(c.body));
        // Waits on the figure and not on the request: a request is in the log before the menu has
        // read its reply.
        EXPECT_TRUE(aspetta([&] { return MobSettings::numGiocatoriOnline == c.figura; }))
            << c.body << " -> " << MobSettings::numGiocatoriOnline.toStdString();
    }
    // An unreadable reply changes nothing: the loopback reply has time to land.
    MobMainRegole::impostaCasuale([] { return 0.0; });
    // The last case left "1". With the die now at 0.0, taking this reply as one without numpl
    // would show "0", so a figure that stays at "1" proves the reply was dropped.
    poll(QStringLiteral("numpl"));
    // The condition never holds, so this spins for the whole 300 ms; its result is ignored on
    // purpose.
    aspetta([] { return false; }, 300);
    EXPECT_EQ(MobSettings::numGiocatoriOnline, "1");

    // The whole map is compared, so an extra variable fails the test as much as a missing one.
    const auto primo = richieste("getOnlinPl").first();
    EXPECT_EQ(primo.endpoint, "main");
    EXPECT_EQ(primo.vars, (QMap<QString, QString>{
                              {"REQUEST", "dl"}, {"dlRequest", "q"}, {"query", "getOnlinPl"}}));
}

// One menu goes through all the replies in turn, so each step must close what it opened before the
// next tap on the championship button. Screens, counters and the selected tab carry over from step
// to step, which makes the order of the calls part of the test.
TEST_F(MenuMain, ChampionshipRouting) {
    costruisci();
    auto entra = [&](const QString& body) {
        if (body == "500")
            s_standin->injectFault("getCampCurr", Standin::Fault::Http500);
        else
            risposta("getCampCurr", body);
        // The log keeps growing through the test, so the wait is for one request more than before
        // the tap.
        const int prima = richieste("getCampCurr").size();
        tocca(m_menu->buttonCamp());
        ASSERT_TRUE(aspettaRichieste("getCampCurr", prima + 1));
        // The wait box stays up until the reply is read.
        ASSERT_TRUE(aspetta([&] { return !m_menu->attesaCampionato()->isVisible(); }));
    };

    // Key "0": the home without a championship, even beside a STATUS.
    entra("0=&STATUS=1");
    FormCampionato* home = m_menu->formCampionato();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());
    // No record was read from this reply, although it carries a STATUS.
    EXPECT_EQ(home->campionato(), nullptr);
    EXPECT_FALSE(menuAbilitato());
    tocca(home->pulsanteIndietro());
    EXPECT_FALSE(home->isVisible());
    EXPECT_TRUE(menuAbilitato());
    EXPECT_EQ(MobSettings::tab_selected, 1);

    // STATUS 1: the same home, updated with the new record.
    entra("STATUS=1&ID=55&NUM_GAMES_MAX=30");
    // The screen built by the first step is used again. The count of 1 also shows that the first
    // opening, which had no record, did not count as an update.
    EXPECT_EQ(m_menu->formCampionato(), home);
    EXPECT_EQ(home->aggiornamenti(), 1);
    ASSERT_NE(home->campionato(), nullptr);
    EXPECT_EQ(home->campionato()->idCamp(), 55);
    EXPECT_EQ(home->campionato()->numgamesmax(), 30);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 6);
    tocca(home->pulsanteIndietro());

    // STATUS 2: the classification is being computed; "Riprova" only closes.
    entra("STATUS=2&ID=55");
    EXPECT_TRUE(m_menu->errorLev()->isVisible());
    EXPECT_EQ(m_menu->errorLev()->message(), MobLocalization::L_CALCOLO_CLASS_ULTIMO_CAMP);
    // The tab is the same as for a running championship, though the home stays hidden and only the
    // message box is up.
    EXPECT_EQ(MobSettings::tab_selected, 6);
    EXPECT_FALSE(home->isVisible());
    tocca(m_menu->errorLev()->btnConferma);
    EXPECT_FALSE(m_menu->errorLev()->isVisible());
    EXPECT_TRUE(menuAbilitato());

    // STATUS 3: the final classification, loaded around the player's place.
    entra("STATUS=3&ID=56");
    CampionatoClassifica* classifica = m_menu->formClassificaCampionato();
    ASSERT_NE(classifica, nullptr);
    EXPECT_TRUE(classifica->isVisible());
    // Counts loads of the classification, not showings; the steps below tell the two apart by it.
    EXPECT_EQ(classifica->caricamenti(), 1);
    EXPECT_EQ(classifica->ultimaMiapos(), 1);
    EXPECT_EQ(MobSettings::tab_selected, 10);
    // The info box comes first and covers the screen until closed.
    ASSERT_TRUE(classifica->boxInfo()->isVisible());
    tocca(classifica->boxInfo()->btnConferma);
    tocca(classifica->pulsanteIndietro());
    EXPECT_FALSE(classifica->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 1);
    // The same championship again: shown, not reloaded; another one reloads.
    entra("STATUS=3&ID=56");
    EXPECT_EQ(m_menu->formClassificaCampionato(), classifica);
    EXPECT_TRUE(classifica->isVisible());
    EXPECT_EQ(classifica->caricamenti(), 1);
    // Back is tapped at once here, with no info box to close first: the box comes with a load, and
    // this showing made none. For ID 57 below, which loads again, the box has to be closed before
    // the back button.
    tocca(classifica->pulsanteIndietro());
    entra("STATUS=3&ID=57");
    EXPECT_EQ(classifica->caricamenti(), 2);
    tocca(classifica->boxInfo()->btnConferma);
    tocca(classifica->pulsanteIndietro());

    // Another STATUS opens nothing and gives the menu back.
    entra("STATUS=4&ID=58");
    EXPECT_TRUE(menuAbilitato());
    EXPECT_EQ(MobSettings::tab_selected, 1);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(classifica->isVisible());

    // A network error or an unreadable reply: the menu back, no message.
    entra("500");
    EXPECT_TRUE(menuAbilitato());
    EXPECT_FALSE(m_menu->errorLev()->isVisible());
    entra("rotto");
    EXPECT_TRUE(menuAbilitato());
    EXPECT_FALSE(m_menu->errorLev()->isVisible());

    // Covers each entry made above, including those answered with an error or an unreadable body:
    // what is sent does not depend on the reply.
    for (const auto& r : richieste("getCampCurr")) {
        EXPECT_EQ(r.kind, "sp");
        EXPECT_EQ(r.vars.value("PLAYERID"), PubSettings::pid);
    }
}

// The reply is held back so that the rotation happens while the wait box is still up.
TEST_F(MenuMain, RotationPutsTheChampionshipWaitBoxAway) {
    costruisci();
    s_standin->injectFault("getCampCurr", Standin::Fault::Hold);
    tocca(m_menu->buttonCamp());
    ASSERT_TRUE(s_standin->waitForHeld(1));
    EXPECT_TRUE(m_menu->attesaCampionato()->isVisible());
    m_menu->OrientationChange();
    avanza(500);
    EXPECT_FALSE(m_menu->attesaCampionato()->isVisible());
    s_standin->release();
    // The reply proceeds as usual (no current championship by default).
    ASSERT_TRUE(aspetta([&] { return m_menu->formCampionato() || menuAbilitato(); }));
}

TEST_F(MenuMain, GuestPromptsInsteadOfChampionshipAndLeaderboard) {
    MobSettings::isGhostUser = true;
    costruisci();
    // The first pass taps the championship button and the second the leaderboard; both must raise
    // the same prompt and give the menu back on cancel.
    for (int i = 0; i < 2; ++i) {
        ButtonOption* b = i == 0 ? m_menu->buttonCamp() : m_menu->buttonClass();
        tocca(b);
        LightBox* box = m_menu->guestBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->message(), MobLocalization::L_LOGIN_GHOST_INFO);
        EXPECT_FALSE(menuAbilitato());
        tocca(box->btnCancel);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(menuAbilitato());
    }
    // The prompt comes before any work: no championship request was sent and the leaderboard
    // screen was not even built.
    EXPECT_TRUE(richieste("getCampCurr").isEmpty());
    EXPECT_EQ(m_menu->mymainsitoMob->myformLadder, nullptr);

    // "Si" logs the guest out.
    tocca(m_menu->buttonClass());
    tocca(m_menu->guestBox()->btnConferma);
    EXPECT_FALSE(m_menu->strato1()->isVisible());
    EXPECT_FALSE(m_menu->strato2()->isVisible());
}

TEST_F(MenuMain, LogoutHidesTheMenuAndTheNextSignInShowsIt) {
    costruisci();
    // Logging out hides both layers but keeps the menu object, which is why the same m_menu can
    // serve the next player below.
    tocca(m_menu->sprBtnLogout());
    EXPECT_FALSE(m_menu->strato1()->isVisible());
    EXPECT_FALSE(m_menu->strato2()->isVisible());
    // Nothing is posted for a logout, and the poll goes on.
    avanza(60000);
    ASSERT_TRUE(aspettaRichieste("getOnlinPl", 2));
    // Called without a name, requests() gives the whole log, so a post of any other kind would
    // fail here.
    for (const auto& r : s_standin->requests())
        EXPECT_EQ(r.name, "getOnlinPl");

    PubSettings::userIdName = QStringLiteral("Luigi Verdi");
    PubSettings::mieiPunti = QStringLiteral("1450");
    // The new name and points are already in PubSettings when these two calls run; the labels must
    // show them and not those of the player who left.
    m_menu->showMobMain();
    m_menu->updateLogin(true);
    EXPECT_TRUE(m_menu->strato1()->isVisible());
    EXPECT_TRUE(m_menu->strato2()->isVisible());
    EXPECT_TRUE(menuAbilitato());
    EXPECT_EQ(m_menu->lblNomeGiocatore()->text(), "Luigi Verdi - ");
    EXPECT_EQ(m_menu->lblPunti()->text(), "1450 Punti");
}

TEST_F(MenuMain, TermsPopupPostsFirstLogin) {
    struct Case {
        bool guasto;
    };
    // The first pass accepts the terms on a working server, the second on one that answers with an
    // error.
    for (const Case c : {Case{false}, Case{true}}) {
        // Starts each pass with an empty log, so that waiting for one firstLogin cannot be met by
        // the pass before. It also sets the player id again, which the request must carry.
        azzera();
        MobSettings::gdpr_counter = true;
        costruisci();
        LightBox* gdpr = m_menu->gdprBox();
        ASSERT_NE(gdpr, nullptr);
        EXPECT_TRUE(gdpr->isVisible());
        EXPECT_EQ(gdpr->message(), MobLocalization::L_MSG_GDPR);
        // Still due after a relayout.
        m_menu->OrientationChange();
        avanza(500);
        EXPECT_TRUE(gdpr->isVisible());
        // The fault goes in before the tap, because the tap is what sends the request.
        if (c.guasto)
            s_standin->injectFault("firstLogin", Standin::Fault::Http500);
        tocca(gdpr->btnConferma);
        EXPECT_FALSE(gdpr->isVisible());
        // The flag drops with the tap, before any reply is awaited, so a failed request does not
        // make the popup due again.
        EXPECT_FALSE(MobSettings::gdpr_counter);
        ASSERT_TRUE(aspettaRichieste("firstLogin", 1));
        const auto r = richieste("firstLogin").first();
        // "FINAL" carries the player id and "gamename" the session id, 4242 from SetUp.
        EXPECT_EQ(r.vars, (QMap<QString, QString>{{"REQUEST", "dl"},
                                                  {"dlRequest", "sp"},
                                                  {"storeprocedure", "firstLogin"},
                                                  {"FINAL", PubSettings::pid},
                                                  {"gamename", "4242"}}));
        if (c.guasto) {
            ASSERT_TRUE(aspetta([&] { return m_menu->errorLev()->isVisible(); }));
            EXPECT_EQ(m_menu->errorLev()->message(), MobLocalization::L_NETWORK_MISSING);
            tocca(m_menu->errorLev()->btnConferma);
            EXPECT_FALSE(m_menu->errorLev()->isVisible());
            EXPECT_EQ(richieste("firstLogin").size(), 1); // "Riprova" only closes
        }
        // Accepted: not shown again.
        m_menu->OrientationChange();
        avanza(500);
        EXPECT_FALSE(gdpr->isVisible());
        // Destroys the menu before the next pass replaces the stage it stands on.
        m_menu.reset();
    }
}

TEST_F(MenuMain, LeaderboardThroughTheHubAndBack) {
    costruisci();
    tocca(m_menu->buttonClass());
    // Built by the first tap on the button, so the pointer is read only after it.
    formGetLadderMob* ladder = m_menu->mymainsitoMob->myformLadder;
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(MobSettings::tab_selected, 2);
    EXPECT_FALSE(menuAbilitato());
    EXPECT_TRUE(m_menu->mymainsitoMob->sprLadderAll->isVisible());
    tocca(ladder->pulsanteHome());
    EXPECT_FALSE(m_menu->mymainsitoMob->sprLadderAll->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 1);
    EXPECT_TRUE(menuAbilitato());
    // A second time reuses the screen.
    tocca(m_menu->buttonClass());
    // The same pointer shows that going home hid the screen and did not destroy it.
    EXPECT_EQ(m_menu->mymainsitoMob->myformLadder, ladder);
    // Built once, it asked for the year around the player.
    EXPECT_TRUE(aspettaRichieste("GetLadderYMypos", 1));
}
