/*
 * Works out the geometry of the card table as pure functions of the stage and the card sizes.
 * dimensioni comes first, since its result feeds the functions that place the deck, pile, hand,
 * badges, attack areas and controls. The slot functions then work inside one attack area, with
 * offsets from its corner, and take the height limits computed by altezzaMaxSlot and
 * altezzaMaxColonna, where 0 means no limit. Tables with quattro() set have four areas instead of
 * two and formulas of their own.
 */
#include "Mobile/Viewer/LayoutTavolo.h"

#include <algorithm>

namespace LayoutTavolo {

namespace {
int intero(double v) {
    return int(v); // toward zero
}
QPointF interi(double x, double y) {
    return QPointF(intero(x), intero(y));
}
} // namespace

// The card's w and h keep their fractions while button and badge sizes are cut to whole pixels. ws
// is renewed only in portrait without quattro(); elsewhere the caller's previous value passes
// through.
Dimensioni dimensioni(const Palco& p, int wsPrecedente) {
    const double W = p.W;
    const double H = p.H;
    Dimensioni d;
    d.ws = wsPrecedente;
    if (!p.quattro()) {
        if (p.landscape()) {
            d.w = (W - 9 * padding) / 9;
            d.h = 1.25 * d.w;
            d.b = intero(d.w);
            d.bw = intero(2 * d.w);
            d.bh = intero(d.w);
        } else {
            d.w = (W - 6 * padding) / 5;
            d.h = 1.25 * d.w;
            d.b = intero(d.w);
            const double s = (H - 9 * padding) / 9;
            d.bw = intero(2 * s);
            d.bh = intero(s);
            d.ws = intero(d.w);
        }
    } else if (p.landscape()) {
        d.w = (W - 10 * padding) / 10;
        d.h = 1.25 * d.w;
        d.b = intero(d.w);
        d.bw = intero(H / 3 - 24);
        d.bh = intero(d.w);
    } else {
        // Here the height leads and the width follows: H = 740 gives h = 80 and w = 64.
        d.h = (H - 20) / 9;
        d.w = 0.8 * d.h;
        d.b = intero(d.w);
        d.bw = intero(W / 3 - 24);
        d.bh = intero((H - 10 * padding) / 10);
    }
    return d;
}

int fondoBadge(const Dimensioni& d) {
    return std::max(d.bh, d.hb);
}

double yZonaCentrale(const Palco& p, const Dimensioni& d) {
    return (p.H - d.h - d.bh) / 2;
}

double metaTavolo(const Palco& p, const Dimensioni& d) {
    return d.bh + (p.H - d.h - 5 - d.bh) / 2;
}

ZonaCentrale zonaCentrale(const Palco& p, const Dimensioni& d) {
    const double W = p.W;
    const double w = d.w;
    const double h = d.h;
    ZonaCentrale z;
    if (p.quattro() && p.landscape()) {
        // Deck above pile, split at M: with M = 210 and h = 100 the deck is at y 105 and the pile
        // at 215. The draw rectangle spans both, the discard one only the pile.
        const double M = metaTavolo(p, d);
        z.mazzo = interi((W - w) / 2, M - h - 5);
        z.monte = interi((W - w) / 2, M + 5);
        z.rettangoloPescata = QRectF(W / 2 - w / 2 - 5, M - h - 10, w + 10, 2 * h + 20);
        z.rettangoloScarta = QRectF(W / 2 - w / 2 - 5, M, w + 10, h + 10);
    } else {
        const double Yc = yZonaCentrale(p, d);
        z.mazzo = interi(W / 2 - w - 5, Yc + 5);
        z.monte = interi(W / 2 + 5, Yc + 5);
        z.rettangoloPescata = QRectF(W / 2 - w - 10, Yc, 2 * w + 20, h + 10);
        z.rettangoloScarta = QRectF(W / 2, Yc, w + 10, h + 10);
    }
    z.labelCarteMazzo = QPointF(z.mazzo.x() - offsetLabelCarteMazzo, z.mazzo.y());
    return z;
}

double fattoreMano(const Palco& p, const Dimensioni& d, int n) {
    // A hand that fits gets a gap of one percent of a card. Returning here for n of 0 or 1 also
    // keeps n - 1 below from dividing by zero.
    if (n <= 1 || p.W > d.w * n * 1.01)
        return 1.01;
    // Overlaps the cards just enough to span the stage: W = 480, w = 60 and n = 10 give about
    // 0.778, a step of 46.7, so the tenth card starts 420 after the first.
    return 1 - ((d.w * n - p.W) / (n - 1)) / d.w;
}

QPointF cartaMano(const Palco& p, const Dimensioni& d, int i, int n) {
    const double f = fattoreMano(p, d, n);
    return interi(1 + i * d.w * f, p.H - d.h - 3);
}

// The order is part of the result: with quattro() it is lower left, upper right, upper left, lower
// right. The indice of the slot functions counts these from 1, so 2 and 3 are the upper areas.
QList<QPointF> areeAttacchi(const Palco& p, const Dimensioni& d) {
    const double W = p.W;
    const double w = d.w;
    const double h = d.h;
    // The upper areas start below the badges.
    const double bh = fondoBadge(d);
    if (!p.quattro()) {
        if (p.landscape())
            return {QPointF(5, 5), QPointF(6 * w + 30, 5)};
        return {QPointF(5, yZonaCentrale(p, d) + h + 15), QPointF(5, 5)};
    }
    if (p.landscape()) {
        const double M = metaTavolo(p, d);
        return {QPointF(5, M), QPointF(W / 2 + w / 2 + 10, bh + 5), QPointF(5, bh + 5),
                QPointF(W / 2 + w / 2 + 10, M)};
    }
    const double sotto = yZonaCentrale(p, d) + h + 15;
    return {QPointF(5, sotto), QPointF(W / 2 + 5, bh + 15), QPointF(5, bh + 15),
            QPointF(W / 2 + 5, sotto)};
}

QList<QPointF> badgeAvversari(const Palco& p, const Dimensioni& d) {
    const double W = p.W;
    if (!p.quattro()) {
        if (p.landscape())
            return {interi(W / 2 - d.w - 5, 3)};
        return {interi(W - d.ws - 5, 3)};
    }
    if (p.landscape())
        return {interi(W - d.bw - 20, 1), interi((W - d.w) / 2, 1), QPointF(1, 1)};
    return {interi(W - d.bw, 1), interi(W / 2 - d.bw / 2.0, 1), QPointF(1, 1)};
}

Controlli controlli(const Palco& p, const Dimensioni& d, double hConferma) {
    const double W = p.W;
    const double H = p.H;
    Controlli c;
    c.info = QPointF(W - d.b - 5, H - d.h - 25 - d.b);
    c.ordina = QPointF(c.info.x(), c.info.y() - d.b - 5);
    // On a short stage H/2 - 240 reaches up into the opponents' badges: the
    // box then starts just below them.
    const double sottoBadge =
        p.quattro() ? 1 + fondoBadge(d) + padding : 3 + (p.landscape() ? d.bh : 2 * d.b) + padding;
    c.annulla = QPointF(W / 2 - wAnnullaApertura / 2.0, std::max(H / 2 - 240, sottoBadge));
    // A height of zero or less selects a default based on the button size.
    if (hConferma <= 0)
        hConferma = d.b + 40;
    if (p.landscape())
        c.confermaJolly = QRectF(W / 2 + 10, H - d.h - hConferma - 25, wConfermaJolly, hConferma);
    else
        c.confermaJolly = QRectF(5, yZonaCentrale(p, d) - 25, wConfermaJolly, hConferma);
    c.labelJolly = QPointF(c.confermaJolly.x(), c.confermaJolly.y() - 35);
    c.tornaAGiocare = interi((W - wBottoneTornaAGiocare) / 2, (H - hBottoneTornaAGiocare) / 2);
    return c;
}

// Doubled because cards there run sideways in steps of W / 3: the fourth starts at W and ends at
// exactly 2 * W.
double larghezzaSlot(const Slot& s) {
    return s.tipopartita == 2 && s.portrait ? 2 * s.W : s.W;
}

double altezzaSlot(const Slot& s) {
    if (s.tipopartita == 2 && !s.portrait) {
        const double h = 1.5 * s.H;
        return s.altezzaMax > 0 ? std::min(h, s.altezzaMax) : h;
    }
    return s.H;
}

double altezzaMaxSlot(const Palco& p, const Dimensioni& d) {
    if (!p.quattro() || !p.landscape())
        return 0;
    // Upper areas start 5 below the badges and the lower ones at M; the
    // lower ones end above the hand at H - h - 3. Two pixels apart from
    // either.
    const double M = metaTavolo(p, d);
    // The smaller of the two spaces serves upper and lower areas alike: H = 475, h = 100, M = 210
    // and badges ending at 50 leave 155 and 162, so the limit is 153.
    return std::min(M - (fondoBadge(d) + 5), p.H - d.h - 3 - M) - 2;
}

double altezzaMaxColonna(const Palco& p, const Dimensioni& d, int indice) {
    if (!p.quattro() || p.landscape() || (indice != 2 && indice != 3))
        return 0;
    // From the area's top, 15 below the badges, to two pixels above the
    // deck and the pile at Yc + 5.
    return yZonaCentrale(p, d) + 5 - (fondoBadge(d) + 15) - 2;
}

// A larger divisor means a tighter pile: for H = 110 the step is 27.5 up to six cards and 20 from
// seven on.
double divisorePila(int n, bool banner) {
    if (banner)
        return 6.5;
    return n > 6 ? 5.5 : 4;
}

QPointF posizioneCartaSlot(const Slot& s, int i, int n, bool banner, double mostrata) {
    if (s.tipopartita == 2 && s.portrait)
        return QPointF(i * s.W / 3, 0);
    double passo = s.H / divisorePila(n, banner);
    if (s.altezzaMax > 0 && n > 1) {
        const double vista = mostrata > 0 ? mostrata : s.H;
        // Squeezes the step so that the last card ends at the limit: H = 100, seven cards and
        // altezzaMax = 160 lower it from 18.2 to 10, and 60 + 100 = 160. When even one card is too
        // tall the step is 0, never negative.
        passo = std::min(passo, std::max(0.0, (s.altezzaMax - vista) / (n - 1)));
    }
    return QPointF(0, i * passo);
}

QRectF strisciaSlot(const Slot& s) {
    return QRectF(0, 0, s.W, s.H / 3.8);
}

QList<QPointF> posizioniSlot(const Area& a) {
    const double w = larghezzaSlot(a.slot);
    const double h = altezzaSlot(a.slot);
    QList<QPointF> out{QPointF(0, 0)};
    if (a.slot.tipopartita != 2) {
        for (int i = 1; i < 4; ++i) {
            // On a narrow landscape stage the fourth slot drops below the first instead of
            // extending the row.
            if (i == 3 && a.landscapeStretto)
                out.append(QPointF(0, h + 8));
            else
                out.append(QPointF(out[i - 1].x() + w + 2, 0));
        }
        return out;
    }
    if (a.slot.portrait) {
        // Compact as soon as slot 2 shows: at full steps it would reach down
        // into the deck and the pile; closer still where the room is short.
        double passo = a.slot.H + 2;
        if (a.piuAltoUsato >= 1) {
            passo = 0.55 * a.slot.H;
            // Four slots have three steps between them: with H = 80 and a limit of 182 the step
            // falls from 44 to 34, and the last slot ends at 3 * 34 + 80 = 182.
            if (a.altezzaMax > 0)
                passo = std::min(passo, std::max(0.0, (a.altezzaMax - a.slot.H) / 3));
        }
        for (int i = 1; i < 4; ++i)
            out.append(QPointF(0, out[i - 1].y() + passo));
        return out;
    }
    double passo = a.slot.W + 2;
    // Areas 2 and 4 lie on the right, where the menu button takes room. With stageW = 800, W = 80
    // and dimMenuButton = 60, R = 240 is short of N = 345, so the step shrinks from 82 to 53.75
    // and the slots overlap.
    if (a.indice == 2 || a.indice == 4) {
        const double R = a.stageW / 2 - 15 - a.slot.W / 2 - a.dimMenuButton - 45;
        const double N = 4 * a.slot.W + 25;
        if (R < N)
            passo = a.slot.W - (N - R) / 4;
    }
    for (int i = 1; i < 4; ++i)
        out.append(QPointF(out[i - 1].x() + passo, 0));
    return out;
}

} // namespace LayoutTavolo
