// The championship end to end, one app per process: two signed-in players
// enter the championship from the main menu and ask for a game; the
// stand-in pairs them at one two-seat championship table. Each app then
// plays its seat to the end by taps on its own table, which ends the game
// with "GAMEOVERCAMP"; both apps leave by the end panel's button and see the
// game counted on the detail and in the partial classification. When
// the week is over on the stand-in's clock the final classification shows
// it, and the next week the history does.
//
// Each app is this test binary run again as a driver (the disabled test
// below), stepped by the parent through a file.
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassificaParz.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoDettaglio.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoHistory.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/FormCodec.h"
#include "Platform/Records.h"
#include "Platform/ServerChannel.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "e2e/core/game_fixture.h"
#include "support/AppDriver.h"
#include "support/GuidaTavolo.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>

using namespace partita;
using namespace AppDriver;

namespace {

// The driver waits until the parent has written step n (or a later one).
bool aspettaPasso(const QString& file, int n) {
    return Tap::spinUntil(
        [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).toInt() >= n;
        },
        180000);
}

// The rows of a list screen on one line: "name;points;own|...".
QString righe(const ListaCampionato* l) {
    QStringList out;
    for (QGraphicsObject* r : l->righe()) {
        if (auto* b = qobject_cast<BoxClassifica*>(r))
            out.append(QStringLiteral("%1;%2;%3;%4")
                           .arg(b->giocatore().nome())
                           .arg(b->giocatore().points())
                           .arg(b->giocatore().position())
                           .arg(b->proprio() ? 1 : 0));
        else if (auto* h = qobject_cast<BoxHistory*>(r))
            out.append(QStringLiteral("%1;%2;%3")
                           .arg(h->risultato().startdate())
                           .arg(h->risultato().position())
                           .arg(h->risultato().punti()));
    }
    return out.join('|');
}

// The stand-in's clock at this time of the coming week (1 Monday).
qint64 offsetVerso(int giorno, int ora, int minuto, int settimane = 1) {
    const QDateTime adesso = QDateTime::currentDateTime();
    const QDate lunedi = adesso.date().addDays(7 * settimane - (adesso.date().dayOfWeek() - 1));
    return adesso.msecsTo(QDateTime(lunedi.addDays(giorno - 1), QTime(ora, minuto), Qt::LocalTime));
}

} // namespace

// The app side: run only as a child of the test below.
TEST(DISABLED_ChampDriver, Campionato) {
    if (env("MARVINO_CAMP_DRIVER") != "1")
        GTEST_SKIP();
    Avvio avvio;
    Stage& stage = avvio.stage;
    PictureGiocatore::servizio().clear();
    const QString passi = env("MARVINO_CAMP_PASSI");
    ASSERT_TRUE(accedi(env("MARVINO_CAMP_EMAIL"), "segreta", stage.scene()));

    AdMan adMan;
    MobMain menu(QString(), stage.scene(), &adMan, nullptr);
    ASSERT_TRUE(Tap::spinUntil([&] { return menu.buttonCamp()->getwidth() > 100; }, 5000));

    // Into the championship and to a table.
    tocca(stage, menu.buttonCamp());
    ASSERT_TRUE(Tap::spinUntil([&] { return menu.formCampionato() != nullptr; }));
    FormCampionato* home = menu.formCampionato();
    tocca(stage, home->btnEntra());
    ASSERT_TRUE(
        Tap::spinUntil([&] { return home->dettaglio() && home->dettaglio()->isVisible(); }));
    CampionatoDettaglio* d = home->dettaglio();
    riga("ISCRITTO " + d->lineaPartecipanti()->text());
    tocca(stage, d->btnGiocaSubito());
    ASSERT_TRUE(Tap::spinUntil([&] { return home->partita() != nullptr; }));
    MarvinoMob* t = home->partita();
    riga(QString("TAVOLO %1 %2 %3 %4")
             .arg(t->gameid())
             .arg(t->gamepos())
             .arg(t->dbUrl())
             .arg(MobSettings::tab_selected));

    // The game, played at this app's own table by taps; the app leaves only
    // after the parent has checked the server's record of its end.
    auto guida = std::make_unique<GuidaTavolo>(t, &stage);
    ASSERT_TRUE(Tap::spinUntil([&] { return guida->finita(); }, 240000));
    guida.reset();
    riga(QString("FINE %1").arg(t->sgioco->vincitorepartita));
    ASSERT_TRUE(aspettaPasso(passi, 2));
    // The end panel's button is the way out; the table goes with its exit.
    ASSERT_TRUE(Tap::spinUntil([&] {
        return t->pannelloFine() && t->pannelloFine()->exitb &&
               t->pannelloFine()->exitb->isVisible();
    }));
    tocca(stage, t->pannelloFine()->exitb);
    ASSERT_TRUE(Tap::spinUntil([&] { return home->partita() == nullptr; }));
    EXPECT_EQ(MobSettings::tab_selected, 5);
    // A relayout may already show the game counted on the phone; the
    // refresh brings the server's points.
    const QString punti = env("MARVINO_CAMP_PUNTI");
    Tap::spinUntil([&] {
        return d->lineaPartite()->text().contains(": 1/") && d->lineaPunti()->text() == punti;
    });
    riga("DETTAGLIO " + d->lineaPartite()->text() + " " + d->lineaPunti()->text());
    tocca(stage, d->btnClassifica());
    CampionatoClassificaParz* p = d->classificaParziale();
    ASSERT_TRUE(Tap::spinUntil([&] { return p && !p->righe().isEmpty(); }));
    riga("PARZIALE " + righe(p));
    tocca(stage, p->pulsanteIndietro());

    // The week is over: the main menu opens the final classification.
    ASSERT_TRUE(aspettaPasso(passi, 3));
    tocca(stage, d->pulsanteIndietro());
    tocca(stage, home->pulsanteIndietro());
    tocca(stage, menu.buttonCamp());
    ASSERT_TRUE(Tap::spinUntil([&] { return menu.formClassificaCampionato() != nullptr; }));
    CampionatoClassifica* c = menu.formClassificaCampionato();
    ASSERT_TRUE(Tap::spinUntil([&] { return !c->righe().isEmpty(); }));
    riga("FINALE " + righe(c));
    tocca(stage, c->boxInfo()->btnConferma);
    tocca(stage, c->pulsanteIndietro());

    // The next week: the home again, and the history.
    ASSERT_TRUE(aspettaPasso(passi, 4));
    tocca(stage, menu.buttonCamp());
    ASSERT_TRUE(Tap::spinUntil([&] { return home->isVisible(); }));
    tocca(stage, home->btnPalmares());
    CampionatoHistory* h = home->history();
    ASSERT_TRUE(Tap::spinUntil([&] { return h && !h->righe().isEmpty(); }));
    riga("PALMARES " + righe(h));
}

