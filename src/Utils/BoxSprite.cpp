#include "Utils/BoxSprite.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Channels run from 0 to 1. Small values take the straight segment, the rest the power curve;
// toGamma() is the inverse.
double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toGamma(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// The gradient is blended in linear light, as the boxes were designed;
// Qt blends in gamma space, so the blend is laid down as a run of stops.
QLinearGradient linearRgbGradient(const BoxStyle& s) {
    // Both points share one x, so the gradient is vertical. With height 100 and ty 20 it runs from
    // 20 to 120, and PadSpread fills the top 20 pixels with the first colour.
    QLinearGradient g(QPointF(s.tx, s.ty), QPointF(s.tx, s.ty + s.height));
    g.setSpread(QGradient::PadSpread);
    // fromRgb ignores any alpha bits in the number; opacity comes from s.alpha alone.
    const QColor a = QColor::fromRgb(s.color1);
    const QColor b = QColor::fromRgb(s.color2);
    constexpr int kStops = 12;
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        // Halfway from 0 to 1 gives about 0.735 rather than 0.5, because the mean is taken in
        // linear light.
        const auto mix = [t](double x, double y) {
            return toGamma(toLinear(x) + (toLinear(y) - toLinear(x)) * t);
        };
        QColor c = QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                                    mix(a.blueF(), b.blueF()));
        c.setAlphaF(std::clamp(s.alpha, 0.0, 1.0));
        g.setColorAt(t, c);
        // Equal colours need no run of stops: the same colour at 0 and 1 makes a flat fill.
        if (s.color1 == s.color2) {
            g.setColorAt(1, c);
            break;
        }
    }
    return g;
}

} // namespace

BoxSprite::BoxSprite(const BoxStyle& style, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_style(style) {
    scegliCache();
}

void BoxSprite::setStyle(const BoxStyle& style) {
    prepareGeometryChange();
    m_style = style;
    scegliCache();
    update();
}

void BoxSprite::setGlow(uint color, double radius) {
    prepareGeometryChange();
    m_glow = color;
    m_glowRadius = std::max(0.0, radius);
    scegliCache();
    update();
}

bool BoxSprite::piatto() const {
    return m_style.color1 == m_style.color2 && m_style.corner <= 0 && m_style.colorLine == 0 &&
           m_glowRadius <= 0;
}

void BoxSprite::scegliCache() {
    // A plain rectangle of one colour is one fill, cheaper to draw than its
    // cached copy is to blend. A large box is drawn where it is exposed
    // only, which the view keeps to what changed; cached, it would hold
    // megabytes of the pixmap cache. Small boxes with a gradient, rounded
    // corners, an outline or a glow are drawn once into the cache.
    constexpr double kAreaInCache = 320.0 * 320.0;
    const QRectF r = boundingRect();
    setCacheMode(piatto() || r.width() * r.height() > kAreaInCache ? NoCache
                                                                   : DeviceCoordinateCache);
}

double BoxSprite::outline() const {
    if (m_style.colorLine == 0) {
        return 0;
    }
    // A line style of 0 still counts as 1 in the drawn size, since paint() strokes a thin line for
    // it.
    return m_style.lineStyle > 0 ? m_style.lineStyle : 1;
}

double BoxSprite::drawnWidth() const {
    return m_style.width + outline();
}

double BoxSprite::drawnHeight() const {
    return m_style.height + outline();
}

QRectF BoxSprite::boundingRect() const {
    // Strokes are centred on the edge, so half the outline lies outside. The wider of that and the
    // glow counts, plus 1 for antialiasing: outline 4 and glow 10 give a margin of 11.
    const double m = std::max(outline() / 2, m_glowRadius) + 1;
    return QRectF(0, 0, m_style.width, m_style.height).adjusted(-m, -m, m, m);
}

void BoxSprite::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_style.width <= 0 || m_style.height <= 0) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, m_style.width, m_style.height);
    if (piatto()) {
        painter->fillRect(r, linearRgbGradient(m_style).stops().constFirst().second);
        return;
    }
    const double radius = m_style.corner / 2.0;
    QPainterPath path;
    if (radius > 0) {
        path.addRoundedRect(r, radius, radius);
    } else {
        path.addRect(r);
    }
    if (m_glowRadius > 0) {
        // A soft halo: widening strokes of falling strength around the box.
        QColor c = QColor::fromRgb(m_glow);
        constexpr int kRings = 6;
        for (int i = kRings; i >= 1; --i) {
            c.setAlphaF(0.16);
            QPen pen(c, 2 * m_glowRadius * i / kRings);
            pen.setJoinStyle(Qt::RoundJoin);
            painter->strokePath(path, pen);
        }
    }
    painter->fillPath(path, linearRgbGradient(m_style));
    if (m_style.colorLine != 0) {
        QPen pen(QColor::fromRgb(m_style.colorLine));
        pen.setWidthF(m_style.lineStyle); // 0 is Qt's thinnest (cosmetic) line
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->strokePath(path, pen);
    }
}
