/*
 * Takes each sound from its address to the mixer: load() gets the bytes, fetched() has them
 * decoded, decodedPcm() stores the samples, and play() starts a voice or marks the sound to start
 * once decoded. Callbacks carry the generation of their load, so answers to a superseded load are
 * dropped, and a weak reference to m_alive, so none enters a destroyed engine. The output is
 * opened by the first sound that starts and then pulls from the mixer. When the system or output
 * is missing, plays are dropped and the change is logged.
 */
#include "Platform/SoundEngine.h"

#include "Platform/PictureFetch.h"

#include <QFile>
#include <QObject>
#include <QPointer>

namespace {
// A table sound is a few kilobytes; nothing the server hosts comes near this.
constexpr qint64 kMaxSoundBytes = 4 * 1024 * 1024;

// Runs fn once control is back in the event loop, unless context went.
void later(QObject* context, std::function<void()> fn) {
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}
} // namespace

SoundEngine::SoundEngine(SystemSource source, Log log)
    : m_source(std::move(source)), m_log(std::move(log)), m_context(new QObject) {}

SoundEngine::~SoundEngine() {
    m_alive.reset(); // no callback of a transfer, decode or output reaches this any more
    // The output goes first, while the mixer it pulls from and the system that made it still
    // exist.
    m_output.reset();
    m_system.reset();
}

SoundSystem* SoundEngine::system() {
    if (!m_started) {
        // Set before the attempt and never cleared, so a system that could not be made is not
        // tried again.
        m_started = true;
        QString why;
        m_system = m_source ? m_source(&why) : nullptr;
        if (!m_system) {
            say(QStringLiteral("sound off: ") + (why.isEmpty() ? QStringLiteral("no audio") : why));
            m_saidSilent = true;
        } else {
            std::weak_ptr<int> alive = m_alive;
            m_system->onDevicesChanged([this, alive] {
                if (!alive.expired())
                    devicesChanged();
            });
        }
    }
    return m_system.get();
}

void SoundEngine::load(const QString& name, const QUrl& source) {
    // Creates the entry at once, so loaded() is true from the first load call, even if the sound
    // never arrives.
    Sound& sound = m_sounds[name];
    // Two loads in a row get generations 1 and 2, and an answer carrying 1 is then ignored.
    // Samples from an earlier load stay playable until new ones replace them.
    const int generation = ++sound.generation;
    if (!system())
        return;
    const QString scheme = source.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        std::weak_ptr<int> alive = m_alive;
        PictureFetch::getBytes(
            source, m_context.get(), kMaxSoundBytes,
            [this, alive, name, generation](const QByteArray& file) {
                if (!alive.expired())
                    fetched(name, generation, file);
            },
            [this, alive, name, generation] {
                if (!alive.expired())
                    failed(name, generation, QStringLiteral("not downloaded"));
            });
        return;
    }
    // A resource address qrc:/a/b.mp3 becomes the file name :/a/b.mp3. Any other scheme leaves the
    // path empty and fails below as not found.
    const QString path = scheme == QLatin1String("qrc")    ? QLatin1Char(':') + source.path()
                         : scheme == QLatin1String("file") ? source.toLocalFile()
                                                           : QString();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        failed(name, generation, QStringLiteral("not found"));
        return;
    }
    fetched(name, generation, file.readAll());
}

