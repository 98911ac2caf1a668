#pragma once

#include <QGraphicsObject>
#include <functional>

class ButtonOption;
class Quillfen_TextField;
class Timer;

// The forfeit panel of a two-seat table whose opponent is gone: it counts
// 30 seconds down, then its "Dichiara vittoria" button calls the claim.
// The countdown runs from creation and stops at 0, when the panel is taken
// off the scene, and with the panel. It is no modal box: apart from its
// button, taps go through it to the table beneath, which stays playable.
class sprVittoriaTavolinoMob : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int kSecondi = 30;

    // tipopartita changes nothing.
    sprVittoriaTavolinoMob(int tipopartita, std::function<void()> actionVinciCallback,
                           QGraphicsItem* parent = nullptr);
    ~sprVittoriaTavolinoMob() override;

    ButtonOption* buttonvinci = nullptr;
    const int myw;
    const int myh;

    int secrimasti() const { return m_secrimasti; }
    Timer* countdown() const { return m_timer; }
    Quillfen_TextField* lblCountdown() const { return m_txt3; }
    QList<Quillfen_TextField*> testi() const { return {m_txt1, m_txt2, m_txt3}; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void onTick();
    QString testoCountdown() const;

    std::function<void()> m_vinci;
    Timer* m_timer = nullptr;
    int m_secrimasti = kSecondi;
    Quillfen_TextField* m_txt1 = nullptr;
    Quillfen_TextField* m_txt2 = nullptr;
    Quillfen_TextField* m_txt3 = nullptr;
};
