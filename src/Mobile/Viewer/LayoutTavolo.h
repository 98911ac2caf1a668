#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// The arithmetic of the play table's layout: every size and position follows
// from the stage, the table type (1 two seats, 2 four seats) and the
// orientation. Plain functions over plain numbers, so the formulas are
// tested without a scene; the table and its meld areas read them.
//
// All of it is 64-bit floating point in the order written; the sizes and
// positions that are whole numbers on the table are truncated toward zero
// here already, the rest keep their fractions.
namespace LayoutTavolo {

constexpr double padding = 5;
constexpr double offsetLabelCarteMazzo = 60;
constexpr int wBottoneTornaAGiocare = 300;
constexpr int hBottoneTornaAGiocare = 150;
constexpr int wAnnullaApertura = 300;
constexpr int hAnnullaApertura = 200;
constexpr int wConfermaJolly = 150;

// Card, button and badge sizes.
struct Dimensioni {
    double w = 0; // card width
    double h = 0; // card height
    int b = 0;    // side of the square buttons
    int bw = 0;   // compact badge
    int bh = 0;
    int ws = 0; // tall badge (two seats, portrait)
    // The compact badges' own height, kept from their building through a
    // rotation (0: bh).
    int hb = 0;
};

// The stage the table lays out on: W, and H already without the banner.
struct Palco {
    double W = 0;
    double H = 0;
    int tipopartita = 1;
    bool landscape() const { return W > H; } // a square stage counts as portrait
    bool quattro() const { return tipopartita == 2; }
};

// wsPrecedente is kept where the table does not recompute the tall badge.
Dimensioni dimensioni(const Palco& p, int wsPrecedente);

// How far down the opponents' compact badges reach: bh, or the badges' own
// height when they were built taller, on a longer stage.
int fondoBadge(const Dimensioni& d);

// Top of the central zone, and the middle line of a four-seat landscape table.
double yZonaCentrale(const Palco& p, const Dimensioni& d);
double metaTavolo(const Palco& p, const Dimensioni& d);

struct ZonaCentrale {
    QPointF mazzo;            // the covered deck's top card (whole numbers)
    QPointF monte;            // the discard pile (whole numbers)
    QRectF rettangoloPescata; // around deck and pile
    QRectF rettangoloScarta;  // around the pile
    QPointF labelCarteMazzo;  // the deck-count label
};
ZonaCentrale zonaCentrale(const Palco& p, const Dimensioni& d);

// Hand card i of n (whole numbers).
QPointF cartaMano(const Palco& p, const Dimensioni& d, int i, int n);
// The spread factor of a hand of n cards.
double fattoreMano(const Palco& p, const Dimensioni& d, int n);

// Top-left corners of the meld areas: own first, then the others' in area
// order (two seats: the opponent; four seats: AVV1, AVV2, AVV3).
QList<QPointF> areeAttacchi(const Palco& p, const Dimensioni& d);

// Opponents' badges: two seats one place for both badges; four seats the
// badges of offsets 1, 2, 3 (whole numbers).
QList<QPointF> badgeAvversari(const Palco& p, const Dimensioni& d);

struct Controlli {
    QPointF info;          // the info button
    QPointF ordina;        // the sort button
    QPointF annulla;       // the undo-opening button
    QRectF confermaJolly;  // the confirm-joker button
    QPointF labelJolly;    // the joker label
    QPointF tornaAGiocare; // whole numbers
};
// hConferma: the confirm-joker button's own height, which it keeps from its
// building on (0: the height a button built at these sizes has).
Controlli controlli(const Palco& p, const Dimensioni& d, double hConferma = 0);

// ---- one meld slot and one meld area ----

struct Slot {
    int tipopartita = 1;
    double W = 0; // card size
    double H = 0;
    bool portrait = false; // strictly stageW < stageH for the slot
    // The room a slot's height may take (0: no limit): at four seats in
    // landscape an upper area must end above the lower ones, and a lower
    // one above the hand.
    double altezzaMax = 0;
};
// That room at four seats in landscape; 0 elsewhere.
double altezzaMaxSlot(const Palco& p, const Dimensioni& d);
double larghezzaSlot(const Slot& s);
double altezzaSlot(const Slot& s);
// Stacking divisor of a meld of n cards.
double divisorePila(int n, bool banner);
// Place of card i in a slot: fan at four seats in portrait, else a stack.
// mostrata is the height each card shows (0: whole); a stack steps closer
// when it would run past the slot's room.
QPointF posizioneCartaSlot(const Slot& s, int i, int n, bool banner, double mostrata = 0);
// The strip of a stacked card that shows once clipped.
QRectF strisciaSlot(const Slot& s);

struct Area {
    Slot slot;
    int indice = 1;       // 1 own, 2..4 the others'
    int piuAltoUsato = 0; // highest used slot
    double stageW = 0;
    bool landscapeStretto = false; // stageW > stageH
    int dimMenuButton = 0;
    // The room the compact four-seat column may take (0: no limit).
    double altezzaMax = 0;
};
// That room for area indice (2..4) at four seats in portrait: an upper area
// ends above the deck and the pile. 0 elsewhere.
double altezzaMaxColonna(const Palco& p, const Dimensioni& d, int indice);
// The four slots' top-left corners inside the area.
QList<QPointF> posizioniSlot(const Area& a);

} // namespace LayoutTavolo
