#pragma once

#include "Mobile/Viewer/RegoleTavolo.h"

#include <QGraphicsObject>

class BoxSprite;
class Quillfen_TextField;

// The rule box: one line of text on the table's dark green, telling why a
// move was refused. The table decides when it shows and for how long.
class sprMostraMessaggioErrore : public QGraphicsObject {
    Q_OBJECT
public:
    explicit sprMostraMessaggioErrore(QGraphicsItem* parent = nullptr);

    // Three quarters of the stage wide, a quarter of it high, read at each call.
    static double getMyW();
    static double getMyH();

    // The refusal's own text.
    void mostra(RegoleTavolo::Rifiuto rifiuto);
    QString testo() const;

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    double m_w;
    double m_h;
    BoxSprite* m_box = nullptr;
    Quillfen_TextField* m_testo = nullptr;
};
