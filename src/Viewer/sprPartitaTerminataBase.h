#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QString>

class Bitmap;
class BoxSprite;
class ButtonOption;
class Quillfen_TextField;

// What the two end-of-game panels share: a backdrop over the whole stage that
// takes every tap (the table beneath stays out of reach), the panel's box, the
// laurel and the second picture, the score lines and the one exit button.
// The panel is laid out for the stage of the moment and again by
// riposiziona() after a rotation; that makes a new exitb, so the table
// listens to esci(), which every exitb's tap raises.
class sprPartitaTerminataBase : public QGraphicsObject {
    Q_OBJECT
public:
    ~sprPartitaTerminataBase() override;

    // The panel's only button (the one of the last layout).
    ButtonOption* exitb = nullptr;

    void riposiziona();

    BoxSprite* box() const { return m_box; }
    BoxSprite* backdrop() const { return m_backdrop; }
    Bitmap* alloro() const { return m_alloro; }
    Bitmap* secondaImmagine() const { return m_seconda; }
    bool secondaAlloro() const { return m_secondaAlloro; }
    // The score lines top to bottom.
    QList<Quillfen_TextField*> righe() const { return m_righe; }
    int larghezzaTesto() const { return m_larghezzaTesto; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

signals:
    void esci();

protected:
    sprPartitaTerminataBase(const QString& etichetta, QGraphicsItem* parent);

    // The lines, top to bottom, and whether the second picture is a laurel;
    // called by the subclass's constructor and at every relayout.
    struct Righe {
        QStringList testi;
        bool secondoAlloro = false;
        Qt::Alignment allineamento = Qt::AlignHCenter;
    };
    virtual Righe righeDaMostrare() const = 0;
    // Where line i goes (y in the box), given the pictures' places.
    virtual double yRiga(int i, const QList<Quillfen_TextField*>& sopra) const = 0;

    void disponi();

    double m_w = 0;
    double m_h = 0;
    double m_panelW = 0;
    double m_panelH = 0;
    double m_alloroTop = 0;
    double m_alloroH = 0;
    double m_secondaTop = 0;
    double m_secondaH = 0;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString m_etichetta;
    BoxSprite* m_backdrop = nullptr;
    BoxSprite* m_box = nullptr;
    Bitmap* m_alloro = nullptr;
    Bitmap* m_seconda = nullptr;
    bool m_secondaAlloro = false;
    QList<Quillfen_TextField*> m_righe;
    int m_larghezzaTesto = 0;
};
