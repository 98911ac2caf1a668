#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>
#include <vector>

// One decoded sound: interleaved stereo float samples at the mixer's rate.
struct SoundPcm {
    static constexpr int rate = 48000;
    static constexpr int channels = 2;
    std::vector<float> samples;

    qint64 frames() const { return qint64(samples.size()) / channels; }
};

// Mixes the sounds playing now into one stream: one voice per sound name
// (a new play of a name starts it again from its beginning), each with its
// own loop count (0 plays for ever) and volume. The output pulls from it on
// its own thread while the table starts and stops voices, hence the lock.
class SoundMixer {
public:
    void play(const QString& name, std::shared_ptr<const SoundPcm> pcm, int loops, double volume);
    void stop(const QString& name);
    void stopAll();
    bool playing() const;
    bool playing(const QString& name) const;

    // Writes frames stereo frames of the mix to out (silence where nothing
    // plays) and moves every voice on by as much.
    void mix(float* out, qint64 frames);

private:
    struct Voice {
        std::shared_ptr<const SoundPcm> pcm;
        qint64 position = 0; // in frames
        int loopsLeft = 1;   // 0: for ever
        float volume = 1.0f;
    };
    mutable QMutex m_lock;
    QHash<QString, Voice> m_voices;
};
