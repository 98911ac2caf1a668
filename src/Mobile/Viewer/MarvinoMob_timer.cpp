// The turn timer and the moves it plays for the player.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/RegoleTavolo.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Platform/UrlVars.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"

// Starts the count again from zero. The old timer is stopped first, even when the game is over, so
// two never tick together.
void MarvinoMob::_lanciaTimerCarta() {
    _fermaTimerCarta();
    if (_partitaFinita || m_distrutto)
        return;
    missedTimertiracarta = 0;
    timertiracarta = new Timer(kPeriodoTimerCarta, 0, this);
    connect(timertiracarta, &Timer::tick, this, [this] { _checkTimertiracarta(); });
    timertiracarta->start();
}

void MarvinoMob::_fermaTimerCarta() {
    if (timertiracarta) {
        // This can run from inside the timer's own tick, so the object is stopped now and deleted
        // later. The null pointer makes _checkTimertiracarta() ignore a tick that still arrives.
        timertiracarta->reset();
        timertiracarta->deleteLater();
        timertiracarta = nullptr;
    }
}

// Counts the player's idle ticks and plays for him when they reach the limit. Busy ticks move the
// limit along with the count.
void MarvinoMob::_checkTimertiracarta() {
    if (!timertiracarta || !sgioco || _partitaFinita)
        return;
    // A tick that falls while a move of mine is checked or stored is not
    // the player's idle time.
    if (giocataRunning || isPresaRunning || isRunningScarto) {
        ++missedTimertiracarta;
        return;
    }
    if (mioSpr)
        mioSpr->animazionetimertiracarta();
    // With a limit of 10 and 2 missed ticks it acts at count 12, after ten idle ones. It is an
    // equality, so the later counts of the same timer do not set off a new move at each tick.
    if (timertiracarta->currentCount() != numTimerTimout + missedTimertiracarta)
        return;
    missedTimertiracarta = 0;
    // Counts timeouts, not turns: a turn may add one for the draw and another for the discard.
    // _verificaUpdateTimer() reads it.
    ++countVolteTimerAutomatico;
    setupEvents(false);
    settaControlloCom(true);
    // Phase 1 means the draw is still due; in any later phase the turn can be ended by a discard.
    if (sgioco->fasegalmoro == 1)
        _eseguiPresaForzata();
    else
        _eseguiScartoForzato();
}

void MarvinoMob::settaControlloCom(bool abilitaCom) {
    // While automatic play is on the player gets a single tick per wait instead of
    // kTickTimerCarta, so an absent player does not hold up the table.
    numTimerTimout = abilitaCom ? 1 : kTickTimerCarta;
    for (QGraphicsObject* o :
         {static_cast<QGraphicsObject*>(_sfondoTornaAGiocare), // under the button
          static_cast<QGraphicsObject*>(_btnTornaAGiocare)}) {
        if (!o)
            continue;
        // Moved to the top layer when first shown. The background comes first in the list, since
        // among siblings of equal z Qt draws the later one on top.
        if (abilitaCom && _terzoLev && o->parentItem() != _terzoLev)
            o->setParentItem(_terzoLev);
        o->setVisible(abilitaCom);
    }
}

// Gives back the full waiting time and hides the button; a forced move already under way is not
// stopped.
void MarvinoMob::_TornaAGiocare() {
    settaControlloCom(false);
}

// ---------------------------------------------------------- automatic draw

void MarvinoMob::_eseguiPresaForzata() {
    if (!sgioco || !sgioco->mossagiocata || !sgioco->mazzopartita)
        return;
    // Marks nothing busy: the turn timer keeps counting through it.
    _eseguipresamazzo(true);
}

