/*
 * Forwards a stage's resize signal to a single receiver shared by all instances.
 */
#include "Mobile/MobUtils/OrientationMan.h"

#include "Platform/Stage.h"

OrientationMan::OrientationMan(FirstCallback firstCB, Stage* stage, QObject* parent)
    : QObject(parent), m_firstCB(std::move(firstCB)), m_stage(stage ? stage : Stage::instance()) {
    // Connecting before the first callback means a resize that callback causes is relayed too.
    if (m_stage)
        connect(m_stage, &Stage::resized, this, &OrientationMan::relay);
    if (m_firstCB)
        m_firstCB();
}

void OrientationMan::registerOrientationChange(Receiver callBack) {
    s_receiver = std::move(callBack);
}

void OrientationMan::relay() {
    // The QPointer becomes null once the stage is destroyed.
    if (!m_stage || !s_receiver)
        return;
    // A copy: the receiver may register another one while it runs.
    const Receiver receiver = s_receiver;
    receiver(m_stage->fullScreenWidth(), m_stage->fullScreenHeight());
}
