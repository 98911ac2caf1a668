#include "Platform/SoundModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace SoundModule {

namespace {
const QString kModule = QStringLiteral("marvino_sound_qt");
} // namespace

std::unique_ptr<SoundSystem> load(QString* why) {
    // Beside the program first, then wherever the platform keeps libraries.
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + kModule);
    if (!module.load()) {
        module.setFileName(kModule);
        if (!module.load()) {
            *why = QStringLiteral("sound module not loaded: ") + module.errorString();
            return nullptr;
        }
    }
    const auto factory =
        reinterpret_cast<MarvinoSoundSystemFactory>(module.resolve(kSoundSystemFactory));
    if (!factory) {
        *why = QStringLiteral("sound module without its entry point");
        return nullptr;
    }
    std::unique_ptr<SoundSystem> system(factory(why));
    return system;
}

} // namespace SoundModule
