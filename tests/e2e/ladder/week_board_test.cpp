// A player wins a quick game against a robot (his seat played by the
// headless seat driver on a rigged deck) and then opens the leaderboard
// in-process against the same stand-in: the week board shows his new
// points and place.
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/formGetLadderMob.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Viewer/GrigliaDati.h"
#include "e2e/core/game_fixture.h"
#include "support/Tap.h"

using namespace partita;

namespace {

// The player's own row of the week board, as the screen shows it.
LadderDati::Riga rigaSettimana(const Standin& standin, int io) {
    ScopedManualClock orologio;
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    Stage stage(720, 1280);
    auto* strato = new Strato();
    stage.scene()->addItem(strato);
    PubSettings::serveraddress = standin.baseAddress();
    PubSettings::pid = QString::number(io);
    formGetLadderMob ladder(strato, QString());
    EXPECT_TRUE(Tap::spinUntil([&] { return ladder.eventGridCallComplete; }));
    Tap::on(stage, ladder.tabWeek());
    EXPECT_TRUE(Tap::spinUntil([&] { return ladder.eventGridCallComplete; }));
    for (const LadderDati::Riga& r : ladder.griglia()->righe())
        if (r.value(LadderDati::IDUSER) == PubSettings::pid)
            return r;
    return {};
}

TEST(WeekBoard, AWinAgainstARobotMovesThePlayerUp) {
    Standin::Options options;
    options.robots = true;
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    qputenv("MARVINO_SERVER_ADDRESS", standin.baseAddress().toUtf8());
    standin.control("robots", {{"delay", "300"}});
    const int io = standin.createAccount("solo@marvino.test", "segreta",
                                         {{"first", "Solo"}, {"last", "Giocatore"}});
    for (const auto& [nome, punti] : {std::pair{"Primo", "2"}, std::pair{"Secondo", "1"}}) {
        const int id =
            standin.createAccount(QString(nome) + "@marvino.test", "segreta", {{"first", nome}});
        standin.control("ladder_points", {{"player", QString::number(id)}, {"points", punti}});
    }
    const LadderDati::Riga prima = rigaSettimana(standin, io);
    EXPECT_EQ(prima.value(LadderDati::Punteggio), "0");
    EXPECT_EQ(prima.value(LadderDati::Posizione), "3");

    // The seat closes the first hand at its first turn: the game is won.
    Posto seat(standin, tavoloControRobot(standin, io), 1, 2);
    ASSERT_TRUE(seat.attendi(60000)) << seat.stderrText().right(2000).toStdString();
    ASSERT_TRUE(seat.fine().value("sonovincitore").toBool());

    // A win at 51 is worth 3: from third to first.
    const LadderDati::Riga dopo = rigaSettimana(standin, io);
    EXPECT_EQ(dopo.value(LadderDati::Punteggio), "3");
    EXPECT_EQ(dopo.value(LadderDati::Posizione), "1");
    standin.expectNoViolations();
}

} // namespace
