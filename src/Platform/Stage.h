#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QObject>
#include <QSize>

#include <functional>

// The one full-screen view and scene. Scene units are physical pixels
// (stage size = window size x device pixel ratio; the view scales by 1/dpr);
// font sizes are pixel sizes. Resizes are relayed through resized().
// Tests build a Stage of a given size without showing it.
class Stage : public QObject {
    Q_OBJECT
public:
    explicit Stage(int width, int height, QObject* parent = nullptr);
    ~Stage() override;

    static Stage* instance(); // the most recently created stage, or nullptr

    QGraphicsScene* scene() const { return m_scene; }
    QGraphicsView* view() const { return m_view; }
    int fullScreenWidth() const { return m_width; }
    int fullScreenHeight() const { return m_height; }
    bool portrait() const { return m_height >= m_width; }

    // The app's window: full screen on a phone; on the desktop a window of
    // the stage's size, which the player can resize (each resize is relayed
    // as a rotation: landscape when wider than high).
    void show();
    // The desktop window's size (in the screen's own pixels): portrait 9:16,
    // as large as fits the available part of the screen once the window's
    // frame is allowed for.
    static QSize desktopWindowSize(const QSize& available);
    // The room kept for a window's title bar and borders.
    static constexpr int desktopFrameAllowance = 40;
    // A size written "WxH" (both at least 1), or an invalid size.
    static QSize parseSize(const QString& text);
    // Sets a new size and raises resized() (rotation; tests call it directly).
    void resize(int width, int height);
    // Runs f once, from the event loop, after the shown view's first frame
    // has been painted: for start-up work the first screen can show without.
    // A view not shown (tests) or already painted runs it at once.
    void afterFirstFrame(QObject* context, std::function<void()> f);

signals:
    void resized(int width, int height);
    void firstFramePainted();

private:
    class View;
    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    int m_width;
    int m_height;
    bool m_painted = false;
};
