#include "Platform/SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace SoundModule {

namespace {
const QString kMediaPluginIid = QStringLiteral("org.qt-project.Qt.QPlatformMediaPlugin");
const QString kModule = QStringLiteral("marvino_sound_qt");
} // namespace

QString backendName() {
#if !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
#endif
    return qEnvironmentVariable("QT_MEDIA_BACKEND");
}

QString backendProblem() {
    const QString name = backendName();
    for (const QString& root : QCoreApplication::libraryPaths()) {
        const QDir dir(root + QStringLiteral("/multimedia"));
        for (const QString& file : dir.entryList(QDir::Files)) {
            QPluginLoader plugin(dir.filePath(file));
            const QJsonObject meta = plugin.metaData();
            if (meta.value(QStringLiteral("IID")).toString() != kMediaPluginIid)
                continue;
            const QJsonArray keys = meta.value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            if (!name.isEmpty() && !keys.contains(name))
                continue;
            // Loaded here so that a plugin whose libraries are missing is
            // seen now; Qt's own load of it later finds it in place.
            if (!plugin.load())
                return QStringLiteral("media backend \"%1\" cannot load: %2")
                    .arg(name, plugin.errorString());
            return {};
        }
    }
    return QStringLiteral("no media backend \"%1\"").arg(name);
}

std::unique_ptr<SoundSystem> load(QString* why) {
    const QString problem = backendProblem();
    if (!problem.isEmpty()) {
        *why = problem;
        return nullptr;
    }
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
