#include "Platform/Sound.h"

#include <QAudioOutput>
#include <QHash>
#include <QMediaPlayer>

#include <algorithm>

namespace {

// Qt Multimedia: one player and output per sound name, kept for the run.
class QtSound final : public SoundBackend {
public:
    QtSound() {
        // Qt's GStreamer backend crashes in its player's constructor when the
        // GStreamer plugins are missing; the FFmpeg backend needs nothing
        // beyond Qt itself. An explicit choice in the environment still wins.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }

    void load(const QString& name, const QUrl& source) override {
        if (QMediaPlayer* player = m_players.value(name)) {
            // A new catalogue asks again: fetch the sound afresh.
            player->setSource(source);
            return;
        }
        auto* output = new QAudioOutput;
        auto* player = new QMediaPlayer;
        output->setParent(player);
        player->setAudioOutput(output);
        // A sound that cannot be had stays silent; say which one.
        QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                         [name](QMediaPlayer::Error, const QString& why) {
                             qWarning("sound %s not available: %s", qPrintable(name),
                                      qPrintable(why));
                         });
        player->setSource(source);
        m_players.insert(name, player);
    }

    void play(const QString& name, int loops, double volume) override {
        QMediaPlayer* player = m_players.value(name);
        if (!player)
            return;
        player->setLoops(loops <= 0 ? QMediaPlayer::Infinite : loops);
        player->audioOutput()->setVolume(float(std::clamp(volume, 0.0, 1.0)));
        player->setPosition(0);
        player->play();
    }

    void stop(const QString& name) override {
        if (QMediaPlayer* player = m_players.value(name))
            player->stop();
    }

    bool loaded(const QString& name) const override { return m_players.contains(name); }

private:
    QHash<QString, QMediaPlayer*> m_players;
};

SoundBackend* g_installed = nullptr;

} // namespace

SoundBackend& SoundBackend::current() {
    if (g_installed)
        return *g_installed;
    // Never destroyed: the players must not outlive the application object
    // in static teardown order.
    static QtSound* production = new QtSound;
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
