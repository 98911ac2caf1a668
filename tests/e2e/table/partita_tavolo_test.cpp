// Whole games played through the real table: every seat its own process
// (marvino-tavolo-seat) tapping its table's items, every phone's table
// compared with the others' after every move they have both taken in and
// with the stand-in's after every hand.
#include "e2e/table/posti_tavolo.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using namespace partita;
using namespace partita_tavolo;

const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
const QString kNulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";

TEST(PartitaTavolo, TwoSeatsThroughTheTableAgreeAfterEveryMove) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // Three hands, each closed at its first turn by the player who deals:
    // seat 1, then seat 2, then seat 1, who wins at 200 against 100.
    const QString uno = Rig(2).mano(1, kPronta).mano(2, kNulla).pescate("p132").ordine();
    const QString due = Rig(2).mano(1, kNulla).mano(2, kPronta).pescate("p132").ordine();
    const Tavolo t = creaTavolo(standin, 2, 101, {uno, due, uno}, QStringLiteral("tav"));

    const Posti posti = siedi(standin, t, 2);
    for (auto& p : posti)
        ASSERT_TRUE(p->attendi(90000)) << p->err().right(3000).toStdString();
    // Both phones close all three hands.
    confrontaConStandin(posti, statoTavolo(standin, t.id), 6, 6);
    for (auto& p : posti) {
        EXPECT_EQ(p->mani(), 2);
        EXPECT_EQ(p->fine().value("vincitore").toInt(), 1);
    }

    const QJsonObject stato = statoTavolo(standin, t.id);
    EXPECT_EQ(stato.value("status").toString(), "over");
    EXPECT_EQ(stato.value("winnerSeat").toInt(), 1);
    // The totals at the last deal; the stand-in checks the result posted
    // against the cards (no violation below).
    EXPECT_EQ(interi(stato.value("totals")), (QList<int>{100, 100}));
    EXPECT_EQ(stato.value("hands").toArray().size(), 3);
    standin.expectNoViolations();
}

TEST(PartitaTavolo, FourSeatsThroughTheTableAgreeAfterEveryMove) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // Hand 1 dealt by seat 1, who closes: the others at 100. Hand 2 dealt
    // by seat 4, who closes: seats 2 and 3 out at 200. Hand 3 dealt by seat
    // 3, who is out: seat 1 plays first, closes, and seat 4 goes out too.
    const QString uno = Rig(4).mano(1, kPronta).pescate("p132").ordine();
    const QString due = Rig(4).mano(4, kPronta).pescate("p132").ordine();
    const QString tre = Rig(4).mano(1, kPronta).mano(4, kNulla).ordine();
    const Tavolo t = creaTavolo(standin, 4, 101, {uno, due, tre}, QStringLiteral("quattro"));

    const Posti posti = siedi(standin, t, 4);
    for (auto& p : posti)
        ASSERT_TRUE(p->attendi(120000)) << p->err().right(3000).toStdString();
    // All four close hands 1 and 2; seats 2 and 3, out after hand 2, see
    // the end of their game there.
    confrontaConStandin(posti, statoTavolo(standin, t.id), 4 + 4 + 2, 4);
    EXPECT_EQ(posti[0]->fine().value("vincitore").toInt(), 1);

    const QJsonObject stato = statoTavolo(standin, t.id);
    EXPECT_EQ(stato.value("status").toString(), "over");
    EXPECT_EQ(stato.value("winnerSeat").toInt(), 1);
    EXPECT_EQ(stato.value("hands").toArray().size(), 3);
    standin.expectNoViolations();
}

} // namespace
