// Closing a hand: counting it on this phone, the next hand, the end of the
// game.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/InvioRapporto.h"
#include "Controller/mazzo.h"
#include "Events/giocoevents.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Platform/Clock.h"
#include "Platform/Memoria.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"

#include <QGraphicsScene>

namespace {

// Takes a card off the table without deleting it: after removeItem the scene no longer owns it.
// Null is ignored, so callers need no check.
void togliDallaScena(carta* c) {
    if (!c)
        return;
    c->setEvents(false);
    c->setVisible(false);
    c->setParentItem(nullptr);
    // Clearing the parent leaves the card in the scene as a top-level item, so it still has to be
    // removed here.
    if (c->scene())
        c->scene()->removeItem(c);
}

} // namespace

int MarvinoMob::_chiudiMano(int chiusoDa) {
    const QList<int> p = _contaPuntiMano(chiusoDa);
    const bool fine = tipopartita == 2 ? sgioco->getpartitaterminata2v2(p[0], p[1], p[2], p[3])
                                       : sgioco->getpartitaterminata(p[0], p[1]);
    emit manoContata(chiusoDa);
    if (fine) {
        partitaterminata();
        Memoria::restituisci();
        return 2;
    }
    if (chiusoDa == miaposizione)
        sgioco->nuovomatch();
    _azzeraTurnoPerNuovaMano();
    _nuovaMano();
    // The hand's pictures and objects have gone.
    Memoria::restituisci();
    return 1;
}

qint64 MarvinoMob::attesaNuovaManoMaxMs() {
    const qint64 rapporto = qint64(InvioRapporto::tentativiMax) *
                            (ServerNetwork::transferTimeoutMs() + InvioRapporto::intervalloMs);
    return rapporto + 60000;
}

void MarvinoMob::_nuovaMano() {
    _fermaTimerCarta();
    // Every card of the hand leaves the table before its session goes.
    if (sgioco && sgioco->mazzopartita) {
        mazzo& m = *sgioco->mazzopartita;
        for (carta* c : m.myMazzo)
            togliDallaScena(c);
        togliDallaScena(m.mazzocartecop);
    }
    for (gestoreAttacchi* a : aree())
        a->resetGestore();
    _primoAttaccoAbilitato = false;
    _checkApertura = false;
    _somma40 = 0;
    attaccoDaSelezionare = 0;
    countVolteTimerAutomatico = 0;
    countVolteTAutomaticoUpdato = false;
    numcartepropriesel = 0;
    btnscartaEnabled = false;
    solounacartasulmonte.clear();
    _ChiaveJollyRipreso.clear();
    _indiceAttaccoRipresoJolly.clear();
    _azzeraAperturaEJolly();
    if (rectPescata)
        rectPescata->setVisible(false);
    if (rectScartaSuMonte)
        rectScartaSuMonte->setVisible(false);
    if (_baseMonteScarti)
        _baseMonteScarti->setVisible(true);

    ++matchidx;
    gioco* vecchia = sgioco;
    sgioco = _creaSessione(false);
    sgioco->matchidx = matchidx;
    if (vecchia) {
        // The game's target and stake hold for the whole game: until the
        // next deal's table info they still set the cost of abandoning and
        // the info line.
        sgioco->punteggiovittoriapartita = vecchia->punteggiovittoriapartita;
        sgioco->valorepartita = vecchia->valorepartita;
    }
    if (vecchia) {
        // Its hand report may still be in flight; it travels on without it.
        vecchia->removeAllEventListeners();
        if (vecchia->reclamoInViaggio()) {
            // A forfeit claim is on its way: the session that sent it lives
            // on until its answer (or its failure) is read, which ends the
            // game as any claim does.
            vecchia->addEventListener(giocoevents::VITT_TAV_COMPLETE, this,
                                      [this, vecchia](const Event&) {
                                          _VTCompleteEvent(vecchia);
                                          vecchia->deleteLater();
                                      });
        } else {
            vecchia->deleteLater();
        }
    }
    m_inizioAttesaMano = Clock::current().monotonicMs();
    _entraStato(Stato::verificagiocatoripronti);
}
