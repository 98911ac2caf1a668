#include "Platform/Stage.h"

#include <QGraphicsObject>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// Clears itself when that stage is destroyed; an older stage still alive does not take its place.
QPointer<Stage> g_instance;
} // namespace

// The view: no frame, no scroll bars, scene's top-left at the window's
// top-left, scaled so that one scene unit is one physical pixel. A resize of
// the window (rotation) is handed to the stage in physical pixels.
//
// The second press of a double tap (Qt tells it by its time and place) is
// the same gesture as the first: it goes to the control that took the first
// press, or nowhere. When the first tap made its screen give way to another
// (a screen hidden, removed or covered by a new one), the second press would
// otherwise land on a control of the new screen that the player never saw.
class Stage::View final : public QGraphicsView {
public:
    View(QGraphicsScene* scene, Stage* stage) : QGraphicsView(scene), m_stage(stage) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTransformationAnchor(QGraphicsView::NoAnchor);
        setResizeAnchor(QGraphicsView::NoAnchor);
        setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                       QPainter::TextAntialiasing);
        // Only what changed is painted again: a blinking dot or a ticking
        // countdown must not repaint (and blend, and send to the window) the
        // whole screen under it.
        setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
        setBackgroundBrush(Qt::black);
        const qreal scale = 1.0 / dpr();
        setTransform(QTransform::fromScale(scale, scale));
    }

    qreal dpr() const { return devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0; }

    // Takes physical pixels, while the widget is sized in logical ones. At a ratio of 2.625, 1080
    // becomes 411, which resizeEvent would turn back into 1079; m_fitting makes it ignore a resize
    // made here, so rounding is not taken for a new size.
    void fit(int width, int height) {
        m_fitting = true;
        resize(int(std::lround(width / dpr())), int(std::lround(height / dpr())));
        m_fitting = false;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QGraphicsView::mousePressEvent(event);
        m_primoTocco = grabber();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QPointer<QGraphicsObject> primo = m_primoTocco;
        m_primoTocco = nullptr;
        if (!primo || !primo->scene() || !primo->isVisible()) {
            event->accept();
            return;
        }
        QGraphicsView::mouseDoubleClickEvent(event);
        // Still on the screen, but something new lies over it and took the
        // press: it gets no release, so no tap.
        if (QGraphicsItem* other = scene()->mouseGrabberItem(); other && other != primo)
            other->ungrabMouse();
    }

    void paintEvent(QPaintEvent* event) override {
        QGraphicsView::paintEvent(event);
        if (m_stage && !m_stage->m_painted) {
            // Set before the signal, so a handler that calls afterFirstFrame() has its work run at
            // once.
            m_stage->m_painted = true;
            emit m_stage->firstFramePainted();
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        QGraphicsView::resizeEvent(event);
        if (m_fitting || !m_stage)
            return;
        const int width = int(std::lround(event->size().width() * dpr()));
        const int height = int(std::lround(event->size().height() * dpr()));
        if (width != m_stage->fullScreenWidth() || height != m_stage->fullScreenHeight())
            m_stage->resize(width, height);
    }

private:
    QGraphicsObject* grabber() const {
        QGraphicsItem* item = scene() ? scene()->mouseGrabberItem() : nullptr;
        return item ? item->toGraphicsObject() : nullptr;
    }

    QPointer<Stage> m_stage;
    bool m_fitting = false;
    QPointer<QGraphicsObject> m_primoTocco; // what took the last press
};

Stage::Stage(int width, int height, QObject* parent)
    : QObject(parent), m_scene(new QGraphicsScene), m_view(nullptr), m_width(width),
      m_height(height) {
    m_scene->setSceneRect(0, 0, width, height);
    auto* view = new View(m_scene, this);
    m_view = view;
    view->setSceneRect(0, 0, width, height);
    view->fit(width, height);
    g_instance = this;
}

Stage::~Stage() {
    // The view goes first, since it still shows the scene.
    delete m_view;
    delete m_scene;
}

Stage* Stage::instance() {
    return g_instance;
}

void Stage::show() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    m_view->showFullScreen();
#else
    // On the desktop the stage is a window of the phone's size.
    m_view->setWindowTitle(QStringLiteral("Marvino"));
    m_view->show();
#endif
}

// Starts from the height and falls back to the width when 9:16 would be too wide. An area of
// 1920x1080 leaves 1040 of height and gives 585x1040; one of 400x1000 would need a width of 540,
// so it gives 400x711.
QSize Stage::desktopWindowSize(const QSize& available) {
    const int room = std::max(1, available.height() - desktopFrameAllowance);
    int height = room;
    int width = height * 9 / 16;
    if (width > available.width()) {
        width = std::max(1, available.width());
        height = std::min(room, width * 16 / 9);
    }
    return {std::max(1, width), std::max(1, height)};
}

QSize Stage::parseSize(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('x'));
    if (parts.size() != 2) {
        return {};
    }
    bool okW = false;
    bool okH = false;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 1 || h < 1) {
        return {};
    }
    return {w, h};
}

void Stage::afterFirstFrame(QObject* context, std::function<void()> f) {
    // Without the visibility test, work for a view that is not shown would wait for a paint that
    // does not come.
    if (m_painted || !m_view->isVisible()) {
        f();
        return;
    }
    // Queued: the frame is flushed to the window before f runs.
    connect(this, &Stage::firstFramePainted, context, std::move(f),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// The members change before the signal, so a handler of resized() reads the new size from the
// stage.
void Stage::resize(int width, int height) {
    m_width = width;
    m_height = height;
    m_scene->setSceneRect(0, 0, width, height);
    m_view->setSceneRect(0, 0, width, height);
    static_cast<View*>(m_view)->fit(width, height);
    emit resized(width, height);
}
