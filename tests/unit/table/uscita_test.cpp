// Leaving the table: freely before it is full, after a confirmation once it
// has been, the clean exit after the end, the championship answers, and
// the inactivity stop. Requests go to a closed port and fail at once.
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/Records.h"
#include "Platform/Timer.h"
#include "tavolo_fixture.h"

namespace {

class Uscita : public TavoloFixture {
protected:
    void SetUp() override {
        TavoloFixture::SetUp();
        MobSettings::isGhostUser = false;
        Records::install(&m_records);
        UserAbbMan::resetForRun();
        UserAbbMan::takeServerDate(QStringLiteral("20261207"));
        PubSettings::mieiPunti = QStringLiteral("1000");
    }
    void TearDown() override {
        MobSettings::isGhostUser = false;
        TavoloFixture::TearDown();
        UserAbbMan::resetForRun();
        Records::install(nullptr);
    }

    MarvinoMob* tavolo(int posti, std::shared_ptr<Campionato> campionato = nullptr) {
        MarvinoMob* t =
            costruisci(posti, 720, 1280, 1, QStringLiteral("abcdefghijklmnopqrstuvwx"), campionato);
        for (const QString& tipo : {Tabevents::EXIT_GAME_MOB, Tabevents::EXIT_GAME_CAMPIONATO})
            t->addEventListener<Tabevents>(tipo, [this](const Tabevents& e) {
                m_uscite << e.type();
                m_giochi << e.gameid;
            });
        return t;
    }

    // The table seen full and dealt, to 101.
    MarvinoMob* dealt(int posti) {
        MarvinoMob* t = tavolo(posti);
        TavoloDiProva::distribuisci(t, TavoloDiProva::ordineMescolato(), 1, 101);
        return t;
    }

    static std::shared_ptr<Campionato> campionato() {
        return std::make_shared<Campionato>(
            12, QStringLiteral("2026-12-07 00:00:00"), QStringLiteral("2026-12-13 23:59:59"),
            QStringLiteral("1,2,3,4,5,6,7"), 18, 21, 20, 5, 3, false);
    }

    MemoryRecordStore m_records;
    QStringList m_uscite;
    QStringList m_giochi;
};

TEST_F(Uscita, BeforeTheTableIsFullALeaveThatFailsBringsTheWaitingBoxBack) {
    MarvinoMob* t = tavolo(2);
    ASSERT_TRUE(t->_isAttendiUserOpen);
    tocca(t->pulsanteEsci());
    EXPECT_EQ(t->sprConf, nullptr); // no question before the table is full
    EXPECT_FALSE(t->_exitb->enabled());
    // The closed port fails the "leaveTable": the way out is back.
    ASSERT_TRUE(Tap::spinUntil(
        [&] { return t->_fromAttendiUser && t->_fromAttendiUser->isVisible(); }, 5000));
    EXPECT_TRUE(m_uscite.isEmpty());
    EXPECT_FALSE(t->_partitaFinita);
    EXPECT_EQ(PubSettings::mieiPunti, "1000");

    // An answer closes the table.
    t->sgioco->dispatchEvent(giocoevents(giocoevents::LEAVE_TABLE));
    EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_MOB});
    EXPECT_EQ(t->timerKeepAlive, nullptr);
}

TEST_F(Uscita, AfterTheDealNoKeepsTheTableAndYesAbandonsAtALosersCost) {
    MobSettings::isGhostUser = true;
    MarvinoMob* t = dealt(2);
    ASSERT_TRUE(t->_exitb->enabled());
    t->onexitgame();
    ASSERT_NE(t->sprConf, nullptr);
    EXPECT_EQ(t->sprConf->message(), "Desideri realmente abbandonare?");
    EXPECT_FALSE(t->_exitb->enabled());
    LightBox* prima = t->sprConf;
    t->onexitgame(); // one box at a time
    EXPECT_EQ(t->sprConf, prima);

    tocca(t->sprConf->btnCancel);
    EXPECT_EQ(t->sprConf, nullptr);
    EXPECT_TRUE(t->_exitb->enabled());
    EXPECT_TRUE(m_uscite.isEmpty());

    t->onexitgame();
    // A rotation lays the box out again and its buttons still answer.
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    t->onStage_OrientationChange();
    avanza(500);
    ASSERT_NE(t->sprConf, nullptr);
    EXPECT_TRUE(t->sprConf->isVisible());
    tocca(t->sprConf->btnConferma);
    EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_MOB});
    EXPECT_EQ(m_giochi, QStringList{"1001"});
    EXPECT_EQ(PubSettings::mieiPunti, "996");
    EXPECT_EQ(UserAbbMan::numGamesGhostAbb, 1);
    EXPECT_TRUE(t->_partitaFinita);
    EXPECT_EQ(t->myTimer, nullptr);
    // The game is over on this phone: nothing starts the match timer again.
    t->_entraStato(MarvinoMob::Stato::verificamioturno);
    EXPECT_EQ(t->statoPartita(), MarvinoMob::Stato::Nessuno);

    // The table is finished: another exit is the clean one, sent once.
    t->onexitgame();
    EXPECT_EQ(m_uscite.size(), 1);
    EXPECT_EQ(PubSettings::mieiPunti, "996");
    EXPECT_EQ(UserAbbMan::numGamesGhostAbb, 1);
}

