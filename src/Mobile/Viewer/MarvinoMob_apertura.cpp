// The 40-point opening: melds held on the phone until together they are
// worth 40, then sent as one batch; the undo button takes them back.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Controller/validatoregiocata.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Viewer/Mossa.h"

using RegoleTavolo::EsitoApertura;

QList<sprCombSeq*> MarvinoMob::_slotMiei() const {
    return gestoreAttacchiMIO ? gestoreAttacchiMIO->arraySprCombSeq : QList<sprCombSeq*>();
}

void MarvinoMob::_mostraAnnullaApertura(bool mostra) {
    if (_btnResetGioca)
        _btnResetGioca->setVisible(mostra);
}

void MarvinoMob::_fermaControlloApertura() {
    // Also called from the watch's own tick: it goes once the tick is over.
    if (Timer* t = timerEseguiOperazioniScarto) {
        timerEseguiOperazioniScarto = nullptr;
        t->reset();
        t->deleteLater();
    }
}

void MarvinoMob::_azzeraAperturaEJolly() {
    _fermaControlloApertura();
    for (int indice = 1; indice <= (tipopartita == 2 ? 4 : 2); ++indice)
        _mostraPulsantiJolly(indice, false);
    if (btnConfJolly)
        btnConfJolly->setVisible(false);
    if (lblJolly)
        lblJolly->setText(QString());
    _mostraAnnullaApertura(false);
    _storeVisibAnnullaBtn = false;
    b_confermaJollyMIOgestComunicaAttaccoDB = false;
    b_confermaJollyAVVgestComunicaAttaccoDB = false;
    _devoScartareDopoCoumicazioneAttaccoConJolly = false;
    _devoScartareDopoCoumicazioneAttaccoConJollyForzato = false;
    _verificaRisultatoEnumConfermaJolly.reset();
    _slotJollyInAttesa = nullptr;
    _areaJollyInAttesa = 0;
}

void MarvinoMob::_resetPrimoAttacco() {
    _resetPrimoAttaccoRoutine();
}

// ------------------------------------------------------ pile draw held back

void MarvinoMob::_eseguipresamontescartiPrimoAttacco() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    mazzo& m = *sgioco->mazzopartita;
    carta* presa = m.dmontedegliscarti.value(m.keytopmonte, nullptr);
    if (!presa)
        return;
    _checkApertura = true;
    _mostraAnnullaApertura(true);
    _visibilityControlliMazzoeScarti(false);
    _setupEventsMonteScarti(false);
    sgioco->mossagiocata->presa = 2;
    abilitacontrollimazzo(false);
    solounacartasulmonte = m.keytopmonte;
    sgioco->addmontescartigiocatorecarte(true);
    presa->setEvents(false);
    sgioco->cartaPescataPrimoAttacco = presa;
    sgioco->hoPescatoDalMontePrimoAttacco = true;
    setupmiecarte();
    ++sgioco->fasegalmoro;
    setupEvents(true);
}

// ----------------------------------------------------------- the opening sum

void MarvinoMob::_aggiungiMossePrimoAttacco() {
    if (!sgioco)
        return;
    sgioco->cartegiocata = DizionarioCarte();
    setupmiecarte();
    if (sgioco->fasegalmoro < 99)
        ++sgioco->fasegalmoro;
    // Valued from what lies on the own slots now: a joker moved before its
    // confirmation counts where it was confirmed, and a pile card taken back
    // out of a meld no longer counts as used.
    const QList<sprCombSeq*> mie = _slotMiei();
    _somma40 = RegoleTavolo::valoreApertura(mie);
    const carta* dalMonte = sgioco->cartaPescataPrimoAttacco;
    sgioco->bcartaPescataPrimoAttaccoUsata = sgioco->hoPescatoDalMontePrimoAttacco && dalMonte &&
                                             RegoleTavolo::cartaNegliSlot(dalMonte->nome, mie);
    switch (RegoleTavolo::esitoApertura(_somma40, sgioco->hoPescatoDalMontePrimoAttacco,
                                        sgioco->bcartaPescataPrimoAttaccoUsata)) {
    case EsitoApertura::Attendi:
        giocataRunning = false;
        return;
    case EsitoApertura::MancaCartaDelMonte:
        _mostraRifiuto(RegoleTavolo::Rifiuto::CartaMonteNonUtile);
        isRunningScarto = false;
        giocataRunning = false;
        return;
    case EsitoApertura::InviaPresaPoiGiocate:
        _eseguoPresaDB();
        return;
    case EsitoApertura::InviaGiocate:
        _eseguoAttacchiDB();
        return;
    }
}

// --------------------------------------------------------------- the batch

void MarvinoMob::_eseguoPresaDB() {
    // From here the draw is on its way: an undo would take back melds whose
    // draw the server already holds, so the button goes now.
    _mostraAnnullaApertura(false);
    sgioco->fasegalmoro = 1;
    isPresaRunning = true;
    sgioco->eseguimossa();
    _entraStato(Stato::_eseguimossacompletoPescataPrimoAttacco);
}

