// The play table at two and four seats: waiting for players, right after
// the deal, and with full hands and eight melds on the table.
#include "ShotRegistry.h"
#include "ShotTavolo.h"

#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Model/giocatore.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

#include <algorithm>
#include <random>

namespace {

enum class Fase { Attesa, Mano, Attacchi };

// Sets of one number from the covered cards, one suit each.
QList<ListaCarte> combinazioni(mazzo& m, int quante) {
    QList<ListaCarte> out;
    QMap<QString, ListaCarte> perNumero;
    for (int i = m.numcartetoltedalmazzo; i < m.myMazzo.size() && out.size() < quante; ++i) {
        carta* c = m.myMazzo[i];
        if (c->isJolly())
            continue;
        ListaCarte& gruppo = perNumero[c->nome.mid(1, 2)];
        const bool seme = std::any_of(gruppo.begin(), gruppo.end(),
                                      [c](carta* x) { return x->nome[0] == c->nome[0]; });
        if (seme)
            continue;
        gruppo.append(c);
        if (gruppo.size() == 3) {
            out.append(gruppo);
            gruppo.clear();
        }
    }
    return out;
}

void attacchi(MarvinoMob* t) {
    const QList<ListaCarte> melds = combinazioni(*t->sgioco->mazzopartita, 8);
    QList<gestoreAttacchi*> aree{t->gestoreAttacchiMIO};
    if (t->tipopartita == 1)
        aree.append(t->gestoreAttacchiAVV);
    else
        aree += {t->gestoreAttacchiAVV1, t->gestoreAttacchiAVV2, t->gestoreAttacchiAVV3};
    const int perArea = 8 / int(aree.size());
    int k = 0;
    for (gestoreAttacchi* a : aree) {
        for (int i = 0; i < perArea && k < melds.size(); ++i, ++k) {
            sprCombSeq* s = a->slot(i);
            s->addCarte(melds[k], true);
            s->risAttacco = risultatoAttacco(melds[k], risultatoAttacco::Combinazione);
            s->setVisible(true);
            a->rendiVisibileAttaccoSuccessivo(i);
        }
    }
    t->_primoAttaccoAbilitato = true;
    if (t->tipopartita == 1)
        t->_posizionaAttacchi1v1();
    else
        t->_posizionaAttacchi2v2();
}

void scena(Stage& stage, int posti, Fase fase) {
    MarvinoMob* t = ShotTavolo::tavolo(stage, posti);
    if (fase == Fase::Attesa)
        return;
    ShotTavolo::distribuisci(t);
    if (fase == Fase::Attacchi)
        attacchi(t);
}

const ShotRegistrar attesa2("tavolo_1v1_attesa", [](Stage& s) { scena(s, 2, Fase::Attesa); });
const ShotRegistrar attesa4("tavolo_2v2_attesa", [](Stage& s) { scena(s, 4, Fase::Attesa); });
const ShotRegistrar mano2("tavolo_1v1_distribuzione", [](Stage& s) { scena(s, 2, Fase::Mano); });
const ShotRegistrar mano4("tavolo_2v2_distribuzione", [](Stage& s) { scena(s, 4, Fase::Mano); });
const ShotRegistrar pieno2("tavolo_1v1_attacchi", [](Stage& s) { scena(s, 2, Fase::Attacchi); });
const ShotRegistrar pieno4("tavolo_2v2_attacchi", [](Stage& s) { scena(s, 4, Fase::Attacchi); });

} // namespace
