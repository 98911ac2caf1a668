// The match polling machine: one handler at a time on the match timer, the
// turn highlight on the badges and the covered deck's run-out.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Clock.h"
#include "Platform/Timer.h"
#include "Viewer/Mossa.h"

#include <QGraphicsScene>

// The switch has no default, so a compiler that checks enum switches can point out a state added
// without a name. A value outside the enum gives an empty string.
QString MarvinoMob::nomeStato(Stato s) {
    switch (s) {
    case Stato::Nessuno:
        return QStringLiteral("nessuno");
    case Stato::acquisisciinfogame:
        return QStringLiteral("acquisisciinfogame");
    case Stato::ricostruiscistato:
        return QStringLiteral("ricostruiscistato");
    case Stato::verificagiocatoripronti:
        return QStringLiteral("verificagiocatoripronti");
    case Stato::verificamioturno:
        return QStringLiteral("verificamioturno");
    case Stato::eseguimossacompleto:
        return QStringLiteral("eseguimossacompleto");
    case Stato::eseguimossacompletoForzata:
        return QStringLiteral("eseguimossacompletoForzata");
    case Stato::_eseguimossacompletoPescataPrimoAttacco:
        return QStringLiteral("_eseguimossacompletoPescataPrimoAttacco");
    }
    return {};
}

// ------------------------------------------------------------ the machine

void MarvinoMob::_entraStato(Stato s) {
    // Once the game has ended or the table is being torn down no handler may start, which lets
    // callers enter a state without checking first.
    if (_partitaFinita || m_distrutto)
        return;
    // Whatever was attached goes first: two handlers never share the timer.
    if (m_stato != Stato::Nessuno)
        _lasciaStato();
    m_stato = s;
    // The handler runs at once, inside this call, rather than at the next tick. One handler can
    // therefore lead straight into the next, and code after an _entraStato call runs when the new
    // state has already had its first pass.
    _eseguiStato();
}

// Leaves the machine idle with the timer reset. The handlers here start it again themselves
// through _avviaTimerPartita, so a change of state begins a fresh interval.
void MarvinoMob::_lasciaStato() {
    if (myTimer)
        myTimer->reset();
    m_stato = Stato::Nessuno;
}

void MarvinoMob::_avviaTimerPartita() {
    if (_partitaFinita || !myTimer)
        return;
    // Handlers call this on every pass; a running timer is left alone so that its interval isn't
    // begun again each time.
    if (!myTimer->running())
        myTimer->start();
}

void MarvinoMob::_fermaPartita() {
    // Set before anything else, because _entraStato, _eseguiStato and _avviaTimerPartita all
    // refuse to work once it is true. Nothing called during the shutdown can then bring the
    // polling back.
    _partitaFinita = true;
    _lasciaStato();
    _stopAllTimer();
    _disarmaFinePartita();
}

void MarvinoMob::_eseguiStato() {
    // Guards the session pointer for the handlers below, which use sgioco without checking it
    // themselves.
    if (!sgioco || _partitaFinita)
        return;
    switch (m_stato) {
    case Stato::Nessuno:
        break;
    case Stato::acquisisciinfogame:
        acquisisciinfogame();
        break;
    case Stato::ricostruiscistato:
        ricostruiscistato();
        break;
    case Stato::verificagiocatoripronti:
        verificagiocatoripronti();
        break;
    case Stato::verificamioturno:
        verificamioturno();
        break;
    case Stato::eseguimossacompleto:
        eseguimossacompleto();
        break;
    case Stato::eseguimossacompletoForzata:
        eseguimossacompletoForzata();
        break;
    case Stato::_eseguimossacompletoPescataPrimoAttacco:
        _eseguimossacompletoPescataPrimoAttacco();
        break;
    }
}

// ------------------------------------------------------------- the states

