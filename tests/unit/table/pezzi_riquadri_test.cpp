/*
 * Checks the boxes that open over the table: the game info, the wait for opponents, the countdown
 * after an opponent has left and the rule messages. Each test builds a Palco first, because the
 * boxes take their sizes from the stage and card sizes held in MobSettings, which are shared
 * static values. Taps go through the stage, so stacking and visibility count, while a direct
 * click() reaches a button that is hidden or disabled. Tests with timers install a manual clock
 * before anything else, so time moves only when they advance it and the clock outlives the box.
 */
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FormWaitUsers.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"
#include "Platform/Clock.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Viewer/sprMostraInfoGameMob.h"
#include "Viewer/sprMostraMessaggioErrore.h"
#include "pezzi_fixture.h"
#include "support/Tap.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

TEST(TavoloInfoPartita, BoxSizeAndGameLine) {
    // The expected widths fit two thirds of the stage with a floor of 350: 800 gives 533, while
    // 360 would give 240 and is raised. The heights fit twice the card height plus 110, cut to a
    // whole number: 104.9 gives 319.8, so 319.
    const struct {
        int w, h;
        double carta;
        int boxW, boxH;
    } casi[] = {
        {360, 640, 90, 350, 290}, {800, 480, 104.9, 533, 319}, {720, 1280, 172.5, 480, 455}};
    for (const auto& c : casi) {
        Palco palco(c.w, c.h);
        // Set before the box is built, since its height is checked straight after construction.
        // The last row's 172.5 stays in force for the second half of the test.
        MobSettings::realCartaH = c.carta;
        sprMostraInfoGameMob info;
        EXPECT_EQ(sprMostraInfoGameMob::getMyW(), c.boxW);
        EXPECT_EQ(info._box->style().width, c.boxW);
        EXPECT_EQ(info._box->style().height, c.boxH);
        // The operands are ints, so the half is dropped before the cast: (800 - 533) / 2 is 133.
        EXPECT_EQ(info._box->pos(), QPointF(int((c.w - c.boxW) / 2), int((c.h - c.boxH) / 2)));
        // This is not the height of the box: on the 640 high stage it is 560, while the box is 290
        // high.
        EXPECT_EQ(sprMostraInfoGameMob::getMyH(), c.h - 80);
        EXPECT_FALSE(info.isVisible());
    }
    Palco palco(720, 1280);
    sprMostraInfoGameMob info;
    palco.stage.scene()->addItem(&info);
    info.mostra(1, 1, 2, QStringLiteral("Partita Veloce"));
    EXPECT_EQ(info.titolo()->text(), QStringLiteral("Info Partita"));
    EXPECT_EQ(info._lblPunteggioPartita->text(), QStringLiteral("Vittoria: Partita Veloce"));
    EXPECT_DOUBLE_EQ(info._box->style().alpha, 1.0);
    EXPECT_TRUE(info.isVisible());
    info.mostra(1, 1, 2, QStringLiteral("51. Round 3"));
    EXPECT_EQ(info._lblPunteggioPartita->text(), QStringLiteral("Vittoria: 51. Round 3"));

    // A tap on the box or the backdrop closes it.
    Tap::on(palco.stage, info._box);
    EXPECT_FALSE(info.isVisible());
    info.mostra(1, 1, 2, QStringLiteral("101. Round 1"));
    // The box is 480 wide on a stage of 720, so its left edge is at 120 and this point falls on
    // the backdrop.
    Tap::at(palco.stage, QPointF(3, 3));
    EXPECT_FALSE(info.isVisible());
    palco.stage.scene()->removeItem(&info);
}

TEST(TavoloAttesa, DotsCycleFiveTextsASecond) {
    ScopedManualClock tempo;
    Palco palco(720, 1280);
    auto* box = new FormWaitUsers;
    palco.stage.scene()->addItem(box);
    EXPECT_FALSE(box->isVisible());
    box->show(true, [] {});
    EXPECT_TRUE(box->box()->visible());
    const QString base = QStringLiteral("In attesa di avversari");
    const QStringList attesi = {QStringLiteral(".") + base + QStringLiteral("."),
                                QStringLiteral("..") + base + QStringLiteral(".."),
                                QStringLiteral("...") + base + QStringLiteral("..."),
                                QStringLiteral("....") + base + QStringLiteral("...."),
                                base,
                                QStringLiteral(".") + base + QStringLiteral(".")};
    for (const QString& a : attesi) {
        // One step is 200 ms, so the five texts take a second. The fifth has no dots, and the
        // sixth step starts over with one on each side.
        tempo.clock.advance(200);
        EXPECT_EQ(box->box()->message(), a);
    }
    box->hide();
    EXPECT_FALSE(box->timerPuntini()->running()) << "the dots stop before the box goes";
    EXPECT_FALSE(box->isVisible());
    box->show(true, [] {});
    // The box was hidden with one dot showing; a new show starts the count again.
    EXPECT_EQ(box->numDots(), 0);
    // Deleted while shown, without hide(). The destructor has to withdraw the timer, or the next
    // advance would tick on a freed box.
    delete box;
    tempo.clock.advance(1000); // nothing left to tick
    EXPECT_EQ(tempo.clock.pendingCount(), 0);
}

