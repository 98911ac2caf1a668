// The championship home and the detail screen: texts, the entry and its
// guard, the end poll on the manual clock, "Gioca Subito" and its answers,
// the game hosted on the home and the refresh after it.
#include "unit/champ/champ_fixture.h"

#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Platform/Sound.h"

#include <limits>

using ChampHome = ChampFixture;

TEST_F(ChampHome, WithoutAChampionship) {
    FormCampionato* h = home(nullptr);
    EXPECT_EQ(h->testoInfo()->text(), RegoleCampionato::testoInfo(nullptr));
    EXPECT_FALSE(h->btnEntra()->isVisible());
    // "Palmares" keeps the second place, an empty slot above it.
    EXPECT_GT(h->btnPalmares()->y(), h->btnEntra()->y() + h->btnEntra()->getheight());
    tocca(h->pulsanteInfo());
    ASSERT_NE(h->popupInfo(), nullptr);
    EXPECT_EQ(h->popupInfo()->testo()->htmlText(), RegoleCampionato::testoRegole(0, 0));
    tocca(h->popupInfo()->btnConferma);
    EXPECT_FALSE(h->popupInfo()->isVisible());
    // No record: no silent entry, and the end poll posts nothing.
    h->backgroundEntraCamp(true);
    avanza(FormCampionato::periodoFineMs);
    // A request that should not exist cannot be awaited, so the test gives the event loop 150 ms
    // of real time and then counts. The manual clock stands still meanwhile.
    calma();
    EXPECT_EQ(richieste("entraCamp"), 0);
    EXPECT_EQ(richieste("getCampTerminato"), 0);

    // The popup made without a championship keeps its general text.
    h->aggiornaCampionato(record(false, 15, 21, 3));
    EXPECT_TRUE(h->btnEntra()->isVisible());
    // A window is shown as its starting hour and the next one: 15 gives 15-16 and 21 gives 21-22.
    // The factor 3 of the record becomes "triplicati".
    EXPECT_TRUE(h->testoInfo()->text().contains("15-16 e 21-22"));
    EXPECT_TRUE(h->testoInfo()->text().endsWith("triplicati in classifica generale"));
    EXPECT_EQ(MobSettings::tab_selected, 6);
    tocca(h->pulsanteInfo());
    EXPECT_EQ(h->popupInfo()->testo()->htmlText(), RegoleCampionato::testoRegole(0, 0));
}

// The entry reply comes as named values or as one list under key 0, here points, games, the ended
// flag and participants: 12.9;3;0;40. Both must fill the detail with the same lines. Each pass
// first holds a request to test the guard against a second tap, then enters again with the fixed
// body.
TEST_F(ChampHome, EntryGuardAndBothReplyForms) {
    for (const QString& body : {QStringLiteral("0=n&POINTS=12.9&NUM_GAMES=3&NUMG=40&TERMINATO=0"),
                                QStringLiteral("0=12.9;3;0;40")}) {
        FormCampionato* h = home(record());
        // Hold keeps the request unanswered until release(), so the wait box and the guard can be
        // looked at for as long as the checks need.
        standin().injectFault("entraCamp", Standin::Fault::Hold);
        tocca(h->btnEntra());
        ASSERT_TRUE(standin().waitForHeld(1));
        EXPECT_TRUE(h->attesaIscrizione()->isVisible());
        // A second tap while the first is out posts nothing.
        tocca(h->btnEntra());
        calma();
        EXPECT_EQ(standin().heldCount(), 1);
        standin().release();
        ASSERT_TRUE(aspetta([&] { return !h->entrataInCorso(); }));
        EXPECT_EQ(richieste("entraCamp"), 1);
        // The real answer opened the detail; back, and the fixed one refreshes it.
        ASSERT_NE(h->dettaglio(), nullptr);
        // The entry button belongs to the home, so the detail is closed before the second entry is
        // tapped.
        tocca(h->dettaglio()->pulsanteIndietro());
        risposta("entraCamp", body);
        tocca(h->btnEntra());
        ASSERT_TRUE(aspetta([&] { return !h->entrataInCorso(); }));
        CampionatoDettaglio* d = h->dettaglio();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(h->attesaIscrizione()->isVisible());
        EXPECT_EQ(MobSettings::tab_selected, 5);
        // Points are cut to a whole number for display, not rounded: 12.9 shows as 12. The full
        // value is kept and goes out later as pointscamp.
        EXPECT_EQ(d->lineaPunti()->text(), "Punti: 12");
        EXPECT_EQ(d->lineaPartite()->text(), "Partite Giocate: 3/20");
        EXPECT_EQ(d->lineaPartecipanti()->text(), "Partecipanti: 40");
        // Day and time come from the record's end, 2026-12-25 22:00:00, and not from the reply,
        // which carries no date.
        EXPECT_EQ(d->lineaFine()->text(), "Termina Ven 25 Dic 2026 ore 22:00");
        const auto r = standin().requests("entraCamp").last();
        EXPECT_EQ(r.vars.value("CAMPID"), "77");
        EXPECT_EQ(r.vars.value("PLAYERID"), PubSettings::pid);
        EXPECT_EQ(r.vars.value("pname"), "Mario Rossi");
        m_home.reset();
        standin().reset();
        iscrivi();
    }
}

