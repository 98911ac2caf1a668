#pragma once

#include <QGraphicsObject>
#include <QPixmap>

// A picture that acts as a button: drawn at a scale factor, reports a tap
// (press and release on it) with clicked(). Optionally dims while the pointer
// is over it.
class ImgButton : public QGraphicsObject {
    Q_OBJECT
public:
    ImgButton(const QPixmap& picture, double scale, QGraphicsItem* parent = nullptr);

    double width() const { return m_picture.width() * m_scale; }
    double height() const { return m_picture.height() * m_scale; }
    double scaleFactor() const { return m_scale; }
    void setScaleFactor(double scale);
    // The picture's own size, before the scale factor.
    QSize pictureSize() const { return m_picture.size(); }
    void setHoverOpacity(double opacity);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QPixmap m_picture;
    double m_scale;
    double m_hoverOpacity = 1.0;
};