TEST(TavoloAttesa, LeaveHidesTheBoxBeforeCallingBack) {
    ScopedManualClock tempo;
    Palco palco(720, 1280);
    FormWaitUsers box;
    palco.stage.scene()->addItem(&box);
    int chiamate = 0;
    bool nascostoPrima = false;
    box.show(true, [&] {
        ++chiamate;
        // Recorded inside the callback, because a check after the tap could not tell whether
        // hiding came before or after the call.
        nascostoPrima = !box.isVisible() && !box.timerPuntini()->running();
    });
    Tap::on(palco.stage, box.box()->btnConferma);
    EXPECT_EQ(chiamate, 1);
    EXPECT_TRUE(nascostoPrima);
    EXPECT_EQ(box.box()->btnConferma->label(), QStringLiteral("Lascia Partita"));
    // Hidden: its button no longer calls back.
    box.box()->btnConferma->click();
    EXPECT_EQ(chiamate, 1);

    // Laid out again after a rotation, the new button still works.
    box.show(true, [&] { ++chiamate; });
    palco.ruota(1280, 720);
    // The relayout replaces the button but must keep the callback given to show(). The button is
    // therefore read again from the box below, not held in a pointer across this call.
    box.riposiziona();
    Tap::on(palco.stage, box.box()->btnConferma);
    EXPECT_EQ(chiamate, 2);
    palco.stage.scene()->removeItem(&box);
}

TEST(TavoloTavolino, CountdownOpensTheClaimAfterThirtyTicks) {
    ScopedManualClock tempo;
    Palco palco(720, 1280);
    int claims = 0;
    auto* p = new sprVittoriaTavolinoMob(1, [&] { ++claims; });
    palco.stage.scene()->addItem(p);
    EXPECT_EQ(p->myw, 700);
    EXPECT_EQ(p->myh, 711);
    EXPECT_EQ(p->buttonvinci->getwidth(), 350);
    EXPECT_EQ(p->buttonvinci->getheight(), 116);
    EXPECT_FALSE(p->buttonvinci->enabled());
    EXPECT_EQ(
        p->testi()[0]->text(),
        QStringLiteral("Il tuo avversario ha abbandonato la partita. Puoi aspettare che rientri."));
    EXPECT_EQ(p->lblCountdown()->text(),
              QStringLiteral("Secondi rimanenti al termine del countdown: 30"));
    // Runs 29 ticks, which leaves 1 second on the label. The click after each tick hits the
    // disabled button and must not claim.
    for (int t = 1; t < 30; ++t) {
        tempo.clock.advance(1000);
        p->buttonvinci->click();
    }
    EXPECT_EQ(claims, 0) << "no claim during the countdown";
    EXPECT_EQ(p->lblCountdown()->text(),
              QStringLiteral("Secondi rimanenti al termine del countdown: 1"));
    // The thirtieth tick enables the button and stops the countdown together.
    tempo.clock.advance(1000);
    EXPECT_TRUE(p->buttonvinci->enabled());
    EXPECT_FALSE(p->countdown()->running());
    EXPECT_EQ(p->lblCountdown()->text(),
              QStringLiteral("Secondi rimanenti al termine del countdown: 0"));
    Tap::on(palco.stage, p->buttonvinci);
    EXPECT_EQ(claims, 1);
    // The table disables the button at the first tap: later taps claim nothing.
    p->buttonvinci->setEnabled(false);
    Tap::on(palco.stage, p->buttonvinci);
    EXPECT_EQ(claims, 1);
    delete p;
}

TEST(TavoloTavolino, CountdownStopsWhenThePanelIsRemoved) {
    ScopedManualClock tempo;
    Palco palco(720, 1280);
    int claims = 0;
    auto* p = new sprVittoriaTavolinoMob(1, [&] { ++claims; });
    palco.stage.scene()->addItem(p);
    tempo.clock.advance(5000);
    // removeItem hands ownership back to the caller, so the panel is still valid for the checks
    // below and the test deletes it itself.
    palco.stage.scene()->removeItem(p);
    EXPECT_FALSE(p->countdown()->running());
    tempo.clock.advance(60000);
    // Five ticks ran before the removal, 30 - 5 = 25. The further minute, twice the whole
    // countdown, must not change that.
    EXPECT_EQ(p->secrimasti(), 25);
    delete p;
    EXPECT_EQ(tempo.clock.pendingCount(), 0);
    EXPECT_EQ(claims, 0);
}

