#pragma once

#include "Controller/carta.h"
#include "Controller/risultatoAttacco.h"

#include <QGraphicsObject>

// One meld slot of the table: the meld's cards in display order and the last
// verdict on that meld. The meld validator reads both and orders carteArray
// in place when it judges an addition; it never writes risAttacco.
//
// Usable without a scene: the validator and its tests only need the data.
class sprCombSeq : public QGraphicsObject {
    Q_OBJECT
public:
    sprCombSeq(int myindexSeq, int tipopartita, int indicePosizioneAttaccoAvversario = 2,
               QGraphicsItem* parent = nullptr);

    // Lays the cards into the slot in list order. Jokers and aces go back to
    // their dealt values (what a joker stands for stays in risAttacco); every
    // card learns its position in the slot.
    void addCarte(const ListaCarte& tmpArr, bool haAperto = true);
    // Back to a slot with no meld: the verdict with no list and type 0.
    void resetSpriteAttacco();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int indexSeq;
    int _indicePosizioneAttaccoAvversario;
    ListaCarte carteArray;
    risultatoAttacco risAttacco{std::nullopt, risultatoAttacco::Rifiutato};

protected:
    int m_tipopartita;
};
