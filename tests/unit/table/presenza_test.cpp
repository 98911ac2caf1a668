// The table's side of the keep-alive: the seat marks, the forfeit panel and
// its one claim, the ends by forfeit and by disconnection, the four-seat
// eliminations and the change-of-players notice. The session is fed the
// replies by hand; its claim goes to a closed port, so it counts as refused.
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"
#include "Model/giocatore.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "support/SessioneProva.h"
#include "support/Standin.h"
#include "tavolo_fixture.h"

#include <QCoreApplication>

namespace {

// The server's time of every reply below.
const QString kOra = QStringLiteral("20261207100100");

class Presenza : public TavoloFixture {
protected:
    // A dealt table whose session has seen every seat filled.
    MarvinoMob* pieno(int posti) {
        MarvinoMob* t = costruisci(posti);
        giocoTest::info(*t->sgioco, sessione_prova::infoCompleta(posti));
        distribuisci(TavoloDiProva::ordineMescolato());
        return t;
    }

    // A keep-alive reply: the server's time, then the rest.
    void ka(const QString& resto) {
        giocoTest::keepAlive(*m_tavolo->sgioco,
                             (QStringLiteral("-1=") + kOra + QStringLiteral("&") + resto).toUtf8());
    }

    // Replies and failures of the closed port arrive through the event loop.
    bool attendi(const std::function<bool()>& pred) { return Tap::spinUntil(pred, 5000); }

    // A fresh table for the next case of a table of cases.
    void rifai() {
        m_tavolo.reset();
        m_stage.reset();
    }

    static QString stato(const giocatoreSprBase* b) { return b->lblStato()->text(); }

    static QStringList righe(const sprPartitaTerminataBase* p) {
        QStringList out;
        for (const Quillfen_TextField* f : p->righe())
            out << f->text();
        return out;
    }

    // Every end of a game on this phone leaves the same things behind.
    void verificaFine() {
        MarvinoMob* t = m_tavolo.get();
        EXPECT_TRUE(t->_partitaFinita);
        EXPECT_EQ(t->myTimer, nullptr);
        EXPECT_EQ(t->timerKeepAlive, nullptr);
        EXPECT_EQ(t->timertiracarta, nullptr);
        EXPECT_FALSE(t->_btnInfoGame->isVisible());
        EXPECT_FALSE(t->btnordina->isVisible());
        EXPECT_FALSE(t->btnscartaEnabled);
        EXPECT_FALSE(t->sgioco->hasEventListener(giocoevents::KEEPALIVE_COMPLETE));
    }
};

TEST_F(Presenza, SixtySecondsBehindIsNotGoneSixtyOneOpensTheForfeitPanel) {
    MarvinoMob* t = pieno(2);
    ka("0=20261207100100&1=20261207100000");
    EXPECT_EQ(t->sprvitttav, nullptr);
    EXPECT_EQ(stato(t->avvSpr1v1Landscape), "");

    ka("0=20261207100100&1=20261207095959");
    EXPECT_EQ(stato(t->avvSpr1v1Landscape), "In connessione");
    EXPECT_EQ(stato(t->avvSpr1v1Portrait), "In connessione");
    auto* panel = qobject_cast<sprVittoriaTavolinoMob*>(t->sprvitttav);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentItem(), t->_secondoLev);
    EXPECT_DOUBLE_EQ(panel->x(), (720 - panel->myw) / 2.0);
    EXPECT_DOUBLE_EQ(panel->y(), (1280 - panel->myh) / 2.0);
    // A second reply of the same kind keeps the one panel and its countdown.
    avanza(10000);
    ka("0=20261207100100&1=20261207095950");
    EXPECT_EQ(t->sprvitttav, panel);
    avanza(19000);
    EXPECT_FALSE(panel->buttonvinci->enabled());
    avanza(1000);
    EXPECT_TRUE(panel->buttonvinci->enabled());

    // The opponent is back: the panel goes and so do his marks.
    ka("0=20261207100100&1=20261207100100");
    EXPECT_EQ(t->sprvitttav, nullptr);
    EXPECT_EQ(stato(t->avvSpr1v1Landscape), "");
    EXPECT_FALSE(t->_partitaFinita);
}