TEST(TavoloTavolino, TapsBesideTheButtonGoThroughThePanel) {
    ScopedManualClock tempo;
    Palco palco(720, 1280);
    // A table control under the panel's texts, and one under its button.
    AreaTap sotto(100, 60);
    AreaTap bottone(100, 60);
    int toccati = 0;
    QObject::connect(&sotto, &AreaTap::clicked, [&] { ++toccati; });
    QObject::connect(&bottone, &AreaTap::clicked, [&] { ++toccati; });
    palco.stage.scene()->addItem(&sotto);
    palco.stage.scene()->addItem(&bottone);
    auto* p = new sprVittoriaTavolinoMob(1, [] {});
    // Puts the panel above both controls, which keep the default 0, so a tap meets the panel
    // first.
    p->setZValue(1);
    palco.stage.scene()->addItem(p);
    p->setPos(10, 200);
    // The offset is half of the 100 x 60 area, which centres it under the text. The panel must
    // have its final position by now, as these are scene coordinates.
    sotto.setPos(p->testi().at(1)->sceneBoundingRect().center() - QPointF(50, 30));
    bottone.setPos(p->buttonvinci->sceneBoundingRect().center() - QPointF(50, 30));
    Tap::on(palco.stage, &sotto);
    EXPECT_EQ(toccati, 1);
    // The faded button holds its own taps.
    Tap::on(palco.stage, &bottone);
    // The count stays at 1: no time has passed, so the button is still disabled, yet it must not
    // let the tap fall through to the control below.
    EXPECT_EQ(toccati, 1);
    delete p;
    palco.stage.scene()->removeItem(&sotto);
    palco.stage.scene()->removeItem(&bottone);
}

TEST(TavoloRegole, EachMessageExactly) {
    Palco palco(1280, 720);
    sprMostraMessaggioErrore box;
    // Three quarters of the stage width and a quarter of its height: 1280 gives 960 and 720 gives
    // 180.
    EXPECT_DOUBLE_EQ(sprMostraMessaggioErrore::getMyW(), 960);
    EXPECT_DOUBLE_EQ(sprMostraMessaggioErrore::getMyH(), 180);
    EXPECT_TRUE(box.testo().isEmpty());
    using Op = void (sprMostraMessaggioErrore::*)();
    const struct {
        Op op;
        const char* testo;
    } casi[] = {
        {&sprMostraMessaggioErrore::mostraJollyPresoNonGiocato,
         "Devi rigiocare anche il jolly appena ripreso"},
        {&sprMostraMessaggioErrore::mostraErroreScartaCarta,
         "Seleziona una sola carta da scartare"},
        {&sprMostraMessaggioErrore::cartaAppenaPescataMonte,
         "Non puoi scartare la carta appena pescata dal Monte"},
        {&sprMostraMessaggioErrore::cartaBuonaPerAttacco,
         "Non puoi scartare, poichè si può attaccare"},
        {&sprMostraMessaggioErrore::nonHaiFatto40,
         "Devi prima aprire con 40, o annullare la Mossa"},
        {&sprMostraMessaggioErrore::selezionaAlmenotreCarte, "Seleziona almeno 3 carte"},
        {&sprMostraMessaggioErrore::almenoUnaCartaDaScartare,
         "Devi rimanere con almeno una carta da scartare"},
        {&sprMostraMessaggioErrore::mostraGiocataNonPossibileScartoCausaMonteScarti,
         "Non potrai scartare l'unica carta presa dal monte degli scarti"},
        {&sprMostraMessaggioErrore::mostraGiocataNonPossibileScartoPinellaJolly,
         "Non potrai chiudere scartando il jolly"},
        {&sprMostraMessaggioErrore::giocataNonAmmessaDueJolly,
         "Non sono ammessi 2 Jolly nella stessa combinazione"},
        {&sprMostraMessaggioErrore::giocataNonAmmessa, "Attenzione giocata non ammessa"},
        {&sprMostraMessaggioErrore::cartaMonteNonUtile,
         "Per realizzare 40 devi calare anche la carta pescata dal monte scarti"},
    };
    // One box serves all the rows, so each message must replace the one before it completely.
    for (const auto& c : casi) {
        (box.*c.op)();
        EXPECT_EQ(box.testo(), QString::fromUtf8(c.testo));
    }
    // Made in landscape, it keeps its size across a rotation.
    palco.ruota(720, 1280);
    EXPECT_DOUBLE_EQ(box.larghezza(), 960);
    // The static width follows the current stage, 720 x 3/4 = 540, so it no longer matches the box
    // built before the rotation.
    EXPECT_DOUBLE_EQ(sprMostraMessaggioErrore::getMyW(), 540);
}

} // namespace
