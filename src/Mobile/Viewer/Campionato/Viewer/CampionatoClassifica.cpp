#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"

#include "Locale/localization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <cmath>

CampionatoClassifica::CampionatoClassifica(MobMain* mainMenu,
                                           std::shared_ptr<Campionato> championship)
    : m_mainMenu(mainMenu), m_idCamp(championship ? championship->idCamp() : std::nan("")) {
    setFlag(ItemHasNoContents);
    m_sfondo = new QGraphicsRectItem(this);
    m_sfondo->setBrush(QColor(0xB20000));
    m_sfondo->setPen(Qt::NoPen);
    m_titolo = new QGraphicsSimpleTextItem(localization::L_Classifica, this);
    m_titolo->setBrush(Qt::white);
    m_indietro = new AreaTap(0, 0, this);
    m_testoIndietro = new QGraphicsSimpleTextItem(QStringLiteral("<"), m_indietro);
    m_testoIndietro->setBrush(Qt::white);
    connect(m_indietro, &AreaTap::clicked, this, [this] {
        if (m_mainMenu)
            m_mainMenu->chiudiClassificaCampionato();
    });
    _posiziona();
}

CampionatoClassifica::~CampionatoClassifica() = default;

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
    _posiziona();
}

void CampionatoClassifica::_posiziona() {
    m_sfondo->setRect(0, 0, MobSettings::stageW, MobSettings::stageH);
    QFont f = m_titolo->font();
    f.setPixelSize(std::max(16, int(MobSettings::stageH / 30)));
    m_titolo->setFont(f);
    m_testoIndietro->setFont(f);
    m_titolo->setPos((MobSettings::stageW - m_titolo->boundingRect().width()) / 2, 20);
    const QRectF r = m_testoIndietro->boundingRect();
    m_indietro->setSize(r.width() + 40, r.height() + 40);
    m_testoIndietro->setPos(20, 20);
}
