#include "Mobile/Viewer/formGetLadderMob.h"

#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Strato.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

formGetLadderMob::formGetLadderMob(QGraphicsObject* layer, const QString& loaderInfo)
    : m_layer(layer) {
    m_sfondo = new QGraphicsRectItem(layer);
    m_sfondo->setBrush(QColor(0xB20000));
    m_sfondo->setPen(Qt::NoPen);
    m_titolo = new QGraphicsSimpleTextItem(QStringLiteral("Classifica"), layer);
    m_titolo->setBrush(Qt::white);
    m_home = new AreaTap(0, 0, layer);
    m_testoHome = new QGraphicsSimpleTextItem(QStringLiteral("Home"), m_home);
    m_testoHome->setBrush(Qt::white);
    connect(m_home, &AreaTap::clicked, this, &formGetLadderMob::tornaHome);
    _posiziona();
    refreshGrid();
}

formGetLadderMob::~formGetLadderMob() = default;

void formGetLadderMob::renderobject(bool show) {
    if (m_layer)
        m_layer->setVisible(show);
}

void formGetLadderMob::refreshGrid() {
    ++m_caricamenti;
}

void formGetLadderMob::onStage_OrientationChange() {
    _posiziona();
}

void formGetLadderMob::tornaHome() {
    dispatchEvent(
        Tabevents(Tabevents::EXIT_LADDER_MOB, QString(""), 0, 0, QString(""), QString("")));
}

void formGetLadderMob::_posiziona() {
    m_sfondo->setRect(0, 0, MobSettings::stageW, MobSettings::stageH);
    QFont f = m_titolo->font();
    f.setPixelSize(std::max(16, int(MobSettings::stageH / 30)));
    m_titolo->setFont(f);
    m_testoHome->setFont(f);
    m_titolo->setPos((MobSettings::stageW - m_titolo->boundingRect().width()) / 2, 20);
    const QRectF r = m_testoHome->boundingRect();
    m_home->setSize(r.width() + 40, r.height() + 40);
    m_testoHome->setPos(20, 20);
    m_home->setPos(0, 0);
}
