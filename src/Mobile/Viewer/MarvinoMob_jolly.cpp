// Jokers on the table: the confirmation of a new joker's place, moving it
// within its meld, and taking one back.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <utility>

namespace {

// The pair of move buttons of an area index: 1 own; two seats 2 the
// opponent's; four seats 2, 3, 4 the areas AVV1, AVV2, AVV3.
std::pair<ButtonOption*, ButtonOption*> coppia(const MarvinoMob& t, int indiceArea) {
    switch (RegoleTavolo::gestoreDellIndice(t.numgiocatori, indiceArea)) {
    case RegoleTavolo::Gestore::MIO:
        return {t.btnSu, t.btnGiu};
    case RegoleTavolo::Gestore::AVV:
        return {t.btnSuAVV, t.btnGiuAVV};
    case RegoleTavolo::Gestore::AVV1:
        return {t.btnSuAVV1, t.btnGiuAVV1};
    case RegoleTavolo::Gestore::AVV2:
        return {t.btnSuAVV2, t.btnGiuAVV2};
    case RegoleTavolo::Gestore::AVV3:
        return {t.btnSuAVV3, t.btnGiuAVV3};
    }
    return {nullptr, nullptr};
}

} // namespace

void MarvinoMob::_mostraPulsantiJolly(int indiceArea, bool mostra) {
    const auto [su, giu] = coppia(*this, indiceArea);
    if (su)
        su->setVisible(mostra);
    if (giu)
        giu->setVisible(mostra);
}

// ------------------------------------------------------- asking the place

void MarvinoMob::_confermaJollyMIOgestComunicaAttaccoDB(const risultatoAttacco& verdetto) {
    if (!sgioco || !gestoreAttacchiMIO)
        return;
    b_confermaJollyMIOgestComunicaAttaccoDB = true;
    _areaJollyInAttesa = 1;
    _slotJollyInAttesa = gestoreAttacchiMIO->slot(sgioco->numseqcombsel);
    _mostraPulsantiJolly(1, true);
    _azioniComuniConfermaJolly(verdetto);
}

void MarvinoMob::_confermaJollyAVVgestComunicaAttaccoDB(const risultatoAttacco& verdetto,
                                                        int indiceArea) {
    if (!sgioco)
        return;
    gestoreAttacchi* area = areaDellIndice(indiceArea);
    if (!area || area == gestoreAttacchiMIO)
        return;
    int indice = sgioco->numseqcombselAVV;
    if (tipopartita == 2)
        indice = indiceArea == 2   ? sgioco->numseqcombselAVV1
                 : indiceArea == 3 ? sgioco->numseqcombselAVV2
                                   : sgioco->numseqcombselAVV3;
    b_confermaJollyAVVgestComunicaAttaccoDB = true;
    _areaJollyInAttesa = indiceArea;
    _slotJollyInAttesa = area->slot(indice);
    _mostraPulsantiJolly(indiceArea, true);
    _azioniComuniConfermaJolly(verdetto);
}

void MarvinoMob::_azioniComuniConfermaJolly(const risultatoAttacco& verdetto) {
    // No slot takes a tap until the place is confirmed (_slotArmati).
    giocataRunning = false;
    numcartepropriesel = 0;
    btnscartaEnabled = false;
    _setupEventsMonteScarti(false);
    abilitacarteinmano(_primoAttaccoAbilitato);
    _verificaRisultatoEnumConfermaJolly = verdetto;
    if (lblJolly) {
        lblJolly->setText(RegoleTavolo::testoJolly(verdetto));
        lblJolly->setVisible(true);
    }
    if (btnConfJolly)
        btnConfJolly->setVisible(true);
    if (_btnResetGioca && _btnResetGioca->isVisible()) {
        _storeVisibAnnullaBtn = true;
        _mostraAnnullaApertura(false);
    }
    // Deck, pile and the others' areas go, the pending one too: the joker
    // text tells where the joker stands.
    _visibilityControlliMazzoeScarti(false);
    if (!_primoAttaccoAbilitato)
        _checkApertura = true;
}

// --------------------------------------------------------- moving the joker