namespace {

struct App {
    std::unique_ptr<QProcess> processo = std::make_unique<QProcess>();
};

App avvia(const Standin& standin, const QString& email, const QString& passi,
          const QString& punti) {
    App app;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("MARVINO_SERVER_ADDRESS", standin.baseAddress());
    e.insert("MARVINO_CAMP_DRIVER", "1");
    e.insert("MARVINO_CAMP_EMAIL", email);
    e.insert("MARVINO_CAMP_PASSI", passi);
    e.insert("MARVINO_CAMP_PUNTI", punti);
    app.processo->setProcessEnvironment(e);
    app.processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.processo->start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=DISABLED_ChampDriver.Campionato", "--gtest_also_run_disabled_tests"});
    EXPECT_TRUE(app.processo->waitForStarted(10000));
    return app;
}

void passo(const QString& file, int n) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::number(n));
}

// Hand 1 (dealer 1): seat 1 opens with four melds and closes at once, seat 2
// keeps thirteen cards that meld with nothing (100). Hand 2 (dealer 2): seat
// 2 draws and discards, seat 1 closes again; seat 2 goes over 101 and seat 1
// wins.
const QString kChiude = "c011 c021 c031 c091 f091 p091 q041 q051 q061 q071 p111 p121 p131";
const QString kNiente = "q012 f022 p032 c042 q052 f062 p072 c082 q092 f102 p112 c122 q132";

} // namespace

