#pragma once

#include "Mobile/Viewer/LadderDati.h"

#include <QGraphicsObject>
#include <QList>
#include <QSizeF>
#include <functional>

class QGraphicsRectItem;
class Quillfen_TextField;

// The lists' data grid: a row of column titles over rows of fixed height.
// Columns have a weight (0: carried unseen) and show either their field's
// text or a cell the owner makes. A tap on a title sorts the rows by that
// column (a second tap reverses); a tap on a row reports its row and
// column. Rows that do not fit the height are reached by dragging the list
// (no scroll bar).
class GrigliaDati : public QGraphicsObject {
    Q_OBJECT
public:
    struct Colonna {
        QString chiave;
        QString titolo;
        double peso = 0;       // share of the width among the shown columns
        bool cella = false;    // drawn by the cell maker, not as text
        bool numerica = false; // sorted as numbers
    };
    struct Stile {
        int titoloSize = 22;
        uint titoloColore = 0x000000;
        int cellaSize = 22;
        uint cellaColore = 0x000000;
        double altezzaRiga = 80;
    };
    // Makes the item of a cell column for one row (the grid owns it).
    using Cella = std::function<QGraphicsItem*(const LadderDati::Riga& riga, int indiceRiga,
                                               int colonna, QSizeF misura)>;

    GrigliaDati(QList<Colonna> colonne, Stile stile, QGraphicsItem* parent = nullptr);

    void setCella(Cella cella) { m_cella = std::move(cella); }
    void setSize(double w, double h);
    // Shows a copy of the rows from the top.
    void setRighe(const LadderDati::Righe& righe);
    void svuota() { setRighe({}); }
    const LadderDati::Righe& righe() const { return m_righe; }
    // Whether taps on rows are reported.
    void setToccabile(bool on) { m_toccabile = on; }
    bool toccabile() const { return m_toccabile; }
    void ordinaPer(int colonna);

    // The list's drag position (0 at the top) and its limit.
    double scorrimento() const { return m_scorrimento; }
    double scorrimentoMassimo() const;
    void scorriA(double y);

    // What tests and the shots look at.
    double altezzaTitoli() const;
    double larghezzaColonna(int colonna) const;
    double xColonna(int colonna) const;
    QGraphicsItem* cella(int riga, int colonna) const;
    Quillfen_TextField* titolo(int colonna) const;
    // Where a row's cell lies on the scene now (its centre), scrolled.
    QPointF centroCella(int riga, int colonna) const;

    QRectF boundingRect() const override { return {0, 0, m_w, m_h}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

signals:
    void cellaToccata(int riga, int colonna);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void costruisciTitoli();
    void costruisciRighe();
    int colonnaA(double x) const;

    QList<Colonna> m_colonne;
    Stile m_stile;
    Cella m_cella;
    double m_w = 0;
    double m_h = 0;
    LadderDati::Righe m_righe;
    bool m_toccabile = true;
    int m_ordinata = -1;
    bool m_discendente = false;
    double m_scorrimento = 0;

    QGraphicsRectItem* m_fondoTitoli;
    QList<Quillfen_TextField*> m_titoli; // by column; nullptr for unseen ones
    QGraphicsRectItem* m_pannello;       // clips the rows
    QGraphicsObject* m_contenuto;
    QList<QList<QGraphicsItem*>> m_celle; // by row, then column

    QPointF m_premuto;
    double m_scorrimentoPremuto = 0;
    bool m_trascina = false;
    bool m_premutoSuTitoli = false;
};