// Three ways to fail: an HTTP error, a body without any key, and a well-formed body that lacks the
// key 0 found in both accepted forms. Each must release the guard and hide the wait box without
// making a detail screen, so that the player can try again.
TEST_F(ChampHome, EntryFailuresLeaveEntraReady) {
    struct Caso {
        bool http500;
        QString body;
    } casi[] = {{true, {}}, {false, "rotto"}, {false, "POINTS=3"}};
    for (const Caso& c : casi) {
        FormCampionato* h = home(record());
        if (c.http500)
            standin().injectFault("entraCamp", Standin::Fault::Http500);
        else
            risposta("entraCamp", c.body);
        tocca(h->btnEntra());
        ASSERT_TRUE(aspetta([&] { return !h->entrataInCorso(); })) << c.body.toStdString();
        EXPECT_FALSE(h->attesaIscrizione()->isVisible());
        EXPECT_EQ(h->dettaglio(), nullptr);
        // Each case gets a new home, so a null detail() cannot be the result of an earlier case.
        m_home.reset();
    }
}

// The stage turns while the entry is held. The wait box goes and the home stays the current screen
// (6), but the request lives on: once released, its reply still opens the detail and moves the
// screen number to 5.
TEST_F(ChampHome, RotationDropsTheWaitBoxButNotTheReply) {
    FormCampionato* h = home(record());
    standin().injectFault("entraCamp", Standin::Fault::Hold);
    tocca(h->btnEntra());
    ASSERT_TRUE(standin().waitForHeld(1));
    ruota(1280, 720);
    EXPECT_FALSE(h->attesaIscrizione()->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 6);
    standin().release();
    ASSERT_TRUE(aspetta([&] { return h->dettaglio() != nullptr; }));
    EXPECT_TRUE(h->dettaglio()->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 5);
}

