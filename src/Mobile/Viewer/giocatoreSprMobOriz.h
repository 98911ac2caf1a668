#pragma once

#include "Mobile/Viewer/giocatoreSprBase.h"

// The compact badge (MobSettings::w_spriteGiocatore_oriz by
// h_spriteGiocatore_oriz): every badge but the two-seat opponent in
// portrait, the own one included. The picture on the left, then card count
// (or state), points and ranking; the name only shows in the popup.
class giocatoreSprMobOriz : public giocatoreSprBase {
    Q_OBJECT
public:
    // tipopartita, posizioneRelativa and campionato change nothing here.
    giocatoreSprMobOriz(bool mio, const QString& serveraddress, int tipopartita,
                        int posizioneRelativa, soundman* sman = nullptr, bool campionato = false,
                        QGraphicsItem* parent = nullptr);

protected:
    // The frame and shared parts only, at w x h: the tall badge's start.
    giocatoreSprMobOriz(bool mio, const QString& serveraddress, soundman* sman, int w, int h,
                        QGraphicsItem* parent);
    QString testoPunti(int p) const override;
    bool puntiConMessaggio() const override { return true; }
};