TEST_F(Uscita, BetweenTwoHandsTheGamesTargetAndStakeStillSetTheCost) {
    // A hand is closed and counted; the next deal's table info has not come
    // yet when the player abandons.
    struct Caso {
        int posti;
        int target;
        int valore; // 4: a glove table
        const char* punti;
    } casi[] = {
        {2, 101, 0, "996"},
        {2, 101, 4, "992"},
        {4, 51, 4, "994"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 seats to %2, stake %3")
                         .arg(c.posti)
                         .arg(c.target)
                         .arg(c.valore)
                         .toStdString());
        PubSettings::mieiPunti = QStringLiteral("1000");
        m_uscite.clear();
        m_tavolo.reset();
        m_stage.reset();
        MarvinoMob* t = tavolo(c.posti);
        TavoloDiProva::distribuisci(t, TavoloDiProva::ordineMescolato(), 1, c.target);
        t->sgioco->valorepartita = c.valore;
        const gioco* primaMano = t->sgioco;
        ASSERT_EQ(t->_chiudiMano(2), 1);
        ASSERT_NE(t->sgioco, primaMano);
        ASSERT_EQ(t->statoPartita(), MarvinoMob::Stato::verificagiocatoripronti);

        tocca(t->_btnInfoGame);
        EXPECT_EQ(t->_sprInfoGame->_lblPunteggioPartita->text(),
                  QStringLiteral("Vittoria: %1. Round 2").arg(c.target));
        t->onexitgame();
        ASSERT_NE(t->sprConf, nullptr);
        tocca(t->sprConf->btnConferma);
        EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_MOB});
        EXPECT_EQ(PubSettings::mieiPunti, c.punti);
    }
}

TEST_F(Uscita, AfterTheEndTheExitChargesNothing) {
    MobSettings::isGhostUser = true;
    MarvinoMob* t = dealt(2);
    t->partitaterminataDisconnessione();
    ASSERT_NE(t->pannelloFine(), nullptr);
    t->onexitgame();
    EXPECT_EQ(t->sprConf, nullptr);
    EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_MOB});
    EXPECT_EQ(PubSettings::mieiPunti, "1000");
    EXPECT_EQ(UserAbbMan::numGamesGhostAbb, 0);
}

TEST_F(Uscita, ChampionshipAnswersToALeave) {
    // A championship table before it is full: the session's answers to its
    // "lasciagamecamp", as the server would give them.
    MarvinoMob* t = tavolo(2, campionato());
    ASSERT_TRUE(t->_isCampionato);
    t->onexitgame();
    EXPECT_EQ(t->sprConf, nullptr); // no question before the table is full
    t->sgioco->dispatchEvent(giocoevents(giocoevents::LASCIA_PARTITA_CAMP_VIETATO));
    ASSERT_NE(t->sprConf, nullptr);
    EXPECT_EQ(t->sprConf->message(),
              "E' entrato un avversario, se abbandoni ora perderai la partita");
    // "No": back at the waiting box, which is the way out.
    tocca(t->sprConf->btnCancel);
    EXPECT_EQ(t->sprConf, nullptr);
    ASSERT_NE(t->_fromAttendiUser, nullptr);
    EXPECT_TRUE(t->_fromAttendiUser->isVisible());
    EXPECT_TRUE(m_uscite.isEmpty());

    // Left: the championship's exit, once, and the menu points untouched.
    t->sgioco->dispatchEvent(giocoevents(giocoevents::LASCIA_PARTITA_CAMP));
    t->sgioco->dispatchEvent(giocoevents(giocoevents::LASCIA_PARTITA_CAMP));
    EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_CAMPIONATO});
    EXPECT_EQ(m_giochi, QStringList{"1001"});
    EXPECT_EQ(PubSettings::mieiPunti, "1000");
    EXPECT_EQ(t->myTimer, nullptr);
}

TEST_F(Uscita, AChampionshipAbandonLeavesAtOnceWithTheChampionshipsExit) {
    MarvinoMob* t = tavolo(2, campionato());
    TavoloDiProva::distribuisci(t, TavoloDiProva::ordineMescolato(), 1, 101);
    t->onexitgame();
    ASSERT_NE(t->sprConf, nullptr);
    EXPECT_EQ(t->sprConf->message(), "Desideri realmente abbandonare?");
    tocca(t->sprConf->btnConferma);
    EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_CAMPIONATO});
    EXPECT_EQ(PubSettings::mieiPunti, "1000");
    EXPECT_TRUE(t->_partitaFinita);
}

TEST_F(Uscita, InactivityStopsTheTableAndItsBoxLeadsOut) {
    MarvinoMob* t = dealt(2);
    t->tempoInattivitaSuperato();
    EXPECT_EQ(t->myTimer, nullptr);
    EXPECT_EQ(t->timerKeepAlive, nullptr);
    ASSERT_NE(t->_sprInattivita, nullptr);
    EXPECT_EQ(t->_sprInattivita->message(),
              "Hai superato il tempo massimo di inattività, torna al menù");
    EXPECT_EQ(t->_sprInattivita->btnConferma->label(), "Torna");
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    t->onStage_OrientationChange();
    avanza(500);
    EXPECT_TRUE(t->_sprInattivita->isVisible());
    tocca(t->_sprInattivita->btnConferma);
    EXPECT_EQ(m_uscite, QStringList{Tabevents::EXIT_GAME_MOB});
    EXPECT_EQ(PubSettings::mieiPunti, "1000");
}

} // namespace
