// The play table at two and four seats: waiting for players, right after
// the deal, and with full hands and eight melds on the table, also after a
// rotation.
#include "ShotLayout.h"
#include "ShotRegistry.h"
#include "ShotTavolo.h"
#include "fixtures/TavoloDiProva.h"

#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Platform/Stage.h"

namespace {

enum class Fase { Attesa, Mano, Attacchi, Info };

MarvinoMob* scena(Stage& stage, int posti, Fase fase) {
    MarvinoMob* t = ShotTavolo::tavolo(stage, posti);
    if (fase == Fase::Attesa)
        return t;
    ShotTavolo::distribuisci(t);
    if (fase == Fase::Attacchi)
        TavoloDiProva::ottoAttacchi(t);
    if (fase == Fase::Info)
        emit t->_btnInfoGame->click();
    // At four seats an area's slots overlap: the compact column in portrait,
    // and in landscape the row of an area in the right half that does not fit.
    if (posti == 4) {
        for (gestoreAttacchi* a : {t->gestoreAttacchiMIO, t->gestoreAttacchiAVV1,
                                   t->gestoreAttacchiAVV2, t->gestoreAttacchiAVV3})
            ShotLayout::overlapGroup(a, QStringLiteral("attacchi %1").arg(quintptr(a)));
    }
    return t;
}

const ShotRegistrar attesa2("tavolo_1v1_attesa", [](Stage& s) { scena(s, 2, Fase::Attesa); });
const ShotRegistrar attesa4("tavolo_2v2_attesa", [](Stage& s) { scena(s, 4, Fase::Attesa); });
const ShotRegistrar mano2("tavolo_1v1_distribuzione", [](Stage& s) { scena(s, 2, Fase::Mano); });
const ShotRegistrar mano4("tavolo_2v2_distribuzione", [](Stage& s) { scena(s, 4, Fase::Mano); });
const ShotRegistrar pieno2("tavolo_1v1_attacchi", [](Stage& s) { scena(s, 2, Fase::Attacchi); });
const ShotRegistrar info2("tavolo_1v1_info", [](Stage& s) { scena(s, 2, Fase::Info); });
const ShotRegistrar pieno4("tavolo_2v2_attacchi", [](Stage& s) { scena(s, 4, Fase::Attacchi); });
// The melds laid out again after the turn, below the badges, which keep the
// size they were built with: the stage they were built on is a little longer
// than the one turned to, as a desktop window turned and resized, so they
// stand taller than the turned table's own badge size.
const ShotRegistrar pieno4Ruotato("tavolo_2v2_attacchi_ruotato", [](Stage& s) {
    ShotTavolo::dopoRotazione(
        s, [](Stage& st) { return scena(st, 4, Fase::Attacchi); }, 1.05);
});

} // namespace
