// The game controls and the robots of a real marvino-standin process.

#include "support/Standin.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Waits for what the stand-in's own thread does; the robots run on its
// real clock.
template <typename F> bool eventually(F done, int timeoutMs = 10000) {
    // The condition is tried about every 20 ms and is false only after the whole time has passed,
    // so a passing test waits little longer than it must.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        if (done())
            return true;
        QThread::msleep(20);
    }
    return false;
}

TEST(GameStandin, ARobotTakesTheEmptySeatAndKeepsAlive) {
    Standin::Options options;
    options.robots = true;
    // With a wait of 0 the robot may sit down at once, but it does so in the other process, so the
    // test still has to poll.
    options.extraArguments << "--robot-wait-ms"
                           << "0";
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    const int anna = standin.createAccount("anna@example.org", "segreta");
    // The 0 in the player list leaves seat 2 empty.
    const QJsonObject created = standin.createGame(2, 51, {anna, 0});
    const int id = created.value("id").toInt();
    EXPECT_EQ(created.value("token").toString().size(), 24);
    // The checks below read the seat and hand that exist only once the game is playing, so a
    // timeout ends the test here.
    ASSERT_TRUE(
        eventually([&] { return standin.game(id).value("status").toString() == "playing"; }));
    const QJsonObject game = standin.game(id);
    EXPECT_TRUE(game.value("seat").toArray().at(1).toObject().value("robot").toBool());
    EXPECT_EQ(game.value("currentHand").toInt(), 1);
    // The test itself posts no keep-alive, so one in the log must come from the robot.
    EXPECT_TRUE(eventually([&] { return !standin.requests("KEEPALIVE").isEmpty(); }));

    // Anna leaves after the deal: the robot claims the game.
    standin.flagSeat(id, 1);
    EXPECT_TRUE(
        eventually([&] { return standin.game(id).value("reason").toString() == "forfeit"; }));
    EXPECT_EQ(standin.game(id).value("winnerSeat").toInt(), 2);
}

TEST(GameStandin, HandsRiggedAheadThroughTheControls) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    const int anna = standin.createAccount("anna@example.org", "segreta");
    const int bruno = standin.createAccount("bruno@example.org", "segreta");
    // Four suits, two packs and thirteen numbers make 104 cards, and the four j cards below bring
    // the deck to 108.
    QString deck;
    for (const char* suit : {"p", "q", "c", "f"})
        for (int pack = 1; pack <= 2; ++pack)
            for (int n = 1; n <= 13; ++n)
                deck +=
                    QStringLiteral("%1%2%3").arg(suit).arg(n, 2, 10, QLatin1Char('0')).arg(pack);
    deck += "j151j161j152j162";
    const int id = standin.createGame(2, 101, {anna, bruno}, {{"deck", deck}, {"dealer", "2"}})
                       .value("id")
                       .toInt();
    // Hand 2 is not dealt yet, so its deck is kept under "riggedHands", while hand 1 keeps the
    // deck and dealer given at creation.
    standin.rigHand(id, 2, deck, 1);
    const QJsonObject first = standin.game(id).value("hands").toArray().at(0).toObject();
    EXPECT_EQ(first.value("deck").toString(), deck);
    EXPECT_EQ(first.value("dealer").toInt(), 2);
    EXPECT_EQ(standin.game(id).value("riggedHands").toArray().at(0).toInt(), 2);
    standin.markDisconnected(id, 1);
    standin.setKeepAliveAgo(id, 2, 61000);
    const QJsonArray seats = standin.game(id).value("seat").toArray();
    EXPECT_TRUE(seats.at(0).toObject().value("lostByDisconnection").toBool());
    const qint64 ago = standin.state().value("nowMs").toInteger() -
                       seats.at(1).toObject().value("lastKeepAliveMs").toInteger();
    EXPECT_NEAR(double(ago), 61000.0, 1000.0);
}

} // namespace
