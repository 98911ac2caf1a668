#pragma once

#include "Mobile/Viewer/giocatoreSprBase.h"

// The tall badge (MobSettings::dimMenuButton wide, twice as high): the
// two-seat opponent in portrait. Name, card count, state, "P " points and
// ranking in a column under the picture.
class giocatoreSprMob : public giocatoreSprBase {
    Q_OBJECT
public:
    // tipopartita, posizioneRelativa and campionato change nothing here.
    giocatoreSprMob(bool mio, const QString& serveraddress, int tipopartita, int posizioneRelativa,
                    soundman* sman = nullptr, bool campionato = false,
                    QGraphicsItem* parent = nullptr);

protected:
    QString testoPunti(int p) const override;
    bool puntiConMessaggio() const override { return false; }
};