// Walks the end poll through its conditions in one run. The request count is carried along: 0
// until the detail exists and no table is the screen, then one for each period, up to the third
// poll, which reports the end.
TEST_F(ChampHome, EndPollConditions) {
    FormCampionato* h = home(record());
    // Not before the detail exists.
    avanza(FormCampionato::periodoFineMs);
    calma();
    EXPECT_EQ(richieste("getCampTerminato"), 0);
    CampionatoDettaglio* d = dettaglio();
    // dettaglio() builds a new home in m_home and destroys the first one, so the pointer taken at
    // the start must be replaced before it is used again.
    h = m_home.get();
    // Not while a table is the screen.
    for (int tab : {3, 7}) {
        MobSettings::tab_selected = tab;
        avanza(FormCampionato::periodoFineMs);
        calma();
        EXPECT_EQ(richieste("getCampTerminato"), 0) << tab;
    }
    // Hidden behind the main menu it still asks. A failed poll leaves the
    // visible entry's guard alone.
    MobSettings::tab_selected = 1;
    h->setVisible(false);
    // Stops 1 ms short of the next poll. The entry is then put on hold, and the last millisecond
    // fires the poll while that entry is still out, which is the overlap this step needs.
    avanza(FormCampionato::periodoFineMs - 1);
    standin().injectFault("entraCamp", Standin::Fault::Hold);
    h->backgroundEntraCamp(false);
    ASSERT_TRUE(standin().waitForHeld(1));
    standin().injectFault("getCampTerminato", Standin::Fault::Http500);
    avanza(1);
    ASSERT_TRUE(aspettaRichieste("getCampTerminato", 1));
    calma();
    // The poll has failed by now, yet the entry is still held. If the two shared one guard, this
    // would already be false and a second entry could be sent.
    EXPECT_TRUE(h->entrataInCorso());
    standin().release();
    ASSERT_TRUE(aspetta([&] { return !h->entrataInCorso(); }));
    EXPECT_EQ(standin().requests("getCampTerminato").last().vars.value("CAMPID"), "77");

    // In this reply 1 means the championship is still running and 0 means it is over. The next
    // poll brings the 0.
    risposta("getCampTerminato", "0=1");
    avanza(FormCampionato::periodoFineMs);
    ASSERT_TRUE(aspettaRichieste("getCampTerminato", 2));
    calma();
    EXPECT_FALSE(h->getCampionato()->isTerminato());

    risposta("getCampTerminato", "0=0");
    avanza(FormCampionato::periodoFineMs);
    ASSERT_TRUE(aspetta([&] { return h->getCampionato()->isTerminato(); }));
    // The same end date is now introduced by "Terminato" instead of "Termina". The detail already
    // open is updated in place, with both lines recoloured and the play button dimmed.
    EXPECT_EQ(d->lineaFine()->text(), "Terminato Ven 25 Dic 2026 ore 22:00");
    EXPECT_EQ(d->lineaFine()->textColor(), 0xFFA500u);
    EXPECT_EQ(d->lineaPunti()->textColor(), 0xFFA500u);
    EXPECT_DOUBLE_EQ(d->btnGiocaSubito()->opacity(), 0.5);
    // Known to be over: no more polls.
    avanza(FormCampionato::periodoFineMs);
    calma();
    // Three in all: the failed poll, the one answering 1 and the one answering 0. The period just
    // passed added none.
    EXPECT_EQ(richieste("getCampTerminato"), 3);
}

// The wait box is tied to a delay on the manual clock, so both sides of the limit are tested to
// the millisecond: hidden at attesaMs - 1, shown at attesaMs and still shown a second later, until
// the reply comes.
TEST_F(ChampHome, WaitBoxOnlyAfterTwoSeconds) {
    CampionatoDettaglio* d = dettaglio();
    // An answer within 2 s: no wait box at all.
    risposta("entra1v1campionato", "0=5");
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return !d->richiestaInCorso(); }));
    // Passes the whole delay after the reply has arrived. A delay left running by the finished
    // request would show the box here, with nothing to wait for.
    avanza(CampionatoDettaglio::attesaMs);
    EXPECT_FALSE(d->attesaGioca()->isVisible());
    EXPECT_DOUBLE_EQ(d->btnGiocaSubito()->opacity(), 1);

    standin().injectFault("entra1v1campionato", Standin::Fault::Hold);
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(standin().waitForHeld(1));
    EXPECT_DOUBLE_EQ(d->btnGiocaSubito()->opacity(), 0.5);
    // The partial classification does not open while a seat is asked for.
    tocca(d->btnClassifica());
    EXPECT_EQ(d->classificaParziale(), nullptr);
    avanza(CampionatoDettaglio::attesaMs - 1);
    EXPECT_FALSE(d->attesaGioca()->isVisible());
    avanza(1);
    EXPECT_TRUE(d->attesaGioca()->isVisible());
    avanza(1000);
    EXPECT_TRUE(d->attesaGioca()->isVisible());
    standin().release();
    ASSERT_TRUE(aspetta([&] { return !d->richiestaInCorso(); }));
    EXPECT_FALSE(d->attesaGioca()->isVisible());
    // The values come from three places: days, hours and limits from the record, gname from the
    // session id 4242, and pointscamp from the entry reply, uncut at 12.9 although the screen
    // shows 12.
    const auto r = standin().requests("entra1v1campionato").last();
    EXPECT_EQ(r.vars.value("DAYS"), "1:2:3:4:5");
    EXPECT_EQ(r.vars.value("STARTHOUR1"), "18");
    EXPECT_EQ(r.vars.value("MAXNUMGAMESPLAYER"), "20");
    EXPECT_EQ(r.vars.value("gname"), "4242");
    EXPECT_EQ(r.vars.value("pointscamp"), "12.9");
}

