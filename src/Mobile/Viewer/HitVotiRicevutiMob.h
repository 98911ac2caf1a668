#pragma once

#include "Mobile/Viewer/LadderDati.h"

#include <QGraphicsObject>

class AreaTap;
class BoxSprite;
class ButtonOption;
class GifLoading;
class GrigliaDati;
class Quillfen_TextField;
class ServerChannel;

// The popup of the ratings the player received, with who gave them. It asks
// for them once, when it is made; "Chiudi" only hides it. Its owner shows it
// only once the reply has been read (caricato()). It is modal: a translucent
// backdrop over the whole stage, wherever the popup is placed, takes every
// tap that misses it, so the board beneath is seen dimmed and cannot react.
class HitVotiRicevutiMob : public QGraphicsObject {
    Q_OBJECT
public:
    explicit HitVotiRicevutiMob(QGraphicsItem* parent = nullptr);
    ~HitVotiRicevutiMob() override;

    // -1 until the reply has been read, then the average rating (NaN when a
    // rating is no number, 0 without voters).
    double avg_voti = -1;
    bool caricato() const { return m_caricato; }
    int myw = 0;
    int myh = 0;

    // Lays the popup out at w x h (the stage less the margins).
    void dimensiona(int w, int h);

    GrigliaDati* griglia() const { return m_griglia; }
    ButtonOption* chiudi() const { return m_chiudi; }
    GifLoading* spinner() const { return m_spinner; }
    Quillfen_TextField* titolo() const { return m_titolo; }
    AreaTap* velo() const { return m_velo; }

    QRectF boundingRect() const override { return {0, -30, double(myw), double(myh) + 30}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void risposta(const QByteArray& body);
    void copriPalco();

    AreaTap* m_velo = nullptr;
    BoxSprite* m_coloreVelo = nullptr;
    BoxSprite* m_box = nullptr;
    BoxSprite* m_boxTitolo = nullptr;
    Quillfen_TextField* m_titolo = nullptr;
    GrigliaDati* m_griglia;
    ButtonOption* m_chiudi = nullptr;
    GifLoading* m_spinner;
    ServerChannel* m_canale;
    bool m_caricato = false;
};