void MarvinoMob::eseguimossacompletoForzata() {
    // Called before the test, so it also runs while the stored move is not yet complete.
    _avviaTimerPartita();
    if (!sgioco || !sgioco->iseseguimossacompleto())
        return;
    // _eseguiScartoForzato() left isRunningScarto set when it posted the joker, and it returns at
    // once while the flag is set. It must be cleared here or the discard would not follow.
    giocataRunning = false;
    isRunningScarto = false;
    _lasciaStato();
    setupcartesultavolo(false);
    // The joker's meld took up a phase: posted at 3, the discard goes on from 4.
    ++sgioco->fasegalmoro;
    _eseguiScartoForzato();
}

// -------------------------------------------------------- automatic discard

void MarvinoMob::_eseguiScartoForzato() {
    // Ends the turn in a fixed order: an opening not yet sent is undone, a joker awaiting
    // confirmation is confirmed, a joker taken back from a meld is returned, and then a card is
    // discarded. isRunningScarto blocks a second entry and makes the turn timer count its ticks as
    // missed, so a path that gives up has to clear it.
    if (!sgioco || !sgioco->mazzopartita || isRunningScarto || _partitaFinita)
        return;
    isRunningScarto = true;
    if (mioSpr)
        mioSpr->stophighligth();
    setupEvents(false);
    _deselezionaTutto();

    if (_checkApertura) {
        _resetPrimoAttaccoRoutine();
        if (sgioco->fasegalmoro == 1) {
            // The pile card went back: the player has not drawn any more.
            isRunningScarto = false;
            setupEvents(false);
            _eseguiPresaForzata();
            return;
        }
        // Repeated so that input is off and nothing is selected, whatever undoing the opening did
        // to them.
        setupEvents(false);
        _deselezionaTutto();
    }

    // A meld still waits for the joker's value. It is confirmed for the player, and the flag
    // records that a discard is owed once the meld has been communicated, so this call ends
    // without one.
    if (b_confermaJollyMIOgestComunicaAttaccoDB || b_confermaJollyAVVgestComunicaAttaccoDB) {
        _devoScartareDopoCoumicazioneAttaccoConJollyForzato = true;
        _confermaJollyCore(true);
        if (lblJolly)
            lblJolly->setText(QString());
        return;
    }

    if (!_ChiaveJollyRipreso.isEmpty()) {
        // The first character is the area, the rest the slot: "213" is area 2, slot 13. This holds
        // only while area indices have one digit.
        const int d = _indiceAttaccoRipresoJolly.left(1).toInt();
        const int s = _indiceAttaccoRipresoJolly.mid(1).toInt();
        gestoreAttacchi* area = areaDellIndice(d);
        sprCombSeq* slot = area ? area->slot(s) : nullptr;
        carta* jolly = sgioco->mazzopartita->dmiecarte.value(_ChiaveJollyRipreso, nullptr);
        if (slot && jolly && slot->risAttacco.myenumTipo == risultatoAttacco::Combinazione &&
            slot->carteArray.size() == 4) {
            // A set of four takes no joker: the joker itself goes.
            _ChiaveJollyRipreso.clear();
            _scartaForzato(jolly);
            return;
        }
        if (slot && jolly && _eseguiAttaccoForzatoDelJollyPreso(d, s))
            return;
        // The joker cannot go back: it stays in the hand and the turn ends
        // with a plain discard.
        _ChiaveJollyRipreso.clear();
    }
    _sceglicartaEScartaForzato();
}

