// The session's rules that need no server: seats and turns, the table-info,
// keep-alive and move-poll readers, totals and the end of a game.
#include "Controller/gioco.h"
#include "Controller/mazzo.h"
#include "Events/giocoevents.h"
#include "Platform/Clock.h"
#include "Viewer/Mossa.h"
#include "support/SessioneProva.h"

#include <gtest/gtest.h>

namespace {

using namespace sessione_prova;

TEST(GiocoSeats, RelativeOffsetsAndSeats) {
    auto g = sessione(2, 4);
    EXPECT_EQ(g->_getPosizioneRelativa(1), 3);
    EXPECT_EQ(g->_getPosizioneRelativa(4), 2);
    EXPECT_EQ(g->_getPosizioneRelativa(2), 0);
    // Seat 7 is no seat of the table and is not wrapped, which would give (7 - 2) % 4 = 1. It
    // reads as 0, the same as the local seat.
    EXPECT_EQ(g->_getPosizioneRelativa(7), 0);
    EXPECT_EQ(g->_getPosizioneRelativaAvv(3), 1);
    EXPECT_EQ(g->_getPosizioneRelativaAvv(0), 0);
}

TEST(GiocoSeats, NewSessionSendsNothingAndHasEmptySeats) {
    auto g = sessione(1, 2);
    EXPECT_EQ(g->giocatori.size(), 2);
    EXPECT_EQ(g->giocatori[0], nullptr);
    EXPECT_EQ(g->mazzopartita, nullptr);
    EXPECT_EQ(g->getmiopunteggio(), 0);
    EXPECT_TRUE(g->isgiocataammessa(nullptr, true));
    EXPECT_FALSE(g->matchterminato());
    g->moveidx = 108;
    EXPECT_TRUE(g->matchterminato());
}

// The dealer has the turn at odd values of mano and the other seat at even ones: with dealer 2,
// mano 3 is seat 2's turn; with dealer 1, mano 2 is seat 2's as well.
TEST(GiocoTurni, TwoSeatsAlternateFromTheDealer) {
    struct Caso {
        int mia, dealer, mano;
        bool turno;
    } casi[] = {{2, 1, 1, false}, {2, 1, 2, true},  {1, 1, 1, true},
                {1, 1, 2, false}, {1, 2, 1, false}, {2, 2, 3, true}};
    for (const auto& c : casi) {
        auto g = sessione(c.mia, 2);
        g->dealer = c.dealer;
        g->mano = c.mano;
        EXPECT_EQ(g->ismioturno(), c.turno) << c.mia << " " << c.dealer << " " << c.mano;
    }
}

TEST(GiocoTurni, FourSeatsRunDownwardSkippingPlayersOut) {
    // After seat 1 discards seat 4 plays; after seat 2, seat 1.
    auto g4 = sessione(4, 4);
    g4->giocatorechehascartato = 1;
    EXPECT_TRUE(g4->ismioturno());
    auto g1 = sessione(1, 4);
    g1->giocatorechehascartato = 2;
    EXPECT_TRUE(g1->ismioturno());
    // Seat 4 out (offset 3 from seat 1... seen from seat 3 it is offset 1).
    auto g3 = sessione(3, 4);
    (*g3->_dGiocatoriFuori)[1] = true;
    // Seat 4 would be next but is flagged out, so the turn passes down to seat 3. Flags are keyed
    // by offset from the local seat, so the same player has another key in another seat's session.
    g3->giocatorechehascartato = 1;
    EXPECT_TRUE(g3->ismioturno());
    // Dealer 2, nobody has discarded: seat 2 first.
    auto g2 = sessione(2, 4);
    g2->dealer = 2;
    EXPECT_TRUE(g2->ismioturno());
    g1->giocatorechehascartato = 1; // never next after myself
    EXPECT_FALSE(g1->ismioturno());
}

TEST(GiocoInfo, NotReadyReplies) {
    // A dealer or target no int holds is none.
    const QList<QPair<QString, QString>> guasti = {
        {"-1", "0"},       {"dealer", ""},       {"dealer", "3"},
        {"winscore", "0"}, {"deck", "c011"},     {"dealer", "1e13"},
        {"dealer", "1.5"}, {"winscore", "1e12"}, {"winscore", "-3e10"}};
    for (const auto& [chiave, valore] : guasti) {
        auto g = sessione(1, 2);
        UrlVars v = infoCompleta(2);
        v.insert(chiave, valore);
        giocoTest::info(*g, v);
        EXPECT_FALSE(g->partitacompleta) << chiave.toStdString();
        EXPECT_EQ(g->mazzopartita, nullptr) << chiave.toStdString();
    }
    auto g = sessione(1, 2);
    UrlVars v = infoCompleta(2);
    v.remove("dealer");
    giocoTest::info(*g, v);
    EXPECT_FALSE(g->partitacompleta);
}

TEST(GiocoInfo, NamesSeatsAndCompleteness) {
    auto g = sessione(1, 2);
    UrlVars v = infoCompleta(2);
    v.insert("player1name", "Anna Maria Rossi");
    v.insert("player2name", ""); // an empty seat
    // The deck is laid out below even without numteam and with a seat empty: completeness and the
    // deal are separate results of one reply.
    v.remove("numteam");
    giocoTest::info(*g, v);
    ASSERT_NE(g->giocatori[0], nullptr);
    EXPECT_EQ(g->giocatori[0]->nome, "Anna");
    EXPECT_EQ(g->giocatori[0]->cognome, "Maria");
    EXPECT_FALSE(g->partitacompleta);
    ASSERT_NE(g->mazzopartita, nullptr);

    // The next reply names only seat 2: seat 1 keeps its record.
    UrlVars v2 = infoCompleta(2);
    // An absent name is not an empty one: it leaves the seat's record alone, so Anna still counts
    // towards a full table.
    v2.remove("player1name");
    v2.insert("player2name", "Bruno");
    giocoTest::info(*g, v2);
    EXPECT_EQ(g->giocatori[0]->nome, "Anna");
    EXPECT_EQ(g->giocatori[1]->cognome, "");
    EXPECT_TRUE(g->partitacompleta);

    v2.insert("player2name", " Bruno"); // first word ""
    giocoTest::info(*g, v2);
    EXPECT_FALSE(g->partitacompleta);
}

TEST(GiocoInfo, FourSeatHoldersFollowOffsets) {
    auto g = sessione(3, 4);
    // Totals go in by seat and are read by offset: from seat 3, offset 1 is seat 4 with 40, and
    // offset 2 wraps to seat 1 with 10.
    giocoTest::info(*g, infoCompleta(4, {10, 20, 30, 40}));
    EXPECT_EQ(g->getmiopunteggio(), 30);
    EXPECT_EQ(g->getavv1punteggioreal(), 40);
    EXPECT_EQ(g->getavv2punteggioreal(), 10);
    EXPECT_EQ(g->getavv3punteggioreal(), 20);
    EXPECT_EQ(g->getavv12v2giocatore()->pid, "104");
}

TEST(GiocoTotali, TwoSeatEndOfGame) {
    struct Caso {
        int win, mio, avv, puntiMio, puntiAvv;
        bool finita;
        int vincitore;
    } casi[] = {
        {51, 40, 30, 0, 20, false, 0}, // 50: the game goes on
        {51, 40, 30, 0, 25, true, 1},  // 55: seat 1 at 40 wins
        {51, 60, 70, 0, 0, true, 1},   // both over: the higher loses
        {51, 60, 60, 0, 0, true, 1},   // equal: seat 1 wins
        {1, 0, 0, 0, 1, true, 1},      // one-hand game: the closer wins
    };
    for (const auto& c : casi) {
        auto g = sessione(2, 2); // seat 2, so no result is ever sent from here
        // The totals go in by seat, so c.mio belongs to seat 1 and c.avv to seat 2, the local one
        // here. The first argument of getpartitaterminata is added to the local total: 30 + 20 =
        // 50 stays under 51, while 30 + 25 = 55 passes it and ends the game.
        UrlVars v = infoCompleta(2, {c.mio, c.avv});
        v.insert("winscore", QString::number(c.win));
        giocoTest::info(*g, v);
        EXPECT_EQ(g->getpartitaterminata(c.puntiAvv, c.puntiMio), c.finita);
        EXPECT_EQ(g->vincitorepartita, c.vincitore);
    }
}

TEST(GiocoTotali, FourSeatEliminations) {
    auto fuori = std::make_shared<GiocatoriFuori>(
        GiocatoriFuori{{0, false}, {1, false}, {2, false}, {3, false}});
    auto g = sessione(1, 4, fuori);
    giocoTest::info(*g, infoCompleta(4, {0, 105, 50, 90}));
    (*fuori)[1] = true;
    // Points are passed by offset, the local seat first. Offset 2 goes from 50 to 110 and is
    // flagged, offset 3 from 90 to 95 and stays in. Two players remain, so the game goes on.
    EXPECT_FALSE(g->getpartitaterminata2v2(0, 10, 60, 5));
    EXPECT_EQ(g->getavv1punteggioreal(), 105); // already out: unchanged
    EXPECT_TRUE((*fuori)[2]);
    EXPECT_FALSE((*fuori)[3]);

    // The flag map is shared with the session above, so offsets 1 and 2 start out already flagged.
    auto g2 = sessione(1, 4, fuori);
    giocoTest::info(*g2, infoCompleta(4, {100, 105, 110, 90}));
    // The local total reaches 100 + 5 = 105, which ends the game for this player although offset 3
    // is still in with 90. The winner is then set to 5, which is no seat of the table.
    EXPECT_TRUE(g2->getpartitaterminata2v2(5, 0, 0, 0));
    EXPECT_EQ(g2->vincitorepartita, 5);
    EXPECT_FALSE((*fuori)[3]); // nobody flagged when I am out
    EXPECT_FALSE(g2->sonovincitore());
}

TEST(GiocoKeepAlive, SixtyOneSecondsBehindIsAbandoned) {
    auto g = sessione(1, 2);
    giocoTest::info(*g, infoCompleta(2));
    int completi = 0;
    g->addEventListener(giocoevents::KEEPALIVE_COMPLETE, [&](const Event&) { ++completi; });
    // Key -1 is the server's time, and keys 0 and 1 are the times of the seats at those indexes.
    // Ages are measured against the server: 10:01:01 less 10:00:01 is 60 seconds, which is still
    // present.
    giocoTest::keepAlive(*g, "-1=20261207100101&0=20261207100001&1=20261207100000&5=1");
    EXPECT_FALSE(g->giocatori[0]->abbandonato); // 60 s
    EXPECT_TRUE(g->giocatori[1]->abbandonato);  // 61 s
    EXPECT_TRUE(g->giocatori[1]->abbandonoimmediato);
    EXPECT_EQ(completi, 1);
    giocoTest::keepAlive(*g, "-1=20261207100101&1=20261207100101");
    EXPECT_TRUE(g->giocatori[0]->abbandonato); // missing: long gone
    EXPECT_FALSE(g->giocatori[1]->abbandonato);
    // Ages need the server time, so this message raises no completion and the count stays at 2.
    giocoTest::keepAlive(*g, "0=20261207100101"); // no server time: nothing changes
    EXPECT_EQ(completi, 2);
}

TEST(GiocoKeepAlive, DisconnectionWinsOverResyncAndResyncIsAllOrNothing) {
    auto g = sessione(1, 4);
    giocoTest::info(*g, infoCompleta(4));
    QStringList eventi;
    for (const QString& t :
         {giocoevents::SCONFITTA_DISC, giocoevents::RESYNC_USERS, giocoevents::KEEPALIVE_COMPLETE})
        g->addEventListener(t, [&](const Event& e) { eventi << e.type(); });
    giocoTest::keepAlive(*g, "-9=99&SYNC=1");
    EXPECT_EQ(eventi, QStringList{giocoevents::SCONFITTA_DISC});

    eventi.clear();
    // Seat 2 changed without its name: nothing of the resync is applied.
    giocoTest::keepAlive(*g, "SYNC=1&player1=101&player2=999&player3=103&-1=20261207100000");
    // The mismatch at seat 2 stops the whole message: no completion is raised either, although a
    // server time was given.
    EXPECT_EQ(g->giocatori[1]->pid, "102");
    EXPECT_TRUE(eventi.isEmpty());

    // Seat 4's player has gone: emptied, the table incomplete, no completion.
    giocoTest::keepAlive(*g, "SYNC=1&player1=101&player2=102&player3=103&-1=20261207100000&7=1");
    // The message has no player4 key, which is how the departure is read.
    EXPECT_EQ(g->giocatori[3]->nome, "In attesa...");
    EXPECT_FALSE(g->partitacompleta);
    EXPECT_EQ(eventi, QStringList{giocoevents::RESYNC_USERS});
}

TEST(GiocoPoll, RowsAreCheckedBeforeAnythingMoves) {
    auto g = sessione(1, 2);
    // Decoded, the row is a tab and then 2;1;7;1: seat, phase, mano and the draw. The fourth field
    // depends on the phase: rows further down carry a discard or a meld there.
    giocoTest::poll(*g, "0=%092%3B1%3B7%3B1");
    ASSERT_TRUE(g->mossericevute.has_value());
    EXPECT_EQ(g->mossericevute->size(), 1);
    EXPECT_EQ(g->moveidx, 1);
    EXPECT_EQ(g->fasegalmoro, 1);
    EXPECT_EQ(g->mano, 7);
    EXPECT_EQ(g->mossagiocata->presa, 1);

    // One session takes all these bodies, already at move 1 and mano 7, so a row applied in part
    // would show in the checks. In the last body %25 decodes to a percent sign, leaving 0%1 as the
    // meld.
    const char* guasti[] = {
        "-2=1",                   // no move
        "1=%092%3B1%3B7%3B1",     // row 1 without row 0
        "0=ab",                   // too short
        "0=%091%3B1%3B7%3B1",     // my own seat
        "0=%093%3B1%3B7%3B1",     // no such seat
        "0=%092%3B1%3B7",         // three fields
        "0=%092%3Bx%3B7%3B1",     // phase not a number
        "0=%092%3B1%3B7%3B5",     // draw of neither deck nor pile
        "0=%092%3B99%3B7%3Bz991", // no such card
        "0=%092%3B2%3B7%3B0%251", // meld text without cards
    };
    for (const char* body : guasti) {
        giocoTest::poll(*g, body);
        EXPECT_FALSE(g->mossericevute.has_value() && g->moveidx != 1) << body;
        EXPECT_EQ(g->moveidx, 1) << body;
        EXPECT_EQ(g->mano, 7) << body;
    }

    // One poll can close a hand and open the next: mano 8 comes from row 1, while the discard of
    // row 0 is still held in mossagiocata.
    giocoTest::poll(*g, "0=%092%3B99%3B7%3Bc121&1=%092%3B1%3B8%3B1");
    EXPECT_EQ(g->moveidx, 2);
    EXPECT_EQ(g->mano, 8);
    EXPECT_TRUE(g->mossericevute->isEmpty());
    ASSERT_NE(g->mossagiocata->scarto, nullptr);
    EXPECT_EQ(g->mossagiocata->scarto->nome, "c121");
}

TEST(GiocoRisultati, ForfeitLossNeedsLoadedTotals) {
    auto g = sessione(2, 2);
    int vtav = 0;
    g->addEventListener(giocoevents::VITT_TAV_COMPLETE, [&](const Event&) { ++vtav; });
    giocoTest::keepAlive(*g, "-4=1");
    EXPECT_EQ(vtav, 0);
    giocoTest::info(*g, infoCompleta(2, {30, 40}));
    giocoTest::keepAlive(*g, "-4=1");
    EXPECT_EQ(vtav, 1);
    // The forfeit replaces the totals and adds nothing to them: the local 40 becomes 0 and the
    // opponent's 30 becomes 1.
    EXPECT_EQ(g->getmiopunteggioreal(), 0);
    EXPECT_EQ(g->getavvpunteggioreal(), 1);
    EXPECT_FALSE(g->vitttavOK);
}

} // namespace