void MarvinoMob::acquisisciinfogame() {
    // First state of the match: it stays here, refreshing the badges at each pass, until the
    // session reports that it has the game's data.
    _avviaTimerPartita();
    _resyncUsersfunc();
    if (!sgioco->acquisisciinfogame()) {
        if (sgioco->richiestagiocatoripronticompl)
            primacartatirata = false;
        return;
    }
    if (sgioco->valorepartita == 4 || MobSettings::guantoGiocato)
        mioSpr->mettiGuanto();
    primacartatirata = true;
    // The answer that completed the data may have brought new players, so the badges are matched
    // again before the table is rebuilt.
    _resyncUsersfunc();
    _lasciaStato();
    _entraStato(Stato::ricostruiscistato);
    // Once more as the table is first seen full.
    _keepAlive();
}

namespace {
// The first player of a hand: at four seats the first still in from the
// dealer downward (play runs 1, 4, 3, 2).
int primoDiMano(int dealer, const std::function<bool(int)>& fuori, bool quattro) {
    // With two seats the dealer opens the hand. With four the search starts at the dealer himself:
    // dealer 2 with seats 2 and 1 out tries 2, then 1, then 0, which wraps to 4, and returns 4. If
    // all four are out the dealer is returned.
    if (!quattro)
        return dealer;
    for (int k = 0; k < 4; ++k) {
        int posto = dealer - k;
        while (posto < 1)
            posto += 4;
        if (!fuori(posto))
            return posto;
    }
    return dealer;
}
} // namespace

// Lays the table out from the state the session holds, then goes to my turn or to polling for the
// others. It runs once, as it always leaves its state at the end.
void MarvinoMob::ricostruiscistato() {
    _avviaTimerPartita();
    sgioco->ricostruiscistato();
    matchidx = sgioco->matchidx;
    dealer = sgioco->dealer;
    // Set in the first hand too, so its first turn is lit as ismioturno
    // derives it.
    sgioco->giocatoredimano = primoDiMano(
        dealer, [this](int s) { return fuori(s); }, tipopartita == 2);
    if (_btnInfoGame)
        _btnInfoGame->setVisible(true);
    _raiseNewMatch();
    primacartatirata = true;
    // False paints the score on every badge, including those of players already out; a new hand
    // passes true and leaves theirs alone.
    _mostraPunteggiBadge(false);
    setgiocatorisprite();
    if (sounds)
        sounds->playdistrcarte();
    setupcartesultavolo(false);
    mostramontescartisetup(true);
    SetControlsMonteScarti();
    if (btnordina)
        btnordina->setVisible(true);
    gestoreAttacchiMIO->arraySprCombSeq[0]->setVisible(true);

    // Left before the turn is set up, so that the timer can't run the rebuild again while the
    // player is moving.
    _lasciaStato();
    if (sgioco->mioturnoricostruzione) {
        for (giocatoreSprMobOriz* b : badgeAvversari())
            b->stophighligth();
        mioSpr->starthighlight();
        setupmioturno();
    } else {
        _entraStato(Stato::verificamioturno);
    }
}

