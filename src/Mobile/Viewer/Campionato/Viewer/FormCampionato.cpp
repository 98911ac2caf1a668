#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

FormCampionato::FormCampionato(MobMain* mainMenu, std::shared_ptr<Campionato> championship)
    : m_mainMenu(mainMenu), m_campionato(std::move(championship)) {
    setFlag(ItemHasNoContents);
    m_sfondo = new QGraphicsRectItem(this);
    m_sfondo->setBrush(QColor(0xB20000));
    m_sfondo->setPen(Qt::NoPen);
    m_titolo = new QGraphicsSimpleTextItem(this);
    m_titolo->setBrush(Qt::white);
    m_indietro = new AreaTap(0, 0, this);
    m_testoIndietro = new QGraphicsSimpleTextItem(QStringLiteral("<"), m_indietro);
    m_testoIndietro->setBrush(Qt::white);
    connect(m_indietro, &AreaTap::clicked, this, [this] {
        if (m_mainMenu)
            m_mainMenu->chiudiFormCampionato();
    });
    _posiziona();
}

FormCampionato::~FormCampionato() = default;

void FormCampionato::aggiornaCampionato(std::shared_ptr<Campionato> championship) {
    m_campionato = std::move(championship);
    ++m_aggiornamenti;
    OrientationChange();
}

void FormCampionato::OrientationChange() {
    _posiziona();
}

void FormCampionato::_posiziona() {
    m_sfondo->setRect(0, 0, MobSettings::stageW, MobSettings::stageH);
    QString titolo = MobLocalization::L_CAMPIONATO;
    if (m_campionato)
        titolo += QLatin1Char(' ') + QString::number(m_campionato->idCamp(), 'f', 0);
    m_titolo->setText(titolo);
    QFont f = m_titolo->font();
    f.setPixelSize(std::max(16, int(MobSettings::stageH / 30)));
    m_titolo->setFont(f);
    m_testoIndietro->setFont(f);
    m_titolo->setPos((MobSettings::stageW - m_titolo->boundingRect().width()) / 2, 20);
    const QRectF r = m_testoIndietro->boundingRect();
    m_indietro->setSize(r.width() + 40, r.height() + 40);
    m_testoIndietro->setPos(20, 20);
}
