// Own melds and additions on own and the other players' slots.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Mobile/Viewer/sprCombSeq.h"

void MarvinoMob::_onTapSlot(sprCombSeq*) {}
