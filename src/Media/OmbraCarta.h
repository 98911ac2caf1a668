#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QPointF>

// The drop shadow under a card: black at 20 %, blurred by 10 and cast 5
// down-right at 45 degrees, exactly as a QGraphicsDropShadowEffect with
// those settings draws it, without its costs. That effect paints every card
// into an offscreen picture of its own (kept in the pixmap cache) and blurs
// it again on every paint; here the shadow of each look a card can have
// (picture size, the strip shown, the outline) is made once, kept once for
// every card that looks so, and the card is drawn straight onto the screen
// over it.
//
// The shadow follows the alpha of what the card's children show, and every
// face and back of one size has the same outline (the same card body), so
// one shadow serves them all.
class OmbraCarta : public QGraphicsEffect {
    Q_OBJECT
public:
    // item is the card the effect is set on (also its QObject parent).
    OmbraCarta(QGraphicsItem* item, QObject* parent);

    QRectF boundingRectFor(const QRectF& sourceRect) const override;

    // The shadow item's children cast, with its top-left corner in the
    // item's coordinates; a null image where nothing is shown.
    static QImage ombraDi(const QGraphicsItem* item, QPointF* origine);
    // Drops the shadows made so far.
    static void dimentica();

protected:
    void draw(QPainter* painter) override;

private:
    QGraphicsItem* m_item;
};
