#include "Media/SfondoSplash.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

SfondoSplash::SfondoSplash(std::unique_ptr<QSvgRenderer> picture, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_picture(std::move(picture)) {}

SfondoSplash::~SfondoSplash() = default;

void SfondoSplash::setSize(const QSize& schermo) {
    if (schermo == m_size) {
        return;
    }
    prepareGeometryChange();
    m_size = schermo;
    m_where = QRectF(QPointF(0, 0), QSizeF(schermo));
    const QSizeF proprio = m_picture ? QSizeF(m_picture->defaultSize()) : QSizeF();
    if (proprio.width() > 0 && proprio.height() > 0) {
        const double scala =
            std::max({1.0, schermo.width() / proprio.width(), schermo.height() / proprio.height()});
        m_where = QRectF(QPointF(0, 0), proprio * scala);
    }
    update();
}

QRectF SfondoSplash::boundingRect() const {
    return QRectF(QPointF(0, 0), QSizeF(m_size));
}

QPainterPath SfondoSplash::opaqueArea() const {
    QPainterPath area;
    if (m_picture && m_picture->isValid()) {
        area.addRect(boundingRect());
    }
    return area;
}

void SfondoSplash::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_picture || !m_picture->isValid() || m_size.isEmpty()) {
        return;
    }
    painter->save();
    // Nothing past the screen's edges, as the cut picture had none.
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_picture->render(painter, m_where);
    painter->restore();
}
