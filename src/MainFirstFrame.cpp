#include "MainFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class FirstFrameProbe final : public QObject {
public:
    FirstFrameProbe(QWidget* surface, bool stay) : QObject(surface), m_stay(stay) {
        surface->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The paint event is handled inside the repaint that also
            // flushes the frame to the window: a zero timer runs after both.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() {
        // steady_clock is CLOCK_MONOTONIC on Linux.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        std::printf("first-frame %lld\n", static_cast<long long>(ns));
        std::fflush(stdout);
        if (!m_stay)
            QCoreApplication::quit();
    }

    bool m_stay;
    bool m_painted = false;
};

} // namespace

namespace MainFirstFrame {

void arm(QWidget* surface) {
    if (!surface || qEnvironmentVariableIsEmpty("MARVINO_FIRST_FRAME"))
        return;
    new FirstFrameProbe(surface, qgetenv("MARVINO_FIRST_FRAME") == "stay");
}

} // namespace MainFirstFrame