// Waits for the next deal and then sets up the new hand. Each pass that finds no deal only checks
// how long the wait has lasted.
void MarvinoMob::verificagiocatoripronti() {
    _avviaTimerPartita();
    IntRef d;
    StringRef errore;
    if (!sgioco->getgiocatoripronti(d, giocatori, errore)) {
        // The deal depends on the closing phone's hand report; once that
        // can no longer reach the server the game cannot go on, and this
        // phone ends it as an inactive one does: timers stopped, the box
        // back to the menu, nothing posted.
        if (m_inizioAttesaMano &&
            Clock::current().monotonicMs() - *m_inizioAttesaMano > attesaNuovaManoMaxMs()) {
            MobUtils::log(QStringLiteral("No deal of hand %1 in time").arg(matchidx),
                          QStringLiteral("ERROR"), QStringLiteral("MarvinoMob"));
            tempoInattivitaSuperato();
        }
        return;
    }
    // The deal has arrived, so the wait ends here; a start time left behind would count against
    // the wait for a later hand.
    m_inizioAttesaMano.reset();
    if (_btnInfoGame)
        _btnInfoGame->setVisible(true);
    matchidx = sgioco->matchidx;
    _raiseNewMatch();
    dealer = d.val;
    // Must follow the new dealer value, and skips players who are out, so the comparison with
    // miaposizione below decides correctly who opens.
    sgioco->giocatoredimano = primoDiMano(
        dealer, [this](int s) { return fuori(s); }, tipopartita == 2);
    if (sounds)
        sounds->playdistrcarte();
    _mostraPunteggiBadge(true);

    _lasciaStato();
    setgiocatorisprite();
    setupcartesultavolo(true);
    mostramontescartisetup(true);
    if (btnordina)
        btnordina->setVisible(true);
    gestoreAttacchiMIO->arraySprCombSeq[0]->setVisible(true);
    if (sgioco->mazzopartita)
        solounacartasulmonte = sgioco->mazzopartita->keytopmonte;
    SetControlsMonteScarti();
    // The opener's phone goes straight to its turn, as there is no earlier move to wait for; the
    // others start polling.
    if (sgioco->giocatoredimano == miaposizione)
        setupmioturno();
    else
        _entraStato(Stato::verificamioturno);
}

// One polling pass while others play: show a received move if there is one, then either light
// whoever is to play or hand the turn to me.
void MarvinoMob::verificamioturno() {
    _avviaTimerPartita();
    mioSpr->stophighligth();
    if (sgioco->getmosse()) {
        // Without a move the seat is 0, for which badgeDelPosto returns an empty list, so the loop
        // does nothing.
        const int mover = sgioco->mossagiocata ? sgioco->mossagiocata->player : 0;
        for (giocatoreSprMobOriz* b : badgeDelPosto(mover)) {
            // A player who moves is evidently present, so the abandoned mark is taken off his
            // badge.
            b->setAbbandonato(false);
            b->stophighligth();
        }
        // For the same reason the offer to claim the win goes away once the only opponent has
        // moved. Clearing the pointer lets a later absence show it again.
        if (tipopartita == 1 && sprvitttav) {
            sprvitttav->deleteLater();
            sprvitttav = nullptr;
        }
        const int esito = mostramossericevute();
        // These two results end the pass at once: the received move is kept, the table isn't laid
        // again and no turn is given.
        if (esito == 1 || esito == 2)
            return;
        // My own melds are added to this same object during my turn, so it must start empty rather
        // than carry the move just shown.
        sgioco->mossagiocata = std::make_shared<Mossa>();
        setupcartesultavolo(false);
    }
    if (!sgioco->ismioturno()) {
        _evidenziaGiocatoreDiTurno();
        return;
    }
    if (tipopartita == 2) {
        for (int off = 1; off <= 3; ++off) {
            if (!fuori(postoDi(off))) {
                for (giocatoreSprMobOriz* b : badgeDelPosto(postoDi(off)))
                    b->stophighligth();
            }
        }
    } else {
        for (giocatoreSprMobOriz* b : badgeAvversari())
            b->stophighligth();
    }
    mioSpr->starthighlight();
    // Polling stops before my turn begins; it resumes when a state is entered again, for instance
    // after a move is posted.
    _lasciaStato();
    setupmioturno();
}

