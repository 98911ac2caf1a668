/*
 * Builds message boxes on a stage and checks their sizes, the places of buttons and picture, their
 * visibility and which taps they let through. Screen keeps the static sizes in MobSettings equal
 * to those of the stage, since a box takes its measures from the screen. Boxes start hidden, so
 * Screen::add shows them after putting them into the scene. After a rotation the tests call
 * riposiziona, which builds new buttons: pointers and connections to the old ones have to be
 * renewed.
 */
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/Stage.h"
#include "Utils/BoxSprite.h"
#include "Utils/Utils.h"
#include "support/Tap.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A stage of the given size with MobSettings following it, as at start-up.
struct Screen {
    Screen(int w, int h) : stage(w, h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
    }
    // The settings change before the stage is resized, so that whatever reacts to the resize
    // already reads the new size.
    void rotate(int w, int h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        stage.resize(w, h);
    }
    // The scene takes ownership, and earlier boxes stay shown beneath later ones.
    LightBox* add(LightBox* box) {
        stage.scene()->addItem(box);
        box->show();
        return box;
    }
    Stage stage;
};

// Only the position comes from the item; the caller gives the nominal size.
QRectF sceneRectOf(const QGraphicsItem* item, double w, double h) {
    return QRectF(item->scenePos(), QSizeF(w, h));
}

// A normal box comes out at two thirds of the screen's width and half its height, a big one at
// four fifths of both, and both are centred: (720 - 480) / 2 = 120. The 721x961 row shows that
// fractions are cut off, not rounded: 480.67 becomes 480, and 120.5 becomes 120.
TEST(WidgetsLightBox, BoxSizeAndPlaceInBothOrientations) {
    struct Case {
        int W, H;
        bool big;
        int boxW, boxH, x, y, b;
    };
    const Case cases[] = {
        {720, 960, false, 480, 480, 120, 240, 210},
        {960, 720, false, 640, 360, 160, 180, 170},
        {720, 960, true, 576, 768, 72, 96, 258},
        {721, 961, false, 480, 480, 120, 240, 210},
    };
    for (const Case& c : cases) {
        Screen s(c.W, c.H);
        LightBox* box =
            s.add(new LightBox(true, false, nullptr, QString(), QStringLiteral("x"), 26, c.big));
        EXPECT_EQ(box->boxTxtW, c.boxW) << c.W << "x" << c.H;
        EXPECT_EQ(box->boxTxtH, c.boxH);
        EXPECT_EQ(box->sprTxt->pos(), QPointF(c.x, c.y));
        ASSERT_NE(box->btnConferma, nullptr);
        EXPECT_EQ(box->btnConferma->getwidth(), c.b) << "button side";
        EXPECT_EQ(box->btnConferma->getheight(), c.b);
        // The backdrop covers the whole screen.
        EXPECT_EQ(box->backdrop()->style().width, c.W);
        EXPECT_EQ(box->backdrop()->style().height, c.H);
    }
}

