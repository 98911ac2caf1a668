#pragma once

#include <QGraphicsObject>
#include <QPixmap>

class Timer;

// The loading animation shown while a request is out: the spinner picture
// turning in steps while the item is visible. It runs on the app's clock, so
// it stands still under a test's manual clock until time is advanced.
class GifLoading : public QGraphicsObject {
    Q_OBJECT
public:
    explicit GifLoading(const QPixmap& frame, QGraphicsItem* parent = nullptr);
    ~GifLoading() override;

    int width() const { return m_frame.width(); }
    int height() const { return m_frame.height(); }
    int step() const { return m_step; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void advanceStep();

    QPixmap m_frame;
    Timer* m_timer;
    int m_step = 0;
};
