// End to end by taps against the stand-in, one app per process: a guest
// creates a 1v1 with a glove and a signed-in player joins it; a four-seat
// table fills with four players. Each app is this test binary run again as a
// driver (the disabled test below), which signs in, taps through the menu
// and the options screen, and reports the table it reached.
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/mainsitoMob.h"
#include "Platform/FormCodec.h"
#include "Platform/Records.h"
#include "Platform/ServerChannel.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "support/AppDriver.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItem>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace AppDriver;

namespace {

// The process sits behind a pointer because a QProcess can be neither copied nor moved, while
// avvia() returns an App by value. Destroying the App kills a child that is still running, so a
// test that stops early leaves none behind.
struct App {
    std::unique_ptr<QProcess> processo = std::make_unique<QProcess>();
    QString via;
};

// Runs this same binary as a child and passes its orders through environment variables. An empty
// email makes the child play as a guest. The via file is only named here; the child waits after
// signing in until via() creates it.
App avvia(const Standin& standin, const QTemporaryDir& dir, const QString& nome,
          const QString& email, int tipo, int punteggio, bool guanto) {
    App app;
    app.via = dir.filePath(nome + ".via");
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("MARVINO_SERVER_ADDRESS", standin.baseAddress());
    e.insert("MARVINO_MENU_DRIVER", "1");
    e.insert("MARVINO_MENU_EMAIL", email);
    e.insert("MARVINO_MENU_PASSWORD", "segreta");
    e.insert("MARVINO_MENU_TIPO", QString::number(tipo));
    e.insert("MARVINO_MENU_PUNTEGGIO", QString::number(punteggio));
    e.insert("MARVINO_MENU_GUANTO", guanto ? "1" : "0");
    e.insert("MARVINO_MENU_VIA", app.via);
    app.processo->setProcessEnvironment(e);
    // The child's error output goes to the parent's, while its standard output stays readable
    // through the QProcess for the lines it reports.
    app.processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The filter alone would not be enough: gtest skips tests with the DISABLED_ prefix unless the
    // second flag is given.
    app.processo->start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=DISABLED_MenuDriver.Gioca", "--gtest_also_run_disabled_tests"});
    EXPECT_TRUE(app.processo->waitForStarted(10000));
    return app;
}

// Creating the file is the signal to go on. The content is an optional glove count; left empty,
// the child keeps the count it has.
void via(const App& app, const QString& contenuto = {}) {
    QFile f(app.via);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto.toUtf8());
}

struct Tavolo {
    int gameid = 0;
    int seat = 0;
};

// Reads the child's TAVOLO report: "12 1 ..." gives gameid 12 and seat 1, and the text after them
// is ignored. Gives nothing if no such line comes or it has fewer than two parts.
std::optional<Tavolo> tavoloDi(App& app) {
    const auto r = aspettaRiga(*app.processo, "TAVOLO");
    if (!r)
        return std::nullopt;
    const QStringList parti = r->split(' ');
    if (parti.size() < 2)
        return std::nullopt;
    return Tavolo{parti[0].toInt(), parti[1].toInt()};
}

int creaConto(Standin& standin, const QString& email, int guanti) {
    const QJsonDocument d = standin.control("account", {{"email", email},
                                                        {"password", "segreta"},
                                                        {"first", email.section('@', 0, 0)},
                                                        {"last", "Prova"},
                                                        {"gloves", QString::number(guanti)}});
    return d.object().value("id").toInt();
}

} // namespace

// The app side: run only as a child of the tests below.
TEST(DISABLED_MenuDriver, Gioca) {
    // Keeps the driver from running when someone enables the disabled tests by hand, without a
    // parent to steer it.
    if (env("MARVINO_MENU_DRIVER") != "1")
        GTEST_SKIP();
    Avvio avvio;
    Stage& stage = avvio.stage;
    ASSERT_TRUE(accedi(env("MARVINO_MENU_EMAIL"), env("MARVINO_MENU_PASSWORD"), stage.scene()));
    // The id is known only after signing in, and the parent needs it to address this player on the
    // server.
    riga("GIOCATORE " + PubSettings::pid);

    // The parent may give the player gloves on the server before he plays;
    // the file then holds the count the server now has for him.
    const QString via = env("MARVINO_MENU_VIA");
    ASSERT_TRUE(Tap::spinUntil([&] { return QFile::exists(via); }, 60000));
    QFile f(via);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString guanti = QString::fromUtf8(f.readAll()).trimmed();
    if (!guanti.isEmpty())
        PubSettings::numgloves = guanti.toInt();

    AdMan adMan;
    MobMain menu(QString(), stage.scene(), &adMan, nullptr);
    // A tap needs a button that has been laid out, so this waits for a real width first.
    ASSERT_TRUE(Tap::spinUntil([&] { return menu.buttonQuickGame()->getwidth() > 100; }, 5000));

    const int tipo = env("MARVINO_MENU_TIPO").toInt();
    tocca(stage, tipo == 1 ? menu.buttonQuickGame() : menu.buttonQuickGame2v2());
    FormGameOptions* o = menu.formGameOption();
    ASSERT_NE(o, nullptr);
    // Only the one-on-one game takes a score from the parent; for the four-seat table
    // MARVINO_MENU_PUNTEGGIO has no effect. Any value other than 51 or 101 picks bottoneVeloce.
    if (tipo == 1) {
        const int p = env("MARVINO_MENU_PUNTEGGIO").toInt();
        tocca(stage, p == 51 ? o->bottone51() : p == 101 ? o->bottone101() : o->bottoneVeloce());
    }
    const bool guanto = env("MARVINO_MENU_GUANTO") == "1";
    // The button toggles, so it is tapped only when the form's current state differs from the one
    // wanted.
    if (o->guantoAttivo() != guanto)
        tocca(stage, o->bottoneGuanto());
    ASSERT_EQ(o->guantoAttivo(), guanto);
    tocca(stage, o->bottoneGioca());

    ASSERT_TRUE(Tap::spinUntil([&] { return menu.mymainsitoMob->primaPartita != nullptr; }, 20000));
    MarvinoMob* t = menu.mymainsitoMob->primaPartita;
    // tavoloDi() in the parent relies on this order: game id, then seat, then free text.
    riga(QString("TAVOLO %1 %2 %3").arg(t->gameid()).arg(t->gamepos()).arg(t->testo()));
}

