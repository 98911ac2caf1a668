#pragma once

#include "Viewer/sprSopraPalco.h"

class BoxSprite;
class Quillfen_TextField;

// The game-info panel: the target of the game over a translucent backdrop;
// the table puts the own badge, the sound switch and the exit button in its
// box. Laid out for the stage of the moment (the table builds a new one after
// a rotation). Hidden when made; a tap on the backdrop or the box closes it.
class sprMostraInfoGameMob : public sprSopraPalco {
    Q_OBJECT
public:
    explicit sprMostraInfoGameMob(QGraphicsItem* parent = nullptr);

    // tipopartita, miaposizione and numgiocatori change nothing.
    void mostra(int tipopartita, int miaposizione, int numgiocatori,
                const QString& stringaPunteggio);

    static int getMyW();
    static int getMyH();

    BoxSprite* _box = nullptr;
    Quillfen_TextField* _lblPunteggioPartita = nullptr;
    Quillfen_TextField* titolo() const { return m_titolo; }

private:
    Quillfen_TextField* m_titolo = nullptr;
    QGraphicsLineItem* m_riga1 = nullptr;
    QGraphicsLineItem* m_riga2 = nullptr;
};
