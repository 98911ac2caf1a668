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

namespace {
void togliBox(LightBox*& box) {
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
    if (_exitb)
        _exitb->setEnabled(false);
    if (!sgioco)
        return;
    if (!primacartatirata) {
        togliBox(sprConf);
        if (_isCampionato)
            sgioco->lasciatavoloCamp();
        else
            sgioco->lasciatavolo();
        return;
    }
    if (sprConf)
        return; // one confirmation at a time
    sprConf = new LightBox(true, true, nullptr, QString(), localization::L_DesideriAbb, 26, false,
                           QString(), _terzoLev);
    sprConf->setZValue(300);
    sprConf->show();
    connect(sprConf->btnConferma, &ButtonOption::click, this, [this] {
        togliBox(sprConf);
        if (!sgioco)
            return;
        if (_isCampionato && !primacartatirata) {
            sgioco->lasciatavoloCamp();
            return;
        }
        if (_isCampionato) {
            sgioco->abbandonaCamp();
        } else {
            sgioco->abbandona();
            if (MobSettings::isGhostUser)
                UserAbbMan::updateGhostAbb();
        }
        _fermaPartita();
        _dispatchExit();
    });
    connect(sprConf->btnCancel, &ButtonOption::click, this, [this] {
        togliBox(sprConf);
        if (_exitb)
            _exitb->setEnabled(!_isAttendiUserOpen);
        if (_isAttendiUserOpen)
            _mettiAttendiUser();
    });
}

void MarvinoMob::tempoInattivitaSuperato() {
    _fermaPartita();
    auto* box =
        new LightBox(true, false, nullptr, localization::L_Torna,
                     MobLocalization::L_SUPERATA_INATTIVITA, 26, false, QString(), _terzoLev);
    box->setZValue(300);
    box->show();
    connect(box->btnConferma, &ButtonOption::click, this, [this] { _dispatchExit(); });
}

void MarvinoMob::_LTCompleteEvent() {
    _fermaPartita();
    _dispatchExit();
}

void MarvinoMob::_partitaCampNoLasciare() {
    togliBox(sprConf);
    sprConf = new LightBox(true, true, nullptr, QString(),
                           MobLocalization::L_PARTITA_COMPLETA_VUOI_USCIRE, 26, false, QString(),
                           _terzoLev);
    sprConf->setZValue(300);
    sprConf->show();
    connect(sprConf->btnConferma, &ButtonOption::click, this, [this] {
        togliBox(sprConf);
        if (!sgioco)
            return;
        if (!primacartatirata) {
            sgioco->lasciatavoloCamp();
            return;
        }
        sgioco->abbandonaCamp();
        _fermaPartita();
        _dispatchExit();
    });
    connect(sprConf->btnCancel, &ButtonOption::click, this, [this] {
        togliBox(sprConf);
        if (_exitb)
            _exitb->setEnabled(!_isAttendiUserOpen);
        if (_isAttendiUserOpen)
            _mettiAttendiUser();
    });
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
    for (Timer** t : {&myTimer, &timerKeepAlive, &timertiracarta, &timerEseguiOperazioniScarto}) {
        if (*t) {
            (*t)->reset();
            (*t)->deleteLater();
            *t = nullptr;
        }
    }
}

void MarvinoMob::_dispatchExit() {
    const QString tipo = _isCampionato ? Tabevents::EXIT_GAME_CAMPIONATO : Tabevents::EXIT_GAME_MOB;
    dispatchEvent(Tabevents(tipo, QString(""), 0, 0, QString::number(gid), QStringLiteral("null")));
}
