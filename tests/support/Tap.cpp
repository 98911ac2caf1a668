/*
 * Maps scene points to viewport pixels and sends hand-made left-button events there. The tap
 * overloads all end in the at that takes a view, and spinUntilNoRequests is spinUntil with a fixed
 * condition.
 */
#include "support/Tap.h"

#include "Platform/PictureFetch.h"
#include "Platform/Stage.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QtTest/QTest>

namespace Tap {

namespace {

void send(QWidget* viewport, QEvent::Type type, QPoint pos) {
    const QPointF local(pos);
    const QPointF global = viewport->mapToGlobal(local);
    // Qt reports the buttons still held after the event, so a release carries none.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent delivers at once, so the handlers have run by the time a tap returns.
    QApplication::sendEvent(viewport, &event);
}

} // namespace

void at(QGraphicsView* view, QPointF scenePos) {
    const QPoint pos = view->mapFromScene(scenePos);
    QWidget* viewport = view->viewport();
    send(viewport, QEvent::MouseButtonPress, pos);
    send(viewport, QEvent::MouseButtonRelease, pos);
}

void at(Stage& stage, QPointF scenePos) {
    at(stage.view(), scenePos);
}

void on(QGraphicsView* view, const QGraphicsItem* item) {
    at(view, item->sceneBoundingRect().center());
}

void on(Stage& stage, const QGraphicsItem* item) {
    on(stage.view(), item);
}

bool spinUntil(const std::function<bool()>& done, int guardMs) {
    return QTest::qWaitFor(done, guardMs);
}

bool spinUntilNoRequests(int guardMs) {
    return spinUntil(
        [] {
            // Replies given to deleteLater stay children until this event is handled; flushing it
            // first keeps finished ones from being counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return PictureFetch::inCorso() == 0 && qApp->findChildren<QNetworkReply*>().isEmpty();
        },
        guardMs);
}

} // namespace Tap
