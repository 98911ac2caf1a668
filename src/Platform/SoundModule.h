#pragma once

#include "Platform/SoundSystem.h"

#include <QString>
#include <memory>

// The Qt Multimedia side of the sound layer is a module of its own
// (marvino_sound_qt), loaded only when the first sound is: the app starts
// without the multimedia stack mapped.
namespace SoundModule {

// The media backend Qt would load: QT_MEDIA_BACKEND, which is set to ffmpeg
// on the desktop when empty (Qt's GStreamer backend crashes in its player's
// constructor when the GStreamer plugins are missing; FFmpeg needs nothing
// beyond Qt itself).
QString backendName();

// Empty when Qt's media backend can be loaded here; otherwise why not. Qt
// aborts the process when a multimedia class is used without a backend, so
// this is asked before anything of Qt Multimedia is touched.
QString backendProblem();

// The module's system, or nullptr with why filled in.
std::unique_ptr<SoundSystem> load(QString* why);

} // namespace SoundModule
