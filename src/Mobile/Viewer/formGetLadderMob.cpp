/*
 * Shows the general leaderboard in two views, the top places or those around the player, switched
 * by one button. miapos holds the view: toggle flips it and reloads, nomeQuery appends it to the
 * period, and righe parses the answer and sorts it by position.
 */
#include "Mobile/Viewer/formGetLadderMob.h"

#include "Locale/localization.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LadderColonne.h"
#include "Viewer/GrigliaDati.h"

formGetLadderMob::formGetLadderMob(QGraphicsObject* layer, const QString&) : LadderSchermo(layer) {
    costruisciBase(LadderColonne::grigliaClassifica());
    m_myScore = nuovoPulsante(localization::L_MiaPos, m_sizeEtichette);
    connect(m_myScore, &ButtonOption::click, this, &formGetLadderMob::toggle);
    // The toggle and the grid over the tabs, as they are stacked.
    m_myScore->setZValue(1);
    m_griglia->setZValue(2);
    disponi();
    abilitaControlli(false);
    // miapos is still empty, so this selects the view around the player and starts the first load.
    // It uses m_myScore, which must exist by now.
    toggle();
}

formGetLadderMob::~formGetLadderMob() = default;

QString formGetLadderMob::nomeQuery() const {
    return classificaattuale + miapos;
}

std::optional<LadderDati::Righe> formGetLadderMob::righe(const QByteArray& body,
                                                         int& contate) const {
    std::optional<LadderDati::Righe> r =
        LadderDati::righeDaRisposta(body, LadderDati::campiClassifica);
    if (r) {
        LadderDati::ordinaPerPosizione(*r);
        // Set only for a parsed answer; otherwise the caller's count stays as it was.
        contate = int(r->size());
    }
    return r;
}

void formGetLadderMob::abilitaControlli(bool on) {
    LadderSchermo::abilitaControlli(on);
    m_myScore->setEnabled(on);
}

void formGetLadderMob::disponiAltri() {
    m_myScore->resize(tab_w, tab_h);
    m_myScore->setPos(posto(4));
}

void formGetLadderMob::toggle() {
    if (miapos.isEmpty()) {
        miapos = LadderDati::Mypos;
        // The label names the view the next tap brings, not the one now loading.
        m_myScore->setLabel(localization::L_Primi20);
    } else {
        miapos.clear();
        m_myScore->setLabel(localization::L_MiaPos);
    }
    m_myScore->resize(tab_w, tab_h); // centres the new label
    refreshGrid();
}