// Goes through the replies that give no seat: not now, limit reached, and two kinds of failure.
// Each has a box of its own, which must be closed before the next tap so that the play button can
// be reached.
TEST_F(ChampHome, PlayAnswersOtherThanASeat) {
    CampionatoDettaglio* d = dettaglio();
    const QString inizio = "Il prossimo orario disponibile per giocare è ";
    risposta("entra1v1campionato", "0=0&day=3&hour=15&quando=0");
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return d->boxNonOra() && d->boxNonOra()->isVisible(); }));
    // Days count from Monday as 1, so day=3 reads as Mercoledì; hour=15 is used as it is.
    EXPECT_EQ(d->boxNonOra()->message(), inizio + "Mercoledì alle 15");
    // A rotation keeps the box, with a working "Chiudi".
    ruota(1280, 720);
    ASSERT_TRUE(d->boxNonOra()->isVisible());
    tocca(d->boxNonOra()->btnConferma);
    EXPECT_FALSE(d->boxNonOra()->isVisible());

    risposta("entra1v1campionato", "0=98");
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return d->boxLimite() && d->boxLimite()->isVisible(); }));
    EXPECT_EQ(d->boxLimite()->message(),
              "Hai raggiunto il limite massimo di partite per questo campionato");
    tocca(d->boxLimite()->btnConferma);

    // One pass fails with HTTP 500, the other with a body that has no key. Both must end in the
    // same network box and release the request guard, or the next tap would send nothing.
    for (const char* rotta : {"", "rotto"}) {
        if (*rotta)
            risposta("entra1v1campionato", rotta);
        else
            standin().injectFault("entra1v1campionato", Standin::Fault::Http500);
        tocca(d->btnGiocaSubito());
        ASSERT_TRUE(aspetta([&] { return d->boxRete() && d->boxRete()->isVisible(); }));
        EXPECT_FALSE(d->richiestaInCorso());
        EXPECT_TRUE(d->boxRete()->message().startsWith("<b>Errore di rete</b>"));
        tocca(d->boxRete()->btnConferma);
        EXPECT_FALSE(d->boxRete()->isVisible());
    }
    // The games played are still the 3 of the entry reply: only a seat counts as a game, not a
    // refusal or an error.
    EXPECT_EQ(d->partiteGiocate(), 3);
    EXPECT_EQ(m_home->partita(), nullptr);
}

// The record is over from the start, so no poll is needed to learn it. The play button is dimmed
// and its tap sends nothing, while the partial classification still opens as screen 11.
TEST_F(ChampHome, FinishedChampionshipDoesNotPlay) {
    CampionatoDettaglio* d = dettaglio(record(true));
    EXPECT_DOUBLE_EQ(d->btnGiocaSubito()->opacity(), 0.5);
    EXPECT_TRUE(d->lineaFine()->text().startsWith("Terminato "));
    tocca(d->btnGiocaSubito());
    calma();
    EXPECT_EQ(richieste("entra1v1campionato"), 0);
    EXPECT_DOUBLE_EQ(d->btnGiocaSubito()->opacity(), 0.5);
    risposta("getladderCampionatoParziale", "-1=norow");
    tocca(d->btnClassifica());
    ASSERT_NE(d->classificaParziale(), nullptr);
    EXPECT_TRUE(d->classificaParziale()->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 11);
}

