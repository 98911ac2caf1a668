#pragma once

#include "Mobile/Viewer/LadderDati.h"

#include <QGraphicsObject>
#include <QSizeF>

class CaricatoreImmagine;
class Quillfen_TextField;

// The leaderboards' drawn cells: the name cell (column 1: the player's
// picture and name on a green ground, almond for a player without a
// profile) and the rating cell of the friends' list (column 6: the stars of
// the rating; on the player's own row the invitation to see who voted).
// It keeps the row it shows and its place in the grid, and draws itself
// whenever the place is set.
class MyRendererLadder : public QGraphicsObject {
    Q_OBJECT
public:
    struct ListData {
        int rowIndex = 0;
        int columnIndex = 0;
    };

    MyRendererLadder(QSizeF misura, int fontSize, uint colore, QGraphicsItem* parent = nullptr);

    void setData(const LadderDati::Riga& riga) { m_data = riga; }
    const LadderDati::Riga& data() const { return m_data; }
    void setListData(ListData listData);
    ListData listData() const { return m_listData; }

    // What was drawn, for the screens' tests.
    CaricatoreImmagine* icona() const { return m_icona; }
    Quillfen_TextField* etichetta() const { return m_etichetta; }
    uint coloreFondo() const { return m_coloreFondo; }
    int stelle() const { return m_stelle; }
    bool evidenziata() const { return m_evidenziata; }

    // The stars of a rating that fit a cell of width w from x0 at 20 apart.
    static int stelleCheEntrano(double vote, double w, double x0);

    static constexpr uint fondoConProfilo = 0xCCFF99;
    static constexpr uint fondoSenzaProfilo = 0xFFEBCD;

    QRectF boundingRect() const override { return {0, 0, m_misura.width(), m_misura.height()}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void disegna();
    void disegnaNome();
    void disegnaVoto();

    QSizeF m_misura;
    int m_fontSize;
    uint m_colore;
    LadderDati::Riga m_data;
    ListData m_listData;
    CaricatoreImmagine* m_icona = nullptr;
    Quillfen_TextField* m_etichetta = nullptr;
    uint m_coloreFondo = 0;
    int m_stelle = 0;
    bool m_evidenziata = false;
};

// Draws `n` stars in a row from (x0, y), 20 apart, inside parent.
void disegnaStelle(QGraphicsItem* parent, int n, double x0, double y);
// A player's picture and name side by side, as the lists show them.
Quillfen_TextField* fotoENome(QGraphicsItem* parent, const QString& foto, const QString& nome,
                              QSizeF misura, int fontSize, uint colore, CaricatoreImmagine** icona);
