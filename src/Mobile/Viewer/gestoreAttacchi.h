#pragma once

#include <QGraphicsObject>
#include <QList>

class sprCombSeq;

// One seat's meld area: four slots in a row, a column or a row of three and
// one below, by table type and orientation. Slots are revealed one after the
// other as melds land on them; an area is emptied only by resetGestore,
// which drops the slots (never the cards, which belong to the deck).
class gestoreAttacchi : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int numSlot = 4;

    gestoreAttacchi(int tipopartita, int indicePosizioneAttaccoAvversario,
                    QGraphicsItem* parent = nullptr);

    // Slot tmpindex is in use: the slot after it is shown. With flagAttacco 1
    // (a received meld on slot tmpindex + 1) that slot itself is shown.
    void rendiVisibileAttaccoSuccessivo(int tmpindex, int flagAttacco = 0);
    // Four new hidden, empty slots in the same places.
    void resetGestore();
    // Lays the slots' cards out again, then places the slots.
    void resizeCarte(bool primoAttaccoAbilitato = true);

    int piuAltoUsato() const { return m_piuAltoUsato; }
    sprCombSeq* slot(int i) const { return arraySprCombSeq.value(i); }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

    QList<sprCombSeq*> arraySprCombSeq;
    int _indicePosizioneAttaccoAvversario;

signals:
    // A new set of slots was built (resetGestore): the table hooks its taps.
    void slotCreati(gestoreAttacchi* area);

private:
    void creaSlot();
    void posizionaSlot();

    int m_tipopartita;
    // Recorded by rendiVisibileAttaccoSuccessivo; drives the reveal and the
    // compact four-seat column.
    int m_piuAltoUsato = 0;
};
