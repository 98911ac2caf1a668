#pragma once

// How the tap-driven seat chooses the plays that SeatStrategy leaves out:
// melds with a joker, melds that must hold one given card (the card taken
// from the pile), additions to the melds on the table and taking a joker
// back. Plain rules over the card names, deterministic for one hand; the
// table's own checks have the last word on every play.

#include "Controller/carta.h"
#include "Controller/risultatoAttacco.h"

#include <QList>
#include <QString>

#include <functional>

namespace StrategiaTocchi {

// A meld on the table as its slot's verdict tells it.
struct MeldSulTavolo {
    int tipo = risultatoAttacco::Rifiutato; // Combinazione or Scala
    ListaCarte carte;
    bool jolly = false;
    QString semeJolly; // the suit letter the joker stands for
    int numeroJolly = 0;
};

MeldSulTavolo daVerdetto(const risultatoAttacco& verdetto, const ListaCarte& carte);

// The card extends the meld as a plain addition: a set of fewer than four
// without its suit (the suit its joker stands for counts as taken), a run
// at either end.
bool attacca(const MeldSulTavolo& meld, const carta* c);

// A joker alone extends the meld: a set of three, or a run with room at an
// end; never a meld that holds a joker already.
bool accoglieJolly(const MeldSulTavolo& meld);

// New melds of two hand cards and the hand's first joker (by name): two
// numbers of one suit one or two apart, or one number in two suits; the
// richest first, then by name.
QList<ListaCarte> conJolly(const ListaCarte& hand);

// New melds that hold the card c (which need not be in the hand) with hand
// cards: plain runs and sets first, longest first, then those with a joker.
QList<ListaCarte> conCarta(const ListaCarte& hand, carta* c);

// Whether a discard is left after laying these cards of the hand: at least
// one card stays, and a single one is neither a joker nor the card named
// bloccata (the card taken from the pile this turn).
bool restaScarto(const ListaCarte& hand, const ListaCarte& posate, const QString& bloccata = {});

// Whether the joker of the meld `da`, taken back by playing c from the
// hand, can be laid again in the same turn: in a new meld of two hand cards
// (when an own slot is free), or alone on a meld that takes it (the one it
// came from as the take-back leaves it, or one of `altri`), a discard left
// either way.
bool rigiocaJolly(const ListaCarte& hand, carta* c, const MeldSulTavolo& da,
                  const QList<MeldSulTavolo>& altri, bool slotLibero, const QString& bloccata = {});

// What a meld is worth to the opening as the table would judge it; -1
// when the table refuses it.
using Giudice = std::function<int(const ListaCarte&)>;

// The opening: SeatStrategy's plain melds and one meld with a joker when
// the hand holds one, together worth 40 or more; with obbligata (a card
// taken from the pile, in the hand or not) only plans whose first meld
// holds it. Empty when no such plan is found.
QList<ListaCarte> apertura(const ListaCarte& hand, carta* obbligata, const Giudice& valore);

} // namespace StrategiaTocchi
