/*
 * Gives leaderboard tests a player account, a stage to show a screen on and helpers to drive it.
 * SetUp creates the account and points PubSettings::pid at it; a test then adds other accounts
 * with conto and opens a screen with apri or apriAmici, which first lay a new stage through palco.
 * From there taps go through that stage, avanza moves the clock, and aspetta waits for the grid's
 * reply before rows or recorded requests are read.
 */
#pragma once

// A leaderboard screen on a headless stage against a real stand-in on
// loopback, with time on the manual clock. Boards come from the stand-in's
// own state (accounts and their points); odd replies are set as "body"
// faults.

#include "Events/Tabevents.h"
#include "Locale/localization.h"
#include "Media/GifLoading.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/HitVotiRicevutiMob.h"
#include "Mobile/Viewer/LadderDati.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/formGetLadderFriendsMob.h"
#include "Mobile/Viewer/formGetLadderMob.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "Platform/UrlOpener.h"
#include "Utils/PubSettings.h"
#include "Viewer/CaricatoreImmagine.h"
#include "Viewer/GrigliaDati.h"
#include "Viewer/HitRendererVotiRicevuti.h"
#include "Viewer/MyRendererLadder.h"
#include "support/Standin.h"
#include "support/StandinSuite.h"
#include "support/Tap.h"

#include <gtest/gtest.h>
#include <memory>

class LadderFixture : public StandinSuite {
protected:
    void SetUp() override {
        StandinSuite::SetUp();
        PubSettings::friendlist = QString();
        MobSettings::tab_selected = 1;
        UrlOpener::install(&m_aperti);
        io = conto("Mario");
        PubSettings::pid = QString::number(io);
    }

    void TearDown() override {
        // The screens go before the stage, because they were built on m_strato, which the stage's
        // scene owns.
        m_amici.reset();
        m_ladder.reset();
        m_stage.reset();
        UrlOpener::install(nullptr);
        PubSettings::friendlist = QString();
        StandinSuite::TearDown();
    }

    // An account on the stand-in, with its points of this week.
    static int conto(const QString& nome, int punti = 0) {
        const int id = s_standin->createAccount(nome.toLower() + "@marvino.test", "segreta",
                                                {{"first", nome}, {"last", "Rossi"}});
        // With zero points no control request is sent, so the account stays as it was created.
        if (punti)
            s_standin->control("ladder_points", {{"player", QString::number(id)},
                                                 {"points", QString::number(punti)}});
        return id;
    }

    // Each call replaces the stage and with it the scene's items, so pointers into the previous
    // one no longer hold.
    void palco(int w = 720, int h = 1280) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage = std::make_unique<Stage>(w, h);
        m_strato = new Strato();
        m_stage->scene()->addItem(m_strato);
    }
    formGetLadderMob* apri(int w = 720, int h = 1280) {
        palco(w, h);
        m_ladder = std::make_unique<formGetLadderMob>(m_strato, QString());
        return m_ladder.get();
    }
    // The votes request goes out while the screen is built, before refreshGrid, so a fault for
    // getVotiRicevuti must be set before this call.
    formGetLadderFriendsMob* apriAmici(int w = 720, int h = 1280) {
        palco(w, h);
        m_amici = std::make_unique<formGetLadderFriendsMob>(m_strato, QString());
        return m_amici.get();
    }

    void avanza(qint64 ms) { m_clock.clock.advance(ms); }
    void tocca(const QGraphicsItem* item) {
        // A null item ends only this helper; the calling test runs on.
        ASSERT_NE(item, nullptr);
        Tap::on(*m_stage, item);
    }
    // The tap lands at the cell's centre on the stage, so a row further down must be scrolled into
    // view first.
    void toccaCella(GrigliaDati* g, int riga, int colonna) {
        Tap::at(*m_stage, g->centroCella(riga, colonna));
    }

    static QList<Standin::Record> richieste(const QString& name) {
        return s_standin->requests(name);
    }
    static void risposta(const QString& name, const QString& body) {
        s_standin->injectFault(name, Standin::Fault::Body, 1, body);
    }
    // Lets loopback replies in until the screen has no request out.
    static bool aspetta(const LadderSchermo* s) {
        // False means the wait ran out, so callers assert the result before reading rows.
        return Tap::spinUntil([s] { return s->eventGridCallComplete; });
    }
    static QString colonna(const GrigliaDati* g, const QString& campo) {
        QStringList out;
        for (const LadderDati::Riga& r : g->righe())
            out << r.value(campo);
        return out.join(' ');
    }

    ScopedManualClock m_clock;
    RecordingUrlOpener m_aperti;
    std::unique_ptr<Stage> m_stage;
    Strato* m_strato = nullptr;
    std::unique_ptr<formGetLadderMob> m_ladder;
    std::unique_ptr<formGetLadderFriendsMob> m_amici;
    int io = 0;
};
