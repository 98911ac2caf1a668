/*
 * Copies a move's values into the record; the joker fields start from their in-class defaults.
 */
#include "Controller/giocata.h"

giocata::giocata(bool myisnuovagiocata, int myindicesequenza, const ListaCarte& mycarte,
                 int myfasegalmoro, int myenumattacco)
    : isnuovagiocata(myisnuovagiocata), indicesequenza(myindicesequenza), carte(mycarte),
      fasegalmoro(myfasegalmoro), enumattacco(myenumattacco) {}
