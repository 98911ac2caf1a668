#include "Mobile/Viewer/Strato.h"

#include <QGraphicsSceneMouseEvent>

Strato::Strato(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemHasNoContents);
}

AreaTap::AreaTap(double w, double h, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(w), m_h(h) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void AreaTap::setSize(double w, double h) {
    prepareGeometryChange();
    m_w = w;
    m_h = h;
}

void AreaTap::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void AreaTap::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos()))
        emit clicked();
}
