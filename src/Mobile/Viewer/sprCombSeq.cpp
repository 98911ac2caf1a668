#include "Mobile/Viewer/sprCombSeq.h"

sprCombSeq::sprCombSeq(int myindexSeq, int tipopartita, int indicePosizioneAttaccoAvversario,
                       QGraphicsItem* parent)
    : QGraphicsObject(parent), indexSeq(myindexSeq),
      _indicePosizioneAttaccoAvversario(indicePosizioneAttaccoAvversario),
      m_tipopartita(tipopartita) {}

void sprCombSeq::addCarte(const ListaCarte& tmpArr, bool haAperto) {
    carteArray = tmpArr;
    for (qsizetype i = 0; i < carteArray.size(); ++i) {
        carta* c = carteArray.at(i);
        c->indicePosizioneInAttacco = int(i);
        c->ripristinaDaNome();
    }
}

void sprCombSeq::resetSpriteAttacco() {
    risAttacco = risultatoAttacco(std::nullopt, risultatoAttacco::Rifiutato);
}

QRectF sprCombSeq::boundingRect() const {
    return QRectF();
}

void sprCombSeq::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}
