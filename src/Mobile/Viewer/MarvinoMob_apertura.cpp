// The 40-point opening: melds held on the phone until together they are
// worth 40, then sent as one batch; the undo button takes them back.
#include "Mobile/Viewer/MarvinoMob.h"

void MarvinoMob::_resetPrimoAttacco() {}
