// The own turn: arming the controls by phase, the draw from the deck or the
// pile, the selection of hand cards, the sort and the discard.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Viewer/Mossa.h"

#include <QGraphicsPathItem>

// Opens phase 1, in which the player must draw. The move record is made before the controls are
// armed, because the draw handlers write presa into mossagiocata and the discard writes scarto.
void MarvinoMob::setupmioturno() {
    if (!sgioco)
        return;
    sgioco->fasegalmoro = 1;
    sgioco->mossagiocata = std::make_shared<Mossa>(miaposizione);
    setupEvents(true);
    _lanciaTimerCarta();
}

// Two inputs give three results. Enabled in phase 1, only the draw sources are armed; enabled in
// another phase, the hand is armed and the pile becomes the place to discard; disabled, all of
// these are off. Note that btnscartaEnabled, set here, decides later whether a tap on the pile
// means draw or discard.
void MarvinoMob::setupEvents(bool enable) {
    if (!sgioco)
        return;
    const int fase = sgioco->fasegalmoro;
    if (enable && fase == 1) {
        btnscartaEnabled = false;
        abilitacontrollimazzo(true);
        abilitacarteinmano(false);
        return;
    }
    // Must come before _setupEventsMonteScarti(true) below: both calls touch the same pile cards,
    // so in the opposite order this one would disarm the pile that the discard needs.
    abilitacontrollimazzo(false);
    if (enable) {
        btnscartaEnabled = true;
        abilitacarteinmano(true);
        _setupEventsMonteScarti(true);
        if (btnordina)
            btnordina->setVisible(true);
        return;
    }
    btnscartaEnabled = false;
    abilitacarteinmano(false);
    _setupEventsMonteScarti(false);
    if (_btnResetGioca)
        _btnResetGioca->setVisible(false);
    _storeVisibAnnullaBtn = false;
}

void MarvinoMob::abilitacontrollimazzo(bool on) {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    mazzo& m = *sgioco->mazzopartita;
    if (m.mazzocartecop) {
        if (on)
            m.mazzocartecop->setEvents(true, [this](carta*) { onMouseClickCartaMazzo(); });
        else
            m.mazzocartecop->setEvents(false);
    }
    // The handler ignores which card was tapped, so any card of the pile stands for the whole
    // pile.
    for (const auto& e : m.dmontedegliscarti) {
        if (on)
            e.second->setEvents(true, [this](carta*) { onMouseClickCartaMonteScarti(); });
        else
            e.second->setEvents(false);
    }
    if (rectPescata)
        rectPescata->setVisible(on);
}

void MarvinoMob::abilitacarteinmano(bool on) {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    for (const auto& e : sgioco->mazzopartita->dmiecarte) {
        carta* c = e.second;
        // Read before setEvents(false), which clears the mark; afterwards the test below would
        // find no card to lower.
        const bool selezionata = c->selected;
        if (on) {
            c->setEvents(
                true, [this](carta* t) { onMouseClickCarta(t); }, {}, true);
        } else {
            c->setEvents(false);
            // Disarming drops the mark without moving the card back.
            if (selezionata)
                c->setPos(c->pos().x(), c->pos().y() + 20);
        }
    }
    // The marks are gone, so the count, the selection map and the discard candidate are emptied
    // with them. Arming leaves all three as they are.
    if (!on) {
        numcartepropriesel = 0;
        sgioco->cartegiocata = DizionarioCarte();
        sgioco->cartascartata = nullptr;
    }
}

void MarvinoMob::_setupEventsMonteScarti(bool on) {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    for (const auto& e : sgioco->mazzopartita->dmontedegliscarti) {
        if (on)
            e.second->setEvents(true, [this](carta*) { onMouseClickCartaMonteScarti(); });
        else
            e.second->setEvents(false);
    }
    // The discard frame and the pile base give way to a visible reset button. Without that button
    // the inner test is false and on alone decides.
    const bool mostra = on && !(_btnResetGioca && _btnResetGioca->isVisible());
    if (rectScartaSuMonte)
        rectScartaSuMonte->setVisible(mostra);
    if (_baseMonteScarti)
        _baseMonteScarti->setVisible(mostra);
}

