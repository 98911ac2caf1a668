#pragma once

#include <QColor>
#include <QGraphicsObject>

// What a box drawing is made of: a rounded rectangle with a vertical
// gradient and an optional outline.
struct BoxStyle {
    double width = 0;
    double height = 0;
    double tx = 0; // shifts the gradient, not the rectangle
    double ty = 0;
    uint color1 = 0; // top
    uint color2 = 0; // bottom
    double alpha = 1;
    int corner = 0;     // diameter of the corner ellipse; 0 is square
    uint colorLine = 0; // 0: no outline
    int lineStyle = 0;  // outline thickness; 0 is the thinnest line
};

// A container holding one box drawing (and whatever is added to it). Boxes
// let taps through to what lies beneath them.
class BoxSprite : public QGraphicsObject {
    Q_OBJECT
public:
    explicit BoxSprite(const BoxStyle& style = BoxStyle(), QGraphicsItem* parent = nullptr);

    const BoxStyle& style() const { return m_style; }
    // Replaces the drawing.
    void setStyle(const BoxStyle& style);
    // An outer glow around the box (blur radius in pixels); alpha 0 removes it.
    void setGlow(uint color, double radius);
    bool hasGlow() const { return m_glowRadius > 0; }
    uint glowColor() const { return m_glow; }

    // The drawn width and height, outline included (half of it lies outside).
    double drawnWidth() const;
    double drawnHeight() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

private:
    double outline() const;
    // One colour, square corners, no outline and no glow.
    bool piatto() const;
    void scegliCache();

    BoxStyle m_style;
    uint m_glow = 0;
    double m_glowRadius = 0;
};
