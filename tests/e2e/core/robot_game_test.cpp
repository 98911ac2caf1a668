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

    // The robot deals and plays first (a draw and a discard); the seat
    // closes at its first turn and the robot, with 13 cards, is over 51.
    const QString pronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
    const QString nulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";
    standin.control(
        "game_rig",
        {{"deck", Rig(2).mano(1, pronta).mano(2, nulla).pescate("p132 c131").ordine()}});
    standin.control("game_dealer", {{"seat", "2"}});
    const int io = standin.createAccount("solo@marvino.test", "segreta",
                                         {{"first", "Solo"}, {"last", "Giocatore"}});
    const QJsonObject o =
        standin
            .control("game_new",
                     {{"seats", "2"}, {"target", "51"}, {"players", QString::number(io)}})
            .object();
    Tavolo t{o.value("id").toInt(), o.value("dbUrl").toString(), o.value("token").toString(), {io}};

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
