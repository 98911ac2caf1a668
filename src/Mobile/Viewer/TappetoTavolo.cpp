/*
 * Tiles one pixmap over a rectangle whose size is set from outside; nothing is drawn until both
 * the tile and a non-empty size exist.
 */
#include "Mobile/Viewer/TappetoTavolo.h"

#include <QPainter>

TappetoTavolo::TappetoTavolo(const QPixmap& tassello, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_tassello(tassello) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void TappetoTavolo::setMisura(const QSizeF& misura) {
    if (misura == m_misura)
        return;
    // Comes before m_misura changes, because the scene still needs the old boundingRect to update
    // its index and repaint the area left.
    prepareGeometryChange();
    m_misura = misura;
}

QRectF TappetoTavolo::boundingRect() const {
    return QRectF(QPointF(0, 0), m_misura);
}

void TappetoTavolo::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_tassello.isNull() || m_misura.isEmpty())
        return;
    // Whole pixels from the corner, as the cloth has always been cut.
    const QRect area(0, 0, int(m_misura.width()), int(m_misura.height()));
    painter->drawTiledPixmap(area, m_tassello);
}
