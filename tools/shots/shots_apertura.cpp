// The table during an opening: a meld held on the phone with "Annulla
// apertura", and a joker whose place waits for "Conferma Jolly".
#include "ShotRegistry.h"
#include "ShotTavolo.h"

#include "Controller/mazzo.h"
#include "Controller/validatoregiocata.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/RegoleTavolo.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Viewer/Mossa.h"

namespace {

// The named cards, wherever the shuffle put them, laid on my slot 0 as an
// accepted opening meld (whole cards: not yet opened).
void calaInApertura(MarvinoMob* t, const QStringList& nomi) {
    gioco& g = *t->sgioco;
    mazzo& m = *g.mazzopartita;
    DizionarioCarte sel;
    for (carta* c : m.myMazzo) {
        if (!nomi.contains(c->nome))
            continue;
        for (DizionarioCarte* d : {&m.dmiecarte, &m.davvcarte, &m.davv1carte, &m.davv2carte,
                                   &m.davv3carte, &m.dmontedegliscarti})
            d->remove(c->nome);
        c->setEvents(false);
        sel.insert(c->nome, c);
    }
    sprCombSeq* s = t->gestoreAttacchiMIO->slot(0);
    RegoleTavolo::preparaJollyInMano(sel);
    const risultatoAttacco w = validatoregiocata(sel).verificaGiocataOK(*s, false);
    RegoleTavolo::_resetCartepinelleJolly(sel);
    s->risAttacco = w;
    s->addCarte(*w.myarrayCarte, false);
    s->setVisible(true);
    g.numseqcombsel = 0;
    t->giocataRunning = true;
    // As the table decides for a meld placing a joker on a fresh slot.
    if (RegoleTavolo::seguitoGiocata(false, RegoleTavolo::piazzaJolly(false, sel), w) ==
        RegoleTavolo::SeguitoGiocata::ConfermaJolly)
        t->_confermaJollyMIOgestComunicaAttaccoDB(w);
    else
        t->_aggiungiGiocataMIOGestEseguiMosseDB(w);
}

MarvinoMob* scena(Stage& stage, int posti, const QStringList& meld) {
    MarvinoMob* t = ShotTavolo::tavolo(stage, posti);
    ShotTavolo::distribuisci(t);
    t->sgioco->fasegalmoro = 2;
    t->sgioco->mossagiocata = std::make_shared<Mossa>(1);
    t->setupEvents(true);
    calaInApertura(t, meld);
    return t;
}

const QStringList kTris{"c071", "q071", "f071"};
const QStringList kScalaJolly{"c021", "c031", "c041", "j151"};

const ShotRegistrar apertura2("tavolo_1v1_apertura", [](Stage& s) { scena(s, 2, kTris); });
const ShotRegistrar apertura4("tavolo_2v2_apertura", [](Stage& s) { scena(s, 4, kTris); });
const ShotRegistrar jolly2("tavolo_1v1_jolly", [](Stage& s) { scena(s, 2, kScalaJolly); });
const ShotRegistrar jolly4("tavolo_2v2_jolly", [](Stage& s) { scena(s, 4, kScalaJolly); });
// "Conferma Jolly" and its move buttons after the phone has turned.
const ShotRegistrar jolly4Ruotato("tavolo_2v2_jolly_ruotato", [](Stage& s) {
    ShotTavolo::dopoRotazione(s, [](Stage& st) { return scena(st, 4, kScalaJolly); });
});

} // namespace
