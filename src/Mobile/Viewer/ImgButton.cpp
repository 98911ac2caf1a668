/*
 * Paints a picture stretched to its scaled size and turns a press and release inside that
 * rectangle into clicked(), with hover events changing the opacity once a value below 1 is set.
 */
#include "Mobile/Viewer/ImgButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ImgButton::ImgButton(const QPixmap& picture, double scale, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_picture(picture), m_scale(scale) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ImgButton::setScaleFactor(double scale) {
    // The scene must be told before m_scale changes what boundingRect() returns.
    prepareGeometryChange();
    m_scale = scale;
    update();
}

void ImgButton::setHoverOpacity(double opacity) {
    m_hoverOpacity = opacity;
    setAcceptHoverEvents(opacity < 1.0);
}

QRectF ImgButton::boundingRect() const {
    return QRectF(0, 0, width(), height());
}

void ImgButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect(), m_picture, QRectF(m_picture.rect()));
}

// Accepting the press makes this item the mouse grabber, so the release comes here even when the
// pointer has left the picture; hence the test there.
void ImgButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void ImgButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos())) {
        emit clicked();
    }
}

void ImgButton::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    setOpacity(m_hoverOpacity);
}

void ImgButton::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    setOpacity(1.0);
}