void MarvinoMob::_muoviJolly(int, int verso) {
    // Only the pending area's pair is on show; the move acts on the slot
    // remembered when the question was asked.
    sprCombSeq* slot = _slotJollyInAttesa;
    if (!slot || _slotArmati())
        return;
    if (verso < 0)
        _muoviSuCore(slot);
    else
        _muoviGiuCore(slot);
}

void MarvinoMob::_muoviSuCore(sprCombSeq* slot) {
    RegoleTavolo::muoviJolly(*slot, RegoleTavolo::Verso::Su);
    _tolgoRimmettoCarte(slot);
}

void MarvinoMob::_muoviGiuCore(sprCombSeq* slot) {
    RegoleTavolo::muoviJolly(*slot, RegoleTavolo::Verso::Giu);
    _tolgoRimmettoCarte(slot);
}

void MarvinoMob::_tolgoRimmettoCarte(sprCombSeq* slot) {
    RegoleTavolo::ripristinaOrdine(*slot);
    // Own melds stay whole until the opening is stored; strips after.
    const bool strisce = slot->_indicePosizioneAttaccoAvversario != 1 || _primoAttaccoAbilitato;
    slot->resizeCarte(strisce);
    _verificaRisultatoEnumConfermaJolly = slot->risAttacco;
    if (lblJolly)
        lblJolly->setText(RegoleTavolo::testoJolly(slot->risAttacco));
}

// ------------------------------------------------------- taking one back

void MarvinoMob::_ripresaJolly(sprCombSeq* slot, carta* jolly, int indiceArea) {
    if (!sgioco || !sgioco->mazzopartita || !slot || !jolly)
        return;
    jolly->ripristinaDaNome();
    jolly->semeOrdineNumerico = 5;
    jolly->setScrollRect(QRectF());
    jolly->setParentItem(_secondoLev);
    jolly->setVisible(true);
    sgioco->mazzopartita->dmiecarte.insert(jolly->nome, jolly);
    jolly->setEvents(
        true, [this](carta* c) { onMouseClickCarta(c); }, {}, true);
    slot->posizioneJollyDecisa = false;
    RegoleTavolo::dopoGiocataAccettata(_ChiaveJollyRipreso, _indiceAttaccoRipresoJolly, jolly,
                                       indiceArea, slot->indexSeq);
    if (sounds)
        sounds->playgalmoro();
    setupmiecarte();
}

// -------------------------------------------------------------- confirming

void MarvinoMob::_confermaJolly() {
    _confermaJollyCore(false);
}

void MarvinoMob::_confermaJollyCore(bool) {
    sprCombSeq* slot = _slotJollyInAttesa;
    const int indiceArea = _areaJollyInAttesa;
    if (!sgioco || !slot || _slotArmati())
        return;
    if (btnConfJolly)
        btnConfJolly->setVisible(false);
    _visibilityControlliMazzoeScarti(true);
    if (_storeVisibAnnullaBtn) {
        _mostraAnnullaApertura(true);
        _storeVisibAnnullaBtn = false;
    }
    b_confermaJollyMIOgestComunicaAttaccoDB = false;
    b_confermaJollyAVVgestComunicaAttaccoDB = false;
    if (lblJolly)
        lblJolly->setText(QString());
    giocataRunning = true;
    _mostraPulsantiJolly(indiceArea, false);
    _slotJollyInAttesa = nullptr;
    _areaJollyInAttesa = 0;
    _verificaRisultatoEnumConfermaJolly.reset();

    slot->posizioneJollyDecisa = true;
    RegoleTavolo::ripristinaOrdine(*slot);
    slot->risAttacco.myarrayCarte = slot->carteArray;
    const risultatoAttacco verdetto = slot->risAttacco;
    if (indiceArea == 1) {
        // Before the opening this adds the meld to it, valued as it lies now.
        sgioco->numseqcombsel = slot->indexSeq;
        _aggiungiGiocataMIOGestEseguiMosseDB(verdetto);
    } else {
        _aggiungiGiocataAVVGestEseguiMosseDB(verdetto, areaDellIndice(indiceArea), slot->indexSeq,
                                             indiceArea);
    }
    // An opening sent by this confirmation keeps the controls off until
    // it is stored.
    if (timerEseguiOperazioniScarto || isPresaRunning)
        return;
    abilitacarteinmano(true);
    if (tipopartita == 2) {
        btnscartaEnabled = true;
        _setupEventsMonteScarti(true);
    }
}
