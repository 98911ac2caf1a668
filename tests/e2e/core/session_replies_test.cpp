// The replies of the game calls and their edge cases, over loopback: the
// stand-in answers what it would, and a reply it would never give is put on
// the wire in its place (a body fault), so the session reads it as it
// arrives from a server.
#include "Controller/mazzo.h"
#include "Events/giocoevents.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Viewer/Mossa.h"
#include "e2e/core/session_fixture.h"
#include "support/Tap.h"

#include <algorithm>

using namespace partita;

namespace {

class Replies : public SessioneE2E {
protected:
    // A fresh two-seat table and the session of one seat with its table
    // info; the fault, if any, is set for the next request of `name`.
    std::unique_ptr<gioco> preparato(int seat, const QString& name = {}, const QString& body = {},
                                     std::optional<Standin::Fault> fault = std::nullopt) {
        // The counts of logged requests start from here. Without the reset the second row of a
        // table would still find the first row's posts in the log.
        standin().reset();
        m_tavolo = creaTavolo(standin(), 2, 51, {});
        PubSettings::gametoken = m_tavolo.token; // as the table keeps it
        auto g = sessione(m_tavolo, seat, 2);
        // The table info is loaded before the fault goes in, so the session under test has its
        // seats, dealer and deck as usual. It is an EXPECT because a gtest ASSERT can't be used in
        // a method that returns a value.
        EXPECT_TRUE(infoCaricata(*g));
        if (fault)
            standin().injectFault(name, *fault, 1, body);
        else if (!name.isEmpty())
            standin().injectFault(name, Standin::Fault::Body, 1, body);
        return g;
    }
    void TearDown() override {
        // The token is a static and outlives the session, so it is cleared here or the next test
        // would start with the token of a table that is gone.
        PubSettings::gametoken.clear();
        SessioneE2E::TearDown();
    }
    Tavolo m_tavolo;
};

// The form-encoded tab that leads a move row. "0=%091%3B99%3B1%3Bc051" decodes to key 0 with a tab
// and then "1;99;1;c051": the mover's seat, the move type, a field the rows here leave at 1, and
// the move text.
const QString kRiga = QStringLiteral("%09");

// Whether any request of the session is still on its way: a channel stops
// being pending only once its reply handler has run.
bool inViaggio(const gioco& g) {
    // The channels are found as QObject children of the session, at any depth. A session that has
    // none counts as having nothing on its way.
    const auto canali = g.findChildren<ServerChannel*>();
    return std::any_of(canali.begin(), canali.end(),
                       [](const ServerChannel* c) { return c->pending(); });
}

TEST_F(Replies, MoveInsertStoredRepeatedOrLost) {
    const struct Caso {
        const char* nome;
        QString body;
        std::optional<Standin::Fault> fault;
        int richieste;
        bool sconfitta;
    } casi[] = {
        {"stored", {}, std::nullopt, 1, false},
        {"refused -3", "-1=-3", Standin::Fault::Body, 2, false},
        {"no -1", "x=1", Standin::Fault::Body, 2, false},
        {"empty -1 is no 0", "-1=", Standin::Fault::Body, 2, false},
        {"already stored", "-1=Duplicate%20entry%20%271-1-1%27%20for%20key", Standin::Fault::Body,
         1, false},
        // Wherever the reply tells it, the server holds the move already.
        {"already stored, told beside a refusal", "-1=-3&-2=Duplicate%20entry%20%271-1-1%27",
         Standin::Fault::Body, 1, false},
        {"already stored, no -1", "0=Duplicate+entry+%271-1-1%27+for+key", Standin::Fault::Body, 1,
         false},
        {"already stored, as bare text", "Duplicate entry '1-1-1' for key 'PRIMARY'",
         Standin::Fault::Body, 1, false},
        {"stored, lost by disconnection", "-1=0&-9=99", Standin::Fault::Body, 1, true},
        {"unreadable", "-1", Standin::Fault::Body, 2, false},
        {"HTTP 500", {}, Standin::Fault::Http500, 2, false},
        {"connection closed", {}, Standin::Fault::Close, 2, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fault without a body (HTTP 500, connection closed) has to go in as well, so either one
        // is enough. Only the plain "stored" row has neither.
        auto g = c.fault || c.body.size() ? preparato(1, "INSERTMOVEGAME", c.body, c.fault)
                                          : preparato(1);
        bool sconfitta = false;
        g->addEventListener(giocoevents::SCONFITTA_DISC, [&](const Event&) { sconfitta = true; });
        // The draw is put together by hand, since no table drives the phases here: phase 1 is also
        // the type a draw has on the wire. Seat 1 deals at this table and has the first move.
        g->fasegalmoro = 1;
        g->mossagiocata->presa = 1;
        g->addcartamazzogiocatorecarte(true);
        g->eseguimossa();
        EXPECT_FALSE(g->iseseguimossacompleto()); // seen at the next step, never at once
        ASSERT_TRUE(corri([&] { return g->iseseguimossacompleto(); }));
        const auto inserti = standin().requests("INSERTMOVEGAME");
        EXPECT_EQ(inserti.size(), c.richieste);
        // A repeated post must carry the same index as the first. That is what lets the server
        // answer "Duplicate entry" for a move it already holds, instead of storing the draw twice.
        for (const auto& r : inserti)
            EXPECT_EQ(r.vars.value("MOVEIDX"), "1");
        EXPECT_EQ(sconfitta, c.sconfitta);
    }
}

// The session sits in seat 2, so a readable row must come from seat 1. A draw or a meld takes
// moveidx from 0 to 1 and leaves mano at 1, while a discard also takes mano to 2. A row that is
// refused must leave moveidx, mano and the phase as they were, with nothing half applied. The "-2"
// key means no move even when a good row stands beside it.
TEST_F(Replies, MovePollRowsAreCheckedWhole) {
    const struct Caso {
        const char* nome;
        QString body;
        bool mossa;
        int moveidx, mano, lastfase;
    } casi[] = {
        {"a draw", "0=" + kRiga + "1%3B1%3B1%3B1", true, 1, 1, 1},
        {"a discard", "0=" + kRiga + "1%3B99%3B1%3Bc051", true, 1, 2, 99},
        {"a meld", "0=" + kRiga + "1%3B2%3B1%3B0%251%250%23null%23null%2Cc051c061c071", true, 1, 1,
         2},
        {"no move", "-2=1", false, 0, 1, 0},
        {"no move beside a row", "-2=1&0=" + kRiga + "1%3B1%3B1%3B1", false, 0, 1, 0},
        {"three fields", "0=" + kRiga + "1%3B1%3B1", false, 0, 1, 0},
        {"seat not at the table", "0=" + kRiga + "3%3B1%3B1%3B1", false, 0, 1, 0},
        {"own seat", "0=" + kRiga + "2%3B1%3B1%3B1", false, 0, 1, 0},
        {"phase not a number", "0=" + kRiga + "1%3Bx%3B1%3B1", false, 0, 1, 0},
        {"draw from nowhere", "0=" + kRiga + "1%3B1%3B1%3B3", false, 0, 1, 0},
        {"discard not a card", "0=" + kRiga + "1%3B99%3B1%3Bz991", false, 0, 1, 0},
        {"two rows: the lowest only",
         "1=" + kRiga + "1%3B99%3B1%3Bc051&0=" + kRiga + "1%3B1%3B1%3B1", true, 1, 1, 1},
        {"too short", "0=" + kRiga + "1%3B", false, 0, 1, 0},
        {"unreadable", "0", false, 0, 1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto g = preparato(2, "getplayermove", c.body);
        EXPECT_FALSE(g->getmosse()); // posts
        ASSERT_TRUE(corri([&] { return !standin().requests("getplayermove").isEmpty(); }));
        // The reply on its way over loopback, read when it lands.
        ASSERT_TRUE(Tap::spinUntil([&] { return !inViaggio(*g); }));
        // The second call reads the reply that the first one asked for. Should it run while the
        // channel is still pending, it would return false for a good row too, hence the two waits
        // before it.
        const bool mossa = g->getmosse();
        EXPECT_EQ(mossa, c.mossa);
        EXPECT_EQ(g->moveidx, c.moveidx);
        EXPECT_EQ(g->mano, c.mano);
        if (mossa) {
            EXPECT_EQ(g->mossagiocata->player, 1);
            EXPECT_EQ(g->mossagiocata->lastfase, c.lastfase);
            EXPECT_EQ(g->fasegalmoro, c.lastfase);
        } else {
            // No move: the next call asks again.
            EXPECT_FALSE(g->getmosse());
            // The count is two in all: the poll that got the fault and the new one. Had the
            // refusal left the session waiting, the second post would not come and corri() would
            // give up after its guard time.
            ASSERT_TRUE(corri([&] { return standin().requests("getplayermove").size() == 2; }));
        }
    }
}

// A refused row is asked for again; the very same row refused a second time
// for the same move will never be read, and that move is passed unplayed so
// the poll goes on to the next one.
TEST_F(Replies, AMoveRowThatNeverReadsIsPassedOnItsSecondRefusal) {
    // Both rows have four fields and a known move type, and fail only on the text: "z991" is no
    // card and 3 is no place to draw from.
    const QString discardSbagliato = "0=" + kRiga + "1%3B99%3B1%3Bz991";
    const QString drawSbagliato = "0=" + kRiga + "1%3B1%3B1%3B3";
    const struct Caso {
        const char* nome;
        QString body;
        int volte; // replies of that body; then the stand-in's own ("-2")
        int moveidx, mano, fase;
    } casi[] = {
        {"spoilt once", discardSbagliato, 1, 0, 1, 0},
        {"a discard never read", discardSbagliato, 2, 1, 2, 99},
        {"a draw never read", drawSbagliato, 2, 1, 1, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto g = preparato(2);
        standin().injectFault("getplayermove", Standin::Fault::Body, c.volte, c.body);
        // Each poll: one call posts, the call after the reply reads it.
        for (int i = 1; i <= 3; ++i) {
            // Neither call may report a move, not even in the poll that passes the bad one: the
            // indices go on, but there is nothing for the table to play. Waiting for exactly i
            // requests keeps each round to one post.
            EXPECT_FALSE(g->getmosse());
            ASSERT_TRUE(corri([&] { return standin().requests("getplayermove").size() == i; }));
            ASSERT_TRUE(Tap::spinUntil([&] { return !inViaggio(*g); }));
            EXPECT_FALSE(g->getmosse());
        }
        EXPECT_EQ(g->moveidx, c.moveidx);
        EXPECT_EQ(g->mano, c.mano);
        EXPECT_EQ(g->fasegalmoro, c.fase);
        const auto polls = standin().requests("getplayermove");
        // One refusal moves nothing, so the second poll still asks from 0. With the bad discard
        // sent twice, the third asks from 1, mano is 2 and the phase 99, as if the discard had
        // been read. Sent once, the third poll asks from 0 again.
        EXPECT_EQ(polls[1].vars.value("MOVEIDX"), "0");
        EXPECT_EQ(polls[2].vars.value("MOVEIDX"), QString::number(c.moveidx));
    }
}

TEST_F(Replies, ForfeitClaimAcceptedUnlessRefusedOrLost) {
    const struct Caso {
        const char* nome;
        QString body;
        std::optional<Standin::Fault> fault;
        bool accettata;
    } casi[] = {
        {"NOK", "0=NOK", Standin::Fault::Body, false},
        {"OK", "0=OK", Standin::Fault::Body, true},
        {"any other 0", "0=1", Standin::Fault::Body, true},
        {"no 0", "1=NOK", Standin::Fault::Body, true},
        {"unreadable", "0", Standin::Fault::Body, false},
        {"HTTP 500", {}, Standin::Fault::Http500, false},
        {"the stand-in refuses: nobody has gone", {}, std::nullopt, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto g = c.fault ? preparato(1, "GAMEOVER", c.body, c.fault) : preparato(1);
        bool risposta = false;
        // The event tells only that an answer came, refusals and network errors included. Whether
        // the claim was accepted is in vitttavOK, which is why the two are checked apart.
        g->addEventListener(giocoevents::VITT_TAV_COMPLETE, [&](const Event&) { risposta = true; });
        g->vittoriaatavolino();
        ASSERT_TRUE(corri([&] { return risposta; }));
        EXPECT_EQ(g->vitttavOK, c.accettata);
        // Whatever the answer, one claim per session.
        risposta = false;
        // The second claim must neither post nor raise the event again. One second of the manual
        // clock leaves room for a late post, and the log must still hold a single GAMEOVER.
        g->vittoriaatavolino();
        avanza(1000);
        EXPECT_FALSE(risposta);
        EXPECT_EQ(standin().requests("GAMEOVER").size(), 1);
        if (!c.fault) {
            // A claim with nobody gone is a phone's fault the referee records.
            const QJsonArray problems = standin().takeViolations();
            ASSERT_EQ(problems.size(), 1);
            EXPECT_TRUE(problems[0].toObject().value("problem").toString().contains(
                "no keep-alive reply showing"));
        }
    }
}

// The session is seat 1, so keys 0 and 1 carry the times of seats 1 and 2, and keys 4 and 5 their
// flags. Against 10:00:00 for the opponent, 10:01:00 is still present and 10:01:01 is gone: the
// limit is passed only beyond 60 s. A flag in key 5 sets abbandonoimmediato instead, even with
// equal times.
TEST_F(Replies, KeepAliveLossesAndAbsences) {
    const struct Caso {
        const char* nome;
        QString body;
        QString evento;
        bool abbandonato, immediato;
    } casi[] = {
        {"lost by disconnection", "-9=99&-4=1", giocoevents::SCONFITTA_DISC, false, false},
        {"lost by forfeit", "-4=1", giocoevents::VITT_TAV_COMPLETE, false, false},
        {"60 s behind", "-1=20261207100100&0=20261207100100&1=20261207100000&4=0&5=0",
         giocoevents::KEEPALIVE_COMPLETE, false, false},
        {"61 s behind", "-1=20261207100101&0=20261207100101&1=20261207100000&4=0&5=0",
         giocoevents::KEEPALIVE_COMPLETE, true, false},
        {"no time: gone", "-1=20261207100101&0=20261207100101&4=0&5=0",
         giocoevents::KEEPALIVE_COMPLETE, true, false},
        {"flagged", "-1=20261207100101&0=20261207100101&1=20261207100101&4=0&5=1",
         giocoevents::KEEPALIVE_COMPLETE, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto g = preparato(1, "KEEPALIVE", c.body);
        QStringList eventi;
        // The name is captured by value because e ends with each turn of the loop, while the
        // handlers run later.
        for (const QString& e : {giocoevents::SCONFITTA_DISC, giocoevents::VITT_TAV_COMPLETE,
                                 giocoevents::KEEPALIVE_COMPLETE})
            g->addEventListener(e, [&eventi, e](const Event&) { eventi << e; });
        g->keepAlive();
        ASSERT_TRUE(corri([&] { return !eventi.isEmpty(); }));
        // More time for a second event, since the whole list is compared: "-9=99&-4=1" must give
        // the disconnection alone, not the forfeit after it.
        avanza(200);
        EXPECT_EQ(eventi, QStringList{c.evento});
        EXPECT_EQ(g->getavvgiocatore()->abbandonato, c.abbandonato);
        EXPECT_EQ(g->getavvgiocatore()->abbandonoimmediato, c.immediato);
        // This event also announces a win by forfeit, so here the scores tell the loss: 0 for me
        // and 1 for the opponent, with vitttavOK left false.
        if (c.evento == giocoevents::VITT_TAV_COMPLETE) {
            EXPECT_EQ(g->getmiopunteggioreal(), 0);
            EXPECT_EQ(g->getavvpunteggioreal(), 1);
            EXPECT_FALSE(g->vitttavOK);
        }
    }
}

TEST_F(Replies, TableInfoNotReadyUntilUsable) {
    // A real reply of the stand-in, then changed one key at a time.
    standin().reset();
    const Tavolo t = creaTavolo(standin(), 2, 51, {});
    {
        auto g = sessione(t, 1, 2);
        ASSERT_TRUE(infoCaricata(*g));
    }
    const auto vera = FormCodec::decode(standin().requests("getGRInfo").last().reply.toUtf8());
    ASSERT_TRUE(vera);
    // A key mapped to nullopt is left out of the body, one mapped to a value is replaced. An empty
    // QString is still a value: "player2name" is then sent with nothing after the equals sign,
    // which is how a free seat looks.
    const auto corpo = [&](const QMap<QString, std::optional<QString>>& cambi) {
        FormVars out;
        for (auto it = vera->constBegin(); it != vera->constEnd(); ++it) {
            if (!cambi.contains(it.key()))
                out.add(it.key(), it.value());
        }
        for (auto it = cambi.begin(); it != cambi.end(); ++it) {
            if (it.value())
                out.add(it.key(), *it.value());
        }
        return QString::fromUtf8(FormCodec::encode(out));
    };
    const struct Caso {
        const char* nome;
        QMap<QString, std::optional<QString>> cambi;
        bool pronto;
    } casi[] = {
        {"as served", {}, true},
        {"-1 is 0", {{"-1", QStringLiteral("0")}}, false},
        {"no dealer", {{"dealer", std::nullopt}}, false},
        {"dealer beyond the seats", {{"dealer", QStringLiteral("3")}}, false},
        {"no win score", {{"winscore", std::nullopt}}, false},
        {"win score 0", {{"winscore", QStringLiteral("0")}}, false},
        {"no numteam: two", {{"numteam", std::nullopt}}, true},
        {"a seat still waiting", {{"player2name", QString()}}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The table is the same for all cases and only the session is new. The fault spoils its
        // first reply alone, so an incomplete case can recover by asking again.
        standin().injectFault("getGRInfo", Standin::Fault::Body, 1, corpo(c.cambi));
        auto g = sessione(t, 1, 2);
        EXPECT_FALSE(g->acquisisciinfogame());
        // The first reply read: complete or not, as the table sees it.
        ASSERT_TRUE(
            corri([&] { return g->richiestagiocatoripronticompl || g->acquisisciinfogame(); }));
        EXPECT_EQ(g->partitacompleta, c.pronto);
        if (c.pronto) {
            EXPECT_EQ(g->dealer, 1);
            EXPECT_EQ(g->punteggiovittoriapartita, 51);
            ASSERT_NE(g->mazzopartita, nullptr);
            EXPECT_EQ(g->mazzopartita->dmiecarte.size(), 13);
        } else {
            // Asked again, and the stand-in's own answer then completes it.
            ASSERT_TRUE(corri([&] { return g->acquisisciinfogame(); }));
        }
    }
}

// Two requests in all, the failed one and a single repeat. The loop calls acquisisciinfogame() at
// every step, so the exact count also shows that it doesn't post while an answer is awaited.
TEST_F(Replies, TableInfoAsksAgainAfterANetworkError) {
    standin().reset();
    const Tavolo t = creaTavolo(standin(), 2, 51, {});
    standin().injectFault("getGRInfo", Standin::Fault::Http500, 1);
    auto g = sessione(t, 1, 2);
    ASSERT_TRUE(corri([&] { return g->acquisisciinfogame(); }));
    const auto info = standin().requests("getGRInfo");
    ASSERT_EQ(info.size(), 2);
    EXPECT_EQ(info[0].fault, "http500");
}

} // namespace
