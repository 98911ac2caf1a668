#pragma once

#include "Viewer/sprSopraPalco.h"

#include <QString>

class BoxSprite;
class Bitmap;
class FotoGiocatore;
class Quillfen_TextField;

// The large view of a player that a badge opens: picture, name, ranking text
// and points in a box over a translucent backdrop. Laid out for the stage
// size when it is made (a badge makes a new one after a rotation). A tap
// anywhere on it hides it. Hidden when made.
class giocatoreSpritePopup : public sprSopraPalco {
    Q_OBJECT
public:
    // pic: the picture's address; predefinito: the default picture's.
    explicit giocatoreSpritePopup(const QString& pic, const QString& predefinito = QString(),
                                  QGraphicsItem* parent = nullptr);

    void show(const QString& linfo, const QString& lclass, const QString& lmiop);

    BoxSprite* box() const { return m_box; }
    FotoGiocatore* foto() const { return m_foto; }
    Quillfen_TextField* lblNome() const { return m_nome; }
    Quillfen_TextField* lblClasse() const { return m_classe; }
    Quillfen_TextField* lblPunti() const { return m_punti; }
    Bitmap* chiudi() const { return m_chiudi; }

private:
    BoxSprite* m_box = nullptr;
    FotoGiocatore* m_foto = nullptr;
    Quillfen_TextField* m_nome = nullptr;
    Quillfen_TextField* m_classe = nullptr;
    Quillfen_TextField* m_punti = nullptr;
    Bitmap* m_chiudi = nullptr;
};
