#pragma once

#include "Mobile/Viewer/giocatoreSprMobOriz.h"

// The tall badge (MobSettings::dimMenuButton wide, twice as high): the
// two-seat opponent in portrait. Name, card count, state, "P " points and
// ranking in a column under the picture. It answers to everything the
// compact badge does, so the table drives both alike.
class giocatoreSprMob : public giocatoreSprMobOriz {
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
