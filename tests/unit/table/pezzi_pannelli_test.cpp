/*
 * Checks the end-of-game panels from the rule up to the screen. The pure ordering functions come
 * first, deciding which player is on top and whether the second row gets a laurel too. The panels
 * for two and four seats are then compared with that order, text by text, and finally laid out on
 * several stages, tapped and rotated. A panel takes its size from the settings, so a Palco of the
 * right size has to be made before it, and after a rotation the panel must be told to lay itself
 * out again.
 */
#include "Media/Bitmap.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Utils/BoxSprite.h"
#include "Viewer/OrdinePartitaTerminata.h"
#include "Viewer/sprpartitaterminata2v2_v2.h"
#include "Viewer/sprpartitaterminata_v2.h"
#include "pezzi_fixture.h"
#include "support/Tap.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace OrdinePartitaTerminata;

// The lower total wins: 12 against 104 puts the own row on top. The result code outweighs the
// totals, so a disconnection at 20 to 64 still puts the opponent first. At 101 each the opponent
// is on top even with vincitore 1, and the second laurel shows that both won.
TEST(TavoloFinePartita, TwoSeatOrder) {
    const struct {
        int mio, avv;
        bool tav;
        int vincitore;
        bool mioSopra, alloro;
        const char* caso;
    } casi[] = {
        {12, 104, false, 1, true, false, "won on points"},
        {103, 40, false, 2, false, false, "lost on points"},
        {101, 101, false, 1, false, true, "equal: opponent on top, two laurels"},
        {0, 101, true, 1, true, false, "forfeit won"},
        {101, 0, true, 2, false, false, "forfeit lost: the winner, not the loser, by the laurel"},
        {20, 64, false, kSconfittaDisconnessione, false, false, "disconnection: opponent on top"},
    };
    for (const auto& c : casi) {
        const DueGiocatori o = dueGiocatori(c.mio, c.avv, c.tav, c.vincitore);
        EXPECT_EQ(o.mioSopra, c.mioSopra) << c.caso;
        EXPECT_EQ(o.secondoAlloro, c.alloro) << c.caso;
    }
}

// Only the first place depends on the result; the other rows keep seat order. With 99, 50, 20, 70
// the lowest is seat 2, so the rows are 2, 0, 1, 3, and the own row comes second although 99 is
// the highest total.
TEST(TavoloFinePartita, FourSeatOrder) {
    using R = std::array<int, 4>;
    const struct {
        // Totals by seat: own first, then avv1, avv2 and avv3.
        R punti;
        bool tav;
        int vincitore;
        // Seat numbers from the top row down, not the rank of each seat.
        R righe;
        // The laurel belongs to the second row, which is why only a tie with avv1 earns it. With
        // 30, 60, 30, 90 the own row ties avv2, but the second row is avv1 with 60, who has not
        // won.
        bool alloro;
        const char* caso;
    } casi[] = {
        {{30, 30, 80, 90},
         false,
         1,
         {0, 1, 2, 3},
         true,
         "own ties avv1 for lowest: laurels on both"},
        {{30, 60, 30, 90},
         false,
         1,
         {0, 1, 2, 3},
         false,
         "own ties avv2: own first, avv1 runner-up"},
        {{99, 50, 20, 70}, false, 5, {2, 0, 1, 3}, false, "avv2 lowest: own second though highest"},
        {{50, 50, 20, 70}, false, 5, {2, 0, 1, 3}, false, "avv2 lowest, own ties avv1 above"},
        {{80, 40, 60, 40}, false, 5, {1, 0, 2, 3}, false, "avv1 and avv3 tie: avv1 first"},
        {{80, 70, 60, 10}, false, 5, {3, 0, 1, 2}, false, "avv3 lowest"},
        {{0, 101, 101, 101}, true, 1, {0, 1, 2, 3}, false, "forfeit: own first, no second laurel"},
        {{10, 50, 40, 70},
         false,
         kSconfittaDisconnessione,
         {2, 0, 1, 3},
         false,
         "disconnection: the best opponent on top"},
    };
    // In the disconnection case the own total of 10 is the lowest, yet it is passed over: the best
    // opponent has 40, so seat 2 leads.
    for (const auto& c : casi) {
        const QuattroGiocatori o = quattroGiocatori(c.punti, c.tav, c.vincitore);
        EXPECT_EQ(o.righe, c.righe) << c.caso;
        EXPECT_EQ(o.secondoAlloro, c.alloro) << c.caso;
    }
}

// The row texts in the order righe gives them, so one comparison covers both the wording and the
// order.
QStringList testi(const sprPartitaTerminataBase& p) {
    QStringList t;
    for (const Quillfen_TextField* f : p.righe())
        t << f->text();
    return t;
}

TEST(TavoloFinePartita, TwoSeatPanelLinesAndButton) {
    Palco palco(720, 1280);
    sprpartitaterminata_v2 p(2, 1, 103, 40, QStringLiteral("Marco"), QStringLiteral("Giulia"),
                             false, false, false, true);
    // The two lines differ in their spacing and in the space before the colon, and both are
    // compared to the letter.
    EXPECT_EQ(testi(p), (QStringList{QStringLiteral("Giulia    Punteggio: 40"),
                                     QStringLiteral("Marco   Punteggio : 103")}));
    EXPECT_FALSE(p.secondaAlloro());
    EXPECT_EQ(p.exitb->label(), QStringLiteral("Torna al menù Campionato"));
    // The width is the stage's 720 less 20. The height of 853 is two thirds of 1280, which is
    // 853.3, cut to a whole number.
    EXPECT_EQ(p.box()->style().width, 700);
    EXPECT_EQ(p.box()->style().height, 853);
    EXPECT_EQ(p.box()->style().colorLine, 0x330099u);

    // A tie at 5 also shows the second laurel on the panel itself. Without the true flag passed to
    // p, the exit leads to the main menu.
    sprpartitaterminata_v2 q(1, 1, 5, 5, QStringLiteral("<i>M</i>"), QStringLiteral("G"));
    EXPECT_TRUE(q.secondaAlloro());
    EXPECT_EQ(q.exitb->label(), QStringLiteral("Torna al menù principale"));
    // A name can contain markup characters: they must appear as typed, not turn the name italic.
    EXPECT_EQ(testi(q).last(), QStringLiteral("<i>M</i>   Punteggio : 5")) << "plain text";
}