TEST(MenuE2E, AGuestCreatesAOneOnOneWithAGloveAndAPlayerJoinsIt) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    QTemporaryDir dir;
    creaConto(standin, "luigi@example.org", 0);

    App ospite = avvia(standin, dir, "ospite", QString(), 1, 51, true);
    const auto idOspite = aspettaRiga(*ospite.processo, "GIOCATORE");
    ASSERT_TRUE(idOspite);
    // The order matters: the gloves go onto the server first, and only then does the file let the
    // guest play. The other way round he could reach the table without any.
    standin.control("player", {{"id", *idOspite}, {"gloves", "2"}});
    via(ospite, "2");
    const auto primo = tavoloDi(ospite);
    ASSERT_TRUE(primo);

    // Started only once the guest has reported his table, so that there is an open one to join
    // instead of both apps creating their own.
    App giocatore = avvia(standin, dir, "luigi", "luigi@example.org", 1, 51, false);
    ASSERT_TRUE(aspettaRiga(*giocatore.processo, "GIOCATORE"));
    via(giocatore);
    const auto secondo = tavoloDi(giocatore);
    ASSERT_TRUE(secondo);

    EXPECT_EQ(primo->gameid, secondo->gameid);
    EXPECT_EQ(primo->seat, 1);
    EXPECT_EQ(secondo->seat, 2);
    for (App* a : {&ospite, &giocatore})
        EXPECT_TRUE(a->processo->waitForFinished(20000));
    // The child's exit code is gtest's result, so 0 means that every assertion in the driver held.
    EXPECT_EQ(ospite.processo->exitCode(), 0);
    EXPECT_EQ(giocatore.processo->exitCode(), 0);

    // The guest's glove was spent on the server and staked on the table.
    const auto spese = standin.requests("sottraiGuanto");
    ASSERT_EQ(spese.size(), 1);
    EXPECT_EQ(spese[0].vars.value("PLAYERID"), *idOspite);
    // A single creation shows that the second player joined the guest's table, although two
    // entra1v1 requests were made.
    const auto crea = standin.requests("CREATEGAME_1");
    ASSERT_EQ(crea.size(), 1);
    EXPECT_EQ(crea[0].vars.value("punticl"), "4");
    EXPECT_EQ(crea[0].vars.value("ws"), "51");
    EXPECT_EQ(standin.requests("entra1v1").size(), 2);
}

TEST(MenuE2E, AFourSeatTableFillsWithFourProcesses) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    QTemporaryDir dir;
    QList<std::optional<Tavolo>> tavoli;
    for (int i = 0; i < 4; ++i) {
        const QString email = QString("p%1@example.org").arg(i + 1);
        creaConto(standin, email, 0);
        // Type 2 selects the four-seat game; the score of 1 is a filler that the driver does not
        // read for this type.
        App app = avvia(standin, dir, QString("p%1").arg(i + 1), email, 2, 1, false);
        ASSERT_TRUE(aspettaRiga(*app.processo, "GIOCATORE"));
        via(app);
        tavoli << tavoloDi(app);
        // Stops the test here if there is no table, because the loop below dereferences every
        // entry.
        ASSERT_TRUE(tavoli.last()) << "player " << i + 1;
        // Each app ends before the next one starts, so the server has to keep a seat taken after
        // its player's process is gone.
        EXPECT_TRUE(app.processo->waitForFinished(20000));
        EXPECT_EQ(app.processo->exitCode(), 0);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tavoli[i]->gameid, tavoli[0]->gameid);
        // Seats follow the order of arrival: i = 0 is p1 in seat 1, and i = 3 is p4 in seat 4.
        EXPECT_EQ(tavoli[i]->seat, i + 1);
    }
    const auto crea = standin.requests("CREATEGAME_1");
    ASSERT_EQ(crea.size(), 1);
    EXPECT_EQ(crea[0].vars.value("numplayer"), "4");
    // No score button was tapped, so 101 is what the options form sends by itself for this type.
    EXPECT_EQ(crea[0].vars.value("ws"), "101");
}
