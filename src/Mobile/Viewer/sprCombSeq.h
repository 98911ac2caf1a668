#pragma once

#include "Controller/carta.h"
#include "Controller/risultatoAttacco.h"

#include <QGraphicsObject>
#include <functional>

class QGraphicsPathItem;
class SpriteSfondo;

// One meld slot of the table: the meld's cards in display order and the last
// verdict on that meld, and their display. The meld validator reads both
// and orders carteArray in place when it judges an addition; it never
// writes risAttacco.
//
// The cards shown are the deck's own card objects: a slot only positions,
// clips and scales them. Sizes are read at the moment of use from the card
// size in use and the stage, so a rotation followed by a re-layout gives the
// new sizes.
//
// Usable without a scene: the validator and its tests only need the data.
class sprCombSeq : public QGraphicsObject {
    Q_OBJECT
public:
    sprCombSeq(int myindexSeq, int tipopartita, int indicePosizioneAttaccoAvversario = 2,
               QGraphicsItem* parent = nullptr);
    ~sprCombSeq() override;

    double getMyW() const;
    double getMyH() const;

    // Lays the cards into the slot in list order. Jokers and aces go back to
    // their dealt values (what a joker stands for stays in risAttacco); every
    // card learns its position in the slot. With haAperto a stacked card
    // shows only its top strip.
    void addCarte(const ListaCarte& tmpArr, bool haAperto = true);
    // Lays the cards held out again at the current card size, in the order of
    // carteArray; scrollo clips a stacked card (false keeps its clip).
    void resizeCarte(bool scrollo = true);
    // Back to a slot with no meld: the verdict with no list and type 0.
    void resetSpriteAttacco();

    // Toggles the outline; true when it is now drawn.
    bool setselected();
    void clearSelection();

    // The cards stop being its children without being deleted (the area is
    // about to drop the slot, the deck keeps the cards).
    void rilasciaCarte();

    QRectF boundingRect() const override;
    // Where the slot takes a tap: on its own cards, and on the rest of its
    // place only where no card of another slot shows through.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int indexSeq;
    int _indicePosizioneAttaccoAvversario;
    ListaCarte carteArray;
    risultatoAttacco risAttacco{std::nullopt, risultatoAttacco::Rifiutato};
    bool selected = false;
    bool posizioneJollyDecisa = false;

    // Whether the table takes a tap on the slot now; a press on a slot that
    // takes none leaves it undimmed. Unset: every tap counts.
    std::function<bool(const sprCombSeq*)> toccabile;

    SpriteSfondo* sfondo() const { return m_sfondo; }
    bool haContorno() const { return m_contorno != nullptr; }

signals:
    // A release over the slot after a press on it.
    void toccato(sprCombSeq* slot);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool ventaglio() const; // four seats in portrait: a fan, whole cards
    // Takes the cards off the slot and out of the scene, but those named.
    void togliCarteDalDisplay(const ListaCarte& tranne = {});
    void mettiCarta(carta* c, int i, int n, bool clip, bool tocca);
    void togliContorno();
    void aggiornaEstensione();

    int m_tipopartita;
    SpriteSfondo* m_sfondo = nullptr;
    QGraphicsPathItem* m_contorno = nullptr;
    QRectF m_estensione;
    bool m_premuto = false;
};

// The plain rounded background under every slot: white at opacity 0.5,
// corner 5. The third argument is accepted and not used.
class SpriteSfondo : public QGraphicsObject {
    Q_OBJECT
public:
    SpriteSfondo(double w, double h, double alpha, QGraphicsItem* parent = nullptr);
    void resize(double w, double h);
    QRectF boundingRect() const override { return QRectF(0, 0, m_w, m_h); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_w;
    int m_h;
};
