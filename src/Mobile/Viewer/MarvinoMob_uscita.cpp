// Leaving the table (freely before it is full, abandoning after) and the
// inactivity stop.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Locale/localization.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"

namespace {
// Hiding and detaching take effect at once, while the deletion waits for the event loop. Clearing
// the pointer lets the caller open a new box immediately.
void togliBox(QPointer<LightBox>& box) {
    if (!box)
        return;
    box->hide();
    box->setParentItem(nullptr);
    // Its own button's tap may be the event being handled.
    box->deleteLater();
    box = nullptr;
}
} // namespace

void MarvinoMob::onexitgame() {
    // A game that has ended here only closes the table.
    if (_partitaFinita) {
        uscitapulita();
        return;
    }
    // Off while the request to leave is pending; _lasciaFallito and _cancelAbbandono can turn it
    // on again.
    if (_exitb)
        _exitb->setEnabled(false);
    if (!sgioco)
        return;
    // Before the first card is thrown leaving costs no question; afterwards it counts as
    // abandoning and has to be confirmed.
    if (!primacartatirata) {
        _removeSprConferma();
        if (_isCampionato)
            sgioco->lasciatavoloCamp();
        else
            sgioco->lasciatavolo();
        return;
    }
    if (sprConf)
        return; // one confirmation at a time: its "Si" and "No" close it
    _addSprConferma(localization::L_DesideriAbb);
}

// Replaces a box that is still open, so sprConf refers to one box at most.
void MarvinoMob::_addSprConferma(const QString& msg) {
    _removeSprConferma();
    if (!_terzoLev)
        return;
    sprConf = new LightBox(true, true, nullptr, QString(), msg, 26, false, QString(), _terzoLev);
    sprConf->setZValue(300);
    sprConf->show();
    _posiozionaSprConf();
}

// To be called once for each new set of buttons: a second call on the same ones would connect them
// twice, and one tap would run its handler twice.
void MarvinoMob::_posiozionaSprConf() {
    if (!sprConf)
        return;
    connect(sprConf->btnConferma, &ButtonOption::click, this, [this] { _confermaAbbandono(); });
    connect(sprConf->btnCancel, &ButtonOption::click, this, [this] { _cancelAbbandono(); });
}

void MarvinoMob::_removeSprConferma() {
    togliBox(sprConf);
}

void MarvinoMob::_confermaAbbandono() {
    _removeSprConferma();
    // The game may have ended while the question stood open, and then there is nothing left to
    // abandon.
    if (!sgioco || _partitaFinita)
        return;
    if (_isCampionato) {
        // _partitaCampNoLasciare can open the box before the first card. The table is then asked
        // for again, and the game keeps running until the answer comes.
        if (!primacartatirata) {
            sgioco->lasciatavoloCamp();
            return;
        }
        sgioco->abbandonaCamp();
    } else {
        // Taken before the game is abandoned; the menu builds its points label from this value.
        PubSettings::mieiPunti = _getMieiPunti(false);
        sgioco->abbandona();
        if (MobSettings::isGhostUser)
            UserAbbMan::updateGhostAbb();
    }
    _fermaPartita();
    _dispatchExit();
}

void MarvinoMob::_cancelAbbandono() {
    _removeSprConferma();
    // With the waiting box open the exit button stays off, since that box offers the way out
    // instead.
    if (_exitb)
        _exitb->setEnabled(!_isAttendiUserOpen);
    // Back where "Lascia Partita" was tapped.
    if (_isAttendiUserOpen)
        _mettiAttendiUser();
}

void MarvinoMob::tempoInattivitaSuperato() {
    if (m_distrutto)
        return;
    // The game stops even if the notice is already shown or cannot be; only the box is made once.
    _fermaPartita();
    if (_sprInattivita || !_terzoLev)
        return;
    _sprInattivita =
        new LightBox(true, false, nullptr, localization::L_Torna,
                     MobLocalization::L_SUPERATA_INATTIVITA, 26, false, QString(), _terzoLev);
    _sprInattivita->setZValue(300);
    _sprInattivita->show();
    _agganciaSprInattivita();
}

void MarvinoMob::_agganciaSprInattivita() {
    if (_sprInattivita)
        connect(_sprInattivita->btnConferma, &ButtonOption::click, this,
                [this] { uscitapulita(); });
}

void MarvinoMob::_riposizionaBoxUscita() {
    // A new layout makes new buttons: each is hooked again.
    if (sprConf) {
        sprConf->riposiziona();
        sprConf->show();
        _posiozionaSprConf();
    }
    if (_sprInattivita) {
        _sprInattivita->riposiziona();
        _sprInattivita->show();
        _agganciaSprInattivita();
    }
}

void MarvinoMob::uscitapulita() {
    _dispatchExit();
}

void MarvinoMob::_LTCompleteEvent() {
    _fermaPartita();
    _dispatchExit();
}

void MarvinoMob::_lasciaFallito() {
    if (_partitaFinita)
        return;
    // The waiting box closed itself at the tap: it comes back, so the
    // player keeps a way out.
    if (_isAttendiUserOpen)
        _mettiAttendiUser();
    else if (_exitb)
        _exitb->setEnabled(true);
}

void MarvinoMob::_partitaCampNoLasciare() {
    if (_partitaFinita)
        return;
    _addSprConferma(MobLocalization::L_PARTITA_COMPLETA_VUOI_USCIRE);
}

void MarvinoMob::_lasciaPartitaCamp() {
    _fermaPartita();
    _dispatchExit();
}

void MarvinoMob::_esciGameCampionato() {
    _fermaPartita();
    _dispatchExit();
}

void MarvinoMob::_stopAllTimer() {
    // The loop goes over the addresses of the members so that it can null them, which makes a
    // second call do nothing.
    for (Timer** t : {&myTimer, &timerKeepAlive, &timertiracarta, &timerEseguiOperazioniScarto}) {
        if (*t) {
            (*t)->reset();
            (*t)->deleteLater();
            *t = nullptr;
        }
    }
}

void MarvinoMob::_dispatchExit() {
    // Several paths can end here, some of them one after the other, but the exit event goes out
    // once.
    if (_uscitaInviata)
        return;
    _uscitaInviata = true;
    const QString tipo = _isCampionato ? Tabevents::EXIT_GAME_CAMPIONATO : Tabevents::EXIT_GAME_MOB;
    dispatchEvent(Tabevents(tipo, QString(""), 0, 0, QString::number(gid), QStringLiteral("null")));
}