// Follows a game from seat to exit for both reply forms. The named form gives GAMEID and dbURL,
// and the table takes position 1. The numbered form gives the game in 1, the position in 3 and the
// database in 4, so its player sits at position 2.
TEST_F(ChampHome, ASeatStartsTheGameOverTheHome) {
    struct Caso {
        QString body;
        QString gameid, gamepos, db;
    } casi[] = {{"GAMEID=1300&dbURL=db1&slot=new", "1300", "1", "db1"},
                {"0=1&1=1201&2=x&3=2&4=db2&5=1", "1201", "2", "db2"}};
    for (const Caso& c : casi) {
        CampionatoDettaglio* d = dettaglio();
        FormCampionato* h = m_home.get();
        risposta("entra1v1campionato", c.body);
        tocca(d->btnGiocaSubito());
        ASSERT_TRUE(aspetta([&] { return h->partita() != nullptr; }));
        MarvinoMob* t = h->partita();
        EXPECT_EQ(t->gameid(), c.gameid.toInt());
        EXPECT_EQ(t->gamepos(), c.gamepos.toInt());
        EXPECT_EQ(t->numplayers(), 2);
        EXPECT_EQ(t->gametype(), 1);
        EXPECT_EQ(t->dbUrl(), c.db);
        EXPECT_EQ(MobSettings::tab_selected, 7);
        EXPECT_TRUE(MobSettings::gameRunning);
        EXPECT_TRUE(d->copertura()->isVisible());
        // Counted, not shown: the line waits for the refresh after the game.
        EXPECT_EQ(d->partiteGiocate(), 4);
        EXPECT_EQ(d->lineaPartite()->text(), "Partite Giocate: 3/20");

        // Before the deal the leave is the server's to allow: the table raises
        // its exit on the reply. No interstitial is due without a menu, so
        // the cover goes at once; the detail is the screen again and refreshed.
        risposta("refreshUserInfoCamp", "NUM_GAMES=4&POINTS=9.5");
        t->onexitgame();
        ASSERT_TRUE(aspetta([&] { return h->partita() == nullptr; }));
        const auto lascia = standin().requests("lasciagamecamp").last().vars;
        EXPECT_EQ(lascia.value("GAMEID"), c.gameid);
        EXPECT_EQ(lascia.value("PPOS"), c.gamepos);
        EXPECT_EQ(lascia.value("PLAYER"), PubSettings::pid);
        EXPECT_EQ(lascia.value("CAMPID"), "77");
        // The canned seat names a game the stand-in does not hold: the
        // table's own calls about it are refused, as they should be.
        standin().takeViolations();
        EXPECT_FALSE(d->copertura()->isVisible());
        EXPECT_EQ(MobSettings::tab_selected, 5);
        EXPECT_TRUE(MobSettings::gameRunning); // left as it is after a championship game
        // The refresh travels on its own after the table is gone, so the line is awaited and not
        // read at once. Once it shows 4/20, the points from the same reply are in place too: 9.5
        // shows as 9.
        ASSERT_TRUE(aspetta([&] { return d->lineaPartite()->text() == "Partite Giocate: 4/20"; }));
        EXPECT_EQ(d->lineaPunti()->text(), "Punti: 9");
        // Turning the stage lays the screen out again. The refreshed count must survive it, and
        // not fall back to the 3 of the entry reply.
        ruota(1280, 720);
        EXPECT_EQ(d->lineaPartite()->text(), "Partite Giocate: 4/20");
        // The stage sizes are static and outlive the home, so they are put back to portrait before
        // the next case builds its screens.
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        m_home.reset();
    }
}

// A refresh reply that carries the key 0 is a refusal, even with values beside it. The 7 games and
// 70 points must be ignored, and the lines keep what the entry reply gave: 3 games and 12 points.
TEST_F(ChampHome, RefreshWithZeroChangesNothing) {
    CampionatoDettaglio* d = dettaglio();
    risposta("entra1v1campionato", "GAMEID=1300&dbURL=db1");
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return m_home->partita() != nullptr; }));
    risposta("refreshUserInfoCamp", "0=x&NUM_GAMES=7&POINTS=70");
    m_home->chiediAbbandonoGameCamp();
    ASSERT_TRUE(aspettaRichieste("refreshUserInfoCamp", 1));
    // The request has been seen, but its reply may still be on the way. Without this pause the
    // unchanged lines would prove nothing.
    calma();
    standin().takeViolations(); // game 1300 is a canned reply only
    EXPECT_EQ(d->lineaPartite()->text(), "Partite Giocate: 3/20");
    EXPECT_EQ(d->lineaPunti()->text(), "Punti: 12");
}

