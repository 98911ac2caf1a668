#pragma once

#include <QGraphicsObject>
#include <QString>

class Bitmap;

// A player's picture in a list: a square of the given side that stays
// empty until the picture has arrived, then shows it fitted inside. Only an
// http(s) address is fetched; any failure leaves it empty.
class CaricatoreImmagine : public QGraphicsObject {
    Q_OBJECT
public:
    CaricatoreImmagine(double lato, const QString& indirizzo, QGraphicsItem* parent = nullptr);

    bool caricata() const { return m_foto != nullptr; }
    // Whether the address was asked for at all.
    bool richiesta() const { return m_richiesta; }

    QRectF boundingRect() const override { return {0, 0, m_lato, m_lato}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    double m_lato;
    bool m_richiesta = false;
    Bitmap* m_foto = nullptr;
};
