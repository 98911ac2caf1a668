#pragma once

// A real table on a headless stage against a real stand-in on loopback,
// time on the manual clock: the match and keep-alive timers tick only when
// the test moves time on, while the replies (and the stand-in's robots) run
// on the wall clock.

#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Clock.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Viewer/Mossa.h"
#include "fixtures/TavoloDiProva.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavolo {

struct Gioco {
    int id = 0;
    QString dbUrl;
    QString token;
};

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SoundBackend::install(&m_suoni);
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        MobSettings::guantoGiocato = false;
        PubSettings::timerper = 700;
        PubSettings::tipomazzo = QStringLiteral("F");
    }

    void TearDown() override {
        m_tavoli.clear();
        m_stage.reset();
        SoundBackend::install(nullptr);
    }

    // A stand-in of its own (robots on when asked) and an account for me.
    void avvia(bool robots = false) {
        Standin::Options o;
        o.robots = robots;
        m_standin = std::make_unique<Standin>(o);
        ASSERT_TRUE(m_standin->running());
        if (robots)
            m_standin->control("robots", {{"delay", "200"}});
        PubSettings::serveraddress = m_standin->baseAddress();
        m_io = conto("io");
        PubSettings::pid = QString::number(m_io);
    }

    int conto(const QString& nome) {
        return m_standin->createAccount(nome + QStringLiteral("@marvino.test"),
                                        QStringLiteral("segreta"),
                                        {{"first", nome}, {"last", QStringLiteral("Test")}});
    }

    Gioco nuovoGioco(int posti, int target, const QList<int>& giocatori,
                     const Standin::Vars& extra = {}) {
        const QJsonObject o = m_standin->createGame(posti, target, giocatori, extra);
        return {o.value("id").toInt(), o.value("dbUrl").toString(), o.value("token").toString()};
    }

    void palco(int w, int h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage = std::make_unique<Stage>(w, h);
        PubSettings::parentStage = m_stage->scene();
    }

    // The table of seat posto of the game, as the hub opens it.
    MarvinoMob* siedi(const Gioco& g, int posto, int numgiocatori, int pid = 0) {
        if (!m_stage)
            palco(int(MobSettings::stageW), int(MobSettings::stageH));
        if (pid)
            PubSettings::pid = QString::number(pid);
        m_tavoli.push_back(TavoloDiProva::apri(*m_stage, numgiocatori, QString::number(g.id), posto,
                                               g.dbUrl, g.token));
        return m_tavoli.back().get();
    }

    // Moves the manual clock on, at most ten times as fast as the wall clock
    // (so a loopback reply always beats the transfer timeout), letting
    // replies arrive, until pred holds (false after guardMs of wall time).
    bool gira(const std::function<bool()>& pred, int guardMs = 20000) {
        QElapsedTimer t;
        t.start();
        qint64 prima = 0;
        while (!pred()) {
            const qint64 ora = t.elapsed();
            if (ora > guardMs)
                return false;
            m_clock.clock.advance(std::min<qint64>(100, (ora - prima) * 10));
            prima = ora;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            Tap::spinUntil([] { return false; }, 1);
        }
        return true;
    }

    static int carteInMano(const MarvinoMob* t) {
        return t->sgioco && t->sgioco->mazzopartita ? int(t->sgioco->mazzopartita->dmiecarte.size())
                                                    : 0;
    }

    void tocca(const QGraphicsItem* item) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        Tap::on(*m_stage, item);
    }

    // A hand card is tapped on its own strip: the next card lies over it.
    void toccaCarta(const carta* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isVisible());
        Tap::at(*m_stage, c->mapToScene(QPointF(4, c->boundingRect().height() / 2)));
    }

    ScopedManualClock m_clock;
    RecordingSound m_suoni;
    std::unique_ptr<Standin> m_standin;
    std::unique_ptr<Stage> m_stage;
    std::vector<std::unique_ptr<MarvinoMob>> m_tavoli;
    int m_io = 0;
};

} // namespace tavolo
