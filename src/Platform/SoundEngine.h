#pragma once

#include "Platform/Sound.h"
#include "Platform/SoundMixer.h"
#include "Platform/SoundSystem.h"

#include <QHash>
#include <functional>
#include <memory>

class QObject;

// The sound layer behind SoundBackend: each sound is fetched at every load
// and decoded once (again only when the file that arrives is another one),
// every play of it mixes the decoded samples, and all of them
// go out through one output, open only while there is an output device.
// Nothing of the platform's audio is touched before the first load or play:
// the system comes from its source then. Without a system, or without an
// output device, every sound is silent and the game goes on; each change
// between sound and silence is one log line.
class SoundEngine final : public SoundBackend {
public:
    using SystemSource = std::function<std::unique_ptr<SoundSystem>(QString* why)>;
    using Log = std::function<void(const QString& line)>;

    SoundEngine(SystemSource source, Log log);
    ~SoundEngine() override;

    void load(const QString& name, const QUrl& source) override;
    void play(const QString& name, int loops = 1, double volume = 1.0) override;
    void stop(const QString& name) override;
    bool loaded(const QString& name) const override;
    bool silent() const override;

    // What the tests look at.
    bool started() const { return m_started; }
    bool outputOpen() const { return m_output != nullptr; }
    bool decoded(const QString& name) const;
    const SoundMixer& mixer() const { return m_mixer; }

private:
    struct Sound {
        std::shared_ptr<const SoundPcm> pcm;
        QByteArray file;    // what pcm was decoded from
        int generation = 0; // which load the pcm (or the one on its way) belongs to
        bool waiting = false;
        int loops = 1; // a play asked for before the sound was decoded
        double volume = 1.0;
    };

    SoundSystem* system();
    void fetched(const QString& name, int generation, const QByteArray& file);
    void decodedPcm(const QString& name, int generation, const QByteArray& file, SoundPcm pcm);
    void failed(const QString& name, int generation, const QString& why);
    void start(const QString& name, const Sound& sound, int loops, double volume);
    bool openOutput();
    void devicesChanged();
    void outputFailed(const QString& why);
    void say(const QString& line);

    SystemSource m_source;
    Log m_log;
    bool m_started = false;
    std::unique_ptr<SoundSystem> m_system;
    SoundMixer m_mixer; // before the output: the output pulls from it until it goes
    std::unique_ptr<SoundOutput> m_output;
    bool m_outputBroken = false; // failed on this device list: not opened again until it changes
    bool m_saidSilent = false;
    QHash<QString, Sound> m_sounds;
    std::unique_ptr<QObject> m_context; // owns transfers and deferred calls
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
