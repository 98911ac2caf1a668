#pragma once

// The opening and the jokers on a real table against a real stand-in on
// loopback, on the manual clock. I sit at seat 1 and play first; the other
// seat is an account that never plays, so every request the stand-in logs
// in the first turn is mine.

#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/RegoleTavolo.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Clock.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Viewer/Mossa.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace regole_e2e {

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// A two-seat deck: my 13 cards, the pile card, then the covered cards in
// draw order; the opponent gets 13 of the rest.
inline QString mazzo2(const QString& mie, const QString& monte, const QString& pescate) {
    QStringList io = mie.split(' ', Qt::SkipEmptyParts);
    QStringList coperte = pescate.split(' ', Qt::SkipEmptyParts);
    QStringList resto;
    for (const QString& n : carta::tuttiNomi()) {
        if (!io.contains(n) && n != monte && !coperte.contains(n))
            resto.append(n);
    }
    QStringList out = io;
    for (int i = 0; i < 13; ++i)
        out.append(resto.takeFirst());
    out.append(monte);
    out += coperte;
    out += resto;
    return out.join(QString());
}

class TavoloRegole : public ::testing::Test {
protected:
    void SetUp() override {
        SoundBackend::install(&m_suoni);
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        MobSettings::guantoGiocato = false;
        PubSettings::timerper = 700;
        PubSettings::tipomazzo = QStringLiteral("F");
        ASSERT_TRUE(m_standin.running());
        PubSettings::serveraddress = m_standin.baseAddress();
        m_io = m_standin.createAccount("io@marvino.test", "segreta", {{"first", "Io"}});
        m_altro = m_standin.createAccount("altro@marvino.test", "segreta", {{"first", "Altro"}});
        PubSettings::pid = QString::number(m_io);
        m_stage = std::make_unique<Stage>(720, 1280);
        PubSettings::parentStage = m_stage->scene();
    }

    void TearDown() override {
        m_tavolo.reset();
        m_stage.reset();
        m_standin.expectNoViolations();
        SoundBackend::install(nullptr);
        PubSettings::serveraddress.clear();
    }

    // My table at a game dealt with that deck, my turn begun.
    void siedi(const QString& deck) {
        const QJsonObject o =
            m_standin.createGame(2, 101, {m_io, m_altro}, {{"deck", deck}, {"dealer", "1"}});
        m_gioco = o.value("id").toInt();
        auto* strato = new Strato();
        m_stage->scene()->addItem(strato);
        const Tabevents e(Tabevents::JOIN_GAME, QString(""), 2, 1, QString::number(m_gioco), "1", 1,
                          QStringLiteral("Sconosciuto"), 0, false, 1, 0,
                          o.value("dbUrl").toString(), o.value("token").toString());
        m_tavolo = std::make_unique<MarvinoMob>(strato, QString(), e);
        m_tavolo->renderobject(true, QStringLiteral("F"));
        ASSERT_TRUE(gira([&] { return fase() == 1 && carte().mazzocartecop; }));
    }

    // The manual clock moves on, never faster than ten times the wall
    // clock, while the replies arrive, until pred holds.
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

    void tocca(const QGraphicsItem* item) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        Tap::on(*m_stage, item);
    }

    int fase() const { return m_tavolo->sgioco ? m_tavolo->sgioco->fasegalmoro : -1; }
    ::mazzo& carte() const { return *m_tavolo->sgioco->mazzopartita; }
    sprCombSeq* mio(int i) const { return m_tavolo->gestoreAttacchiMIO->slot(i); }

    // The deck draw tapped, and stored.
    void pescaDalMazzo() {
        tocca(carte().mazzocartecop);
        ASSERT_TRUE(gira([&] { return fase() == 2 && !m_tavolo->isPresaRunning; }));
    }

    // What the meld tap does with the selected cards on own slot i once the
    // validator has accepted them: the cards leave the hand, the slot shows
    // the verdict, a joker taken back returns to the hand, and the meld is
    // recorded or its joker's place asked.
    void cala(int i, const QString& nomi) {
        gioco& g = *m_tavolo->sgioco;
        sprCombSeq* s = mio(i);
        DizionarioCarte sel;
        for (const QString& n : nomi.split(' ', Qt::SkipEmptyParts)) {
            carta* c = carte().dmiecarte.value(n, nullptr);
            ASSERT_NE(c, nullptr) << n.toStdString();
            sel.insert(n, c);
        }
        RegoleTavolo::preparaJollyInMano(carte().dmiecarte);
        const bool ripresa = RegoleTavolo::prendeJollyIndietro(s->risAttacco, sel);
        carta* jolly = ripresa ? s->risAttacco.cartajolly : nullptr;
        const bool piazza = RegoleTavolo::piazzaJolly(s->posizioneJollyDecisa, sel);
        g.cartegiocata = sel;
        const risultatoAttacco w = g.verificaGiocataOK(*s, ripresa);
        RegoleTavolo::_resetCartepinelleJolly(g.cartegiocata);
        ASSERT_EQ(RegoleTavolo::esitoValidatore(w), RegoleTavolo::EsitoValidatore::Accettata)
            << nomi.toStdString();
        for (const auto& e : sel) {
            e.second->setEvents(false);
            carte().dmiecarte.remove(e.first);
        }
        m_tavolo->giocataRunning = true;
        s->risAttacco = w;
        s->addCarte(*w.myarrayCarte, m_tavolo->_primoAttaccoAbilitato);
        g.numseqcombsel = i;
        switch (RegoleTavolo::seguitoGiocata(ripresa, piazza, w)) {
        case RegoleTavolo::SeguitoGiocata::RipresaJolly:
            m_tavolo->_ripresaJolly(s, jolly, 1);
            m_tavolo->_aggiungiGiocataMIOGestEseguiMosseDB(w);
            break;
        case RegoleTavolo::SeguitoGiocata::ConfermaJolly:
            m_tavolo->_confermaJollyMIOgestComunicaAttaccoDB(w);
            break;
        case RegoleTavolo::SeguitoGiocata::Registra:
            m_tavolo->_aggiungiGiocataMIOGestEseguiMosseDB(w);
            break;
        }
    }

    // My move inserts in the order stored: MOVE, MOVETYPE, MOVEIDX.
    QList<QStringList> inserti() const {
        QList<QStringList> out;
        for (const Standin::Record& r : m_standin.requests("INSERTMOVEGAME")) {
            if (r.vars.value("PLAYERTYPE") == "1")
                out.append(
                    {r.vars.value("MOVE"), r.vars.value("MOVETYPE"), r.vars.value("MOVEIDX")});
        }
        // A retried insert repeats its index: one row per index.
        QList<QStringList> unici;
        for (const QStringList& r : out) {
            if (unici.isEmpty() || unici.last()[2] != r[2])
                unici.append(r);
        }
        return unici;
    }

    ScopedManualClock m_clock;
    RecordingSound m_suoni;
    Standin m_standin;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<MarvinoMob> m_tavolo;
    int m_gioco = 0;
    int m_io = 0;
    int m_altro = 0;
};

} // namespace regole_e2e
