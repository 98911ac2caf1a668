#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>

// One picture on the display: a pixmap shown by an item. Several pictures may
// share the same pixels (QPixmap is implicitly shared). It is a QObject only
// so that the catalogue can hold it through a QPointer and notice when the
// screen that got it has deleted it.
class Bitmap : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
public:
    explicit Bitmap(const QPixmap& pixels = QPixmap(), QGraphicsItem* parent = nullptr);

    // Size of the pixels, before any scaling of the item.
    int width() const { return pixmap().width(); }
    int height() const { return pixmap().height(); }
    bool isEmpty() const { return pixmap().isNull(); }
    // Smoothing on when drawn scaled or rotated.
    void setSmoothing(bool on);
};
