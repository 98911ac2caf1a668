// marvino-bench-nudo [--window-size WxH]: the floor the app's start-up and
// memory are measured against: a bare Qt Graphics View program, a window of
// the app's size showing a scene of a few items, with the app's first-frame
// probe (MARVINO_FIRST_FRAME) and nothing else.
#include "MainFirstFrame.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSize size(720, 1280);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--window-size"));
    if (at > 0 && at + 1 < args.size()) {
        const QStringList wh = args[at + 1].split(QLatin1Char('x'));
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
            size = QSize(wh[0].toInt(), wh[1].toInt());
    }

    QGraphicsScene scene(0, 0, size.width(), size.height());
    QLinearGradient sfondo(0, 0, 0, size.height());
    sfondo.setColorAt(0, QColor(0x0b, 0x5d, 0x2a));
    sfondo.setColorAt(1, QColor(0x03, 0x2a, 0x12));
    scene.addRect(scene.sceneRect(), Qt::NoPen, sfondo);
    QPixmap immagine(size.width() / 2, size.height() / 6);
    immagine.fill(QColor(0xf0, 0xe6, 0xc8));
    scene.addPixmap(immagine)->setPos(size.width() / 4, 20);
    scene.addEllipse(size.width() / 2 - 40, size.height() / 2 - 40, 80, 80, QPen(Qt::white),
                     QBrush(Qt::darkRed));
    QGraphicsSimpleTextItem* testo = scene.addSimpleText(QStringLiteral("Marvino"));
    testo->setBrush(Qt::white);
    testo->setPos(20, size.height() - 60);

    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                        QPainter::TextAntialiasing);
    view.resize(size);
    view.show();
    MainFirstFrame::arm(view.viewport());
    return app.exec();
}
