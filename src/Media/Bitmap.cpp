/*
 * Shows a pixmap as a scene item, drawn smoothly when scaled unless switched off.
 */
#include "Media/Bitmap.h"

Bitmap::Bitmap(const QPixmap& pixels, QGraphicsItem* parent) : QGraphicsPixmapItem(pixels, parent) {
    setSmoothing(true);
}

void Bitmap::setSmoothing(bool on) {
    setTransformationMode(on ? Qt::SmoothTransformation : Qt::FastTransformation);
}
