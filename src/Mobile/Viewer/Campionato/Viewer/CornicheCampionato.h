#pragma once

#include "Mobile/Viewer/Strato.h"

#include <QGraphicsObject>
#include <QString>

class Bitmap;
class BoxSprite;
class ButtonOption;
class Quillfen_TextField;
class QGraphicsRectItem;

// The pieces every championship screen is framed with.

// The full-stage dark red background. It takes the taps that fall on it, so
// a screen laid over another never lets a tap through to the one beneath;
// the colour is an opaque rectangle of its own, so whatever lies beneath is
// plainly hidden.
class SfondoCamp : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr unsigned colore = 0xB20000;
    explicit SfondoCamp(QGraphicsItem* parent = nullptr);
    void setSize(double w, double h);
    QRectF boundingRect() const override { return {0, 0, m_w, m_h}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    double m_w = 0;
    double m_h = 0;
    QGraphicsRectItem* m_colore;
};

// The title bar: full width, height B, the title centred between the exit
// picture (left) and the info picture (right). The whole bar takes taps; the
// back zone is its first B + 20 pixels, the info zone its last B + 10.
class BarraTitoloCamp : public Strato {
    Q_OBJECT
public:
    BarraTitoloCamp(const QString& titolo, QGraphicsItem* parent = nullptr);
    // Lays it out for width w and height b with the title in font size size.
    void posiziona(double w, int b, int size);

    AreaTap* zonaIndietro() const { return m_zonaIndietro; }
    AreaTap* zonaInfo() const { return m_zonaInfo; }
    Quillfen_TextField* titolo() const { return m_titolo; }

signals:
    void indietro();
    void info();

private:
    QString m_testoTitolo;
    BoxSprite* m_box;
    AreaTap* m_fondo;
    Quillfen_TextField* m_titolo;
    Bitmap* m_esci;
    Bitmap* m_info;
    AreaTap* m_zonaIndietro;
    AreaTap* m_zonaInfo;
};

// The championship rules popup, hidden when made. "Ok" hides it.
class PopupInfoCamp : public QGraphicsObject {
    Q_OBJECT
public:
    PopupInfoCamp(int h1, int h2, QGraphicsItem* parent = nullptr);
    void show() { setVisible(true); }
    // Lays it out again for the stage size, keeping its visibility.
    void riposiziona();

    int h1() const { return _h1; }
    int h2() const { return _h2; }
    ButtonOption* btnConferma = nullptr;
    Quillfen_TextField* testo() const { return m_testo; }
    BoxSprite* box() const { return m_box; }

    QRectF boundingRect() const override { return {0, 0, m_w, m_h}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int _h1;
    int _h2;
    double m_w = 0;
    double m_h = 0;
    // The full-stage backdrop under the box: the screen beneath takes no tap.
    AreaTap* m_fondo;
    BoxSprite* m_box = nullptr;
    Quillfen_TextField* m_testo = nullptr;
};

namespace CornicheCampionato {
// Every log line of the championship screens.
void traccia(const QString& evento);
// The height of the banner the screens leave free at the bottom.
double altezzaBanner();
// A picture shrunk to fit a square of side lato (never enlarged).
void adatta(Bitmap* b, double lato);
// A copy of b shrunk to fit a square of side lato (b itself when it fits);
// b is deleted when a copy replaces it.
Bitmap* ridotta(Bitmap* b, double lato);
} // namespace CornicheCampionato
