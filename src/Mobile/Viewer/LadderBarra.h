#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

// The top bar of the leaderboard screens: six places for buttons of one size
// (Home, the three period tabs and the screen's own two), in one row across
// the stage, or in two rows of three, together as high as the one row,
// where one row holds the labels only below a readable size.
namespace LadderBarra {

constexpr int numPosti = 6;
// The smallest label size a player reads at arm's length.
constexpr int leggibile = 11;

struct Disposizione {
    int w = 0; // every button of the bar
    int h = 0;
    bool dueRighe = false;
    QList<QPointF> posti; // top-left corners, left to right, row after row
    double fondo = 0;     // the bar's bottom edge
};

// W the stage width, H its height less the banner. One row: buttons of
// (W - 50) / 6 by H / 7 at y 10; Home at x 10, the next place 10 further on
// and the others 5 apart. Two rows: (W - 35) / 3 by (H / 7 - 5) / 2 with the
// same gaps, the second row 5 below the first. Sizes are whole pixels.
Disposizione disposizione(double W, double H, bool dueRighe);

// The largest size, up to massimo, at which every label fits a button of
// that layout of the bar.
int dimensioneEtichette(const QStringList& etichette, const Disposizione& d, int massimo);

// The layout the bar takes on that stage: two rows when one row holds the
// labels only below the readable size.
Disposizione scelta(const QStringList& etichette, double W, double H, int massimo);

} // namespace LadderBarra
