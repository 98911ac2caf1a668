/*
 * Carries a validator's verdict on a meld, accepted only when not refused and holding at least one
 * card.
 */
#include "Controller/risultatoAttacco.h"

risultatoAttacco::risultatoAttacco(std::optional<ListaCarte> arrayCarte, int enumTipo)
    : myenumTipo(enumTipo), myarrayCarte(std::move(arrayCarte)) {}

bool risultatoAttacco::accettato() const {
    return myenumTipo != Rifiutato && myarrayCarte && !myarrayCarte->isEmpty();
}
