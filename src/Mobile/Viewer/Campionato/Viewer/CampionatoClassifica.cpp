#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"

#include "Locale/localization.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"

#include <cmath>

CampionatoClassifica::CampionatoClassifica(MobMain* mainMenu,
                                           std::shared_ptr<Campionato> championship)
    : m_mainMenu(mainMenu), m_idCamp(championship ? championship->idCamp() : std::nan("")) {
    setFlag(ItemHasNoContents);
    m_schermo =
        new SchermoProvvisorio(0xB20000, localization::L_Classifica, QStringLiteral("<"), this);
    connect(m_schermo->controllo(), &AreaTap::clicked, this, [this] {
        if (m_mainMenu)
            m_mainMenu->chiudiClassificaCampionato();
    });
    orientationChange();
}

CampionatoClassifica::~CampionatoClassifica() = default;

AreaTap* CampionatoClassifica::pulsanteIndietro() const {
    return m_schermo->controllo();
}

void CampionatoClassifica::caricaClassifica(int miapos) {
    ++m_caricamenti;
    m_ultimaMiapos = miapos;
}

void CampionatoClassifica::aggiornaSeNecessario(std::shared_ptr<Campionato> championship) {
    const double nuovo = championship ? championship->idCamp() : std::nan("");
    // NaN never equals itself: an unreadable id counts as another championship.
    if (nuovo == m_idCamp)
        return;
    m_idCamp = nuovo;
    caricaClassifica(1);
}

void CampionatoClassifica::orientationChange() {
    m_schermo->posiziona(20);
}
