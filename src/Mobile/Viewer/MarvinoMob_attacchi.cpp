// Own melds and additions on own and the other players' slots: the table's
// checks before the validator, the verdict, the cards laid, and the hand
// over to the joker question, the take-back and the opening.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <QGraphicsScene>

using RegoleTavolo::EsitoValidatore;
using RegoleTavolo::Rifiuto;
using RegoleTavolo::SeguitoGiocata;

// A tapped slot goes through three gates: _slotToccabile, a quick check of the selection, and the
// session's validator. giocataRunning goes up once the first gate is passed, so a second tap is
// turned away, and a refusal lowers it again. No card leaves the hand before acceptance, so a
// refusal only has to put order and selection back. An accepted play is then registered at once,
// or held while the player is asked where the joker goes.
bool MarvinoMob::_slotToccabile(const sprCombSeq* slot) const {
    if (!sgioco || !sgioco->mazzopartita || !slot || m_stato != Stato::Nessuno)
        return false;
    // Phases 2 to 98 let the tap through, while 1 and 99 are both turned away.
    if (sgioco->fasegalmoro < 2 || sgioco->fasegalmoro >= 99 || !_slotArmati())
        return false;
    if (giocataRunning || isPresaRunning || isRunningScarto)
        return false;
    // The others' melds take cards only once the player has opened.
    return slot->_indicePosizioneAttaccoAvversario == 1 || _primoAttaccoAbilitato;
}

void MarvinoMob::_onTapSlot(sprCombSeq* slot) {
    if (!_slotToccabile(slot))
        return;
    const int indiceArea = slot->_indicePosizioneAttaccoAvversario;
    const bool mio = indiceArea == 1;
    giocataRunning = true;
    if (mio) {
        // The joker question reads this index back to find the slot again, so it must be set
        // before the play goes on.
        sgioco->numseqcombsel = slot->indexSeq;
    } else if (tipopartita == 1) {
        sgioco->numseqcombselAVV = slot->indexSeq;
    } else {
        // With four seats area 2 maps to AVV1, 3 to AVV2 and 4 to AVV3.
        // _confermaJollyAVVgestComunicaAttaccoDB picks its field by the same mapping, so the two
        // must change together.
        int& indice = indiceArea == 2   ? sgioco->numseqcombselAVV1
                      : indiceArea == 3 ? sgioco->numseqcombselAVV2
                                        : sgioco->numseqcombselAVV3;
        indice = slot->indexSeq;
    }
    sgioco->enumGestoreSelezionato = indiceArea;
    _riallineaSelezione();
    mazzo& m = *sgioco->mazzopartita;

    const Rifiuto prima = RegoleTavolo::verificaPrimaDelValidatore(
        int(slot->carteArray.size()), m.dmiecarte, sgioco->cartegiocata, solounacartasulmonte);
    if (prima != Rifiuto::Nessuno) {
        _mostraRifiuto(prima);
        giocataRunning = false;
        return;
    }
    // Verdict and cards are copied now because acceptance overwrites risAttacco and adds cards to
    // the slot, while the search for a returning joker needs the meld as it was.
    const risultatoAttacco precedente = slot->risAttacco;
    const ListaCarte cartePrecedenti = slot->carteArray;
    const bool ripresa = RegoleTavolo::prendeJollyIndietro(precedente, sgioco->cartegiocata);
    const bool piazza = RegoleTavolo::piazzaJolly(slot->posizioneJollyDecisa, sgioco->cartegiocata);
    RegoleTavolo::preparaJollyInMano(m.dmiecarte);
    const risultatoAttacco w = mio ? sgioco->verificaGiocataOK(*slot, ripresa)
                                   : sgioco->verificaGiocataOKAVV(*slot, ripresa);
    RegoleTavolo::_resetCartepinelleJolly(sgioco->cartegiocata);
    // The verdict carries the two-joker refusal; the slot's own flag is
    // never left raised.
    slot->risAttacco.Duejolly = false;
    const EsitoValidatore esito = RegoleTavolo::esitoValidatore(w);
    if (esito != EsitoValidatore::Accettata) {
        RegoleTavolo::ripristinaOrdine(*slot);
        for (carta* c : slot->carteArray)
            c->ripristinaDaNome();
        _riallineaSelezione();
        giocataRunning = false;
        if (esito == EsitoValidatore::SoloErrore) {
            if (sounds)
                sounds->playerror();
            return;
        }
        _mostraRifiuto(esito == EsitoValidatore::DueJolly ? Rifiuto::DueJolly
                                                          : Rifiuto::GiocataNonAmmessa);
        return;
    }

    // Accepted: the selected cards leave the hand for the slot.
    const DizionarioCarte selezione = sgioco->cartegiocata;
    // The loop walks a copy, so a change to cartegiocata while cards are deselected cannot upset
    // the iteration.
    for (const auto& e : selezione) {
        carta* c = e.second;
        c->setEvents(false);
        c->clearSelection();
        m.dmiecarte.remove(c->nome);
    }
    numcartepropriesel = 0;
    if (sounds)
        sounds->playtiracarta();
    slot->risAttacco = w;
    gestoreAttacchi* area = qobject_cast<gestoreAttacchi*>(slot->parentObject());
    if (area)
        area->arraySprCombSeq[0]->setVisible(true);
    slot->addCarte(w.myarrayCarte.value_or(ListaCarte()), mio ? _primoAttaccoAbilitato : true);
    if (!mio)
        slot->clearSelection();

    carta* ripreso = nullptr;
    if (ripresa) {
        // The joker that comes back is found by its name among the meld's
        // cards before the move.
        const QString chiave = precedente.cartajollyKey.value_or(QString());
        for (carta* c : cartePrecedenti) {
            // A joker matches either by the stored key or by being absent from the accepted list.
            // With no match ripreso stays null, and the switch below treats the play as one
            // without a take-back.
            if (c->isJolly() && (c->nome == chiave || !w.myarrayCarte->contains(c)))
                ripreso = c;
        }
    }
    switch (RegoleTavolo::seguitoGiocata(ripresa && ripreso, piazza, w)) {
    case SeguitoGiocata::RipresaJolly:
        _ripresaJolly(slot, ripreso, indiceArea);
        break;
    case SeguitoGiocata::ConfermaJolly:
        // This branch returns without registering: _confermaJollyCore makes the same
        // _aggiungiGiocata call once the place is confirmed. A take-back, by contrast, breaks out
        // and is registered below.
        _ChiaveJollyRipreso.clear();
        if (mio)
            _confermaJollyMIOgestComunicaAttaccoDB(w);
        else
            _confermaJollyAVVgestComunicaAttaccoDB(w, indiceArea);
        return;
    case SeguitoGiocata::Registra:
        RegoleTavolo::dopoGiocataAccettata(_ChiaveJollyRipreso, _indiceAttaccoRipresoJolly, nullptr,
                                           indiceArea, slot->indexSeq);
        break;
    }
    if (mio)
        _aggiungiGiocataMIOGestEseguiMosseDB(slot->risAttacco);
    else
        _aggiungiGiocataAVVGestEseguiMosseDB(slot->risAttacco, area, slot->indexSeq, indiceArea);
}
