#pragma once

// Sessions and headless seats inside the test process, against one real
// stand-in, on a manual clock: the network runs for real on loopback while
// every timer of the game (match, keep-alive, retries, the forfeit panel)
// moves only when the test advances the clock.

#include "Controller/gioco.h"
#include "Platform/Clock.h"
#include "Utils/PubSettings.h"
#include "e2e/core/game_fixture.h"
#include "support/HeadlessSeat.h"
#include "support/Standin.h"
#include "support/StandinSuite.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace partita {

class SessioneE2E : public StandinSuite {
protected:
    // Lets the network run and moves the manual clock on in small steps
    // until done() holds; false after guardMs of wall time.
    bool corri(const std::function<bool()>& done, int guardMs = 30000, int passoMs = 50) {
        QElapsedTimer wall;
        wall.start();
        while (!done()) {
            if (wall.elapsed() > guardMs)
                return false;
            QTest::qWait(2);
            m_clock.clock.advance(passoMs);
        }
        return true;
    }
    // Moves the clock by ms in the same small steps.
    void avanza(qint64 ms, int passoMs = 50) {
        for (qint64 t = 0; t < ms; t += passoMs) {
            QTest::qWait(2);
            m_clock.clock.advance(passoMs);
        }
    }

    SeatConfig config(const Tavolo& t, int seat, int posti) const {
        SeatConfig c;
        c.pid = QString::number(t.pid[seat - 1]);
        c.serveraddress = standin().baseAddress();
        c.seat = seat;
        c.gameId = t.id;
        c.numgiocatori = posti;
        c.dbUrl = t.dbUrl;
        c.gametoken = t.token;
        c.tickMs = 100;
        return c;
    }

    std::unique_ptr<gioco> sessione(const Tavolo& t, int seat, int posti,
                                    std::shared_ptr<GiocatoriFuori> fuori = nullptr,
                                    const Campionato* campionato = nullptr) {
        if (!fuori) {
            fuori = std::make_shared<GiocatoriFuori>();
            if (posti == 4) {
                for (int k = 0; k < 4; ++k)
                    (*fuori)[k] = false;
            }
        }
        return std::make_unique<gioco>(QString::number(t.pid[seat - 1]), standin().baseAddress(),
                                       seat, t.id, posti, QStringLiteral("F"), posti == 4 ? 2 : 1,
                                       fuori, t.dbUrl, campionato);
    }

    // The session's table info, polled until the table is complete.
    bool infoCaricata(gioco& g) {
        return corri([&] { return g.acquisisciinfogame(); });
    }

    ScopedManualClock m_clock;
};

} // namespace partita
