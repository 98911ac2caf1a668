#pragma once

#include "Controller/carta.h"

#include <QString>

#include <optional>

// One meld or addition within a move: the target slot, whose area, the whole
// meld after the move and where its joker stands.
//
// carte is a copy of the meld's card list taken when the move is recorded, so
// a later reordering of the slot cannot change what goes on the wire.
class giocata {
public:
    giocata(bool myisnuovagiocata, int myindicesequenza, const ListaCarte& mycarte,
            int myfasegalmoro, int myenumattacco);

    bool isnuovagiocata;
    int indicesequenza;
    ListaCarte carte;
    int fasegalmoro;
    // nullopt is "no value" (the validator's verdict for a meld without a
    // joker), written on the wire as "null".
    std::optional<QString> numerojolly = QStringLiteral("0");
    std::optional<QString> semejolly = QStringLiteral("n");
    bool jollyusato = false;
    int typeOfSlot = 1; // area number as the sender writes it
    int enumattacco;    // 1 own area, 2 another's; on a received meld the area read
};
