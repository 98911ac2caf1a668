#pragma once

#include <QGraphicsObject>
#include <QString>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

// A display container: draws nothing itself, holds children, and can be
// shown, hidden and stacked as a whole (the menu's layers, the hub's layers).
class Strato : public QGraphicsObject {
    Q_OBJECT
public:
    explicit Strato(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}
};

// A tappable area of a given size (press and release on it): the tap zones
// that are not buttons of their own, such as a title bar's exit corner.
// Draws nothing; what the player sees lies under or above it.
class AreaTap : public QGraphicsObject {
    Q_OBJECT
public:
    AreaTap(double w, double h, QGraphicsItem* parent = nullptr);
    void setSize(double w, double h);
    QRectF boundingRect() const override { return {0, 0, m_w, m_h}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    double m_w;
    double m_h;
};

// The plain screen of the screens that are still placeholders: a full-screen
// colour, a title and one labelled tap control in the top-left corner.
class SchermoProvvisorio : public Strato {
    Q_OBJECT
public:
    SchermoProvvisorio(unsigned colore, const QString& titolo, const QString& controllo,
                       QGraphicsItem* parent = nullptr);
    void setTitolo(const QString& titolo);
    QString titolo() const;
    AreaTap* controllo() const { return m_controllo; }
    // Fills the screen size; the title is centred at height yTitolo.
    void posiziona(double yTitolo);

private:
    QGraphicsRectItem* m_sfondo;
    QGraphicsSimpleTextItem* m_titolo;
    AreaTap* m_controllo;
    QGraphicsSimpleTextItem* m_testoControllo;
};
