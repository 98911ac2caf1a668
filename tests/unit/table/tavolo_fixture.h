/*
 * Builds a whole MarvinoMob table on its own stage and lets a test drive it as a player would. A
 * test calls costruisci first, since the other helpers work on the table and stage it leaves in
 * the members. It then deals, taps items, replays other seats' moves and steps the clock, and
 * reads the result straight from the table's fields. MobSettings and PubSettings are static and
 * shared by the tests, so SetUp and costruisci write the values they rely on again each time.
 */
#pragma once

// A table on a headless stage with time on the manual clock and no server:
// its requests fail at once against a closed loopback port, and a test deals
// a hand itself by giving the session a deck.

#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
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
#include "support/Tap.h"

#include <gtest/gtest.h>
#include <memory>

class TavoloFixture : public ::testing::Test {
protected:
    static inline const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");

    void SetUp() override {
        // Installed before a table exists, because building one already loads its sounds.
        SoundBackend::install(&m_suoni);
        qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
        PubSettings::serveraddress = nessunServer;
        PubSettings::pid = QStringLiteral("100001");
        PubSettings::timerper = 700;
        PubSettings::tipomazzo = QStringLiteral("F");
        MobSettings::guantoGiocato = false;
    }

    void TearDown() override {
        // The table goes before the stage its items stand on; the recorder is uninstalled last,
        // while m_suoni is still alive.
        m_tavolo.reset();
        m_stage.reset();
        SoundBackend::install(nullptr);
    }

    MarvinoMob* costruisci(int posti, int w = 720, int h = 1280, int posto = 1,
                           const QString& token = QStringLiteral("abcdefghijklmnopqrstuvwx"),
                           std::shared_ptr<Campionato> campionato = nullptr) {
        // The layout reads its size from MobSettings, so these must agree with the Stage and be
        // set before the table is built.
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage = std::make_unique<Stage>(w, h);
        m_strato = new Strato();
        // The scene owns the container from here on; m_strato is a plain pointer to it.
        m_stage->scene()->addItem(m_strato);
        const Tabevents e(Tabevents::JOIN_GAME, QString(""), posti, posti == 4 ? 2 : 1,
                          QStringLiteral("1001"), QString::number(posto), 1,
                          QStringLiteral("Sconosciuto"), 0, false, 1, 0, QStringLiteral("db7"),
                          token);
        m_tavolo = std::make_unique<MarvinoMob>(m_strato, QString(), e, std::move(campionato));
        m_tavolo->renderobject(true, QStringLiteral("F"));
        return m_tavolo.get();
    }

    // The hand dealt from the deck order, shown as the first deal shows it.
    void distribuisci(const QString& ordine, int dealer = 1) {
        TavoloDiProva::distribuisci(m_tavolo.get(), ordine, dealer);
    }
    static QString ordineCon(const QStringList& primi) { return TavoloDiProva::ordineCon(primi); }

    void avanza(qint64 ms) { m_clock.clock.advance(ms); }

    // Another seat's move in its wire text, replayed as a poll hands it
    // over; the replay's result.
    int ricevi(int seat, int fase, const QString& testo) {
        // Phase 1 is read as a draw, any other below 99 as melds, 99 and above as the discard. A
        // text that can't be read fails the test but is still replayed.
        auto mossa = std::make_shared<Mossa>(seat);
        bool letta = true;
        if (fase == 1) {
            letta = mossa->setPresaSerialized(testo);
            mossa->lastfase = 1;
        } else if (fase < 99) {
            mossa->lastfase = fase;
            letta = mossa->addGiocataSerialized(testo, fase, seat, "F", m_tavolo->numgiocatori,
                                                m_tavolo->sgioco);
        } else {
            letta = mossa->setScartoSerialized(testo, seat, "F", m_tavolo->sgioco);
            mossa->lastfase = 99;
        }
        EXPECT_TRUE(letta) << testo.toStdString();
        m_tavolo->sgioco->mossagiocata = mossa;
        m_tavolo->sgioco->fasegalmoro = fase;
        return m_tavolo->mostramossericevute();
    }

    void tocca(const QGraphicsItem* item) {
        // A failed ASSERT leaves this helper, not the calling test, which runs on without the tap.
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        Tap::on(*m_stage, item);
    }

    // Declared first, so it is destroyed after the other members.
    ScopedManualClock m_clock;
    RecordingSound m_suoni;
    std::unique_ptr<Stage> m_stage;
    Strato* m_strato = nullptr;
    std::unique_ptr<MarvinoMob> m_tavolo;
};
