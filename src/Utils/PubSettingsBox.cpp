/*
 * Builds box sprites from loose drawing parameters. Creating a box and redrawing an existing one
 * both pass through styleOf(), so the same arguments give the same style either way.
 */
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

namespace {
BoxStyle styleOf(double boxWidth, double boxHeight, double tx, double ty, uint color1, uint color2,
                 double alpha1, int corner, uint colorLine, int lineStyle) {
    BoxStyle s;
    s.width = boxWidth;
    s.height = boxHeight;
    s.tx = tx;
    s.ty = ty;
    s.color1 = color1;
    s.color2 = color2;
    // Both ends of the gradient take the first opacity; the second is ignored.
    s.alpha = alpha1;
    s.corner = corner;
    s.colorLine = colorLine;
    s.lineStyle = lineStyle;
    return s;
}
} // namespace

BoxSprite* PubSettings::createBox(double boxWidth, double boxHeight, double tx, double ty,
                                  uint color1, uint color2, double alpha1, double /*alpha2*/,
                                  int corner, uint colorLine, int lineStyle) {
    // The sprite has no parent item yet; the caller must add it to a scene or a parent, or delete
    // it.
    return new BoxSprite(
        styleOf(boxWidth, boxHeight, tx, ty, color1, color2, alpha1, corner, colorLine, lineStyle));
}

void PubSettings::getBoxGrapchis(BoxSprite* shapeHeader, double boxWidth, double boxHeight,
                                 double tx, double ty, uint color1, uint color2, double alpha1,
                                 double /*alpha2*/, int corner, uint colorLine, int lineStyle) {
    // A null sprite is ignored. Otherwise the whole style is replaced, while the sprite's glow and
    // children stay.
    if (!shapeHeader) {
        return;
    }
    shapeHeader->setStyle(
        styleOf(boxWidth, boxHeight, tx, ty, color1, color2, alpha1, corner, colorLine, lineStyle));
}

BoxSprite* PubSettings::createBoxCustom(double boxWidth, double boxHeight, int padding, uint cb,
                                        uint cline, uint c1, uint c2, uint cglow) {
    // Passing cb for both ends makes the frame one flat colour.
    BoxSprite* outer = createBox(boxWidth, boxHeight, 0, 0, cb, cb, 1, 1, 20, cline, 1);
    // Padding is taken from both sides: a 200 by 100 box with padding 10 holds one of 180 by 80,
    // placed at (10, 10).
    BoxSprite* inner = createBox(boxWidth - 2 * padding, boxHeight - 2 * padding, 0, 0, c1, c2, 1,
                                 1, 20, cline, 1);
    // The outer box now owns the inner one, and the position set next is relative to it.
    inner->setParentItem(outer);
    inner->setPos(padding, padding);
    inner->setGlow(cglow, 10);
    return outer;
}
