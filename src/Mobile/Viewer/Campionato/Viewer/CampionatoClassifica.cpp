/*
 * Shows the final places of a championship as a scrolling list. A load posts the player's id and
 * the wanted view; the reply's rows are sorted by the server's place and all become list rows,
 * then the list scrolls to the player's own. The id kept in m_idCamp decides whether a later call
 * has to load again. An info box lies over the list from the start and is never null afterwards,
 * so it can be shown without a check.
 */
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MobMain.h"
#include "Utils/PubSettings.h"

#include <cmath>

// m_idCamp is read from m_camp because the move has emptied myCamp; this needs m_camp to stay
// declared before m_idCamp.
CampionatoClassifica::CampionatoClassifica(MobMain* mobmain, std::shared_ptr<Campionato> myCamp,
                                           QGraphicsItem* parent)
    : ListaCampionato({QStringLiteral("Classifica campionato appena concluso"), true,
                       QStringLiteral("Posizione"), QStringLiteral("Giocatore"),
                       QStringLiteral("Punti"), 10000, 0},
                      parent),
      m_mobmain(mobmain), m_camp(std::move(myCamp)),
      m_idCamp(m_camp ? m_camp->idCamp() : std::nan("")) {
    _mettiBoxInfo();
    m_boxInfo->show();
}

CampionatoClassifica::~CampionatoClassifica() = default;

void CampionatoClassifica::_mettiBoxInfo() {
    m_boxInfo = new LightBox(true, false, nullptr, QStringLiteral("Chiudi"),
                             MobLocalization::L_CLASSIFICA_CAMP_INFO, 26, false, QString(), this);
    m_boxInfo->setZValue(4);
    connect(m_boxInfo->btnConferma, &ButtonOption::click, m_boxInfo, &LightBox::hide);
}

void CampionatoClassifica::indietro() {
    CornicheCampionato::traccia(QStringLiteral("indietro_da_classifica_finale"));
    if (m_mobmain)
        m_mobmain->chiudiClassificaCampionato();
}

void CampionatoClassifica::info() {
    CornicheCampionato::traccia(QStringLiteral("info_da_classifica_finale"));
    mostraRegole();
}

// Without a championship both hours are 0, for which testoRegole leaves the hours out.
std::pair<int, int> CampionatoClassifica::oreRegole() const {
    return m_camp ? std::pair{m_camp->starthour1(), m_camp->starthour2()} : std::pair{0, 0};
}

void CampionatoClassifica::caricaClassifica(int miapos) {
    // Counter and view are noted before the guard, so a load that iniziaCaricamento turns down is
    // counted too.
    ++m_caricamenti;
    m_ultimaMiapos = miapos;
    if (!iniziaCaricamento())
        return;
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid).add(QStringLiteral("miapos"), miapos);
    posta(
        QStringLiteral("getladderCampionatoFinale"), vars,
        [this](const UrlVars& v) { rispostaClassifica(v); }, [] {});
}

void CampionatoClassifica::rispostaClassifica(const UrlVars& vars) {
    QList<PlayerCampionato> tutte = RegoleCampionato::righeClassifica(vars, false);
    RegoleCampionato::ordinaFinale(tutte);
    QList<RigaCampionato*> righe;
    for (const PlayerCampionato& p : tutte)
        righe.append(new BoxClassifica(p));
    mettiRighe(righe);
    // The own row's index counts from 0 in the sorted list. With k = 7 and rows 40 high, "Mia
    // posizione" asks for offset 240, which leaves row 6 above the player's.
    const int k = RegoleCampionato::indiceProprio(tutte, PubSettings::pid);
    setOffset(RegoleCampionato::offsetDopoRisposta(k, R(), _isMiaPos,
                                                   pannello()->verticalScrollPosition()));
}

void CampionatoClassifica::aggiornaSeNecessario(std::shared_ptr<Campionato> myCamp) {
    const double nuovo = myCamp ? myCamp->idCamp() : std::nan("");
    // NaN never equals itself: an unreadable id counts as another championship.
    if (nuovo == m_idCamp)
        return;
    // Stored before the view is set, so the next call with the same id returns early. A null
    // championship gives NaN and loads at each call.
    m_idCamp = nuovo;
    m_boxInfo->show();
    impostaVista(true);
}

void CampionatoClassifica::orientationChange() {
    ListaCampionato::orientationChange();
}

void CampionatoClassifica::dopoRotazione() {
    delete m_boxInfo;
    _mettiBoxInfo();
}
