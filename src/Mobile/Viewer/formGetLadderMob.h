#pragma once

#include "Events/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AreaTap;
class QGraphicsObject;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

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
    AreaTap* pulsanteHome() const { return m_home; }
    int caricamenti() const { return m_caricamenti; }

private:
    void _posiziona();

    QPointer<QGraphicsObject> m_layer;
    QGraphicsRectItem* m_sfondo;
    QGraphicsSimpleTextItem* m_titolo;
    AreaTap* m_home;
    QGraphicsSimpleTextItem* m_testoHome;
    int m_caricamenti = 0;
};