// Checks the screen number at each step, since other code goes by it: the home is 6 and the
// history 12. Going back from either the detail or the history must restore 6.
TEST_F(ChampHome, BackAndHistoryScreenNumbers) {
    CampionatoDettaglio* d = dettaglio();
    FormCampionato* h = m_home.get();
    tocca(d->pulsanteIndietro());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 6);
    risposta("getMyHistory", "-1=norow");
    tocca(h->btnPalmares());
    ASSERT_NE(h->history(), nullptr);
    EXPECT_TRUE(h->history()->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 12);
    // "-1=norow" is an empty history and not a failure to answer, so the spinner must stop for it
    // as well.
    ASSERT_TRUE(aspetta([&] { return !h->history()->spinner()->isVisible(); }));
    tocca(h->history()->pulsanteIndietro());
    EXPECT_FALSE(h->history()->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 6);
    // Every tap loads again.
    tocca(h->btnPalmares());
    ASSERT_TRUE(aspettaRichieste("getMyHistory", 2));
}

// Every request of the championship screens, as the body text the stand-in
// received: its variables in the order of their lists.
TEST_F(ChampHome, EveryCallIsSentWithItsVariablesInOrder) {
    // The first half drives the screens so that each of the seven calls is sent at least once; the
    // second half compares the bodies. The steps build on each other: the poll needs an open
    // detail, and the classification is tapped after the game has ended.
    CampionatoDettaglio* d = dettaglio();
    FormCampionato* h = m_home.get();
    avanza(FormCampionato::periodoFineMs);
    ASSERT_TRUE(aspettaRichieste("getCampTerminato", 1));
    risposta("entra1v1campionato", "GAMEID=1300&dbURL=db1");
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return h->partita() != nullptr; }));
    risposta("refreshUserInfoCamp", "0=x");
    h->chiediAbbandonoGameCamp();
    ASSERT_TRUE(aspettaRichieste("refreshUserInfoCamp", 1));
    calma();
    standin().takeViolations(); // game 1300 is a canned reply only
    risposta("getladderCampionatoParziale", "-1=norow");
    tocca(d->btnClassifica());
    ASSERT_TRUE(aspettaRichieste("getladderCampionatoParziale", 1));
    tocca(d->classificaParziale()->pulsanteIndietro());
    tocca(d->pulsanteIndietro());
    risposta("getMyHistory", "-1=norow");
    tocca(h->btnPalmares());
    ASSERT_TRUE(aspettaRichieste("getMyHistory", 1));
    // The final classification is built directly, without going through the history. The scene
    // owns the item once it is added; deleting it below takes it out of the scene again.
    auto* finale = new CampionatoClassifica(nullptr, record(true));
    m_stage->scene()->addItem(finale);
    risposta("getladderCampionatoFinale", "-1=norow");
    finale->caricaClassifica(1);
    ASSERT_TRUE(aspettaRichieste("getladderCampionatoFinale", 1));
    calma();
    delete finale;

    const QString pid = PubSettings::pid;
    const Standin::Vars sp{{"REQUEST", "dl"}, {"dlRequest", "sp"}};
    // Builds the usual order: the two envelope variables, the procedure name, then the call's own.
    // For getMyHistory that is REQUEST, dlRequest, storeprocedure, PLAYERID. Vars is an ordered
    // list, so a swapped pair changes the text and fails the comparison.
    const auto chiamata = [&](const QString& nome, const Standin::Vars& resto) {
        Standin::Vars v = sp;
        v.append({"storeprocedure", nome});
        v.append(resto);
        return v;
    };
    const struct Caso {
        QString nome;
        Standin::Vars attese;
    } casi[] = {
        {"entraCamp",
         chiamata("entraCamp", {{"PLAYERID", pid}, {"CAMPID", "77"}, {"pname", "Mario Rossi"}})},
        {"getCampTerminato", chiamata("getCampTerminato", {{"CAMPID", "77"}})},
        // Its list names the stored procedure before the envelope.
        {"entra1v1campionato", Standin::Vars{{"storeprocedure", "entra1v1campionato"}} + sp +
                                   Standin::Vars{{"PLAYERID", pid},
                                                 {"CAMPID", "77"},
                                                 {"DAYS", "1:2:3:4:5"},
                                                 {"STARTHOUR1", "18"},
                                                 {"STARTHOUR2", "21"},
                                                 {"MAXNUMGAMES", "20"},
                                                 {"MAXNUMGAMESPLAYER", "20"},
                                                 {"ppic", "http://pic/1"},
                                                 {"pname", "Mario Rossi"},
                                                 {"purl", "http://url/1"},
                                                 {"gname", "4242"},
                                                 {"mieipunti", "1300"},
                                                 {"pointscamp", "12.9"}}},
        {"refreshUserInfoCamp",
         chiamata("refreshUserInfoCamp", {{"PLAYERID", pid}, {"CAMPID", "77"}})},
        {"getladderCampionatoParziale",
         chiamata("getladderCampionatoParziale", {{"PLAYERID", pid}})},
        {"getMyHistory", chiamata("getMyHistory", {{"PLAYERID", pid}})},
        {"getladderCampionatoFinale",
         chiamata("getladderCampionatoFinale", {{"PLAYERID", pid}, {"miapos", "1"}})},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const auto fatte = standin().requests(c.nome);
        ASSERT_FALSE(fatte.isEmpty());
        // The last request is the one that matters: dettaglio() sends an entraCamp of its own
        // before the tap, and the screen's request comes after it.
        EXPECT_EQ(fatte.last().body.toStdString(), Standin::formText(c.attese).toStdString());
    }
}

