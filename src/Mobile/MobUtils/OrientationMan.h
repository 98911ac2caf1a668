#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class Stage;

// Relays the stage's resize notification (every rotation of the phone) to
// one receiver. Every notification is passed on as it comes, with the
// stage's full size at that moment; one that comes while no receiver is
// registered is dropped.
class OrientationMan : public QObject {
    Q_OBJECT
public:
    using FirstCallback = std::function<void()>;
    using Receiver = std::function<void(int width, int height)>;

    // Subscribes to stage (the current stage when none is given), then calls
    // firstCB once before returning.
    explicit OrientationMan(FirstCallback firstCB, Stage* stage = nullptr,
                            QObject* parent = nullptr);

    // Makes callBack the one receiver, replacing any earlier one (an empty
    // function leaves no receiver).
    static void registerOrientationChange(Receiver callBack);
    // Nothing to do on these platforms; kept for its caller.
    static void setLandascapeAllowed(bool allowed) {}

private:
    void relay();

    FirstCallback m_firstCB;
    QPointer<Stage> m_stage;
    static inline Receiver s_receiver;
};