TEST(WidgetsLightBox, ButtonPlacement) {
    Screen s(720, 960);
    // Read only after Screen has set the stage size, because the font sizes depend on it.
    const int medium = Utils::getFontSizeMedium();
    const int big = Utils::getFontSizeBig();

    // A lone named button is centred, label in the medium size.
    LightBox* ok = s.add(new LightBox(true, false, nullptr, QStringLiteral("Ok"), QString()));
    // The box spans 120 to 600 across, so its centre is 360 and a button of 210 starts at 255. Its
    // lower edge is at 720, and the button ends 15 above that: 720 - 15 - 210 = 495.
    EXPECT_EQ(ok->btnConferma->pos(), QPointF(255, 495));
    EXPECT_EQ(ok->btnConferma->labelField()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(ok->btnConferma->labelField()->size(), medium);
    EXPECT_EQ(ok->btnCancel, nullptr);

    // Si and No: yes ends 15 left of the centre, no starts 17.5 right of it.
    LightBox* sino = s.add(new LightBox(true, true, nullptr, QString(), QString()));
    EXPECT_DOUBLE_EQ(sino->btnConferma->x(), 135);
    EXPECT_DOUBLE_EQ(sino->btnConferma->x() + sino->btnConferma->getwidth(), 345);
    EXPECT_DOUBLE_EQ(sino->btnCancel->x(), 377.5);
    EXPECT_DOUBLE_EQ(sino->btnCancel->y(), 495);
    EXPECT_EQ(sino->btnConferma->labelField()->text(), QStringLiteral("Si"));
    EXPECT_EQ(sino->btnCancel->labelField()->text(), QStringLiteral("No"));
    EXPECT_EQ(sino->btnConferma->labelField()->size(), big);
    EXPECT_EQ(sino->btnCancel->labelField()->size(), big);

    // Only a yes button, unnamed: "Si" left of the centre, large label.
    LightBox* si = s.add(new LightBox(true, false, nullptr, QString(), QString()));
    EXPECT_DOUBLE_EQ(si->btnConferma->x(), 135);
    EXPECT_EQ(si->btnConferma->labelField()->text(), QStringLiteral("Si"));
    EXPECT_EQ(si->btnConferma->labelField()->size(), big);

    // A named yes beside a default no must not be centred over it.
    LightBox* named = s.add(new LightBox(true, true, nullptr, QStringLiteral("Esci"), QString()));
    const QRectF yes = sceneRectOf(named->btnConferma, 210, 210);
    const QRectF no = sceneRectOf(named->btnCancel, 210, 210);
    // Yes covers 135 to 345 and no starts at 377.5. Centred at 255, yes would reach 465 and lie
    // over no, so a name centres the button only when it stands alone.
    EXPECT_FALSE(yes.intersects(no));
    EXPECT_DOUBLE_EQ(named->btnConferma->x(), 135);

    // Only a no button: centred.
    LightBox* onlyNo = s.add(new LightBox(false, true, nullptr, QString(), QString()));
    EXPECT_EQ(onlyNo->btnConferma, nullptr);
    EXPECT_DOUBLE_EQ(onlyNo->btnCancel->x(), 255);

    // A wait box has no button at all.
    LightBox* wait = s.add(new LightBox());
    EXPECT_EQ(wait->btnConferma, nullptr);
    EXPECT_EQ(wait->btnCancel, nullptr);
}

// The picture starts 10 below the text, which itself starts 10 below the box's upper edge. The
// button row begins at 495 - 240 = 255 within the box: a height of 40 ends well above it, while
// 400 runs past it whatever the text's height.
TEST(WidgetsLightBox, PictureUnderTheTextAndMovedAsideForButtons) {
    Screen s(720, 960);
    QPixmap small(100, 40);
    small.fill(Qt::yellow);
    LightBox* a = s.add(new LightBox(true, false, new Bitmap(small), QStringLiteral("Ok"),
                                     QStringLiteral("Testo")));
    Bitmap* pic = a->picture();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->parentItem(), a->sprTxt);
    EXPECT_DOUBLE_EQ(pic->x(), (480 - 100) / 2.0);
    EXPECT_DOUBLE_EQ(pic->y(), 10 + a->messageField()->textHeight() + 10);
    EXPECT_DOUBLE_EQ(a->btnConferma->x(), 255) << "short picture: buttons stay";

    // A tall picture reaches the button row: it goes left, the buttons right.
    QPixmap tall(100, 400);
    tall.fill(Qt::yellow);
    LightBox* b = s.add(new LightBox(true, true, new Bitmap(tall), QString(), QString()));
    EXPECT_DOUBLE_EQ(b->picture()->x(), 20);
    // No ends 20 inside the box's right edge and starts at 370. Yes ends 5 before it and starts at
    // 155. A lone button takes the place of no, as the next box shows.
    EXPECT_DOUBLE_EQ(b->btnCancel->x(), 120 + 480 - 210 - 20);
    EXPECT_DOUBLE_EQ(b->btnConferma->x(), 120 + 480 - 210 - 20 - 5 - 210);
    LightBox* c =
        s.add(new LightBox(true, false, new Bitmap(tall), QStringLiteral("Ok"), QString()));
    EXPECT_DOUBLE_EQ(c->btnConferma->x(), 120 + 480 - 210 - 20);

    // The picture lives through a relayout.
    QPointer<Bitmap> kept = b->picture();
    // riposiziona deletes the old layout, so the picture has to leave its old parent first or it
    // would go too. The caller may go on using the same Bitmap afterwards.
    b->riposiziona();
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->parentItem(), b->sprTxt);
}