TEST_F(Presenza, TheTableUnderTheForfeitPanelStaysPlayable) {
    for (const QSize size : {QSize(720, 1280), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        rifai();
        MarvinoMob* t = costruisci(2, size.width(), size.height());
        giocoTest::info(*t->sgioco, sessione_prova::infoCompleta(2));
        distribuisci(TavoloDiProva::ordineMescolato());
        t->setupmioturno();
        ka("0=20261207100100&1=20261207095959");
        auto* panel = qobject_cast<sprVittoriaTavolinoMob*>(t->sprvitttav);
        ASSERT_NE(panel, nullptr);
        mazzo& m = *t->sgioco->mazzopartita;
        const QRectF deck = m.mazzocartecop->sceneBoundingRect();
        ASSERT_TRUE(panel->sceneBoundingRect().contains(deck.center()));

        // The deck under the panel draws.
        Tap::at(*m_stage, deck.center());
        EXPECT_TRUE(t->isPresaRunning);
        EXPECT_EQ(m.dmiecarte.size(), 14);
        EXPECT_EQ(t->sprvitttav, panel);
        EXPECT_TRUE(panel->isVisible());
    }
}

TEST_F(Presenza, AClaimTappedManyTimesIsSentOnceAndARefusalEndsWithoutPoints) {
    // A stand-in that fails every request, as the closed port does, but
    // counts the claims that reach it.
    Standin standin;
    ASSERT_TRUE(standin.running());
    standin.injectFault(QStringLiteral("*"), Standin::Fault::Http500, 1000);
    PubSettings::serveraddress = standin.baseAddress();
    qputenv("MARVINO_SERVER_ADDRESS", standin.baseAddress().toUtf8());
    MarvinoMob* t = pieno(2);
    PubSettings::mieiPunti = QStringLiteral("1500");
    ka("0=20261207100100&1=20261207095959");
    auto* panel = qobject_cast<sprVittoriaTavolinoMob*>(t->sprvitttav);
    ASSERT_NE(panel, nullptr);
    avanza(30000);
    tocca(panel->buttonvinci);
    EXPECT_FALSE(panel->buttonvinci->enabled());
    tocca(panel->buttonvinci);
    // A later reply that still finds the opponent gone claims nothing more.
    ka("0=20261207100100&1=20261207095900");
    // The refused claim: the forfeit layout, the opponent the winner with 0
    // and me with 101.
    ASSERT_TRUE(attendi([&] { return t->pannelloFine() != nullptr; }));
    ASSERT_TRUE(Tap::spinUntilNoRequests(5000));
    EXPECT_EQ(standin.requests(QStringLiteral("GAMEOVER")).size(), 1);
    const QStringList r = righe(t->pannelloFine());
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("Nome2") && r[0].endsWith(" 0")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("Nome1") && r[1].endsWith(" 101")) << r[1].toStdString();
    EXPECT_FALSE(t->sprvitttav && t->sprvitttav->isVisible());
    EXPECT_EQ(PubSettings::mieiPunti, "1500");
    EXPECT_FALSE(m_suoni.played.contains(soundman::nomeSuono("vittoria")));
    verificaFine();
}

TEST_F(Presenza, AnOpponentFlaggedByTheServerIsClaimedAgainstAtOnce) {
    MarvinoMob* t = pieno(2);
    ka("0=20261207100100&1=20261207100100&5=1");
    EXPECT_EQ(stato(t->avvSpr1v1Landscape), "Disconnesso");
    EXPECT_EQ(t->sprvitttav, nullptr);
    ASSERT_TRUE(attendi([&] { return t->pannelloFine() != nullptr; }));

    // Nothing a later reply says changes the ended game.
    const QString prima = stato(t->avvSpr1v1Landscape);
    giocoTest::keepAlive(*t->sgioco, "-1=20261207100200&0=20261207100200&1=20261207100200");
    EXPECT_EQ(stato(t->avvSpr1v1Landscape), prima);
    verificaFine();
}

TEST_F(Presenza, AForfeitLostAndADefeatByDisconnectionShowTheirPanels) {
    struct Caso {
        int posti;
        QString risposta;
        QString primo; // the line on top
        QString mia;   // my line ends with
        bool forfeit;
    };
    const Caso casi[] = {
        {2, "-4=1", "Nome2", " 101", true},
        {2, "-9=99", "Nome2", " 0", false},
        {4, "-9=99", "", " 0", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta.toStdString() + " at " + std::to_string(c.posti));
        MarvinoMob* t = pieno(c.posti);
        PubSettings::mieiPunti = QStringLiteral("700");
        ka(c.risposta);
        sprPartitaTerminataBase* p = t->pannelloFine();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parentItem(), t->_terzoLev);
        const QStringList r = righe(p);
        ASSERT_EQ(r.size(), c.posti);
        if (!c.primo.isEmpty())
            EXPECT_TRUE(r[0].startsWith(c.primo)) << r[0].toStdString();
        const auto mia = std::find_if(r.begin(), r.end(),
                                      [](const QString& s) { return s.startsWith("Nome1"); });
        ASSERT_NE(mia, r.end());
        EXPECT_TRUE(mia->endsWith(c.mia)) << mia->toStdString();
        EXPECT_EQ(PubSettings::mieiPunti, "700");
        verificaFine();
        // The panel's exit closes the table once, without a request.
        int uscite = 0;
        t->addEventListener(Tabevents::EXIT_GAME_MOB, [&](const Event&) { ++uscite; });
        tocca(p->exitb);
        t->onexitgame();
        EXPECT_EQ(uscite, 1);
        EXPECT_EQ(t->sprConf, nullptr);
        rifai();
    }
}

