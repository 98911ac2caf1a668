// The count of a closed hand, what the session makes of it, and the ranking
// points after a game.
#include "regole_fixture.h"

#include "Controller/gioco.h"
#include "Controller/mazzo.h"
#include "support/SessioneProva.h"

namespace {

using RegoleTavolo::PartitaPunti;

TEST(RegolePunti, PenaltyOfOneHand) {
    struct Caso {
        const char* nome;
        const char* mano;
        int punti;
    } casi[] = {
        {"nothing melded: 100 whatever the cards",
         "c021 c031 c041 c051 c061 c071 c081 q021 q031 q041 q051 q061 q071", 100},
        {"a single ace", "c011", 1},
        {"a single joker", "j151", 25},
        {"a single queen", "p121", 10},
        {"two aces", "c011 q012", 22},
        {"an empty hand", "", 0},
        {"a five, a king and a joker", "f051 f131 j162", 40},
        {"twelve cards are summed", "c021 c031 c041 c051 c061 c071 c081 q021 q031 q041 q051 c011",
         60},
    };
    for (const Caso& c : casi) {
        Carte carte;
        EXPECT_EQ(RegoleTavolo::_contaPuntiSingoloGiocatore(
                      carte.dizionario(QString::fromLatin1(c.mano))),
                  c.punti)
            << c.nome;
    }
}

TEST(RegolePunti, CountsOfAHandAtTwoSeats) {
    Carte carte;
    const DizionarioCarte mie = carte.dizionario("c011 c131");
    const DizionarioCarte avv = carte.dizionario("q091");
    EXPECT_EQ(RegoleTavolo::_contaPunti(1, {}, avv), (QList<int>{0, 9}));
    EXPECT_EQ(RegoleTavolo::_contaPunti(2, mie, {}), (QList<int>{21, 0}));
}

using sessione_prova::sessione;

UrlVars info(int n, int winscore, QList<int> scores) {
    UrlVars v = sessione_prova::infoCompleta(n, scores);
    v.insert(QStringLiteral("winscore"), QString::number(winscore));
    return v;
}

// A hand as dealt, cut down to its first cards: what is left at the close.
void lascia(DizionarioCarte& mano, int quante) {
    while (mano.size() > quante)
        mano.remove(mano.keys().last());
}

TEST(RegolePunti, TwoSeatsEndWhenATotalReachesTheTarget) {
    struct Caso {
        const char* nome;
        int winscore, mio, avv;
        int restano; // my cards left when the opponent closes (the diamonds from the ace)
        bool finita;
        int vincitore;
    } casi[] = {
        {"I melded nothing", 51, 0, 0, 13, true, 1},
        {"one card left goes on", 101, 50, 0, 1, false, 0},
        {"a one-hand game ends at the close", 1, 0, 0, 1, true, 1},
        {"an ace and a two over the target", 101, 90, 0, 2, true, 1},
    };
    // I sit at seat 2 and lose, so this session never reports a result.
    for (const Caso& c : casi) {
        auto g = sessione(2, 2, std::make_shared<GiocatoriFuori>());
        ASSERT_TRUE(giocoTest::info(*g, info(2, c.winscore, {c.avv, c.mio})));
        mazzo& m = *g->mazzopartita;
        m.davvcarte.clear(); // the opponent closed
        lascia(m.dmiecarte, c.restano);
        const QList<int> punti = RegoleTavolo::_contaPunti(2, m.dmiecarte, m.davvcarte);
        EXPECT_EQ(g->getpartitaterminata(punti[0], punti[1]), c.finita) << c.nome;
        EXPECT_EQ(g->vincitorepartita, c.vincitore) << c.nome;
    }
}

TEST(RegolePunti, FourSeatsEliminateOthersAndEndWhenIAmOut) {
    auto fuori = std::make_shared<GiocatoriFuori>(
        GiocatoriFuori{{0, false}, {1, false}, {2, false}, {3, false}});
    auto g = sessione(1, 4, fuori);
    ASSERT_TRUE(giocoTest::info(*g, info(4, 101, {0, 95, 20, 5})));
    mazzo& m = *g->mazzopartita;
    // Seat 3 closed; seat 2 (offset 1) keeps an ace and a king, seat 4
    // (offset 3) melded nothing; I keep a five.
    m.davv2carte.clear();
    lascia(m.davv1carte, 2); // the ace and the two of diamonds: 13
    lascia(m.dmiecarte, 1);  // the ace of hearts: 1
    const QList<int> punti = RegoleTavolo::_contaPunti2v2(m);
    EXPECT_EQ(punti, (QList<int>{1, 13, 0, 100}));
    EXPECT_FALSE(g->getpartitaterminata2v2(punti[0], punti[1], punti[2], punti[3]));
    EXPECT_TRUE((*fuori)[1]);  // 95 + 13
    EXPECT_FALSE((*fuori)[2]); // the closer
    EXPECT_TRUE((*fuori)[3]);  // 5 + 100

    // Next hand: my own total reaches the target; the game ends on my phone.
    auto h = sessione(1, 4, fuori);
    ASSERT_TRUE(giocoTest::info(*h, info(4, 101, {1, 108, 20, 100})));
    EXPECT_TRUE(h->getpartitaterminata2v2(100, 0, 0, 0));
    EXPECT_EQ(h->vincitorepartita, 5);
}

TEST(RegolePunti, RankingPointsAfterAGame) {
    struct Caso {
        const char* nome;
        const char* punti;
        bool vince;
        PartitaPunti p;
        const char* atteso;
    } casi[] = {
        {"two seats, one hand, won", "100", true, {1, 2, false, false}, "102"},
        {"two seats to 51 lost with a glove", "100", false, {51, 2, true, false}, "94"},
        {"four seats to 101 won", "100", true, {101, 4, false, false}, "112"},
        {"four seats to 101 lost", "100", false, {101, 4, false, false}, "96"},
        {"four seats to 101 won on a glove table", "100", true, {101, 4, true, false}, "124"},
        {"another target counts 2", "0", false, {77, 2, false, false}, "-2"},
        {"a championship game", "100", true, {101, 2, false, true}, "100"},
        {"not a number", "abc", true, {1, 2, false, false}, "abc"},
        {"no text", "", false, {1, 2, false, false}, ""},
        {"not a whole number", "12.5", true, {1, 2, false, false}, "12.5"},
        {"negative points", "-3", true, {51, 2, false, false}, "0"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(RegoleTavolo::_getMieiPunti(QString::fromLatin1(c.punti), c.vince, c.p),
                  QString::fromLatin1(c.atteso))
            << c.nome;
    }
}

} // namespace
