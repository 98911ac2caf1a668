#pragma once

// How a headless seat chooses its plays: which melds to lay from its hand,
// what an opening is worth, which card to discard. Plain rules over the
// cards, deterministic, so a rigged deck always gives the same game.
//
// The choices are simple on purpose: no jokers are melded, the pile is never
// drawn, and the search keeps one card that is not a joker in hand so that
// the turn can always end with a discard.

#include "Controller/carta.h"
#include "Controller/risultatoAttacco.h"

#include <QList>

namespace SeatStrategy {

// A card's number (1 to 13; 15 or 16 for a joker), suit letter and points
// (ace 11, court cards 10, a joker 25), read from its name.
int numeroDi(const carta* c);
QChar semeDi(const carta* c);
int punti(const carta* c);

// Disjoint new melds (runs and sets of three or more cards, no jokers) from
// the hand, at most maxMelds of them, covering as many cards as possible and
// then as many points as possible, always leaving at least one card that is
// not a joker. Each meld lists its cards by number, then name.
QList<ListaCarte> melds(const ListaCarte& hand, int maxMelds);

// What a meld accepted with this verdict adds to an opening: an ace in a run
// counts 1 beside a two or three, else 11; a joker counts what it stands
// for; every other card its points.
int valoreApertura(const risultatoAttacco& verdetto);

// The card to discard: the one with the most points that is not a joker
// (a joker only when nothing else is left), the lowest name on a tie.
carta* scarto(const ListaCarte& hand);

// The penalty of a hand left when another player closed: 100 for 13 cards,
// an ace alone 1, otherwise the sum of the cards' points.
int penalita(const ListaCarte& hand);

} // namespace SeatStrategy
