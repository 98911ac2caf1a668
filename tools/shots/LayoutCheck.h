#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QGraphicsScene;

// The layout check of the screenshot tool: what a player would call a broken
// screen, found in a built scene. Only what the player can see and reach is
// looked at: visible items above the topmost layer that covers the whole
// stage (an opaque background, or a modal box that takes every tap).
//
// Faults:
// - a text cut by its own box (lines past its bottom or sides, or a word
//   broken in two because the box is narrower than the word), or by the
//   stage's edges;
// - a control (button, picture button, tap zone, input) partly or wholly off
//   the stage, overlapping another control, or lying across the edge of a
//   drawn box it is not part of (half in a title bar, half out);
// - a text drawn over another text, over a control it is not part of, or
//   over a picture (unless the picture lies beneath it and holds it whole,
//   as a background does);
// - a picture of a control that spills out of the control.
// Items that share an overlap group (ShotLayout.h) may overlap each other,
// and so may the parts of a declared overlay and what lies outside it.
// Inside an item that clips its children (a scrolled list's window) only the
// part in the window counts: a row scrolled out is not seen, and a row half
// out is cut by the scrolling, not by the layout.
// The check takes a screen as built; time-driven steps are the caller's
// (the tool checks each screen again after moving its clock on).
namespace LayoutCheck {

struct Breach {
    QString fault;     // what is wrong, e.g. "text cut by its box"
    QStringList items; // the items involved, each named with its place
};

std::vector<Breach> check(QGraphicsScene* scene, const QSize& stage);

// A whole screen also leaves no part of the stage unpainted (the black of
// the window showing through, as beside a background too small for it):
// the scene is drawn small onto a transparent picture and the share of
// pixels left see-through is reported when it is more than a trace.
std::vector<Breach> checkCovered(QGraphicsScene* scene, const QSize& stage);

// The sizes every screen must fit: portrait and landscape phones.
const std::vector<QSize>& sizes();

// One line: "<screen> <W>x<H>: <fault>: <item> | <item>".
QString format(const QString& screen, const QSize& size, const Breach& breach);

} // namespace LayoutCheck
