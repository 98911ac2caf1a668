#pragma once

#include <QPointF>
#include <functional>

class QGraphicsItem;
class QGraphicsView;
class Stage;

// Taps as a finger would: a mouse press and release at one point, delivered
// to the view's viewport, so the scene's own hit-testing picks the item.
// Works headless on the offscreen platform, with the view never shown.
namespace Tap {

void at(QGraphicsView* view, QPointF scenePos);
void at(Stage& stage, QPointF scenePos);
// At the centre of the item's bounding rectangle in the scene.
void on(Stage& stage, const QGraphicsItem* item);
void on(QGraphicsView* view, const QGraphicsItem* item);

// Two taps at one point as a finger gives them on a shown stage: through the
// window system, with event times gapMs apart, so that Qt itself makes the
// second press a double click when the gap is short. between() runs after
// the first tap (a reply arriving, a screen changing).
void twice(Stage& stage, QPointF scenePos, int gapMs, const std::function<void()>& between = {});

// Spins the event loop until done() holds or guardMs of wall-clock time pass;
// returns done(). Only for waiting on loopback network replies: behaviour
// driven by time runs on the ManualClock instead.
bool spinUntil(const std::function<bool()>& done, int guardMs = 10000);

// Spins until every request still out (picture downloads, the channels'
// replies) has ended and been deleted, or guardMs pass. On a loaded machine a
// refused request can end after the test that sent it; one still out when
// Qt's network layer is torn down would be reported as a leak.
bool spinUntilNoRequests(int guardMs);

} // namespace Tap
