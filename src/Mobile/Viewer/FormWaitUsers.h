#pragma once

#include <QGraphicsObject>
#include <functional>

class ButtonOption;
class LightBox;
class Timer;

// The waiting box shown until the first deal: the waiting-players picture,
// "In attesa di avversari" with dots coming and going, and "Lascia Partita".
// Hidden when made.
class FormWaitUsers : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int maxDots = 4;

    explicit FormWaitUsers(QGraphicsItem* parent = nullptr);
    ~FormWaitUsers() override;

    // is1V1 changes nothing. quitCallBack runs after the box is hidden by
    // its own button.
    void show(bool is1V1, std::function<void()> quitCallBack);
    void hide();
    // Lays the box out again for the stage of now, keeping its state.
    void riposiziona();

    // The message for a dot count.
    static QString messaggio(int dots);

    int numDots() const { return m_numDots; }
    ButtonOption* bottoneLascia() const;
    LightBox* box() const { return m_box; }
    Timer* timerPuntini() const { return m_timer; }

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void aggancia();
    void sgancia();
    void onTick();
    void onLascia();

    LightBox* m_box = nullptr;
    Timer* m_timer = nullptr;
    int m_numDots = 0;
    std::function<void()> m_quit;
    QMetaObject::Connection m_click;
};