TEST(TavoloFinePartita, FourSeatPanelLines) {
    Palco palco(1280, 720);
    // The same totals as in the ordering test, which expects seats 2, 0, 1, 3: here Due, Io, Uno,
    // Tre.
    sprpartitaterminata2v2_v2 p(5, 1, 99, 50, 20, 70, QStringLiteral("Io"), QStringLiteral("Uno"),
                                QStringLiteral("Due"), QStringLiteral("Tre"));
    EXPECT_EQ(testi(p), (QStringList{QStringLiteral("Due       Punteggio: 20"),
                                     QStringLiteral("Io       Punteggio: 99"),
                                     QStringLiteral("Uno       Punteggio: 50"),
                                     QStringLiteral("Tre       Punteggio: 70")}));
    EXPECT_EQ(p.exitb->label(), QStringLiteral("Torna al menù principale"));
    // Lines below the second one never meet the line above.
    const auto r = p.righe();
    // Starting at 2 compares the third row with the second and the fourth with the third; the
    // first pair is left out.
    for (int i = 2; i < 4; ++i)
        EXPECT_GE(r[i]->y(), r[i - 1]->y() + r[i - 1]->textHeight());
}

// The text is 20 narrower than the stage, within the limits: 300 gives 280, raised to 320; 720
// gives 700; 1920 gives 1900, cut to 1000. The box has no such upper limit at 1280, where the
// rotation test expects 1260.
TEST(TavoloFinePartita, TextWidthIsClampedBetween320And1000) {
    const struct {
        int w, h, larghezza;
    } casi[] = {{300, 500, 320}, {720, 1280, 700}, {1920, 1080, 1000}};
    for (const auto& c : casi) {
        Palco palco(c.w, c.h);
        sprpartitaterminata_v2 p(1, 1, 1, 2, QStringLiteral("A"), QStringLiteral("B"));
        EXPECT_EQ(p.larghezzaTesto(), c.larghezza) << c.w;
    }
}

TEST(TavoloFinePartita, BackdropStopsTapsAndTheExitStaysReachableAfterRotation) {
    Palco palco(720, 1280);
    // Something of the table beneath that must not see a tap.
    auto* sotto = new ButtonOption(100, 100, QStringLiteral("x"), 20);
    sotto->setPos(0, 0);
    // The scene owns what is added to it, so neither this button nor the panel is deleted here.
    palco.stage.scene()->addItem(sotto);
    QSignalSpy tapSotto(sotto, &ButtonOption::click);

    auto* p = new sprpartitaterminata_v2(1, 1, 0, 101, QStringLiteral("A"), QStringLiteral("B"),
                                         true, true);
    palco.stage.scene()->addItem(p);
    QSignalSpy esci(p, &sprPartitaTerminataBase::esci);
    // The point is the middle of the button beneath, so only the panel on top can keep the tap
    // from it. The same tap must not count as an exit either.
    Tap::at(palco.stage, QPointF(50, 50));
    EXPECT_EQ(tapSotto.count(), 0);
    EXPECT_EQ(esci.count(), 0);

    palco.ruota(1280, 720);
    // The panel does not move by itself in this test: the stage is resized first, then the layout
    // is asked for. The button's rectangle is read only after that.
    p->riposiziona();
    const QRectF b = p->exitb->mapRectToScene(p->exitb->boundingRect());
    EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(b)) << "exit on the rotated stage";
    EXPECT_EQ(p->box()->style().width, 1260);
    Tap::on(palco.stage, p->exitb);
    EXPECT_EQ(esci.count(), 1);
    EXPECT_EQ(tapSotto.count(), 0);
}

TEST(TavoloFinePartita, PanelsFitEverySize) {
    for (const QSize s : {QSize(720, 1280), QSize(1080, 1920), QSize(480, 800), QSize(1280, 720),
                          QSize(1920, 1080), QSize(800, 480)}) {
        Palco palco(s.width(), s.height());
        // Long names and three totals of 101 make wide rows, and the forfeit flags add their own
        // case to the layout.
        sprpartitaterminata2v2_v2 p(1, 1, 0, 101, 101, 101, QStringLiteral("Alessandra"),
                                    QStringLiteral("Bartolomeo"), QStringLiteral("Costanza"),
                                    QStringLiteral("Donatello"), true, true);
        const QRectF stage(0, 0, s.width(), s.height());
        const QRectF btn = p.exitb->mapRectToScene(p.exitb->boundingRect());
        EXPECT_TRUE(stage.contains(btn)) << s.width() << "x" << s.height();
        // The picture and the texts both have to end above the exit button; on the 480-high stage
        // there is the least room for that.
        const QRectF pic = p.secondaImmagine()->mapRectToScene(p.secondaImmagine()->boundingRect());
        EXPECT_LE(pic.bottom(), btn.top()) << "picture and button apart";
        EXPECT_LE(p.exitb->labelField()->textHeight(), p.exitb->getheight());
        for (const Quillfen_TextField* f : p.righe()) {
            EXPECT_LE(f->textHeight(), f->height());
            EXPECT_LE(f->mapRectToScene(f->boundingRect()).bottom(), btn.top());
        }
    }
}

} // namespace
