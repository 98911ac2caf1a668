// The end of a game on this phone: its panel, the points it is worth, and
// the badges of the players a closed hand put out.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/RegoleTavolo.h"
#include "Mobile/Viewer/Strato.h"
#include "Model/giocatore.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"
#include "Viewer/OrdinePartitaTerminata.h"

namespace {

// A null player gives an empty string, so the end panels below can be built even when the session
// has nobody to name at a seat.
QString nomeDi(const std::shared_ptr<giocatore>& g) {
    return g ? g->nome : QString();
}

} // namespace

// Needs a session that already has its deck, as both pointers are followed at once. Four seats
// count from the deck alone; two seats also need to know who closed.
QList<int> MarvinoMob::_contaPuntiMano(int chiusoDa) const {
    const mazzo& m = *sgioco->mazzopartita;
    if (tipopartita == 2) {
        // The closer's hand is empty and counts 0 by itself.
        return RegoleTavolo::_contaPunti2v2(m);
    }
    // The first argument is relative to this phone, not a seat number: at seat 2, a hand closed by
    // seat 2 passes 1 and one closed by seat 1 passes 2.
    return RegoleTavolo::_contaPunti(chiusoDa == miaposizione ? 1 : 2, m.dmiecarte, m.davvcarte);
}

// Works out the new total from the stored one without storing it; the caller writes the result
// back to PubSettings::mieiPunti. With no session the victory score falls back to 1, and the glove
// then depends on MobSettings alone.
QString MarvinoMob::_getMieiPunti(bool isVincitore) const {
    RegoleTavolo::PartitaPunti p;
    p.punteggiovittoriapartita = sgioco ? sgioco->punteggiovittoriapartita : 1;
    p.numgiocatori = numgiocatori;
    p.guanto = (sgioco && sgioco->valorepartita == 4) || MobSettings::guantoGiocato;
    p.campionato = _isCampionato;
    return RegoleTavolo::_getMieiPunti(PubSettings::mieiPunti, isVincitore, p);
}

void MarvinoMob::_disabilitaGiocatoriUsciti() {
    if (tipopartita != 2 || !dGiocatoriFuori)
        return;
    // Indexed by seat offset from mine less one, the same order as the keys of dGiocatoriFuori:
    // offset 3 is badge[2].
    giocatoreSprMobOriz* badge[] = {avvSpravv12v2, avvSpravv22v2, avvSpravv32v2};
    for (int off = 1; off <= 3; ++off) {
        if (badge[off - 1] && dGiocatoriFuori->value(off, false))
            badge[off - 1]->setDisabled();
    }
}

// Drops whatever the last turn left half done. A hand can close in the middle of a turn, so these
// values can't be relied on to have been cleared by the normal end of a move.
void MarvinoMob::_azzeraTurnoPerNuovaMano() {
    if (mioSpr)
        mioSpr->stophighligth();
    if (timerEseguiOperazioniScarto)
        timerEseguiOperazioniScarto->stop();
    isPresaRunning = false;
    giocataRunning = false;
    isRunningScarto = false;
    numcartepropriesel = 0;
    enumMemorizzaPescata = 0;
    _ChiaveJollyRipreso.clear();
    _indiceAttaccoRipresoJolly.clear();
    _verificaRisultatoEnumConfermaJolly.reset();
    b_confermaJollyMIOgestComunicaAttaccoDB = false;
    b_confermaJollyAVVgestComunicaAttaccoDB = false;
    // If either flag stayed set, the first completed move of the next hand would start a discard
    // nobody asked for, since eseguimossacompleto acts on them.
    _devoScartareDopoCoumicazioneAttaccoConJolly = false;
    _devoScartareDopoCoumicazioneAttaccoConJollyForzato = false;
    _storeVisibAnnullaBtn = false;
    _KeycartaEvidenziataSulMonte.clear();
    if (_btnResetGioca)
        _btnResetGioca->setVisible(false);
    if (lblJolly)
        lblJolly->setText(QString());
    if (btnConfJolly)
        btnConfJolly->setVisible(false);
    for (ButtonOption* b : {btnSu, btnGiu, btnSuAVV, btnGiuAVV, btnSuAVV1, btnGiuAVV1, btnSuAVV2,
                            btnGiuAVV2, btnSuAVV3, btnGiuAVV3}) {
        if (b)
            b->setVisible(false);
    }
    // A player who is out stays out in later hands, so his badge is disabled again for each new
    // one.
    _disabilitaGiocatoriUsciti();
}

