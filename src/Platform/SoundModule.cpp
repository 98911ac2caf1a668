/*
 * Finds the sound module's factory and passes the system it makes to the caller, who owns it.
 */
#include "Platform/SoundModule.h"

#include "Platform/Modulo.h"

namespace SoundModule {

std::unique_ptr<SoundSystem> load(QString* why) {
    const auto factory = reinterpret_cast<MarvinoSoundSystemFactory>(
        Modulo::entrata(QStringLiteral("marvino_sound_qt"), kSoundSystemFactory, why));
    // Needs a non-null why, which is read and rewritten here.
    if (!factory) {
        *why = QStringLiteral("sound module ") + *why;
        return nullptr;
    }
    return std::unique_ptr<SoundSystem>(factory(why));
}

} // namespace SoundModule
