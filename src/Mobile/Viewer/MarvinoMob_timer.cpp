// The turn timer and the moves it plays for the player.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Platform/Timer.h"

void MarvinoMob::_lanciaTimerCarta() {}

void MarvinoMob::_fermaTimerCarta() {
    if (timertiracarta) {
        timertiracarta->reset();
        timertiracarta->deleteLater();
        timertiracarta = nullptr;
    }
}

void MarvinoMob::_TornaAGiocare() {}
