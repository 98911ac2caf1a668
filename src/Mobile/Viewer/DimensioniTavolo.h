#pragma once

#include "Mobile/Viewer/LayoutTavolo.h"

// The table's card, button and badge sizes, made known to everything that
// reads them from MobSettings (cards, badges, panels).
void pubblicaDimensioniTavolo(const LayoutTavolo::Dimensioni& d);
