/*
 * Fills the list of the player's past results from the server, and can show an invitation text
 * when no rows come back. The base list owns the frame, the spinner, the request and the rows;
 * this class posts the request, turns the reply into sorted BoxHistory rows and hands them over.
 * caricaHistory() starts a load and rispostaHistory() ends it by scrolling back to the top. After
 * a rotation the base calls dopoRotazione(), which makes the invitation anew for the changed
 * stage.
 */
#include "Mobile/Viewer/Campionato/Viewer/CampionatoHistory.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

CampionatoHistory::CampionatoHistory(FormCampionato* formCamp, QGraphicsItem* parent)
    : ListaCampionato({QStringLiteral("Palmares"), false, QStringLiteral("Data"),
                       QStringLiteral("Posizione"), QStringLiteral("Punti"), 4000, 5},
                      parent),
      m_home(formCamp) {
    _mettiInvito(false);
}

void CampionatoHistory::_mettiInvito(bool visibile) {
    // The old text goes first, as its width and height were taken from the stage size and P(). P()
    // depends on the header's position, so the base frame must be laid out before this runs.
    delete m_invito;
    const double H = MobSettings::stageH;
    m_invito =
        new Quillfen_TextField(std::max(1, int(MobSettings::stageW - 30)), std::max(1, int(P())),
                               Utils::getFontSizeBig(), 0xFFFFFF, QStringLiteral("justify"), this);
    m_invito->setText(QStringLiteral(
        "Partecipa ai campionati settimanali! In questa sezione potrai rivedere i tuoi risultati. "
        "Ricorda inoltre che i punti ottenuti saranno validi anche per la classifica generale!"));
    m_invito->setPos(15, int(H / 7) + 20 + (H - PubSettings::altezzaHeader) / 12);
    m_invito->setVisible(visibile);
}

void CampionatoHistory::indietro() {
    CornicheCampionato::traccia(QStringLiteral("indietro_da_palmares"));
    if (m_home)
        m_home->chiudiCampionatiHistory();
}

void CampionatoHistory::info() {
    CornicheCampionato::traccia(QStringLiteral("info_da_palmares"));
    mostraRegole();
}

std::pair<int, int> CampionatoHistory::oreRegole() const {
    const auto c = m_home ? m_home->getCampionato() : nullptr;
    return c ? std::pair{c->starthour1(), c->starthour2()} : std::pair{0, 0};
}

void CampionatoHistory::caricaHistory() {
    // False means a request is still out, so no second one is posted; the old rows are gone either
    // way. The error callback is empty, so a failed load leaves the list without rows.
    if (!iniziaCaricamento())
        return;
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid);
    posta(
        QStringLiteral("getMyHistory"), vars, [this](const UrlVars& v) { rispostaHistory(v); },
        [] {});
}

void CampionatoHistory::rispostaHistory(const UrlVars& vars) {
    if (vars.contains(QStringLiteral("-1"))) {
        // No rows; the scroll limit stays as the last rows left it.
        if (RegoleCampionato::invitoHistory(vars))
            m_invito->setVisible(true);
    } else {
        QList<MioRisultato> risultati = RegoleCampionato::righeHistory(vars);
        RegoleCampionato::ordinaHistory(risultati);
        // The rows are made without a parent; mettiRighe() takes them over.
        QList<RigaCampionato*> righe;
        for (const MioRisultato& r : risultati)
            righe.append(new BoxHistory(r));
        mettiRighe(righe);
        m_invito->setVisible(risultati.isEmpty());
    }
    setOffset(0);
}

void CampionatoHistory::orientationChange() {
    ListaCampionato::orientationChange();
}

// isVisibleTo() is read as the argument, before _mettiInvito() deletes the text it asks about.
void CampionatoHistory::dopoRotazione() {
    // The rotation can come while the screen is hidden.
    _mettiInvito(m_invito->isVisibleTo(this));
}
