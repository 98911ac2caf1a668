/*
 * A one-shot handover: paint() calls attendi(), which empties the future into the pixmap, so later
 * paints find the future invalid and go straight to the base drawing.
 */
#include "Media/BitmapInArrivo.h"

BitmapInArrivo::BitmapInArrivo(const QSize& size, std::future<QImage> pixels, QGraphicsItem* parent)
    : Bitmap(QPixmap(size), parent), m_inArrivo(std::move(pixels)) {}

// A drawing still running is waited for by its future.
BitmapInArrivo::~BitmapInArrivo() = default;

void BitmapInArrivo::attendi() {
    if (m_inArrivo.valid()) {
        setPixmap(QPixmap::fromImage(m_inArrivo.get()));
    }
}

void BitmapInArrivo::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                           QWidget* widget) {
    attendi();
    Bitmap::paint(painter, option, widget);
}
