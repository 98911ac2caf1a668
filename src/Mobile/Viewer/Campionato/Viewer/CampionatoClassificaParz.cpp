/*
 * Ranks the participants of the running championship on the phone and shows a window of them. A
 * load posts just the player's id; the reply is sorted, numbered, cut to the window for the
 * current view and turned into rows. Choosing the other view loads again, and the back button
 * returns to the detail screen that opened the list. A failed request shows a network box made on
 * first need.
 */
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassificaParz.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoDettaglio.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Utils/PubSettings.h"

CampionatoClassificaParz::CampionatoClassificaParz(CampionatoDettaglio* campdett,
                                                   QGraphicsItem* parent)
    : ListaCampionato({QStringLiteral("Classifica Parziale"), true, QStringLiteral("Posizione"),
                       QStringLiteral("Giocatore"), QStringLiteral("Punti"), 10000, 0},
                      parent),
      m_dettaglio(campdett) {}

void CampionatoClassificaParz::indietro() {
    CornicheCampionato::traccia(QStringLiteral("indietro_da_class_parziale"));
    if (m_dettaglio)
        m_dettaglio->chiudiClassificaCampionatoParziale();
}

void CampionatoClassificaParz::info() {
    CornicheCampionato::traccia(QStringLiteral("info_da_class_parziale"));
    mostraRegole();
}

std::pair<int, int> CampionatoClassificaParz::oreRegole() const {
    const auto c = m_dettaglio ? m_dettaglio->getCampionato() : nullptr;
    return c ? std::pair{c->starthour1(), c->starthour2()} : std::pair{0, 0};
}

// The request does not say which view is wanted: _isMiaPos is read when the reply comes and picks
// the window then.
void CampionatoClassificaParz::caricaClassifica() {
    if (!iniziaCaricamento())
        return;
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid);
    posta(
        QStringLiteral("getladderCampionatoParziale"), vars,
        [this](const UrlVars& v) { rispostaClassifica(v); }, [this] { _errore(); });
}

void CampionatoClassificaParz::rispostaClassifica(const UrlVars& vars) {
    QList<PlayerCampionato> tutte = RegoleCampionato::righeClassifica(vars, true);
    // Sorting comes first because it also gives the places, and both the own index and the window
    // count in sorted order.
    RegoleCampionato::ordinaParziale(tutte);
    const int i = RegoleCampionato::indiceProprio(tutte, PubSettings::pid);
    // In "Primi 20" 50 participants give [0, 20), while 12 give [0, 12), so the loop never runs
    // past the list.
    const auto f = RegoleCampionato::finestraParziale(int(tutte.size()), i, _isMiaPos);
    QList<RigaCampionato*> righe;
    QList<PlayerCampionato> mostrate;
    for (int j = f.inizio; j < f.fine; ++j) {
        righe.append(new BoxClassifica(tutte[j]));
        mostrate.append(tutte[j]);
    }
    mettiRighe(righe);
    // Looked up again among the shown rows, since i counts from the top of the whole ranking. If i
    // is 30 and the window starts at 25, k is 5, and the scroll offset needs that 5.
    const int k = RegoleCampionato::indiceProprio(mostrate, PubSettings::pid);
    setOffset(RegoleCampionato::offsetDopoRisposta(k, R(), _isMiaPos,
                                                   pannello()->verticalScrollPosition()));
}

// The box is built at the first failure and shown again at later ones, until a rotation deletes
// it.
void CampionatoClassificaParz::_errore() {
    if (!m_boxRete) {
        m_boxRete = new LightBox(true, false, nullptr, QStringLiteral("Ok"),
                                 MobLocalization::L_NETWORK_MISSING, 26, false, QString(), this);
        m_boxRete->setZValue(4);
        connect(m_boxRete->btnConferma, &ButtonOption::click, m_boxRete, &LightBox::hide);
    }
    m_boxRete->show();
}

void CampionatoClassificaParz::orientationChange() {
    ListaCampionato::orientationChange();
}

void CampionatoClassificaParz::dopoRotazione() {
    // A box on screen goes with the rotation.
    if (m_boxRete) {
        delete m_boxRete;
        // Must be null again: _errore builds a new box only when it finds no pointer.
        m_boxRete = nullptr;
    }
}
