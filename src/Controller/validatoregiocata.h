#pragma once

#include "Controller/carta.h"
#include "Controller/risultatoAttacco.h"

#include <QString>

class sprCombSeq;

// The meld validator: does the selection form a set (one number, distinct
// suits, at most four cards) or a run (consecutive numbers of one suit), each
// with at most one joker, alone or laid on a meld already on a slot? It also
// decides where the joker stands and in which order the meld is shown.
//
// It works on the session's selection, given by reference: the selection is
// enlarged with the slot's cards when an addition is judged, and the cards
// judged are marked (an ace counted high, what a joker stands for). Callers
// put jokers and aces back from their names afterwards; the validator also
// does so itself on entry, so a card left marked by an earlier call can never
// change a verdict.
//
// Every phone runs the same rules on the same cards: the orders used are total
// (card name last), so equal cards never swap places between phones.
class validatoregiocata {
public:
    explicit validatoregiocata(DizionarioCarte& cartegiocata) : m_cartegiocata(cartegiocata) {}

    // The selection laid on one of the player's own slots: a new meld when
    // the slot holds none, else an addition.
    risultatoAttacco verificaGiocataOK(sprCombSeq& sprAttacco, bool ripresajolly);
    // The selection laid on another player's slot: always an addition.
    risultatoAttacco verificaGiocataOKAVV(sprCombSeq& sprAttacco, bool ripresajolly);
    // The selection judged as one meld, the given verdict (if any) saying
    // where the meld's joker already stands. An empty selection is refused.
    risultatoAttacco
    _verificaGiocataVergine(const risultatoAttacco* currentRisultatoAttacco = nullptr,
                            bool ripresaJolly = false);

    // Suit order 1..4 to suit letter c, q, f, p; anything else "j".
    static QString _getSemeFromsemeOrdineNumerico(int semeOrdineNumerico);
    // Suit letter to order: c 1, q 2, f 3, p 4, anything else 5.
    static int _getNumeroOrdineFromSeme(const QString& seme);

private:
    risultatoAttacco _verificaGiocataSverginata(sprCombSeq& combattacco, bool ripresajolly);
    risultatoAttacco _valutaCombinazione(const ListaCarte& tmpArrGiocata,
                                         const ListaCarte& tmpArrCarteInAttacco,
                                         const risultatoAttacco& currentRisultatoAttacco,
                                         bool ripresajolly);
    risultatoAttacco giudica(const risultatoAttacco* precedente, bool ripresa);
    risultatoAttacco combinazione(const risultatoAttacco* precedente, bool conJolly);
    // Jokers and aces of the selection (and of the slot, when given) back to
    // their dealt values, whatever an earlier call left on them.
    void ripristinaSelezione(sprCombSeq* slot = nullptr);

    DizionarioCarte& m_cartegiocata;
};
