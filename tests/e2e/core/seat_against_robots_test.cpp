// A headless seat (the app's session, deck and validator) against the
// stand-in's robots, whole games on shuffled decks: the seat plays the whole
// range (pile draws, its opening, additions, jokers) and every side counts
// the same totals; the stand-in referees every move.
#include "e2e/core/game_fixture.h"

#include <QJsonArray>

using namespace partita;

namespace {

struct Case {
    int seats;
    int seed;
    int target; // 1: a one-hand quick game; four seats always play to 101
};

class SeatAgainstRobots : public ::testing::TestWithParam<Case> {};

TEST_P(SeatAgainstRobots, PlaysAWholeGameAndEverySideAgrees) {
    const Case c = GetParam();
    Standin::Options options;
    options.robots = true;
    options.extraArguments = {"--robot-move-ms", "0", "--seed", QString::number(c.seed)};
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    standin.control("robots", {{"delay", "0"}});
    const int io = standin.createAccount("solo@marvino.test", "segreta",
                                         {{"first", "Solo"}, {"last", "Giocatore"}});
    const QJsonObject o = standin
                              .control("game_new", {{"seats", QString::number(c.seats)},
                                                    {"target", QString::number(c.target)},
                                                    {"players", QString::number(io)}})
                              .object();
    Tavolo t{o.value("id").toInt(), o.value("dbUrl").toString(), o.value("token").toString(), {io}};

    Posto seat(standin, t, 1, c.seats, {"--tick", "30"});
    ASSERT_TRUE(seat.attendi(110000)) << seat.stderrText().right(2000).toStdString();
    // At four seats the seat may be out before the game ends.
    const QString esito = seat.fine().value("esito").toString();
    EXPECT_TRUE(esito == "punti" || (c.seats == 4 && esito == "fuori")) << esito.toStdString();
    standin.expectNoViolations();

    // Every hand the seat played closed, and each hand's totals are the
    // next deal's.
    const QJsonObject stato = statoTavolo(standin, t.id);
    const QJsonArray hands = stato.value("hands").toArray();
    ASSERT_GE(seat.mani().size(), 1);
    ASSERT_LE(seat.mani().size(), hands.size());
    int melds = 0, mine = 0;
    for (int h = 0; h < seat.mani().size(); ++h) {
        EXPECT_GE(seat.mani()[h].value("chiusoDa").toInt(), 1);
        if (h + 1 < hands.size())
            EXPECT_EQ(interi(seat.mani()[h].value("totali")),
                      interi(hands[h + 1].toObject().value("startTotals")))
                << "hand " << h + 1;
        for (const QJsonValue& m : hands[h].toObject().value("moves").toArray()) {
            const int type = m.toObject().value("moveType").toInt();
            if (type >= 2 && type <= 98) {
                ++melds;
                mine += m.toObject().value("seat").toInt() == 1 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(mine, 0);
    EXPECT_GT(melds, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeatAgainstRobots,
                         ::testing::Values(Case{2, 1, 1}, Case{2, 2, 1}, Case{2, 3, 51},
                                           Case{4, 2, 101}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::to_string(i.param.seats) + "_seats_seed_" +
                                    std::to_string(i.param.seed);
                         });

} // namespace