TEST(ChampE2E, TwoPlayersPlayAChampionshipGameAndSeeItCounted) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    standin.setClockOffset(offsetVerso(2, 18, 20));
    standin.setChampionship("1", {{"id", "77"},
                                  {"hour1", "18"},
                                  {"hour2", "21"},
                                  {"max", "30"},
                                  {"maxplayer", "10"},
                                  {"factor", "2"}});
    standin.control("game_rig",
                    {{"deck", Rig(2).mano(1, kChiude).mano(2, kNiente).pescate("p132").ordine()}});
    standin.control(
        "game_rig",
        {{"deck", Rig(2).mano(1, kChiude).mano(2, kNiente).pescate("p132 f132").ordine()}});
    const int anna = standin.createAccount("anna@marvino.test", "segreta",
                                           {{"first", "Anna"}, {"last", "Bianchi"}});
    const int bruno = standin.createAccount("bruno@marvino.test", "segreta",
                                            {{"first", "Bruno"}, {"last", "Verdi"}});
    QTemporaryDir dir;
    const QString passi = dir.filePath("passi");
    passo(passi, 1);

    // Anna first, so she opens the table and Bruno joins it.
    App a = avvia(standin, "anna@marvino.test", passi, "Punti: 4");
    const auto ta = aspettaRiga(*a.processo, "TAVOLO");
    ASSERT_TRUE(ta.has_value());
    App b = avvia(standin, "bruno@marvino.test", passi, "Punti: 0");
    const auto tb = aspettaRiga(*b.processo, "TAVOLO");
    ASSERT_TRUE(tb.has_value());
    const QStringList pa = ta->split(' ');
    const QStringList pb = tb->split(' ');
    ASSERT_EQ(pa.size(), 4);
    ASSERT_EQ(pb.size(), 4);
    EXPECT_EQ(pa[0], pb[0]);
    EXPECT_EQ(pa[1], "1");
    EXPECT_EQ(pb[1], "2");
    EXPECT_EQ(pa[3], "7"); // the championship table is the screen
    const QJsonObject g = statoTavolo(standin, pa[0].toInt());
    EXPECT_EQ(g.value("championshipId").toInt(), 77);
    EXPECT_EQ(g.value("status").toString(), "playing");

    // The game, played by the two apps at their own tables.
    const auto fa = aspettaRiga(*a.processo, "FINE", 240000);
    const auto fb = aspettaRiga(*b.processo, "FINE", 240000);
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ(*fa, "1");
    EXPECT_EQ(*fb, "1");
    ASSERT_FALSE(standin.requests("GAMEOVERCAMP").isEmpty());
    const auto fine = standin.requests("GAMEOVERCAMP").first().vars;
    EXPECT_EQ(fine.value("CAMPID"), "77");
    EXPECT_EQ(fine.value("PWIN"), QString::number(anna));
    EXPECT_EQ(fine.value("PLOSE"), QString::number(bruno));
    EXPECT_EQ(statoTavolo(standin, pa[0].toInt()).value("status").toString(), "over");

    // Both apps: the table's exit refreshes the detail; the partial
    // classification counts the win (twice the factor) for Anna.
    passo(passi, 2);
    const auto da = aspettaRiga(*a.processo, "DETTAGLIO");
    const auto db = aspettaRiga(*b.processo, "DETTAGLIO");
    ASSERT_TRUE(da && db);
    EXPECT_EQ(*da, "Partite Giocate: 1/30 Punti: 4");
    EXPECT_EQ(*db, "Partite Giocate: 1/30 Punti: 0");
    const auto parzA = aspettaRiga(*a.processo, "PARZIALE");
    const auto parzB = aspettaRiga(*b.processo, "PARZIALE");
    ASSERT_TRUE(parzA && parzB);
    EXPECT_EQ(*parzA, "Anna Bianchi;4;1;1|Bruno Verdi;0;2;0");
    EXPECT_EQ(*parzB, "Anna Bianchi;4;1;0|Bruno Verdi;0;2;1");

    // Friday night: the week is over.
    standin.setClockOffset(offsetVerso(5, 22, 30));
    passo(passi, 3);
    const auto finA = aspettaRiga(*a.processo, "FINALE");
    const auto finB = aspettaRiga(*b.processo, "FINALE");
    ASSERT_TRUE(finA && finB);
    EXPECT_EQ(*finA, "Anna Bianchi;4;1;1|Bruno Verdi;0;2;0");
    EXPECT_EQ(*finB, "Anna Bianchi;4;1;0|Bruno Verdi;0;2;1");

    // The next week's championship; the history of the one before.
    // The week's Monday, as the stand-in dates the championship.
    const QString inizio = QDateTime::currentDateTime()
                               .addMSecs(offsetVerso(1, 12, 0))
                               .date()
                               .toString("yyyy-MM-dd 00:00:00");
    standin.setClockOffset(offsetVerso(2, 10, 0, 2));
    standin.setChampionship("1", {{"id", "78"}, {"hour1", "18"}, {"hour2", "21"}});
    passo(passi, 4);
    const auto stA = aspettaRiga(*a.processo, "PALMARES");
    const auto stB = aspettaRiga(*b.processo, "PALMARES");
    ASSERT_TRUE(stA && stB);
    EXPECT_TRUE(stA->endsWith(";1;4")) << stA->toStdString();
    EXPECT_TRUE(stB->endsWith(";2;0")) << stB->toStdString();
    EXPECT_TRUE(stA->startsWith(inizio)) << stA->toStdString();
    EXPECT_TRUE(a.processo->waitForFinished(30000));
    EXPECT_TRUE(b.processo->waitForFinished(30000));
    EXPECT_EQ(a.processo->exitCode(), 0);
    EXPECT_EQ(b.processo->exitCode(), 0);
    standin.expectNoViolations();
}
