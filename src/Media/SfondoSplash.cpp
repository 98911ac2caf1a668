/*
 * Shows a vector picture across a rectangle as large as the screen. setSize fixes both that
 * rectangle and the picture's placement, and paint draws nothing until it has run. An image drawn
 * ahead is only a shortcut: when it does not match the current size, paint renders the vectors.
 */
#include "Media/SfondoSplash.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

SfondoSplash::SfondoSplash(std::unique_ptr<QSvgRenderer> picture, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_picture(std::move(picture)) {}

// A drawing ahead still running is waited for by its future.
SfondoSplash::~SfondoSplash() = default;

QRectF SfondoSplash::taglio(const QSizeF& proprio, const QSize& schermo) {
    if (!(proprio.width() > 0 && proprio.height() > 0)) {
        return QRectF(QPointF(0, 0), QSizeF(schermo));
    }
    // The larger ratio covers both sides, and 1.0 forbids shrinking: 400x800 on 720x1280 gives
    // max(1, 1.8, 1.6) = 1.8, so 720x1440, the lowest 160 cut by paint.
    const double scala =
        std::max({1.0, schermo.width() / proprio.width(), schermo.height() / proprio.height()});
    return QRectF(QPointF(0, 0), proprio * scala);
}

void SfondoSplash::setSize(const QSize& schermo) {
    if (schermo == m_size) {
        return;
    }
    // Must precede the change of m_size, which boundingRect() reads.
    prepareGeometryChange();
    m_size = schermo;
    m_where = taglio(m_picture ? QSizeF(m_picture->defaultSize()) : QSizeF(), schermo);
    update();
}

void SfondoSplash::setAnticipo(const QSize& size, std::shared_future<QImage> pixels) {
    m_anticipoSize = size;
    m_anticipo = std::move(pixels);
}

void SfondoSplash::lasciaAnticipo() {
    m_anticipo = {};
    m_anticipoSize = QSize();
}

QRectF SfondoSplash::boundingRect() const {
    return QRectF(QPointF(0, 0), QSizeF(m_size));
}

QPainterPath SfondoSplash::opaqueArea() const {
    QPainterPath area;
    // Qt may skip items behind this area, so the picture must have no transparent parts.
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
    // Sizes are compared first because get() blocks until the image is finished.
    if (m_anticipo.valid() && m_anticipoSize == m_size) {
        const QImage& anticipo = m_anticipo.get();
        if (anticipo.size() == m_size) {
            painter->drawImage(QPointF(0, 0), anticipo);
            painter->restore();
            return;
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_picture->render(painter, m_where);
    painter->restore();
}
