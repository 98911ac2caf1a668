#include "Mobile/Viewer/formGetLadderMob.h"

#include "Events/Tabevents.h"
#include "Mobile/Viewer/Strato.h"

formGetLadderMob::formGetLadderMob(QGraphicsObject* layer, const QString& loaderInfo)
    : m_layer(layer) {
    m_schermo = new SchermoProvvisorio(0xB20000, QStringLiteral("Classifica"),
                                       QStringLiteral("Home"), layer);
    connect(m_schermo->controllo(), &AreaTap::clicked, this, &formGetLadderMob::tornaHome);
    onStage_OrientationChange();
    refreshGrid();
}

formGetLadderMob::~formGetLadderMob() = default;

AreaTap* formGetLadderMob::pulsanteHome() const {
    return m_schermo->controllo();
}

void formGetLadderMob::renderobject(bool show) {
    if (m_layer)
        m_layer->setVisible(show);
}

void formGetLadderMob::refreshGrid() {
    ++m_caricamenti;
}

void formGetLadderMob::onStage_OrientationChange() {
    m_schermo->posiziona(20);
}

void formGetLadderMob::tornaHome() {
    dispatchEvent(
        Tabevents(Tabevents::EXIT_LADDER_MOB, QString(""), 0, 0, QString(""), QString("")));
}