// Waits for a posted move to complete, then either continues the same turn or closes it, depending
// on fasegalmoro.
void MarvinoMob::eseguimossacompleto() {
    _avviaTimerPartita();
    if (!sgioco->iseseguimossacompleto())
        return;
    // The input locks are released only once the move has completed, so a second one can't start
    // while the first is on its way.
    giocataRunning = false;
    isRunningScarto = false;
    isPresaRunning = false;
    _verificaUpdateTimer();
    setupcartesultavolo(false);
    _lasciaStato();
    // Below 99 the turn is still mine: a move completed at phase 3 makes it 4 and the controls
    // come back. At 99 the turn is over, the phase returns to 0 and mano goes up by one.
    if (sgioco->fasegalmoro < 99) {
        ++sgioco->fasegalmoro;
        setupEvents(true);
        // The forced discard is looked at first and wins if both flags are set. Its flag is
        // cleared before the call, so the discard's own completion doesn't trigger another.
        if (_devoScartareDopoCoumicazioneAttaccoConJollyForzato) {
            _devoScartareDopoCoumicazioneAttaccoConJollyForzato = false;
            _sceglicartaEScartaForzato();
        } else if (_devoScartareDopoCoumicazioneAttaccoConJolly) {
            _scartoDopoJolly();
        }
        return;
    }
    setupEvents(false);
    sgioco->fasegalmoro = 0;
    ++sgioco->mano;
    // The covered deck is looked at again after a discard at two seats
    // only, where every phone does it; at four seats the draw that empties
    // it rebuilds it on every phone alike.
    if (tipopartita == 1)
        _verificaMazzoCarteFinite();
    if (_contaMieCarte() == 0) {
        _chiudiMano(miaposizione);
        return;
    }
    _entraStato(Stato::verificamioturno);
}

// ------------------------------------------------------- badges and seats

int MarvinoMob::offsetDi(int seat) const {
    // Seats from mine upward, 0 being me. The extra + 4 is needed because % keeps the sign in C++:
    // from seat 3, seat 1 gives -2, then 2.
    return ((seat - miaposizione) % 4 + 4) % 4;
}

int MarvinoMob::postoDi(int offset) const {
    if (tipopartita != 2)
        return offset == 0 ? miaposizione : (miaposizione == 1 ? 2 : 1);
    // Inverse of offsetDi at four seats: from seat 3, offset 2 gives (3 - 1 + 2) % 4 + 1 = 1. At
    // two seats any offset other than 0 is the opponent.
    return (miaposizione - 1 + offset) % 4 + 1;
}

bool MarvinoMob::fuori(int seat) const {
    if (tipopartita != 2 || !dGiocatoriFuori)
        return false;
    // The map is keyed by offset from my seat, not by seat number, and an offset with no entry
    // counts as still playing.
    return dGiocatoriFuori->value(offsetDi(seat), false);
}

QList<giocatoreSprMobOriz*> MarvinoMob::badgeDelPosto(int seat) const {
    // My own seat and numbers outside the table give an empty list, so callers can loop over the
    // result without testing the seat.
    if (seat < 1 || seat > numgiocatori || seat == miaposizione)
        return {};
    if (tipopartita != 2)
        return badgeAvversari();
    switch (offsetDi(seat)) {
    case 1:
        return {avvSpravv12v2};
    case 2:
        return {avvSpravv22v2};
    case 3:
        return {avvSpravv32v2};
    default:
        return {};
    }
}

void MarvinoMob::_resyncUsersfunc() {
    if (!sgioco)
        return;
    auto aggiorna = [](giocatoreSprMobOriz* b, const std::shared_ptr<giocatore>& g) {
        // Only a changed pid rewrites the badge, so this can run at every poll without redrawing
        // players who are already shown.
        if (b && g && g->pid != b->pid)
            b->setInfo(*g);
    };
    if (tipopartita == 1) {
        aggiorna(avvSpr1v1Landscape, sgioco->getavvgiocatore());
        aggiorna(avvSpr1v1Portrait, sgioco->getavvgiocatore());
    } else {
        aggiorna(avvSpravv12v2, sgioco->getavv12v2giocatore());
        aggiorna(avvSpravv22v2, sgioco->getavv22v2giocatore());
        aggiorna(avvSpravv32v2, sgioco->getavv32v2giocatore());
    }
    aggiorna(mioSpr, sgioco->getmiogiocatore());
}