void MarvinoMob::removehighligthmazzo() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    if (sgioco->mazzopartita->mazzocartecop)
        sgioco->mazzopartita->mazzocartecop->setnormalsize();
    for (const auto& e : sgioco->mazzopartita->dmontedegliscarti)
        e.second->setnormalsize();
}

void MarvinoMob::SetControlsMonteScarti() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    // The default nullptr covers an empty pile and a key that is not in the map.
    if (carta* top = sgioco->mazzopartita->dmontedegliscarti.value(
            sgioco->mazzopartita->keytopmonte, nullptr))
        top->setVisible(true);
}

// ------------------------------------------------------------------ draws

void MarvinoMob::onMouseClickCartaMazzo() {
    // The flag goes up before the draw starts, so a second tap arriving in the meantime stops here
    // even if the phase has not yet moved on.
    if (!sgioco || sgioco->fasegalmoro != 1 || isPresaRunning)
        return;
    enumMemorizzaPescata = 1;
    isPresaRunning = true;
    _eseguipresamazzo(false);
}

void MarvinoMob::logicaSuMazzoATerra(bool miapresa, int p, int player) {
    // A result of 3 runs _verificaMazzoCarteFinite before the next top card is looked up, so the
    // back shown below belongs to the deck as that check leaves it.
    const int esito = sgioco->addcartamazzogiocatorecarte(miapresa, p, miaposizione, player);
    if (esito == 3)
        _verificaMazzoCarteFinite();
    mazzo& m = *sgioco->mazzopartita;
    // The covered card takes the back of the deck its next card comes from, given by numeromazzo.
    // With no next card the picture stays unchanged.
    if (carta* prossima = m.topcartaMazzo()) {
        if (m.mazzocartecop)
            m.mazzocartecop->setcartadorsofrancese(prossima->numeromazzo);
    }
    mostracartacopertasetup();
}

// The source is written to the record first, then the card goes to the hand, and only then is the
// move executed, so eseguimossa finds presa already set. The forzata argument changes nothing in
// the draw itself, only the state entered at the end.
void MarvinoMob::_eseguipresamazzo(bool forzata) {
    sgioco->mossagiocata->presa = 1;
    abilitacontrollimazzo(false);
    logicaSuMazzoATerra(true);
    setupmiecarte(true);
    sgioco->eseguimossa();
    removehighligthmazzo();
    _entraStato(forzata ? Stato::eseguimossacompletoForzata : Stato::eseguimossacompleto);
}

void MarvinoMob::onMouseClickCartaMonteScarti() {
    if (!sgioco)
        return;
    // The same tap serves both halves of the turn: with btnscartaEnabled up it discards, otherwise
    // it draws, and then only in phase 1.
    if (btnscartaEnabled) {
        _eseguiScarto();
        return;
    }
    if (sgioco->fasegalmoro != 1 || isPresaRunning)
        return;
    // Remembers the source with the same numbers as presa: 1 for the deck, 2 for the pile.
    enumMemorizzaPescata = 2;
    if (!_primoAttaccoAbilitato) {
        // Taken for the opening: nothing is posted until the opening is sent.
        _eseguipresamontescartiPrimoAttacco();
        return;
    }
    isPresaRunning = true;
    _eseguipresamonte();
}

void MarvinoMob::_eseguipresamonte() {
    sgioco->mossagiocata->presa = 2;
    abilitacontrollimazzo(false);
    // The top key is noted before the pile goes to the hand, since afterwards it could no longer
    // be read from there. The discard rules receive it in _eseguiScarto, and an accepted discard
    // clears it.
    solounacartasulmonte = sgioco->mazzopartita->keytopmonte;
    sgioco->addmontescartigiocatorecarte(true);
    setupmiecarte();
    sgioco->eseguimossa();
    _entraStato(Stato::eseguimossacompleto);
}

// -------------------------------------------------------------- selection

