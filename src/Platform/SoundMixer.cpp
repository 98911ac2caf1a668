/*
 * Sums the current voices into one stereo buffer. A single lock covers the voice table, and mix()
 * holds it for its whole pass, so a voice is started or removed between two buffers and not within
 * one.
 */
#include "Platform/SoundMixer.h"

#include <QMutexLocker>
#include <algorithm>

void SoundMixer::play(const QString& name, std::shared_ptr<const SoundPcm> pcm, int loops,
                      double volume) {
    // An empty sound must not become a voice: with length 0 and endless looping, mix() would never
    // advance.
    if (!pcm || pcm->frames() == 0)
        return;
    QMutexLocker locker(&m_lock);
    // Negative loop counts become 0, which plays for ever.
    m_voices.insert(
        name, Voice{std::move(pcm), 0, std::max(loops, 0), float(std::clamp(volume, 0.0, 1.0))});
}

void SoundMixer::stop(const QString& name) {
    QMutexLocker locker(&m_lock);
    m_voices.remove(name);
}

void SoundMixer::stopAll() {
    QMutexLocker locker(&m_lock);
    m_voices.clear();
}

bool SoundMixer::playing() const {
    QMutexLocker locker(&m_lock);
    return !m_voices.isEmpty();
}

bool SoundMixer::playing(const QString& name) const {
    QMutexLocker locker(&m_lock);
    return m_voices.contains(name);
}

void SoundMixer::mix(float* out, qint64 frames) {
    std::fill(out, out + frames * SoundPcm::channels, 0.0f);
    QMutexLocker locker(&m_lock);
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it.value();
        const std::vector<float>& s = v.pcm->samples;
        const qint64 length = v.pcm->frames();
        qint64 done = 0;
        bool ended = false;
        while (done < frames) {
            // With 480 frames wanted and a 1000-frame sound at 900, this takes 100, then the next
            // round takes 380 from the start if a loop remains.
            const qint64 n = std::min(frames - done, length - v.position);
            const float* from = s.data() + v.position * SoundPcm::channels;
            float* to = out + done * SoundPcm::channels;
            for (qint64 i = 0; i < n * SoundPcm::channels; ++i)
                to[i] += from[i] * v.volume;
            done += n;
            v.position += n;
            if (v.position < length)
                continue;
            v.position = 0;
            if (v.loopsLeft == 0)
                continue; // for ever
            if (--v.loopsLeft == 0) {
                ended = true;
                break;
            }
        }
        it = ended ? m_voices.erase(it) : std::next(it);
    }
    // Voices add up: 0.8 and 0.7 give 1.5, cut to 1.0.
    for (qint64 i = 0; i < frames * SoundPcm::channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