void MarvinoMob::_mostraPunteggiBadge(bool soloInGioco) {
    if (tipopartita == 1) {
        for (giocatoreSprMobOriz* b : badgeAvversari())
            b->SetPunteggio(sgioco->getavvpunteggio());
    } else {
        const int punti[3] = {sgioco->getavv1punteggioreal(), sgioco->getavv2punteggioreal(),
                              sgioco->getavv3punteggioreal()};
        giocatoreSprMobOriz* badge[3] = {avvSpravv12v2, avvSpravv22v2, avvSpravv32v2};
        // Badge i belongs to offset i + 1, so the scores, the badges and postoDi must keep the
        // same order.
        for (int i = 0; i < 3; ++i) {
            if (!soloInGioco || !fuori(postoDi(i + 1)))
                badge[i]->SetPunteggio(punti[i]);
        }
    }
    mioSpr->SetPunteggio(sgioco->getmiopunteggio());
}

void MarvinoMob::_raiseNewMatch() {
    QString avversario;
    // The event has room for one opponent: at four seats it is the one at offset 2, facing me.
    // With no player there the name stays empty.
    const std::shared_ptr<giocatore> g =
        tipopartita == 1 ? sgioco->getavvgiocatore() : sgioco->getavv22v2giocatore();
    if (g)
        avversario = g->nome + QStringLiteral(" ") + g->cognome;
    Tabevents e(Tabevents::NEW_MATCH, QString(""), 0, 0, QString::number(gid),
                QStringLiteral("null"), sgioco->matchidx, avversario,
                sgioco->punteggiovittoriapartita, false);
    dispatchEvent(e);
}

// Called only when the turn isn't mine, so at two seats it must be the opponent's. At four the
// seat is worked out from the last discard, or from the opener if nobody has discarded yet.
void MarvinoMob::_evidenziaGiocatoreDiTurno() {
    if (tipopartita == 1) {
        for (giocatoreSprMobOriz* b : badgeAvversari())
            b->starthighlight();
        return;
    }
    int diTurno = sgioco->giocatoredimano;
    if (sgioco->giocatorechehascartato > 0) {
        int seat = sgioco->giocatorechehascartato;
        // Play goes downward and skips those who are out: after a discard by seat 1 it tries 4,
        // then 3, then 2. Three steps cover the others without coming back to the one who
        // discarded.
        for (int passo = 0; passo < 3; ++passo) {
            seat = seat - 1 < 1 ? 4 : seat - 1;
            if (!fuori(seat)) {
                diTurno = seat;
                break;
            }
        }
    }
    // Only the other seats are visited, so when the turn works out as mine all their lights go
    // off. Badges of players who are out are left as they are.
    for (int off = 1; off <= 3; ++off) {
        const int seat = postoDi(off);
        if (fuori(seat))
            continue;
        for (giocatoreSprMobOriz* b : badgeDelPosto(seat)) {
            if (seat == diTurno)
                b->starthighlight();
            else
                b->stophighligth();
        }
    }
}

// --------------------------------------------------------- deck run-out

void MarvinoMob::_verificaMazzoCarteFinite() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    mazzo& m = *sgioco->mazzopartita;
    // Nothing happens while covered cards remain, so calling this after every discard is harmless.
    if (m.getNumCarteCoperte() > 0)
        return;
    // The deck's own rebuild: the pile less its top, in discard order, goes
    // under the covered deck on every phone alike; no card is ever in two
    // places.
    const ListaCarte riciclate = m.ricostruisciMazzoCoperto();
    for (carta* c : riciclate) {
        // The cards' sprites were on the table as part of the pile. They are hidden, detached from
        // their parent and taken off the scene, which in Qt doesn't delete them, so the deck can
        // go on using them.
        c->setVisible(false);
        c->setParentItem(nullptr);
        if (c->scene())
            c->scene()->removeItem(c);
    }
    if (!riciclate.isEmpty())
        mytrace(QStringLiteral("covered deck rebuilt from %1 pile cards").arg(riciclate.size()));
    // Runs even when no card could be recycled, so that the covered card shown matches the deck as
    // it now stands.
    mostracartacopertasetup();
}
