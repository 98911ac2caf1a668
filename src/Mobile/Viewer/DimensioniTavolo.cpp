/*
 * Copies six table measures into shared MobSettings fields; a changed layout reaches their readers
 * only after another call.
 */
#include "Mobile/Viewer/DimensioniTavolo.h"

#include "Mobile/MobUtils/MobSettings.h"

void pubblicaDimensioniTavolo(const LayoutTavolo::Dimensioni& d) {
    MobSettings::realCartaW = d.w;
    MobSettings::realCartaH = d.h;
    MobSettings::dimMenuButton = d.b;
    MobSettings::w_spriteGiocatore_oriz = d.bw;
    MobSettings::h_spriteGiocatore_oriz = d.bh;
    MobSettings::w_sprGiocatore = d.ws;
}