// The answers of the stand-in's own championship as its clock moves through
// the week (Tuesday, windows at 18 and 21), shown by the detail screen.
TEST_F(ChampHome, AgainstTheStandinClock) {
    standin().setChampionship(
        "1", {{"id", "77"}, {"hour1", "18"}, {"hour2", "21"}, {"max", "20"}, {"maxplayer", "1"}});
    FormCampionato* h = home(record(false, 18, 21, 2, 77, 1));
    tocca(h->btnEntra());
    ASSERT_TRUE(aspetta([&] { return h->dettaglio() != nullptr; }));
    CampionatoDettaglio* d = h->dettaglio();
    EXPECT_EQ(d->lineaPartecipanti()->text(), "Partecipanti: 1");
    // Sets the clock, asks for a seat and expects the "not now" box with the given text. It closes
    // the box at the end, so that the calls can follow one another.
    const auto nonOra = [&](int giorno, int ora, int minuto, const QString& testo) {
        orologio(giorno, ora, minuto);
        tocca(d->btnGiocaSubito());
        ASSERT_TRUE(aspetta([&] { return d->boxNonOra() && d->boxNonOra()->isVisible(); }));
        EXPECT_EQ(d->boxNonOra()->message(), testo) << giorno << " " << ora;
        tocca(d->boxNonOra()->btnConferma);
    };
    const QString inizio = "Il prossimo orario disponibile per giocare è ";
    // Windows last an hour. At 9:00 the next is 18 today; at 19:30 the one of 18 has passed and 21
    // is next; at 22:30 both are over, so it is 18 tomorrow.
    nonOra(2, 9, 0, inizio + "oggi alle 18");
    nonOra(2, 19, 30, inizio + "oggi alle 21");
    nonOra(2, 22, 30, inizio + "domani alle 18");

    // In the window: a new table; then the one game allowed is used up.
    orologio(2, 21, 15);
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return h->partita() != nullptr; }));
    EXPECT_EQ(standin().games().size(), 1);
    // A table left before anyone came is no game; one abandoned after the
    // deal is.
    MarvinoMob* t = h->partita();
    standin().seatRobot(t->gameid(), 2);
    // The table runs on the manual clock, so waiting alone would not bring the deal. Each check
    // moves the clock by one timer period and lets the replies arrive in between.
    ASSERT_TRUE(aspetta([&] {
        avanza(t->timerper);
        return t->primacartatirata;
    }));
    // After the deal the exit does not happen at once: the table raises a confirmation box, and
    // the home lets go of the game when that is confirmed.
    t->onexitgame();
    ASSERT_NE(t->sprConf, nullptr);
    tocca(t->sprConf->btnConferma);
    EXPECT_EQ(h->partita(), nullptr);
    // The game now counts, but the line still reads out of 20: its total is the record's overall
    // limit, not the limit of one game per player.
    ASSERT_TRUE(aspetta([&] { return d->lineaPartite()->text() == "Partite Giocate: 1/20"; }))
        << d->lineaPartite()->text().toStdString();
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return d->boxLimite() && d->boxLimite()->isVisible(); }));
    tocca(d->boxLimite()->btnConferma);

    // Friday at the end of the last window the championship is over.
    nonOra(5, 22, 0,
           "Il Campionato è terminato, torna per consultare la classifica finale e attendi la "
           "prossima settimana per un nuovo campionato!");
}

