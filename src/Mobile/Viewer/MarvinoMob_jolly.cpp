// Jokers on the table: the confirmation of a new joker's place, moving it
// within its meld, and taking one back.
#include "Mobile/Viewer/MarvinoMob.h"

void MarvinoMob::_confermaJolly() {}

void MarvinoMob::_muoviJolly(int, int) {}
