// Closing a hand: counting it on this phone, the next hand, the end of the
// game.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Locale/localization.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Viewer/Mossa.h"

#include <QGraphicsScene>
#include <cmath>

namespace {

// Penalty of a hand left: its cards' points, 100 when nothing was melded.
int penalita(const DizionarioCarte* mano, bool haCalato) {
    if (!mano)
        return 0;
    if (!haCalato)
        return 100;
    double somma = 0;
    for (const auto& e : *mano) {
        const double p = carta::punteggioPerNumero(QStringView(e.first).mid(1, 2));
        if (!std::isnan(p))
            somma += p;
    }
    return int(somma);
}

bool haCalato(const gestoreAttacchi* area, int sender, int miaposizione, int tipopartita) {
    Q_UNUSED(sender);
    Q_UNUSED(miaposizione);
    Q_UNUSED(tipopartita);
    if (!area)
        return false;
    for (const sprCombSeq* s : area->arraySprCombSeq) {
        if (s->risAttacco.myenumTipo != risultatoAttacco::Rifiutato)
            return true;
    }
    return false;
}

void togliDallaScena(carta* c) {
    if (!c)
        return;
    c->setEvents(false);
    c->setVisible(false);
    c->setParentItem(nullptr);
    if (c->scene())
        c->scene()->removeItem(c);
}

} // namespace

int MarvinoMob::_chiudiMano(int chiusoDa) {
    mazzo& m = *sgioco->mazzopartita;
    auto penalitaOffset = [&](int off) {
        if (off == 0 || postoDi(off) == chiusoDa)
            return 0;
        const DizionarioCarte* mano =
            tipopartita == 2 ? m.manoDelPosto(postoDi(off), miaposizione) : &m.davvcarte;
        return penalita(mano, haCalato(areaDelOffset(off), 0, 0, 0));
    };
    const int mia = chiusoDa == miaposizione
                        ? 0
                        : penalita(&m.dmiecarte, haCalato(gestoreAttacchiMIO, 0, 0, 0));
    bool fine = false;
    if (tipopartita == 2)
        fine = sgioco->getpartitaterminata2v2(mia, penalitaOffset(1), penalitaOffset(2),
                                              penalitaOffset(3));
    else
        fine = sgioco->getpartitaterminata(mia, penalitaOffset(1));
    if (fine) {
        _fermaPartita();
        auto* box = new LightBox(true, false, nullptr, localization::L_Torna,
                                 sgioco->sonovincitore() ? QStringLiteral("Hai vinto!")
                                                         : QStringLiteral("Hai perso"),
                                 26, false, QString(), _terzoLev);
        box->setZValue(300);
        box->show();
        connect(box->btnConferma, &ButtonOption::click, this, [this] { _dispatchExit(); });
        return 2;
    }
    if (chiusoDa == miaposizione)
        sgioco->nuovomatch();
    _nuovaMano();
    return 1;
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
        // Its hand report may still be in flight; it travels on without it.
        vecchia->removeAllEventListeners();
        vecchia->deleteLater();
    }
    _entraStato(Stato::verificagiocatoripronti);
}
