#include "Media/Img_Man.h"
#include "Mobile/Viewer/TappetoTavolo.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The scene drawn into an image of its own size, as the view lays it down.
QImage disegnata(QGraphicsScene& scena, const QSize& misura) {
    QImage img(misura, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    scena.render(&p, QRectF(QPointF(0, 0), QSizeF(misura)), QRectF(QPointF(0, 0), QSizeF(misura)));
    return img;
}

} // namespace

TEST(TappetoTavolo, TheTileRepeatedFromTheCornerToTheStageEdge) {
    const QPixmap tassello = Img_Man::tasselloTavolo();
    ASSERT_EQ(tassello.size(), QSize(256, 256));
    EXPECT_FALSE(tassello.hasAlphaChannel()) << "opaque: copied, not blended";
    const QImage t = tassello.toImage().convertToFormat(QImage::Format_RGB32);

    // Sizes that end inside a tile, on a tile's edge, and after a rotation.
    for (const QSize stage : {QSize(700, 600), QSize(512, 300), QSize(600, 700)}) {
        QGraphicsScene scena(QRectF(0, 0, 800, 800));
        auto* tappeto = new TappetoTavolo(tassello);
        scena.addItem(tappeto);
        tappeto->setMisura(QSizeF(720, 1280));
        tappeto->setMisura(stage); // a relayout to the stage in use
        EXPECT_EQ(tappeto->boundingRect(), QRectF(QPointF(0, 0), QSizeF(stage)));

        const QImage img = disegnata(scena, QSize(800, 800));
        const int w = stage.width(), h = stage.height();
        for (const QPoint p : {QPoint(0, 0), QPoint(255, 255), QPoint(256, 0), QPoint(300, 257),
                               QPoint(w - 1, h - 1), QPoint(w - 1, 0), QPoint(0, h - 1)}) {
            EXPECT_EQ(img.pixel(p), t.pixel(p.x() % 256, p.y() % 256))
                << stage.width() << "x" << stage.height() << " at " << p.x() << "," << p.y();
        }
        // Nothing past the stage.
        EXPECT_EQ(img.pixel(w, h - 1), QColor(Qt::magenta).rgb());
        EXPECT_EQ(img.pixel(w - 1, h), QColor(Qt::magenta).rgb());
    }
}