// The size argument, 15 or 26 here, has no effect on the message. The field keeps a margin of 10
// on each side, hence 480 - 20.
TEST(WidgetsLightBox, MessageAlwaysInTheMediumSize) {
    Screen s(720, 960);
    LightBox* a = s.add(new LightBox(false, false, nullptr, QString(), QStringLiteral("a"), 15));
    LightBox* b = s.add(new LightBox(false, false, nullptr, QString(), QStringLiteral("b"), 26));
    EXPECT_EQ(a->messageField()->size(), b->messageField()->size());
    EXPECT_EQ(a->messageField()->size(), Utils::getFontSizeMedium());
    EXPECT_EQ(a->messageField()->width(), 480 - 20);
    EXPECT_EQ(a->messageField()->pos(), QPointF(10, 10));
}

// Three calls treat visibility differently: updateInfo leaves it as it is, updateMsg shows the
// box, and riposiziona keeps a shown box shown. The relayout must also use the text from updateMsg
// and not the older one from updateInfo, or the message would jump back on rotation.
TEST(WidgetsLightBox, VisibilityAndMessagesAcrossLayouts) {
    Screen s(720, 960);
    auto* box = new LightBox(true, false, nullptr, QString(), QStringLiteral("prima"));
    s.stage.scene()->addItem(box);
    EXPECT_FALSE(box->visible()) << "hidden when built";
    box->updateInfo(true, true, nullptr, QString(), QStringLiteral("seconda"));
    EXPECT_FALSE(box->visible()) << "updateInfo keeps visibility";
    box->updateMsg(QStringLiteral("terza"));
    EXPECT_TRUE(box->visible());
    s.rotate(960, 720);
    box->riposiziona();
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->messageField()->text(), QStringLiteral("terza"));
    EXPECT_EQ(box->boxTxtW, 640);
    box->hide();
    EXPECT_FALSE(box->visible());
}

// Connections belong to the button objects, so they end with the old layout and each relayout
// needs new ones. The old button is gone as soon as riposiziona returns, which is why before is a
// QPointer. oldYes staying at 1 shows that the second tap reached only the new button.
TEST(WidgetsLightBox, HandlersAfterRelayout) {
    Screen s(720, 960);
    LightBox* box = s.add(new LightBox(true, true, nullptr, QString(), QStringLiteral("?")));
    int oldYes = 0;
    int newYes = 0;
    int no = 0;
    QPointer<ButtonOption> before = box->btnConferma;
    QObject::connect(before, &ButtonOption::click, [&] { ++oldYes; });
    Tap::on(s.stage, box->btnConferma);
    EXPECT_EQ(oldYes, 1);

    s.rotate(960, 720);
    box->riposiziona();
    EXPECT_TRUE(before.isNull()) << "old buttons went with the old layout";
    QObject::connect(box->btnConferma, &ButtonOption::click, [&] { ++newYes; });
    QObject::connect(box->btnCancel, &ButtonOption::click, [&] { ++no; });
    Tap::on(s.stage, box->btnConferma);
    EXPECT_EQ(oldYes, 1);
    EXPECT_EQ(newYes, 1);
    Tap::on(s.stage, box->btnCancel);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(newYes, 1);
}

// The button beneath fills the whole screen, so any tap that gets through the box would raise
// taps.
TEST(WidgetsLightBox, BackdropTakesEveryTapThatMissesTheButtons) {
    Screen s(720, 960);
    auto* beneath = new ButtonOption(720, 960, QStringLiteral("sotto"), 20);
    s.stage.scene()->addItem(beneath);
    int taps = 0;
    QObject::connect(beneath, &ButtonOption::click, [&] { ++taps; });
    Tap::at(s.stage, QPointF(50, 50));
    ASSERT_EQ(taps, 1) << "reachable while no box is shown";

    LightBox* box = s.add(new LightBox(true, false, nullptr, QStringLiteral("Ok"),
                                       QStringLiteral("<a href=\"https://x.it\">link</a>")));
    int oks = 0;
    QObject::connect(box->btnConferma, &ButtonOption::click, [&] { ++oks; });
    Tap::at(s.stage, QPointF(50, 50));   // on the backdrop
    // Inside the box, which covers 120 to 600 by 240 to 720, but left of the button's 255 and
    // above its 495.
    Tap::at(s.stage, QPointF(200, 450)); // on the message box, off the text
    Tap::at(s.stage, QPointF(700, 940)); // far corner
    EXPECT_EQ(taps, 1);
    Tap::on(s.stage, box->btnConferma);
    EXPECT_EQ(oks, 1);

    // Hiding must also take the backdrop out of the way, or the screen beneath would stay blocked.
    box->hide();
    Tap::at(s.stage, QPointF(50, 50));
    EXPECT_EQ(taps, 2) << "a hidden box blocks nothing";
}

} // namespace