void MarvinoMob::_eseguimossacompletoPescataPrimoAttacco() {
    _avviaTimerPartita();
    if (!sgioco->iseseguimossacompleto())
        return;
    isPresaRunning = false;
    _lasciaStato();
    ++sgioco->fasegalmoro;
    giocataRunning = true;
    _eseguoAttacchiDB();
}

void MarvinoMob::_eseguoAttacchiDB() {
    _mostraAnnullaApertura(false);
    _storeVisibAnnullaBtn = false;
    _visibilityControlliMazzoeScarti(true);
    btnscartaEnabled = false;
    _setupEventsMonteScarti(false);
    abilitacarteinmano(false);
    sgioco->eseguimossaPrimoAttacco();
    _primoAttaccoAbilitato = true;
    _checkApertura = false;
    _fermaControlloApertura();
    timerEseguiOperazioniScarto = new Timer(250, 0, this);
    connect(timerEseguiOperazioniScarto, &Timer::tick, this, [this] { _OperazioniDopoApertura(); });
    timerEseguiOperazioniScarto->start();
}

void MarvinoMob::_OperazioniDopoApertura() {
    if (!sgioco || !sgioco->AperturaEffettuataOK)
        return; // no time limit: the session retries every meld until stored
    btnscartaEnabled = true;
    _setupEventsMonteScarti(true);
    abilitacarteinmano(true);
    // From now on own melds are shown as strips, except in the four-seat
    // portrait fan.
    if (gestoreAttacchiMIO && (tipopartita == 1 || MobSettings::stageW > MobSettings::stageH))
        gestoreAttacchiMIO->resizeCarte(true);
    giocataRunning = false;
    _fermaControlloApertura();
}

// ----------------------------------------------------------------- the undo

void MarvinoMob::_resetPrimoAttaccoRoutine() {
    if (!sgioco || !sgioco->mazzopartita || !gestoreAttacchiMIO)
        return;
    // Refused while the held-back pile draw is being stored, and once the
    // batch has begun: there is no opening on the phone left to undo.
    if (!_checkApertura || isPresaRunning ||
        statoPartita() == Stato::_eseguimossacompletoPescataPrimoAttacco)
        return;
    mazzo& m = *sgioco->mazzopartita;
    sgioco->mossagiocata = std::make_shared<Mossa>(miaposizione);
    numcartepropriesel = 0;
    _ChiaveJollyRipreso.clear();
    _indiceAttaccoRipresoJolly.clear();

    _mostraAnnullaApertura(false);
    _storeVisibAnnullaBtn = false;
    if (btnConfJolly)
        btnConfJolly->setVisible(false);
    _visibilityControlliMazzoeScarti(true);
    if (b_confermaJollyMIOgestComunicaAttaccoDB) {
        b_confermaJollyMIOgestComunicaAttaccoDB = false;
        _mostraPulsantiJolly(1, false);
        _slotJollyInAttesa = nullptr;
        _areaJollyInAttesa = 0;
        _verificaRisultatoEnumConfermaJolly.reset();
    }
    _checkApertura = false;
    _somma40 = 0;
    if (lblJolly)
        lblJolly->setText(QString());

    // The cards of the own melds go back into the hand as dealt cards.
    for (sprCombSeq* s : _slotMiei()) {
        for (carta* c : s->carteArray) {
            c->ripristinaDaNome();
            c->semeOrdineNumerico = validatoregiocata::_getNumeroOrdineFromSeme(c->nome.left(1));
            c->setScrollRect(QRectF());
            c->setParentItem(_secondoLev);
            m.dmiecarte.insert(c->nome, c);
        }
        s->rilasciaCarte();
    }
    gestoreAttacchiMIO->resetGestore();
    sgioco->numseqcombsel = 0;
    attaccoDaSelezionare = 0;
    sgioco->enumGestoreSelezionato = 1;
    if (sprCombSeq* primo = gestoreAttacchiMIO->slot(0)) {
        primo->clearSelection();
        primo->setVisible(true);
    }

    for (const auto& e : m.dmiecarte)
        e.second->clearSelection();
    carta* dalMonte =
        sgioco->hoPescatoDalMontePrimoAttacco ? sgioco->cartaPescataPrimoAttacco : nullptr;
    if (dalMonte && m.dmiecarte.contains(dalMonte->nome)) {
        // Back on the pile as its top: the player draws again, even this card.
        btnscartaEnabled = false;
        _setupEventsMonteScarti(false);
        sgioco->scartacarta(dalMonte, true);
        dalMonte->setEvents(false);
        mostramontescartisetup(true);
        SetControlsMonteScarti();
        solounacartasulmonte.clear();
        sgioco->fasegalmoro = 1;
        setupEvents(true);
    } else {
        // A deck draw stays stored: the player melds again or discards.
        sgioco->fasegalmoro = 2;
        btnscartaEnabled = true;
        _setupEventsMonteScarti(true);
        abilitacarteinmano(true);
    }
    sgioco->hoPescatoDalMontePrimoAttacco = false;
    sgioco->bcartaPescataPrimoAttaccoUsata = false;
    sgioco->cartaPescataPrimoAttacco = nullptr;
    setupmiecarte();
    sgioco->cartegiocata = DizionarioCarte();
    giocataRunning = false;
}