// Takes over a panel the caller has just built: it becomes a child of _terzoLev and replaces any
// earlier one. Every ending in this file passes through here, so the match is stopped in one
// place.
void MarvinoMob::_mostraPannelloFine(sprPartitaTerminataBase* pannello) {
    if (btnordina)
        btnordina->setVisible(false);
    if (_btnResetGioca)
        _btnResetGioca->setVisible(false);
    if (mioSpr)
        mioSpr->stophighligth();
    // From here no state can be entered again, so a late poll can't lay the table out under the
    // panel.
    _fermaPartita();
    if (sprvitttav)
        sprvitttav->setVisible(false);
    // Only one end panel exists at a time; deleting a null pointer does nothing, so the first
    // ending needs no check.
    delete _pannelloFine.data();
    _pannelloFine = pannello;
    pannello->setParentItem(_terzoLev);
    pannello->setZValue(400);
    connect(pannello, &sprPartitaTerminataBase::esci, this, [this] { _dispatchExit(); });
}

sprPartitaTerminataBase* MarvinoMob::pannelloFine() const {
    return _pannelloFine;
}

void MarvinoMob::_riposizionaPannelloFine() {
    if (_pannelloFine)
        _pannelloFine->riposiziona();
}

void MarvinoMob::partitaterminata() {
    if (!sgioco)
        return;
    const QString mio = nomeDi(sgioco->getmiogiocatore());
    if (tipopartita == 2) {
        _mostraPannelloFine(new sprpartitaterminata2v2_v2(
            sgioco->vincitorepartita, miaposizione, sgioco->getmiopunteggioreal(),
            sgioco->getavv1punteggioreal(), sgioco->getavv2punteggioreal(),
            sgioco->getavv3punteggioreal(), mio, nomeDi(sgioco->getavv12v2giocatore()),
            nomeDi(sgioco->getavv22v2giocatore()), nomeDi(sgioco->getavv32v2giocatore())));
    } else {
        _mostraPannelloFine(new sprpartitaterminata_v2(
            sgioco->vincitorepartita, miaposizione, sgioco->getmiopunteggioreal(),
            sgioco->getavvpunteggioreal(), mio, nomeDi(sgioco->getavvgiocatore()), false, false,
            false, _isCampionato));
    }
    // The new total is computed from the stored one, so running this twice for one game would
    // start the second time from an already updated value.
    PubSettings::mieiPunti = _getMieiPunti(sgioco->sonovincitore());
}

// Ends the game by forfeit. The points are not touched here: _VTCompleteEvent updates them
// afterwards, and only when the claim was accepted.
void MarvinoMob::partitaterminataTavolino(bool vinta, gioco* sessione) {
    // A claim still in flight when its hand closed is answered to the
    // session that sent it: the next hand's holds no seats yet.
    gioco* s = sessione ? sessione : sgioco;
    if (!s)
        return;
    const QString mio = nomeDi(s->getmiogiocatore());
    // The winner is shown with 0 and the others with 101.
    const int mioPunti = vinta ? 0 : 101;
    const int loro = vinta ? 101 : 0;
    if (tipopartita == 2) {
        // Every four-seat end by forfeit shows me with 0, the others 101.
        _mostraPannelloFine(new sprpartitaterminata2v2_v2(
            s->vincitorepartita, miaposizione, 0, 101, 101, 101, mio,
            nomeDi(s->getavv12v2giocatore()), nomeDi(s->getavv22v2giocatore()),
            nomeDi(s->getavv32v2giocatore()), true, true));
    } else {
        _mostraPannelloFine(new sprpartitaterminata_v2(s->vincitorepartita, miaposizione, mioPunti,
                                                       loro, mio, nomeDi(s->getavvgiocatore()),
                                                       true, true, false, _isCampionato));
    }
}

// Shows the defeat code in the winner's place, whatever winner the session holds, and leaves
// PubSettings::mieiPunti as it was.
void MarvinoMob::partitaterminataDisconnessione() {
    if (!sgioco)
        return;
    const int perso = OrdinePartitaTerminata::kSconfittaDisconnessione;
    const QString mio = nomeDi(sgioco->getmiogiocatore());
    if (tipopartita == 2) {
        _mostraPannelloFine(new sprpartitaterminata2v2_v2(
            perso, miaposizione, sgioco->getmiopunteggio(), sgioco->getavv1punteggioreal(),
            sgioco->getavv2punteggioreal(), sgioco->getavv3punteggioreal(), mio,
            nomeDi(sgioco->getavv12v2giocatore()), nomeDi(sgioco->getavv22v2giocatore()),
            nomeDi(sgioco->getavv32v2giocatore())));
    } else {
        _mostraPannelloFine(new sprpartitaterminata_v2(
            perso, miaposizione, sgioco->getmiopunteggio(), sgioco->getavvpunteggioreal(), mio,
            nomeDi(sgioco->getavvgiocatore()), false, false, false, _isCampionato));
    }
}
