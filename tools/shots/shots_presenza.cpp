// The table when someone is gone or idle: the opponent in connection with
// the forfeit panel, a player put out at four seats, the change-of-players
// notice, the "Torna a giocare" overlay, the abandon question and the
// inactivity box.
#include "ShotLayout.h"
#include "ShotRegistry.h"
#include "ShotTavolo.h"

#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Platform/Stage.h"

namespace {

MarvinoMob* dealt(Stage& stage, int posti) {
    MarvinoMob* t = ShotTavolo::tavolo(stage, posti);
    ShotTavolo::distribuisci(t);
    return t;
}

const ShotRegistrar forfeit("tavolo_1v1_vittoria_tavolino", [](Stage& s) {
    MarvinoMob* t = dealt(s, 2);
    for (giocatoreSprMobOriz* b : t->badgeDelPosto(2))
        b->setAbbandonato(true, false);
    t->_mettiSprVittoriaTavolino();
    // The panel lies over the table, which stays playable beneath it.
    ShotLayout::overlay(t->sprvitttav);
});

const ShotRegistrar fuori("tavolo_2v2_giocatore_fuori", [](Stage& s) {
    MarvinoMob* t = dealt(s, 4);
    (*t->dGiocatoriFuori)[2] = true;
    for (giocatoreSprMobOriz* b : t->badgeDelPosto(3)) {
        b->setAbbandonato(true, true);
        b->setRossoFuoriDalGioco();
    }
});

const ShotRegistrar notizia("tavolo_1v1_cambio_giocatori", [](Stage& s) {
    MarvinoMob* t = dealt(s, 2);
    t->sgioco->partitacompleta = false;
    t->_resyncUsersEvent();
});

const ShotRegistrar torna("tavolo_1v1_torna_a_giocare",
                          [](Stage& s) { dealt(s, 2)->settaControlloCom(true); });

const ShotRegistrar tornaRuotato("tavolo_2v2_torna_a_giocare_ruotato", [](Stage& s) {
    ShotTavolo::dopoRotazione(s, [](Stage& st) {
        MarvinoMob* t = dealt(st, 4);
        t->settaControlloCom(true);
        return t;
    });
});

const ShotRegistrar abbandona("tavolo_1v1_abbandona", [](Stage& s) { dealt(s, 2)->onexitgame(); });

const ShotRegistrar inattivita("tavolo_2v2_inattivita",
                               [](Stage& s) { dealt(s, 4)->tempoInattivitaSuperato(); });

} // namespace
