// Recording an accepted meld in the move of the turn and posting it; the
// rule box that tells a refused move.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/giocata.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Viewer/Mossa.h"
#include "Viewer/sprMostraMessaggioErrore.h"

namespace {

// The wire carries the meld as the mover sees it: the slot's display order,
// copied when recorded.
giocata registrazione(const risultatoAttacco& v, const sprCombSeq* slot, int fase, int enumattacco,
                      int indiceArea) {
    const ListaCarte carte = slot && !slot->carteArray.isEmpty()
                                 ? slot->carteArray
                                 : v.myarrayCarte.value_or(ListaCarte());
    giocata g(true, slot ? slot->indexSeq : 0, carte, fase, enumattacco);
    g.typeOfSlot = indiceArea;
    // Copied as the verdict holds them, with or without a joker in the meld:
    // a set the joker was taken back from still names the card it stood
    // for, and the other phones judge the meld with those values.
    g.jollyusato = v.jollyusato;
    g.semejolly = v.semejolly;
    g.numerojolly = v.numerojolly;
    return g;
}

} // namespace

gestoreAttacchi* MarvinoMob::areaDellIndice(int indiceArea) const {
    return areaDelGestore(RegoleTavolo::gestoreDellIndice(numgiocatori, indiceArea));
}

void MarvinoMob::_aggiungiGiocataMIOGestEseguiMosseDB(const risultatoAttacco& verdetto) {
    if (!sgioco || !gestoreAttacchiMIO)
        return;
    numcartepropriesel = 0;
    const int indice = sgioco->numseqcombsel;
    sprCombSeq* slot = gestoreAttacchiMIO->slot(indice);
    sgioco->mossagiocata->lastfase = sgioco->fasegalmoro;
    sgioco->mossagiocata->addGiocata(
        registrazione(verdetto, slot, sgioco->fasegalmoro, 1,
                      RegoleTavolo::indiceArea(RegoleTavolo::Gestore::MIO)));
    gestoreAttacchiMIO->rendiVisibileAttaccoSuccessivo(indice);
    if (slot)
        slot->clearSelection();
    sgioco->enumGestoreSelezionato = 1;
    if (_primoAttaccoAbilitato) {
        sgioco->eseguimossa();
        sgioco->cartegiocata = DizionarioCarte();
        removehighligthmazzo();
        _entraStato(Stato::eseguimossacompleto);
        return;
    }
    // Before the opening nothing is posted: the meld joins the opening, and
    // until it is sent the player can neither draw, discard nor touch the
    // others' melds.
    _checkApertura = true;
    _mostraAnnullaApertura(true);
    _visibilityControlliMazzoeScarti(false);
    _setupEventsMonteScarti(false);
    btnscartaEnabled = false;
    sgioco->enumGestoreSelezionato = 1;
    _aggiungiMossePrimoAttacco();
}

void MarvinoMob::_aggiungiGiocataAVVGestEseguiMosseDB(const risultatoAttacco& verdetto,
                                                      gestoreAttacchi* area, int indice,
                                                      int indiceArea) {
    if (!sgioco || !area)
        return;
    sprCombSeq* slot = area->slot(indice);
    if (slot)
        slot->risAttacco = verdetto;
    numcartepropriesel = 0;
    sgioco->mossagiocata->lastfase = sgioco->fasegalmoro;
    sgioco->mossagiocata->addGiocata(
        registrazione(verdetto, slot, sgioco->fasegalmoro, 2, indiceArea));
    sgioco->enumGestoreSelezionato = indiceArea;
    sgioco->eseguimossa();
    sgioco->cartegiocata = DizionarioCarte();
    removehighligthmazzo();
    sgioco->enumGestoreSelezionato = 1;
    _entraStato(Stato::eseguimossacompleto);
}

void MarvinoMob::creaSprMsgErr() {
    if (_sprMsgErr || !_secondoLev)
        return;
    auto* box = new sprMostraMessaggioErrore(_secondoLev);
    box->setPos((MobSettings::stageW - sprMostraMessaggioErrore::getMyW()) / 2,
                (getStageH() - sprMostraMessaggioErrore::getMyH()) / 2);
    box->setZValue(200);
    _sprMsgErr = box;
    // A second refusal within the 2 s changes the text of this box, which
    // still goes when its own time is over.
    QPointer<sprMostraMessaggioErrore> questo = box;
    singleShot(2000, this, [questo] {
        if (questo)
            delete questo.data();
    });
}

void MarvinoMob::_mostraRifiuto(RegoleTavolo::Rifiuto rifiuto) {
    creaSprMsgErr();
    if (_sprMsgErr)
        _sprMsgErr->mostra(rifiuto);
    if (sounds)
        sounds->playerror();
}
