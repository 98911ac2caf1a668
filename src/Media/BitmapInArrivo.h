#pragma once

#include "Media/Bitmap.h"

#include <QImage>
#include <future>

// A picture whose pixels another thread is still drawing. It has its size at
// once (so a screen lays it out and goes on being built meanwhile), and
// takes its pixels when it is first painted, waiting for them if they are
// not drawn yet. Until then its pixmap has the right size and no meaningful
// pixels.
class BitmapInArrivo final : public Bitmap {
    Q_OBJECT
public:
    BitmapInArrivo(const QSize& size, std::future<QImage> pixels, QGraphicsItem* parent = nullptr);
    ~BitmapInArrivo() override;

    // Takes the pixels now, waiting for them if needed; nothing once taken.
    void attendi();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::future<QImage> m_inArrivo;
};
