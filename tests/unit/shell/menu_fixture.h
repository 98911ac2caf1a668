#pragma once

// A main menu on a headless stage, talking to a real stand-in on loopback,
// with time on the manual clock. Replies a test wants are set as stand-in
// faults ("body"); the requests the menu made are read from its log.

#include "Events/Tabevents.h"
#include "Locale/localization.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/Ads/AdProvider.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/MobMainRegole.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/formCreateGameMob.h"
#include "Mobile/Viewer/formGetLadderMob.h"
#include "Mobile/Viewer/mainsitoMob.h"
#include "Platform/Clock.h"
#include "Platform/Records.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QGraphicsItem>
#include <gtest/gtest.h>
#include <memory>

class MenuFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_standin = new Standin(); }
    static void TearDownTestSuite() {
        delete s_standin;
        s_standin = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(s_standin && s_standin->running());
        qputenv("MARVINO_SERVER_ADDRESS", s_standin->baseAddress().toUtf8());
        Records::install(&m_records);
        AdMan::resetForRun();
        UserAbbMan::resetForRun();
        mainsitoMob::suonoDiFondoAvviato = false;

        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        MobSettings::platform = QStringLiteral("WEB");
        MobSettings::isGhostUser = false;
        MobSettings::gameRunning = false;
        MobSettings::guantoGiocato = false;
        MobSettings::isSfida = false;
        MobSettings::tab_selected = 1;
        MobSettings::numGiocatoriOnline.clear();
        MobSettings::gdpr_counter = false;
        MobSettings::numGamesInt = 0;
        MobSettings::adIsVisible = true;
        MobSettings::adIsIntersitialVisible = true;
        MobSettings::isIosAd = true;
        azzera();
        PubSettings::sessionid = 4242;
        PubSettings::serveraddress = s_standin->baseAddress();
        PubSettings::userIdName = QStringLiteral("Mario Rossi");
        PubSettings::userIdPic = QStringLiteral("http://pic/1");
        PubSettings::userIdUrl = QStringLiteral("http://url/1");
        PubSettings::mieiPunti = QStringLiteral("1300");
        PubSettings::numgloves = 3;
        PubSettings::tipomazzo = QStringLiteral("F");
        PubSettings::gametoken.clear();
        MobMainRegole::impostaCasuale([] { return 0.0; });
    }

    void TearDown() override {
        m_menu.reset();
        m_adMan.reset();
        m_stage.reset();
        MobMainRegole::impostaCasuale({});
        Records::install(nullptr);
        if (s_standin)
            s_standin->expectNoViolations();
    }

    // A fresh stand-in with one real player, so the calls that name him are
    // served; the session is his.
    void azzera() {
        s_standin->reset();
        const QJsonDocument conto = s_standin->control("account", {{"email", "mario@example.org"},
                                                                   {"password", "segreta"},
                                                                   {"first", "Mario"},
                                                                   {"last", "Rossi"},
                                                                   {"gloves", "3"}});
        PubSettings::pid = QString::number(conto.object().value("id").toInt());
        EXPECT_NE(PubSettings::pid, "0");
    }

    // Builds the menu and lets its first layout run.
    void costruisci(int w = 720, int h = 1280) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage = std::make_unique<Stage>(w, h);
        PubSettings::parentStage = m_stage->scene();
        m_adMan = std::make_unique<AdMan>();
        m_menu = std::make_unique<MobMain>(QString(), m_stage->scene(), m_adMan.get(), nullptr);
        avanza(600);
        // The first online poll goes out at once.
        ASSERT_TRUE(aspettaRichieste("getOnlinPl", 1));
    }

    void avanza(qint64 ms) { m_clock.clock.advance(ms); }

    void tocca(const QGraphicsItem* item) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        Tap::on(*m_stage, item);
    }

    // The next request of name gets body as its reply.
    static void risposta(const QString& name, const QString& body) {
        s_standin->injectFault(name, Standin::Fault::Body, 1, body);
    }

    static QList<Standin::Record> richieste(const QString& name) {
        return s_standin->requests(name);
    }

    static bool aspettaRichieste(const QString& name, int n) {
        return Tap::spinUntil([&] { return s_standin->requests(name).size() >= n; });
    }

    // Waits until pred holds, letting loopback replies arrive.
    static bool aspetta(const std::function<bool()>& pred, int guardMs = 10000) {
        return Tap::spinUntil(pred, guardMs);
    }

    // A table opened on a canned reply names a game the stand-in does not
    // hold: its first calls about it are refused, as they should be. Waits
    // for them and takes those refusals.
    static void congedaTavoloFinto() {
        aspetta(
            [] { return !richieste("getGRInfo").isEmpty() && !richieste("KEEPALIVE").isEmpty(); });
        s_standin->takeViolations();
    }

    bool menuAbilitato() const {
        return m_menu->buttonQuickGame()->isVisible() && m_menu->buttonQuickGame()->enabled() &&
               m_menu->buttonClass()->isVisible();
    }

    static bool visibileSullaScena(const QGraphicsItem* item) {
        return item && item->isVisible() && item->scene();
    }

    inline static Standin* s_standin = nullptr;
    ScopedManualClock m_clock;
    MemoryRecordStore m_records;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<AdMan> m_adMan;
    std::unique_ptr<MobMain> m_menu;
};
