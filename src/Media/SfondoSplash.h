#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <future>
#include <memory>

class QSvgRenderer;

// The start screen's background as a screen of the given size shows it: the
// picture from its top-left corner at its own size, scaled up when the screen
// is wider or taller, cut at the screen's edges. It keeps no pixels: the
// picture (a few gradients and shapes) is drawn straight into what the view
// paints, only where it paints, which costs less than drawing a full-screen
// image of it first and copying that at every paint, and spares the image's
// memory (3.6 MB at 720x1280).
//
// The one exception is the first frame: a whole image of the picture may be
// drawn ahead on another thread while the screen is built, so that the first
// paint only copies it; it is dropped with lasciaAnticipo().
class SfondoSplash final : public QGraphicsItem {
public:
    // picture: the background's vectors; a null or empty one draws nothing.
    explicit SfondoSplash(std::unique_ptr<QSvgRenderer> picture, QGraphicsItem* parent = nullptr);
    ~SfondoSplash() override;

    // Where the whole picture of that own size falls on a screen of that size.
    static QRectF taglio(const QSizeF& proprio, const QSize& schermo);

    void setSize(const QSize& schermo);
    QSize size() const { return m_size; }

    // The picture drawn ahead at size (used while the item has that size).
    void setAnticipo(const QSize& size, std::shared_future<QImage> pixels);
    void lasciaAnticipo();

    QRectF boundingRect() const override;
    QPainterPath opaqueArea() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::unique_ptr<QSvgRenderer> m_picture;
    QSize m_size;
    QRectF m_where; // where the whole picture falls, in item coordinates
    QSize m_anticipoSize;
    std::shared_future<QImage> m_anticipo;
};
