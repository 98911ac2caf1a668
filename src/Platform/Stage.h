#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QObject>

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

    void show(); // full screen window (the app)
    // Sets a new size and raises resized() (rotation; tests call it directly).
    void resize(int width, int height);

signals:
    void resized(int width, int height);

private:
    class View;
    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    int m_width;
    int m_height;
};
