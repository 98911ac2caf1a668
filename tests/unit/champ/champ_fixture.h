#pragma once

// The championship screens on a headless stage against a real stand-in on
// loopback, with time on the manual clock. Replies a test wants exactly are
// set as stand-in faults ("body"); otherwise the stand-in's own
// championship answers.

#include "Media/GifLoading.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassificaParz.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoDettaglio.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoHistory.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "support/StandinSuite.h"
#include "support/Tap.h"

#include <QDateTime>
#include <QGraphicsScene>
#include <memory>

class ChampFixture : public StandinSuite {
protected:
    void SetUp() override {
        StandinSuite::SetUp();
        AdMan::resetForRun();
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        MobSettings::platform = QStringLiteral("WEB");
        MobSettings::tab_selected = 1;
        MobSettings::gameRunning = false;
        PubSettings::sessionid = 4242;
        PubSettings::userIdName = QStringLiteral("Mario Rossi");
        PubSettings::userIdPic = QStringLiteral("http://pic/1");
        PubSettings::userIdUrl = QStringLiteral("http://url/1");
        PubSettings::mieiPunti = QStringLiteral("1300");
        PictureGiocatore::servizio().clear();
        iscrivi();
        m_stage = std::make_unique<Stage>(720, 1280);
    }
    // The stand-in's clock on the coming Tuesday (local time) at hour:minute,
    // so its championship week does not depend on the day the tests run.
    static void orologio(int giorno = 2, int ora = 18, int minuto = 30) {
        const QDateTime ora0 = QDateTime::currentDateTime();
        QDate d = ora0.date().addDays(7 - (ora0.date().dayOfWeek() - 1));
        d = d.addDays(giorno - 1);
        const QDateTime quando(d, QTime(ora, minuto), Qt::LocalTime);
        standin().setClockOffset(ora0.msecsTo(quando));
    }

    // The player, and a championship running this week on the stand-in's
    // clock (in the window of 18 at first).
    static void iscrivi() {
        orologio();
        PubSettings::pid = QString::number(standin().createAccount(
            "mario@example.org", "segreta", {{"first", "Mario"}, {"last", "Rossi"}}));
        standin().setChampionship(
            "1",
            {{"id", "77"}, {"hour1", "18"}, {"hour2", "21"}, {"max", "20"}, {"maxplayer", "20"}});
    }

    void TearDown() override {
        m_home.reset();
        m_stage.reset();
        StandinSuite::TearDown();
    }

    static std::shared_ptr<Campionato> record(bool terminato = false, int h1 = 18, int h2 = 21,
                                              int factor = 2, double id = 77, int maxplayer = 20) {
        return std::make_shared<Campionato>(
            id, QStringLiteral("2026-12-21 00:00:00"), QStringLiteral("2026-12-25 22:00:00"),
            QStringLiteral("1:2:3:4:5"), h1, h2, 20, maxplayer, factor, terminato);
    }

    FormCampionato* home(std::shared_ptr<Campionato> c) {
        m_home = std::make_unique<FormCampionato>(nullptr, std::move(c));
        m_stage->scene()->addItem(m_home.get());
        return m_home.get();
    }

    // The home with its detail screen open from the entry reply given.
    CampionatoDettaglio* dettaglio(std::shared_ptr<Campionato> c = record(),
                                   const QString& entrata = "0=n&POINTS=12.9&NUM_GAMES=3&NUMG=40") {
        FormCampionato* h = home(std::move(c));
        // The stand-in learns of the entry; the screen gets the reply given.
        const int prima = richieste("entraCamp");
        ServerRequest::sendMain(ServerRequest::Kind::Sp, QStringLiteral("entraCamp"),
                                FormVars{{"PLAYERID", PubSettings::pid},
                                         {"CAMPID", "77"},
                                         {"pname", PubSettings::userIdName}});
        EXPECT_TRUE(aspettaRichieste("entraCamp", prima + 1));
        risposta("entraCamp", entrata);
        tocca(h->btnEntra());
        EXPECT_TRUE(aspetta([&] { return h->dettaglio() && h->dettaglio()->isVisible(); }));
        return h->dettaglio();
    }

    void avanza(qint64 ms) { m_clock.clock.advance(ms); }
    void tocca(const QGraphicsItem* item) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        Tap::on(*m_stage, item);
    }
    // The stage turns; the screen is told, as the main menu tells it.
    void ruota(int w, int h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage->resize(w, h);
        m_home->OrientationChange();
    }
    static void risposta(const QString& name, const QString& body) {
        standin().injectFault(name, Standin::Fault::Body, 1, body);
    }
    static int richieste(const QString& name) { return int(standin().requests(name).size()); }
    static bool aspettaRichieste(const QString& name, int n) {
        return Tap::spinUntil([&] { return richieste(name) >= n; });
    }
    static bool aspetta(const std::function<bool()>& pred) { return Tap::spinUntil(pred); }
    // Lets every reply on its way arrive (the stand-in answers at once).
    static void calma() {
        Tap::spinUntil([] { return false; }, 150);
    }

    ScopedManualClock m_clock;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<FormCampionato> m_home;
};
