#pragma once

#include "Platform/SoundSystem.h"

#include <QString>
#include <memory>

// The platform side of the sound layer is a module of its own
// (marvino_sound_qt: Qt Multimedia's devices and sink, libmpg123), loaded
// only when the first sound is: the app starts without any of it mapped.
// The module never reaches Qt's media backend plugin, so no backend needs
// to be chosen or found for the table's sounds.
namespace SoundModule {

// The module's system, or nullptr with why filled in (a module that is
// missing or whose libraries are: the table is silent, never stopped).
std::unique_ptr<SoundSystem> load(QString* why);

} // namespace SoundModule