// Plays two games on each platform and collects the sounds of all four. Exactly one silent loop
// may remain: none from IOS, and one from AND, where the second game must not start another.
TEST_F(ChampHome, SilentSoundLoopOnlyOnAndroidAndOnce) {
    RecordingSound suoni;
    SoundBackend::install(&suoni);
    for (const char* piattaforma : {"IOS", "AND"}) {
        // The platform is set before the screens are built, so the whole run of each pass sees the
        // same value.
        MobSettings::platform = QString::fromLatin1(piattaforma);
        CampionatoDettaglio* d = dettaglio();
        for (int partita = 0; partita < 2; ++partita) {
            risposta("entra1v1campionato", "GAMEID=1300&dbURL=db1");
            tocca(d->btnGiocaSubito());
            ASSERT_TRUE(aspetta([&] { return m_home->partita() != nullptr; }));
            risposta("refreshUserInfoCamp", "0=x");
            m_home->partita()->onexitgame();
            ASSERT_TRUE(aspetta([&] { return m_home->partita() == nullptr; }));
        }
        calma();
        standin().takeViolations(); // game 1300 is a canned reply only
        m_home.reset();
    }
    // The recorder is a local of this test, so it is taken out before it goes out of scope. What
    // it recorded can still be read below.
    SoundBackend::install(nullptr);
    // The table plays its own sounds; the championship's is the silent loop.
    QList<RecordingSound::Play> muti;
    for (const RecordingSound::Play& p : suoni.plays) {
        // An endless loop is asked for as the largest int, which sets it apart from sounds with a
        // finite number of repeats.
        if (p.loops == std::numeric_limits<int>::max())
            muti.append(p);
    }
    ASSERT_EQ(muti.size(), 1);
    EXPECT_EQ(muti[0].volume, 0.0);
    // A play holds just the name of its sound. The two lists of loaded sounds run in parallel, so
    // the index of the name leads to the source file.
    const int i = suoni.loadedNames.indexOf(muti[0].name);
    ASSERT_GE(i, 0);
    EXPECT_EQ(suoni.loadedSources.value(i).toString(), "qrc:/media/backsound.mp3");
}

// Once the table is dealt the leave is an abandon, after a confirmation;
// the exit reaches the home at once.
TEST_F(ChampHome, AfterTheDealTheLeaveIsAnAbandon) {
    CampionatoDettaglio* d = dettaglio();
    tocca(d->btnGiocaSubito());
    ASSERT_TRUE(aspetta([&] { return m_home->partita() != nullptr; }));
    MarvinoMob* t = m_home->partita();
    // Copied now, because the request is checked after the home has let go of the table.
    const int gameid = t->gameid();
    ASSERT_EQ(standin().games().size(), 1);
    standin().seatRobot(gameid, 2);
    ASSERT_TRUE(aspetta([&] {
        avanza(t->timerper);
        return t->primacartatirata;
    }));
    m_home->chiediAbbandonoGameCamp();
    ASSERT_NE(t->sprConf, nullptr);
    // Asking to leave only raises the box. Nothing may reach the server until the player confirms,
    // as the abandon cannot be taken back by closing the box.
    EXPECT_EQ(richieste("abbandonagamecamp"), 0);
    tocca(t->sprConf->btnConferma);
    // Unlike the leave before the deal, this exit does not wait for a reply: the home is free at
    // once, and the request is awaited afterwards.
    EXPECT_EQ(m_home->partita(), nullptr);
    EXPECT_EQ(MobSettings::tab_selected, 5);
    ASSERT_TRUE(aspettaRichieste("abbandonagamecamp", 1));
    const auto abbandona = standin().requests("abbandonagamecamp").last().vars;
    EXPECT_EQ(abbandona.value("GAMEID"), QString::number(gameid));
    EXPECT_EQ(abbandona.value("PLAYERPOS"), "1");
    // The two ways out exclude each other: a dealt table sends the abandon alone, without the
    // leave used before the deal.
    EXPECT_EQ(richieste("lasciagamecamp"), 0);
}
