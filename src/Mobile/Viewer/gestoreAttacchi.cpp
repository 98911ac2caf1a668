/*
 * Creates, places and reveals the four meld slots of one seat. All start hidden;
 * rendiVisibileAttaccoSuccessivo shows them as play goes on, and posizionaSlot works out their
 * places from card size, stage and m_piuAltoUsato. resetGestore replaces the whole set, so a slot
 * pointer must not be kept across it.
 */
#include "Mobile/Viewer/gestoreAttacchi.h"

#include "Controller/carta.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/LayoutTavolo.h"
#include "Mobile/Viewer/sprCombSeq.h"

gestoreAttacchi::gestoreAttacchi(int tipopartita, int indicePosizioneAttaccoAvversario,
                                 QGraphicsItem* parent)
    : QGraphicsObject(parent), _indicePosizioneAttaccoAvversario(indicePosizioneAttaccoAvversario),
      m_tipopartita(tipopartita) {
    creaSlot();
}

void gestoreAttacchi::creaSlot() {
    for (int i = 0; i < numSlot; ++i) {
        auto* s = new sprCombSeq(i, m_tipopartita, _indicePosizioneAttaccoAvversario, this);
        s->setVisible(false);
        arraySprCombSeq.append(s);
    }
    posizionaSlot();
}

void gestoreAttacchi::posizionaSlot() {
    LayoutTavolo::Area a;
    a.slot.tipopartita = m_tipopartita;
    a.slot.W = carta::_getWCarta();
    a.slot.H = carta::_getHCarta();
    a.slot.portrait = MobSettings::stageW < MobSettings::stageH;
    a.indice = _indicePosizioneAttaccoAvversario;
    a.piuAltoUsato = m_piuAltoUsato;
    a.stageW = MobSettings::stageW;
    a.landscapeStretto = MobSettings::stageW > MobSettings::stageH;
    a.dimMenuButton = MobSettings::dimMenuButton;
    LayoutTavolo::Dimensioni d;
    d.h = a.slot.H;
    d.bh = MobSettings::h_spriteGiocatore_oriz;
    d.hb = MobSettings::h_spriteGiocatore_costruito;
    a.altezzaMax = LayoutTavolo::altezzaMaxColonna(
        {MobSettings::stageW, MobSettings::stageH - AdMan::getBannerSize().height(), m_tipopartita},
        d, _indicePosizioneAttaccoAvversario);
    const QList<QPointF> pos = LayoutTavolo::posizioniSlot(a);
    // value(i) gives (0, 0) if there are fewer positions than slots.
    for (int i = 0; i < arraySprCombSeq.size(); ++i)
        arraySprCombSeq[i]->setPos(pos.value(i));
}

void gestoreAttacchi::rendiVisibileAttaccoSuccessivo(int tmpindex, int flagAttacco) {
    // With m_piuAltoUsato 1 and flag 0, tmpindex 0 fails (1 > 1) and changes nothing, while
    // tmpindex 1 passes (2 > 1) and shows slot 2. Flag 1 lowers the bar by one, so tmpindex 0
    // passes (1 > 0) and shows slot 1.
    if (tmpindex + 1 > m_piuAltoUsato - flagAttacco) {
        // Never downward: a reveal for a received addition on a lower slot
        // must not undo the compact four-seat column.
        m_piuAltoUsato = std::max(m_piuAltoUsato, tmpindex);
        // Slot 3 has no successor: slot(4) is null, so its use is recorded and nothing is
        // revealed.
        if (sprCombSeq* s = slot(tmpindex + 1))
            s->setVisible(true);
    }
    const bool colonna = m_tipopartita == 2 && MobSettings::stageW < MobSettings::stageH;
    if (colonna && m_piuAltoUsato >= 1)
        posizionaSlot();
}

void gestoreAttacchi::resetGestore() {
    for (sprCombSeq* s : arraySprCombSeq) {
        // The cards belong to the deck, so they leave the slot before it is deleted.
        s->rilasciaCarte();
        delete s;
    }
    arraySprCombSeq.clear();
    // Zeroed before creaSlot, whose posizionaSlot reads it; the old value would place the new
    // empty slots as if some were in use.
    m_piuAltoUsato = 0;
    creaSlot();
    // The constructor's first set is not announced, so its taps must be hooked without this
    // signal.
    emit slotCreati(this);
}

void gestoreAttacchi::resizeCarte(bool primoAttaccoAbilitato) {
    for (sprCombSeq* s : arraySprCombSeq)
        s->resizeCarte(primoAttaccoAbilitato);
    posizionaSlot();
}
