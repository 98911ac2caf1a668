/*
 * Computes, without keeping any state, where the six buttons of the bar go and how large their
 * labels can be. scelta drives the rest: it lays out one row, measures the labels against it, and
 * takes two rows when they come out too small.
 */
#include "Mobile/Viewer/LadderBarra.h"

#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Viewer/AdattaTesto.h"

#include <algorithm>

namespace LadderBarra {

namespace {
// Below the readable size a label still shrinks rather than break a word.
constexpr int kMinimo = 6;
} // namespace

Disposizione disposizione(double W, double H, bool dueRighe) {
    Disposizione d;
    d.dueRighe = dueRighe;
    const int perRiga = dueRighe ? numPosti / 2 : numPosti;
    if (dueRighe) {
        d.w = int((W - 35) / 3);
        d.h = int((H / 7 - 5) / 2);
    } else {
        d.w = int((W - 50) / 6);
        d.h = int(H / 7);
    }
    for (int i = 0; i < numPosti; ++i) {
        const int colonna = i % perRiga;
        const int riga = i / perRiga;
        // For W = 800 one row gives w = 125 and x = 10, 145, 275, 405, 535, 665, so the last
        // button ends at 790.
        const double x = colonna == 0 ? 10 : 10 + d.w + 10 + (colonna - 1) * (d.w + 5);
        d.posti.append(QPointF(x, 10 + riga * (d.h + 5)));
    }
    d.fondo = d.posti.last().y() + d.h;
    return d;
}

int dimensioneEtichette(const QStringList& etichette, const Disposizione& d, int massimo) {
    const double w = d.w - 2 * ButtonOption::padding;
    const double h = d.h - 2 * ButtonOption::padding;
    int size = massimo;
    for (const QString& e : etichette)
        size = std::min(size, AdattaTesto::dimensione(e, w, h, massimo, kMinimo));
    return size;
}

Disposizione scelta(const QStringList& etichette, double W, double H, int massimo) {
    const Disposizione unaRiga = disposizione(W, H, false);
    // The cap at massimo matters when that is under 11: labels at their full size would otherwise
    // still count as too small and force two rows.
    if (dimensioneEtichette(etichette, unaRiga, massimo) >= std::min(leggibile, massimo))
        return unaRiga;
    return disposizione(W, H, true);
}

} // namespace LadderBarra