// Tries to lay the joker back on the slot it came from. False means nothing was posted and the
// caller must discard; true means the turn goes on from eseguimossacompletoForzata().
bool MarvinoMob::_eseguiAttaccoForzatoDelJollyPreso(int d, int s) {
    gestoreAttacchi* area = areaDellIndice(d);
    sprCombSeq* slot = area ? area->slot(s) : nullptr;
    mazzo& m = *sgioco->mazzopartita;
    carta* jolly = m.dmiecarte.value(_ChiaveJollyRipreso, nullptr);
    if (!slot || !jolly)
        return false;
    // Prepares the joker for the check; _resetCartepinelleJolly() follows the check whatever its
    // outcome.
    RegoleTavolo::preparaJollyInMano(m.dmiecarte);
    sgioco->cartegiocata = DizionarioCarte();
    sgioco->cartegiocata.insert(jolly->nome, jolly);
    // My own melds and those of others have separate checks.
    const risultatoAttacco verdetto = area == gestoreAttacchiMIO
                                          ? sgioco->verificaGiocataOK(*slot, false)
                                          : sgioco->verificaGiocataOKAVV(*slot, false);
    _resetCartepinelleJolly();
    if (RegoleTavolo::esitoValidatore(verdetto) != RegoleTavolo::EsitoValidatore::Accettata ||
        !verdetto.myarrayCarte || verdetto.myarrayCarte->isEmpty()) {
        // A refusal puts the slot's order back and empties the selection, so the plain discard
        // starts from the table as it was.
        RegoleTavolo::ripristinaOrdine(*slot);
        sgioco->cartegiocata = DizionarioCarte();
        return false;
    }
    jolly->setEvents(false);
    // From here the move is final: the joker leaves the hand before the slot receives the cards
    // and the move is posted.
    m.dmiecarte.remove(jolly->nome);
    if (sounds)
        sounds->playtiracarta();
    slot->risAttacco = verdetto;
    if (sprCombSeq* primo = area->slot(0))
        primo->setVisible(true);
    slot->addCarte(*verdetto.myarrayCarte, true);
    slot->clearSelection();
    // Cleared so that the second pass, after the move is stored, goes straight to the plain
    // discard.
    _ChiaveJollyRipreso.clear();
    numcartepropriesel = 0;
    // Recorded and posted as an addition (whatever the area), then stored
    // under the turn timer's own handler, which goes on to the discard.
    _aggiungiGiocataAVVGestEseguiMosseDB(verdetto, area, s, d);
    if (rectPescata)
        rectPescata->setVisible(false);
    // Has to come after the posting call, which itself ends by entering eseguimossacompleto; in
    // the other order the ordinary state would remain and the forced discard would not follow.
    _entraStato(Stato::eseguimossacompletoForzata);
    return true;
}

void MarvinoMob::_sceglicartaEScartaForzato() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    // The hand's own order: the same on every run; the card drawn from the
    // pile in this turn never goes straight back.
    for (const auto& e : sgioco->mazzopartita->dmiecarte) {
        // If the first card is the one drawn from the pile, the second goes. If it is the only
        // card left nothing is discarded, and the flag is released below.
        if (e.first != solounacartasulmonte) {
            _scartaForzato(e.second);
            return;
        }
    }
    isRunningScarto = false;
}

void MarvinoMob::_scartaForzato(carta* c) {
    // Callers have already checked the session and its deck. A card no longer in the hand releases
    // the flag, so the turn timer resumes its count.
    if (!c || !sgioco->mazzopartita->dmiecarte.contains(c->nome)) {
        isRunningScarto = false;
        return;
    }
    if (MobSettings::isGhostUser)
        UserAbbMan::updateGhostTimer();
    // OperazioniScarto() takes no argument, so the card is handed over through the session.
    sgioco->cartascartata = c;
    OperazioniScarto();
}

// -------------------------------------------------------------- the report

void MarvinoMob::_verificaUpdateTimer() {
    if (!sgioco || countVolteTAutomaticoUpdato)
        return;
    // Both limits are strict: the first report is possible at move 41 with 6 timeouts. The flag is
    // set before sending, so the report goes out once even if the request fails.
    if (sgioco->moveidx > 40 && countVolteTimerAutomatico > 5) {
        countVolteTAutomaticoUpdato = true;
        _lanciaUpdateTimer();
    }
}

void MarvinoMob::_lanciaUpdateTimer() {
    FormVars vars;
    vars.add(QStringLiteral("fbid"), PubSettings::pid)
        .add(QStringLiteral("numtimer"), countVolteTimerAutomatico);
    ServerRequest::sendMain(ServerRequest::Kind::Sp, QStringLiteral("UPDATETIMER"), vars);
}
