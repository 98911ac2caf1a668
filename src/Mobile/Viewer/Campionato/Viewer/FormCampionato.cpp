#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"

FormCampionato::FormCampionato(MobMain* mainMenu, std::shared_ptr<Campionato> championship)
    : m_mainMenu(mainMenu), m_campionato(std::move(championship)) {
    setFlag(ItemHasNoContents);
    m_schermo = new SchermoProvvisorio(0xB20000, QString(), QStringLiteral("<"), this);
    connect(m_schermo->controllo(), &AreaTap::clicked, this, [this] {
        if (m_mainMenu)
            m_mainMenu->chiudiFormCampionato();
    });
    OrientationChange();
}

FormCampionato::~FormCampionato() = default;

AreaTap* FormCampionato::pulsanteIndietro() const {
    return m_schermo->controllo();
}

void FormCampionato::aggiornaCampionato(std::shared_ptr<Campionato> championship) {
    m_campionato = std::move(championship);
    ++m_aggiornamenti;
    OrientationChange();
}

void FormCampionato::OrientationChange() {
    QString titolo = MobLocalization::L_CAMPIONATO;
    if (m_campionato)
        titolo += QLatin1Char(' ') + QString::number(m_campionato->idCamp(), 'f', 0);
    m_schermo->setTitolo(titolo);
    m_schermo->posiziona(20);
}