void MarvinoMob::onMouseClickCarta(carta* c) {
    if (!sgioco || sgioco->fasegalmoro < 2)
        return;
    // The card flips its own mark and returns the change to the count, so c->selected below is
    // already the new state.
    numcartepropriesel += c->setselected();
    if (c->selected) {
        sgioco->cartegiocata.insert(c->nome, c);
        sgioco->cartascartata = c;
    } else {
        sgioco->cartegiocata.remove(c->nome);
        // Unselecting falls back to the last card of the map. With A and then B chosen, B is the
        // candidate; taking B back leaves A, and taking A back too leaves null.
        sgioco->cartascartata =
            sgioco->cartegiocata.isEmpty() ? nullptr : sgioco->cartegiocata.values().last();
    }
}

// Unlike abilitacarteinmano(false), this leaves the hand armed, so the player can choose again at
// once.
void MarvinoMob::_deselezionaTutto() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    for (const auto& e : sgioco->mazzopartita->dmiecarte)
        e.second->clearSelection();
    numcartepropriesel = 0;
    sgioco->cartegiocata = DizionarioCarte();
    sgioco->cartascartata = nullptr;
}

// Rebuilds the selection from the marks on the cards now in the hand, so a card that has left it
// drops out of the map and the count. The candidate survives if it is still marked; otherwise the
// last marked card replaces it, or null if there is none.
void MarvinoMob::_riallineaSelezione() {
    if (!sgioco || !sgioco->mazzopartita)
        return;
    DizionarioCarte lista;
    for (const auto& e : sgioco->mazzopartita->dmiecarte) {
        if (e.second->selected)
            lista.insert(e.first, e.second);
    }
    sgioco->cartegiocata = lista;
    numcartepropriesel = int(lista.size());
    if (!sgioco->cartascartata || !lista.contains(sgioco->cartascartata->nome))
        sgioco->cartascartata = lista.isEmpty() ? nullptr : lista.values().last();
}

void MarvinoMob::_resetCartepinelleJolly() {
    if (!sgioco)
        return;
    for (const auto& e : sgioco->cartegiocata)
        e.second->ripristinaDaNome();
}

void MarvinoMob::_eseguiOrdinamento() {
    if (_contaMieCarte() == 0)
        return;
    // The label itself holds the sort state and flips at each tap, so it must change before the
    // button and the hand are redrawn.
    btnordinaLabel = btnordinaLabel == QStringLiteral("ordina per seme")
                         ? QStringLiteral("ordina per valore")
                         : QStringLiteral("ordina per seme");
    _mettiBottoneOrdinaCarte();
    setupmiecarte();
}

// ---------------------------------------------------------------- discard

QList<sprCombSeq*> MarvinoMob::_slotPerScarto() const {
    // The own four first, then the others' areas by their index.
    QList<sprCombSeq*> out = gestoreAttacchiMIO->arraySprCombSeq;
    // Null areas add nothing, while the own area is read without a test and must exist.
    for (gestoreAttacchi* a :
         {gestoreAttacchiAVV, gestoreAttacchiAVV1, gestoreAttacchiAVV2, gestoreAttacchiAVV3}) {
        if (a)
            out += a->arraySprCombSeq;
    }
    return out;
}