TEST_F(Presenza, FourSeatsFlaggedPlayersGoOutUntilTwoAreLeftThenTheWinIsClaimed) {
    MarvinoMob* t = pieno(4);
    // Seat 3 sits opposite me (offset 2).
    ka("0=1&1=1&2=1&3=1&6=1");
    EXPECT_TRUE(t->dGiocatoriFuori->value(2));
    EXPECT_FALSE(t->dGiocatoriFuori->value(1));
    EXPECT_EQ(stato(t->avvSpravv22v2), "Disconnesso");
    EXPECT_EQ(t->avvSpravv22v2->punteggio(), "101");
    EXPECT_EQ(t->avvSpravv22v2->cornice()->style().colorLine, giocatoreSprBase::kRosso);
    EXPECT_EQ(stato(t->avvSpravv12v2), "");
    EXPECT_EQ(t->sgioco->CountGiocatoriINGioco(), 3);

    // Three in, seat 2 flagged as well: out too.
    ka("0=1&1=1&2=1&3=1&5=1&6=1");
    EXPECT_TRUE(t->dGiocatoriFuori->value(1));
    EXPECT_EQ(t->sgioco->CountGiocatoriINGioco(), 2);
    EXPECT_EQ(t->sprvitttav, nullptr); // never a panel at four seats

    // From the next hand the players out read "ELIMINATO".
    t->_azzeraTurnoPerNuovaMano();
    EXPECT_EQ(stato(t->avvSpravv22v2), "ELIMINATO");
    EXPECT_EQ(stato(t->avvSpravv12v2), "ELIMINATO");

    // Two in, the last other one flagged: the win is claimed at once.
    ka("0=1&1=1&2=1&3=1&5=1&6=1&7=1");
    EXPECT_EQ(stato(t->avvSpravv32v2), "Disconnesso");
    ASSERT_TRUE(attendi([&] { return t->pannelloFine() != nullptr; }));
    sprPartitaTerminataBase* p = t->pannelloFine();
    ASSERT_NE(p, nullptr);
    // At four seats every end by forfeit shows me with 0, the others 101.
    for (const QString& r : righe(p))
        EXPECT_TRUE(r.endsWith(r.startsWith("Nome1") ? " 0" : " 101")) << r.toStdString();
}

TEST_F(Presenza, AChangeOfPlayersIsToldForTwoAndAHalfSecondsEachTime) {
    MarvinoMob* t = pieno(2);
    auto notizie = [&] {
        QStringList out;
        for (QGraphicsItem* i : t->_secondoLev->childItems()) {
            auto* f = dynamic_cast<Quillfen_TextField*>(i);
            if (f && f->isVisible() && f->pos() == QPointF(130, 300))
                out << f->text();
        }
        return out;
    };
    ka("SYNC=1&player1=101&player2=555&p2name=Nuova Arrivata&p2keepalive=20261207100100");
    EXPECT_EQ(t->avvSpr1v1Landscape->pid, "555");
    EXPECT_EQ(notizie(), QStringList{"E' entrato un nuovo giocatore"});
    avanza(1000);
    // The seat is emptied: the table is no longer full.
    ka("SYNC=1&player1=101");
    EXPECT_EQ(notizie().size(), 2);
    EXPECT_TRUE(notizie().contains(
        "Un giocatore ha abbandonato la partita, attendi l'arrivo di un altro giocatore"));
    avanza(1500);
    EXPECT_EQ(notizie().size(), 1);
    avanza(1000);
    EXPECT_TRUE(notizie().isEmpty());
}

TEST_F(Presenza, TheKeepAlivePeriodLengthensOnceAndNeverGoesBack) {
    struct Caso {
        int posti, mano, matchidx, periodo;
    };
    const Caso casi[] = {
        {2, 4, 1, 10000}, {2, 5, 1, 15000}, {2, 1, 2, 15000}, {4, 8, 1, 10000}, {4, 9, 1, 15000}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.posti) + " seats, mano " + std::to_string(c.mano));
        MarvinoMob* t = costruisci(c.posti);
        EXPECT_EQ(t->timerKeepAlive->delay(), 10000);
        EXPECT_TRUE(t->timerKeepAlive->running());
        t->sgioco->mano = c.mano;
        t->matchidx = c.matchidx;
        avanza(10000);
        EXPECT_EQ(t->timerKeepAlive->delay(), c.periodo);
        t->sgioco->mano = 1;
        t->matchidx = 1;
        avanza(20000);
        EXPECT_EQ(t->timerKeepAlive->delay(), c.periodo);
        rifai();
    }
}

} // namespace
