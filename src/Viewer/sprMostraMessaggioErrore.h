#pragma once

#include "Mobile/Viewer/RegoleTavolo.h"

#include <QGraphicsObject>

class Quillfen_TextField;

// The box that tells the player why a move is refused: one orange line in a
// dark green box, sized from the stage when made. Each operation sets the
// line to one message; showing, placing and removing the box is the table's.
class sprMostraMessaggioErrore : public QGraphicsObject {
    Q_OBJECT
public:
    explicit sprMostraMessaggioErrore(QGraphicsItem* parent = nullptr);

    // Three quarters of the stage width and a quarter of its full height, as
    // the stage is now (the box itself keeps the size it was made with).
    static double getMyW();
    static double getMyH();

    void mostraJollyPresoNonGiocato();
    void mostraErroreScartaCarta();
    void cartaAppenaPescataMonte();
    void cartaBuonaPerAttacco();
    void nonHaiFatto40();
    void selezionaAlmenotreCarte();
    void almenoUnaCartaDaScartare();
    void mostraGiocataNonPossibileScartoCausaMonteScarti();
    void mostraGiocataNonPossibileScartoPinellaJolly();
    void giocataNonAmmessaDueJolly();
    void giocataNonAmmessa();
    void cartaMonteNonUtile();
    // The refusal's own text (one of the above).
    void mostra(RegoleTavolo::Rifiuto rifiuto);

    QString testo() const;
    Quillfen_TextField* lblTesto() const { return m_txt; }
    double larghezza() const { return m_w; }
    double altezza() const { return m_h; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

private:
    void imposta(const QString& testo);

    double m_w;
    double m_h;
    Quillfen_TextField* m_txt = nullptr;
};

// The discard pile's own container on the table: it stays empty.
class sprMostraMonteScarti : public QGraphicsObject {
    Q_OBJECT
public:
    using QGraphicsObject::QGraphicsObject;
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};
