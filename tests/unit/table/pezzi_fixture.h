#pragma once

// Shared by the tests of the table's display pieces: a stage whose size the
// settings follow, and a sound backend that records instead of playing.

#include "Mobile/MobUtils/MobSettings.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "support/Tap.h"

struct Palco {
    Palco(int w, int h) : stage(w, h) { segui(w, h); }
    // Pictures and table requests asked for on loopback end (refused)
    // before the test does.
    ~Palco() { Tap::spinUntilNoRequests(5000); }
    void ruota(int w, int h) {
        segui(w, h);
        stage.resize(w, h);
    }
    static void segui(int w, int h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
    }
    Stage stage;
};

struct SuoniRegistrati {
    SuoniRegistrati() {
        SoundBackend::install(&rec);
        MobSettings::appInBack = false;
    }
    ~SuoniRegistrati() {
        SoundBackend::install(nullptr);
        MobSettings::appInBack = false;
    }
    RecordingSound rec;
};
