#pragma once

#include "Events/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AreaTap;
class QGraphicsObject;
class SchermoProvvisorio;

// PLACEHOLDER of the leaderboard: only the contract the hub relies on (build, show, exit notice).
class formGetLadderMob : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    formGetLadderMob(QGraphicsObject* layer, const QString& loaderInfo);
    ~formGetLadderMob() override;

    void renderobject(bool show);
    void refreshGrid();
    void onStage_OrientationChange();

    // The home control: "EXIT_LADDER_MOB".
    void tornaHome();
    AreaTap* pulsanteHome() const;
    int caricamenti() const { return m_caricamenti; }

private:
    QPointer<QGraphicsObject> m_layer;
    SchermoProvvisorio* m_schermo;
    int m_caricamenti = 0;
};
