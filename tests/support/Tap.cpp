/*
 * Turns scene points and items into left-button input for tests. The at and on calls end in send,
 * which passes a press and then a release straight to the viewport with sendEvent, so no native
 * window is needed. The double tap goes through the view's window with event times of its own,
 * which leaves the choice between two clicks and a double click to Qt. The spin calls run the
 * event loop on real time, apart from any manual clock.
 */
#include "support/Tap.h"

#include "Platform/PictureFetch.h"
#include "Platform/Stage.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QWindow>
#include <QtTest/QTest>

namespace Tap {

namespace {

void send(QWidget* viewport, QEvent::Type type, QPoint pos) {
    const QPointF local(pos);
    const QPointF global = viewport->mapToGlobal(local);
    // buttons lists what is still held after the event: the left button on a press, nothing on a
    // release. The button that caused the event is the left one in both.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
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

void twice(Stage& stage, QPointF scenePos, int gapMs, const std::function<void()>& between) {
    QGraphicsView* view = stage.view();
    QWindow* window = view->windowHandle();
    // A view with no native window gets neither tap, and between() does not run either.
    if (!window) {
        return;
    }
    const QPointF local = view->viewport()->mapTo(view, view->mapFromScene(scenePos));
    const QPointF global = view->mapToGlobal(local);
    // Event times of their own, far from any earlier tap's.
    static int ora = 1000000;
    // With a gap of 300 the first call taps at 1100000 and 1100300, the next at 1200000 and
    // 1200300, so a tap does not pair with one from the call before.
    ora += 100000;
    auto tap = [&](int t) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, t);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, t + 1);
    };
    tap(ora);
    if (between) {
        between();
    }
    tap(ora + gapMs);
}

bool spinUntil(const std::function<bool()>& done, int guardMs) {
    return QTest::qWaitFor(done, guardMs);
}

bool spinUntilNoRequests(int guardMs) {
    return spinUntil(
        [] {
            // A reply given to deleteLater stays a child of the application until its deferred
            // delete is delivered, so these are flushed before the children are searched.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return PictureFetch::inCorso() == 0 && qApp->findChildren<QNetworkReply*>().isEmpty();
        },
        guardMs);
}

} // namespace Tap
