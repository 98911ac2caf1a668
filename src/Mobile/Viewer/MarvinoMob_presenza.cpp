// Keep-alive, forfeit claims, abandonment and the seat resync.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Platform/Timer.h"

void MarvinoMob::_keepAlive() {
    if (!sgioco || _partitaFinita)
        return;
    sgioco->keepAlive();
    // Longer once the first turns are past or from the second hand on.
    if (timerKeepAlive && timerKeepAlive->delay() != periodKANoResync &&
        (sgioco->mano > 2 * numgiocatori || matchidx > 1))
        timerKeepAlive->setDelay(periodKANoResync);
}

void MarvinoMob::_keepAliveComplete() {}

void MarvinoMob::_VTCompleteEvent() {}

void MarvinoMob::_sconfittaDiscEvent() {
    _fermaPartita();
}

void MarvinoMob::_resyncUsersEvent() {
    _resyncUsersfunc();
}
