#include "support/SeatStrategy.h"

#include <cmath>

namespace SeatStrategy {

namespace {

int numeroDi(const carta* c) {
    return c->nome.mid(1, 2).toInt();
}

int punti(const carta* c) {
    const double p = carta::punteggioPerNumero(c->nome.mid(1, 2));
    return std::isnan(p) ? 0 : int(p);
}

} // namespace

int penalita(const ListaCarte& hand) {
    if (hand.size() == 13)
        return 100;
    if (hand.size() == 1)
        return numeroDi(hand.first()) == 1 ? 1 : punti(hand.first());
    int totale = 0;
    for (const carta* c : hand)
        totale += punti(c);
    return totale;
}

} // namespace SeatStrategy