// RegoleTavolo gives the verdict and this method acts on it. While isRunningScarto is up further
// taps are ignored, so each way out that does not lead to a discard has to lower it again.
void MarvinoMob::_eseguiScarto() {
    if (!sgioco || !sgioco->mazzopartita || isRunningScarto || giocataRunning)
        return;
    isRunningScarto = true;
    for (int area = 1; area <= 4; ++area)
        _mostraPulsantiJolly(area, false);
    // Needed before the data is filled in, so that the count and the candidate given to the rules
    // agree with the marks on the cards.
    _riallineaSelezione();
    RegoleTavolo::DatiScarto d;
    d.chiaveJollyRipreso = _ChiaveJollyRipreso;
    d.numcartepropriesel = numcartepropriesel;
    d.candidato = sgioco->cartascartata;
    d.solounacartasulmonte = solounacartasulmonte;
    d.carteInMano = _contaMieCarte();
    d.checkApertura = _checkApertura;
    d.jollyInAttesa =
        b_confermaJollyMIOgestComunicaAttaccoDB || b_confermaJollyAVVgestComunicaAttaccoDB;
    const RegoleTavolo::VerdettoScarto v = RegoleTavolo::verificaScarto(
        d, _slotPerScarto(), sgioco->countCartaBuonaPerAttacco, sgioco->dCarteProvateAScartareKey);
    // Handled before the verdict, so the retaken joker is forgotten even when the discard itself
    // is refused.
    if (v.jollyRitrovato) {
        _ChiaveJollyRipreso.clear();
        _indiceAttaccoRipresoJolly.clear();
    }
    if (v.esito == RegoleTavolo::EsitoScarto::Rifiutato) {
        if (v.deseleziona)
            _deselezionaTutto();
        else
            _riallineaSelezione();
        _mostraRifiuto(v.rifiuto);
        isRunningScarto = false;
        return;
    }
    // Outside the own discard phase (the base lies there from the deal on)
    // a tap only ever shows a rule message.
    const bool faseScarto = m_stato == Stato::Nessuno && btnscartaEnabled &&
                            sgioco->fasegalmoro >= 2 && sgioco->fasegalmoro < 99;
    // Phase 1 is excluded because the draw is still due, and 99 because OperazioniScarto sets it
    // once a discard is under way.
    if (!faseScarto) {
        isRunningScarto = false;
        return;
    }
    if (v.esito == RegoleTavolo::EsitoScarto::ConfermaJollyPoiScarta) {
        // The card chosen now is the one discarded once the joker meld is
        // stored, if it is still in the hand then.
        _devoScartareDopoCoumicazioneAttaccoConJolly = true;
        // The name is kept, not the pointer, because the hand is searched again later. This path
        // returns with isRunningScarto still up, which blocks other discards until
        // _scartoDopoJolly ends the wait.
        _scartoDifferito = sgioco->cartascartata ? sgioco->cartascartata->nome : QString();
        _confermaJollyCore(true);
        if (lblJolly)
            lblJolly->setText(QString());
        return;
    }
    OperazioniScarto();
}

void MarvinoMob::_scartoDopoJolly() {
    _devoScartareDopoCoumicazioneAttaccoConJolly = false;
    carta* c = sgioco && sgioco->mazzopartita
                   ? sgioco->mazzopartita->dmiecarte.value(_scartoDifferito, nullptr)
                   : nullptr;
    _scartoDifferito.clear();
    // The chosen card is no longer in the hand, so nothing is discarded and the player may tap
    // again.
    if (!c) {
        isRunningScarto = false;
        return;
    }
    sgioco->cartascartata = c;
    OperazioniScarto();
}

void MarvinoMob::OperazioniScarto() {
    carta* c = sgioco->cartascartata;
    // The candidate must still be in the hand, whichever of the two paths led here.
    if (!c || !sgioco->mazzopartita || !sgioco->mazzopartita->dmiecarte.contains(c->nome)) {
        isRunningScarto = false;
        return;
    }
    _fermaTimerCarta();
    isRunningScarto = true;
    solounacartasulmonte.clear();
    numcartepropriesel = 0;
    // 99 fails both the draw test (equal to 1) and the discard test (below 99), so later taps
    // start neither.
    sgioco->fasegalmoro = 99;
    sgioco->scartacarta(c, true);
    btnscartaEnabled = false;
    _setupEventsMonteScarti(false);
    c->setEvents(false);
    c->clearSelection();
    for (gestoreAttacchi* a : aree()) {
        for (sprCombSeq* s : a->arraySprCombSeq)
            s->clearSelection();
    }
    mostramontescartisetup(true);
    SetControlsMonteScarti();
    // Set before eseguimossa, which works on this record.
    sgioco->mossagiocata->scarto = c;
    sgioco->eseguimossa();
    sgioco->cartegiocata = DizionarioCarte();
    sgioco->cartascartata = nullptr;
    _checkApertura = false;
    setupmiecarte();
    _entraStato(Stato::eseguimossacompleto);
}
