#pragma once

#include <QGraphicsObject>

class BoxSprite;

// An overlay over the whole stage (its size when made): a translucent
// backdrop that takes every tap, and closes the overlay on one. Hidden when
// made; what it shows goes on top of the backdrop.
class sprSopraPalco : public QGraphicsObject {
    Q_OBJECT
public:
    BoxSprite* backdrop() const { return m_backdrop; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

signals:
    void chiuso();

protected:
    sprSopraPalco(uint colore, double alpha, QGraphicsItem* parent);

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    const double m_w;
    const double m_h;

private:
    BoxSprite* m_backdrop = nullptr;
};
