/*
 * Turns a picture about its centre in twelve steps: each timer tick moves m_step on and asks for a
 * repaint, and paint derives the angle from it.
 */
#include "Media/GifLoading.h"

#include "Platform/Timer.h"

#include <QPainter>

namespace {
constexpr int kSteps = 12;
constexpr int kStepMs = 80;
} // namespace

GifLoading::GifLoading(const QPixmap& frame, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_frame(frame), m_timer(new Timer(kStepMs, 0, this)) {
    connect(m_timer, &Timer::tick, this, [this] { advanceStep(); });
    // Started here because a new item is already visible, so itemChange gets no notice of it.
    m_timer->start();
}

GifLoading::~GifLoading() = default;

QRectF GifLoading::boundingRect() const {
    return QRectF(0, 0, m_frame.width(), m_frame.height());
}

void GifLoading::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_frame.isNull()) {
        return;
    }
    const QPointF c(m_frame.width() / 2.0, m_frame.height() / 2.0);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(c);
    // Step 3 gives 90 degrees. The translations around it put the pivot at the centre instead of
    // the top-left corner.
    painter->rotate(m_step * 360.0 / kSteps);
    painter->translate(-c);
    painter->drawPixmap(0, 0, m_frame);
    painter->restore();
}

QVariant GifLoading::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Only a spinner that can be seen spends timer ticks.
    if (change == ItemVisibleHasChanged) {
        if (value.toBool()) {
            m_timer->start();
        } else {
            m_timer->stop();
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

void GifLoading::advanceStep() {
    m_step = (m_step + 1) % kSteps;
    update();
}
