#pragma once

#include "Mobile/Viewer/LadderDati.h"

#include <QGraphicsObject>
#include <QSizeF>

class CaricatoreImmagine;
class Quillfen_TextField;

// A cell of the votes popup: the voter's picture and name (u_name), or the
// rating he gave as its number and stars on an orange ground (vote).
class HitRendererVotiRicevuti : public QGraphicsObject {
    Q_OBJECT
public:
    HitRendererVotiRicevuti(const LadderDati::Riga& riga, const QString& colonna, QSizeF misura,
                            int fontSize, uint colore, QGraphicsItem* parent = nullptr);

    CaricatoreImmagine* icona() const { return m_icona; }
    Quillfen_TextField* etichetta() const { return m_etichetta; }
    int stelle() const { return m_stelle; }

    QRectF boundingRect() const override { return {0, 0, m_misura.width(), m_misura.height()}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    QSizeF m_misura;
    CaricatoreImmagine* m_icona = nullptr;
    Quillfen_TextField* m_etichetta = nullptr;
    int m_stelle = 0;
};
