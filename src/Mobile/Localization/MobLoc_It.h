#pragma once

#include "Mobile/Localization/MobLocalization.h"

// The Italian variant of the phone's texts: the one the app selects at
// start, whatever the phone's language. It changes none of them.
class MobLoc_It : public MobLocalization {
public:
    MobLoc_It() = default;
};
