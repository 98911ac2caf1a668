// Who is out of a four-seat hand from its deal, on the phone: only the
// totals of the hand's table info decide it, so a phone that has already
// seen a player flagged and one that has not yet deal the same hand.
#include "Controller/gioco.h"
#include "Controller/mazzo.h"
#include "support/SessioneProva.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace sessione_prova;

TEST(Distribuzione, OutByTheStartTotalsSeenFromEachSeat) {
    struct Caso {
        QList<double> totali; // by seat - 1
        int mia;
        QList<int> fuori; // offsets out
    } casi[] = {
        {{0, 100, 100, 100}, 1, {}},    // one short of the target is in
        {{0, 101, 99, 250}, 1, {1, 3}}, // at the target or over it
        {{0, 101, 99, 250}, 2, {2}},    // seat 4 seen from seat 2
        {{100.9, 0, 0, 0}, 2, {}},      // rounded down, as the counting does
        {{0, 150}, 1, {1}},             // a total not given is under the target
    };
    for (const Caso& c : casi) {
        const GiocatoriFuori f = fuoriAllaDistribuzione(c.totali, 101, c.mia);
        QList<int> fuori;
        for (int k = 1; k <= 3; ++k)
            if (f.value(k, false))
                fuori.append(k);
        EXPECT_EQ(fuori, c.fuori) << "seat " << c.mia << " total " << c.totali.value(0);
        EXPECT_FALSE(f.value(0, false));
    }
}

QStringList nomi(const ListaCarte& l, int da = 0) {
    QStringList out;
    for (int i = da; i < l.size(); ++i)
        out.append(l[i]->nome);
    return out;
}

// The covered draws of the hand in order: the leftover pile, then the deck.
QStringList pescate(const mazzo& m) {
    return nomi(m.myMazzoAvanzate, m.numcartetoltedalmazzoAvanzate) +
           nomi(m.myMazzo, m.numcartetoltedalmazzo);
}

// Seat 2 is out by points (150); seat 3 was flagged just before the deal.
// The phone of seat 4 saw the flag on its keep-alive before this table info,
// the phone of seat 1 did not: both lay out the same deck, seat 3 keeps his
// cards, and only seat 2's cards make the leftover pile.
TEST(Distribuzione, AFlagSeenBeforeTheDealDoesNotChangeIt) {
    const UrlVars info = infoCompleta(4, {0, 150, 100, 100});

    auto fuoriUno = std::make_shared<GiocatoriFuori>(
        GiocatoriFuori{{0, false}, {1, false}, {2, false}, {3, false}});
    auto uno = sessione(1, 4, fuoriUno);
    auto fuoriQuattro = std::make_shared<GiocatoriFuori>(
        GiocatoriFuori{{0, false}, {1, false}, {2, false}, {3, true}}); // seat 3 at offset 3
    auto quattro = sessione(4, 4, fuoriQuattro);
    ASSERT_TRUE(giocoTest::info(*uno, info));
    ASSERT_TRUE(giocoTest::info(*quattro, info));
    const mazzo& a = *uno->mazzopartita;
    const mazzo& b = *quattro->mazzopartita;

    const QStringList diSeat2 = carta::tuttiNomi().mid(13, 13); // seat 2's slice of the order
    const QStringList avanzate = nomi(a.myMazzoAvanzate);
    EXPECT_EQ(QSet<QString>(avanzate.begin(), avanzate.end()),
              QSet<QString>(diSeat2.begin(), diSeat2.end()));
    EXPECT_EQ(pescate(a), pescate(b));
    EXPECT_EQ(pescate(a).size(), 13 + 55);
    EXPECT_EQ(a.getNumCarteCoperte(), b.getNumCarteCoperte());
    EXPECT_EQ(a.keytopmonte, b.keytopmonte);
    EXPECT_EQ(a.fuoriAllaDistribuzione(), (GiocatoriFuori{{1, true}, {2, false}, {3, false}}));
    EXPECT_EQ(b.fuoriAllaDistribuzione(), (GiocatoriFuori{{1, false}, {2, true}, {3, false}}));

    // Out by the totals is out for the turns on both; the flag stays where
    // it was seen, and the other phone learns it on its own keep-alive.
    EXPECT_TRUE(fuoriUno->value(1));
    EXPECT_TRUE(fuoriQuattro->value(2));
    EXPECT_FALSE(fuoriUno->value(2));
    EXPECT_TRUE(fuoriQuattro->value(3));
}

} // namespace
