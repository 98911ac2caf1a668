/*
 * Covers the stage with a backdrop and closes on a tap, hiding itself before it emits chiuso(), so
 * listeners find it already hidden.
 */
#include "Viewer/sprSopraPalco.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

#include <QGraphicsSceneMouseEvent>

sprSopraPalco::sprSopraPalco(uint colore, double alpha, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(MobSettings::stageW), m_h(MobSettings::stageH) {
    setVisible(false);
    m_backdrop = PubSettings::createBox(m_w, m_h, 0, 0, colore, colore, alpha, alpha, 0);
    m_backdrop->setParentItem(this);
}

QRectF sprSopraPalco::boundingRect() const {
    return QRectF(0, 0, m_w, m_h);
}

void sprSopraPalco::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void sprSopraPalco::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Qt sends the release to the item that accepted the press; without this the overlay would not
    // close.
    event->accept();
}

void sprSopraPalco::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    setVisible(false);
    emit chiuso();
}