void SoundEngine::fetched(const QString& name, int generation, const QByteArray& file) {
    auto it = m_sounds.find(name);
    if (it == m_sounds.end() || it->generation != generation || !m_system)
        return;
    if (it->pcm && it->file == file) {
        // The same file again (a new catalogue asks for every sound afresh).
        if (it->waiting) {
            it->waiting = false;
            start(name, *it, it->loops, it->volume);
        }
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    // The bytes travel with the callback so that they are stored together with the samples made
    // from them; the comparison above relies on that pair matching.
    m_system->decode(
        file,
        [this, alive, name, generation, file](SoundPcm pcm) {
            if (!alive.expired())
                decodedPcm(name, generation, file, std::move(pcm));
        },
        [this, alive, name, generation](const QString& why) {
            if (!alive.expired())
                failed(name, generation, why);
        });
}

void SoundEngine::decodedPcm(const QString& name, int generation, const QByteArray& file,
                             SoundPcm pcm) {
    auto it = m_sounds.find(name);
    if (it == m_sounds.end() || it->generation != generation)
        return;
    // A voice still playing the old samples holds its own reference and finishes with them.
    it->pcm = std::make_shared<const SoundPcm>(std::move(pcm));
    it->file = file;
    if (it->waiting) {
        it->waiting = false;
        start(name, *it, it->loops, it->volume);
    }
}

void SoundEngine::failed(const QString& name, int generation, const QString& why) {
    auto it = m_sounds.find(name);
    if (it == m_sounds.end() || it->generation != generation)
        return;
    // Drops the play that was waiting, so it does not start unexpectedly after some later load.
    // Samples decoded earlier are kept and can still be played.
    it->waiting = false;
    say(QStringLiteral("sound ") + name + QStringLiteral(" not available: ") + why);
}

void SoundEngine::play(const QString& name, int loops, double volume) {
    auto it = m_sounds.find(name);
    if (it == m_sounds.end() || !system())
        return;
    if (!it->pcm) {
        // Still on its way: it starts when it has been decoded.
        it->waiting = true;
        it->loops = loops;
        it->volume = volume;
        return;
    }
    start(name, *it, loops, volume);
}

void SoundEngine::start(const QString& name, const Sound& sound, int loops, double volume) {
    if (!m_output && !openOutput())
        return; // nowhere to play it: a sound is never kept for later
    m_mixer.play(name, sound.pcm, loops, volume);
}

// Also cancels a play still waiting for its samples, which the mixer knows nothing of.
void SoundEngine::stop(const QString& name) {
    m_mixer.stop(name);
    auto it = m_sounds.find(name);
    if (it != m_sounds.end())
        it->waiting = false;
}

bool SoundEngine::loaded(const QString& name) const {
    return m_sounds.contains(name);
}

bool SoundEngine::decoded(const QString& name) const {
    auto it = m_sounds.find(name);
    return it != m_sounds.end() && it->pcm;
}

// Also true before the first play, since the output is not open until then.
bool SoundEngine::silent() const {
    return !m_system || !m_output;
}

bool SoundEngine::openOutput() {
    if (!m_system || m_outputBroken)
        return false;
    // A missing device does not mark the output broken: every later play asks again, but the log
    // line is written only once.
    if (!m_system->outputAvailable()) {
        if (!m_saidSilent)
            say(QStringLiteral("no audio output device: the table plays on silently"));
        m_saidSilent = true;
        return false;
    }
    std::weak_ptr<int> alive = m_alive;
    m_output = m_system->openOutput(
        [mixer = &m_mixer](float* stereo, qint64 frames) { mixer->mix(stereo, frames); },
        [this, alive](const QString& why) {
            // The deferred call belongs to m_context, which dies with the engine and takes pending
            // calls along, so the inner function needs no check of its own.
            if (alive.expired())
                return;
            // Never from inside the output's own call: it goes from the event loop.
            later(m_context.get(), [this, why] { outputFailed(why); });
        });
    if (!m_output) {
        m_outputBroken = true;
        say(QStringLiteral("audio output could not be opened: the table plays on silently"));
        m_saidSilent = true;
        return false;
    }
    // Logged only after silence was reported; an ordinary first opening says nothing.
    if (m_saidSilent)
        say(QStringLiteral("audio output on"));
    m_saidSilent = false;
    return true;
}

void SoundEngine::outputFailed(const QString& why) {
    // A repeated failure report finds the output already gone and is not logged again.
    if (!m_output)
        return;
    m_output.reset();
    // Nothing pulls the voices now; left in place, they would resume from the middle when an
    // output is next opened.
    m_mixer.stopAll();
    m_outputBroken = true;
    say(QStringLiteral("audio output failed (") + why + QStringLiteral("): silent"));
    m_saidSilent = true;
}

void SoundEngine::devicesChanged() {
    // The default device may be another one now: the output is opened
    // afresh on it, at once when something is playing, else at the next play.
    const bool wasOpen = m_output != nullptr;
    // Both states are read before the output is closed and the voices are cleared, as the decision
    // at the end depends on them.
    const bool wasPlaying = m_mixer.playing();
    m_output.reset();
    m_outputBroken = false;
    if (!m_system->outputAvailable()) {
        m_mixer.stopAll();
        if (wasOpen || !m_saidSilent)
            say(QStringLiteral("audio output device gone: the table plays on silently"));
        m_saidSilent = true;
        return;
    }
    // If the old output was open with voices playing and the new one opens, the voices are kept
    // and go on from their positions. In every other case they are cleared.
    if (!(wasOpen && wasPlaying && openOutput()))
        m_mixer.stopAll();
}

void SoundEngine::say(const QString& line) {
    if (m_log)
        m_log(line);
}
