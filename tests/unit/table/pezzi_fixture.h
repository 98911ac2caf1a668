#pragma once

// Shared by the tests of the table's display pieces: a stage whose size the
// settings follow, and a sound backend that records instead of playing.

#include "Mobile/MobUtils/MobSettings.h"
#include "Platform/PictureFetch.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QNetworkReply>

struct Palco {
    Palco(int w, int h) : stage(w, h) { segui(w, h); }
    // Pictures and table requests asked for on loopback end (refused)
    // before the test does: on a loaded machine the refusal can come late,
    // and a reply still out at exit would be reported as a leak.
    ~Palco() {
        Tap::spinUntil(
            [] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return PictureFetch::inCorso() == 0 &&
                       qApp->findChildren<QNetworkReply*>().isEmpty();
            },
            5000);
    }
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
