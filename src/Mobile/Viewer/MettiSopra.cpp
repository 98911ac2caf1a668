/*
 * Raises an item by giving it a z-value one above the highest other top-level item; children are
 * skipped because they stack within their parents, and as the search starts at 0 the result is
 * never below 1.
 */
#include "Mobile/Viewer/MettiSopra.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

void mettiSopra(QGraphicsScene* scene, QGraphicsItem* item) {
    if (!scene || !item) {
        return;
    }
    if (item->scene() != scene) {
        if (item->scene()) {
            item->scene()->removeItem(item);
        }
        scene->addItem(item);
    }
    qreal top = 0;
    for (QGraphicsItem* other : scene->items()) {
        if (other != item && !other->parentItem() && other->zValue() > top) {
            top = other->zValue();
        }
    }
    item->setZValue(top + 1);
}

void togliDaSopra(QGraphicsItem* item) {
    if (!item) {
        return;
    }
    item->hide();
    if (item->scene()) {
        item->scene()->removeItem(item);
    }
}
