/*
 * Draws boxes into an off-screen image and checks them by their pixels and by the style they
 * report. The makers in PubSettings return a BoxSprite that the test owns through a unique_ptr,
 * and render lends it to a temporary scene for one drawing. Positions passed to pixel are
 * therefore box coordinates, one unit to a pixel.
 */
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The item stays the caller's. A scene deletes the items it still holds when it is destroyed, so
// the item is taken out before the function returns; otherwise the unique_ptr would delete it a
// second time.
QImage render(QGraphicsItem* item, int w, int h) {
    QGraphicsScene scene;
    scene.addItem(item);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, and the alpha checks need a clear ground.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Both rectangles are given so that nothing is scaled or shifted; by default the source would
    // be the scene's own rectangle, which follows its items.
    scene.render(&p, QRectF(0, 0, w, h), QRectF(0, 0, w, h));
    p.end();
    scene.removeItem(item);
    return img;
}

TEST(WidgetsBox, CreateBoxUsesTheFirstOpacityForBothEnds) {
    std::unique_ptr<BoxSprite> box(
        PubSettings::createBox(100, 100, 0, 0, 0x3B5998, 0x3399FF, 1, 0, 0));
    const QImage img = render(box.get(), 100, 100);
    EXPECT_EQ(qAlpha(img.pixel(50, 5)), 255);
    EXPECT_EQ(qAlpha(img.pixel(50, 95)), 255) << "alpha2 has no effect";

    std::unique_ptr<BoxSprite> faint(
        PubSettings::createBox(100, 100, 0, 0, 0x006600, 0x006600, 0.15, 0.15, 0));
    const QImage f = render(faint.get(), 100, 100);
    // 0.15 of 255 is 38.25; the tolerance leaves room for rounding.
    EXPECT_NEAR(qAlpha(f.pixel(50, 50)), 0.15 * 255, 2);
}

// The odd height gives an exact middle row: y 100 has 100 rows on either side.
TEST(WidgetsBox, GradientTopToBottomBlendedInLinearLight) {
    std::unique_ptr<BoxSprite> box(
        PubSettings::createBox(10, 201, 0, 0, 0x000000, 0xFFFFFF, 1, 1, 0));
    const QImage img = render(box.get(), 10, 201);
    EXPECT_LT(qGreen(img.pixel(5, 0)), 10);
    EXPECT_GT(qGreen(img.pixel(5, 200)), 245);
    // Half-way in linear light is about 188 in sRGB; a gamma-space blend gives 128.
    EXPECT_NEAR(qGreen(img.pixel(5, 100)), 188, 8);
}

// The outline is centred on the box's edge: a width of 5 adds 2.5 on each side, hence 485. The
// inner half still covers row 0, which is where the edge pixel is read.
TEST(WidgetsBox, OutlineOnlyWhenAColourIsGiven) {
    std::unique_ptr<BoxSprite> plain(
        PubSettings::createBox(100, 60, 0, 0, 0xFFFFFF, 0xFFFFFF, 1, 1, 20));
    EXPECT_DOUBLE_EQ(plain->drawnWidth(), 100);
    std::unique_ptr<BoxSprite> framed(
        PubSettings::createBox(480, 480, 0, 0, 0x3B5998, 0x3399FF, 1, 1, 20, 0x330099, 5));
    EXPECT_DOUBLE_EQ(framed->drawnWidth(), 485) << "half the outline lies outside";
    const QImage img = render(framed.get(), 490, 490);
    const QColor edge = img.pixelColor(240, 0);
    EXPECT_GT(edge.blue(), edge.green() + 60) << "dark violet outline on the edge";

    // getBoxGrapchis replaces the drawing of an existing box.
    PubSettings::getBoxGrapchis(framed.get(), 50, 40, 0, 0, 0xFF0000, 0xFF0000, 1, 1, 0);
    EXPECT_EQ(framed->style().width, 50);
    EXPECT_EQ(framed->style().colorLine, 0u);
    EXPECT_EQ(framed->boundingRect().width() < 60, true);
}

// An inset of 10 leaves 200 - 20 by 100 - 20 for the inner box.
TEST(WidgetsBox, CustomBoxIsAFrameWithAGlowingInset) {
    std::unique_ptr<BoxSprite> outer(PubSettings::createBoxCustom(200, 100, 10, 0xE4E5E0, 0x423189,
                                                                  0x03C03C, 0x177245, 0x002FA7));
    EXPECT_EQ(outer->style().color1, 0xE4E5E0u);
    EXPECT_EQ(outer->style().corner, 20);
    EXPECT_EQ(outer->style().colorLine, 0x423189u);
    EXPECT_EQ(outer->style().lineStyle, 1);
    ASSERT_EQ(outer->childItems().size(), 1);
    auto* inner = dynamic_cast<BoxSprite*>(outer->childItems().first());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->pos(), QPointF(10, 10));
    EXPECT_EQ(inner->style().width, 180);
    EXPECT_EQ(inner->style().height, 80);
    EXPECT_EQ(inner->style().color1, 0x03C03Cu);
    EXPECT_EQ(inner->style().color2, 0x177245u);
    EXPECT_TRUE(inner->hasGlow());
    EXPECT_EQ(inner->glowColor(), 0x002FA7u);
    // The glow tints the frame just outside the inset.
    const QImage img = render(outer.get(), 200, 100);
    // y 7 lies 3 above the inset and y 1 lies 9 above it. The glow colour has no red, so a
    // stronger tint means less red.
    const QColor near = img.pixelColor(100, 7);
    const QColor far = img.pixelColor(100, 1);
    EXPECT_LT(near.red(), far.red());
}

} // namespace
