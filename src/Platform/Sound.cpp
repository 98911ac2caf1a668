#include "Platform/Sound.h"

#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/SoundEngine.h"
#include "Platform/SoundModule.h"

namespace {
SoundBackend* g_installed = nullptr;
} // namespace

SoundBackend& SoundBackend::current() {
    if (g_installed)
        return *g_installed;
    // Made on first use, but the platform's audio only at the first load or
    // play. Never destroyed: the output must not outlive the application
    // object in static teardown order.
    static SoundEngine* production =
        new SoundEngine([](QString* why) { return SoundModule::load(why); },
                        [](const QString& line) {
                            MobUtils::log(line, QStringLiteral("INFO"), QStringLiteral("Sound"));
                        });
    return *production;
}

void SoundBackend::install(SoundBackend* backend) {
    g_installed = backend;
}

void RecordingSound::load(const QString& name, const QUrl& source) {
    if (!loadedNames.contains(name)) {
        loadedNames.append(name);
        loadedSources.append(source);
    }
}

void RecordingSound::play(const QString& name, int loops, double volume) {
    played.append(name);
    plays.append({name, loops, volume});
}

void RecordingSound::stop(const QString& name) {
    stopped.append(name);
}

bool RecordingSound::loaded(const QString& name) const {
    return loadedNames.contains(name);
}
