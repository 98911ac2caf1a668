#pragma once

#include "Platform/SoundMixer.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// An open audio output: it pulls the mix for as long as it lives.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
};

// What the sound engine needs of the platform's audio: the device list, an
// output on the default device, and a decoder. Header only: the Qt
// implementation lives in a module of its own, loaded on first use.
class SoundSystem {
public:
    using Pull = std::function<void(float* stereo, qint64 frames)>;
    using Failed = std::function<void(const QString& why)>;

    virtual ~SoundSystem() = default;

    // Whether there is an output device now.
    virtual bool outputAvailable() = 0;
    // Runs on the engine's thread whenever the list of output devices changes.
    virtual void onDevicesChanged(std::function<void()> changed) = 0;
    // An output on the default device that pulls through pull; nullptr when
    // none can be opened. failed runs (later, on the engine's thread) if the
    // output stops working; the engine then drops it.
    virtual std::unique_ptr<SoundOutput> openOutput(Pull pull, Failed failed) = 0;
    // Decodes one sound file (mp3) into the mixer's format; exactly one of
    // done and failed runs, later, on the engine's thread.
    virtual void decode(const QByteArray& file, std::function<void(SoundPcm)> done,
                        Failed failed) = 0;
};

// The module's entry point: a new system, or nullptr with why filled in.
extern "C" {
using MarvinoSoundSystemFactory = SoundSystem* (*)(QString* why);
}
inline constexpr const char* kSoundSystemFactory = "marvino_sound_system";
