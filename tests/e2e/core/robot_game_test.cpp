// One game of a headless seat against a robot of the stand-in started as
// scripts/run starts it (--robots).
#include "e2e/core/game_fixture.h"

using namespace partita;

namespace {

TEST(RobotGame, DriverAgainstARobotPlaysToTheEnd) {
    Standin::Options options;
    options.robots = true;
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    standin.control("robots", {{"delay", "300"}});

    const int io = standin.createAccount("solo@marvino.test", "segreta",
                                         {{"first", "Solo"}, {"last", "Giocatore"}});
    const Tavolo t = tavoloControRobot(standin, io);

    Posto seat(standin, t, 1, 2);
    ASSERT_TRUE(seat.attendi(60000)) << seat.stderrText().right(2000).toStdString();
    ASSERT_EQ(seat.mani().size(), 1);
    EXPECT_EQ(seat.mani()[0].value("chiusoDa").toInt(), 1);
    EXPECT_EQ(interi(seat.mani()[0].value("totali")), (QList<int>{0, 100}));
    EXPECT_EQ(seat.fine().value("esito"), "punti");
    EXPECT_TRUE(seat.fine().value("sonovincitore").toBool());

    const QJsonObject stato = statoTavolo(standin, t.id);
    EXPECT_TRUE(stato.value("seat").toArray()[1].toObject().value("robot").toBool());
    EXPECT_EQ(stato.value("status").toString(), "over");
    // The robot's own turn is in the hand: its draw and its discard first.
    const QJsonArray mosse = stato.value("hands").toArray()[0].toObject().value("moves").toArray();
    ASSERT_GE(mosse.size(), 3);
    EXPECT_EQ(mosse[0].toObject().value("seat").toInt(), 2);
    EXPECT_EQ(mosse[0].toObject().value("moveType").toInt(), 1);
    EXPECT_EQ(mosse[1].toObject().value("moveType").toInt(), 99);
    EXPECT_EQ(standin.requests("GAMEOVER").size(), 1);
    standin.expectNoViolations();
}

} // namespace
